#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# The single program on desktops that ask for scaled windows, on a display without a window
# manager: a scale factor for all screens, one per screen, and the X resources' dots per inch
# (Xft.dpi 144 and 192). The windows are laid out in pixels and are not scaled: the result window
# has its designed 808 x 609 pixels, and Alt+C saves KALMIR.jpg at 808 x 529 with the whole chart,
# its bars in the ratio of the answers, as on an unscaled desktop.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init 240 "$@"
e2e_start_bare_display

data="$e2e_tmp/data"
start="$e2e_tmp/start"
mkdir "$data" "$start"
answer_codes=$(e2e_answer_codes 2 3 9)
e2e_write_answer_file "$data/KALMIR.dat" "$answer_codes"
result="KALMIR Velumar Dornhag"

# set_xft_dpi <dots per inch or empty>: the X resources that desktops set for their fonts' scale.
set_xft_dpi() {
    if [ -n "$1" ]; then
        xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s\n' "$1")"
    else
        xprop -root -remove RESOURCE_MANAGER
    fi
}

result_size() {
    local id
    id=$(e2e_window "$result" | head -n 1) || return 1
    xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Geometry:/ { print $2 }'
}

# run_scaled <what> <Xft.dpi or empty> <environment settings...>
run_scaled() {
    local what=$1 dpi=$2 size setting
    shift 2
    set_xft_dpi "$dpi"
    rm -f "$data/KALMIR.jpg"
    for setting; do
        export "${setting?}"
    done
    e2e_start_program "$KALMIR_BIN_DIR/single/KALMIRAuswertung" "$start"
    for setting; do
        unset "${setting%%=*}"
    done
    e2e_close_with "Informationen zur KALMIR-Auswertung" Return
    e2e_choose_file "$data/KALMIR.dat"
    e2e_close_with "Bestätigung" alt+j
    e2e_await "Ergebnisfenster ($what)" e2e_window_shown "$result"
    size=$(result_size)
    [ "$size" = "808x609" ] || e2e_fail "$what: Ergebnisfenster $size statt 808x609"
    e2e_press "$result" alt+c
    e2e_wait_program_end
    e2e_check_jpeg "$data/KALMIR.jpg" 808 529
    # shellcheck disable=SC2046 # eight values
    e2e_check_bars "$data/KALMIR.jpg" $(e2e_expected_bars single "$answer_codes")
}

run_scaled "Faktor 2" "" QT_SCALE_FACTOR=2
run_scaled "Faktor 2 je Bildschirm" "" QT_SCREEN_SCALE_FACTORS=2
run_scaled "Xft.dpi 144" 144
run_scaled "Xft.dpi 192" 192
run_scaled "Xft.dpi 192 mit Skalierung verlangt" 192 QT_ENABLE_HIGHDPI_SCALING=1
set_xft_dpi ""
e2e_check_folder "$start"
echo "Skalierte Desktops: Ergebnisfenster und Bild in der entworfenen Größe, mit allen Balken."
