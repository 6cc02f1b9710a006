#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# The program runs under a file size limit of 4 KiB (prlimit --fsize), far below the chart's
# picture. "&Ja", Alt+C brings the error box naming KALMIR.jpg instead of ending the program;
# after Enter the result window is still open, and no picture and no half-written temporary
# file is left in the folder. Closing through the window manager then ends the program with
# status 0.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init 240 "$@"
command -v prlimit >/dev/null || e2e_fail "prlimit fehlt"
e2e_start_display

data="$e2e_tmp/data"
start="$e2e_tmp/start"
mkdir "$data" "$start"
e2e_write_answer_file "$data/KALMIR.dat" "$(e2e_answer_codes 3 2)"

result="KALMIR Velumar Dornhag"
error_box="KALMIR Auswertung Dornhag"
e2e_start_program "$KALMIR_BIN_DIR/single/KALMIRAuswertung" "$start" prlimit --fsize=4096
e2e_close_with "Informationen zur KALMIR-Auswertung" Return
e2e_choose_file "$data/KALMIR.dat"
e2e_close_with "Bestätigung" alt+j
e2e_press "$result" alt+c
e2e_close_with "$error_box" Return
e2e_window_shown "$result" || e2e_fail "Ergebnisfenster nach der Fehlermeldung geschlossen"
e2e_program_running
e2e_check_folder "$data" KALMIR.dat
e2e_press "$result" alt+F4
e2e_wait_program_end "$error_box"
e2e_check_folder "$data" KALMIR.dat
e2e_check_folder "$start"
echo "Dateigrößengrenze: Fehlermeldung statt Programmende, kein halbes Bild, keine Temporärdatei."
