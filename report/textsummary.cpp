// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "textsummary.h"

#include "catalogue.h"
#include "messages.h"
#include "nativename.h"

#include <QStringList>

QString textSummary(const Evaluation& input, const Evaluation* person) {
    QStringList lines;
    lines << QStringLiteral("%1 (%2)").arg(
        terminalText(input.name), input.team ? QStringLiteral("Team") : QStringLiteral("Person"));
    const QString notEvaluated = notEvaluatedText(input);
    if (!notEvaluated.isEmpty()) {
        lines << QStringLiteral("  ") + terminalText(notEvaluated);
    } else {
        lines << QStringLiteral("  Teilnehmer: %1").arg(input.result.participants);
        if (person != nullptr)
            lines << QStringLiteral("  %1 %2 %3")
                         .arg(QStringLiteral("Bereich"), -28)
                         .arg(QStringLiteral("Team"), 6)
                         .arg(terminalText(person->name));
        for (const AreaInfo& area : AreaTable) {
            QString line = QStringLiteral("  %1 %2 %")
                               .arg(QString::fromUtf8(area.name), -28)
                               .arg(input.result.percentOfArea(area.number), 4);
            if (person != nullptr)
                line += QStringLiteral(" %1 %").arg(person->result.percentOfArea(area.number), 4);
            lines << line;
        }
        if (!input.result.allAnswered)
            lines << QStringLiteral("  ") + missingAnswersText();
    }
    if (input.team)
        for (const QString& name : input.result.unreadable)
            lines << QStringLiteral("  ") + terminalText(unreadableFileText(name));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
