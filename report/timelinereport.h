// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The reports of a team over time (kalmir-bericht --verlauf): a PDF, a CSV and the short table of
// the command line, all laid out from the Timeline of the model.
#pragma once

#include "timeline.h"

#include <QByteArray>
#include <QString>

class QPagedPaintDevice;

// The PDF, A4 portrait. Page 1: the evaluations with their participants, one grouped bar per
// area and evaluation (the latest in the charts' navy, the earlier ones lighter), the table of
// the area percentages with the change from the first evaluation to the last, and what such a
// change can and cannot mean. Then "Die größten Veränderungen", the statements that rose and fell
// most; then every statement per area with its value in each evaluation.
bool paintTimeline(QPagedPaintDevice& device, const Timeline& timeline);
QByteArray timelinePdf(const Timeline& timeline);

// The CSV, as the other reports write it: "Art;Nr;Bereich;Text;<label>…;Veränderung" (each label
// as spreadsheetSafeCell() writes it), eight rows
// "Bereich", 96 rows "Aussage" in catalogue order, each with its whole percent in every
// evaluation (empty where no one answered) and the change from the first to the last in
// percentage points (empty where either is empty), and one row "Teilnehmer".
QByteArray timelineCsv(const Timeline& timeline);

// The short table: one line per area with every evaluation's percent and the change, and the
// participants; labels shown with terminalText().
QString timelineSummary(const Timeline& timeline);
