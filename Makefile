# Thin wrapper over scripts/ and CMake with Ninja.
#   make check   the fast loop: the g++ build (warnings as errors) and its unit tests, in seconds once built
#   make test    installs what is missing, builds with g++ and clang++ (warnings as errors) and a
#                sanitizer build, and runs every test in each
#   make run     installs what is missing, builds and starts the game
#   make play    the same build, then the game in this terminal (build/quirval-cli play)
#   make bench   builds and runs the benchmarks, then quirval-cli bench (the engine's fingerprint)
#   make soak    many seeded games of the computer against a random mover, invariants checked each turn
#   make match   games of quirval-cli uci against stockfish at its weakest, through our referee
#   make fuzz    the readers of outside input under libFuzzer (clang++), FUZZ_SECONDS each: the FEN
#                reader, the UCI loop, typed moves, the page's record and typed moves, typed lines,
#                PGN text
#   make install builds and installs the programs (PREFIX/games), the man pages, the desktop entry,
#                the metainfo and the icons under PREFIX (/usr/local by default; DESTDIR stages
#                them under another root)
#   make package builds the Debian package build/quirval_VERSION_ARCH.deb with dpkg-buildpackage
#                (maintainer: DEBFULLNAME and DEBEMAIL)
#   make screenshots renders docs/screenshot-*.png through the headless platform
#   make web     builds the game for the browser into build-web/, a folder for any static host
#   make serve-web  builds it and serves it on http://127.0.0.1:$(WEB_PORT)/
#   make bench-web  the analysis under node beside the native one, the download's size, the first frame
#   make audit-web  Lighthouse on the built page (desktop, mobile, PWA); fails under the score targets
#   make web-screenshots  takes web/screenshot-*.png, the install dialog's pictures, from the built page
#   make dist    the release into build/dist/: the source tarball (git archive of HEAD), and built from
#                it the Debian package and the page's zip, with SHA256SUMS (docs/releasing.md);
#                RELEASE_TAG=vVERSION checks that this tag names the changelog's version and HEAD
#   make dist-check  make dist, then a second release in another folder, umask, locale, time zone and
#                clock, compared byte for byte, and reprotest on the package
#   make package-test  the package's autopkgtest (debian/tests) run on this machine against the built .deb
#   make test-systems  the README's test command and make package-test in clean Debian 13 and 12 roots
#                (mmdebstrap, as root; SYSTEMS=trixie or SYSTEMS=bookworm for one alone; SYSTEMS_THEN
#                the targets run after it, package-test by default)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Warnings are errors for developers' builds; the players' build (run, install, package) only warns,
# so that a newer compiler's new warning does not stop anyone from playing.
CMAKE_FLAGS = -G Ninja -DQUIRVAL_WERROR=ON
PLAY_CMAKE_FLAGS = -G Ninja -DQUIRVAL_WERROR=OFF
# The developers' g++ build in build-gcc, shared by check, test, bench, soak and match.
GCC_CONFIGURE = cmake -S . -B build-gcc $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++

SOAK_GAMES ?= 1000
MATCH_GAMES ?= 10
MATCH_PLIES ?= 400
MATCH_MOVETIME ?= 50
MATCH_STRENGTH ?= --skill 0
FUZZ_SECONDS ?= 60
FUZZ_FLAGS = -timeout=10 -rss_limit_mb=2048
PREFIX ?= /usr/local
WEB_PORT ?= 8080

.PHONY: check test run play bench soak match fuzz install package screenshots build deps-build deps-test deps-fuzz \
  deps-package clean format web serve-web bench-web audit-web web-screenshots deps-web dist dist-check package-test deps-dist \
  test-systems deps-systems

deps-build:
	@bash scripts/install-deps build

deps-test:
	@bash scripts/install-deps test

deps-fuzz:
	@bash scripts/install-deps fuzz

deps-package:
	@bash scripts/install-deps build package

deps-web:
	@bash scripts/install-deps build web

deps-dist:
	@bash scripts/install-deps build package web dist

deps-systems:
	@bash scripts/install-deps systems

# The README's test command in clean Debian roots, one per system (SYSTEMS=bookworm for one alone),
# then the targets of SYSTEMS_THEN in the same root.
SYSTEMS ?= trixie bookworm
SYSTEMS_THEN ?= package-test
test-systems: deps-systems
	SYSTEMS_THEN="$(SYSTEMS_THEN)" bash scripts/test-systems $(SYSTEMS)

# playwright-core for the browser tests, at the version of package-lock.json, inside the project.
node_modules/.package-lock.json: package.json package-lock.json | deps-web
	npm ci --no-audit --no-fund

# The icon tool runs on this machine, so it is built natively; then only the web targets under emcmake.
web: deps-web
	cmake -S . -B build-web-tools $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DQUIRVAL_TESTS=OFF -DQUIRVAL_BENCH=OFF >/dev/null
	cmake --build build-web-tools -j $(JOBS) --target app_icon
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-emscripten $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release \
	  -DQUIRVAL_APP_ICON=$(CURDIR)/build-web-tools/tools/app_icon >/dev/null
	cmake --build build-emscripten -j $(JOBS)

serve-web: web
	node web/serve.mjs build-web $(WEB_PORT)

bench-web: web node_modules/.package-lock.json
	cmake --build build-web-tools -j $(JOBS) --target quirval-cli
	node tests/web/web_bench.mjs build-web-tools/quirval-cli build-emscripten/quirval-cli.js build-web

# The reports beside the scores go to build-audit/ (AUDIT_RUNS=3 takes the median of three runs).
audit-web: web node_modules/.package-lock.json
	node scripts/audit-web.mjs build-web build-audit

web-screenshots: web node_modules/.package-lock.json
	node scripts/web-screenshots.mjs build-web web

build: deps-build
	cmake -S . -B build $(PLAY_CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DQUIRVAL_TESTS=OFF -DQUIRVAL_BENCH=OFF >/dev/null
	cmake --build build -j $(JOBS)

# No page, no browser, no second compiler: one build and the tests labelled unit.
check: deps-test
	$(GCC_CONFIGURE) >/dev/null
	cmake --build build-gcc -j $(JOBS)
	ctest --test-dir build-gcc --output-on-failure -j $(JOBS) -L unit

test: deps-test web node_modules/.package-lock.json
	$(GCC_CONFIGURE) -DQUIRVAL_WEB_DIR=$(CURDIR)/build-web >/dev/null
	cmake --build build-gcc -j $(JOBS)
	ctest --test-dir build-gcc --output-on-failure -j $(JOBS)
	cmake -S . -B build-clang $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ -DQUIRVAL_BENCH=OFF >/dev/null
	cmake --build build-clang -j $(JOBS)
	ctest --test-dir build-clang --output-on-failure -j $(JOBS)
	cmake -S . -B build-sanitize $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIRVAL_SANITIZE=ON -DQUIRVAL_BENCH=OFF >/dev/null
	cmake --build build-sanitize -j $(JOBS)
	ctest --test-dir build-sanitize --output-on-failure -j $(JOBS) -L 'unit|e2e'

# Without a display the game says so and ends with status 1: the terminal game is named beside it.
run: build
	@build/quirval || { status=$$?; [ $$status -ne 1 ] || \
	  echo "make run: no window here; the terminal game is make play (or build/quirval-cli play)" >&2; \
	  exit $$status; }

play: build
	@build/quirval-cli play

install: build
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

# dpkg-buildpackage runs in a copy of the tree under build/, so that what it writes into its parent
# directory stays inside build/ too.
package: deps-package
	JOBS=$(JOBS) bash scripts/build-package build

# The release is built from its own tarball, unpacked in build/dist/ (see scripts/dist).
dist: deps-dist
	JOBS=$(JOBS) RELEASE_TAG="$(RELEASE_TAG)" bash scripts/dist build/dist

dist-check: dist
	@bash scripts/install-deps dist-check
	JOBS=$(JOBS) RELEASE_TAG="$(RELEASE_TAG)" bash scripts/dist-check build/dist

# autopkgtest's null runner installs the package and the tests' dependencies on this machine itself.
package-test: package
	@bash scripts/install-deps package-test
	bash scripts/package-test build

screenshots: build
	cmake --build build -j $(JOBS) --target screenshots

bench: deps-test
	$(GCC_CONFIGURE) >/dev/null
	cmake --build build-gcc -j $(JOBS) --target quirval_bench quirval-cli
	build-gcc/bench/quirval_bench
	build-gcc/quirval-cli bench

soak: deps-test
	$(GCC_CONFIGURE) >/dev/null
	cmake --build build-gcc -j $(JOBS) --target quirval_tests
	QUIRVAL_SOAK_GAMES=$(SOAK_GAMES) build-gcc/tests/quirval_tests --gtest_filter='Soak.*'

match: deps-test
	$(GCC_CONFIGURE) >/dev/null
	cmake --build build-gcc -j $(JOBS) --target referee quirval-cli
	build-gcc/tests/referee --cli build-gcc/quirval-cli --games $(MATCH_GAMES) --max-plies $(MATCH_PLIES) \
	  --movetime $(MATCH_MOVETIME) $(MATCH_STRENGTH)
	build-gcc/tests/referee --cli build-gcc/quirval-cli --games 2 --max-plies 40 --movetime 20 --skill 20 \
	  --fen "6nb/5Ppk/6pp/8/8/8/8/K7 w - - 0 1"
	build-gcc/tests/referee --cli build-gcc/quirval-cli --games 2 --max-plies 30 --movetime 20 --skill 20 \
	  --fen "8/2q1P1k1/8/8/8/8/5PPP/6K1 w - - 0 1"
	build-gcc/tests/referee --cli build-gcc/quirval-cli --games 2 --max-plies 20 --movetime 20 --skill 20 \
	  --fen "8/8/8/8/8/nPPkPP2/1P3P2/R3K3 w Q - 0 1" --first-move e1c1

# Each fuzz target as name:seeds:dictionary:max_len, the seeds under fuzz/seeds/, the dictionary under
# fuzz/ and the longest input (- for none, or libFuzzer's own). The names are fuzz/CMakeLists.txt's.
FUZZ_RUNS = fen:fen:-:- uci:uci:uci.dict:- move_reader:move:move.dict:- page_game:page:page.dict:- \
  typed_move:typed:move.dict:- typed_lines:lines:-:20000 \
  pgn_reader:pgn:pgn.dict:-
FUZZ_TARGETS = $(foreach run,$(FUZZ_RUNS),$(firstword $(subst :, ,$(run))))
# New inputs go to build-fuzz/corpus; inputs that break something to build-fuzz/artifacts.
fuzz: deps-fuzz
	cmake -S . -B build-fuzz $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DQUIRVAL_FUZZ=ON -DQUIRVAL_TESTS=OFF -DQUIRVAL_BENCH=OFF >/dev/null
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS:%=%_fuzz)
	mkdir -p $(FUZZ_TARGETS:%=build-fuzz/corpus/%) build-fuzz/artifacts
	@for run in $(FUZZ_RUNS); do \
	  set -- $$(echo "$$run" | tr : ' '); \
	  options="-max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build-fuzz/artifacts/$$1-"; \
	  [ "$$3" = - ] || options="$$options -dict=fuzz/$$3"; \
	  [ "$$4" = - ] || options="$$options -max_len=$$4"; \
	  echo "build-fuzz/fuzz/$$1_fuzz $(FUZZ_FLAGS) $$options build-fuzz/corpus/$$1 fuzz/seeds/$$2"; \
	  build-fuzz/fuzz/$$1_fuzz $(FUZZ_FLAGS) $$options build-fuzz/corpus/$$1 fuzz/seeds/$$2 || exit 1; \
	done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h' '*.js' '*.mjs')

clean:
	rm -rf build build-gcc build-clang build-sanitize build-fuzz build-web build-emscripten build-web-tools build-audit
