// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Every answer back out as a table, for a spreadsheet, a statistics package or an archive: one
// row per answer file that an evaluation pools, a column "Datei" with the file's name, then the
// columns "1" … "96" with the level chosen (answerCellText(): empty for an unanswered statement;
// only answer records are pooled, so no other code occurs). The CSV conventions of
// csvreport.h; a name is written as spreadsheetSafeCell() writes it, so that a spreadsheet never
// takes it for a formula. kalmir-import reads such a table back into the same codes.
#pragma once

#include "rawanswers.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <tuple>

// The table as it is made, row by row: the text formatted so far waits in bytes() until it is
// taken, so that a table of any length can go out while the files are still being read.
class RawTable {
public:
    // Starts with the byte-order mark and the heading row.
    RawTable();
    void addRow(const QString& file, const AnswerRecord& record);
    // The text not yet taken.
    const QByteArray& bytes() const { return bytes_; }
    void clear() { bytes_.clear(); }

private:
    QByteArray bytes_;
    // ";" and the cell of each code from kUnanswered to the highest level.
    std::array<QByteArray, std::tuple_size_v<decltype(answerLevelNames)> + 1> cells_;
};

// The table's content: the heading row and one row per record.
QByteArray rawAnswerTable(const RawAnswers& answers);
