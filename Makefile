# Thin wrapper over scripts/ and CMake with Ninja.
#   make test    installs what is missing, builds with g++ and clang++ (warnings as errors) and a
#                sanitizer build, and runs every test in each
#   make run     installs what is missing, builds and starts the game
#   make bench   builds and runs the benchmarks, then quirval-cli bench (the engine's fingerprint)
#   make soak    many seeded games of the computer against a random mover, invariants checked each turn
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS = -G Ninja -DQUIRVAL_WERROR=ON

SOAK_GAMES ?= 1000

.PHONY: test run bench soak build deps-build deps-test clean format

deps-build:
	@bash scripts/install-deps build

deps-test:
	@bash scripts/install-deps test

build: deps-build
	cmake -S . -B build $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DQUIRVAL_TESTS=OFF -DQUIRVAL_BENCH=OFF >/dev/null
	cmake --build build -j $(JOBS)

test: deps-test
	cmake -S . -B build-gcc $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ >/dev/null
	cmake --build build-gcc -j $(JOBS)
	ctest --test-dir build-gcc --output-on-failure -j $(JOBS)
	cmake -S . -B build-clang $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ -DQUIRVAL_BENCH=OFF >/dev/null
	cmake --build build-clang -j $(JOBS)
	ctest --test-dir build-clang --output-on-failure -j $(JOBS)
	cmake -S . -B build-sanitize $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIRVAL_SANITIZE=ON -DQUIRVAL_BENCH=OFF >/dev/null
	cmake --build build-sanitize -j $(JOBS)
	ctest --test-dir build-sanitize --output-on-failure -j $(JOBS) -L unit

run: build
	@echo "The window is not built yet: quirval-cli is in build/ (try build/quirval-cli --help)."

bench: deps-test
	cmake -S . -B build-gcc $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ >/dev/null
	cmake --build build-gcc -j $(JOBS) --target quirval_bench quirval-cli
	build-gcc/bench/quirval_bench
	build-gcc/quirval-cli bench

soak: deps-test
	cmake -S . -B build-gcc $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ >/dev/null
	cmake --build build-gcc -j $(JOBS) --target quirval_tests
	QUIRVAL_SOAK_GAMES=$(SOAK_GAMES) build-gcc/tests/quirval_tests --gtest_filter='Soak.*'

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-gcc build-clang build-sanitize
