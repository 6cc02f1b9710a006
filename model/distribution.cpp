// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "distribution.h"

#include "catalogue.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numeric>

// Only the five levels are summed, and unanswered files are left out, so this is the divisor of
// spread().
std::uint64_t QuestionDistribution::levelAnswers() const {
    return std::accumulate(levels.begin(), levels.end(), std::uint64_t{0});
}

double QuestionDistribution::spread() const {
    const std::uint64_t count = levelAnswers();
    if (count == 0)
        return 0.0;
    // Sums of whole numbers first: exact for any group size, then one division each.
    std::uint64_t sum = 0, squares = 0;
    // This is the population deviation, sqrt(E[x²] − mean²). For levels {1,0,2,1,1}: count 5, sum
    // 11, squares 33, so 6.6 − 2.2² = 1.76, giving about 1.33.
    for (std::uint64_t level = 0; level < std::uint64_t(kLevelCount); ++level) {
        sum += levels[level] * level;
        squares += levels[level] * level * level;
    }
    const double n = double(count);
    const double mean = double(sum) / n;
    // The subtraction of two doubles can fall just below zero when all answers share one level,
    // and max keeps sqrt from getting a negative argument.
    return std::sqrt(std::max(0.0, double(squares) / n - mean * mean));
}

QuestionDistribution& QuestionDistribution::operator+=(const QuestionDistribution& other) {
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] += other.levels[i];
    unanswered += other.unanswered;
    return *this;
}

// Slot i holds question i+1. A code of −1 counts as unanswered, codes 0..4 count as their level,
// and every other code is dropped.
void AnswerDistribution::add(const AnswerRecord& record) {
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const std::int32_t code = record.answers[i];
        QuestionDistribution& question = questions[i];
        if (code == kUnanswered)
            ++question.unanswered;
        else if (const int level = answerLevel(code); level >= 0)
            ++question.levels[std::size_t(level)];
    }
}

// The area's distribution is the element-wise sum of its statements' counts, through operator+=.
QuestionDistribution AnswerDistribution::ofArea(int area) const {
    QuestionDistribution sum;
    for (int question : questionsOfArea(area))
        sum += (*this)[question];
    return sum;
}

// A valid code is its own level.
int answerLevel(std::int32_t code) {
    return code >= 0 && code < kLevelCount ? int(code) : -1;
}

QString answerText(std::int32_t code) {
    if (code == kUnanswered)
        return QStringLiteral("keine Antwort");
    const int level = answerLevel(code);
    return level < 0 ? QStringLiteral("ungültig")
                     : QString::fromUtf8(answerLevelNames[std::size_t(level)]);
}

// The five levels come first, in order, then the unanswered count, all joined by " · ".
QString distributionText(const QuestionDistribution& distribution) {
    const QString separator = QStringLiteral(" · ");
    QStringList parts;
    for (std::size_t level = 0; level < distribution.levels.size(); ++level)
        parts << QStringLiteral("%1 %2")
                     .arg(QString::fromUtf8(answerLevelNames[level]))
                     .arg(distribution.levels[level]);
    parts << QStringLiteral("keine Antwort %1").arg(distribution.unanswered);
    return parts.join(separator);
}
