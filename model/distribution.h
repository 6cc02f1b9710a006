// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// How the pooled answer files answered each statement: the count of every answer level and of
// unanswered questions. Only answer records are pooled (see firstForeignStatement()), so these
// are all their codes. A single file is a group of one. Exact for any number of files.
#pragma once

#include "kalmirGLOBAL.h"

#include <QString>

#include <array>
#include <cstdint>

inline constexpr int kLevelCount = 5;

struct QuestionDistribution {
    // Files that chose level 0..4 ("fast nie" .. "fast immer").
    std::array<std::uint64_t, kLevelCount> levels{};
    // Files that left the question unanswered (code -1).
    std::uint64_t unanswered = 0;

    // Files with one of the five levels.
    std::uint64_t levelAnswers() const;
    // Every file counted: levels + unanswered, the number of participants.
    std::uint64_t total() const { return levelAnswers() + unanswered; }
    // Standard deviation of the chosen levels, in levels (0 .. 2); 0 without any level answer.
    double spread() const;

    QuestionDistribution& operator+=(const QuestionDistribution& other);
};

struct AnswerDistribution {
    std::array<QuestionDistribution, kQuestionCount> questions{};

    // Counts the codes of `record`, an answer record; a code outside -1..4 is not counted.
    void add(const AnswerRecord& record);
    const QuestionDistribution& operator[](int question) const {
        return questions[std::size_t(question - 1)];
    }
    // The statements of area 1..8 taken together.
    QuestionDistribution ofArea(int area) const;
};

// The level (0 "fast nie" .. 4 "fast immer") that an answer code stands for; -1 for an
// unanswered question and for every code the questionnaire never writes.
int answerLevel(std::int32_t code);
// What a person's answer code says: the level's name, "keine Antwort" or "ungültig".
QString answerText(std::int32_t code);

// One line for a tool tip or a table: "fast nie 1 · nur selten 0 · manchmal 2 · überwiegend 1 ·
// fast immer 1 · keine Antwort 0".
QString distributionText(const QuestionDistribution& distribution);
