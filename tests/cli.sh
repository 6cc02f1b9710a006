# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end tests of the command-line programs, which run without any display:
# a scratch folder $tmp (removed at the end), fail and expect.

# cli_start <program>: the program that expect runs.
cli_start() {
    cli_program=$1
    tmp=$(mktemp -d)
    trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
}

fail() {
    echo "FEHLER: $*" >&2
    exit 1
}

# expect <status> <text> <args...>: runs the program in $tmp with the args; it must end with the
# status and say the text on standard output or standard error. An empty text, or status 0,
# also means nothing at all on standard error.
expect() {
    local want=$1 text=$2 status=0
    shift 2
    (cd "$tmp" && timeout 120 "$cli_program" "$@") >"$tmp/out.txt" 2>"$tmp/err.txt" || status=$?
    [ "$status" -eq "$want" ] || fail "$*: Status $status statt $want: $(cat "$tmp/err.txt")"
    if { [ -z "$text" ] || [ "$want" -eq 0 ]; } && [ -s "$tmp/err.txt" ]; then
        fail "$*: unerwartete Meldung: $(cat "$tmp/err.txt")"
    fi
    [ -z "$text" ] || grep -qF -- "$text" "$tmp/out.txt" "$tmp/err.txt" ||
        fail "$*: ohne \"$text\": $(cat "$tmp/out.txt" "$tmp/err.txt")"
}
