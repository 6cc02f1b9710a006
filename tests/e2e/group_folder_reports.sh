#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# The group program's reports of other folders by keyboard alone, on a display without a window
# manager: the later example team evaluated, then twice the menu key and an entry from the end of
# the report menu, a folder typed into Qt's folder dialog and the PDF's name into its save dialog.
# "Verlauf als PDF speichern…" with the earlier team's folder writes the PDF that kalmir-bericht
# --verlauf writes for the two folders, "Organisation als PDF speichern…" with the example
# organisation the one of kalmir-bericht --organisation: byte for byte but for the creation date
# (all with one hash seed, so that the fonts come in one order), and nothing else is written.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init 240 "$@"
e2e_start_bare_display

start="$e2e_tmp/start"
out="$e2e_tmp/aus"
mkdir "$start" "$out"
cp -r "$KALMIR_SOURCE_DIR/examples/team" "$KALMIR_SOURCE_DIR/examples/team-herbst" \
    "$KALMIR_SOURCE_DIR/examples/organisation" "$e2e_tmp/"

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
# save_through_menu <keys to the entry> <folder dialog title> <folder> <save dialog title> <pdf>:
# the menu key opens the report menu; Up from no entry goes to the last one.
save_through_menu() {
    e2e_await "Ergebnisfenster nicht allein" test "$(shown_windows)" -eq 1
    e2e_press "$result" Menu
    e2e_await "Berichtsmenü nicht geöffnet" menu_shown
    # shellcheck disable=SC2086 # the keys are words of their own
    xdotool key $1 Return
    e2e_await "Ordnerdialog erscheint nicht" e2e_window_focused "$2"
    xdotool type --delay 20 "$3"
    xdotool key Return
    e2e_await "Ordnerdialog schließt nicht" e2e_window_gone "$2"
    e2e_await "Speicherdialog erscheint nicht" e2e_window_focused "$4"
    xdotool key ctrl+a
    xdotool type --delay 20 "$5"
    xdotool key Return
    e2e_await "Speicherdialog schließt nicht" e2e_window_gone "$4"
    e2e_await "kein PDF geschrieben" test -s "$5"
}
save_through_menu "Up Up" "Ordner der früheren Auswertung wählen" "$e2e_tmp/team" \
    "Verlauf als PDF speichern" "$out/verlauf.pdf"
save_through_menu Up "Ordner der Organisation wählen" "$e2e_tmp/organisation" \
    "Organisation als PDF speichern" "$out/organisation.pdf"
e2e_press "$result" alt+c
e2e_wait_program_end
e2e_check_folder "$out" organisation.pdf verlauf.pdf
e2e_check_folder "$start"

# same_as_bericht <pdf from the window> <what it stands for> <kalmir-bericht's arguments…>
same_as_bericht() {
    local shown=$1 what=$2 status=0
    shift 2
    QT_HASH_SEED=0 "$KALMIR_BIN_DIR/report/kalmir-bericht" --pdf "$e2e_tmp/bericht.pdf" "$@" ||
        status=$?
    [ "$status" -eq 0 ] || e2e_fail "kalmir-bericht $1 endete mit Status $status"
    cmp -s <(grep -av CreationDate "$shown") <(grep -av CreationDate "$e2e_tmp/bericht.pdf") ||
        e2e_fail "das Gruppenprogramm schreibt einen anderen $what als kalmir-bericht $1"
}
same_as_bericht "$out/verlauf.pdf" Verlauf --verlauf "$e2e_tmp/team" "$e2e_tmp/team-herbst"
same_as_bericht "$out/organisation.pdf" "Bericht der Organisation" \
    --organisation "$e2e_tmp/organisation"
echo "Verlauf und Organisation aus dem Gruppenprogramm: dieselben PDFs wie kalmir-bericht."
