// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportinput.h"

#include "answerfile.h"
#include "catalogue.h"
#include "distribution.h"
#include "messages.h"

#include <QFileInfo>
#include <QStringList>

ReportInput evaluateReportInput(const QString& path) {
    ReportInput input;
    input.path = path;
    const QFileInfo info(path);
    // A directory is pooled as a team; anything else goes to evaluateAnswerFile, including a path
    // that does not exist, since isDir() is false for it.
    input.team = info.isDir();
    input.date = QDate::currentDate();
    if (input.team) {
        // The folder's name is read from its absolute path, not from the path as given.
        input.name = QFileInfo(info.absoluteFilePath()).fileName();
        input.result = evaluateGroupFolder(path);
    } else {
        // completeBaseName drops only the last suffix: "a.b.txt" gives "a.b".
        input.name = info.completeBaseName();
        input.result = evaluateAnswerFile(path);
    }
    // When neither rule yields a name, as for a root directory or a file named only by its suffix,
    // "Auswertung" is used, so a title never starts empty.
    if (input.name.isEmpty())
        input.name = QStringLiteral("Auswertung");
    return input;
}

QString notEvaluatedText(const ReportInput& input) {
    // Each outcome maps to one message, and Evaluated maps to an empty string, which callers test
    // to choose their branch; the return after the switch covers a value outside the enumerators.
    switch (input.result.outcome) {
    case EvaluationResult::Outcome::Evaluated:
        return {};
    case EvaluationResult::Outcome::Unreadable:
        return unreadableFileText(input.path);
    case EvaluationResult::Outcome::NothingFound:
        return nothingFoundText();
    case EvaluationResult::Outcome::Abandoned:
        return notEnoughText();
    }
    return {};
}

QString personAnswerText(const ReportInput& person, int question) {
    // `question` indexes the distribution directly, so it must be a valid index into it. Any
    // unanswered count wins over the levels. Otherwise the lowest level with a count is named, and
    // a distribution with no counts at all reads "ungültig".
    const QuestionDistribution& d = person.result.distribution[question];
    if (d.unanswered > 0)
        return QStringLiteral("keine Antwort");
    for (std::size_t level = 0; level < d.levels.size(); ++level)
        if (d.levels[level] > 0)
            return QString::fromUtf8(answerLevelNames[level]);
    return QStringLiteral("ungültig");
}

QString textSummary(const ReportInput& input, const ReportInput* person) {
    QStringList lines;
    lines << QStringLiteral("%1 (%2)").arg(input.name, input.team ? QStringLiteral("Team")
                                                                  : QStringLiteral("Person"));
    const QString notEvaluated = notEvaluatedText(input);
    if (!notEvaluated.isEmpty()) {
        lines << QStringLiteral("  ") + notEvaluated;
    } else {
        lines << QStringLiteral("  Teilnehmer: %1").arg(input.result.participants);
        // The heading pads "Bereich" left-aligned to 28 and "Team" right-aligned to 6, which is
        // the width of an area row's number (4 wide) plus " %", so the columns line up.
        if (person != nullptr)
            lines << QStringLiteral("  %1 %2 %3")
                         .arg(QStringLiteral("Bereich"), -28)
                         .arg(QStringLiteral("Team"), 6)
                         .arg(person->name);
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
    // The unreadable files of a team are listed after either branch, so a team that could not be
    // evaluated still shows which files failed.
    if (input.team)
        for (const QString& name : input.result.unreadable)
            lines << QStringLiteral("  ") + unreadableFileText(name);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
