# The two commands a new user needs: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: run build test bootstrap bench clean

bootstrap:
	@scripts/bootstrap

build: bootstrap
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

run: build
	@scripts/run-game build/game

test: bootstrap
	cmake --preset test
	cmake --build --preset test -j $(JOBS)
	ctest --preset test -j $(JOBS)

bench: build
	build/bench/engine_bench
	build/bench/sdl/sdl_render_bench
	xvfb-run -a build/bench/sdl/sdl_startup_bench

clean:
	rm -rf build build-test
