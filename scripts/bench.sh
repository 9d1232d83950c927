#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them; each prints "name value unit" lines.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/bench"

"$root/scripts/setup-debian.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVINA_TESTS=OFF -DCORVINA_BENCHMARKS=ON
cmake --build "$build"
"$build/bench/store_bench" "$@"
"$build/bench/import_bench"
"$build/bench/guide_bench"
