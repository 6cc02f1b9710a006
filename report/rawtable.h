// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Every answer back out as a table, for a spreadsheet, a statistics package or an archive: one
// row per answer file that an evaluation pools, a column "Datei" with the file's name, then the
// columns "1" … "96" with the level chosen (answerCellText(): empty for an unanswered statement;
// only answer records are pooled, so no other code occurs). The CSV conventions of
// csvreport.h. kalmir-import reads such a table back into the same codes.
#pragma once

#include "rawanswers.h"

#include <QByteArray>

// The table's content: the heading row and one row per record.
QByteArray rawAnswerTable(const RawAnswers& answers);
