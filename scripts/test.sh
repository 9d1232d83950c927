#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test
# under a virtual display.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/test"
fuzz="$root/build/fuzz"

"$root/scripts/setup-debian.sh"

cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCORVINA_FUZZERS=ON
cmake --build "$fuzz"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVINA_SANITIZE=ON \
    -DCORVINA_FUZZ_DIR="$fuzz/fuzz"
cmake --build "$build"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure --timeout 300
