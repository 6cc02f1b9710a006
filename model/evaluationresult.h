// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Everything one evaluation yields, computed once and without any window: the outcome, the bars,
// the gauges, the counters the result and area windows read, how the statements were answered
// and their rankings. The flows copy it into the program-wide variables; the reports and the
// windows' report menu show it as it is.
#pragma once

#include "answerfile.h"
#include "distribution.h"
#include "kalmirGLOBAL.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct GroupScanResult;

struct EvaluationResult {
    enum class Outcome {
        // Single: the file was read. Group: at least one file was pooled and every area has an
        // answer. Only this outcome has bars and gauges.
        Evaluated,
        // Single: the file cannot be read ("Datei lässt sich nicht öffnen") or is no answer file
        // ("… ist keine Antwortdatei: …"); `skipped` says which.
        Unreadable,
        // Group: no file of the folder could be pooled ("Keine auswertbare Datei gefunden").
        NothingFound,
        // Group: some area has no answer in any pooled file ("Keine oder nicht genügend
        // Einzelauswertungen vorhanden"); no bar, and the area windows cannot be opened.
        Abandoned,
    };

    Outcome outcome = Outcome::Unreadable;
    // The eight bars in area order, in percent and truncated as the chart shows them, 0..100
    // (only answer records are evaluated). All 0 unless Evaluated.
    std::array<std::int64_t, kAreaCount> areaPercent{};
    // Per question the gauge of its area window, 0..100. All 0 unless Evaluated.
    std::array<int, kQuestionCount> gauges{};
    // Records pooled: 1 for a readable single file, 0 for an unreadable one. An abandoned group
    // still counts the files it read.
    std::uint64_t participants = 0;
    // Per area the pooled records that answered at least one of its statements.
    std::array<std::uint64_t, kAreaCount> areaParticipants{};
    // True when at least one record was pooled and every pooled record answered every question:
    // single, no code is -1 (the single accumulation takes every other code as an answer);
    // group, no code is negative (the group's sums leave every negative code out).
    bool allAnswered = false;
    // The files not evaluated, each with its reason (cannot be read, or no answer file): the
    // single evaluation's path as given, the group's bare names in scan order (with escaped
    // bytes, see nativename.h).
    QList<SkippedFile> skipped;

    // What the accumulation leaves, filled whenever a record was pooled (an abandoned group
    // included): per area the points (the single evaluation's 16-bit total, wrapped as it
    // wraps; the group's 32-bit sum) and the answers taken (every code but -1), per question the
    // records that answered it (the divisor of its gauge).
    std::array<std::uint32_t, kAreaCount> areaPoints{};
    std::array<std::uint32_t, kAreaCount> areaAnswered{};
    QuestionAnsweredTable questionAnswered;
    // What the area windows compute their gauges from, in the answer record's layout: the single
    // evaluation's record as read, or per question the group's sum of the non-negative codes.
    AnswerRecord values{};
    // Per question how the pooled records answered it; filled whenever a record was pooled.
    AnswerDistribution distribution;

    bool evaluated() const { return outcome == Outcome::Evaluated; }
    std::int64_t percentOfArea(int area) const { return areaPercent[std::size_t(area - 1)]; }
    int gauge(int question) const { return gauges[std::size_t(question - 1)]; }
    std::uint64_t answeredCount(int question) const { return questionAnswered[question]; }
    std::uint64_t answeredInArea(int area) const { return areaAnswered[std::size_t(area - 1)]; }
    std::uint64_t participantsInArea(int area) const {
        return areaParticipants[std::size_t(area - 1)];
    }

    // The statements that at least one pooled record answered with one of the five levels, the
    // most disputed first: by spread, largest first, ties in catalogue order.
    std::vector<int> statementsBySpread() const;
    // The same statements, the strongest first: by gauge, largest first, ties in the order of
    // statementsBySpread, or in catalogue order where the spread must not show through.
    std::vector<int> statementsByGauge(bool tiesBySpread = true) const;
};

// The single evaluation of one record, by the rules of the single program.
EvaluationResult evaluateRecord(const AnswerRecord& record);
// The group evaluation of a folder's scan, by the rules of the group program.
EvaluationResult evaluateScan(const GroupScanResult& scan);

// One answer record by the rules of the group program, as a team of one: an open statement is
// left out instead of counting 0 points. Unlike a team's evaluation it keeps the values of the
// areas answered when the record leaves a whole area open; that area's bar stays 0 with no
// answer in it (answeredInArea() 0). `values` is the record as read, so that the person's answer
// to each statement stays readable.
EvaluationResult evaluateRecordAsTeam(const AnswerRecord& record);

// The single evaluation of the answer file at `path`: Unreadable when it cannot be read or is no
// answer file.
EvaluationResult evaluateAnswerFile(const QString& path);
// The group evaluation of every answer file in `folder`; `progress` as scanGroupFolder takes it.
EvaluationResult evaluateGroupFolder(const QString& folder);
EvaluationResult evaluateGroupFolder(const QString& folder, const std::function<void()>& progress);

// One evaluated input of a report or a result window: a person's answer file or a team's folder.
struct Evaluation {
    QString path;      // as given
    bool team = false; // a folder, pooled by the group's rules
    QString name;      // the file's name without its extension, or the folder's name
    QDate date;        // the day it was evaluated
    EvaluationResult result;
};

// The fewest participants of a team whose distributions are shown: below it, how many chose each
// level of a statement would point at a person to anyone who knows the team.
inline constexpr std::uint64_t kMinimumGroupSize = 5;

// Whether the distributions of `evaluation` may be shown where they need `minimum` participants:
// the level counts per statement, the spread and the statements ordered by it. Always for a
// person's own answer file, which is that person's result; for a team from `minimum` on. The
// result windows' rule; reports follow the finer one of Disclosure.
bool showsDistributions(const Evaluation& evaluation, std::uint64_t minimum = kMinimumGroupSize);

// What a report may show of an evaluation, decided once per statement and per area: counted on
// answers, not on files, since a file with one answer makes a participant but tells nothing.
// A statement's percent, level counts, spread and place in the rankings need `minimum` answers
// to it; an area's percent, level counts and spread need `minimum` participants who answered in
// it. A person's own answer file shows everything: it is that person's result.
class Disclosure {
public:
    Disclosure(const Evaluation& evaluation, std::uint64_t minimum);

    bool statement(int question) const { return statements_[std::size_t(question - 1)]; }
    bool area(int area) const { return areas_[std::size_t(area - 1)]; }
    // True when some value is held back: one that at least one answer carries.
    bool withholds() const { return withholds_; }
    // `order` without the statements held back, in its order: a ranking of what may be shown.
    std::vector<int> shownOf(const std::vector<int>& order) const;

private:
    std::array<bool, kQuestionCount> statements_{};
    std::array<bool, kAreaCount> areas_{};
    bool withholds_ = false;
};

// `result` of `path` with its name and today's date.
Evaluation makeEvaluation(const QString& path, bool team, EvaluationResult result);
// Evaluates `path`: a folder by the group's rules, anything else by the single program's.
Evaluation evaluatePath(const QString& path);
// The person's answer file at `path` as a comparison with a team sets it beside the team: by the
// team's rules, as a team of one (evaluateRecordAsTeam()), so that both follow one rule for open
// statements. The person's own evaluation (evaluatePath()) stays by the single program's rules.
Evaluation evaluateComparedPerson(const QString& path);
// Why an input was not evaluated, in the programs' own words ("Datei … lässt sich nicht öffnen",
// "Keine auswertbare Datei gefunden", "Keine oder nicht genügend Einzelauswertungen
// vorhanden"); empty when it was evaluated.
QString notEvaluatedText(const Evaluation& evaluation);
