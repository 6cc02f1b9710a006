// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rawtable.h"

#include "answertable.h"
#include "csvreport.h"
#include "spreadsheetcell.h"

#include <QStringList>

// The byte-order mark comes first, ahead of the heading row.
RawTable::RawTable()
    : bytes_(kCsvByteOrderMark) {
    QStringList heading{QStringLiteral("Datei")};
    for (int n = 1; n <= kQuestionCount; ++n)
        heading << QString::number(n);
    bytes_ += heading.join(QLatin1Char(';')).toUtf8() + "\r\n";
    // cells_[i] caches the cell for code kUnanswered + i, so index 0 is the unanswered cell.
    for (std::size_t i = 0; i < cells_.size(); ++i)
        cells_[i] = ';' + csvField(answerCellText(kUnanswered + std::int32_t(i))).toUtf8();
}

void RawTable::addRow(const QString& file, const AnswerRecord& record) {
    bytes_ += csvField(spreadsheetSafeCell(file)).toUtf8();
    for (int n = 1; n <= kQuestionCount; ++n) {
        const std::int32_t code = record.code(n);
        // The subtraction is done in 64 bits. A code below kUnanswered wraps to a huge index and
        // fails the bound check, so any code outside the cache is formatted on the spot.
        const auto index = std::size_t(std::int64_t(code) - kUnanswered);
        bytes_ +=
            index < cells_.size() ? cells_[index] : ';' + csvField(answerCellText(code)).toUtf8();
    }
    bytes_ += "\r\n";
}

QByteArray rawAnswerTable(const RawAnswers& answers) {
    RawTable table;
    // records[i] is paired with files[i] by position.
    for (std::size_t i = 0; i < answers.records.size(); ++i)
        table.addRow(answers.files[qsizetype(i)], answers.records[i]);
    return table.bytes();
}
