# The two commands of the README. Each one sets up a fresh machine on its own.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20

.PHONY: run test bench fuzz setup kill-test soak

setup:
	bash scripts/setup.sh

# The tour runs on a fresh config folder of its own, so a user's settings are never touched.
run: setup
	cmake --build build -j $(JOBS) --target ar-companion
	dir=$$(mktemp -d) && ./build/ar-companion --headless --demo tour --config-dir "$$dir"; rc=$$?; rm -rf "$$dir"; exit $$rc

test:
	bash scripts/setup.sh --with-sanitizers --with-fuzzing
	cmake --build build -j $(JOBS)
	ctest --test-dir build --output-on-failure -j $(JOBS)
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j $(JOBS)
	cmake --build build-fuzz -j $(JOBS) --target fuzz_programs
	ctest --test-dir build-fuzz --output-on-failure -j $(JOBS)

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

bench: setup
	cmake --build build -j $(JOBS)
	for b in build/bench/*; do $$b; done
