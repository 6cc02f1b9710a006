// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages.h"

#include "nativename.h"

#include <QLocale>

#include <cstring>

QString fileNotOpenedText() {
    return QStringLiteral("Datei lässt sich nicht öffnen");
}

QString unreadableFileText(const QString& name) {
    return QStringLiteral("Datei %1 lässt sich nicht öffnen").arg(displayFileName(name));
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

QString furtherUnreadableText(qsizetype count) {
    if (count == 1)
        return QStringLiteral("Eine weitere Datei lässt sich nicht öffnen.");
    return QStringLiteral("Weitere %1 Dateien lassen sich nicht öffnen.")
        .arg(QLocale(QLocale::German).toString(count));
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

QString cannotCreateText(const QString& name, const QString& reason) {
    return cannotCreateText(name) + QStringLiteral(": %1.").arg(reason);
}

QString systemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}
