// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "textsummary.h"

#include "catalogue.h"
#include "messages.h"
#include "nativename.h"
#include "reportformat.h"

#include <QStringList>

#include <algorithm>

QString textSummary(const Evaluation& input, const Evaluation* person, std::uint64_t minimum) {
    QStringList lines;
    lines << QStringLiteral("%1 (%2)").arg(
        terminalText(input.name), input.team ? QStringLiteral("Team") : QStringLiteral("Person"));
    const QString notEvaluated = notEvaluatedText(input);
    if (!notEvaluated.isEmpty()) {
        // The reason may contain a path, so it passes through terminalText like the names do.
        lines << QStringLiteral("  ") + terminalText(notEvaluated);
    } else {
        // Disclosure decides for each area whether the team's value may be shown given `minimum`.
        // The person's column has no such minimum.
        const Disclosure shown(input, minimum);
        lines << QStringLiteral("  Teilnehmer: %1").arg(input.result.participants);
        if (person != nullptr)
            lines << QStringLiteral("  %1 %2 %3")
                         .arg(QStringLiteral("Bereich"), -28)
                         .arg(QStringLiteral("Team"), 6)
                         .arg(terminalText(person->name));
        for (const AreaInfo& area : AreaTable) {
            // Each percent cell is right-aligned in 6 columns, enough for "100 %" and for the dash
            // alike, under the 6-wide "Team" heading.
            QString line = QStringLiteral("  %1 %2")
                               .arg(QString::fromUtf8(area.name), -28)
                               .arg(percentText(input.result.percentOfArea(area.number),
                                                shown.area(area.number)),
                                    6);
            // The person's value is hidden only in an area where that person answered nothing at
            // all.
            if (person != nullptr)
                line += QStringLiteral(" %1").arg(
                    percentText(person->result.percentOfArea(area.number),
                                person->result.answeredInArea(area.number) > 0),
                    6);
            lines << line;
        }
        if (!input.result.allAnswered)
            lines << QStringLiteral("  ") + missingAnswersText();
        // The table shows areas only: the sentence where one of them is held back.
        if (std::any_of(AreaTable.begin(), AreaTable.end(),
                        [&shown](const AreaInfo& area) { return !shown.area(area.number); }))
            lines << QStringLiteral("  ") + valuesWithheldText(minimum);
        // With a person beside the team, the rule by which they were compared is always stated.
        if (person != nullptr)
            lines << QStringLiteral("  ") + comparisonRuleText();
    }
    // The files left out are listed for a team even when it was not evaluated, so the reader sees
    // what was skipped.
    if (input.team)
        for (const SkippedFile& file : input.result.skipped)
            lines << QStringLiteral("  ") + terminalText(file.text());
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
