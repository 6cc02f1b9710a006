// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "csvreport.h"

#include "catalogue.h"
#include "distribution.h"
#include "reportformat.h"

namespace {

QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QStringList distributionFields(const QuestionDistribution& d) {
    QStringList fields;
    for (std::uint64_t count : d.levels)
        fields << QString::number(count);
    fields << QString::number(d.unanswered) << QString::number(d.invalid)
           << decimalText(d.spread());
    return fields;
}

} // namespace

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

QByteArray csvReport(const Evaluation& input, const Evaluation* person) {
    const EvaluationResult& result = input.result;
    QStringList rows;
    const auto addRow = [&rows](const QStringList& fields) {
        QStringList quoted;
        for (const QString& field : fields)
            quoted << csvField(field);
        rows << quoted.join(QLatin1Char(';'));
    };
    addRow(csvColumns(person != nullptr));
    for (const AreaInfo& area : AreaTable) {
        const QString areaName = QString::fromUtf8(area.name);
        QStringList fields{QStringLiteral("Bereich"),
                           QString::number(area.number),
                           areaName,
                           areaName,
                           QString::number(result.percentOfArea(area.number)),
                           QString::number(result.answeredInArea(area.number))};
        fields << distributionFields(result.distribution.ofArea(area.number));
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
            row << distributionFields(result.distribution[question]);
            if (person != nullptr)
                row << QString::number(person->result.gauge(question))
                    << answerText(person->result.values.code(question));
            addRow(row);
        }
    }
    return QByteArray("\xEF\xBB\xBF") + rows.join(QLatin1String("\r\n")).toUtf8() + "\r\n";
}
