# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by scripts/test (a short run) and scripts/fuzz (a long one): the fuzz build and one run
# of a fuzz target. Source after deps.sh.

# The targets: name, longest input, committed seed corpus (relative to the source tree).
KALMIR_FUZZ_TARGETS=(
    "fuzz_answerfile 1024 tests/fuzz/corpus"
    "fuzz_answertable 8192 tests/fuzz/answertable-corpus"
    "fuzz_groupscan 512 tests/fuzz/groupscan-corpus"
    "fuzz_draft 4096 tests/fuzz/draft-corpus"
)

# kalmir_fuzz_build <source> <build> <werror ON|OFF> <jobs>: the fuzz targets, built with clang.
kalmir_fuzz_build() {
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALMIR_FUZZ=ON -DKALMIR_WERROR="$3" >/dev/null &&
        cmake --build "$2" -j "$4"
}

# kalmir_fuzz_run <source> <build> <work> <target> <seconds>: runs the target of <build> for that
# long. New inputs go to <work>/corpora/<target> (kept from run to run); the committed corpus is
# only read. A failing input lands in <work>/artifacts/. The statistics go to standard output,
# the log to <work>/<target>.log; on a failure its end is shown and the status is non-zero.
kalmir_fuzz_run() {
    local root=$1 build=$2 work=$3 target=$4 seconds=$5 entry name maxlen seeds
    for entry in "${KALMIR_FUZZ_TARGETS[@]}"; do
        read -r name maxlen seeds <<<"$entry"
        [ "$name" = "$target" ] && break
    done
    mkdir -p "$work/corpora/$target" "$work/artifacts"
    local log="$work/$target.log" status=0
    (cd "$work" && timeout $((seconds + 120)) "$build/tests/fuzz/$target" \
        -max_total_time="$seconds" -rss_limit_mb=2048 -max_len="$maxlen" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$work/artifacts/$target-" \
        "$work/corpora/$target" "$root/$seeds") >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log"
        echo "$target: Fuzzing fehlgeschlagen; die auslösende Eingabe liegt in $work/artifacts/" >&2
        return 1
    fi
    echo "$target:"
    grep -E "^(#[0-9]+ +DONE|Done |stat::(number_of_executed_units|new_units_added))" "$log"
}
