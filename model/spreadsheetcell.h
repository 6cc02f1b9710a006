// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Text from outside (file names, labels, titles) in a table for spreadsheets. A spreadsheet takes
// a cell that begins with '=', '+', '-' or '@' as a formula, and one that begins with a tab or a
// carriage return loses it or is shifted; such a cell is written with a leading apostrophe, which
// spreadsheet programs show as text. A cell that begins with an apostrophe itself gets one more,
// so that the escaping can always be undone: reading a cell back removes one leading apostrophe
// whenever there is one (textOfSpreadsheetCell()).
//
// Only text from outside is escaped. Numbers the programs write ("-1", "3,5") stay as they are.
#pragma once

#include <QString>

// `text` as a cell that a spreadsheet shows as text: with a leading apostrophe when it begins
// with '=', '+', '-', '@', '\t', '\r' or '\''; otherwise unchanged.
QString spreadsheetSafeCell(const QString& text);

// The reverse of spreadsheetSafeCell(): `cell` without one leading apostrophe, if it has one.
QString textOfSpreadsheetCell(const QString& cell);
