#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# Every file of the tree carries its licence: first the project's own check, which names the
# files that lack the SPDX lines and how to add them, then `reuse lint` over the whole tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
python3 "$root/scripts/spdx.py" --check
cd "$root"
output=$(reuse lint 2>&1) || { echo "$output" >&2; echo "reuse lint fehlgeschlagen" >&2; exit 1; }
tail -n 1 <<<"$output"
