// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The context menu of the result window: the report of the evaluation shown, as kalmir-bericht
// writes it for the same input, saved as PDF or CSV or printed.
#pragma once

#include "distribution.h"

#include <QString>

#include <optional>

class QMenu;
class QPoint;
class QWidget;

// The input the result window shows: the single program's answer file or the group program's
// folder; empty until the flow has chosen one. Set by the flows.
extern QString reportInput;
// Per statement how the group answered; set by the group flow, shown by the area windows' gauges
// as tool tip. Empty in the single program.
extern std::optional<AnswerDistribution> groupDistribution;

// The menu with "Bericht als PDF speichern…", "Werte als CSV speichern…", "Antworten als Tabelle
// speichern…" and "Drucken…" for `input`; each entry evaluates `input` afresh when chosen. Owned
// by `parent`.
QMenu* makeReportMenu(QWidget* parent, const QString& input);

// What the entries do, without their file or print dialogs: write the PDF, the CSV or the table
// of all answers (rawtable.h) of `input` to `path`. On failure false and the German message in
// `message`.
enum class ReportKind { Pdf, Csv, Answers };
bool saveReportOf(const QString& input, ReportKind kind, const QString& path, QString* message);
