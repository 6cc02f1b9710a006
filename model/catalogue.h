// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The eight competence areas and the 96 statements of the questionnaire.
#pragma once

#include "kalmirGLOBAL.h"

#include <QString>

#include <array>
#include <string>
#include <vector>

struct AreaInfo {
    int number;               // 1..8
    const char* name;         // menu button and window caption
    const char* chartLabel;   // category text of the area's bar
    const char* exportSuffix; // appended to the picture base name
    int questionCount;
    int attainablePoints; // kPointsPerQuestion per question
};

struct QuestionInfo {
    int number;                       // 1..96
    int area;                         // 1..8
    int lineCount;                    // 1..3 display lines
    std::array<const char*, 3> lines; // UTF-8; unused lines are nullptr
};

extern const std::array<AreaInfo, kAreaCount> AreaTable;
extern const std::array<QuestionInfo, kQuestionCount> QuestionCatalogue;

// Look-ups by 1-based number.
const AreaInfo& areaInfo(int area);
const QuestionInfo& questionInfo(int question);
int areaOfQuestion(int question);
// The questions of an area in display order (ascending).
std::vector<int> questionsOfArea(int area);
// The whole statement of a question in one line, without its number, as the reports print it and
// a screen reader reads it: the display lines joined, a word split at a line end ("abge-" /
// "stimmt") whole again.
QString statementText(int question);
