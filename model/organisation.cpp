// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "organisation.h"

#include "atomicfile.h"
#include "catalogue.h"
#include "evaluation.h"
#include "groupscan.h"
#include "messages.h"
#include "nativefolder.h"
#include "nativename.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Which of a row's cells are withheld: the teams' counts of answers (or participants) behind
// their values, `forced` for cells withheld already. A cell resting on fewer than `minimum`
// answers is withheld; then, as long as the withheld cells hold answers of fewer than `minimum`
// people together, the smallest cell still shown is withheld as well, so that the whole minus
// the shown cells never gives away fewer than `minimum` answers. Returns whether the whole must
// be withheld too: when it rests on fewer than `minimum` answers itself.
struct RowSuppression {
    // Cells whose own count is from 1 to minimum - 1.
    std::vector<bool> belowMinimum;
    // Cells hidden only so that the withheld answers add up to at least minimum.
    std::vector<bool> protectsOthers;
    bool wholeWithheld = false;
};

// Example with minimum 5 and counts 2, 8, 6: the 2 is below minimum, and 2 withheld answers are
// fewer than 5, so the smallest shown cell, 6, is withheld too; 8 withheld answers end the loop.
RowSuppression suppressRow(const std::vector<std::uint64_t>& counts,
                           const std::vector<bool>& forced, std::uint64_t total,
                           std::uint64_t minimum) {
    RowSuppression row;
    row.belowMinimum.assign(counts.size(), false);
    row.protectsOthers.assign(counts.size(), false);
    std::uint64_t withheldAnswers = 0;
    const auto withheld = [&](std::size_t i) {
        return forced[i] || row.belowMinimum[i] || row.protectsOthers[i];
    };
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // A zero count is never withheld for itself, because an empty cell reveals no one. Forced
        // cells are not marked here, but their answers still count toward withheldAnswers.
        row.belowMinimum[i] = !forced[i] && counts[i] > 0 && counts[i] < minimum;
        if (withheld(i))
            withheldAnswers += counts[i];
    }
    // Also stops at zero: when nothing is withheld, no cell needs protecting.
    while (withheldAnswers > 0 && withheldAnswers < minimum) {
        std::optional<std::size_t> smallest;
        for (std::size_t i = 0; i < counts.size(); ++i)
            if (!withheld(i) && counts[i] > 0 && (!smallest || counts[i] < counts[*smallest]))
                smallest = i;
        if (!smallest)
            break; // only the whole is left, and it rests on too few answers itself
        row.protectsOthers[*smallest] = true;
        withheldAnswers += counts[*smallest];
    }
    // Decided by the whole's own count alone, independent of the cells.
    row.wholeWithheld = total < minimum;
    return row;
}

// evaluateScan() turns the pool into the column's results; evaluateOrganisation() decides
// afterwards what is withheld.
OrganisationColumn columnOf(const QString& name, const QString& folder,
                            const GroupScanResult& pool) {
    OrganisationColumn column;
    column.name = name;
    column.folder = folder;
    column.result = evaluateScan(pool);
    return column;
}

// Each team appears as its displayed name in German quotation marks with its participant count,
// and the teams are joined by commas.
QString teamsText(const std::vector<const OrganisationColumn*>& teams) {
    QStringList names;
    for (const OrganisationColumn* team : teams)
        names << QStringLiteral("„%1“ (%2 Teilnehmer)")
                     .arg(displayFileName(team->name))
                     .arg(team->participants());
    return names.join(QStringLiteral(", "));
}

} // namespace

QString looseFilesTeamName() {
    return QStringLiteral("ohne Team");
}

// Empty where the area is withheld or no one answered in it, so groupAreaPercent() is only called
// with a nonzero count.
std::optional<std::int64_t> OrganisationColumn::areaPercent(int area) const {
    const auto index = std::size_t(area - 1);
    if (!areaShown[index] || result.areaAnswered[index] == 0)
        return std::nullopt;
    return groupAreaPercent(result.areaPoints[index], result.areaAnswered[index]);
}

// Empty where the statement is withheld or unanswered; otherwise gaugeValue() gets the summed
// codes and the answer count.
std::optional<int> OrganisationColumn::statementPercent(int question) const {
    if (!statementShown[std::size_t(question - 1)] || result.answeredCount(question) == 0)
        return std::nullopt;
    return gaugeValue(result.values.code(question), std::uint32_t(result.answeredCount(question)));
}

// Empty when either side is withheld or unanswered. Otherwise it is the team's percentage minus
// the organisation's: 62 and 55 give 7.
std::optional<std::int64_t> Organisation::areaDifference(const OrganisationColumn& team,
                                                         int area) const {
    const std::optional<std::int64_t> own = team.areaPercent(area);
    const std::optional<std::int64_t> all = whole.areaPercent(area);
    if (!own || !all)
        return std::nullopt;
    return *own - *all;
}

// Looks only at columns that are shown and have participants, for single values hidden although
// answered; withheldText() reports columns withheld as a whole in sentences of their own.
bool Organisation::withholdsValues() const {
    const auto hides = [](const OrganisationColumn& column) {
        if (!column.shown() || column.participants() == 0)
            return false;
        for (int area = 1; area <= kAreaCount; ++area)
            if (!column.areaShown[std::size_t(area - 1)] && column.result.answeredInArea(area) > 0)
                return true;
        for (int question = 1; question <= kQuestionCount; ++question)
            if (!column.statementShown[std::size_t(question - 1)] &&
                column.result.answeredCount(question) > 0)
                return true;
        return false;
    };
    return hides(whole) || std::any_of(teams.begin(), teams.end(), hides);
}

// Adds one sentence for each case that applies and returns an empty text when none does; the
// closing sentence is added only after at least one other.
QString Organisation::withheldText() const {
    std::vector<const OrganisationColumn*> small, protecting;
    for (const OrganisationColumn& team : teams) {
        if (team.withheld == OrganisationColumn::Withheld::BelowMinimum)
            small.push_back(&team);
        if (team.withheld == OrganisationColumn::Withheld::ProtectsOthers)
            protecting.push_back(&team);
    }
    QStringList sentences;
    if (!whole.shown())
        sentences << QStringLiteral("Die Organisation hat weniger als %1 Teilnehmer: es erscheinen "
                                    "nur die Teilnehmerzahlen.")
                         .arg(minimum);
    if (!small.empty())
        sentences << QStringLiteral("Ohne Werte, weil sie weniger als %1 Teilnehmer haben: %2.")
                         .arg(minimum)
                         .arg(teamsText(small));
    // Skipped when the organisation itself is withheld, because only participant counts appear
    // then and nothing can be recomputed.
    if (whole.shown() && !protecting.empty())
        sentences << QStringLiteral("Ebenfalls ohne Werte, damit sich die Antworten der kleinen "
                                    "Teams nicht aus der Organisation und den übrigen Teams "
                                    "errechnen lassen: %1.")
                         .arg(teamsText(protecting));
    if (withholdsValues())
        sentences << QStringLiteral("Einzelne Werte fehlen, wo weniger als %1 Personen die Aussage "
                                    "oder den Bereich beantwortet haben oder wo sie sich sonst "
                                    "aus den übrigen Werten errechnen ließen.")
                         .arg(minimum);
    if (sentences.isEmpty())
        return {};
    sentences << QStringLiteral("So ist niemand an seinen Antworten zu erkennen.");
    return sentences.join(QLatin1Char(' '));
}

// On every failure *problem receives the reason and an empty Organisation is returned. problem is
// written without a check, so a caller must pass one.
Organisation evaluateOrganisation(const QString& folder, std::uint64_t minimum, QString* problem) {
    Organisation organisation;
    organisation.path = folder;
    organisation.minimum = minimum;
    organisation.date = QDate::currentDate();
    // By the path's text, so that a name in another encoding than UTF-8 keeps its bytes.
    organisation.name = QFileInfo(absoluteFileName(folder)).fileName();
    const QString shownFolder = displayFileName(folder);
    // entryExists() tells a file given in place of a folder from a path that names nothing.
    if (!isFolder(folder)) {
        *problem = entryExists(folder) ? QStringLiteral("%1 ist kein Ordner.").arg(shownFolder)
                                       : missingPathText(folder);
        return {};
    }
    const NativeFolder open(folder);
    const FolderNames subfolders = open.subfolders();
    if (subfolders.size() == 0) {
        *problem = QStringLiteral("%1 enthält keine Teamordner. Ein einzelnes Team wertet "
                                  "„kalmir-bericht %1“ aus.")
                       .arg(shownFolder);
        return {};
    }

    GroupScanResult all;
    // Each record goes into both the team's pool and the organisation's, so the whole is the sum
    // of all teams, loose files included.
    const auto readTeam = [&](const QString& name, const QString& teamFolder) {
        GroupScanResult pool;
        const QList<SkippedFile> skipped =
            readGroupFolder(teamFolder, [&](const QString&, const AnswerRecord& record) {
                poolRecord(pool, record);
                poolRecord(all, record);
            });
        for (const SkippedFile& file : skipped)
            organisation.problems << QStringLiteral("%1: %2").arg(displayFileName(name),
                                                                  file.text());
        return pool;
    };
    // Team folders are read in the byte order of subfolders(), and each path is built from the
    // name as the programs hold it, escapes included.
    const QDir base(folder);
    for (std::size_t i = 0; i < subfolders.size(); ++i) {
        const QString name = fileNameFromNative(subfolders[i]);
        const GroupScanResult pool = readTeam(name, base.filePath(name));
        organisation.teams.push_back(columnOf(name, base.filePath(name), pool));
    }
    // Files lying directly in the organisation folder form one more team. It is added only when at
    // least one file was read, and its scan does not enter the team folders.
    if (const GroupScanResult loose = readTeam(looseFilesTeamName(), folder);
        loose.participantCount > 0)
        organisation.teams.push_back(columnOf(looseFilesTeamName(), folder, loose));
    organisation.whole = columnOf(QStringLiteral("Organisation"), folder, all);
    // Checked only after all pooling, because team folders that hold no answer file make this a
    // failure too.
    if (all.participantCount == 0) {
        *problem = QStringLiteral("In %1 und seinen Teamordnern ist keine auswertbare Datei.")
                       .arg(shownFolder);
        return {};
    }

    // Teams first: a team withheld shows nothing at all.
    std::vector<std::uint64_t> counts;
    // Teams are first judged by participant count; nothing is forced yet, since nothing has been
    // withheld.
    for (const OrganisationColumn& team : organisation.teams)
        counts.push_back(team.participants());
    const RowSuppression teams = suppressRow(counts, std::vector<bool>(counts.size(), false),
                                             organisation.whole.participants(), minimum);
    std::vector<bool> forced(counts.size(), false);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        OrganisationColumn& team = organisation.teams[i];
        // When the organisation as a whole is below minimum, every team is withheld with it.
        if (teams.belowMinimum[i] || teams.wholeWithheld)
            team.withheld = OrganisationColumn::Withheld::BelowMinimum;
        else if (teams.protectsOthers[i])
            team.withheld = OrganisationColumn::Withheld::ProtectsOthers;
        // A team withheld now is forced in every later row, so all its values stay hidden while
        // its answers still count toward the withheld total.
        forced[i] = !team.shown();
    }
    if (teams.wholeWithheld)
        organisation.whole.withheld = OrganisationColumn::Withheld::BelowMinimum;

    // Then every value by the answers it rests on, with the same rule.
    const auto decide = [&](const auto& countOf, auto shownOf) {
        std::vector<std::uint64_t> rowCounts;
        for (const OrganisationColumn& team : organisation.teams)
            rowCounts.push_back(countOf(team));
        const RowSuppression row =
            suppressRow(rowCounts, forced, countOf(organisation.whole), minimum);
        for (std::size_t i = 0; i < rowCounts.size(); ++i) {
            OrganisationColumn& team = organisation.teams[i];
            shownOf(team) = team.shown() && !row.belowMinimum[i] && !row.protectsOthers[i];
        }
        // The organisation's value is hidden only when it is withheld as a whole or its own count
        // is below minimum.
        shownOf(organisation.whole) = organisation.whole.shown() && !row.wholeWithheld;
    };
    for (int area = 1; area <= kAreaCount; ++area) {
        const auto index = std::size_t(area - 1);
        // An area's value rests on the participants who answered in it and a statement's on its
        // answers, matching valuesWithheldText().
        decide([area](const OrganisationColumn& c) { return c.result.participantsInArea(area); },
               [index](OrganisationColumn& c) -> bool& { return c.areaShown[index]; });
    }
    for (int question = 1; question <= kQuestionCount; ++question) {
        const auto index = std::size_t(question - 1);
        decide([question](const OrganisationColumn& c) { return c.result.answeredCount(question); },
               [index](OrganisationColumn& c) -> bool& { return c.statementShown[index]; });
    }
    return organisation;
}
