# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by scripts/run and scripts/test: the Debian packages the project needs and the one
# idempotent step that installs whichever of them are missing.

KALMIR_BUILD_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n
    libjpeg62-turbo-dev libxcb1-dev libxcb-shm0-dev fonts-liberation2 fonts-dejavu-core
)
KALMIR_TEST_PACKAGES=(
    libbenchmark-dev libjpeg-turbo-progs xvfb xauth xdotool x11-utils
    # bench/compare.sh's probe: keys pressed and the screen's changes seen on the X server
    libxcb-damage0-dev libxcb-xtest0-dev
    clang libclang-rt-14-dev llvm
    openbox desktop-file-utils dpkg-dev file
    weston qt6-wayland
    poppler-utils
    # licence headers, the package and the files that go with it (AppStream, manual pages)
    reuse lintian appstream groff man-db
    # the gauges read over AT-SPI as a screen reader reads them
    at-spi2-core python3-pyatspi dbus-x11
    # the questionnaire page: answered in headless Chromium, its markup read by tidy
    chromium chromium-driver python3-selenium tidy
)
# bench/compare.sh: besides the test packages, the timer with peak memory and the screen reader
# that tells when the chart is painted.
KALMIR_BENCH_PACKAGES=(time imagemagick)

kalmir_install_missing() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing missing packages: ${missing[*]}"
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends \
        "${missing[@]}"
}

kalmir_root() { cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd; }
