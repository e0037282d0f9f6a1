#!/bin/sh
# Builds the browser version into build-web/ (page, .js, .wasm, pack.tar) with Debian's emscripten.
# Its cache is read-only where Debian keeps it, so the build works on a copy of its own.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build-web}
pack=${2:-$root/build/assets/pack}
mkdir -p "$out"
if [ ! -d "$out/em-cache" ]; then
  cp -r /usr/share/emscripten/cache "$out/em-cache.tmp"
  mv "$out/em-cache.tmp" "$out/em-cache"
fi
export EM_CACHE="$out/em-cache" EM_FROZEN_CACHE=False
# emscripten's JavaScript optimizer needs Debian's acorn, which lives here.
export NODE_PATH=/usr/share/nodejs
if [ ! -f "$out/build.ninja" ]; then
  emcmake cmake -S "$root/platform/web" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTIDYHOME_PACK_DIR="$pack" >/dev/null
fi
cmake --build "$out" -j "${JOBS:-8}"
