#!/usr/bin/env bash
# Installs the build into a temporary root and checks what a desktop reads of it: the desktop entry,
# the AppStream metainfo, the icons, the manual page, and a program that starts from there on its own
# run path. Then makes the build's Debian package, checks its control fields and has lintian check
# it; where this user may install packages and Corvina is not installed yet, installs it with
# apt-get, asks the installed program its version, finds its manual page and completion, and removes
# it again.
set -euo pipefail

build="$1"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT

fail() {
    echo "$*" >&2
    exit 1
}

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
share="$stage/usr/share"
desktop-file-validate "$share/applications/corvina.desktop"
appstreamcli validate --no-net --pedantic "$share/metainfo/corvina.metainfo.xml"
test -s "$share/icons/hicolor/scalable/apps/corvina.svg"
for size in 16 24 32 48 64 128 256 512; do
    file="$share/icons/hicolor/${size}x${size}/apps/corvina.png"
    test -s "$file" || fail "no icon of ${size} pixels"
done
test -s "$share/bash-completion/completions/corvina" || fail "no bash completion"
test -s "$share/doc/corvina/copyright" || fail "no copyright file"
env -u LD_LIBRARY_PATH "$stage/usr/bin/corvina" --version | grep -q '^Corvina '

# The manual page formats without a warning and names every option the program's help lists.
manual="$share/man/man1/corvina.1.gz"
warnings="$(zcat "$manual" | groff -man -Tutf8 -ww -z 2>&1)"
[ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
page="$(MANWIDTH=100 man -l "$manual" 2>/dev/null)"
for option in $(env -u LD_LIBRARY_PATH "$stage/usr/bin/corvina" --help | grep -o -- '--[a-z-]*'); do
    grep -q -- "$option" <<<"$page" || fail "the manual page does not describe $option"
done

# The changelog's newest entry is this version.
version="$(env -u LD_LIBRARY_PATH "$stage/usr/bin/corvina" --version | cut -d' ' -f2)"
zcat "$share/doc/corvina/changelog.gz" | head -1 | grep -q "^corvina ($version) " ||
    fail "the changelog's newest entry is not version $version"

(cd "$build" && cpack -B "$stage/package" >/dev/null)
deb="$(ls "$stage"/package/corvina_*.deb)"
field() { dpkg-deb --field "$deb" "$1"; }
depends="$(field Depends)"
for needed in libmpv2 libqt6quick6 qt6-qpa-plugins qt6-wayland qml6-module-qtquick-controls; do
    grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done
grep -q '^[^<>]* <[^@<>]*@[^@<>]*>$' <<<"$(field Maintainer)" || fail "no e-mail in Maintainer: $(field Maintainer)"
grep -q '^https://' <<<"$(field Homepage)" || fail "no Homepage: $(field Homepage)"
# Installed-Size is in KiB; a link counted at its target's size would make it far too big.
mkdir "$stage/content"
dpkg-deb --extract "$deb" "$stage/content"
content="$(du -s -k --apparent-size "$stage/content" | cut -f1)"
installed="$(field Installed-Size)"
[ $((installed - content)) -le $((content / 20 + 64)) ] && [ $((content - installed)) -le $((content / 20 + 64)) ] ||
    fail "Installed-Size is $installed KiB, the content $content KiB"

# No errors and no warnings. In a build with sanitizers the libraries reach the C library's
# functions through the sanitizers' runtime, so they do not link the C library itself.
suppressed=()
if grep -q '^CORVINA_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt"; then
    suppressed=(--suppress-tags library-not-linked-against-libc)
fi
tags="$(lintian --fail-on none "${suppressed[@]}" "$deb" 2>/dev/null)"
if grep -q '^[EW]: ' <<<"$tags"; then
    fail "lintian: $tags"
fi

if [ "$(id -u)" = 0 ] && ! dpkg-query -W -f='${Status}' corvina 2>/dev/null | grep -q 'ok installed'; then
    apt-get install -y -q "$deb" >/dev/null
    trap 'apt-get purge -y -q corvina >/dev/null; rm -rf "$stage"' EXIT
    /usr/bin/corvina --version | grep -q '^Corvina '
    [ "$(man -w corvina)" = /usr/share/man/man1/corvina.1.gz ] || fail "man does not find the manual page"
    # bash loads the completion the first time corvina is completed.
    bash -c 'source /usr/share/bash-completion/bash_completion; _completion_loader corvina; complete -p corvina' |
        grep -q '_corvina' || fail "bash does not load the completion"
fi
echo "package checked: $(basename "$deb"), lintian: no errors or warnings"
