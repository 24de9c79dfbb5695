#!/usr/bin/env bash
# Configures and builds Quorvane into BUILD_DIR (default: build). Extra arguments go to cmake;
# BUILD_TARGETS names the targets to build (default: all of them).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bash "$root/scripts/bootstrap.sh"
cmake -S "$root" -B "$build" "$@" >/dev/null
read -ra targets <<<"${BUILD_TARGETS:-}"
cmake --build "$build" -j"$(nproc)" ${targets[@]+--target "${targets[@]}"}
