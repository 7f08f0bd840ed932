# The two commands a new user needs: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: run build test bootstrap bench bench-smoke clean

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

# Every benchmark, paired and interleaved, as one table (about ten minutes; QUICK=1 for a couple).
# LÖVE is a reference program of the render mark only: installed here, not by bootstrap.
BENCH_DISPLAY = SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24"
bench: build
	@command -v love >/dev/null 2>&1 || apt-get -o DPkg::Lock::Timeout=300 install -y -qq love || \
	  echo "bench: LÖVE is not installed; its rows are skipped"
	$(BENCH_DISPLAY) build/bench/render/bench_table $(if $(QUICK),--quick)

# One short pass of every benchmark program, so that they keep building and running (CI).
bench-smoke: build
	build/bench/engine_bench --benchmark_min_time=0
	build/bench/sdl/sdl_render_bench --benchmark_min_time=0
	$(BENCH_DISPLAY) build/bench/sdl/sdl_startup_bench --benchmark_min_time=0
	$(BENCH_DISPLAY) build/bench/render/bench_table --smoke

clean:
	rm -rf build build-test
