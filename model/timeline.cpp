// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline.h"

#include "kalmirGLOBAL.h"
#include "nativename.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// "parent/name" of an input, as its folder and its own name.
QString withFolder(const Evaluation& evaluation) {
    // Takes the input's path as an absolute path; its parent folder's own name goes before the
    // input's name. For example, "/data/2025/team" named "team" gives "2025/team". At the root the
    // folder name is empty, and the bare name stays.
    const QFileInfo info(absoluteFileName(evaluation.path));
    const QString folder = QFileInfo(info.absolutePath()).fileName();
    return displayFileName(folder.isEmpty() ? evaluation.name
                                            : folder + QLatin1Char('/') + evaluation.name);
}

} // namespace

// Two passes. First, inputs whose bare names are shared by two or more get their folder prefix.
// Second, labels that are still equal are numbered.
QStringList timelineLabels(const std::vector<Evaluation>& evaluations) {
    QStringList names;
    for (const Evaluation& evaluation : evaluations)
        names << displayFileName(evaluation.name);
    QStringList labels = names;
    // The count looks at the bare names, so an input with a unique name keeps its bare name.
    for (qsizetype i = 0; i < labels.size(); ++i)
        if (names.count(names[i]) > 1)
            labels[i] = withFolder(evaluations[std::size_t(i)]);
    // The same input twice, or two folders of one name in folders of one name.
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const QString label = labels[i];
        // The first occurrence keeps its label, and the numbering starts at 2 for each label. For
        // example, three "2025/team" become "2025/team", "2025/team (2)" and "2025/team (3)".
        // `label` is copied because labels[j] is overwritten.
        for (qsizetype j = i + 1, n = 2; j < labels.size(); ++j)
            if (labels[j] == label)
                labels[j] = QStringLiteral("%1 (%2)").arg(label).arg(n++);
    }
    return labels;
}

// labels_ may be computed from evaluations_ because that member is declared, and therefore
// initialised, first.
Timeline::Timeline(std::vector<Evaluation> evaluations, QStringList labels, std::uint64_t minimum)
    : evaluations_(std::move(evaluations))
    , labels_(labels.isEmpty() ? timelineLabels(evaluations_) : std::move(labels))
    , minimum_(minimum) {
    // One Disclosure per evaluation, in the same order, so shown_[i] belongs to evaluations_[i].
    for (const Evaluation& evaluation : evaluations_)
        shown_.emplace_back(evaluation, minimum);
}

bool Timeline::withholds() const {
    return std::any_of(shown_.begin(), shown_.end(),
                       [](const Disclosure& shown) { return shown.withholds(); });
}

std::optional<std::int64_t> Timeline::areaPercent(int index, int area) const {
    if (!shown_[std::size_t(index)].area(area))
        return std::nullopt;
    return evaluation(index).result.percentOfArea(area);
}

std::optional<std::int64_t> Timeline::areaChange(int area) const {
    const std::optional<std::int64_t> first = areaPercent(0, area);
    // The last evaluation is size() - 1. With a single evaluation, first and last are the same, so
    // a shown bar changes by 0.
    const std::optional<std::int64_t> last = areaPercent(size() - 1, area);
    if (!first || !last)
        return std::nullopt;
    // Percentage points, for example 40 to 55 gives 15.
    return *last - *first;
}

std::optional<int> Timeline::statementPercent(int index, int question) const {
    const EvaluationResult& result = evaluation(index).result;
    // A statement nobody answered has no gauge, whatever the disclosure says.
    if (result.answeredCount(question) == 0 || !shown_[std::size_t(index)].statement(question))
        return std::nullopt;
    return result.gauge(question);
}

std::optional<int> Timeline::statementChange(int question) const {
    const std::optional<int> first = statementPercent(0, question);
    const std::optional<int> last = statementPercent(size() - 1, question);
    if (!first || !last)
        return std::nullopt;
    return *last - *first;
}

std::vector<int> Timeline::largestChanges(std::size_t count, int sign) const {
    std::vector<int> changed;
    // With sign 1 only rises are kept, with -1 only falls; a change of 0 is in neither.
    for (int question = 1; question <= kQuestionCount; ++question)
        if (const std::optional<int> change = statementChange(question);
            change && *change * sign > 0)
            changed.push_back(question);
    // Multiplying by sign puts the largest change first for rises and falls alike. stable_sort
    // keeps ties in ascending question order. Every question kept has a change, so the dereference
    // holds; changes are recomputed on each comparison.
    std::stable_sort(changed.begin(), changed.end(), [this, sign](int a, int b) {
        return *statementChange(a) * sign > *statementChange(b) * sign;
    });
    // For example, count 5 with three changes found returns the three.
    changed.resize(std::min(count, changed.size()));
    return changed;
}

std::vector<int> Timeline::largestRises(std::size_t count) const {
    return largestChanges(count, 1);
}

std::vector<int> Timeline::largestFalls(std::size_t count) const {
    return largestChanges(count, -1);
}
