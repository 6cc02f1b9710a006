#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# The questionnaire by keyboard alone: 96 statements answered in a pattern with two left out (one
# cleared with 0, one passed over with Down), Strg+S, "&Ja" to the open statements, a path typed
# into the save dialog, Enter, Strg+Q. The answer file then is our record, and KALMIRAuswertung
# (its chart picture) and kalmir-bericht evaluate it to the percentages of the pattern. On the
# scaled desktop the questionnaire's window is scaled as the desktop asks.
# Desktops: bare openbox scaled
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init 240 "$@"
e2e_start_desktop_display

data="$e2e_tmp/Daten"
mkdir "$data"
export XDG_STATE_HOME="$e2e_tmp/zustand"
answer_codes=$(e2e_answer_codes 2 3 17 58)
read -r -a codes <<<"$answer_codes"
keys=()
for ((q = 1; q <= 96; q++)); do
    case $q in
    17) keys+=(0) ;;
    58) keys+=(Down) ;;
    *) keys+=($((codes[q - 1] + 1))) ;;
    esac
done

caption="KALMIR-Fragebogen"
e2e_start_program "$KALMIR_BIN_DIR/questionnaire/KALMIRFragebogen" "$e2e_tmp"
if [ "$E2E_DESKTOP" = scaled ]; then
    # Unlike the evaluation windows, the questionnaire follows the desktop's scale.
    e2e_await "Fenster nicht skaliert" e2e_window_shown "$caption"
    read -r _ _ width _ < <(e2e_outer_geometry "$caption")
    [ "$width" -gt 1600 ] || e2e_fail "Fenster nicht skaliert: $width Pixel breit"
fi
e2e_press "$caption" "${keys[@]}"
e2e_press "$caption" ctrl+s
e2e_close_with "Bestätigung" alt+j
e2e_await "Speicherdialog erhält die Tastatur nicht" e2e_window_focused "Speichern unter"
# The suggested name is selected: the typed path replaces it.
xdotool type --delay 20 "$data/Antworten.dat"
xdotool key Return
e2e_await "Fenster nach dem Speichern ohne den Dateinamen" e2e_window_shown \
    "Antworten.dat – $caption"
e2e_press "Antworten.dat – $caption" ctrl+q
e2e_wait_program_end "Bestätigung"

e2e_check_folder "$data" Antworten.dat
[ "$(stat -c %s "$data/Antworten.dat")" -eq 432 ] || e2e_fail "Antwortdatei nicht 432 Byte"
[ "$(head -c 10 "$data/Antworten.dat" | od -An -tx1 | tr -d ' \n')" = 4b414c4d495201000101 ] ||
    e2e_fail "Kopf nicht der des Fragebogens (am Bildschirm ausgefüllt)"
# The codes as written, the two open statements as -1.
written=$(od -An -td4 -v -j 44 -N 384 "$data/Antworten.dat" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
[ "$written" = "$answer_codes" ] || e2e_fail "Codes: $written; erwartet: $answer_codes"
# The draft is gone once the answers are saved.
[ -z "$(ls -A "$XDG_STATE_HOME/kalmir-auswertung" 2>/dev/null)" ] || e2e_fail "Entwurf geblieben"

# kalmir-bericht: the eight area percentages of the single evaluation.
expected=$(e2e_expected_bars single "$answer_codes")
reported=$("$KALMIR_BIN_DIR/report/kalmir-bericht" "$data/Antworten.dat" | awk '/ %$/ { print $(NF - 1) }' | tr '\n' ' ')
[ "${reported% }" = "$expected" ] || e2e_fail "kalmir-bericht: $reported; erwartet: $expected"

# KALMIRAuswertung: the chart of the same file, saved as a picture when it closes.
result="KALMIR Velumar Dornhag"
e2e_start_program "$KALMIR_BIN_DIR/single/KALMIRAuswertung" "$e2e_tmp"
e2e_close_with "Informationen zur KALMIR-Auswertung" Return
e2e_choose_file "$data/Antworten.dat"
e2e_close_with "Bestätigung" alt+j
e2e_await_outer_size "$result" 808 609
e2e_press "$result" alt+c
e2e_wait_program_end
e2e_check_jpeg "$data/Antworten.jpg" 808 529
# shellcheck disable=SC2086 # eight values
e2e_check_bars "$data/Antworten.jpg" $expected
echo "Fragebogen per Tastatur ausgefüllt; Auswertung und Bericht zeigen $expected."
