// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// An organisation: every team of a folder evaluated alone and all of them pooled, with what may
// be shown of each so that no one's answers can be told, neither from a small team's values nor
// by subtracting the shown teams from the whole.
#pragma once

#include "evaluationresult.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The name of the team that the answer files lying directly in the organisation's folder form.
QString looseFilesTeamName();

// One column of the organisation: a team, or the organisation as a whole.
struct OrganisationColumn {
    enum class Withheld {
        No,
        // Fewer participants than the minimum (but at least one).
        BelowMinimum,
        // Large enough itself, withheld so that the small teams cannot be computed from the
        // organisation minus the teams shown.
        ProtectsOthers,
    };

    QString name;   // the team's folder name, looseFilesTeamName() or "Organisation"
    QString folder; // the folder read; for the loose files the organisation's folder
    EvaluationResult result;
    Withheld withheld = Withheld::No;
    // Which of its values may be shown: per area and per statement.
    std::array<bool, kAreaCount> areaShown{};
    std::array<bool, kQuestionCount> statementShown{};

    std::uint64_t participants() const { return result.participants; }
    bool shown() const { return withheld == Withheld::No; }
    // The area's percent (the group's bar) and the statement's percent (its gauge); nothing
    // where the value is withheld or no one answered.
    std::optional<std::int64_t> areaPercent(int area) const;
    std::optional<int> statementPercent(int question) const;
};

struct Organisation {
    QString path;                              // as given
    QString name;                              // the folder's name
    QDate date;                                // the day it was evaluated
    std::uint64_t minimum = kMinimumGroupSize; // the fewest answers a shown value rests on
    std::vector<OrganisationColumn> teams;     // by folder name; the loose files last
    OrganisationColumn whole;                  // every team's answer files pooled
    // "Team: message" for every file that could not be read.
    QStringList problems;

    // A team's area percent minus the organisation's, in percentage points; nothing where
    // either is not shown.
    std::optional<std::int64_t> areaDifference(const OrganisationColumn& team, int area) const;
    // Whether any value of a shown column is withheld because too few answered it.
    bool withholdsValues() const;
    // The sentence that says which teams are withheld and why, and that single values are left
    // out where too few answered; empty when nothing is withheld.
    QString withheldText() const;
};

// Evaluates the organisation in `folder`: its subfolders (not hidden, not links) are the teams,
// each pooled by the group's rules; the answer files directly in `folder` form one more team,
// looseFilesTeamName(). Values resting on fewer than `minimum` answers are withheld, and enough
// others with them that no subtraction of shown values reveals them. `problem` is set (and the
// organisation empty) when `folder` cannot be evaluated as an organisation.
Organisation evaluateOrganisation(const QString& folder, std::uint64_t minimum, QString* problem);
