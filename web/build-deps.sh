#!/usr/bin/env bash
# Builds SDL2, SDL2_mixer (its bundled MP3 decoder), SDL2_image (its bundled PNG decoder) and pugixml
# for the browser with emscripten, from Debian's source packages. Everything lands in DEPS (default
# build-web/deps) and is kept: a second run with the libraries in place does nothing.
#   web/build-deps.sh [DEPS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
deps="$(mkdir -p "${1:-$here/../build-web/deps}" && cd "${1:-$here/../build-web/deps}" && pwd)"
jobs="${JOBS:-$(nproc)}"
# The versions Debian bookworm ships; the desktop build links the same ones.
sdl=SDL2-2.26.5 mixer=SDL2_mixer-2.6.2 image=SDL2_image-2.6.3 pugi=pugixml-1.13
lib="$deps/lib" inc="$deps/include"

# Bumped whenever what is built changes, so that a kept DEPS is built again.
recipe="3 sdl-without-iconv-joysticks-yuv-rle"
if [ -f "$lib/libSDL2.a" ] && [ -f "$lib/libSDL2_mixer.a" ] && [ -f "$lib/libSDL2_image.a" ] &&
  [ -f "$lib/libpugixml.a" ] && [ "$(cat "$lib/recipe" 2>/dev/null)" = "$recipe" ]; then
  exit 0
fi
command -v emcc >/dev/null || { echo "build-deps: emcc not found (apt-get install emscripten)" >&2; exit 1; }
export EM_CACHE="${EM_CACHE:-}"  # emscripten's own frozen cache; nothing is downloaded

# Debian's source packages, through a source list of our own, so that the machine's apt setup is
# left as it is. --download-only: the .orig tarballs are upstream's as released.
fetch() {
  local src="$deps/src" apt="$deps/apt"
  mkdir -p "$src" "$apt/lists/partial"
  if ! ls "$src"/libsdl2_*.orig.tar.* "$src"/libsdl2-mixer_*.orig.tar.* "$src"/libsdl2-image_*.orig.tar.* \
    "$src"/pugixml_*.orig.tar.* >/dev/null 2>&1; then
    local suite
    suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    echo "deb-src http://deb.debian.org/debian $suite main" >"$apt/sources.list"
    local opts=(-o "Dir::Etc::sourcelist=$apt/sources.list" -o Dir::Etc::sourceparts=/nonexistent
      -o "Dir::State::Lists=$apt/lists" -o Debug::NoLocking=1)
    apt-get "${opts[@]}" update -qq
    (cd "$src" && apt-get "${opts[@]}" source --download-only -qq libsdl2 libsdl2-mixer libsdl2-image pugixml)
  fi
  for t in "$src"/*.orig.tar.*; do tar -xf "$t" -C "$deps"; done
}

# Compiles the given C/C++ files into one static library, in parallel.
archive() {
  local name="$1" flags="$2"
  shift 2
  local obj="$deps/obj/$name"
  # From scratch each time: objects of an interrupted run may have seen other headers.
  rm -rf "$obj"
  mkdir -p "$obj" "$lib"
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c \
    'emcc -O3 '"$flags"' -c "{}" -o "$0/$(echo "{}" | md5sum | cut -c1-12).o"' "$obj"
  rm -f "$lib/lib$name.a"
  emar rcs "$lib/lib$name.a" "$obj"/*.o
  echo "build-deps: lib$name.a from $# files"
}

fetch
mkdir -p "$inc/SDL2"
# SDL's emscripten configuration wraps the C library's iconv, which brings musl's tables of every
# legacy character set (about 130 KB of the WebAssembly with brotli) for conversions SDL makes only
# between UTF-8, UTF-16, UTF-32 and Latin-1: its own converter does those.
# The game reads no joystick, game controller or sensor: without them the controller database
# (about 20 KB with brotli) and their drivers stay out too.
sed -i -e 's|^#define HAVE_ICONV 1$|/* HAVE_ICONV: SDL converts with its own code */|' \
  -e 's|^#define HAVE_ICONV_H 1$|/* HAVE_ICONV_H: unused */|' \
  -e 's|^#define SDL_JOYSTICK_EMSCRIPTEN 1$|#define SDL_JOYSTICK_DISABLED 1|' \
  -e 's|^#define SDL_SENSOR_DUMMY 1$|#define SDL_SENSOR_DISABLED 1|' "$deps/$sdl/include/SDL_config_emscripten.h"
grep -q '^#define HAVE_ICONV' "$deps/$sdl/include/SDL_config_emscripten.h" &&
  { echo "build-deps: SDL's configuration still names iconv" >&2; exit 1; }

s="$deps/$sdl/src"
# CMake's emscripten list of SDL's files; the rest of SDL's drivers are left out.
shopt -s nullglob
sdl_files=("$s"/*.c "$s"/{atomic,audio,cpuinfo,dynapi,events,file,joystick,haptic,hidapi,libm,locale,misc}/*.c
  "$s"/{power,render,sensor,stdlib,thread,timer,video}/*.c "$s"/render/*/*.c "$s"/video/yuv2rgb/*.c
  "$s"/{misc,audio,filesystem,joystick,power,locale,video}/emscripten/*.c "$s"/audio/{disk,dummy}/*.c
  "$s"/timer/unix/*.c "$s"/thread/generic/*.c "$s"/sensor/dummy/*.c "$s"/haptic/dummy/*.c
  "$s"/loadso/dlopen/*.c "$s"/joystick/virtual/*.c "$s"/joystick/dummy/*.c)
# SDL picks its emscripten configuration header by itself; the khronos headers come after emscripten's.
cp "$deps/$sdl"/include/*.h "$inc/SDL2/"
# Nor does it make YUV textures, colour-keyed RLE surfaces or RGB565 ones: SDL's own switches leave
# their converters and blitters out (about 20 KB with brotli). The other blitters stay: the pictures'
# conversion on load and the software renderer (the page's fallback without WebGL) use them.
archive SDL2 "-I$deps/$sdl/include -idirafter $deps/$sdl/src/video/khronos -Wno-warn-absolute-paths \
  -DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0 -DSDL_HAVE_BLIT_N_RGB565=0" "${sdl_files[@]}"

m="$deps/$mixer/src"
# Headers go in first: a header not found in our folders would be taken from emscripten's SDL 1 set.
cp "$deps/$mixer/include/SDL_mixer.h" "$inc/SDL2/"
archive SDL2_mixer "-I$inc/SDL2 -I$m -I$m/codecs -DMUSIC_WAV -DMUSIC_MP3_DRMP3" "$m"/*.c "$m"/codecs/*.c

i="$deps/$image"
cp "$i/SDL_image.h" "$inc/SDL2/"
image_files=()
for f in "$i"/IMG*.c; do image_files+=("$f"); done
archive SDL2_image "-I$inc/SDL2 -DLOAD_PNG -DUSE_STBIMAGE -DSDL_IMAGE_SAVE_PNG=0" "${image_files[@]}"

p="$deps/$pugi/src"
archive pugixml "" "$p/pugixml.cpp"
cp "$p/pugixml.hpp" "$p/pugiconfig.hpp" "$inc/"
echo "$recipe" >"$lib/recipe"
