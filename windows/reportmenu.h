// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The context menu of the result window: the report of the evaluation shown, as kalmir-bericht
// writes it for the same input, saved as PDF or CSV or printed.
#pragma once

#include "evaluationresult.h"

#include <QString>

class QMenu;
class QWidget;

// The menu with "Bericht als PDF speichern…", "Werte als CSV speichern…" and "Drucken…" for
// `evaluation`; without one (before the flow has evaluated its input) the entries are disabled.
// The menu copies the evaluation; it is owned by `parent`.
QMenu* makeReportMenu(QWidget* parent, const Evaluation* evaluation);

// What the entries do, without their file or print dialogs: write the PDF or the CSV of
// `evaluation` to `path`. On failure false and the German message in `message`.
enum class ReportKind { Pdf, Csv };
bool saveReportOf(const Evaluation& evaluation, ReportKind kind, const QString& path,
                  QString* message);
