// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Two or more evaluations of one team over time, the earliest first: each evaluation's bars and
// gauges as it shows them alone, and what changed from the first to the last in percentage
// points. Nothing here claims that a change is more than chance: the participants may differ
// from one evaluation to the next.
#pragma once

#include "evaluationresult.h"

#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class Timeline {
public:
    // `evaluations` in the order given, each of them evaluated; `labels` names them, one each,
    // or, when empty, timelineLabels(evaluations) does. A value of an evaluation is shown only
    // where `minimum` answers carry it (Disclosure).
    explicit Timeline(std::vector<Evaluation> evaluations, QStringList labels = {},
                      std::uint64_t minimum = kMinimumGroupSize);

    int size() const { return int(evaluations_.size()); }
    const std::vector<Evaluation>& evaluations() const { return evaluations_; }
    const Evaluation& evaluation(int index) const { return evaluations_[std::size_t(index)]; }
    const Evaluation& last() const { return evaluations_.back(); }
    const QStringList& labels() const { return labels_; }
    std::uint64_t minimum() const { return minimum_; }
    // Whether some value of some evaluation is held back.
    bool withholds() const;

    // The bar of `area` (1..8) in evaluation `index`, nothing where it is held back, and its
    // change from the first evaluation to the last, where both are shown.
    std::optional<std::int64_t> areaPercent(int index, int area) const;
    std::optional<std::int64_t> areaChange(int area) const;
    // The gauge of `question` (1..96) in evaluation `index`: the mean of its answers in percent;
    // nothing where no participant answered it or where it is held back. Its change from the
    // first evaluation to the last, where both have one.
    std::optional<int> statementPercent(int index, int question) const;
    std::optional<int> statementChange(int question) const;

    // The statements whose gauge rose (fell) from the first evaluation to the last, the largest
    // change first, ties in catalogue order; at most `count` of them.
    std::vector<int> largestRises(std::size_t count) const;
    std::vector<int> largestFalls(std::size_t count) const;

private:
    std::vector<int> largestChanges(std::size_t count, int sign) const;

    std::vector<Evaluation> evaluations_;
    QStringList labels_;
    std::uint64_t minimum_;
    std::vector<Disclosure> shown_; // per evaluation
};

// The names of `evaluations` for a legend: each one's name; where two share a name, the folder
// they lie in as well ("2025/team", "2026/team"), and a number where that is the same too.
QStringList timelineLabels(const std::vector<Evaluation>& evaluations);
