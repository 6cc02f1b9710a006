// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "KALMIRAusw.h"

#include "KALMIRAuswInfo.h"
#include "answerfile.h"
#include "boxes.h"
#include "evaluation.h"
#include "evaluationresult.h"
#include "kalmirGLOBAL.h"
#include "messages.h"

#include <QFileInfo>

namespace KALMIRAusw {
SingleScores areaTotal;

void resetCounters() {
    areaTotal = {};
}
} // namespace KALMIRAusw

using KALMIRAusw::areaTotal;

Tkalmirauswfrm::Tkalmirauswfrm(QWidget* parent, ChartBuild build)
    : ResultWindow(ResultWindowLayout::single(), parent, build) {
    setObjectName(QStringLiteral("Tkalmirauswfrm"));
}

void Tkalmirauswfrm::FormActivate() {
    if (!firstActivation)
        return;
    // Cleared before the first dialog opens, so that no activation while the flow's dialogs are
    // open starts it a second time.
    firstActivation = false;

    {
        Tkalmirauswinfofrm info(this);
        // The file dialog comes next: built while the user reads.
        prepareOpenDialog1(&info);
        info.exec();
    }

    const std::optional<QString> path = runOpenDialog1();
    if (!path) {
        close();
        return;
    }

    if (askConfirmation(this, QStringLiteral("Sollen die Grafiken abgespeichert werden?")))
        saveGraphics = true;

    graphicBaseName = graphicBaseNameFromPath(*path);

    if (!readAnswerFile(*path)) {
        showPlainMessage(this, fileNotOpenedText());
        close();
        return;
    }
    // An exported table, a report or a note is refused: its bytes are no answers.
    if (const std::optional<SkippedFile> foreign =
            notAnswerFile(QFileInfo(*path).fileName(), answerBuffer)) {
        showPlainMessage(this,
                         refusedAnswerFileText(foreign->name, foreign->statement, foreign->code));
        close();
        return;
    }

    const EvaluationResult result = evaluateRecord(answerBuffer);
    for (std::size_t i = 0; i < areaTotal.areaTotal.size(); ++i)
        areaTotal.areaTotal[i] = std::uint16_t(result.areaPoints[i]);
    questionAnswered = result.questionAnswered;
    addAreaBars(result.areaPercent);
    setEvaluation(makeEvaluation(*path, false, result));
}
