#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the programs against references in paired runs on a private Xvfb without a window
# manager and prints one table: per row the median of the program, the median of its reference,
# their ratio and the goal.
#   gruppe     group program: from answering "Nein" to the painted chart, the typing of the path
#              excluded, vs. `cat` of the same files
#   gross      the same at the large size, with the peak memory (only with --gross)
#   team       both programs on a team's folder: every step a user waits for, from the key to
#              the screen at rest (the file dialog after the key that opens it, each typed key
#              of a file name, the question and the painted chart after Return and "Nein"), as
#              bench_step_probe sees it on the X server; the slowest step vs. 0.1 s, below which
#              an answer feels immediate
#   start      single program: start to information window mapped, vs. a bare Qt Widgets and
#              Qt Charts window of the same size: start to mapped
#   bild       one picture: capture, encoding, writing and renaming vs. libjpeg alone encoding the
#              same picture into a file (Google Benchmark, bench_export)
#   tippen     questionnaire: a whole paper form typed, from the first of the 96 keys (sent by
#              xdotool as fast as it can) to the saved Bogen-001.dat, vs. xdotool sending the
#              same keys alone; the goal is the time itself
#   fragebogen questionnaire: start to window mapped, vs. the single program's start row
# Usage: bench/compare.sh [--gross] [--nur gruppe|gross|team|start|bild|tippen|fragebogen]...
#        [build folder]
# Environment: KALMIR_BENCH_RUNS (paired runs per row, default 3), KALMIR_BENCH_START_RUNS (of
# the short "start" row, default 15), KALMIR_BENCH_TEAM_RUNS (of the "team" row, default 5),
# KALMIR_BENCH_FILES (files of the "gruppe" row, default 10000), KALMIR_BENCH_BIG_FILES (of the
# "gross" row, default 100000), KALMIR_BENCH_TEAM_FILES (of the "team" row, default 300).
# The build folder (default build/test) must hold the programs and the benchmarks
# (-DKALMIR_BENCHMARKS=ON).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

args=("$@")
rows=(gruppe team start bild tippen fragebogen)
chosen=()
build="$root/build/test"
while [ $# -gt 0 ]; do
    case $1 in
    --gross) rows+=(gross) ;;
    --nur)
        chosen+=("$2")
        shift
        ;;
    -h | --help)
        sed -n '2,30p' "$0"
        exit 0
        ;;
    *) build=$(cd "$1" && pwd) ;;
    esac
    shift
done
[ ${#chosen[@]} -eq 0 ] || rows=("${chosen[@]}")

if [ -z "${KALMIR_E2E_LIMITED:-}" ]; then
    # shellcheck source-path=SCRIPTDIR source=../scripts/deps.sh
    source "$root/scripts/deps.sh"
    kalmir_install_missing xvfb xauth xdotool x11-utils "${KALMIR_BENCH_PACKAGES[@]}"
fi
for program in single/KALMIRAuswertung group/KALMIRAuswertungGruppe bench/bench_export \
    bench/bench_chart_window bench/bench_step_probe questionnaire/KALMIRFragebogen; do
    [ -x "$build/$program" ] || {
        echo "$build/$program fehlt: erst mit -DKALMIR_BENCHMARKS=ON bauen" >&2
        exit 1
    }
done

export KALMIR_BIN_DIR=$build KALMIR_SOURCE_DIR=$root
# The display, the waiting on windows and the clean-up of the end-to-end tests, with a limit of
# three hours for the whole run.
# shellcheck source-path=SCRIPTDIR source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
e2e_init 10800 "${args[@]}"
# Names the command that failed, also inside functions.
set -E
trap 'e2e_fail "Zeile $LINENO: $BASH_COMMAND schlug fehl"' ERR
e2e_start_bare_display
# A fresh settings folder, so that the file dialog opens where the program starts, not in a
# folder visited in an earlier run; a fresh state folder, so that the questionnaire offers no
# draft.
export XDG_CONFIG_HOME="$e2e_tmp/config" XDG_STATE_HOME="$e2e_tmp/state"

runs=${KALMIR_BENCH_RUNS:-3}
start_runs=${KALMIR_BENCH_START_RUNS:-15}
team_runs=${KALMIR_BENCH_TEAM_RUNS:-5}
files=${KALMIR_BENCH_FILES:-10000}
big_files=${KALMIR_BENCH_BIG_FILES:-100000}
team_files=${KALMIR_BENCH_TEAM_FILES:-300}

# ---- Helpers ------------------------------------------------------------------------------------

# The wall clock in microseconds.
now() { echo "${EPOCHREALTIME/./}"; }

# cpu_ticks <pid>: the processor time the process has used so far, in clock ticks.
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    # shellcheck disable=SC2086 # fields 14 and 15 of the whole line: utime and stime
    set -- $stat
    echo $((${12} + ${13}))
}

# wait_idle <pid>: waits until the process has used no processor time for 0.4 s and prints the
# time of its last activity, in microseconds.
wait_idle() {
    local pid=$1 ticks last_ticks=-1 last_change quiet
    last_change=$(now)
    while :; do
        ticks=$(cpu_ticks "$pid") || e2e_fail "Programm beendet"
        if [ "$ticks" != "$last_ticks" ]; then
            last_ticks=$ticks
            last_change=$(now)
        fi
        quiet=$(($(now) - last_change))
        [ "$quiet" -lt 400000 ] || break
        sleep 0.02
    done
    echo "$last_change"
}

# child_of <pid>: the process id of the one child of the process.
child_of() {
    local child="" deadline=$((SECONDS + 30))
    until child=$(ps -o pid= --ppid "$1" | tr -d ' ') && [ -n "$child" ]; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "kein Kindprozess von $1"
        sleep 0.01
    done
    echo "$child"
}

# navy_pixels <window id> <y>: how many pixels of the window's row y, inside the chart, are navy,
# the colour of the bars.
navy_pixels() {
    import -silent -window "$1" -crop "761x1+8+$2" -depth 8 rgb:- 2>/dev/null |
        od -An -tu1 -v -w3 | awk '$1 == 0 && $2 == 0 && $3 == 128 { n++ } END { print n + 0 }'
}

# chart_painted <window id>: the bars are on the screen.
chart_painted() {
    [ "$(navy_pixels "$1" "$bar_row")" -gt 200 ]
}

# ratio <program> <reference>
ratio() {
    awk -v p="$1" -v r="$2" 'BEGIN { print (r > 0 ? p / r : 0) }'
}

# median <values...>
median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
        if (NR % 2) print v[(NR + 1) / 2]; else printf "%.6g\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# ---- The group program --------------------------------------------------------------------------

# make_team <folder> <files>: that many answer files, every question answered with the middle
# level, so that every bar stands at 60 %.
make_team() {
    local folder=$1 count=$2 i format q
    mkdir -p "$folder"
    format=$(printf '\\x00%.0s' {1..44})
    for ((q = 1; q <= 96; q++)); do
        format+='\x02\x00\x00\x00'
    done
    format+='\x00\x00\x00\x00'
    for ((i = 0; i < count; i++)); do
        # shellcheck disable=SC2059 # the format is the record, made of escapes only
        printf "$format" >"$folder/a$(printf '%06d' "$i").dat"
    done
}

group_result="KALMIR Velumar: Gruppenauswertung Dornhag"
# The window row through the lower part of the bars.
bar_row=300

# group_run <folder>: one run of the group program, started in the folder; leaves the seconds
# from "Nein" to the painted chart without the typing in run_seconds, the peak memory in KiB in
# run_peak.
group_run() {
    local folder=$1 timer pid t0 t1 t2 t3 id
    rm -rf "$XDG_CONFIG_HOME"
    e2e_program_log="$e2e_tmp/group.log"
    e2e_start "$e2e_program_log" env -C "$folder" QT_QPA_PLATFORM=xcb \
        /usr/bin/time -f '%M' -o "$e2e_tmp/peak" "$build/group/KALMIRAuswertungGruppe"
    timer=$e2e_last_pid
    e2e_program=$timer
    pid=$(child_of "$timer")
    e2e_close_with "Informationen zur KALMIR-Gruppenauswertung" Return
    e2e_press "Bestätigung" alt+n
    t0=$(now)
    e2e_await "Dateiauswahl erhält die Tastatur nicht" e2e_window_focused "Öffnen"
    # The dialog has listed the folder when the program rests.
    t1=$(wait_idle "$pid")
    xdotool type --delay 20 "$folder/a000000.dat"
    wait_idle "$pid" >/dev/null
    t2=$(now)
    xdotool key Return
    id=$(e2e_window "$group_result")
    e2e_await "Diagramm nicht gezeichnet" chart_painted "$id"
    t3=$(now)
    e2e_press "$group_result" alt+c
    e2e_wait_program_end
    run_peak=$(tail -n 1 "$e2e_tmp/peak")
    run_seconds="$(((t1 - t0 + t3 - t2) / 1000))e-3"
}

# cat_run <folder>: seconds for `cat` to read every file of the folder.
cat_run() {
    local t0 t1
    t0=$(now)
    (cd "$1" && find . -maxdepth 1 -type f -exec cat {} + >/dev/null)
    t1=$(now)
    echo "$(((t1 - t0) / 1000))e-3"
}

# group_row <name> <files>: paired runs of the group program and cat on one folder.
group_row() {
    local name=$1 count=$2 folder="$e2e_tmp/team-$2" i program=() reference=() peaks=() ratios=()
    echo "[$name] $count Antwortdateien anlegen ..." >&2
    make_team "$folder" "$count"
    cat_run "$folder" >/dev/null # the files in the page cache for both
    for ((i = 1; i <= runs; i++)); do
        group_run "$folder"
        program+=("$run_seconds")
        peaks+=("$run_peak")
        reference+=("$(cat_run "$folder")")
        ratios+=("$(ratio "${program[-1]}" "${reference[-1]}")")
        echo "[$name] Lauf $i: Programm ${program[-1]} s, cat ${reference[-1]} s, Spitze ${peaks[-1]} KiB" >&2
    done
    rm -rf "$folder"
    row "$name" "Gruppe, $count Dateien: \"Nein\" → Diagramm (ohne Tippen)" \
        "$(median "${program[@]}")" "cat" "$(median "${reference[@]}")" s "≤ 0.5×" \
        "$(median "${ratios[@]}")"
    if [ "$name" = gross ]; then
        table+=("$(printf '| %s | %.0f MiB | | | ≤ 80 MiB |' "Gruppe, $count Dateien: Spitzenspeicher" \
            "$(awk -v k="$(median "${peaks[@]}")" 'BEGIN { print k / 1024 }')")")
    fi
}

# ---- Every step at a team's size ----------------------------------------------------------------

# probe <options...>: one step of bench_step_probe; prints its seconds, one line per key.
probe() {
    "$build/bench/bench_step_probe" "$@" 2>>"$e2e_tmp/probe.log" ||
        e2e_fail "bench_step_probe $*: $(tail -n 1 "$e2e_tmp/probe.log")"
}

# maximum <values...>
maximum() {
    printf '%s\n' "$@" | sort -g | tail -n 1
}

open_dialog="Öffnen"
question="Bestätigung"
# The steps of a run, in the order the user meets them, and what each program shows after them.
team_steps=(info dialog key choice chart)
declare -A team_step_names=([info]="Return → Frage" [dialog]="Taste → Dateidialog"
    [key]="Tippen, langsamste Taste" [choice]="Return → Frage" [chart]="→ Diagramm")
declare -A team_values # "<program> <step>": the seconds of every run

# team_run single|group <folder>: one run of the program on the folder, typing the name of its
# first file; adds the seconds of each step to team_values. A user reads every window before the
# next key: the program rests before each.
team_run() {
    local which=$1 folder=$2 binary info result pid step seconds
    declare -A seconds_of=()
    if [ "$which" = single ]; then
        binary=single/KALMIRAuswertung info="Informationen zur KALMIR-Auswertung"
        result="KALMIR Velumar Dornhag"
    else
        binary=group/KALMIRAuswertungGruppe info="Informationen zur KALMIR-Gruppenauswertung"
        result=$group_result
    fi
    rm -rf "$XDG_CONFIG_HOME"
    e2e_program_log="$e2e_tmp/team.log"
    e2e_start "$e2e_program_log" env -C "$folder" QT_QPA_PLATFORM=xcb "$build/$binary"
    e2e_program=$e2e_last_pid
    pid=$e2e_program
    e2e_await "Fenster \"$info\" erhält die Tastatur nicht" e2e_window_focused "$info"
    wait_idle "$pid" >/dev/null
    if [ "$which" = single ]; then
        seconds_of[dialog]=$(probe --fokus "$info" --taste Return --bis-fenster "$open_dialog")
    else
        seconds_of[info]=$(probe --fokus "$info" --taste Return --bis-fenster "$question")
        wait_idle "$pid" >/dev/null
        seconds_of[dialog]=$(probe --fokus "$question" --taste alt+n --bis-fenster "$open_dialog")
    fi
    wait_idle "$pid" >/dev/null
    # shellcheck disable=SC2046 # one value per key
    seconds_of[key]=$(maximum $(probe --fokus "$open_dialog" --tippen a000000.dat))
    wait_idle "$pid" >/dev/null
    if [ "$which" = single ]; then
        seconds_of[choice]=$(probe --fokus "$open_dialog" --taste Return --bis-fenster "$question")
        wait_idle "$pid" >/dev/null
        seconds_of[chart]=$(probe --fokus "$question" --taste alt+n --bis-ohne "$question")
    else
        seconds_of[chart]=$(probe --fokus "$open_dialog" --taste Return --bis-ohne "$open_dialog")
    fi
    chart_painted "$(e2e_window "$result")" || e2e_fail "$result: Diagramm nicht gezeichnet"
    e2e_press "$result" alt+c
    e2e_wait_program_end
    local shown=()
    for step in "${team_steps[@]}"; do
        seconds=${seconds_of[$step]:-}
        [ -n "$seconds" ] || continue
        team_values["$which $step"]+=" $seconds"
        shown+=("${team_step_names[$step]} $seconds s")
    done
    echo "[team] $which: $(printf '%s; ' "${shown[@]}")" >&2
}

# team_row: paired runs of both programs on one team's folder; per program the median of each
# step and the slowest of them against 0.1 s.
team_row() {
    local folder="$e2e_tmp/team-$team_files" i which step median slowest slowest_step
    echo "[team] $team_files Antwortdateien anlegen ..." >&2
    make_team "$folder" "$team_files"
    for ((i = 1; i <= team_runs; i++)); do
        echo "[team] Lauf $i" >&2
        team_run single "$folder"
        team_run group "$folder"
    done
    rm -rf "$folder"
    for which in single group; do
        slowest=0 slowest_step=""
        for step in "${team_steps[@]}"; do
            [ -n "${team_values["$which $step"]:-}" ] || continue
            # shellcheck disable=SC2086 # one value per run
            median=$(median ${team_values["$which $step"]})
            echo "[team] $which, ${team_step_names[$step]}: Median $median s" >&2
            if awk -v m="$median" -v s="$slowest" 'BEGIN { exit !(m > s) }'; then
                slowest=$median slowest_step=${team_step_names[$step]}
            fi
        done
        row team "$([ "$which" = single ] && echo Einzel || echo Gruppe), $team_files Dateien: langsamster Schritt ($slowest_step)" \
            "$slowest" "sofort" 0.1 s "≤ 1×" "$(ratio "$slowest" 0.1)"
    done
}

# ---- Start-up -----------------------------------------------------------------------------------

# mapped_after <caption> <command...>: starts the command in the scratch folder and leaves the
# seconds until a window with that caption is mapped in run_seconds; ends the program
# afterwards. A program that ends by itself counts as mapped when it ends.
mapped_after() {
    local caption=$1 t0 t1 pid
    shift
    t0=$(now)
    e2e_start "$e2e_tmp/start.log" env -C "$e2e_tmp" QT_QPA_PLATFORM=xcb "$@"
    pid=$e2e_last_pid
    until e2e_window_shown "$caption" || ! kill -0 "$pid" 2>/dev/null; do
        [ $(($(now) - t0)) -lt 60000000 ] || e2e_fail "Fenster \"$caption\" nicht erschienen"
    done
    t1=$(now)
    e2e_stop "$pid"
    run_seconds="$(((t1 - t0) / 1000))e-3"
}

# paired_row <row> <what> <reference name> <goal> <program run> <reference run>: start_runs
# paired runs of two functions, each of which leaves its seconds in run_seconds, as a row.
paired_row() {
    local name=$1 what=$2 reference_name=$3 goal=$4 program_run=$5 reference_run=$6
    local i program=() reference=() ratios=()
    for ((i = 1; i <= start_runs; i++)); do
        "$program_run"
        program+=("$run_seconds")
        "$reference_run"
        reference+=("$run_seconds")
        ratios+=("$(ratio "${program[-1]}" "${reference[-1]}")")
        echo "[$name] Lauf $i: Programm ${program[-1]} s, Referenz ${reference[-1]} s" >&2
    done
    row "$name" "$what" "$(median "${program[@]}")" "$reference_name" \
        "$(median "${reference[@]}")" s "$goal" "$(median "${ratios[@]}")"
}

single_start() {
    mapped_after "Informationen zur KALMIR-Auswertung" "$build/single/KALMIRAuswertung"
}

chart_window_start() {
    mapped_after "KALMIR Referenzfenster" "$build/bench/bench_chart_window"
}

start_row() {
    paired_row start "Start → Informationsfenster (Einzel)" "leeres Diagrammfenster" "≤ 1.1×" \
        single_start chart_window_start
}

# ---- The questionnaire --------------------------------------------------------------------------

# The level keys of a whole form, one per statement.
form_keys=()
for ((q = 1; q <= 96; q++)); do
    form_keys+=($((q % 5 + 1)))
done

# typing_run: one paper form typed into the real questionnaire; leaves the seconds from the first
# key to the saved file in run_seconds.
typing_run() {
    local folder="$e2e_tmp/boegen" pid t0 t1
    rm -rf "$folder"
    mkdir "$folder"
    e2e_program_log="$e2e_tmp/questionnaire.log"
    e2e_start "$e2e_program_log" env -C "$e2e_tmp" QT_QPA_PLATFORM=xcb \
        "$build/questionnaire/KALMIRFragebogen" --erfassen "$folder"
    pid=$e2e_last_pid
    e2e_program=$pid
    e2e_await "Fragebogen erhält die Tastatur nicht" e2e_window_focused \
        "Papierbögen erfassen – KALMIR-Fragebogen"
    wait_idle "$pid" >/dev/null
    t0=$(now)
    xdotool key --delay 0 "${form_keys[@]}"
    until [ -f "$folder/Bogen-001.dat" ]; do
        [ $(($(now) - t0)) -lt 60000000 ] || e2e_fail "Bogen-001.dat nicht gespeichert"
        sleep 0.002
    done
    t1=$(now)
    e2e_stop "$pid"
    e2e_program=""
    run_seconds="$(((t1 - t0) / 1000))e-3"
}

# xdotool_run: the same keys sent with no program waiting for them; leaves the seconds in
# run_seconds.
xdotool_run() {
    local t0 t1
    t0=$(now)
    xdotool key --delay 0 "${form_keys[@]}"
    t1=$(now)
    run_seconds="$(((t1 - t0) / 1000))e-3"
}

typing_row() {
    paired_row tippen "Fragebogen: 96 Tasten → Bogen gespeichert" "xdotool allein" "< 1 s" \
        typing_run xdotool_run
}

questionnaire_start() {
    mapped_after "KALMIR-Fragebogen" "$build/questionnaire/KALMIRFragebogen"
}

questionnaire_start_row() {
    paired_row fragebogen "Start → Fenster (Fragebogen)" "Start der Einzelauswertung" "≤ 2×" \
        questionnaire_start single_start
}

# ---- One picture --------------------------------------------------------------------------------

# csv_time <benchmark> <csv>: the benchmark's median wall time, or its only one.
csv_time() {
    awk -F, -v name="\"$1\"" -v median="\"$1_median\"" \
        '$1 == name || $1 == median { print $3 }' "$2"
}

picture_row() {
    local json="$e2e_tmp/export.csv" program reference
    (cd "$e2e_tmp" && QT_QPA_PLATFORM=xcb "$build/bench/bench_export" \
        --benchmark_filter='^BM_(CaptureEncodeWrite|LibjpegWriteFile)$' \
        --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
        --benchmark_format=csv >"$json" 2>"$e2e_tmp/export.log")
    # The medians; a single repetition reports its one measurement.
    program=$(csv_time BM_CaptureEncodeWrite "$json")
    reference=$(csv_time BM_LibjpegWriteFile "$json")
    { [ -n "$program" ] && [ -n "$reference" ]; } ||
        e2e_fail "bench_export: $(cat "$e2e_tmp/export.log")"
    row bild "Ein Bild: Kopie + Kodierung + Schreiben + Umbenennen" "$program" \
        "libjpeg in eine Datei" "$reference" ms "≤ 1.5×" "$(ratio "$program" "$reference")"
}

# ---- The table ----------------------------------------------------------------------------------

table=()
# row <name> <what> <program> <reference name> <reference> <unit> <goal> <ratio>
row() {
    table+=("$(awk -v what="$2" -v p="$3" -v rname="$4" -v r="$5" -v unit="$6" -v goal="$7" \
        -v ratio="$8" 'BEGIN { printf "| %s | %.3g %s | %s: %.3g %s | %.2f× | %s |", what, p, unit, rname, r, unit, ratio, goal }')")
}

for name in "${rows[@]}"; do
    case $name in
    gruppe) group_row gruppe "$files" ;;
    gross) group_row gross "$big_files" ;;
    team) team_row ;;
    start) start_row ;;
    bild) picture_row ;;
    tippen) typing_row ;;
    fragebogen) questionnaire_start_row ;;
    *) e2e_fail "unbekannte Zeile: $name" ;;
    esac
done

echo
echo "Mediane aus $runs gepaarten Läufen (Start: $start_runs, Team: $team_runs); das Verhältnis ist"
echo "der Median der Verhältnisse je Paar, beim Team das des langsamsten Schritts zur Grenze:"
echo "| Messung | Programm | Referenz im selben Lauf | Verhältnis | Ziel |"
echo "|---|---|---|---|---|"
printf '%s\n' "${table[@]}"
