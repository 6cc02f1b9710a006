#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# Both programs without a display to show their windows on: DISPLAY unset, and DISPLAY naming a
# display that no server serves, each with Qt's default platform and with xcb asked for. Each run
# prints the German message with the program's name on standard error, nothing of Qt's own
# English text, and ends with status 1 (not with an abort).
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init 120 "$@"

# A display number that nothing serves.
absent=""
for ((n = 99; n >= 50; n--)); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        absent=":$n"
        break
    fi
done
[ -n "$absent" ] || e2e_fail "keine freie Bildschirmnummer zwischen :50 und :99"

unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE

# expect_no_display <program> <env settings...>: runs the program in the scratch folder with the
# settings and checks its end.
expect_no_display() {
    local program=$1 name status=0 output="$e2e_tmp/stderr.txt"
    shift
    name=$(basename "$program")
    (cd "$e2e_tmp" && timeout "$E2E_WAIT" env "$@" "$program") >"$e2e_tmp/stdout.txt" 2>"$output" ||
        status=$?
    [ "$status" -eq 1 ] || e2e_fail "$name mit ${*:-Vorgaben}: Status $status statt 1: $(cat "$output")"
    grep -qxF "$name: Keine Verbindung zur grafischen Oberfläche. Ist DISPLAY gesetzt und erreichbar?" \
        "$output" || e2e_fail "$name mit ${*:-Vorgaben}: keine deutsche Meldung: $(cat "$output")"
    ! grep -qE "qt\.qpa|This application failed|platform plugin|Aborted" "$output" ||
        e2e_fail "$name mit ${*:-Vorgaben}: Qt-Text auf der Fehlerausgabe: $(cat "$output")"
    [ ! -s "$e2e_tmp/stdout.txt" ] || e2e_fail "$name mit ${*:-Vorgaben}: Ausgabe $(cat "$e2e_tmp/stdout.txt")"
}

for program in "$KALMIR_BIN_DIR/single/KALMIRAuswertung" \
    "$KALMIR_BIN_DIR/group/KALMIRAuswertungGruppe"; do
    for settings in "" "QT_QPA_PLATFORM=xcb" "DISPLAY=$absent" "DISPLAY=$absent QT_QPA_PLATFORM=xcb"; do
        # shellcheck disable=SC2086 # one word per setting
        expect_no_display "$program" $settings
    done
done
e2e_check_folder "$e2e_tmp" runtime stdout.txt stderr.txt
echo "Ohne Bildschirm: beide Programme melden es auf Deutsch und enden mit Status 1."
