#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# The menu entries and the AppStream data: each valid, each menu entry named by the component ID
# of a metainfo file that launches it, with German keywords.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "$*" >&2; exit 1; }
shopt -s nullglob
metainfos=("$root"/packaging/*.metainfo.xml)
[ ${#metainfos[@]} -gt 0 ] || fail "keine AppStream-Daten in packaging/"
for metainfo in "${metainfos[@]}"; do
    appstreamcli validate --no-net "$metainfo" || fail "$(basename "$metainfo") ungültig"
done
for desktop in "$root"/packaging/*.desktop; do
    id=$(basename "$desktop" .desktop)
    desktop-file-validate "$desktop" || fail "$id.desktop ungültig"
    metainfo="$root/packaging/$id.metainfo.xml"
    [ -f "$metainfo" ] || fail "$id.desktop ohne $id.metainfo.xml"
    grep -q "<id>$id</id>" "$metainfo" || fail "$id.metainfo.xml nennt eine andere ID"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "$id.metainfo.xml startet nicht $id.desktop"
    grep -q '^Keywords=.*Fragebogen' "$desktop" || fail "$id.desktop ohne deutsche Stichwörter"
done
echo "${#metainfos[@]} AppStream-Dateien und ihre Menüeinträge gültig."
