#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# The single program from start to end, on a display without a window manager and by keyboard
# alone: the information window, the answer file typed into the file dialog, "&Ja", the chart,
# Alt+E, Enter through all eight areas, Enter on the menu's close button, Alt+C. Afterwards the
# nine pictures lie beside the answer file (not in the folder the program was started in), each a
# baseline JPEG of the designed size, the chart with its bars and each area with its gauges in the
# ratio of the answers, and the program has ended.
# Desktops: bare openbox scaled
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init 240 "$@"
e2e_start_desktop_display

# A dot in the folder's name plays no part in the pictures' names.
data="$e2e_tmp/Daten.A"
start="$e2e_tmp/start"
mkdir "$data" "$start"
answer_codes=$(e2e_answer_codes 3 1 5 17)
e2e_write_answer_file "$data/KALMIR.dat" "$answer_codes"

result="KALMIR Velumar Dornhag"
menu="KALMIR Einzelauswertung Dornhag"
e2e_start_program "$KALMIR_BIN_DIR/single/KALMIRAuswertung" "$start"
e2e_close_with "Informationen zur KALMIR-Auswertung" Return
e2e_choose_file "$data/KALMIR.dat"
e2e_close_with "Bestätigung" alt+j
if e2e_framed; then
    # The user moves and enlarges the chart, minimises it and brings it back: it stays where the
    # user left it. Alt+F4 closes an area window and the menu without a picture; by then the
    # program has handled every event of the restored window.
    e2e_await_outer_size "$result" 808 609
    placed="40 30 900 700"
    # shellcheck disable=SC2086 # four numbers
    e2e_place_window "$result" $placed
    e2e_minimise_restore "$result"
    e2e_press "$result" alt+e
    e2e_press "$menu" Return
    e2e_close_with "KALMIR Velumar: ${e2e_area_names[0]}" alt+F4
    e2e_close_with "$menu" alt+F4
    e2e_check_folder "$data" KALMIR.dat
    e2e_outer_geometry_is "$result" "$placed" ||
        e2e_fail "Ergebnisfenster nach dem Wiederherstellen bei $(e2e_outer_geometry "$result") statt $placed"
    e2e_place_window "$result" 40 30 808 609
fi
e2e_walk_areas "$result" "$menu"
e2e_press "$result" alt+c
e2e_wait_program_end

mapfile -t pictures < <(e2e_picture_names KALMIR)
e2e_check_folder "$data" KALMIR.dat "${pictures[@]}"
e2e_check_folder "$start"

e2e_check_jpeg "$data/KALMIR.jpg" 808 529
e2e_check_title_bar "$data/KALMIR.jpg" "${e2e_frames[$result]}"
# shellcheck disable=SC2046 # eight values
e2e_check_bars "$data/KALMIR.jpg" $(e2e_expected_bars single "$answer_codes")

e2e_check_area_pictures "$data" KALMIR "$answer_codes"
echo "Einzelauswertung durchlaufen: neun Bilder mit Balken und Anzeigen der Antworten."
