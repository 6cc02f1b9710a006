#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix and checks what lands there: the three windowed
# programs, their menu entries, AppStream data and manual pages, the icon, the type of the answer
# files and the documentation. Then starts the installed single program on a display of
# its own; it must run from there and open its information window.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init 240 "$@"

prefix="$e2e_tmp/prefix"
cmake --install "$KALMIR_BIN_DIR" --prefix "$prefix" >"$e2e_tmp/install.log" 2>&1 ||
    { cat "$e2e_tmp/install.log" >&2; e2e_fail "cmake --install fehlgeschlagen"; }

for path in bin/KALMIRAuswertung bin/KALMIRAuswertungGruppe bin/KALMIRFragebogen; do
    [ -x "$prefix/$path" ] || e2e_fail "$path nicht installiert"
    # The installed program must not look for libraries in the build folder.
    if readelf -d "$prefix/$path" | grep -E "R(UN)?PATH" | grep -qF "$KALMIR_BIN_DIR"; then
        e2e_fail "$path sucht Bibliotheken im Build-Ordner"
    fi
done
for path in README.md copyright changelog.gz antwortdatei.md; do
    [ -f "$prefix/share/doc/kalmir-auswertung/$path" ] || e2e_fail "$path nicht installiert"
done

# Each menu entry is valid, starts an installed program and shows an installed icon; the
# AppStream data of the same name launches it, and the program has its manual page.
for entry in example.dornhag.KALMIRAuswertung example.dornhag.KALMIRAuswertungGruppe \
    example.dornhag.KALMIRFragebogen; do
    desktop="$prefix/share/applications/$entry.desktop"
    grep -q "<launchable type=\"desktop-id\">$entry.desktop<" \
        "$prefix/share/metainfo/$entry.metainfo.xml" || e2e_fail "$entry.metainfo.xml fehlt"
    [ -f "$prefix/share/man/man1/${entry#example.dornhag.}.1.gz" ] ||
        e2e_fail "Handbuchseite zu $entry fehlt"
    [ -f "$desktop" ] || e2e_fail "$entry.desktop nicht installiert"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$desktop" || e2e_fail "$entry.desktop ungültig"
    fi
    exec_name=$(sed -n 's/^Exec=//p' "$desktop")
    exec_name=${exec_name%% *} # without a field code such as %f
    [ -x "$prefix/bin/$exec_name" ] || e2e_fail "$entry.desktop startet \"$exec_name\", nicht installiert"
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
        e2e_fail "$entry.desktop zeigt das Symbol \"$icon\", nicht installiert"
done
applications="$prefix/share/applications"
grep -qx "MimeType=application/x-kalmir-antworten;" \
    "$applications/example.dornhag.KALMIRFragebogen.desktop" ||
    e2e_fail "Menüeintrag des Fragebogens öffnet keine Antwortdateien"
grep -q 'type="application/x-kalmir-antworten"' "$prefix/share/mime/packages/kalmir-auswertung.xml" ||
    e2e_fail "Typ der Antwortdateien nicht installiert"
grep -qx "Name=KALMIR-Auswertung" "$applications/example.dornhag.KALMIRAuswertung.desktop" ||
    e2e_fail "Menüeintrag der Einzelauswertung: falscher Name"
grep -qx "Name=KALMIR-Gruppenauswertung" "$applications/example.dornhag.KALMIRAuswertungGruppe.desktop" ||
    e2e_fail "Menüeintrag der Gruppenauswertung: falscher Name"

# The installed single program starts from the prefix and opens its information window.
e2e_start_display
work="$e2e_tmp/work"
mkdir "$work"
cd "$work" || e2e_fail "$work fehlt"
e2e_start "$e2e_tmp/program.log" env QT_QPA_PLATFORM=xcb "$prefix/bin/KALMIRAuswertung"
program=$e2e_last_pid
e2e_wait_window 60 "Informationen zur KALMIR-Auswertung" "$program" "$e2e_tmp/program.log"
e2e_stop "$program"
echo "Installation in $prefix geprüft; das installierte Programm öffnet sein Informationsfenster."
