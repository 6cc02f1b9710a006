#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# The single program as a screen-reader user meets it: accessibility switched on, an AT-SPI bus
# on a D-Bus session of the test's own, the whole flow by keyboard (the answer file's path typed
# into the file dialog and opened with Enter). The gauges of the first area window, read over
# AT-SPI, are those the window shows: each named by its statement, with the answer's percentage.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init 240 "$@"
e2e_start_screen_reader_display

data="$e2e_tmp/data"
mkdir "$data"
answer_codes=$(e2e_answer_codes 2 3 16 93)
e2e_write_answer_file "$data/KALMIR.dat" "$answer_codes"

e2e_start_program "$KALMIR_BIN_DIR/single/KALMIRAuswertung" "$data" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
e2e_close_with "Informationen zur KALMIR-Auswertung" Return
e2e_choose_file "$data/KALMIR.dat"
e2e_close_with "Bestätigung" alt+n
e2e_press "KALMIR Velumar Dornhag" alt+e
area="KALMIR Velumar: ${e2e_area_names[0]}"
e2e_press "KALMIR Einzelauswertung Dornhag" Return
e2e_await "Bereichsfenster erscheint nicht" e2e_window_focused "$area"

read_gauges=$(/usr/bin/python3 "$(dirname "$0")/atspi_gauges.py" "KALMIR Auswertung Dornhag" "$area" 60) ||
    e2e_program_failed "Anzeigen nicht über AT-SPI lesbar"
mapfile -t gauges <<<"$read_gauges"
read -r -a expected <<<"$(e2e_expected_gauges 1 "$answer_codes")"
[ ${#gauges[@]} -eq ${#expected[@]} ] ||
    e2e_fail "${#gauges[@]} Anzeigen über AT-SPI, ${#expected[@]} im Fenster: $read_gauges"
for i in "${!expected[@]}"; do
    value=${gauges[i]%%$'\t'*}
    name=${gauges[i]#*$'\t'}
    [ "$value" = "${expected[i]}" ] ||
        e2e_fail "Gauge$((i + 1)): $value über AT-SPI, im Fenster ${expected[i]}"
    question=${e2e_area_questions[0]}
    question=$(cut -d' ' -f$((i + 1)) <<<"$question")
    [[ "$name" == "$question. "* ]] ||
        e2e_fail "Gauge$((i + 1)) heißt \"$name\", nicht nach Aussage $question"
done
echo "$read_gauges"

e2e_close_with "$area" Return
e2e_close_with "KALMIR Einzelauswertung Dornhag" alt+c
e2e_press "KALMIR Velumar Dornhag" alt+c
e2e_wait_program_end
echo "Alle ${#expected[@]} Anzeigen des Bereichsfensters über AT-SPI mit Aussage und Wert gelesen."
