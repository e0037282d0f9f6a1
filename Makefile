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
# The asset generators run under the sanitizers too; tools/lsan.supp quiets leaks that live in
# system libraries (fontconfig and friends), not in our code.
SAN_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
test-sanitize: setup
	@cmake --preset sanitize >/dev/null
	@$(SAN_ENV) cmake --build --preset sanitize -j $(JOBS)
	$(SAN_ENV) ctest --preset sanitize -j $(JOBS)

bench: build
	./$(BUILD)/engine/engine_bench

clean:
	rm -rf build build-*
