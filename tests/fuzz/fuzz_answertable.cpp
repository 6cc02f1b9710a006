// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: arbitrary bytes as a table of answers, read in memory. The reader either
// yields records or a list of faults, never crashes and never writes; what it yields keeps its
// promises (what it keeps is bounded, no record of a faulty table, nothing a terminal would act
// on in its texts), records written back as a table read back to the same codes, and a heading
// written spreadsheet-safe reads back as it was.
#include "answertable.h"
#include "fuzzcheck.h"
#include "nativename.h"
#include "spreadsheetcell.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::size_t kRoundTripRows = 8;

void checkTable(const AnswerTable& table) {
    require(table.records.size() == table.rows.size(), "eine Zeilennummer je Datensatz");
    require(table.separator == QLatin1Char(';') || table.separator == QLatin1Char(',') ||
                table.separator == QLatin1Char('\t'),
            "Trenner ist Semikolon, Komma oder Tabulator");
    require(table.encoding == QLatin1String("UTF-8") ||
                table.encoding == QLatin1String("Windows-1252") ||
                table.encoding == QLatin1String("UTF-16"),
            "bekannte Kodierung");
    if (!table.hasHeading)
        require(table.records.empty() && table.errors.isEmpty() && table.leftOut.isEmpty(),
                "ohne Kopfzeile weder Datensätze noch Fehler");
    require(table.errors.size() == std::min(table.errorCount, kKeptEntries),
            "die ersten 20 Fehler behalten, alle gezählt");
    require(table.leftOut.size() == std::min(table.leftOutCount, kKeptEntries),
            "die ersten 20 übergangenen Spalten behalten");
    require(qsizetype(table.emptyRows.size()) == std::min(table.emptyRowCount, kKeptEntries),
            "die ersten 20 leeren Zeilen behalten");
    require(table.valid() || table.records.empty(), "keine Datensätze einer fehlerhaften Tabelle");
    require(std::is_sorted(table.emptyRows.begin(), table.emptyRows.end()),
            "leere Zeilen aufsteigend");
    const auto printable = [](const QString& text) {
        return std::none_of(text.begin(), text.end(), [](QChar c) {
            return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0);
        });
    };
    for (const QString& text : table.errors + table.leftOut + tableNotices(table))
        require(printable(text), "kein Steuerzeichen in Meldungen");
    int previous = 1;
    for (std::size_t i = 0; i < table.records.size(); ++i) {
        require(table.rows[i] > previous, "Zeilen aufsteigend nach der Kopfzeile");
        previous = table.rows[i];
        if (!table.valid())
            continue;
        for (const std::int32_t code : table.records[i].answers)
            require(code >= kUnanswered && code <= 4, "nur Codes -1 bis 4");
        const AnswerRecord empty;
        require(table.records[i].header == empty.header &&
                    table.records[i].trailer == empty.trailer,
                "Kopf und Ende leer");
    }
    for (const QString& error : table.errors)
        require(!error.isEmpty() && !error.contains(QLatin1Char('\n')), "Fehler in einer Zeile");
}

// The text as the heading of a column beside the 96 statements, written spreadsheet-safe and
// quoted: left out under its own text.
void checkSpreadsheetSafeHeading(const QString& text) {
    const QString simple = text.simplified();
    if (simple.isEmpty() || statementOfHeading(textOfSpreadsheetCell(text)) != 0 ||
        statementOfHeading(text) != 0)
        return;
    QString cell = spreadsheetSafeCell(text);
    cell.replace(QLatin1Char('"'), QLatin1String("\"\""));
    QStringList heading{QLatin1Char('"') + cell + QLatin1Char('"')};
    QStringList row{QStringLiteral("x")};
    for (int n = 1; n <= kQuestionCount; ++n) {
        heading << QString::number(n);
        row << QStringLiteral("3");
    }
    const AnswerTable table = readAnswerTable(
        (heading.join(QLatin1Char(';')) + QLatin1String("\r\n") + row.join(QLatin1Char(';')))
            .toUtf8());
    require(table.valid() && table.leftOut.size() == 1 &&
                table.leftOut.first() == terminalText(simple),
            "Überschrift kommt zurück, wie sie war");
}

// The valid records written as a table of level names and read again give the same codes.
void checkRoundTrip(const AnswerTable& table) {
    if (!table.valid() || table.records.empty())
        return;
    QStringList lines;
    QStringList heading{QStringLiteral("Datei")};
    for (int n = 1; n <= kQuestionCount; ++n)
        heading << QString::number(n);
    lines << heading.join(QLatin1Char(';'));
    const std::size_t rows = std::min(table.records.size(), kRoundTripRows);
    for (std::size_t i = 0; i < rows; ++i) {
        QStringList fields{QString::number(i)};
        for (int n = 1; n <= kQuestionCount; ++n)
            fields << answerCellText(table.records[i].code(n));
        lines << fields.join(QLatin1Char(';'));
    }
    const AnswerTable again = readAnswerTable(lines.join(QLatin1String("\r\n")).toUtf8());
    require(again.valid() && again.records.size() == rows, "Tabelle der Datensätze gültig");
    for (std::size_t i = 0; i < rows; ++i)
        require(again.records[i].answers == table.records[i].answers, "gleiche Codes zurück");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const AnswerTable table = readAnswerTable(bytes);
    checkTable(table);
    checkRoundTrip(table);
    // The same bytes as one heading and as one cell.
    const QString text = QString::fromUtf8(bytes);
    const int statement = statementOfHeading(text);
    require(statement >= 0 && statement <= kQuestionCount, "Aussage 0 bis 96");
    std::int32_t code = 99;
    if (answerCodeOfCell(text, code))
        require(code >= kUnanswered && code <= 4, "Zelle gibt Code -1 bis 4");
    if (bytes.size() < 200 && !bytes.contains('\0'))
        checkSpreadsheetSafeHeading(text);
    return 0;
}
