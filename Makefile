# The README's commands. Every target installs what it needs first, from the two lists below.
# RUN_PACKAGES: building and playing the demo (`make run`). TEST_PACKAGES: on top of those, the
# tests, benchmarks, sanitizers, fuzzing, the end-to-end tests and the coverage report.
RUN_PACKAGES  = g++ cmake ninja-build pkg-config \
                libjpeg62-turbo-dev libsdl2-dev libx11-dev libopenmpt-dev
TEST_PACKAGES = clang libclang-rt-14-dev \
                libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev \
                xvfb xauth xdotool evilwm imagemagick python3 pulseaudio pulseaudio-utils

BUILD    ?= build
JOBS     ?= $(shell nproc)
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
CMAKE_FLAGS ?=
# A warning in our code fails CI (.ci/run exports CI=1) under both compilers: CI's builds with
# g++ (test, test-640) and the clang builds (asan, fuzz) turn warnings into errors. A developer's
# own build folder only shows them.
WERROR = -DQUENMARA_WERROR=ON
# Once: the clang builds name it in their own flags already.
CI_FLAGS = $(if $(CI),$(if $(findstring $(WERROR),$(CMAKE_FLAGS)),,$(WERROR)))
# Whether $(BUILD) is configured as CI asks: a folder configured before without CI (by `make run`)
# is configured again with CI's flags.
CI_CONFIGURED = $(if $(CI),grep -q '^QUENMARA_WERROR:[A-Z]*=ON$$' $(BUILD)/CMakeCache.txt,true)
CONFIGURE = cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) $(CI_FLAGS)

.PHONY: all setup setup-run build build-run build-tests build-640 build-640-tests run run-640 test test-640 golden scan coverage bench asan fuzz fuzz-build fuzz-long fuzz-merge soak soak-headless soundcheck clean

all: build

# Installs those of the packages given that are missing. The frontend setting is passed through
# sudo, which would drop it from the environment. apt-get's output (a thousand lines of dpkg for a
# first install) goes to APT_LOG, which a failure names, with its last lines. Installing needs root:
# a plain user on a system without sudo is told how to install as root once (su -c 'make TARGET',
# TARGET this setup target), status 2; a user who finds nothing missing needs neither.
APT = $(SUDO) DEBIAN_FRONTEND=noninteractive apt-get
APT_LOG = $(BUILD)/apt.log
define install_missing
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ -n "$(SUDO)" ] && ! command -v sudo >/dev/null 2>&1; then \
	    echo "Missing packages:" $$missing >&2; \
	    echo "Installing them needs root, and there is no sudo here: run su -c 'make $@' once, then make $(or $(MAKECMDGOALS),all) as yourself." >&2; \
	    exit 2; \
	  fi; \
	  echo "Installing:" $$missing; \
	  mkdir -p $(dir $(APT_LOG)); \
	  if { $(APT) update -qq && $(APT) install -y -qq $$missing; } > $(APT_LOG) 2>&1; then \
	    echo "Installed (apt-get's output: $(APT_LOG))"; \
	  else \
	    tail -n 5 $(APT_LOG) >&2; \
	    echo "apt-get failed: its whole output is in $(APT_LOG)" >&2; \
	    exit 2; \
	  fi; \
	fi
endef

setup-run:
	$(call install_missing,$(RUN_PACKAGES))

setup:
	$(call install_missing,$(RUN_PACKAGES) $(TEST_PACKAGES))

$(BUILD)/build.ninja:
	$(CONFIGURE)

# `make build` builds the demo and every tool; `make run` (build-run) only the demo and what makes
# its working folder: its packed data and its music (and the tools that make them).
RUN_TARGETS = quenmara data_pack music
build build-run: setup-run $(BUILD)/build.ninja
	@$(CI_CONFIGURED) || $(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)$(if $(filter build-run,$@), --target $(RUN_TARGETS))

# The build with the tests and benchmarks: a build folder configured before the test packages
# were there (by `make run`) is configured again, so that it finds them.
build-tests: setup $(BUILD)/build.ninja
	@{ grep -q unit_tests $(BUILD)/build.ninja && $(CI_CONFIGURED); } || $(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)

# Plays the demo in the working folder. Its normal end (Escape, a closed window) exits with 3; only
# other codes are failures. 255 is the demo's own fatal error, whose line is just above: make then
# reports "Error 255" as it would a failed build, so a note says which it is.
PLAY = ../quenmara; code=$$?; [ $$code -eq 3 ] && exit 0; \
       [ $$code -eq 255 ] && echo "quenmara ended on the error above (status 255); the build itself succeeded" >&2; \
       exit $$code

# Runs the demo from its staged working folder (data.wdt, finalqnm.xm). SCRIPT=FILE plays that script
# instead of data/script.wsc: it is packed with the demo's data into a folder of its own
# ($(BUILD)/own), so the staged data the tests read stays the bundled demo's.
SCRIPT ?=
run: build-run
ifeq ($(SCRIPT),)
	@cd $(BUILD)/stage && { $(PLAY); }
else
	mkdir -p $(BUILD)/own/script
	cp "$(SCRIPT)" $(BUILD)/own/script/script.wsc
	$(BUILD)/packer $(BUILD)/own/data.wdt $(BUILD)/own/script data $(BUILD)/gen/data
	cp $(BUILD)/stage/finalqnm.xm $(BUILD)/own/
	@cd $(BUILD)/own && { $(PLAY); }
endif

# The 640x480 build, in its own folder.
build-640: setup-run
	$(MAKE) build BUILD=build-640 CMAKE_FLAGS=-DQUENMARA_640=ON

build-640-tests: setup
	$(MAKE) build-tests BUILD=build-640 CMAKE_FLAGS=-DQUENMARA_640=ON

run-640: setup-run
	$(MAKE) build-run BUILD=build-640 CMAKE_FLAGS=-DQUENMARA_640=ON
	@cd build-640/stage && { $(PLAY); }

test: build-tests
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The 640x480 build's display tests (CI runs them so that both display builds stay built).
test-640: build-640-tests
	cd build-640 && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./unit_tests --gtest_filter='Display.*'

# Re-records the golden frames of the bundled timeline (tests/golden/timeline.txt), which the
# GoldenTimeline test compares with. Only when a change of the picture is intended.
golden: build-tests
	cd $(BUILD) && QUENMARA_RECORD_GOLDEN=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	  ./unit_tests --gtest_filter='GoldenTimeline.*'

# The frame-by-frame scan of a timeline (SCRIPT, else the bundled one): every frame at 60 a script
# second from SCAN_FROM to SCAN_TO, a table per second, the one-frame jumps and the worst frames
# of each part. SCAN_ARGS passes more options (see tools/framescan/main.cpp), e.g. --frames or
# --shot 111 frame.png.
SCAN_FROM ?= 0
SCAN_TO   ?= 180
SCAN_ARGS ?=
scan: build
	$(BUILD)/framescan $(if $(SCRIPT),"$(SCRIPT)",data/script.wsc) --from $(SCAN_FROM) --to $(SCAN_TO) $(SCAN_ARGS)

# Lines of src/ that the bundled timeline alone runs (the golden-frame test, nothing else), per
# folder, from a build with gcov instrumentation in its own folder.
coverage: setup
	$(MAKE) build-tests BUILD=build-coverage CMAKE_FLAGS="-DCMAKE_BUILD_TYPE=Debug -DQUENMARA_BENCH=OFF -DCMAKE_CXX_FLAGS=--coverage -DCMAKE_EXE_LINKER_FLAGS=--coverage"
	find build-coverage -name '*.gcda' -delete
	cd build-coverage && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./unit_tests --gtest_filter='GoldenTimeline.*'
	python3 tools/coverage/coverage_report.py build-coverage src build-coverage/coverage_files.txt

bench: build-tests
	$(BUILD)/benchmarks

asan: setup
	$(MAKE) build-tests BUILD=build-asan CMAKE_FLAGS="-DCMAKE_CXX_COMPILER=clang++ -DQUENMARA_SANITIZE=ON -DQUENMARA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug $(WERROR)"
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# Fuzzing: a clang build with ASan+UBSan and libFuzzer (build-fuzz). `make fuzz` is CI's short
# run: every target FUZZ_SECONDS from its seeds, one after the other (the slow structured target
# from a sample of them, so that it fuzzes after replaying them). `make fuzz-long` is the
# campaign: a clean build, then every target at once for FUZZ_LONG_SECONDS, with a table of runs,
# coverage and findings. `make fuzz-merge` minimises what the campaigns found into fuzz/corpus,
# which the tests replay. Findings go to <build>/fuzz-*/findings/<target>/; save a reproducer
# under fuzz/findings/ (never in fuzz/corpus).
FUZZ_BUILD ?= build-fuzz
FUZZ_LONG_BUILD ?= build-fuzz-long
FUZZ_SECONDS ?= 30
FUZZ_LONG_SECONDS ?= 1800
FUZZ_CMAKE = -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUENMARA_FUZZ=ON -DQUENMARA_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR)

fuzz-build: setup
	cmake -S . -B $(FUZZ_BUILD) $(FUZZ_CMAKE)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	FUZZ_PARALLEL=$${FUZZ_PARALLEL:-1} tools/fuzz/campaign.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_BUILD)/fuzz-short

fuzz-long: setup
	rm -rf $(FUZZ_LONG_BUILD)
	cmake -S . -B $(FUZZ_LONG_BUILD) $(FUZZ_CMAKE)
	cmake --build $(FUZZ_LONG_BUILD) -j $(JOBS)
	FUZZ_FORK=1 tools/fuzz/campaign.sh $(FUZZ_LONG_BUILD) $(FUZZ_LONG_SECONDS) $(FUZZ_LONG_BUILD)/fuzz-long

# Merges the corpora of the last campaign (fuzz-long's, else fuzz's) into fuzz/corpus.
fuzz-merge:
	@if [ -d $(FUZZ_LONG_BUILD)/fuzz-long ]; then b=$(FUZZ_LONG_BUILD); o=$$b/fuzz-long; \
	 else b=$(FUZZ_BUILD); o=$$b/fuzz-short; fi; \
	 [ -d "$$o" ] || { echo "no campaign to merge: run make fuzz or make fuzz-long first"; exit 1; }; \
	 tools/fuzz/merge.sh $$b $$o

# Soaks (not part of `make test`): the demo with its music under the dummy drivers for
# SOAK_SECONDS, and the whole timeline headless (following the song as the player does) for an
# hour of script time at 60 frames a second. Both print the resident size at start, after the
# first pass through every part (30 script seconds after the last part has started) and at the
# end, and fail when it grows after the first pass, or when they cannot judge: with the bundled
# demo, SOAK_SECONDS below 206 or SOAK_SCRIPT_SECONDS below 248 leave no sample after it.
SOAK_SECONDS ?= 3600
SOAK_SCRIPT_SECONDS ?= 3600
soak: build
	tools/soak/soak.sh $(BUILD) $(SOAK_SECONDS)

soak-headless: build
	cd $(BUILD)/stage && ../soak --seconds $(SOAK_SCRIPT_SECONDS) --fps 60

# The music through a sound server under load (not part of `make test`; it needs pulseaudio and
# pulseaudio-utils, and says so): SOUNDCHECK_SECONDS of play beside SOUNDCHECK_BUSY busy loops,
# printing the gaps of silence heard and how long after a row change is shown it is heard, then
# how long after a music key's jump is shown it is heard.
SOUNDCHECK_SECONDS ?= 60
SOUNDCHECK_BUSY ?= 8
soundcheck: build
	tools/soundcheck/soundcheck.sh $(BUILD) $(SOUNDCHECK_SECONDS) $(SOUNDCHECK_BUSY)

clean:
	rm -rf build build-640 build-asan build-fuzz build-fuzz-long build-coverage
