#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one command as a Wayland client of a private headless weston, with
# QT_QPA_PLATFORM=wayland; stops the compositor when done. Exits with the command's status, or 77
# (skipped) without weston or Qt's Wayland plugin (packages weston, qt6-wayland).
set -u

if [ $# -lt 1 ]; then
    echo "usage: $0 COMMAND [ARGUMENTS...]" >&2
    exit 2
fi
if ! command -v weston >/dev/null 2>&1; then
    echo "SKIP: weston is not installed (package weston)" >&2
    exit 77
fi
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null ||
    echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
if ! compgen -G "$plugins/platforms/libqwayland-*.so" >/dev/null; then
    echo "SKIP: Qt's Wayland plugin is not installed (package qt6-wayland)" >&2
    exit 77
fi

# shellcheck source-path=SCRIPTDIR source=e2e/lib.sh
source "$(dirname "$0")/e2e/lib.sh"
e2e_tmp=$(mktemp -d "${TMPDIR:-/tmp}/kalmir-wayland.XXXXXX")
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM
export XDG_RUNTIME_DIR="$e2e_tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket="kalmir-test-$$"
e2e_start "$e2e_tmp/weston.log" weston --backend=headless-backend.so --socket="$socket" \
    --idle-time=0 --width=1280 --height=1024
deadline=$((SECONDS + E2E_WAIT))
until [ -S "$XDG_RUNTIME_DIR/$socket" ]; do
    if ! kill -0 "$e2e_last_pid" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
        cat "$e2e_tmp/weston.log" >&2
        echo "FEHLER: weston startet nicht" >&2
        exit 1
    fi
    sleep 0.1
done

# The windows draw into shared memory, as on a compositor without graphics drivers; without a
# client buffer integration, Qt loads no EGL driver either. Mesa's software driver, unloaded when
# the process ends, would leave an allocation that the sanitizer run can no longer attribute.
status=0
env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" \
    QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none "$@" || status=$?
exit "$status"
