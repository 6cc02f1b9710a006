#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# kalmir-import end to end, without any display: a form export in Windows-1252 with time stamps
# and names, imported and evaluated by kalmir-bericht; the example export; refusals that leave
# the folder as it was; every answer of examples/team out as a table and back in; names as
# bytes, escape sequences, a full standard output and pathological tables in bounded memory.
# Usage: import_cli.sh <kalmir-import> <kalmir-bericht> <examples folder>
set -u
import=$1 bericht=$2 examples=$3
# shellcheck source-path=SCRIPTDIR source=../cli.sh
source "$(dirname "$0")/../cli.sh"
cli_start "$import"

# listing <folder>: names and contents, to see that a refusal changed nothing
listing() { (cd "$1" && ls -A && cat -- * 2>/dev/null | md5sum); }

expect 0 "Rückgabewerte:" --help
expect 0 "kalmir-import " --version
expect 2 "TABELLE und ORDNER angeben." "$examples/formular-export.csv"

# A form export as a German spreadsheet saves it: Windows-1252, ';', time stamp and name. Jörg
# chose "fast immer" throughout, Änne "nur selten" with statement 15 (area 1) unanswered, the
# third "überwiegend": every area 73 %, area 1 (152 points of 41 answers) 74 %.
{
    printf 'Zeitstempel;Name'
    for n in $(seq 1 96); do printf ';Frage %d' "$n"; done
    printf '\r\n'
    for who in "Jörg Zwiebelmann;fast immer" "Änne „Ä“ Quast;nur selten" "Ömer Ü.;Überwiegend"; do
        printf '01.03.2026 10:15;%s' "${who%;*}"
        for n in $(seq 1 96); do
            case $n:$who in
            15:Änne*) printf ';k.A.' ;;
            *) printf ';%s' "${who#*;}" ;;
            esac
        done
        printf '\r\n'
    done
} | iconv -f UTF-8 -t WINDOWS-1252 >"$tmp/export.csv" || fail "iconv"
expect 0 "3 Antwortdateien in team/ geschrieben; nicht übernommen: Zeitstempel, Name" \
    export.csv team
[ "$(ls "$tmp/team")" = "$(printf 'Antwort-001.dat\nAntwort-002.dat\nAntwort-003.dat')" ] ||
    fail "Dateinamen: $(ls "$tmp/team")"
for f in "$tmp"/team/*; do
    [ "$(stat -c %s "$f")" -eq 432 ] || fail "$f hat nicht 432 Byte"
    for secret in Zwiebelmann Quast 01.03.2026 "$(printf 'J\xf6rg')" Jörg; do
        ! grep -qaF -- "$secret" "$f" || fail "$f enthält „$secret“"
    done
done
(cd "$tmp" && "$bericht" --mindestgruppe 1 team) >"$tmp/bericht.txt" 2>&1 || fail "kalmir-bericht: $(cat "$tmp/bericht.txt")"
grep -qF "Teilnehmer: 3" "$tmp/bericht.txt" || fail "Teilnehmer: $(cat "$tmp/bericht.txt")"
grep -qE "^  Strukturkompetenz +74 %$" "$tmp/bericht.txt" || fail "Bereich 1: $(cat "$tmp/bericht.txt")"
[ "$(grep -cE " 73 %$" "$tmp/bericht.txt")" -eq 7 ] || fail "Bereiche 2-8: $(cat "$tmp/bericht.txt")"

# Again into the same folder: refused, nothing changed, also under another prefix (the team
# would count twice). From standard input, with duplicates allowed, it is written.
before=$(listing "$tmp/team")
expect 4 "In team gibt es schon Antwort-001.dat, Antwort-002.dat, Antwort-003.dat" \
    --doppelte-zulassen export.csv team
expect 5 "Zeile 4 hat dieselben 96 Antworten wie team/Antwort-003.dat." --vorsilbe Nord export.csv team
[ "$(listing "$tmp/team")" = "$before" ] || fail "Ordner verändert"
(cd "$tmp" && "$import" --doppelte-zulassen --vorsilbe Nord - team <export.csv) >"$tmp/out.txt" 2>&1 ||
    fail "Standardeingabe: $(cat "$tmp/out.txt")"
[ -f "$tmp/team/Nord-003.dat" ] || fail "--vorsilbe: $(ls "$tmp/team")"
# A fault in the last row: nothing written, the message names row, column and cell.
sed '$ s/;Überwiegend\r$/;oft\r/' <(iconv -f WINDOWS-1252 -t UTF-8 "$tmp/export.csv") >"$tmp/fehler.csv"
expect 5 "Zeile 4, Spalte „Frage 96“: „oft“ ist keine Antwort" fehler.csv neu
[ ! -e "$tmp/neu" ] || fail "Ordner neu angelegt"
expect 3 "Die Standardeingabe ist leer." - neu </dev/null
head -1 "$tmp/export.csv" >"$tmp/kopf.csv"
expect 3 "enthält keine Antworten, nur die Kopfzeile" kopf.csv neu

# The example export of the README.
expect 0 "6 Antwortdateien in beispiel/ geschrieben; nicht übernommen: Zeitstempel, Name" \
    "$examples/formular-export.csv" beispiel
(cd "$tmp" && "$bericht" beispiel) | grep -qF "Teilnehmer: 6" || fail "Beispiel nicht auswertbar"

# Every answer of examples/team out as a table and back in: the same 96 codes in every file and
# the same values in kalmir-bericht's CSV.
(cd "$tmp" && "$bericht" --rohdaten rohdaten.csv "$examples/team") 2>"$tmp/err.txt" ||
    fail "--rohdaten: $(cat "$tmp/err.txt")"
[ "$(head -c 3 "$tmp/rohdaten.csv" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "Rohdaten ohne BOM"
expect 0 "5 Antwortdateien in kopie/ geschrieben; nicht übernommen: Datei" rohdaten.csv kopie
i=0
for original in "$examples"/team/*.dat; do
    i=$((i + 1))
    copy=$(printf '%s/kopie/Antwort-%03d.dat' "$tmp" "$i")
    cmp -s <(tail -c +45 "$original" | head -c 384) <(tail -c +45 "$copy" | head -c 384) ||
        fail "$(basename "$original") und $(basename "$copy") haben verschiedene Antworten"
done
"$bericht" --csv "$tmp/original.csv" "$examples/team" && "$bericht" --csv "$tmp/kopie.csv" "$tmp/kopie" ||
    fail "CSV der Auswertungen"
cmp -s "$tmp/original.csv" "$tmp/kopie.csv" || fail "Auswertung der Kopie weicht ab"
! ls -A "$tmp/kopie" "$tmp/team" | grep -q '\.part$' || fail "Zwischendatei übrig"

# A file named like a formula: --rohdaten writes its name as text ("'=HYPERLINK…"), and the
# table reads back into the same answers.
mkdir "$tmp/formel"
cp "$examples"/team/*.dat "$tmp/formel/"
mv "$tmp/formel/Ahrens.dat" "$tmp/formel/=HYPERLINK(\"http:__x\").dat"
(cd "$tmp" && "$bericht" --rohdaten formel.csv formel) 2>"$tmp/err.txt" ||
    fail "--rohdaten mit Formelnamen: $(cat "$tmp/err.txt")"
grep -qF "\"'=HYPERLINK(\"\"http:__x\"\").dat\";" "$tmp/formel.csv" ||
    fail "--rohdaten: Formelname nicht als Text"
expect 0 "5 Antwortdateien in formel-kopie/ geschrieben" formel.csv formel-kopie
"$bericht" --csv "$tmp/formel-original.csv" "$tmp/formel" &&
    "$bericht" --csv "$tmp/formel-kopie.csv" "$tmp/formel-kopie" || fail "CSV der Formel-Auswertungen"
cmp -s "$tmp/formel-original.csv" "$tmp/formel-kopie.csv" || fail "Formel-Kopie weicht ab"

# The same export saved by a spreadsheet with its separator hint, into a folder named in
# Latin-1, as the command line gives the bytes.
{ printf 'sep=;\r\n'; cat "$tmp/export.csv"; } >"$tmp/hinweis.csv"
expect 0 "3 Antwortdateien in Gr\xFCn/ geschrieben" hinweis.csv "$(printf 'Gr\xfcn')"
[ "$(ls "$tmp/$(printf 'Gr\xfcn')" | wc -l)" -eq 3 ] || fail "Ordner Gr\xFCn: $(ls "$tmp")"
# The second time the same answers are refused as duplicates of the folder's files.
expect 5 "Zeile 2 hat dieselben 96 Antworten wie Gr\xFCn/Antwort-001.dat." \
    --vorsilbe Nord hinweis.csv "$(printf 'Gr\xfcn')"

# An escape sequence in a file name and in a cell reaches the terminal as text.
sed '2 s/;fast immer;/;\x1b[2Kfast immer;/' <(iconv -f WINDOWS-1252 -t UTF-8 "$tmp/export.csv") \
    >"$tmp/$(printf 'esc\x1b[1A.csv')"
expect 5 "Tabelle esc\x1B[1A.csv lässt sich nicht übernehmen" "$(printf 'esc\x1b[1A.csv')" neu
grep -qF '„\x1B[2Kfast immer“ ist keine Antwort' "$tmp/err.txt" || fail "Zelle: $(cat "$tmp/err.txt")"
! grep -q "$(printf '\x1b')" "$tmp/err.txt" || fail "ESC auf dem Terminal"

# Output lost on a full standard output is a failure, also after the files are written.
(cd "$tmp" && "$import" --help >/dev/full) 2>"$tmp/err.txt" && fail "--help >/dev/full: Status 0"
grep -qF "Die Ausgabe lässt sich nicht schreiben." "$tmp/err.txt" || fail "/dev/full: $(cat "$tmp/err.txt")"
status=0
(cd "$tmp" && "$import" export.csv voll >/dev/full) 2>"$tmp/err.txt" || status=$?
[ "$status" -eq 1 ] || fail "Import >/dev/full: Status $status"
grep -qF "Die Ausgabe lässt sich nicht schreiben. Die Antwortdateien sind geschrieben." \
    "$tmp/err.txt" || fail "/dev/full: $(cat "$tmp/err.txt")"

# 64 MiB of separators, and a heading with 64 MiB of one-field rows under it, read in a bounded
# memory (a Gibibyte of address space), with the fault message and its status.
# AddressSanitizer reserves terabytes of address space for itself: there the limit cannot be
# set, and the ordinary build checks it; the sanitized build reads a sixteenth of the tables,
# which shows its faults as well.
limit=(prlimit --as=1073741824) size=67108864
if ldd "$import" 2>/dev/null | grep -q libasan; then limit=() size=4194304; fi
head -c "$size" /dev/zero | tr '\0' ';' >"$tmp/trenner.csv"
status=0
(cd "$tmp" && "${limit[@]}" "$import" trenner.csv neu) >"$tmp/out.txt" 2>"$tmp/err.txt" ||
    status=$?
[ "$status" -eq 5 ] || fail "64 MiB Trenner: Status $status: $(head -c 300 "$tmp/err.txt")"
grep -qF "Die Kopfzeile hat mehr als 16.384 Spalten" "$tmp/err.txt" || fail "$(cat "$tmp/err.txt")"
{
    seq -s ';' 1 96
    head -c $((size / 2 - 300)) /dev/zero | tr '\0' '\n' | sed 's/^$/1/'
} >"$tmp/zeilen.csv"
status=0
(cd "$tmp" && "${limit[@]}" "$import" zeilen.csv neu) >"$tmp/out.txt" 2>"$tmp/err.txt" ||
    status=$?
[ "$status" -eq 5 ] || fail "64 MiB Zeilen: Status $status: $(head -c 300 "$tmp/err.txt")"
[ "$(grep -c '^  Zeile ' "$tmp/err.txt")" -eq 20 ] || fail "nicht 20 Fehler gezeigt"
grep -qE '^  … und [0-9.]+ weitere \(insgesamt [0-9.]+\)\.$' "$tmp/err.txt" || fail "$(tail -2 "$tmp/err.txt")"
[ ! -e "$tmp/neu" ] || fail "Ordner neu angelegt"
echo "kalmir-import: alle Fälle bestanden"
