#!/usr/bin/env bash
# Builds Debian's own SDL2 source for WebAssembly, once: emscripten's SDL port is a download, and
# Debian freezes emscripten's cache, so the web build links this one instead. The result stays in
# the cache folder (QV_WEB_CACHE, default ~/.cache/quorvane-web) between builds and clean clones.
# Prints the folder SDL2 is installed in.
set -euo pipefail
cache="${QV_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvane-web}"
prefix="$cache/sdl2"
if [ -f "$prefix/.built" ]; then
  echo "$prefix"
  exit 0
fi
mkdir -p "$cache"
# One build at a time: two test runs starting together must not unpack over each other.
exec 9>"$cache/.sdl2.lock"
flock 9
if [ -f "$prefix/.built" ]; then
  echo "$prefix"
  exit 0
fi
work="$(mktemp -d "$cache/sdl2-work.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work"
echo "web: fetching Debian's SDL2 source" >&2
if ! apt-get source -q --download-only libsdl2 >&2; then
  # Debian's source packages need the deb-src type beside each deb source; added once.
  if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
  list=/etc/apt/sources.list.d/quorvane-deb-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${as_root[@]}" tee "$list" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | "${as_root[@]}" tee "${list%.sources}.list" >/dev/null
  fi
  "${as_root[@]}" apt-get update -q >&2
  apt-get source -q --download-only libsdl2 >&2
fi
dpkg-source -x --no-check libsdl2_*.dsc src >&2
echo "web: building SDL2 for WebAssembly (once; kept in $prefix)" >&2
emcmake cmake -S src -B build -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix.new" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >&2
cmake --build build -j"${QV_WEB_JOBS:-$(nproc)}" >&2
cmake --install build >&2
rm -rf "$prefix"
mv "$prefix.new" "$prefix"
touch "$prefix/.built"
echo "$prefix"
