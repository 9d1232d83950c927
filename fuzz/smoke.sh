#!/usr/bin/env bash
# A short fuzzing run: smoke.sh <fuzzer> <seed folder> <seconds>. New inputs go to a throw-away
# folder so the committed seeds stay as they are. One input that takes more than 10 s fails the run.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$1" -max_total_time="$3" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$work" "$2"
