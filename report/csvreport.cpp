// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "csvreport.h"

#include "catalogue.h"
#include "distribution.h"
#include "messages.h"
#include "reportformat.h"

QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {

// The five level columns, "keine Antwort", "ungültig" and "Streuung"; the levels and the spread
// left empty unless `shown`.
QStringList distributionFields(const QuestionDistribution& d, bool shown) {
    QStringList fields;
    for (std::uint64_t count : d.levels)
        fields << (shown ? QString::number(count) : QString());
    fields << QString::number(d.unanswered) << QString::number(d.invalid)
           << (shown ? decimalText(d.spread()) : QString());
    return fields;
}

} // namespace

QByteArray csvDocument(const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& fields : rows) {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i > 0)
                text += QLatin1Char(';');
            text += csvField(fields[i]);
        }
        text += QLatin1String("\r\n");
    }
    return QByteArray(kCsvByteOrderMark) + text.toUtf8();
}

QStringList csvColumns(bool withPerson) {
    QStringList columns{QStringLiteral("Art"),     QStringLiteral("Nr"),
                        QStringLiteral("Bereich"), QStringLiteral("Text"),
                        QStringLiteral("Prozent"), QStringLiteral("Antworten")};
    for (const char* level : answerLevelNames)
        columns << QString::fromUtf8(level);
    columns << QStringLiteral("keine Antwort") << QStringLiteral("ungültig")
            << QStringLiteral("Streuung");
    if (withPerson)
        columns << QStringLiteral("Person Prozent") << QStringLiteral("Person Antwort");
    return columns;
}

QByteArray csvReport(const Evaluation& input, const Evaluation* person, std::uint64_t minimum) {
    const EvaluationResult& result = input.result;
    const bool shown = showsDistributions(input, minimum);
    QList<QStringList> rows;
    const auto addRow = [&rows](const QStringList& fields) { rows << fields; };
    addRow(csvColumns(person != nullptr));
    for (const AreaInfo& area : AreaTable) {
        const QString areaName = QString::fromUtf8(area.name);
        QStringList fields{QStringLiteral("Bereich"),
                           QString::number(area.number),
                           areaName,
                           areaName,
                           QString::number(result.percentOfArea(area.number)),
                           QString::number(result.answeredInArea(area.number))};
        fields << distributionFields(result.distribution.ofArea(area.number), shown);
        if (person != nullptr)
            fields << QString::number(person->result.percentOfArea(area.number)) << QString();
        addRow(fields);
        for (int question : questionsOfArea(area.number)) {
            QStringList row{QStringLiteral("Aussage"),
                            QString::number(question),
                            areaName,
                            statementText(question),
                            QString::number(result.gauge(question)),
                            QString::number(result.answeredCount(question))};
            row << distributionFields(result.distribution[question], shown);
            if (person != nullptr)
                row << QString::number(person->result.gauge(question))
                    << answerText(person->result.values.code(question));
            addRow(row);
        }
    }
    if (!shown) {
        // The table keeps its shape: the sentence in Text, every other column empty.
        QStringList note(csvColumns(person != nullptr).size());
        note[0] = QStringLiteral("Hinweis");
        note[3] = distributionsWithheldText(minimum);
        addRow(note);
    }
    return csvDocument(rows);
}
