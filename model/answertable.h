// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Answers as a table, the way spreadsheets and online forms export them: one row per person, one
// column per statement, the first row naming the columns. Reading is pure (bytes in, records or
// a list of faults out) and touches no file, so that any program and the fuzzer can drive it.
//
// Format as read:
// - Encoding: UTF-16 with its byte-order mark; UTF-8 with or without one; Windows-1252 (what a
//   German spreadsheet writes by default) when the bytes are not valid UTF-8.
// - Separator: a first line "sep=;" (also "sep=," and "sep=" with a tab), the hint spreadsheets
//   write and read, names it and is no row; else ';', ',' or tab, whichever of them the heading
//   row holds most often outside quotes (on a tie in that order). Fields as in RFC 4180: a quoted
//   field may hold separators, doubled quotes and line breaks; rows end with CR LF, LF or CR.
//   A field that begins with an apostrophe before '=', '+', '-', '@', tab, CR or another
//   apostrophe is that text without the apostrophe: how cells are written so that spreadsheets
//   take them as text (spreadsheetcell.h).
// - Columns: a heading names statement n when it is the number n, optionally after the word F,
//   Frage, Aussage or Q, alone or followed by '.', ')', ':' or a blank ("12", "F12", "Frage 12",
//   "12. Risiken …"), or when it is the statement's whole text (blanks and case ignored, "SS"
//   for "ß"). A heading ending in square brackets, as forms export the rows of a grid question,
//   is judged by the text in the brackets alone. Every other column is left out and its text
//   never read. A row right after the heading row whose cells under the statements all name
//   statements (question codes under the texts) is a second heading row and skipped.
// - Cells: the five level names (case and surrounding blanks ignored) or the digits 1 to 5 for
//   codes 0 to 4, also both together ("3 - manchmal", "(3) manchmal", "manchmal (3)"), when they
//   agree; empty, "-", "k.A." and "keine Antwort" for an unanswered statement. Rows whose every
//   field is blank are skipped; rows that answer no statement (a form sent empty) are skipped
//   and named.
// Rows are counted as a spreadsheet shows them: the heading row is row 1 (a "sep=" line is not
// shown by spreadsheets and not counted).
// Memory stays proportional to the table: faults, left-out headings and skipped rows are kept up
// to kKeptEntries and counted beyond, and records are kept only while the table has no fault.
#pragma once

#include "kalmirGLOBAL.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Faults, left-out headings and skipped rows kept in full; the rest are only counted.
inline constexpr qsizetype kKeptEntries = 20;
// The most columns a table may have: as many as spreadsheet programs offer.
inline constexpr qsizetype kMostColumns = 16384;

// What the table held.
struct AnswerTable {
    // The encoding and the separator found: "UTF-8", "Windows-1252", "UTF-16"; ';', ',' or '\t'.
    QString encoding;
    QChar separator;
    // False when the bytes hold no heading row at all.
    bool hasHeading = false;
    // Whether a first line "sep=…" named the separator.
    bool separatorHint = false;
    // One record per data row, in row order: the 96 codes; header and trailer zero. Empty when
    // the table has any fault.
    std::vector<AnswerRecord> records;
    // The table row of each record.
    std::vector<int> rows;
    // The headings of the columns that are not statements, in column order; an empty heading as
    // "Spalte <letter> (ohne Überschrift)"; the first kKeptEntries of leftOutCount.
    QStringList leftOut;
    qsizetype leftOutCount = 0;
    // The row of a second heading row that was skipped; 0 when there is none.
    int secondHeadingRow = 0;
    // The rows that answer no statement and were skipped; the first kKeptEntries of
    // emptyRowCount.
    std::vector<int> emptyRows;
    qsizetype emptyRowCount = 0;
    // The faults of the table, in table order, as German sentences of one line each: the first
    // kKeptEntries of errorCount.
    QStringList errors;
    qsizetype errorCount = 0;
    // Whether some cell holds a text that is not an answer (answerCellsText() tells what is).
    bool unknownCells = false;

    bool valid() const { return errorCount == 0; }
};

// Reads the table in `bytes`.
AnswerTable readAnswerTable(const QByteArray& bytes);

// The statement a column heading names, 1..96, or 0 for any other column.
int statementOfHeading(const QString& heading);

// The code a cell stands for (0..4 or kUnanswered); false for any other text.
bool answerCodeOfCell(const QString& cell, std::int32_t& code);

// The cell a table of answers holds for `code`: the level name for 0..4, empty for kUnanswered,
// "ungültig <code>" for any other code. answerCodeOfCell() reads every such cell but the last
// kind back to its code.
QString answerCellText(std::int32_t code);

// What cells may hold, in one German sentence for a user who wrote something else.
QString answerCellsText();

// What was skipped besides blank rows, as German sentences for a user: the second heading row,
// the rows without any answer.
QStringList tableNotices(const AnswerTable& table);

// "3", "3 und 5", "3, 5 und 10–96"
QString numberList(const std::vector<int>& numbers);

// A spreadsheet's name of the column with 0-based index `column`: A … Z, AA, AB, …
QString columnLetters(qsizetype column);
