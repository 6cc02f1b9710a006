// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Everything one evaluation yields, computed without any window and without touching the
// program-wide variables: what a face other than the result window (a report, a file) shows.
#pragma once

#include "distribution.h"
#include "kalmirGLOBAL.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

struct EvaluationResult {
    enum class Outcome {
        // Single: the file was read. Group: at least one file was pooled and every area has an
        // answer. Only this outcome has bars and gauges.
        Evaluated,
        // Single: the file cannot be read ("Datei lässt sich nicht öffnen").
        Unreadable,
        // Group: no file of the folder could be pooled ("Keine auswertbare Datei gefunden").
        NothingFound,
        // Group: some area has no answer in any pooled file ("Keine oder nicht genügend
        // Einzelauswertungen vorhanden"); no bar, and the area windows cannot be opened.
        Abandoned,
    };

    Outcome outcome = Outcome::Unreadable;
    // The eight bars in area order, in percent and truncated as the chart shows them; above
    // 100 for codes beyond 4. All 0 unless Evaluated.
    std::array<std::int64_t, kAreaCount> areaPercent{};
    // Per question the gauge of its area window, 0..100. All 0 unless Evaluated.
    std::array<int, kQuestionCount> gauges{};
    // Records pooled: 1 for a readable single file, 0 for an unreadable one. An abandoned group
    // still counts the files it read.
    std::uint64_t participants = 0;
    // True when at least one record was pooled and every pooled record answered every question:
    // single, no code is -1 (the single accumulation takes every other code as an answer);
    // group, no code is negative (the group's sums leave every negative code out).
    bool allAnswered = false;
    // The files that cannot be read: the single evaluation's path as given, the group's bare
    // names in scan order (with escaped bytes, see nativename.h).
    QStringList unreadable;
    // Per question the number of pooled records that the accumulation takes as answering it
    // (every code but -1): the divisor of its gauge.
    std::array<std::uint64_t, kQuestionCount> answered{};
    // Per question how the pooled records answered it; filled whenever a record was pooled.
    AnswerDistribution distribution;

    bool evaluated() const { return outcome == Outcome::Evaluated; }
    std::int64_t percentOfArea(int area) const { return areaPercent[std::size_t(area - 1)]; }
    int gauge(int question) const { return gauges[std::size_t(question - 1)]; }
    std::uint64_t answeredCount(int question) const { return answered[std::size_t(question - 1)]; }
};

// The single evaluation of the answer file at `path`, by the rules of the single program.
EvaluationResult evaluateAnswerFile(const QString& path);

// The group evaluation of every answer file in `folder`, by the rules of the group program.
EvaluationResult evaluateGroupFolder(const QString& folder);
