# The two commands of the README. Each one sets up a fresh machine on its own.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20

.PHONY: run test bench fuzz setup kill-test demo-video pictures soak layout-check goldens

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
	cmake --build build -j $(JOBS) --target ar-companion make_track_clip
	rm -rf build/demo-clip && ./build/make_track_clip build/demo-clip
	JOBS=$(JOBS) bash scripts/make_pictures.sh build/ar-companion docs build/demo-clip

# Every test in the plain build, then again under ASan + UBSan, where each fuzz program also runs
# once over its seed corpus (on a plain main of its own: the libFuzzer programs are make fuzz's).
test:
	bash scripts/setup.sh --with-sanitizers
	touch build/test-started.stamp
	cmake --build build -j $(JOBS)
	ctest --test-dir build --output-on-failure -j $(JOBS)
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j $(JOBS)
	bash scripts/user_cache_untouched.sh build/test-started.stamp

# Every screen state at the four window sizes, in English and Arabic: the layout rules and the
# goldens, with the window tests' other goldens (make test holds each state at 1280x720 alone). make goldens rewrites the goldens from
# what the app draws now; review them before committing.
layout-check: setup
	cmake --build build -j $(JOBS) --target tests_app
	bash scripts/layout_check.sh $(JOBS)

goldens: setup
	cmake --build build -j $(JOBS) --target tests_app
	ARC_UPDATE_GOLDENS=1 bash scripts/layout_check.sh $(JOBS)

# Each libFuzzer program for FUZZ_SECONDS, from its seed corpus.
fuzz:
	bash scripts/setup.sh --with-fuzzing
	cmake --build build-fuzz -j $(JOBS) --target fuzz_programs
	bash scripts/fuzz.sh $(FUZZ_SECONDS)

# A thousand SIGKILLs in the middle of settings saves (make test runs fifty).
kill-test: setup
	cmake --build build -j $(JOBS) --target tests_platform
	ARC_SETTINGS_KILLS=1000 ./build/tests_platform --gtest_filter='SettingsStoreKill.*'

# A million frames of the whole sample app under a seeded random script (make test runs 20,000).
SOAK_FRAMES ?= 1000000
soak: setup
	cmake --build build -j $(JOBS) --target soak
	./build/soak --frames $(SOAK_FRAMES)

# The benchmarks build in a folder of their own, with the test build's optimisation, so that the
# test build never builds them.
bench:
	bash scripts/setup.sh --with-benchmarks
	cmake --build build-bench -j $(JOBS) --target bench_programs
	for b in build-bench/bench/*; do $(ON_A_DISPLAY) $$b; done

# A clip of the sample targets being handled, drawn by the project's own clip synthesiser, then
# the tracker's evaluation mode over it, and the app in a window with the clip as its camera.
demo-video: setup
	cmake --build build -j $(JOBS) --target make_track_clip ar-companion
	rm -rf build/demo-clip && ./build/make_track_clip build/demo-clip
	./build/ar-companion --track-video 'build/demo-clip/frame-%04d.png' --track-log build/demo-clip/track.csv
	dir=$$(mktemp -d) && $(ON_A_DISPLAY) ./build/ar-companion --choose EN --video 'build/demo-clip/frame-%04d.png' --frames 240 --config-dir "$$dir"; rc=$$?; rm -rf "$$dir"; exit $$rc
