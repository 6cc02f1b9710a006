#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/checks/manpage_options.sh <program> <page>: the options that `<program> --help` lists and
# those that the manual page describes are the same, so that neither drifts from the other.
set -euo pipefail
program=$1 page=$2
options() { grep -oE -- '(^|[^[:alnum:]-])--?[[:alnum:]][[:alnum:]-]*' | grep -oE -- '--?[[:alnum:]-]+' | sort -u; }
from_help=$("$program" --help | options)
from_page=$(MANWIDTH=200 man -l "$page" 2>/dev/null | col -b | options)
if [ "$from_help" != "$from_page" ]; then
    echo "Optionen von --help und Handbuchseite verschieden:" >&2
    diff <(echo "$from_help") <(echo "$from_page") | sed 's/^</  nur --help:/; s/^>/  nur Seite: /' >&2
    exit 1
fi
echo "Gleiche Optionen in --help und $(basename "$page"): $(echo $from_help)"
