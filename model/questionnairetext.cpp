// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "questionnairetext.h"

#include "kalmirGLOBAL.h"

namespace {

// "„fast nie“, „nur selten“, „manchmal“, „überwiegend“ und „fast immer“".
QString levelList() {
    // Puts each level name in „…“ quotes, then joins all but the last with ", " and adds the last
    // after " und ". For example, levels a, b and c give „a“, „b“ und „c“. This needs at least one
    // level, because takeLast is called on the list.
    QStringList quoted;
    for (const char* level : answerLevelNames)
        quoted << QStringLiteral("\u201E%1\u201C").arg(QString::fromUtf8(level));
    const QString last = quoted.takeLast();
    return quoted.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
}

} // namespace

QString questionnaireTitle() {
    return QStringLiteral("KALMIR-Fragebogen zur Selbstbewertung im Projektmanagement");
}

// Every medium starts with the same two paragraphs. Screen then adds the key hint, the note on
// anonymity and answerFileReturnText, five in all. Paper adds its marking and handing-in rules,
// four in all. Browser adds the offline note, the same anonymity note and the return text, five in
// all.
QStringList questionnaireIntroduction(QuestionnaireMedium medium) {
    QStringList paragraphs;
    paragraphs << QStringLiteral(
        "Dieser Fragebogen enthält 96 Aussagen über die Projektarbeit, wie Sie sie erleben. "
        "Bitte geben Sie bei jeder Aussage an, wie oft sie nach Ihrer Erfahrung zutrifft.");
    paragraphs << QStringLiteral("Zur Wahl stehen fünf Stufen: %1. Es gibt keine richtigen oder "
                                 "falschen Antworten. Wenn Sie eine Aussage nicht beurteilen "
                                 "können, lassen Sie sie offen.")
                      .arg(levelList());
    // A value outside the three enumerators adds nothing after the two common paragraphs.
    switch (medium) {
    case QuestionnaireMedium::Screen:
        paragraphs << questionnaireKeyHint();
        paragraphs << QStringLiteral(
            "Die Antwortdatei enthält keinen Namen und nichts, was auf Sie schließen lässt: nur "
            "Ihre Antworten, den Zeitpunkt des Speicherns und die Art der Erfassung.");
        paragraphs << answerFileReturnText();
        break;
    case QuestionnaireMedium::Paper:
        paragraphs << QStringLiteral(
            "Kreuzen Sie bei jeder Aussage höchstens ein Kästchen an. Wollen Sie ein Kreuz "
            "berichtigen, malen Sie das falsche Kästchen ganz aus und kreuzen Sie das richtige "
            "an; ein ganz ausgemaltes Kästchen gilt nicht. Schreiben Sie Ihren Namen nicht auf "
            "den Bogen.");
        paragraphs << QStringLiteral(
            "Geben Sie den ausgefüllten Bogen Ihrer Teamleitung. Sie gibt die Antworten ohne "
            "Namen in den Rechner ein; die Antwortdatei enthält nichts, was auf Sie schließen "
            "lässt.");
        break;
    case QuestionnaireMedium::Browser:
        paragraphs << QStringLiteral("Diese Seite sendet nichts ins Netz; Ihre Antworten bleiben "
                                     "in diesem Browser, bis Sie sie speichern.");
        paragraphs << QStringLiteral(
            "Die Antwortdatei enthält keinen Namen und nichts, was auf Sie schließen lässt: nur "
            "Ihre Antworten, den Zeitpunkt des Speicherns und die Art der Erfassung.");
        paragraphs << answerFileReturnText();
        break;
    }
    return paragraphs;
}

QString questionnaireKeyHint() {
    // Screen introductions include this text directly, and its key description must match what the
    // questionnaire window does with those keys.
    return QStringLiteral("Mit der Tastatur geht es am schnellsten: Die Tasten 1 bis 5 wählen die "
                          "Stufe und springen zur nächsten Aussage, 0 oder Entf löscht die "
                          "Antwort.");
}

QString questionnaireTouchHint() {
    return QStringLiteral("Tippen Sie bei jeder Aussage auf die Stufe, die passt; mit „Antwort "
                          "löschen“ nehmen Sie eine Antwort zurück.");
}

// Screen and browser introductions end with this sentence; paper forms are handed in instead.
QString answerFileReturnText() {
    return QStringLiteral("Senden Sie die gespeicherte Datei \u201EKALMIR.dat\u201C an Ihre "
                          "Teamleitung; sie legt die Dateien aller Teilnehmer in einen Ordner "
                          "und wertet sie gemeinsam aus.");
}
