// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluationresult.h"

#include "accumulate.h"
#include "answerfile.h"
#include "evaluation.h"
#include "groupscan.h"

#include <algorithm>

namespace {

// The gauges as the area windows compute them from an answer record (or the group's sums in
// its layout) and the per-question answered counts.
std::array<int, kQuestionCount> gaugesOf(const AnswerRecord& values,
                                         const QuestionAnsweredTable& answered) {
    std::array<int, kQuestionCount> gauges{};
    for (int n = 1; n <= kQuestionCount; ++n)
        gauges[std::size_t(n - 1)] = gaugeValue(values.code(n), answered[n]);
    return gauges;
}

std::array<std::uint64_t, kQuestionCount> countsOf(const QuestionAnsweredTable& answered) {
    std::array<std::uint64_t, kQuestionCount> counts{};
    for (int n = 1; n <= kQuestionCount; ++n)
        counts[std::size_t(n - 1)] = answered[n];
    return counts;
}

} // namespace

EvaluationResult evaluateAnswerFile(const QString& path) {
    EvaluationResult result;
    AnswerRecord record;
    if (!readAnswerRecord(path, record)) {
        result.outcome = EvaluationResult::Outcome::Unreadable;
        result.unreadable << path;
        return result;
    }
    SingleScores scores;
    QuestionAnsweredTable answered;
    accumulateRecord(record, scores, answered);

    result.outcome = EvaluationResult::Outcome::Evaluated;
    result.participants = 1;
    for (int area = 1; area <= kAreaCount; ++area)
        result.areaPercent[std::size_t(area - 1)] =
            singleAreaPercent(scores.areaTotal[std::size_t(area - 1)], area);
    result.gauges = gaugesOf(record, answered);
    result.answered = countsOf(answered);
    result.distribution.add(record);
    result.allAnswered = std::none_of(record.answers.begin(), record.answers.end(),
                                      [](std::int32_t code) { return code == kUnanswered; });
    return result;
}

EvaluationResult evaluateGroupFolder(const QString& folder) {
    const GroupScanResult scan = scanGroupFolder(folder);
    EvaluationResult result;
    result.participants = scan.participantCount;
    result.unreadable = scan.unreadable;
    result.answered = countsOf(scan.answered);
    result.distribution = scan.distribution;
    result.allAnswered = scan.participantCount > 0 && scan.allAnswered;
    if (scan.participantCount == 0) {
        result.outcome = EvaluationResult::Outcome::NothingFound;
        return result;
    }
    if (hasUnansweredArea(scan.scores)) {
        result.outcome = EvaluationResult::Outcome::Abandoned;
        return result;
    }
    result.outcome = EvaluationResult::Outcome::Evaluated;
    for (std::size_t i = 0; i < std::size_t(kAreaCount); ++i)
        result.areaPercent[i] =
            groupAreaPercent(scan.scores.areaTotal[i], scan.scores.areaAnswered[i]);
    result.gauges = gaugesOf(scan.questionSum, scan.answered);
    return result;
}
