#!/usr/bin/env bash
# Builds Quorvane's web version into build-web/ (BUILD_WEB_DIR picks another folder):
#   scripts/web.sh              build the page (build-web/page: put it on any static web server)
#   scripts/web.sh serve [PORT] build it, then serve it on 127.0.0.1 (default port 8080)
# The first build also builds SDL2 for WebAssembly from Debian's source, kept in QV_WEB_CACHE
# (default ~/.cache/quorvane-web) for every later build. QV_WEB_JOBS sets the parallel jobs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_WEB_DIR:-$root/build-web}"
command=build
if [ "${1:-}" = serve ]; then
  command=serve
  shift
fi
port="${1:-8080}"

bash "$root/scripts/bootstrap.sh"
if ! command -v emcmake >/dev/null 2>&1; then
  echo "web: emscripten is not installed (scripts/bootstrap.sh installs it on Debian)" >&2
  exit 1
fi
# emscripten's optimiser finds its JavaScript libraries through Debian's node folder.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
jobs="${QV_WEB_JOBS:-$(nproc)}"
sdl2="$(QV_WEB_JOBS="$jobs" bash "$root/scripts/web-sdl2.sh")"
emcmake cmake -S "$root/frontend/web" -B "$build" -DQV_SDL2_PREFIX="$sdl2" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" >/dev/null
cmake --build "$build" -j"$jobs"
echo "web: the page is in $build/page"
# The browser tests' one npm package (puppeteer-core, which never downloads a browser of its own).
if [ ! -d "$root/tests/web/node_modules/puppeteer-core" ]; then
  npm ci --prefix "$root/tests/web" --no-audit --no-fund >&2
fi
if [ "$command" = serve ]; then
  exec node "$root/frontend/web/serve.mjs" "$build/page" --port "$port"
fi
