// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Answers as a table, the way spreadsheets and online forms export them: one row per person, one
// column per statement, the first row naming the columns. Reading is pure (bytes in, records or
// a list of faults out) and touches no file, so that any program and the fuzzer can drive it.
//
// Format as read:
// - Encoding: UTF-16 with its byte-order mark; UTF-8 with or without one; Windows-1252 (what a
//   German spreadsheet writes by default) when the bytes are not valid UTF-8.
// - Separator: ';', ',' or tab, whichever of them the heading row holds most often outside
//   quotes (on a tie in that order). Fields as in RFC 4180: a quoted field may hold separators,
//   doubled quotes and line breaks; rows end with CR LF, LF or CR.
// - Columns: a heading names statement n when it is the number n, optionally after the word F,
//   Frage, Aussage or Q, alone or followed by '.', ')', ':' or a blank ("12", "F12", "Frage 12",
//   "12. Risiken …"), or when it is the statement's whole text (blanks and case ignored). A
//   heading ending in square brackets, as forms export the rows of a grid question, is judged by
//   the text in the brackets alone. Every other column is left out and its text never read.
// - Cells: the five level names (case and surrounding blanks ignored) or the digits 1 to 5 for
//   codes 0 to 4; empty, "-", "k.A." and "keine Antwort" for an unanswered statement. Rows whose
//   every field is blank are skipped.
// Rows are counted as a spreadsheet shows them: the heading row is row 1.
#pragma once

#include "kalmirGLOBAL.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// What the table held.
struct AnswerTable {
    // The encoding and the separator found: "UTF-8", "Windows-1252", "UTF-16"; ';', ',' or '\t'.
    QString encoding;
    QChar separator;
    // False when the bytes hold no heading row at all.
    bool hasHeading = false;
    // One record per data row, in row order: the 96 codes; header and trailer zero.
    std::vector<AnswerRecord> records;
    // The table row of each record.
    std::vector<int> rows;
    // The headings of the columns that are not statements, in column order; an empty heading as
    // "Spalte <letter> (ohne Überschrift)".
    QStringList leftOut;
    // Every fault of the table, in table order, as German sentences. When there is any, the
    // records must not be used.
    QStringList errors;
    // Whether some cell holds a text that is not an answer (answerCellsText() tells what is).
    bool unknownCells = false;

    bool valid() const { return errors.isEmpty(); }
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

// A spreadsheet's name of the column with 0-based index `column`: A … Z, AA, AB, …
QString columnLetters(qsizetype column);
