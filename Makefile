# The README's commands. Every target installs what it needs first (one list, below).
# The package list: build, tests, benchmarks, sanitizers, fuzzing, the end-to-end tests and the
# coverage report.
PACKAGES = cmake ninja-build g++ clang libclang-rt-14-dev pkg-config \
           libjpeg62-turbo-dev libsdl2-dev libx11-dev libopenmpt-dev \
           libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev \
           xvfb xauth xdotool evilwm imagemagick python3

BUILD    ?= build
JOBS     ?= $(shell nproc)
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
CMAKE_FLAGS ?=

.PHONY: all setup build build-640 run run-640 test test-640 golden coverage bench asan fuzz clean

all: build

setup:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Runs the demo from its staged working folder (data.wdt, finalqnm.xm). Its normal end (Escape,
# a closed window) exits with 3; only other codes are failures.
run: build
	cd $(BUILD)/stage && { ../quenmara; code=$$?; [ $$code -eq 3 ] || exit $$code; }

# The 640x480 build, in its own folder.
build-640: setup
	$(MAKE) build BUILD=build-640 CMAKE_FLAGS=-DQUENMARA_640=ON

run-640: build-640
	cd build-640/stage && { ../quenmara; code=$$?; [ $$code -eq 3 ] || exit $$code; }

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The 640x480 build's display tests (CI runs them so that both display builds stay built).
test-640: build-640
	cd build-640 && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./unit_tests --gtest_filter='Display.*'

# Re-records the golden frames of the bundled timeline (tests/golden/timeline.txt), which the
# GoldenTimeline test compares with. Only when a change of the picture is intended.
golden: build
	cd $(BUILD) && QUENMARA_RECORD_GOLDEN=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	  ./unit_tests --gtest_filter='GoldenTimeline.*'

# Lines of src/ that the bundled timeline alone runs (the golden-frame test, nothing else), per
# folder, from a build with gcov instrumentation in its own folder.
coverage: setup
	$(MAKE) build BUILD=build-coverage CMAKE_FLAGS="-DCMAKE_BUILD_TYPE=Debug -DQUENMARA_BENCH=OFF -DCMAKE_CXX_FLAGS=--coverage -DCMAKE_EXE_LINKER_FLAGS=--coverage"
	find build-coverage -name '*.gcda' -delete
	cd build-coverage && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./unit_tests --gtest_filter='GoldenTimeline.*'
	python3 tools/coverage/coverage_report.py build-coverage src build-coverage/coverage_files.txt

bench: build
	$(BUILD)/benchmarks

asan: setup
	$(MAKE) build BUILD=build-asan CMAKE_FLAGS="-DCMAKE_CXX_COMPILER=clang++ -DQUENMARA_SANITIZE=ON -DQUENMARA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug"
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# Each fuzz target runs briefly from its seed corpus (FUZZ_SECONDS each).
FUZZ_SECONDS ?= 30
fuzz: setup
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUENMARA_FUZZ=ON -DQUENMARA_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS)
	@for t in build-fuzz/fuzz_*; do \
	  [ -x "$$t" ] || continue; name=$$(basename $$t); \
	  mkdir -p build-fuzz/corpus/$$name; \
	  echo "== $$name"; \
	  $$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 build-fuzz/corpus/$$name fuzz/corpus/$$name \
	    > build-fuzz/$$name.log 2>&1 || { tail -n 40 build-fuzz/$$name.log; exit 1; }; \
	  grep -E '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)' build-fuzz/$$name.log; \
	done

clean:
	rm -rf build build-640 build-asan build-fuzz build-coverage
