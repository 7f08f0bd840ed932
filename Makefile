# The two commands a new user needs: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: run build test soak bootstrap bench bench-build bench-smoke clean web web-bench serve-web web-test shots shots-check layers

bootstrap:
	@scripts/bootstrap

# Configured once; later changes to the CMake files are picked up by the build itself.
build/build.ninja: CMakePresets.json
	cmake --preset release
build-test/build.ninja: CMakePresets.json
	cmake --preset test

# The game and its assets only; the benchmark programs build under `make bench`.
build: bootstrap build/build.ninja
	@echo "build: the game and its assets into build/ (the first time about a minute on 2 cores)"
	cmake --build --preset game -j $(JOBS)

bench-build: bootstrap build/build.ninja
	@echo "bench: the game and every benchmark program into build/"
	cmake --build --preset release -j $(JOBS)

run: build
	@scripts/run-game build/game

test: bootstrap build-test/build.ninja
	@echo "test: the sanitizer build into build-test/ (the first time about five minutes on 2 cores)"
	cmake --build --preset test -j $(JOBS)
	@scripts/run-tests build-test $(JOBS)

# The long runs, on the sanitizer build (about 42 minutes on 2 cores, most of it the fuzzing): the
# heap over thousands of taps, an hour of drum stage and ten thousand scene replacements; an hour of
# monkey per seed, with and without the lesson-passing preamble, and ten minutes of it in a window;
# resident memory of the optimised game flat over ten thousand rounds of every screen headless and two
# hundred (about an hour) in a window; ten minutes of fuzzing per target, JOBS targets at a time.
FUZZ_TARGETS = 6
FUZZ_MINUTES = $(shell echo $$(( ($(FUZZ_TARGETS) + $(JOBS) - 1) / $(JOBS) * 10 )))
soak: bootstrap build-test/build.ninja
	@echo "soak: the sanitizer build into build-test/ (the first time about five minutes on 2 cores)"
	cmake --build --preset test -j $(JOBS)
	@echo "soak: the heap over long play, an hour of drum stage, ten thousand scene changes (seconds)"
	build-test/tests/reliability/soak
	@echo "soak: an hour of game time per monkey run, ten seeds with and without the preamble (about two minutes)"
	tests/reliability/monkey-runs build-test 3600 10
	@echo "soak: ten minutes of monkey in a window under Xvfb, in real time"
	tests/reliability/monkey-window build-test 600 1
	$(MAKE) build
	@echo "soak: resident memory over ten thousand rounds of every screen headless (minutes), then two hundred in a window (about an hour)"
	tests/reliability/memory-rounds build/game 10000 headless 256
	tests/reliability/memory-rounds build/game 200 window 1024
	@echo "soak: ten minutes of fuzzing per target, $(FUZZ_TARGETS) targets, up to $(JOBS) at a time (about $(FUZZ_MINUTES) minutes)"
	tests/fuzz/run build-test 600 $(JOBS)

# Every benchmark, paired and interleaved, as one table (under fifteen minutes, and about three more for
# the browser's rows where `make web-bench` has built their pages; QUICK=1 for shorter runs).
# LÖVE is a reference program of the render mark only: installed here, not by bootstrap.
BENCH_DISPLAY = SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24"
bench: bench-build
	@command -v love >/dev/null 2>&1 || apt-get -o DPkg::Lock::Timeout=300 install -y -qq love || \
	  echo "bench: LÖVE is not installed; its rows are skipped"
	$(BENCH_DISPLAY) build/bench/render/bench_table $(if $(QUICK),--quick)

# One short pass of every benchmark program, so that they keep building and running (CI).
bench-smoke: bench-build
	build/bench/engine_bench --benchmark_min_time=0
	build/bench/scenes/scene_bench --benchmark_min_time=0
	build/bench/sdl/sdl_render_bench --benchmark_min_time=0
	$(BENCH_DISPLAY) build/bench/sdl/sdl_startup_bench --benchmark_min_time=0
	$(BENCH_DISPLAY) build/bench/render/bench_table --smoke

# The game in a browser: build-web/site/, the folder to upload (page, script, WebAssembly, the assets
# in packages fetched in the order the screens come, manifest, icons, service worker, each with .gz
# and .br copies), compiled by Debian's
# emscripten against SDL2, SDL2_mixer and SDL2_image built from Debian's sources (kept in
# build-web/deps). WEB_ASSETS: an asset folder already generated (default: make build's), with the
# generator's page-art/ beside it. GAME: the desktop build the browser test compares with.
WEB_ASSETS ?=
GAME ?= build/game
WEB_ENV = NODE_PATH=/usr/share/nodejs
web_assets = $(abspath $(or $(WEB_ASSETS),build/assets))
web_page_art = $(dir $(web_assets))page-art
# The pictures each screen opens with and the sounds it plays then, written by the desktop build
# beside its assets.
web_screen_pictures = $(dir $(web_assets))platform/desktop/generated/screen_pictures.inc
web_screen_sounds = $(dir $(web_assets))platform/desktop/generated/screen_sounds.inc
web:
	@web/bootstrap
	$(if $(WEB_ASSETS),,$(MAKE) build && cmake --build --preset release --target lumarine_page_art -j $(JOBS))
	@echo "web: SDL2, SDL2_mixer and SDL2_image from Debian's sources into build-web/deps (once, about a minute)"
	JOBS=$(JOBS) web/build-deps.sh build-web/deps
	@echo "web: the game for the browser, with emscripten, into build-web/ (the first time about a minute)"
	$(WEB_ENV) emcmake cmake -S web -B build-web/cmake -G Ninja -DLUMARINE_WEB_DEPS=$(abspath build-web/deps) \
	  -DLUMARINE_WEB_ASSETS=$(web_assets) -DLUMARINE_WEB_PAGE_ART=$(web_page_art) \
	  -DLUMARINE_WEB_SCREEN_PICTURES=$(web_screen_pictures) -DLUMARINE_WEB_SCREEN_SOUNDS=$(web_screen_sounds) \
	  -DLUMARINE_WEB_OUT=$(abspath build-web) >/dev/null
	$(WEB_ENV) cmake --build build-web/cmake -j $(JOBS)

# The render mark's browser pages into build-web/bench/ (`make bench` times them in headless
# Chromium): the engine's (marks.html, the engine compiled with emscripten against build-deps.sh's SDL)
# and the references on PixiJS, Phaser (fetched once from the npm registry into build-web/bench-npm)
# and plain WebGL2.
web-bench:
	@web/bootstrap
	@bench/web/bootstrap build-web/bench-npm
	JOBS=$(JOBS) web/build-deps.sh build-web/deps
	@echo "web-bench: the engine's page with emscripten, and the reference pages, into build-web/bench/"
	$(WEB_ENV) emcmake cmake -S bench/web -B build-web/bench-cmake -G Ninja -DLUMARINE_WEB_DEPS=$(abspath build-web/deps) \
	  -DLUMARINE_BENCH_NPM=$(abspath build-web/bench-npm) -DLUMARINE_BENCH_OUT=$(abspath build-web/bench) >/dev/null
	$(WEB_ENV) cmake --build build-web/bench-cmake -j $(JOBS)

# build-web/site/ on this machine, with its compressed copies and the headers a host should send.
serve-web:
	web/serve.py build-web/site $(or $(PORT),8080)

# Headless Chromium against the page: pictures, touches, console lines and figures into build-web/test.
web-test: web
	$(WEB_ENV) cmake --build build-web/cmake --target site-single -j $(JOBS)
	web/browser_test.py --page build-web/site --reference build-web/site-single --game $(GAME) \
	  --assets $(web_assets) --out build-web/test

# Every screen, headless, at 1024x768 and 1280x720 into docs/shots/. The pictures are committed, so
# that the README shows them where the game cannot run; only this target writes them.
SHOT_SIZES = 1024x768 1280x720
shots: build
	rm -f docs/shots/*.png
	docs/make_shots.py --game build/game --assets build/assets --out docs/shots $(SHOT_SIZES)

# The committed pictures are what the game draws now, pixel for pixel (CI); a difference names the
# pictures and says to run `make shots`.
shots-check: build
	docs/make_shots.py --game build/game --assets build/assets --check docs/shots $(SHOT_SIZES)

# The graph of the build's layers (build/layers.dot, and .svg with Graphviz), checked to point down.
layers: bootstrap
	cmake --preset release >/dev/null
	scripts/layer-graph build

clean:
	rm -rf build build-test build-web
