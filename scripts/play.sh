#!/usr/bin/env bash
# Builds Quorvane and starts the game. Arguments go to the game (try --help).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh"
exec "${BUILD_DIR:-$root/build}/quorvane" "$@"
