#!/usr/bin/env bash
# Installs the Debian 12 packages Corvina needs to build, run and test.
# Does nothing when every package is already present.
set -euo pipefail

packages=(
    # toolchain
    g++ cmake ninja-build ccache pkg-config git python3
    # Qt 6 and its QML modules
    qt6-base-dev qt6-base-private-dev qt6-declarative-dev qt6-declarative-private-dev
    qt6-shadertools-dev qt6-5compat-dev libqt6opengl6-dev libqt6svg6
    qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
    qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-dialogs
    qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtqml-models qml6-module-qt5compat-graphicaleffects
    qml6-module-qt-labs-platform qml6-module-qtquick-shapes
    # the translation tools: lrelease compiles the texts in, lupdate checks them against the code
    qt6-tools-dev qt6-l10n-tools
    # the file and folder choosers fall back to Qt Quick Dialogs' own, which lists folders with this
    qml6-module-qt-labs-folderlistmodel
    # libraries
    qcoro-qt6-dev libmpv-dev libsqlite3-dev zlib1g-dev
    # a display for tests, and software OpenGL
    xvfb xauth libgl1-mesa-dri libegl-mesa0 libglx-mesa0 mesa-utils
    # the start-up benchmark watches the window's frames through X DAMAGE
    libxcb-damage0-dev
    # test media; mpv, the command-line player, is the playback benchmark's baseline
    ffmpeg mpv
    # fuzzers, and the layout check of the C++ files
    clang-14 libclang-rt-14-dev clang-format-14
    # fonts
    woff2
    # packaging: the icon's PNG sizes, the checks of the desktop entry and the metainfo, the package's
    # library dependencies, the package's own check, the manual page's and the completion's checks
    librsvg2-bin desktop-file-utils appstream dpkg-dev lintian man-db groff-base bash-completion
    # a private session bus for the tests of the desktop services, and the accessibility bus that
    # screen readers read the program over
    dbus at-spi2-core
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
