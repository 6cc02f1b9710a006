#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# The questionnaire as a screen-reader user meets it: accessibility switched on, an AT-SPI bus on
# a D-Bus session of the test's own, two statements answered by keyboard. Read over AT-SPI, each
# statement is a group of five radio buttons named by the level names, the chosen one checked,
# and the group is named by the statement and its answer with one full stop between them.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init 240 "$@"
e2e_start_screen_reader_display

export XDG_STATE_HOME="$e2e_tmp/zustand"
caption="KALMIR-Fragebogen"
e2e_start_program "$KALMIR_BIN_DIR/questionnaire/KALMIRFragebogen" "$e2e_tmp" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
e2e_press "$caption" 3 4
# How AT-SPI names the role of a group (QAccessible::Grouping).
E2E_GROUP_ROLE=panel

read_statements() {
    e2e_seen=$(/usr/bin/python3 "$(dirname "$0")/atspi_statements.py" "$caption" "$caption" 60 3) ||
        e2e_program_failed "Aussagen nicht über AT-SPI lesbar"
    # The answers typed have reached the tree once statement 2 reads "überwiegend".
    [[ "$e2e_seen" == *"Antwort: überwiegend"* ]]
}
e2e_await "Antworten nicht über AT-SPI gelesen" read_statements
read_text=$e2e_seen
echo "$read_text"

levels=("fast nie" "nur selten" "manchmal" "überwiegend" "fast immer")
mapfile -t lines <<<"$read_text"
[ ${#lines[@]} -eq 18 ] || e2e_fail "${#lines[@]} Zeilen statt 18 für drei Aussagen"
# check_statement <number> <answer> <chosen level or -1>
check_statement() {
    local number=$1 answer=$2 chosen=$3 level state
    local head=${lines[(number - 1) * 6]}
    [ "${head%%$'\t'*}" = "$E2E_GROUP_ROLE" ] ||
        e2e_fail "Aussage $number hat die Rolle \"${head%%$'\t'*}\""
    [[ "${head#*$'\t'}" == "Aussage $number: "*[^.]". Antwort: $answer" ]] ||
        e2e_fail "Aussage $number heißt \"${head#*$'\t'}\""
    for level in 0 1 2 3 4; do
        state=aus
        [ "$level" -ne "$chosen" ] || state=an
        [ "${lines[(number - 1) * 6 + 1 + level]}" = $'\t'"radio button"$'\t'"${levels[level]}"$'\t'"$state" ] ||
            e2e_fail "Aussage $number, Stufe $((level + 1)): \"${lines[(number - 1) * 6 + 1 + level]}\""
    done
}
check_statement 1 manchmal 2
check_statement 2 überwiegend 3
check_statement 3 "keine Antwort" -1
[ "${lines[0]#*$'\t'}" = "Aussage 1: Die Lösungen wurden im Pflichtenheft ausreichend beschrieben. Antwort: manchmal" ] ||
    e2e_fail "Aussage 1 heißt \"${lines[0]#*$'\t'}\""
echo "Drei Aussagen über AT-SPI als Gruppen von fünf Optionsfeldern gelesen."
