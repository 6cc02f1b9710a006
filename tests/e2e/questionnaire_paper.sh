#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# Two paper forms typed in with `KALMIRFragebogen --erfassen ORDNER`, by keyboard alone: the
# first, with one statement blank, saved after statement 96 and "&Ja" as Bogen-002.dat
# (Bogen-001.dat is taken already and stays as it was); then Alt+K for check entry, the second form typed twice with one wrong key in the second
# typing, which stops there until the right key comes, and saved as Bogen-003.dat. Strg+Q ends
# the program without a question, and kalmir-bericht counts the forms as a team.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init 240 "$@"
e2e_start_bare_display

forms="$e2e_tmp/Boegen"
mkdir "$forms"
export XDG_STATE_HOME="$e2e_tmp/zustand"
echo "schon da" >"$forms/Bogen-001.dat"

# form_keys <codes>: the key of each code (0..4 as 1..5, -1 as 0).
form_keys() {
    local code keys=()
    for code in $1; do
        keys+=($((code + 1)))
    done
    echo "${keys[*]}"
}

# written_codes <file>: the 96 codes of an answer file on one line.
written_codes() {
    od -An -td4 -v -j 44 -N 384 "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

first=$(e2e_answer_codes 1 2 33)
second=$(e2e_answer_codes 4 0)
read -r -a second_keys <<<"$(form_keys "$second")"
wrong=$(((second_keys[19] % 5) + 1))

caption="Papierbögen erfassen – KALMIR-Fragebogen"
e2e_program_log="$e2e_tmp/program.log"
e2e_start "$e2e_program_log" env -C "$e2e_tmp" QT_QPA_PLATFORM=xcb \
    "$KALMIR_BIN_DIR/questionnaire/KALMIRFragebogen" --erfassen "$forms"
e2e_program=$e2e_last_pid
# shellcheck disable=SC2046 # one key per statement
e2e_press "$caption" $(form_keys "$first")
# Statement 33 is left blank on paper: saved all the same.
e2e_close_with "Bestätigung" alt+j
e2e_await "Bogen-002.dat nicht gespeichert" test -f "$forms/Bogen-002.dat"

e2e_press "$caption" alt+k
# shellcheck disable=SC2046 # one key per statement
e2e_press "$caption" $(form_keys "$second")
e2e_press "$caption" "${second_keys[@]:0:19}" "$wrong"
# The wrong key stops the second typing at statement 20; the right one goes on.
e2e_press "$caption" "${second_keys[@]:19}"
e2e_await "Bogen-003.dat nicht gespeichert" test -f "$forms/Bogen-003.dat"
e2e_press "$caption" ctrl+q
e2e_wait_program_end "Bestätigung"

e2e_check_folder "$forms" Bogen-001.dat Bogen-002.dat Bogen-003.dat
[ "$(cat "$forms/Bogen-001.dat")" = "schon da" ] || e2e_fail "Bogen-001.dat ersetzt"
[ "$(written_codes "$forms/Bogen-002.dat")" = "$first" ] || e2e_fail "Bogen-002.dat: falsche Codes"
[ "$(written_codes "$forms/Bogen-003.dat")" = "$second" ] || e2e_fail "Bogen-003.dat: falsche Codes"
[ "$(head -c 10 "$forms/Bogen-003.dat" | od -An -tx1 | tr -d ' \n')" = 4b414c4d495201000102 ] ||
    e2e_fail "Kopf nicht der eines Papierbogens"
rm "$forms/Bogen-001.dat"
"$KALMIR_BIN_DIR/report/kalmir-bericht" "$forms" | grep -qx "  Teilnehmer: 2" ||
    e2e_fail "kalmir-bericht zählt nicht zwei Bögen"
echo "Zwei Papierbögen erfasst, der zweite mit Kontrolleingabe."
