# The two commands of the README. Each one sets up a fresh machine on its own.
JOBS ?= $(shell nproc)
FRAMES ?= 100
FUZZ_SECONDS ?= 20

.PHONY: run test bench fuzz setup

setup:
	bash scripts/setup.sh

run: setup
	cmake --build build -j $(JOBS) --target ar-companion
	./build/ar-companion --headless --frames $(FRAMES)

test:
	bash scripts/setup.sh --with-sanitizers --with-fuzzing
	cmake --build build -j $(JOBS)
	ctest --test-dir build --output-on-failure -j $(JOBS)
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j $(JOBS)
	cmake --build build-fuzz -j $(JOBS)
	ctest --test-dir build-fuzz --output-on-failure -j $(JOBS)

# Each libFuzzer program for FUZZ_SECONDS, from its seed corpus.
fuzz:
	bash scripts/setup.sh --with-fuzzing
	cmake --build build-fuzz -j $(JOBS)
	bash scripts/fuzz.sh $(FUZZ_SECONDS)

bench: setup
	cmake --build build -j $(JOBS)
	for b in build/bench/*; do $$b; done
