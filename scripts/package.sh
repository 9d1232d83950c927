#!/usr/bin/env bash
# Builds Corvina in release mode and makes its Debian package: build/package/corvina_<version>_<arch>.deb.
# Install it with: apt-get install ./build/package/corvina_*.deb
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/package"

"$root/scripts/setup-debian.sh"

# The hardening flags of Debian's own packages; the optimisation is the release build's, and the
# package is stripped of debugging information anyway.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP="-g -O2"
cxxflags="$(cd "$root" && dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVINA_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags"
cmake --build "$build"
(cd "$build" && cpack)
ls "$build"/corvina_*.deb
