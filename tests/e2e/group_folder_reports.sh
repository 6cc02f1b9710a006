#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# The group program's "Verlauf als PDF speichern…" by keyboard alone, on a display without a
# window manager: the later example team evaluated, the menu key, the last entry of the report
# menu, the earlier team's folder typed into Qt's folder dialog, the PDF's name into its save
# dialog. The PDF is the one kalmir-bericht --verlauf writes for the two folders, byte for byte
# but for its creation date (both with one hash seed, so that the fonts come in one order), and
# nothing else is written.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init 240 "$@"
e2e_start_bare_display

start="$e2e_tmp/start"
out="$e2e_tmp/aus"
mkdir "$start" "$out"
cp -r "$KALMIR_SOURCE_DIR/examples/team" "$KALMIR_SOURCE_DIR/examples/team-herbst" "$e2e_tmp/"

result="KALMIR Velumar: Gruppenauswertung Dornhag"
# The program's windows that are shown, the popup menu included.
shown_windows() {
    xdotool search --onlyvisible --pid "$e2e_program" 2>/dev/null | wc -l
}
menu_shown() {
    [ "$(shown_windows)" -eq 2 ]
}

e2e_start_program "$KALMIR_BIN_DIR/group/KALMIRAuswertungGruppe" "$start" QT_HASH_SEED=0
e2e_close_with "Informationen zur KALMIR-Gruppenauswertung" Return
e2e_close_with "Bestätigung" alt+n
e2e_choose_file "$e2e_tmp/team-herbst/Ahrens.dat"
# The menu key opens the report menu; Up from no entry chooses the last one.
e2e_await "Ergebnisfenster nicht allein" test "$(shown_windows)" -eq 1
e2e_press "$result" Menu
e2e_await "Berichtsmenü nicht geöffnet" menu_shown
xdotool key Up Return
folder="Ordner der früheren Auswertung wählen"
e2e_await "Ordnerdialog erscheint nicht" e2e_window_focused "$folder"
xdotool type --delay 20 "$e2e_tmp/team"
xdotool key Return
e2e_await "Ordnerdialog schließt nicht" e2e_window_gone "$folder"
save="Verlauf als PDF speichern"
e2e_await "Speicherdialog erscheint nicht" e2e_window_focused "$save"
xdotool key ctrl+a
xdotool type --delay 20 "$out/verlauf.pdf"
xdotool key Return
e2e_await "Speicherdialog schließt nicht" e2e_window_gone "$save"
e2e_await "kein PDF geschrieben" test -s "$out/verlauf.pdf"
e2e_press "$result" alt+c
e2e_wait_program_end
e2e_check_folder "$out" verlauf.pdf
e2e_check_folder "$start"

status=0
QT_HASH_SEED=0 "$KALMIR_BIN_DIR/report/kalmir-bericht" --verlauf --pdf "$e2e_tmp/bericht.pdf" \
    "$e2e_tmp/team" "$e2e_tmp/team-herbst" || status=$?
[ "$status" -eq 0 ] || e2e_fail "kalmir-bericht --verlauf endete mit Status $status"
cmp -s <(grep -av CreationDate "$out/verlauf.pdf") <(grep -av CreationDate "$e2e_tmp/bericht.pdf") ||
    e2e_fail "das Gruppenprogramm schreibt einen anderen Verlauf als kalmir-bericht"
echo "Verlauf aus dem Gruppenprogramm: dasselbe PDF wie kalmir-bericht --verlauf."
