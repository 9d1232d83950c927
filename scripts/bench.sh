#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them; each prints "name value unit" lines.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/bench"

"$root/scripts/setup-debian.sh"

# The playback benchmarks link the test support library (media fixtures, loopback server); only the
# benchmarks are built.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVINA_TESTS=ON -DCORVINA_BENCHMARKS=ON
cmake --build "$build" --target store_bench import_bench guide_bench playback_bench startup_bench live_screen_bench \
    player_pages_bench guide_screen_bench
"$build/bench/store_bench" "$@"
"$build/bench/import_bench"
"$build/bench/guide_bench"
"$build/bench/playback_bench"
# The start-up benchmark watches the window on a display of its own.
xvfb-run -a "$build/bench/startup_bench"
xvfb-run -a "$build/bench/live_screen_bench"
xvfb-run -a "$build/bench/guide_screen_bench"
# The full-screen player page draws 1080p video over a screen of that size.
xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bench/player_pages_bench"
