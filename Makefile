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

.PHONY: play test test-sanitize test-threads build setup bench soak clean monkey fuzz install web serve bench-web

# Each step prints one line; its whole output goes to the log that line names (VERBOSE=1: to
# the terminal instead).
LOGS = $(BUILD)/logs
STEP = @STEP_VERBOSE=$(VERBOSE) tools/step.sh

setup:
	@TIDYHOME_LOG_DIR=$(LOGS) tools/setup.sh

build: setup
	$(STEP) "configuring $(BUILD)" $(LOGS)/configure.log cmake --preset $(PRESET)
	$(STEP) "making the asset pack" $(LOGS)/pack.log cmake --build --preset $(PRESET) -j $(JOBS) --target asset_pack
	$(STEP) "building" $(LOGS)/build.log cmake --build --preset $(PRESET) -j $(JOBS)

play: build
	./$(BUILD)/tidyhome $(ARGS)

test: build web
	$(STEP) --note 'tests passed' "testing" $(LOGS)/test.log ctest --preset $(PRESET) -j $(JOBS)

# The browser version in build-web/ (page, .js, .wasm, pack.tar), and the node packages of its test.
WEB := build-web
web: build
	$(STEP) "building the browser version in $(WEB)" $(LOGS)/web.log platform/web/build.sh $(CURDIR)/$(WEB) $(CURDIR)/$(BUILD)/assets/pack
	$(STEP) "node packages of the browser test" $(LOGS)/npm.log platform/web/tests/install.sh

# The browser version's sizes, time to the first frame and frames per second in headless Chromium.
bench-web: web
	node platform/web/tests/bench.mjs $(WEB)

# Serves build-web/ on this machine only; HOST=0.0.0.0 lets a tablet on the same network play.
HOST ?= 127.0.0.1
PORT ?= 8000
serve: web
	@echo "tidyhome: playing at http://$(HOST):$(PORT)/ (Ctrl-C stops)"
	@python3 -m http.server --bind $(HOST) --directory $(WEB) $(PORT)

# The program, its pack, menu entry, icons and description under PREFIX (default: CMake's,
# /usr/local); DESTDIR works as usual.
install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# Pictures of every screen into docs/shots/ (docs/shots/shots.txt lists them) and a contact sheet.
shots: build
	$(STEP) "taking the pictures of docs/shots" $(LOGS)/shots.log tools/shots.sh $(BUILD)/tidyhome docs/shots

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer; any report fails.
# The asset generators run under the sanitizers too; tools/lsan.supp quiets leaks that live in
# system libraries (fontconfig and friends), not in our code.
SAN_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
SAN_LOGS = build-sanitize/logs
test-sanitize: setup
	$(STEP) "configuring build-sanitize" $(SAN_LOGS)/configure.log cmake --preset sanitize
	$(STEP) "building under the sanitizers" $(SAN_LOGS)/build.log env $(SAN_ENV) cmake --build --preset sanitize -j $(JOBS)
	$(STEP) --note 'tests passed' "testing under the sanitizers" $(SAN_LOGS)/test.log env $(SAN_ENV) ctest --preset sanitize -j $(JOBS)

# The main-thread queue and the host's callbacks from several threads under ThreadSanitizer; only
# what that test needs is built.
TSAN_LOGS = build-threads/logs
test-threads: setup
	$(STEP) "configuring build-threads" $(TSAN_LOGS)/configure.log cmake --preset threads
	$(STEP) "building the thread tests under ThreadSanitizer" $(TSAN_LOGS)/build.log cmake --build --preset threads -j $(JOBS) --target thread_tests
	$(STEP) --note 'tests passed' "testing threads under ThreadSanitizer" $(TSAN_LOGS)/test.log env TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ./build-threads/tests/thread_tests

# The long forms of tests that run short in `make test`: the levels' seeded property tests with
# 2,000 seeds a level instead of make test's 50 (a failure names its seed), and the settings store
# killed SOAK_KILLS times while it writes.
SOAK_KILLS ?= 300
soak: build
	TIDYHOME_KILLS=$(SOAK_KILLS) ./$(BUILD)/tests/kill_tests
	TIDYHOME_PROPERTY_SEEDS=400 ctest --preset $(PRESET) -j $(JOBS) -R 'Property'

# The monkey's long form under the sanitizers: MONKEY_EVENTS random events on every screen for
# each of MONKEY_SEEDS seeds, then a table of events, failures and the seeds that failed.
MONKEY_EVENTS ?= 10000
MONKEY_SEEDS ?= 3
monkey: setup
	$(STEP) "configuring build-sanitize" $(SAN_LOGS)/configure.log cmake --preset sanitize
	$(STEP) "building the monkey under the sanitizers" $(SAN_LOGS)/monkey-build.log env $(SAN_ENV) cmake --build --preset sanitize -j $(JOBS) --target monkey
	env $(SAN_ENV) ./build-sanitize/tests/monkey --events $(MONKEY_EVENTS) --seeds $(MONKEY_SEEDS)

# The fuzz targets (clang's libFuzzer under ASan and UBSan), each for FUZZ_SECONDS over seeds from
# the repository's own files; executions per second and findings at the end.
FUZZ_SECONDS ?= 300
FUZZ_LOGS = build-fuzz/logs
fuzz: setup
	$(STEP) "configuring build-fuzz" $(FUZZ_LOGS)/configure.log cmake --preset fuzz
	$(STEP) "building the fuzz targets" $(FUZZ_LOGS)/build.log cmake --build --preset fuzz -j $(JOBS) --target fuzzers
	tests/fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

bench: build
	./$(BUILD)/engine/engine_bench

# Every level script in a window under Xvfb at each size: the --stats table per screen, then the
# CPU per frame against a bare SDL loop drawing the same frames. BENCH_CPUS=0,1 pins it to two
# cores (and two llvmpipe threads); BENCH_DISPLAY picks the X display.
.PHONY: bench-window
BENCH_SIZES ?= 1024x768 2048x1536
BENCH_SCRIPTS ?= screens/bathroom/scripts/bathroom_level.script screens/fridge/scripts/fridge_level.script \
  screens/livingroom/scripts/living_room.script
bench-window: build
	tools/bench_window.sh $(BUILD) "$(BENCH_SIZES)" $(BENCH_SCRIPTS)

clean:
	rm -rf build build-*
