# The two commands of the README. Each one sets up a fresh machine on its own.
JOBS ?= $(shell nproc)

.PHONY: run test bench setup pictures

# A display to draw on: the user's own when there is one, else a virtual one (Xvfb).
HAS_DISPLAY := $(if $(or $(DISPLAY),$(WAYLAND_DISPLAY)),yes,)
ON_A_DISPLAY := $(if $(HAS_DISPLAY),,xvfb-run -a -s "-screen 0 1920x1080x24")

setup:
	bash scripts/setup.sh

# With a display the app opens its window; without one the tour runs headless. Either way on a
# fresh config folder of its own, so a user's settings are never touched.
run: setup
	cmake --build build -j $(JOBS) --target ar-companion
	dir=$$(mktemp -d) && ./build/ar-companion $(if $(HAS_DISPLAY),,--headless --demo tour) --config-dir "$$dir"; rc=$$?; rm -rf "$$dir"; exit $$rc

# The README's pictures, remade under docs/.
pictures: setup
	cmake --build build -j $(JOBS) --target ar-companion
	bash scripts/make_pictures.sh build/ar-companion docs

test:
	bash scripts/setup.sh --with-sanitizers
	cmake --build build -j $(JOBS)
	ctest --test-dir build --output-on-failure -j $(JOBS)
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j $(JOBS)

bench: setup
	cmake --build build -j $(JOBS)
	for b in build/bench/*; do $(ON_A_DISPLAY) $$b; done
