#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# kalmir-bericht end to end, without any display: the table, PDF and CSV of the example team,
# several inputs into one folder, the comparison, the questionnaire page, the team over time, the
# minimum group size, and every refusal with its message, its exit status and no file left behind.
# Usage: bericht_cli.sh <kalmir-bericht> <examples folder>
set -u
bericht=$1 examples=$2
# shellcheck source-path=SCRIPTDIR source=../cli.sh
source "$(dirname "$0")/../cli.sh"
cli_start "$bericht"

# no_leftovers <folder>: nothing half-written, no temporary file
no_leftovers() {
    ! ls -A "$1" | grep -q '\.part$' || fail "Zwischendatei in $1: $(ls -A "$1")"
}

expect 0 "Rückgabewerte:" --help
expect 0 "kalmir-bericht " --version
expect 0 "Teilnehmer: 5" "$examples/team"
expect 0 "Strukturkompetenz" "$examples/KALMIR.dat"

expect 0 "" --pdf "$tmp/team.pdf" --csv "$tmp/team.csv" "$examples/team"
[ "$(head -c 3 "$tmp/team.csv" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "CSV ohne BOM"
head -1 "$tmp/team.csv" | grep -qF ";fast nie;nur selten;manchmal;überwiegend;fast immer;keine Antwort;ungültig;Streuung" ||
    fail "CSV-Kopfzeile: $(head -1 "$tmp/team.csv")"
[ "$(head -c 5 "$tmp/team.pdf")" = "%PDF-" ] || fail "keine PDF-Datei"
if command -v pdftotext >/dev/null; then
    pdftotext "$tmp/team.pdf" - | grep -qF "Teilnehmer: 5" || fail "PDF ohne Teilnehmerzahl"
fi

# A folder as shells complete it, with a trailing slash, is still named by itself.
expect 0 "team (Team)" "$examples/team/"
mkdir "$tmp/schraeg"
expect 0 "" --ausgabe "$tmp/schraeg" "$examples/team/"
[ "$(ls "$tmp/schraeg")" = "$(printf 'team.csv\nteam.pdf')" ] || fail "--ausgabe mit team/: $(ls "$tmp/schraeg")"

# The printed questionnaire, with no PFAD: every statement and the five levels.
expect 0 "" --fragebogen "$tmp/fragebogen.pdf"
[ "$(head -c 5 "$tmp/fragebogen.pdf")" = "%PDF-" ] || fail "Fragebogen keine PDF-Datei"
if command -v pdftotext >/dev/null; then
    pdftotext "$tmp/fragebogen.pdf" - >"$tmp/fragebogen.txt"
    for text in "KALMIR-Fragebogen zur Selbstbewertung" "Bogen-Nr." "96." "fast nie" "nur selten" \
        "manchmal" "überwiegend" "fast immer"; do
        grep -qF "$text" "$tmp/fragebogen.txt" || fail "Fragebogen ohne \"$text\""
    done
fi
expect 0 "" --fragebogen "$tmp/titel.pdf" --titel "Team Nord,  Herbst 2026, zurück bis 20.11."
if command -v pdftotext >/dev/null; then
    pages=$(pdfinfo "$tmp/titel.pdf" | sed -n 's/^Pages: *//p')
    for page in $(seq 1 "$pages"); do
        pdftotext -f "$page" -l "$page" "$tmp/titel.pdf" - |
            grep -qF "Team Nord, Herbst 2026, zurück bis 20.11." || fail "Seite $page ohne Titelzeile"
    done
fi
expect 4 "Ordner nicht vorhanden" --fragebogen "$tmp/nicht/da.pdf"
expect 2 "Kein PFAD angegeben." --fragebogen "$tmp/f.pdf" --pdf "$tmp/x.pdf"

mkdir "$tmp/berichte"
expect 0 "" --ausgabe "$tmp/berichte" "$examples/team" "$examples/KALMIR.dat"
for f in team.pdf team.csv KALMIR.pdf KALMIR.csv; do
    [ -s "$tmp/berichte/$f" ] || fail "--ausgabe ohne $f: $(ls "$tmp/berichte")"
done
expect 0 "" --vergleich "$examples/KALMIR.dat" --csv "$tmp/vergleich.csv" "$examples/team"
head -1 "$tmp/vergleich.csv" | grep -qF "Person Prozent" || fail "Vergleich ohne Personenspalte"

# Every answer as a table: one row per pooled file, in the group's order.
expect 0 "" --rohdaten "$tmp/rohdaten.csv" "$examples/team"
[ "$(head -c 3 "$tmp/rohdaten.csv" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "Rohdaten ohne BOM"
[ "$(cut -d';' -f1 "$tmp/rohdaten.csv" | tail -n +2 | tr -d '\r' | tr '\n' ' ')" = \
    "Ahrens.dat Brandt.dat Celik.dat Dietz.dat Engel.dat " ] || fail "Rohdaten-Zeilen: $(cut -d';' -f1 "$tmp/rohdaten.csv")"
head -1 "$tmp/rohdaten.csv" | grep -qF ";95;96" || fail "Rohdaten-Kopfzeile: $(head -1 "$tmp/rohdaten.csv")"
expect 0 "" --rohdaten "$tmp/beide.csv" "$examples/team" "$examples/KALMIR.dat"
grep -qF "/team/Ahrens.dat;" "$tmp/beide.csv" && grep -qF "/KALMIR.dat;" "$tmp/beide.csv" ||
    fail "Rohdaten mehrerer Pfade ohne Pfad"
expect 2 "--rohdaten lässt sich nicht mit" --rohdaten "$tmp/r.csv" --pdf "$tmp/r.pdf" "$examples/team"
mkdir "$tmp/leer-roh"
expect 3 "Keine auswertbare Datei gefunden" --rohdaten "$tmp/r.csv" "$examples/team" "$tmp/leer-roh"
[ ! -e "$tmp/r.csv" ] || fail "Rohdaten trotz leerem Ordner geschrieben"
# The example team over time: its spring and its autumn folder.
expect 0 "Teilnehmer                        5           6" --verlauf "$examples/team" "$examples/team-herbst"
grep -qF "Prozesskompetenz               71 %        89 %         +18" "$tmp/out.txt" ||
    fail "--verlauf: $(cat "$tmp/out.txt")"
expect 0 "" --verlauf --bezeichnung "Frühjahr 2026,Herbst 2026" --pdf "$tmp/verlauf.pdf" \
    --csv "$tmp/verlauf.csv" "$examples/team" "$examples/team-herbst"
[ "$(head -c 5 "$tmp/verlauf.pdf")" = "%PDF-" ] || fail "--verlauf: keine PDF-Datei"
head -1 "$tmp/verlauf.csv" | grep -qF "Art;Nr;Bereich;Text;Frühjahr 2026;Herbst 2026;Veränderung" ||
    fail "--verlauf: CSV-Kopfzeile $(head -1 "$tmp/verlauf.csv")"
[ "$(grep -c '^Aussage;' "$tmp/verlauf.csv")" -eq 96 ] || fail "--verlauf: nicht 96 Aussagen"
if command -v pdftotext >/dev/null; then
    pdftotext "$tmp/verlauf.pdf" - | grep -qF "Die größten Veränderungen" ||
        fail "--verlauf: PDF ohne die größten Veränderungen"
fi
# The team of five shows its answer levels from five on, not from six on.
expect 0 "" --csv "$tmp/ab6.csv" --mindestgruppe 6 "$examples/team"
grep -q '^Hinweis;;;Die Verteilung der Antworten erscheint erst ab 6 Teilnehmern' "$tmp/ab6.csv" ||
    fail "--mindestgruppe 6 ohne Hinweis"
grep -q '^Hinweis;' "$tmp/team.csv" && fail "Team von 5 mit Hinweis"
# Beside a person the team's levels follow the same rule; the person's own answer stays.
expect 0 "" --vergleich "$examples/KALMIR.dat" --mindestgruppe 6 --csv "$tmp/vergleich6.csv" "$examples/team"
row=$(grep '^Aussage;1;' "$tmp/vergleich6.csv" | tr -d '\r')
[ "$(cut -d';' -f7-11 <<<"$row")" = ";;;;" ] || fail "--vergleich, ab 6: Stufen des Teams $row"
[ -n "$(cut -d';' -f16 <<<"$row")" ] || fail "--vergleich, ab 6: ohne die Antwort der Person: $row"
grep -q '^Hinweis;;;Die Verteilung' "$tmp/vergleich6.csv" || fail "--vergleich, ab 6: ohne Hinweis"

# Bad usage: status 2.
expect 2 "Kein PFAD angegeben." 
expect 2 "Unbekannte Option --farbe." --farbe "$examples/team"
expect 2 "Option --pdf braucht einen Wert." "$examples/team" --pdf
expect 2 "Option --pdf braucht einen Wert." --pdf "" "$examples/team"
expect 2 "Option --csv ist doppelt angegeben." --csv "$tmp/a.csv" --csv "$tmp/b.csv" "$examples/team"
expect 2 "Unbekannte Option -farbe." -farbe "$examples/team"
expect 2 "Option --help nimmt keinen Wert." --help=ja
expect 2 "--pdf und --csv gelten für genau einen Pfad" --pdf "$tmp/x.pdf" "$examples/team" "$examples/KALMIR.dat"
expect 2 "--vergleich braucht genau einen Ordner" --vergleich "$examples/KALMIR.dat" "$examples/KALMIR.dat"
expect 2 "--verlauf braucht mindestens zwei PFADE." --verlauf --pdf "$tmp/x.pdf" "$examples/team"
expect 2 "--bezeichnung gilt nur mit --verlauf." --bezeichnung "A,B" "$examples/team"
for minimum in 0 1001 fünf -3 " 5" 2.5; do
    expect 2 "--mindestgruppe braucht eine ganze Zahl von 1 bis 1000." --mindestgruppe "$minimum" "$examples/team"
done
# Nothing to evaluate: status 3, no file written.
mkdir "$tmp/leer"
expect 3 "Keine auswertbare Datei gefunden" --pdf "$tmp/leer.pdf" "$tmp/leer"
expect 3 "ist weder Datei noch Ordner" --csv "$tmp/fehlt.csv" "$tmp/fehlt.dat"
head -c 100 "$examples/KALMIR.dat" >"$tmp/kurz.dat"
expect 3 "lässt sich nicht öffnen" --csv "$tmp/kurz.csv" "$tmp/kurz.dat"
expect 3 "leer: Keine auswertbare Datei gefunden" --verlauf --csv "$tmp/leer.csv" "$examples/team" "$tmp/leer"
for f in leer.pdf leer.csv fehlt.csv kurz.csv x.pdf a.csv b.csv; do [ ! -e "$tmp/$f" ] || fail "$f geschrieben"; done
# Output that cannot be written: status 4, an earlier file untouched, nothing half-written.
mkdir "$tmp/ordner.pdf"
expect 4 "kann nicht erstellt werden: ist ein Ordner." --pdf "$tmp/ordner.pdf" "$examples/team"
expect 4 "Ordner nicht vorhanden" --csv "$tmp/nicht/da.csv" "$examples/team"
expect 4 "ist nicht vorhanden" --ausgabe "$tmp/nirgends" "$examples/team"
if [ "$(id -u)" -ne 0 ]; then
    mkdir "$tmp/gesperrt" && echo alt >"$tmp/gesperrt/team.csv" && chmod a-w "$tmp/gesperrt"
    expect 4 "kann nicht erstellt werden" --csv "$tmp/gesperrt/team.csv" "$examples/team"
    [ "$(cat "$tmp/gesperrt/team.csv")" = alt ] || fail "alte Datei verändert"
    no_leftovers "$tmp/gesperrt"
fi

# The questionnaire as a web page: written whole, alone; refused with every other output, a title
# without a page, a title too long; a target that cannot be written keeps what was there.
expect 0 "" --fragebogen-html "$tmp/fragebogen.html" --titel "Team Nord, Herbst 2026"
head -1 "$tmp/fragebogen.html" | grep -qx '<!DOCTYPE html>' || fail "keine HTML-Seite"
grep -qF '<p class="team">Team Nord, Herbst 2026</p>' "$tmp/fragebogen.html" || fail "Titelzeile fehlt"
expect 2 "--titel gilt nur mit --fragebogen oder --fragebogen-html." --titel "Team Nord" "$examples/team"
expect 2 "lässt sich nicht mit einem PFAD" --fragebogen-html "$tmp/f2.html" "$examples/team"
expect 2 "lässt sich nicht mit einem PFAD" --fragebogen-html "$tmp/f2.html" --csv "$tmp/f2.csv"
expect 2 "Option --titel braucht einen Wert." --fragebogen-html "$tmp/f2.html" --titel
expect 2 "Der Titel ist zu lang: höchstens 200 Zeichen." --fragebogen-html "$tmp/f2.html" \
    --titel "$(printf 'x%.0s' {1..201})"
[ ! -e "$tmp/f2.html" ] && [ ! -e "$tmp/f2.csv" ] || fail "Seite trotz falschem Aufruf geschrieben"
mkdir "$tmp/ordner.html"
expect 4 "kann nicht erstellt werden: ist ein Ordner." --fragebogen-html "$tmp/ordner.html"
expect 4 "Ordner nicht vorhanden" --fragebogen-html "$tmp/nicht/da.html"

no_leftovers "$tmp"
no_leftovers "$tmp/berichte"
echo "kalmir-bericht: alle Fälle bestanden"
