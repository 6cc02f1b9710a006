// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluationresult.h"

#include "accumulate.h"
#include "answerfile.h"
#include "catalogue.h"
#include "evaluation.h"
#include "groupscan.h"
#include "messages.h"

#include "nativefolder.h"
#include "nativename.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace {

// The gauges as the area windows compute them from the values and the answered counts.
std::array<int, kQuestionCount> gaugesOf(const AnswerRecord& values,
                                         const QuestionAnsweredTable& answered) {
    std::array<int, kQuestionCount> gauges{};
    for (int n = 1; n <= kQuestionCount; ++n)
        gauges[std::size_t(n - 1)] = gaugeValue(values.code(n), answered[n]);
    return gauges;
}

// Per area the answers taken, from the per-question counts.
std::array<std::uint32_t, kAreaCount> answersPerArea(const QuestionAnsweredTable& answered) {
    std::array<std::uint32_t, kAreaCount> perArea{};
    for (int n = 1; n <= kQuestionCount; ++n)
        perArea[std::size_t(areaOfQuestion(n) - 1)] += answered[n];
    return perArea;
}

// The outcome Evaluated with the bars and gauges of the group's rules.
void setGroupValues(EvaluationResult& result, const GroupScanResult& scan) {
    result.outcome = EvaluationResult::Outcome::Evaluated;
    for (std::size_t i = 0; i < std::size_t(kAreaCount); ++i)
        result.areaPercent[i] =
            groupAreaPercent(scan.scores.areaTotal[i], scan.scores.areaAnswered[i]);
    result.gauges = gaugesOf(scan.questionSum, scan.answered);
}

// The answer file at `path` evaluated by `rules`; Unreadable, with the reason in `skipped`, when
// it cannot be read or is no answer file.
EvaluationResult evaluateFileBy(const QString& path,
                                EvaluationResult (*rules)(const AnswerRecord&)) {
    AnswerRecord record;
    std::optional<SkippedFile> skipped = SkippedFile{path};
    if (readAnswerRecord(path, record)) {
        skipped = notAnswerFile(path, record);
        if (!skipped)
            return rules(record);
    }
    EvaluationResult result;
    result.outcome = EvaluationResult::Outcome::Unreadable;
    result.skipped << *skipped;
    return result;
}

} // namespace

std::vector<int> EvaluationResult::statementsBySpread() const {
    std::vector<int> order;
    for (int question = 1; question <= kQuestionCount; ++question)
        if (distribution[question].levelAnswers() > 0)
            order.push_back(question);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return distribution[a].spread() > distribution[b].spread();
    });
    return order;
}

std::vector<int> EvaluationResult::statementsByGauge(bool tiesBySpread) const {
    std::vector<int> order = statementsBySpread();
    if (!tiesBySpread)
        std::sort(order.begin(), order.end());
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return gauge(a) > gauge(b); });
    return order;
}

EvaluationResult evaluateRecord(const AnswerRecord& record) {
    SingleScores scores;
    EvaluationResult result;
    accumulateRecord(record, scores, result.questionAnswered);

    result.outcome = EvaluationResult::Outcome::Evaluated;
    result.participants = 1;
    result.values = record;
    for (int area = 1; area <= kAreaCount; ++area) {
        const std::uint16_t points = scores.areaTotal[std::size_t(area - 1)];
        result.areaPoints[std::size_t(area - 1)] = points;
        result.areaPercent[std::size_t(area - 1)] = singleAreaPercent(points, area);
    }
    result.areaAnswered = answersPerArea(result.questionAnswered);
    for (std::size_t area = 0; area < result.areaAnswered.size(); ++area)
        result.areaParticipants[area] = result.areaAnswered[area] > 0 ? 1 : 0;
    result.gauges = gaugesOf(record, result.questionAnswered);
    result.distribution.add(record);
    result.allAnswered = std::none_of(record.answers.begin(), record.answers.end(),
                                      [](std::int32_t code) { return code == kUnanswered; });
    return result;
}

EvaluationResult evaluateScan(const GroupScanResult& scan) {
    EvaluationResult result;
    result.participants = scan.participantCount;
    result.areaParticipants = scan.areaParticipants;
    result.skipped = scan.skipped;
    result.areaPoints = scan.scores.areaTotal;
    result.areaAnswered = scan.scores.areaAnswered;
    result.questionAnswered = scan.answered;
    result.values = scan.questionSum;
    result.distribution = scan.distribution;
    result.allAnswered = scan.participantCount > 0 && scan.allAnswered;
    if (scan.participantCount == 0) {
        result.outcome = EvaluationResult::Outcome::NothingFound;
        return result;
    }
    // Decided over the whole group, so that the outcome does not depend on the order of the
    // files: an area that no participant answered gives no bar at all.
    if (hasUnansweredArea(scan.scores)) {
        result.outcome = EvaluationResult::Outcome::Abandoned;
        return result;
    }
    setGroupValues(result, scan);
    return result;
}

EvaluationResult evaluateRecordAsTeam(const AnswerRecord& record) {
    GroupScanResult scan;
    poolRecord(scan, record);
    EvaluationResult result = evaluateScan(scan);
    // One person who left an area open still has the values of the others.
    if (result.outcome == EvaluationResult::Outcome::Abandoned)
        setGroupValues(result, scan);
    // A sum of one record is its codes, but for the open ones: the record tells them apart.
    result.values = record;
    return result;
}

EvaluationResult evaluateAnswerFile(const QString& path) {
    return evaluateFileBy(path, evaluateRecord);
}

EvaluationResult evaluateGroupFolder(const QString& folder) {
    return evaluateScan(scanGroupFolder(folder));
}

EvaluationResult evaluateGroupFolder(const QString& folder, const std::function<void()>& progress) {
    return evaluateScan(scanGroupFolder(folder, progress));
}

bool showsDistributions(const Evaluation& evaluation, std::uint64_t minimum) {
    return !evaluation.team || evaluation.result.participants >= minimum;
}

Disclosure::Disclosure(const Evaluation& evaluation, std::uint64_t minimum) {
    const EvaluationResult& result = evaluation.result;
    for (int question = 1; question <= kQuestionCount; ++question)
        statements_[std::size_t(question - 1)] =
            !evaluation.team || result.answeredCount(question) >= minimum;
    for (int area = 1; area <= kAreaCount; ++area)
        areas_[std::size_t(area - 1)] =
            !evaluation.team || result.participantsInArea(area) >= minimum;
    // Only a value that exists can be held back: a statement no one answered shows nothing
    // anyway and needs no note.
    for (int question = 1; question <= kQuestionCount; ++question)
        withholds_ = withholds_ || (!statement(question) && result.answeredCount(question) > 0);
    for (int area = 1; area <= kAreaCount; ++area)
        withholds_ = withholds_ || (!this->area(area) && result.participantsInArea(area) > 0);
}

std::vector<int> Disclosure::shownOf(const std::vector<int>& order) const {
    std::vector<int> shown;
    std::copy_if(order.begin(), order.end(), std::back_inserter(shown),
                 [this](int question) { return statement(question); });
    return shown;
}

Evaluation makeEvaluation(const QString& path, bool team, EvaluationResult result) {
    Evaluation evaluation;
    evaluation.path = path;
    evaluation.team = team;
    evaluation.date = QDate::currentDate();
    // A folder given with a trailing slash, as shells complete it, or as "..", is still named by
    // itself.
    const QFileInfo info(absoluteFileName(path));
    evaluation.name = team ? info.fileName() : info.completeBaseName();
    if (evaluation.name.isEmpty())
        evaluation.name = QStringLiteral("Auswertung");
    evaluation.result = std::move(result);
    return evaluation;
}

Evaluation evaluatePath(const QString& path) {
    const bool team = isFolder(path);
    return makeEvaluation(path, team, team ? evaluateGroupFolder(path) : evaluateAnswerFile(path));
}

Evaluation evaluateComparedPerson(const QString& path) {
    return makeEvaluation(path, false, evaluateFileBy(path, evaluateRecordAsTeam));
}

QString notEvaluatedText(const Evaluation& evaluation) {
    switch (evaluation.result.outcome) {
    case EvaluationResult::Outcome::Evaluated:
        return {};
    case EvaluationResult::Outcome::Unreadable:
        return evaluation.result.skipped.isEmpty() ? unreadableFileText(evaluation.path)
                                                   : evaluation.result.skipped.first().text();
    case EvaluationResult::Outcome::NothingFound:
        return nothingFoundText();
    case EvaluationResult::Outcome::Abandoned:
        return notEnoughText();
    }
    return {};
}
