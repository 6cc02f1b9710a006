// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rawtable.h"

#include "answertable.h"
#include "csvreport.h"

QByteArray rawAnswerTable(const RawAnswers& answers) {
    QList<QStringList> rows;
    rows.reserve(qsizetype(answers.records.size()) + 1);
    QStringList heading{QStringLiteral("Datei")};
    for (int n = 1; n <= kQuestionCount; ++n)
        heading << QString::number(n);
    rows << heading;
    for (std::size_t i = 0; i < answers.records.size(); ++i) {
        QStringList fields{answers.files[qsizetype(i)]};
        for (int n = 1; n <= kQuestionCount; ++n)
            fields << answerCellText(answers.records[i].code(n));
        rows << fields;
    }
    return csvDocument(rows);
}
