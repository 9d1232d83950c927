#!/usr/bin/env bash
# Installs the build into a temporary root and checks what a desktop reads of it: the desktop entry,
# the AppStream metainfo, the icons, and a program that starts from there on its own run path. Then
# makes the build's Debian package and, where this user may install packages and Corvina is not
# installed yet, installs it with apt-get, asks the installed program its version and removes it.
set -euo pipefail

build="$1"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
share="$stage/usr/share"
desktop-file-validate "$share/applications/corvina.desktop"
appstreamcli validate --no-net --pedantic "$share/metainfo/corvina.metainfo.xml"
test -s "$share/icons/hicolor/scalable/apps/corvina.svg"
for size in 16 24 32 48 64 128 256 512; do
    file="$share/icons/hicolor/${size}x${size}/apps/corvina.png"
    test -s "$file" || { echo "no icon of ${size} pixels" >&2; exit 1; }
done
env -u LD_LIBRARY_PATH "$stage/usr/bin/corvina" --version | grep -q '^Corvina '

(cd "$build" && cpack -B "$stage/package" >/dev/null)
deb="$(ls "$stage"/package/corvina_*.deb)"
depends="$(dpkg-deb --field "$deb" Depends)"
for needed in libmpv2 libqt6quick6 qt6-qpa-plugins qml6-module-qtquick-controls; do
    grep -q "$needed" <<<"$depends" || { echo "the package does not depend on $needed: $depends" >&2; exit 1; }
done

if [ "$(id -u)" = 0 ] && ! dpkg-query -W -f='${Status}' corvina 2>/dev/null | grep -q 'ok installed'; then
    apt-get install -y -q "$deb" >/dev/null
    trap 'apt-get purge -y -q corvina >/dev/null; rm -rf "$stage"' EXIT
    /usr/bin/corvina --version | grep -q '^Corvina '
fi
echo "package checked: $(basename "$deb")"
