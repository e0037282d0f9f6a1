# The two set-up commands of the README, and a few for development.
PRESET ?= default
ifeq ($(CI),true)
PRESET := ci
endif
BUILD := build
ifneq ($(PRESET),default)
ifneq ($(PRESET),ci)
BUILD := build-$(PRESET)
endif
endif
JOBS ?= $(shell nproc)

.PHONY: play test test-sanitize build setup bench clean

setup:
	@tools/setup.sh

build: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

play: build
	./$(BUILD)/tidyhome $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer; any report fails.
test-sanitize: setup
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --preset sanitize -j $(JOBS)

bench: build
	./$(BUILD)/engine/engine_bench

clean:
	rm -rf build build-*
