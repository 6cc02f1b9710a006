// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kalmirGLOBAL.h"

// Indexed by answer code: code 0 gives "fast nie", code 4 (kHighestAnswerCode) gives "fast immer".
const std::array<const char*, 5> answerLevelNames{"fast nie", "nur selten", "manchmal",
                                                  "überwiegend", "fast immer"};

AnswerRecord answerBuffer;
QString answerFile;
QuestionAnsweredTable questionAnswered;
bool saveGraphics = false;
QString graphicBaseName;
bool firstActivation = false;

// Puts every value defined here back to its zero start: an empty record, table and strings, and
// both flags false.
void resetProgramState() {
    answerBuffer = AnswerRecord{};
    answerFile.clear();
    questionAnswered.clear();
    saveGraphics = false;
    graphicBaseName.clear();
    firstActivation = false;
}
