#!/usr/bin/env bash
# Builds Corvina in release mode and starts it; arguments go to the program (try --help).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/release"

"$root/scripts/setup-debian.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVINA_TESTS=OFF
cmake --build "$build"
exec "$build/host/corvina" "$@"
