#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# The questionnaire page as kalmir-bericht writes it is valid HTML: tidy reports neither an error
# nor a warning, with and without a title line.
# Usage: validate_html.sh <kalmir-bericht>
set -euo pipefail
bericht=$1
command -v tidy >/dev/null || { echo "FEHLER: tidy fehlt (scripts/deps.sh installiert es)" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$bericht" --fragebogen-html "$tmp/ohne-titel.html"
"$bericht" --fragebogen-html "$tmp/mit-titel.html" --titel 'Team <Nord> & "Süd", Herbst 2026'
for page in "$tmp"/*.html; do
    status=0
    tidy -q -e "$page" >"$tmp/tidy.txt" 2>&1 || status=$?
    if [ "$status" -ne 0 ] || [ -s "$tmp/tidy.txt" ]; then
        echo "FEHLER: tidy zu $(basename "$page") (Status $status):" >&2
        cat "$tmp/tidy.txt" >&2
        exit 1
    fi
done
echo "tidy: keine Fehler, keine Warnungen"
