// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "KALMIRAuswg.h"

#include "KALMIRAuswgInfo.h"
#include "boxes.h"
#include "busyscope.h"
#include "evaluationresult.h"
#include "kalmirGLOBAL.h"
#include "messages.h"
#include "nativename.h"

#include <QDir>

#include <algorithm>

namespace KALMIRAuswg {
GroupScores areaTotal;
AnswerRecord questionSum;
std::uint64_t participantCount = 0;

void resetCounters() {
    areaTotal = {};
    questionSum = {};
    participantCount = 0;
}
} // namespace KALMIRAuswg

using KALMIRAuswg::areaTotal;
using KALMIRAuswg::participantCount;
using KALMIRAuswg::questionSum;

namespace {

// Up to this many files left out get one box each and nothing else. With more, every box but the
// last also offers to end the series; the files left then share one message.
constexpr qsizetype kPlainSeriesLimit = 5;

void reportSkippedFiles(QWidget* parent, const QList<SkippedFile>& files) {
    const bool endable = files.size() > kPlainSeriesLimit;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString text = files[i].text();
        if (!endable || i + 1 == files.size()) {
            showPlainMessage(parent, text);
            continue;
        }
        if (showPlainMessageOrEnd(parent, text, QStringLiteral("&Alle weiteren überspringen")))
            continue;
        const QList<SkippedFile> rest = files.sliced(i + 1);
        const bool allUnreadable = std::all_of(rest.begin(), rest.end(),
                                               [](const SkippedFile& f) { return f.unreadable(); });
        // Names alone where all share one reason, each with its reason otherwise.
        QStringList lines;
        for (const SkippedFile& file : rest)
            lines << (allUnreadable ? displayFileName(file.name) : file.text());
        showPlainMessage(parent,
                         allUnreadable ? furtherUnreadableText(rest.size())
                                       : furtherSkippedText(rest.size()),
                         lines.join(QLatin1Char('\n')));
        return;
    }
}

} // namespace

Tkalmirauswgfrm::Tkalmirauswgfrm(QWidget* parent, ChartBuild build)
    : ResultWindow(ResultWindowLayout::group(), parent, build)
    , info_(new Tkalmirauswginfofrm(this)) {
    setObjectName(QStringLiteral("Tkalmirauswgfrm"));
    info_->hide();
}

void Tkalmirauswgfrm::FormActivate() {
    if (!firstActivation)
        return;
    // Cleared before the first dialog opens, so that no activation while the flow's dialogs are
    // open starts it a second time.
    firstActivation = false;

    // The advice on preparing the folder comes before anything is asked. The file dialog,
    // after the save question, is built while the user reads it.
    prepareOpenDialog1(info_);
    info_->exec();
    info_->hide();

    if (askConfirmation(this, QStringLiteral("Sollen die Grafiken abgespeichert werden?")))
        saveGraphics = true;

    // Leaves the chosen file's folder as the current directory.
    if (!runOpenDialog1()) {
        close();
        return;
    }
    graphicBaseName = QStringLiteral("KALMIR-Gruppe");

    const EvaluationResult result = [this] {
        // A big folder takes a while: the chart comes back at once and stays painted.
        BusyScope busy(this);
        // The current directory itself, so that a folder path that is not valid UTF-8 plays no
        // part.
        return evaluateGroupFolder(QStringLiteral("."), [&busy] { busy.keepAlive(); });
    }();
    // Closed through its frame during the scan: the program ends, nothing more is shown.
    if (!isVisible())
        return;
    // The report menu and the gauges' tool tips show this evaluation, whatever its outcome.
    setEvaluation(makeEvaluation(QDir::currentPath(), true, result));
    reportSkippedFiles(this, result.skipped);
    areaTotal.areaTotal = result.areaPoints;
    areaTotal.areaAnswered = result.areaAnswered;
    questionSum = result.values;
    participantCount = result.participants;
    questionAnswered = result.questionAnswered;

    switch (result.outcome) {
    case EvaluationResult::Outcome::NothingFound:
    case EvaluationResult::Outcome::Unreadable:
        showPlainMessage(this, nothingFoundText());
        return;
    case EvaluationResult::Outcome::Abandoned:
        showPlainMessage(this, notEnoughText());
        disableDetail();
        saveGraphics = false;
        return;
    case EvaluationResult::Outcome::Evaluated:
        break;
    }

    addAreaBars(result.areaPercent);
    appendTitleLine(QStringLiteral("%1 Teilnehmer").arg(participantCount));
    if (!result.allAnswered)
        setNotice(missingAnswersText());
    // From here on the area windows show the group's mean per statement.
    answerBuffer = questionSum;
}
