// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages.h"

#include "nativename.h"

#include <QLocale>

#include <cstring>

QString fileNotOpenedText() {
    return QStringLiteral("Datei lässt sich nicht öffnen");
}

// The name passes through displayFileName(), so escaped bytes appear as "\x" and two hex digits
// rather than as lone surrogates that cannot be shown.
QString unreadableFileText(const QString& name) {
    return QStringLiteral("Datei %1 lässt sich nicht öffnen").arg(displayFileName(name));
}

// Example: name "a.dat", statement 7 and code 9 give "a.dat ist keine Antwortdatei: Aussage 7 hat
// den Wert 9".
QString notAnswerFileText(const QString& name, int statement, std::int32_t code) {
    return QStringLiteral("%1 ist keine Antwortdatei: Aussage %2 hat den Wert %3")
        .arg(displayFileName(name))
        .arg(statement)
        .arg(code);
}

// Built on notAnswerFileText(), so both texts name the file, statement and code the same way; the
// added sentence brings its own full stop.
QString refusedAnswerFileText(const QString& name, int statement, std::int32_t code) {
    return notAnswerFileText(name, statement, code) +
           QStringLiteral(". Bitte eine Antwortdatei wählen, wie sie der Fragebogen speichert.");
}

QString missingPathText(const QString& path) {
    return QStringLiteral("%1 ist weder Datei noch Ordner.").arg(displayFileName(path));
}

QString nothingFoundText() {
    return QStringLiteral("Keine auswertbare Datei gefunden");
}

QString notEnoughText() {
    return QStringLiteral("Keine oder nicht genügend Einzelauswertungen vorhanden");
}

QString missingAnswersText() {
    return QStringLiteral(
        "Es wurden nicht alle Fragen beantwortet, daher ist diese Grafik nicht genau");
}

// A count of one gets its own wording; any other count is written with German digit grouping, so
// 1234 appears as "1.234".
QString furtherUnreadableText(qsizetype count) {
    if (count == 1)
        return QStringLiteral("Eine weitere Datei lässt sich nicht öffnen.");
    return QStringLiteral("Weitere %1 Dateien lassen sich nicht öffnen.")
        .arg(QLocale(QLocale::German).toString(count));
}

// Same rule as furtherUnreadableText(): singular wording for one, German grouping for any other
// count.
QString furtherSkippedText(qsizetype count) {
    if (count == 1)
        return QStringLiteral("Eine weitere Datei wird nicht ausgewertet.");
    return QStringLiteral("Weitere %1 Dateien werden nicht ausgewertet.")
        .arg(QLocale(QLocale::German).toString(count));
}

// The number is formatted once and fills both %1 markers, because arg() replaces every occurrence
// of the lowest marker; with minimum 5 both places read "5".
QString valuesWithheldText(std::uint64_t minimum) {
    const QString number = QLocale(QLocale::German).toString(qulonglong(minimum));
    return QStringLiteral("Damit niemand an seinen Antworten zu erkennen ist, erscheinen die Werte "
                          "einer Aussage erst ab %1 Antworten und die eines Bereichs erst ab %1 "
                          "Teilnehmern, die darin geantwortet haben. Ein zurückgehaltener Wert "
                          "erscheint als „–“.")
        .arg(number);
}

QString comparisonRuleText() {
    return QStringLiteral("Im Vergleich ist die Person wie ein Team aus einer Person gerechnet: "
                          "Offene Aussagen zählen nicht mit, wie im Team (in ihrer eigenen "
                          "Auswertung zählen sie 0 Punkte).");
}

QString distributionsWithheldText(std::uint64_t minimum) {
    return QStringLiteral("Die Verteilung der Antworten erscheint erst ab %1 Teilnehmern, damit "
                          "niemand an seinen Antworten zu erkennen ist.")
        .arg(QLocale(QLocale::German).toString(qulonglong(minimum)));
}

QString cannotCreateText(const QString& name) {
    return QStringLiteral("Datei %1 kann nicht erstellt werden").arg(displayFileName(name));
}

QString reportNotMadeText(const QString& name) {
    return QStringLiteral("Der Bericht %1 lässt sich nicht erzeugen.").arg(displayFileName(name));
}

// Appends ": reason." to the short form, so the reason follows the name without repeating "Datei".
QString cannotCreateText(const QString& name, const QString& reason) {
    return cannotCreateText(name) + QStringLiteral(": %1.").arg(reason);
}

// std::strerror() returns text in the locale's byte encoding, so it is decoded with
// fromLocal8Bit() rather than as UTF-8.
QString systemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}
