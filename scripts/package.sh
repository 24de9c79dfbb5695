#!/usr/bin/env bash
# Builds a release of Quorvane (into BUILD_DIR, default build-release) and makes its Debian package
# there: quorvane_<version>_<arch>.deb, installable with `apt-get install ./quorvane_*.deb`. Only
# the game, its pictures and sounds and its icon are built (no tests, benchmarks or fuzz targets);
# the game goes to /usr/games, as Debian keeps games.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-release}"
bash "$root/scripts/bootstrap.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF -DQV_BENCH=OFF \
  -DCMAKE_INSTALL_BINDIR=games >/dev/null
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack >/dev/null)
ls "$build"/quorvane_*.deb
