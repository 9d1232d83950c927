#!/usr/bin/env bash
# Builds Corvina in release mode and makes its Debian package: build/package/corvina_<version>_<arch>.deb.
# Install it with: apt-get install ./build/package/corvina_*.deb
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/package"

"$root/scripts/setup-debian.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVINA_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$build"
(cd "$build" && cpack)
ls "$build"/corvina_*.deb
