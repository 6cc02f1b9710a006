// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// One input of a report: an answer file (a person) or a folder (a team), evaluated by the rules
// of the single or the group program, and what a report says about it.
#pragma once

#include "evaluationresult.h"
#include "messages.h"

#include <QDate>
#include <QString>

struct ReportInput {
    QString path;      // as given
    bool team = false; // a folder, pooled like the group program does
    QString name;      // the file's name without extension, or the folder's name
    QDate date;        // the day the report was made
    EvaluationResult result;
};

// Evaluates `path`: a folder with evaluateGroupFolder, anything else with evaluateAnswerFile.
ReportInput evaluateReportInput(const QString& path);

// Why there is no report for an input that was not evaluated, in the programs' own words
// ("Datei … lässt sich nicht öffnen", "Keine auswertbare Datei gefunden", "Keine oder nicht
// genügend Einzelauswertungen vorhanden"); empty when it was evaluated.
QString notEvaluatedText(const ReportInput& input);

// The level a person chose for `question`, "keine Antwort" or "ungültig".
QString personAnswerText(const ReportInput& person, int question);

// A short German table for a terminal: name, participants, the eight area percentages, the
// notice when answers are missing and the unreadable files; with `person`, its percentages
// beside the team's.
QString textSummary(const ReportInput& input, const ReportInput* person = nullptr);
