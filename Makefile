# A thin layer over CMake. `make play` and `make test` do all the set-up.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
DATA ?= play
# What the play/ folder needs: the programs and the sounds, not the tests.
PROGRAMS = vardelo quillmap vardelo-cli sounddata
# CMake's own make runs below this one; its "Entering directory" lines say
# nothing here.
MAKEFLAGS += --no-print-directory

.PHONY: deps configure build programs play edit test sanitize clang clean data fuzz package

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

programs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS)

# The ready data folder: programs, levels, sounds and pictures. What games
# wrote there (players, records, settings, custom levels, solutions) stays.
data: programs
	@bash scripts/assemble-data.sh $(BUILD) $(DATA)

play: data
	@cd $(DATA) && ./vardelo

edit: data
	@cd $(DATA) && ./quillmap

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVARDELO_SANITIZE=ON -DVARDELO_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
	  ASAN_OPTIONS=halt_on_error=1:detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# The whole tree, the editor, tools, tests and benchmarks included, built by
# clang as well, so that it stays buildable by both compilers. Warnings fail
# it; no optimisation, as only the build is checked.
CLANG_BUILD ?= build-clang
clang:
	@bash scripts/install-deps.sh clang
	@cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_CXX_FLAGS=-Werror >/dev/null
	@cmake --build $(CLANG_BUILD) -j $(JOBS)

# The libFuzzer targets of tests/fuzz (clang), all at once for FUZZ_SECONDS
# each, FUZZ_JOBS at a time; new inputs go to $(FUZZ_BUILD)/corpus, findings
# to $(FUZZ_BUILD)/findings. FUZZ_TARGETS chooses some of them.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 6
FUZZ_TARGETS ?=
fuzz:
	@bash scripts/install-deps.sh fuzz
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DVARDELO_FUZZ=ON -DVARDELO_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	@bash tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

# The Debian package (build/vardelo_VERSION_ARCH.deb), with its dependencies
# found by dpkg-shlibdeps.
package: build
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CLANG_BUILD) $(FUZZ_BUILD)
