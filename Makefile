# Thin wrapper over the CMake presets.
#   make run    set up, build and start the game
#   make test   set up, build and run every test
#   make web    build the WebAssembly libraries (once) and the game for the browser (build/web)
#   make web-run   make web, then serve it on http://127.0.0.1:$(PORT)/ (PORT=8080 by default)
JOBS ?= $(shell nproc)
PORT ?= 8080
ARGS ?=
# Extra configure options, e.g. CMAKE_ARGS=-DKESTROVA_WERROR=ON (CI).
CMAKE_ARGS ?=

.PHONY: setup build run test asan bench format clean web-setup web web-run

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

web-setup:
	@bash scripts/web-setup.sh

# -k 0: keep going past the modules not yet ported, so one run shows all of them.
# NODE_PATH: Emscripten's link steps need Debian's node modules (see scripts/web-setup.sh).
web: web-setup
	cmake --preset web $(CMAKE_ARGS)
	NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(JOBS)

# The page needs cross-origin isolation headers, which the server sends (see the script).
web-run: web
	python3 scripts/web_serve.py --port $(PORT) build/web

# The benchmarks are not part of the default build (the tests do not run them).
bench: build
	cmake --build --preset release --target kestrova_bench -j $(JOBS)
	./build/release/kestrova_bench

format:
	find app engine state levels combat world upgrades ui ads sdk packages content tests bench fuzz \
	  -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
