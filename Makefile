# The two commands of the README. Each one sets up a fresh machine on its own.
JOBS ?= $(shell nproc)

.PHONY: run test bench setup

setup:
	bash scripts/setup.sh

# The tour runs on a fresh config folder of its own, so a user's settings are never touched.
run: setup
	cmake --build build -j $(JOBS) --target ar-companion
	dir=$$(mktemp -d) && ./build/ar-companion --headless --demo tour --config-dir "$$dir"; rc=$$?; rm -rf "$$dir"; exit $$rc

test:
	bash scripts/setup.sh --with-sanitizers
	cmake --build build -j $(JOBS)
	ctest --test-dir build --output-on-failure -j $(JOBS)
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j $(JOBS)

bench: setup
	cmake --build build -j $(JOBS)
	for b in build/bench/*; do $$b; done
