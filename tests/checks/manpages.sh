#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/checks/manpages.sh <program>...: every program named has its manual page man/<program>.1,
# and every page is free of groff warnings and shows with `man -l`.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "$*" >&2; exit 1; }
for program in "$@"; do
    [ -f "$root/man/$program.1" ] || fail "$program ohne Handbuchseite man/$program.1"
done
shopt -s nullglob
for page in "$root"/man/*.1; do
    name=$(basename "$page")
    warnings=$(groff -man -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "$name: groff warnt: $warnings"
    shown=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>"${TMPDIR:-/tmp}/manpages.$$") ||
        fail "$name: man -l scheitert"
    warnings=$(cat "${TMPDIR:-/tmp}/manpages.$$"); rm -f "${TMPDIR:-/tmp}/manpages.$$"
    [ -z "$warnings" ] || fail "$name: man warnt: $warnings"
    for section in BEZEICHNUNG BESCHREIBUNG DATEIEN EXIT-STATUS UMGEBUNG BEISPIEL; do
        grep -q "^$section" <<<"$shown" || fail "$name: Abschnitt $section fehlt"
    done
done
echo "Handbuchseiten geprüft: $(cd "$root/man" && echo *.1)"
