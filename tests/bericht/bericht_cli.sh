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
head -1 "$tmp/team.csv" | grep -qF ";fast nie;nur selten;manchmal;überwiegend;fast immer;keine Antwort;Streuung" ||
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
# A link in a shared team folder to a private file: no byte of it reaches the table, the file is
# named with its reason instead.
mkdir "$tmp/geteilt"
cp "$examples/team/Ahrens.dat" "$tmp/geteilt/"
printf 'Kennwort: Sonnenblume-%.0s' $(seq 40) >"$tmp/privat.txt"
ln -s "$tmp/privat.txt" "$tmp/geteilt/Zeller.dat"
status=0
"$bericht" --rohdaten "$tmp/geteilt.csv" "$tmp/geteilt" >"$tmp/out.txt" 2>"$tmp/err.txt" || status=$?
[ "$status" -eq 0 ] || fail "--rohdaten mit privater Verknüpfung: Status $status"
grep -qF "Zeller.dat ist keine Antwortdatei: Aussage 1 hat den Wert" "$tmp/err.txt" ||
    fail "private Verknüpfung nicht genannt: $(cat "$tmp/err.txt")"
! grep -qE "Zeller|ungültig" "$tmp/geteilt.csv" || fail "private Datei in den Rohdaten: $(cat "$tmp/geteilt.csv")"
[ "$(wc -l <"$tmp/geteilt.csv")" -eq 2 ] || fail "Rohdaten-Zeilen: $(cat "$tmp/geteilt.csv")"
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
# The example organisation: Vertrieb (2) is too small, Service (5), the smallest team shown
# otherwise, is withheld with it, so that the organisation minus the others does not give
# Vertrieb away.
expect 0 "Organisation                 21" --organisation "$examples/organisation"
grep -qE "^  Vertrieb +2( +–){8}$" "$tmp/out.txt" || fail "--organisation: Vertrieb $(cat "$tmp/out.txt")"
grep -qE "^  Service +5( +–){8}$" "$tmp/out.txt" || fail "--organisation: Service $(cat "$tmp/out.txt")"
grep -qE "^  Einkauf +6( +[0-9]+ %){8}$" "$tmp/out.txt" || fail "--organisation: Einkauf $(cat "$tmp/out.txt")"
expect 0 "" --organisation "$examples/organisation" --pdf "$tmp/org.pdf" --csv "$tmp/org.csv"
head -1 "$tmp/org.csv" | grep -qF "Art;Nr;Bereich;Text;Einkauf;Entwicklung;Service;Vertrieb;Organisation" ||
    fail "--organisation: CSV-Kopfzeile $(head -1 "$tmp/org.csv")"
grep -qF "Teilnehmer;;;;6;8;5;2;21" "$tmp/org.csv" || fail "--organisation: Teilnehmerzeile"
grep -q '^Hinweis;;;.*„Vertrieb“ (2 Teilnehmer).*„Service“ (5 Teilnehmer)' "$tmp/org.csv" ||
    fail "--organisation: Hinweis $(grep Hinweis "$tmp/org.csv")"
if command -v pdftotext >/dev/null; then
    pdftotext "$tmp/org.pdf" - | grep -qF "Abstand zur Organisation" ||
        fail "--organisation: PDF ohne Abstand zur Organisation"
fi
expect 3 "enthält keine Teamordner" --organisation "$examples/team"
# A report is never written where the organisation's next evaluation would read it.
cp -r "$examples/organisation" "$tmp/org"
for target in "$tmp/org/Einkauf/bericht.csv" "$tmp/org/bericht.csv"; do
    expect 4 "liegt im ausgewerteten Ordner" --organisation "$tmp/org" --csv "$target"
    [ ! -e "$target" ] || fail "--organisation: Bericht im ausgewerteten Ordner $target"
done
expect 2 "lässt sich nicht mit --verlauf" --organisation "$examples/organisation" --verlauf

# The team of five shows its values where five answered, not from six on: of the statement one
# member left open, nothing but its answers.
expect 0 "" --csv "$tmp/ab6.csv" --mindestgruppe 6 "$examples/team"
grep -q '^Hinweis;;;Damit niemand an seinen Antworten zu erkennen ist, erscheinen die Werte einer Aussage erst ab 6 Antworten' "$tmp/ab6.csv" ||
    fail "--mindestgruppe 6 ohne Hinweis"
[ "$(grep -c '^Aussage;[0-9]*;[^;]*;[^;]*;;' "$tmp/ab6.csv")" -eq 96 ] || fail "--mindestgruppe 6 mit Prozent"
[ "$(grep -c '^Aussage;[0-9]*;[^;]*;[^;]*;;' "$tmp/team.csv")" -eq 1 ] ||
    fail "Team von 5: nicht genau eine Aussage zurückgehalten"
grep -q '^Hinweis;;;Damit niemand' "$tmp/team.csv" || fail "Team von 5 ohne Hinweis"
# Beside a person the team's levels follow the same rule; the person's own answer stays.
expect 0 "" --vergleich "$examples/KALMIR.dat" --mindestgruppe 6 --csv "$tmp/vergleich6.csv" "$examples/team"
row=$(grep '^Aussage;1;' "$tmp/vergleich6.csv" | tr -d '\r')
[ "$(cut -d';' -f7-11 <<<"$row")" = ";;;;" ] || fail "--vergleich, ab 6: Stufen des Teams $row"
[ -n "$(cut -d';' -f15 <<<"$row")" ] || fail "--vergleich, ab 6: ohne die Antwort der Person: $row"
grep -q '^Hinweis;;;Damit niemand' "$tmp/vergleich6.csv" || fail "--vergleich, ab 6: ohne Hinweis"
grep -q '^Hinweis;;;Im Vergleich ist die Person wie ein Team aus einer Person gerechnet' "$tmp/vergleich6.csv" ||
    fail "--vergleich ohne Satz zur Regel"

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

# Nothing a file name says reaches a spreadsheet as a formula or a terminal as a command.
mkdir "$tmp/formel"
cp "$examples/team/Ahrens.dat" "$tmp/formel/=HYPERLINK(\"http:__x\";\"y\").dat"
cp "$examples/team/Brandt.dat" "$tmp/formel/-2+3.dat"
cp "$examples/team/Celik.dat" "$tmp/formel/Celik.dat"
esc=$'a\e[2Kb.dat'
head -c 100 "$examples/KALMIR.dat" >"$tmp/formel/$esc"
(cd "$tmp" && "$bericht" --rohdaten formel.csv formel) >/dev/null 2>&1
names=$(cut -d';' -f1 "$tmp/formel.csv" | tr -d '\r' | tail -n +2 | grep -v HYPERLINK)
[ "$names" = "$(printf '%s\n' "'-2+3.dat" Celik.dat)" ] || fail "--rohdaten: Namen $names"
grep -qF "\"'=HYPERLINK(\"\"http:__x\"\";\"\"y\"\").dat\";" "$tmp/formel.csv" ||
    fail "--rohdaten: =HYPERLINK nicht als Text: $(grep -a HYPERLINK "$tmp/formel.csv")"
# The answers themselves stay what they are: a level's name or empty, never escaped.
! cut -d';' -f3- "$tmp/formel.csv" | grep -q "'" || fail "--rohdaten: Antwort mit Apostroph"
expect 0 "" --verlauf --csv "$tmp/formel-verlauf.csv" --bezeichnung "=1+1,@A" "$examples/team" \
    "$examples/team-herbst"
head -1 "$tmp/formel-verlauf.csv" | grep -qF "Text;'=1+1;'@A;Veränderung" ||
    fail "--verlauf: Bezeichnungen als Formel: $(head -1 "$tmp/formel-verlauf.csv")"
grep -q "^Bereich;2;.*;+\?-\?[0-9]*"$'\r'"\$" "$tmp/formel-verlauf.csv" || fail "--verlauf: Veränderung keine Zahl"
while IFS='|' read -r status args; do
    # shellcheck disable=SC2086
    (cd "$tmp" && "$bericht" $args) >"$tmp/out.txt" 2>"$tmp/err.txt"
    ! grep -q $'\e' "$tmp/out.txt" "$tmp/err.txt" || fail "$args: ESC ungeschützt im Terminal"
    grep -qF 'a\x1B[2Kb.dat' "$tmp/out.txt" "$tmp/err.txt" ||
        fail "$args: ESC nicht gezeigt: $(cat "$tmp/out.txt" "$tmp/err.txt")"
done <<'CASES'
table|formel
rohdaten|--rohdaten formel2.csv formel
csv|--csv formel3.csv formel
file itself|formel/a*b.dat
CASES

# An output never replaces an input, nor lands where the next evaluation would read it.
mkdir "$tmp/eingabe" "$tmp/eingabe/unter"
cp "$examples/team/"*.dat "$tmp/eingabe/"
ln -s eingabe "$tmp/verweis"
before=$(cat "$tmp/eingabe/"*.dat | md5sum)
while IFS='|' read -r text args; do
    # shellcheck disable=SC2086
    expect 4 "$text" $args
done <<'CASES'
liegt im ausgewerteten Ordner eingabe|--csv eingabe/Ahrens.dat eingabe
liegt im ausgewerteten Ordner eingabe|--pdf eingabe/bericht.pdf eingabe
liegt im ausgewerteten Ordner verweis|--pdf verweis/bericht.pdf eingabe
liegt im ausgewerteten Ordner ./eingabe/.|--rohdaten ./eingabe/./roh.csv eingabe
liegt im ausgewerteten Ordner eingabe|--fragebogen eingabe/bogen.pdf eingabe
liegt im ausgewerteten Ordner eingabe|--verlauf --csv eingabe/v.csv eingabe eingabe/Ahrens.dat
ist eine der ausgewerteten Dateien|--csv eingabe/Ahrens.dat eingabe/Ahrens.dat
ist eine der ausgewerteten Dateien|--csv verweis/Brandt.dat --vergleich eingabe/Brandt.dat eingabe/unter
Ordner eingabe wird ausgewertet|--ausgabe eingabe eingabe
Ordner ./verweis/ wird ausgewertet|--ausgabe ./verweis/ eingabe/Ahrens.dat eingabe
CASES
[ "$(cat "$tmp/eingabe/"*.dat | md5sum)" = "$before" ] && [ "$(find "$tmp/eingabe" -mindepth 1 -maxdepth 1 | wc -l)" -eq 6 ] ||
    fail "Eingabe verändert: $(ls "$tmp/eingabe")"
# Where the evaluation does not look (hidden names, pictures, subfolders), a report may go.
expect 0 "" --csv eingabe/.bericht.csv eingabe
expect 0 "" --pdf eingabe/unter/bericht.pdf eingabe
expect 0 "" --csv eingabe/Bericht.jpg.csv eingabe

# Names as the system stores them: a folder named in Latin-1, as input and as output.
latin=$'Gr\xfcn'
mkdir "$tmp/$latin" "$tmp/aus-$latin"
cp "$examples/team/"*.dat "$tmp/$latin/"
expect 0 'Gr\xFCn (Team)' "$latin"
expect 0 "" --ausgabe "aus-$latin" "$latin"
[ -s "$tmp/aus-$latin/$latin.pdf" ] && [ -s "$tmp/aus-$latin/$latin.csv" ] ||
    fail "Latin-1: $(find "$tmp/aus-$latin" | od -c | head -3)"
expect 0 "" --rohdaten "$latin.csv" "$latin"
[ -s "$tmp/$latin.csv" ] || fail "Latin-1: --rohdaten nicht unter seinem Namen"
expect 4 "ausgewerteten Ordner Gr\xFCn" --csv "$latin/x.csv" "$latin"

# Lost output is no success, whatever is written to standard output.
if [ -w /dev/full ]; then
    for args in "$examples/team" --help --version "--verlauf $examples/team $examples/team-herbst"; do
        status=0
        # shellcheck disable=SC2086
        "$bericht" $args >/dev/full 2>"$tmp/err.txt" || status=$?
        [ "$status" -eq 1 ] || fail "$args >/dev/full: Status $status"
        grep -qF "Die Standardausgabe lässt sich nicht schreiben" "$tmp/err.txt" ||
            fail "$args >/dev/full: $(cat "$tmp/err.txt")"
    done
fi

# The title counts characters as a reader does: 200 emoji fit, 201 do not.
emoji() { printf '😀%.0s' $(seq "$1"); }
expect 0 "" --fragebogen-html "$tmp/emoji.html" --titel "$(emoji 200)"
expect 2 "Der Titel ist zu lang: höchstens 200 Zeichen." --fragebogen-html "$tmp/emoji2.html" \
    --titel "$(emoji 201)"

# The team over time with 30 evaluations: every label in the chart, the table and the legends,
# the footer on every page, no word under the footer's line or past the margins; 31 refused.
runs=()
for i in $(seq -w 1 31); do
    mkdir "$tmp/runde-$i" && cp "$examples/team/"*.dat "$tmp/runde-$i/"
    runs+=("runde-$i")
done
expect 2 "--verlauf nimmt höchstens 30 PFADE" --verlauf --pdf "$tmp/v31.pdf" "${runs[@]}"
expect 0 "" --verlauf --pdf "$tmp/v30.pdf" "${runs[@]:0:30}"
if command -v pdftotext >/dev/null; then
    pdftotext "$tmp/v30.pdf" "$tmp/v30.txt"
    for i in $(seq -w 1 30); do
        [ "$(grep -c "runde-$i" "$tmp/v30.txt")" -ge 11 ] ||
            fail "--verlauf mit 30: runde-$i $(grep -c "runde-$i" "$tmp/v30.txt")-mal"
    done
    pages=$(pdfinfo "$tmp/v30.pdf" | awk '/^Pages:/ {print $2}')
    [ "$(grep -c "Seite [0-9]*$" "$tmp/v30.txt")" -eq "$pages" ] || fail "--verlauf mit 30: Fußzeile fehlt"
    # Words of the page (the footer starts at 792 pt) end above 784 pt, within the margins.
    pdftotext -bbox "$tmp/v30.pdf" - | awk -F'"' '/<word / && ($4 < 790 && $8 > 784 || $6 > 555 || $2 < 40) {
        print; bad = 1 } END { exit bad }' >"$tmp/bbox.txt" ||
        fail "--verlauf mit 30: abgeschnitten: $(head -3 "$tmp/bbox.txt")"
fi

no_leftovers "$tmp"
no_leftovers "$tmp/berichte"
echo "kalmir-bericht: alle Fälle bestanden"
