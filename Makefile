# Thin wrapper over the CMake presets.
#   make run    set up, build and start the game
#   make test   set up, build and run every test
JOBS ?= $(shell nproc)
ARGS ?=
# Extra configure options, e.g. CMAKE_ARGS=-DKESTROVA_WERROR=ON (CI).
CMAKE_ARGS ?=

.PHONY: setup build run test asan bench format clean

setup:
	@bash scripts/setup.sh

build: setup
	cmake --preset release $(CMAKE_ARGS)
	cmake --build --preset release -j $(JOBS)

run: build
	./build/release/kestrova $(ARGS)

test: build
	ctest --preset release

asan: setup
	cmake --preset asan $(CMAKE_ARGS)
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

bench: build
	./build/release/kestrova_bench

format:
	find app engine state levels combat world upgrades ui ads sdk packages content tests bench fuzz \
	  -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
