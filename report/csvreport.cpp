// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "csvreport.h"

#include "catalogue.h"
#include "distribution.h"
#include "messages.h"
#include "reportformat.h"

// A field without ';', '"' or a line break is returned unchanged. Otherwise it is quoted, so a;"b"
// becomes "a;""b""".
QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {

// The five level columns, "keine Antwort" and "Streuung"; the levels and the spread left empty
// unless `shown`.
QStringList distributionFields(const QuestionDistribution& d, bool shown) {
    QStringList fields;
    // One field per entry of d.levels. When held back, each is an empty string, so the row keeps
    // its width.
    for (std::uint64_t count : d.levels)
        fields << (shown ? QString::number(count) : QString());
    // The unanswered count is written even when the values are held back; only the levels and the
    // spread stay empty.
    fields << QString::number(d.unanswered) << (shown ? decimalText(d.spread()) : QString());
    return fields;
}

// A number or, held back, an empty field.
QString shownNumber(std::int64_t value, bool shown) {
    return shown ? QString::number(value) : QString();
}

} // namespace

QByteArray csvDocument(const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& fields : rows) {
        // ';' goes only between fields, never after the last one.
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i > 0)
                text += QLatin1Char(';');
            text += csvField(fields[i]);
        }
        text += QLatin1String("\r\n");
    }
    // The byte-order mark is raw bytes placed before the UTF-8 text, never part of the QString.
    return QByteArray(kCsvByteOrderMark) + text.toUtf8();
}

QStringList csvColumns(bool withPerson) {
    QStringList columns{QStringLiteral("Art"),     QStringLiteral("Nr"),
                        QStringLiteral("Bereich"), QStringLiteral("Text"),
                        QStringLiteral("Prozent"), QStringLiteral("Antworten")};
    for (const char* level : answerLevelNames)
        columns << QString::fromUtf8(level);
    columns << QStringLiteral("keine Antwort") << QStringLiteral("Streuung");
    if (withPerson)
        columns << QStringLiteral("Person Prozent") << QStringLiteral("Person Antwort");
    return columns;
}

QByteArray csvReport(const Evaluation& input, const Evaluation* person, std::uint64_t minimum) {
    const EvaluationResult& result = input.result;
    const Disclosure shown(input, minimum);
    // Note rows are padded to this count so that they have exactly as many fields as the header
    // row.
    const qsizetype columnCount = csvColumns(person != nullptr).size();
    QList<QStringList> rows;
    rows << csvColumns(person != nullptr);
    for (const AreaInfo& area : AreaTable) {
        const QString areaName = QString::fromUtf8(area.name);
        const bool areaShown = shown.area(area.number);
        // An area row puts the area's name in both Bereich and Text. Antworten stays visible even
        // when Prozent is held back.
        QStringList fields{QStringLiteral("Bereich"),
                           QString::number(area.number),
                           areaName,
                           areaName,
                           shownNumber(result.percentOfArea(area.number), areaShown),
                           QString::number(result.answeredInArea(area.number))};
        fields << distributionFields(result.distribution.ofArea(area.number), areaShown);
        // The person's area percentage appears only if the person answered something in that area.
        // "Person Antwort" stays empty on area rows, since an area has no single answer.
        if (person != nullptr)
            fields << shownNumber(person->result.percentOfArea(area.number),
                                  person->result.answeredInArea(area.number) > 0)
                   << QString();
        rows << fields;
        // The statements of an area follow directly after its area row, in the order
        // questionsOfArea() gives.
        for (int question : questionsOfArea(area.number)) {
            const bool statementShown = shown.statement(question);
            QStringList row{QStringLiteral("Aussage"),
                            QString::number(question),
                            areaName,
                            statementText(question),
                            shownNumber(result.gauge(question), statementShown),
                            QString::number(result.answeredCount(question))};
            row << distributionFields(result.distribution[question], statementShown);
            if (person != nullptr)
                row << shownNumber(person->result.gauge(question),
                                   person->result.answeredCount(question) > 0)
                    << answerText(person->result.values.code(question));
            rows << row;
        }
    }
    // Every note keeps the table's shape: the sentence in Text, every other column empty.
    const auto addNote = [&rows, columnCount](const QString& text) {
        // QStringList(columnCount) holds columnCount empty strings, so only Art (index 0) and Text
        // (index 3) are filled.
        QStringList note(columnCount);
        note[0] = QStringLiteral("Hinweis");
        note[3] = text;
        rows << note;
    };
    // Notes follow in a fixed order: the withholding sentence, then the comparison rule, then (for
    // a team only) one row per skipped file.
    if (shown.withholds())
        addNote(valuesWithheldText(minimum));
    if (person != nullptr)
        addNote(comparisonRuleText());
    if (input.team)
        for (const SkippedFile& file : result.skipped)
            addNote(file.text());
    return csvDocument(rows);
}
