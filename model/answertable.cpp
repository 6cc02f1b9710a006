// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "answertable.h"

#include "catalogue.h"
#include "nativename.h"
#include "spreadsheetcell.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <concepts>

namespace {

// What Windows-1252 puts at the bytes 0x80 to 0x9F; U+FFFD where it puts nothing. Every other
// byte is the Latin-1 character of its value.
constexpr std::array<char16_t, 32> kWindows1252High{
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Texts of cells and headings are cut to this length in messages.
constexpr qsizetype kShownLength = 60;

QString decodeWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte);
    }
    return text;
}

QString decodeTable(const QByteArray& bytes, QString& encoding) {
    const QByteArrayView all(bytes);
    if (all.startsWith("\xFF\xFE") || all.startsWith("\xFE\xFF")) {
        encoding = QStringLiteral("UTF-16");
        QStringDecoder utf16(all.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                        : QStringConverter::Utf16BE,
                             QStringConverter::Flag::Stateless);
        return utf16(all.sliced(2));
    }
    const bool bom = all.startsWith("\xEF\xBB\xBF");
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bom ? all.sliced(3) : all);
    if (bom || !utf8.hasError()) {
        encoding = QStringLiteral("UTF-8");
        return text;
    }
    encoding = QStringLiteral("Windows-1252");
    return decodeWindows1252(all);
}

bool isLineEnd(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// A field written so that spreadsheets take it as text (spreadsheetcell.h): the text itself.
void dropFormulaEscape(QString& field) {
    if (field.startsWith(QLatin1Char('\'')) &&
        spreadsheetSafeCell(textOfSpreadsheetCell(field)) == field)
        field = textOfSpreadsheetCell(field);
}

// Splits the text into rows of fields as RFC 4180 has them, with `separator` between fields.
class RowReader {
public:
    RowReader(QStringView text, QChar separator, qsizetype start)
        : text_(text)
        , separator_(separator)
        , pos_(start) {}

    // The next row's first `keep` fields into `fields` (the rest are only counted, see
    // fieldCount()); false at the end of the text.
    bool next(QStringList& fields, qsizetype keep) {
        fields.clear();
        count_ = 0;
        restBlank_ = true;
        if (pos_ >= text_.size())
            return false;
        for (;;) {
            QString field;
            const bool kept = count_ < keep;
            ++count_;
            const qsizetype quoteStart = pos_;
            // After a separator at the very end the last field is empty: nothing to look at.
            if (pos_ < text_.size() && text_[pos_] == QLatin1Char('"') &&
                !readQuoted(field, kept)) {
                keepField(fields, field, kept);
                return true;
            }
            // An unquoted field, or what follows a closing quote up to the separator.
            const qsizetype start = pos_;
            while (pos_ < text_.size() && text_[pos_] != separator_ && !isLineEnd(text_[pos_]))
                ++pos_;
            if (kept)
                field += text_.mid(start, pos_ - start);
            else if (const QStringView raw = text_.sliced(quoteStart, pos_ - quoteStart).trimmed();
                     !raw.isEmpty() && raw != u"\"\"")
                restBlank_ = false;
            keepField(fields, field, kept);
            if (pos_ >= text_.size())
                return true;
            const QChar end = text_[pos_++];
            if (end == separator_)
                continue;
            if (end == QLatin1Char('\r') && pos_ < text_.size() && text_[pos_] == QLatin1Char('\n'))
                ++pos_;
            return true;
        }
    }

    // The number of fields of the last row, kept or not.
    qsizetype fieldCount() const { return count_; }
    // Whether every field of the last row beyond the kept ones is blank.
    bool restBlank() const { return restBlank_; }
    // Whether the last row ended inside a quoted field that was never closed.
    bool unclosedQuote() const { return unclosed_; }

private:
    static void keepField(QStringList& fields, QString& field, bool kept) {
        if (!kept)
            return;
        dropFormulaEscape(field);
        fields << field;
    }

    // Reads a quoted field from the opening quote on (into `field` when `kept`); false when the
    // text ends inside it.
    bool readQuoted(QString& field, bool kept) {
        ++pos_;
        for (;;) {
            const qsizetype close = text_.indexOf(QLatin1Char('"'), pos_);
            if (close < 0) {
                if (kept)
                    field += text_.mid(pos_);
                pos_ = text_.size();
                unclosed_ = true;
                return false;
            }
            if (kept)
                field += text_.mid(pos_, close - pos_);
            pos_ = close + 1;
            if (pos_ < text_.size() && text_[pos_] == QLatin1Char('"')) {
                if (kept)
                    field += QLatin1Char('"');
                ++pos_;
                continue;
            }
            return true;
        }
    }

    QStringView text_;
    QChar separator_;
    qsizetype pos_;
    qsizetype count_ = 0;
    bool restBlank_ = true;
    bool unclosed_ = false;
};

// A first line "sep=;", "sep=," or "sep=" and a tab: its separator, and where the next line
// starts in `next`; a null character when the text does not start with such a line.
QChar separatorHint(QStringView text, qsizetype& next) {
    qsizetype end = 0;
    while (end < text.size() && !isLineEnd(text[end]))
        ++end;
    const QStringView line = text.first(end);
    if (line.size() != 5 || !line.startsWith(u"sep=", Qt::CaseInsensitive) ||
        !QStringView(u";,\t").contains(line[4]))
        return {};
    next = end;
    if (next < text.size() && text[next] == QLatin1Char('\r'))
        ++next;
    if (next < text.size() && text[next] == QLatin1Char('\n'))
        ++next;
    return line[4];
}

// Where the heading row starts: after any blank lines, whose number goes to `skipped`.
// Where the heading row starts: after any blank lines from `from` on, whose number goes to
// `skipped`.
qsizetype headingStart(QStringView text, qsizetype from, int& skipped) {
    qsizetype lineStart = from;
    skipped = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!c.isSpace())
            return lineStart;
        if (isLineEnd(c)) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            lineStart = i + 1;
            ++skipped;
        }
    }
    return text.size();
}

// The separator of the heading row at `start`: the most frequent of ';', tab and ',' outside
// quotes; ';' when it holds none of them.
QChar detectSeparator(QStringView text, qsizetype start) {
    const std::array<QChar, 3> candidates{QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(',')};
    std::array<qsizetype, 3> counts{};
    bool quoted = false;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && isLineEnd(c))
            break;
        for (std::size_t k = 0; k < candidates.size(); ++k)
            if (!quoted && c == candidates[k])
                ++counts[k];
    }
    std::size_t best = 0;
    for (std::size_t k = 1; k < candidates.size(); ++k)
        if (counts[k] > counts[best])
            best = k;
    return candidates[best];
}

// A cell's or heading's text for a message: on one line, cut to a readable length, and with
// nothing in it that a terminal would act on.
QString shown(const QString& text) {
    QString line = text.simplified();
    if (line.size() > kShownLength)
        line = line.left(kShownLength - 1) + QChar(0x2026);
    return terminalText(line);
}

QString quoted(const QString& text) {
    return QStringLiteral("„%1“").arg(shown(text));
}

QString columnName(const QStringList& heading, qsizetype column) {
    if (column < heading.size() && !heading[column].trimmed().isEmpty())
        return quoted(heading[column]);
    return QStringLiteral("%1 (ohne Überschrift)").arg(columnLetters(column));
}

QString folded(const QString& text) {
    return text.simplified().toCaseFolded();
}

// A statement's text as headings are compared with it: blanks and case ignored, "ss" for "ß"
// (capitals have no "ß"), and a full stop at the end too.
QString comparable(const QString& text) {
    QString key = folded(text);
    key.replace(QChar(0xDF), QLatin1String("ss"));
    if (key.endsWith(QLatin1Char('.')))
        key.chop(1);
    return key;
}

const QHash<QString, int>& statementsByText() {
    static const QHash<QString, int> texts = [] {
        QHash<QString, int> map;
        for (int n = 1; n <= kQuestionCount; ++n)
            map.insert(comparable(statementText(n)), n);
        return map;
    }();
    return texts;
}

// The statement that `text` (a heading, or the part of one in brackets) names, or 0.
int statementNamedBy(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral(R"(^(?:(?:F|Frage|Aussage|Q)\s*)?0*([1-9][0-9]{0,2})(?:$|[.):\s]))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = number.match(trimmed);
    if (match.hasMatch()) {
        const int n = match.capturedView(1).toInt();
        return n <= kQuestionCount ? n : 0;
    }
    return statementsByText().value(comparable(trimmed), 0);
}

const std::array<QString, kPointsPerQuestion>& foldedLevelNames() {
    static const std::array<QString, kPointsPerQuestion> names = [] {
        std::array<QString, kPointsPerQuestion> list;
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i] = folded(QString::fromUtf8(answerLevelNames[i]));
        return list;
    }();
    return names;
}

// The level a folded text names: 0..4 for a level name, -1 for anything else.
int levelOfName(QStringView text) {
    const auto& names = foldedLevelNames();
    for (std::size_t level = 0; level < names.size(); ++level)
        if (text == names[level])
            return int(level);
    return -1;
}

// How a cell reads: an answer (or no answer), a digit and a level name that disagree, or
// anything else.
enum class CellReading { Code, Contradiction, Unknown };

// Reads `cell`; for a code its value in `code`, for a contradiction the digit's level in `code`
// and the name's level in `named`.
CellReading readCellText(const QString& cell, std::int32_t& code, int& named) {
    const QString text = folded(cell);
    if (text.size() == 1 && text[0] >= QLatin1Char('1') && text[0] <= QLatin1Char('5')) {
        code = text[0].unicode() - u'1';
        return CellReading::Code;
    }
    if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String("k.a.") ||
        text == QLatin1String("k. a.") || text == QLatin1String("keine antwort")) {
        code = kUnanswered;
        return CellReading::Code;
    }
    if (const int level = levelOfName(text); level >= 0) {
        code = level;
        return CellReading::Code;
    }
    // The digit and the level name together, as forms export a scale: "3 - manchmal",
    // "3 – manchmal", "(3) manchmal", "manchmal (3)".
    static const QRegularExpression digitFirst(
        QStringLiteral(R"(^(?:\(([1-5])\)|([1-5]))\s*(?:[-–—:.=)]\s*)?(\S.*)$)"));
    static const QRegularExpression nameFirst(QStringLiteral(R"(^(\S.*?)\s*\(([1-5])\)$)"));
    int digit = -1;
    QStringView name;
    if (const QRegularExpressionMatch m = digitFirst.match(text); m.hasMatch()) {
        digit = (m.capturedView(1).isEmpty() ? m.capturedView(2) : m.capturedView(1)).toInt();
        name = m.capturedView(3);
    } else if (const QRegularExpressionMatch m = nameFirst.match(text); m.hasMatch()) {
        digit = m.capturedView(2).toInt();
        name = m.capturedView(1);
    }
    const int level = digit < 0 ? -1 : levelOfName(name);
    if (level < 0)
        return CellReading::Unknown;
    code = digit - 1;
    named = level;
    return level == digit - 1 ? CellReading::Code : CellReading::Contradiction;
}

bool isBlankRow(const QStringList& fields) {
    return std::all_of(fields.begin(), fields.end(),
                       [](const QString& field) { return field.trimmed().isEmpty(); });
}

// A list that keeps its first kKeptEntries items and counts the rest.
template <typename List, typename Item> void keep(List& list, qsizetype& count, Item&& item) {
    if (count++ < kKeptEntries)
        list.push_back(std::forward<Item>(item));
}

// "„a“, „b“ und 3 weitere"
QString keptList(const QStringList& items, qsizetype count) {
    QString list = items.join(QStringLiteral(", "));
    if (count > items.size())
        list += QStringLiteral(" und %1 weitere").arg(count - items.size());
    return list;
}

// Reads the rows of a table whose heading has been read, collecting every fault.
class TableReading {
public:
    TableReading(AnswerTable& table, const QStringList& heading)
        : table_(table)
        , heading_(heading) {}

    // A fault; its text is made only while faults are kept, so that a table of millions of
    // faults is only counted.
    template <typename Text>
    requires std::invocable<Text>
    void fault(const Text& text) {
        if (table_.errorCount++ < kKeptEntries)
            table_.errors << text();
        table_.records.clear();
        table_.rows.clear();
    }
    void fault(const QString& text) {
        fault([&text] { return text; });
    }

    // Assigns the columns to statements; a fault for every statement with none or several, and
    // the headings that name none when one is missing.
    void assignColumns() {
        std::array<std::vector<qsizetype>, kQuestionCount> columnsOf;
        statementOf_.assign(std::size_t(heading_.size()), 0);
        QStringList unplaced;
        qsizetype unplacedCount = 0;
        for (qsizetype c = 0; c < heading_.size(); ++c) {
            const int n = statementOfHeading(heading_[c]);
            statementOf_[std::size_t(c)] = n;
            if (n != 0) {
                columnsOf[std::size_t(n - 1)].push_back(c);
            } else if (heading_[c].trimmed().isEmpty()) {
                keep(table_.leftOut, table_.leftOutCount,
                     QStringLiteral("Spalte ") + columnName(heading_, c));
            } else {
                keep(table_.leftOut, table_.leftOutCount, terminalText(heading_[c].simplified()));
                keep(unplaced, unplacedCount, quoted(heading_[c]));
            }
        }
        std::vector<int> missing;
        QStringList doubled;
        for (int n = 1; n <= kQuestionCount; ++n) {
            const std::vector<qsizetype>& columns = columnsOf[std::size_t(n - 1)];
            if (columns.empty()) {
                missing.push_back(n);
            } else if (columns.size() > 1) {
                QStringList names;
                for (const qsizetype c : columns)
                    names << QStringLiteral("%1 (Spalte %2)")
                                 .arg(columnName(heading_, c), columnLetters(c));
                const QString last = names.takeLast();
                doubled << QStringLiteral("Mehrere Spalten für Aussage %1: %2 und %3.")
                               .arg(n)
                               .arg(names.join(QStringLiteral(", ")), last);
            }
        }
        if (missing.size() == 1)
            fault(QStringLiteral("Keine Spalte für Aussage %1.").arg(missing[0]));
        else if (!missing.empty())
            fault(QStringLiteral("Keine Spalte für die Aussagen %1.").arg(numberList(missing)));
        if (!missing.empty() && unplacedCount > 0)
            fault(QStringLiteral("Keiner Aussage zugeordnet: %1.")
                      .arg(keptList(unplaced, unplacedCount)));
        for (const QString& text : doubled)
            fault(text);
    }

    // Reads a data row of `count` fields, of which `fields` holds those under a heading;
    // `restBlank` tells whether the others are blank.
    void readRow(const QStringList& fields, qsizetype count, bool restBlank, int row) {
        if (restBlank && isBlankRow(fields))
            return;
        if (!seenData_) {
            seenData_ = true;
            if (isSecondHeading(fields, row))
                return;
        }
        if (count != heading_.size())
            fault([&] {
                return QStringLiteral("Zeile %1 hat %2 Felder, die Kopfzeile %3.")
                    .arg(row)
                    .arg(count)
                    .arg(heading_.size());
            });
        AnswerRecord record;
        record.answers.fill(kUnanswered);
        for (qsizetype c = 0; c < fields.size(); ++c) {
            const int n = statementOf_[std::size_t(c)];
            if (n != 0)
                readCell(fields[c], row, c, record.code(n));
        }
        if (std::all_of(record.answers.begin(), record.answers.end(),
                        [](std::int32_t code) { return code == kUnanswered; })) {
            if (count == heading_.size())
                keep(table_.emptyRows, table_.emptyRowCount, row);
            return;
        }
        if (table_.valid()) {
            table_.records.push_back(record);
            table_.rows.push_back(row);
        }
    }

    void unclosedQuote(int row, qsizetype column) {
        fault(QStringLiteral("Zeile %1, Spalte %2: Das Anführungszeichen am Anfang des Feldes "
                             "wird bis zum Ende der Tabelle nicht geschlossen.")
                  .arg(row)
                  .arg(columnName(heading_, column)));
    }

private:
    // Whether the first data row names the statements of its columns instead of answering
    // them: question codes under the texts. Every cell under a statement names one, and not
    // every one of them is also an answer ("1" … "5").
    bool isSecondHeading(const QStringList& fields, int row) {
        bool answersOnly = true;
        for (qsizetype c = 0; c < heading_.size(); ++c) {
            const int n = statementOf_[std::size_t(c)];
            if (n == 0)
                continue;
            if (c >= fields.size() || statementOfHeading(fields[c]) == 0)
                return false;
            std::int32_t code = 0;
            answersOnly = answersOnly && answerCodeOfCell(fields[c], code);
        }
        if (answersOnly)
            return false;
        table_.secondHeadingRow = row;
        for (qsizetype c = 0; c < heading_.size(); ++c) {
            const int n = statementOf_[std::size_t(c)];
            if (n != 0 && statementOfHeading(fields[c]) != n)
                fault(QStringLiteral("Zeile %1, Spalte %2: Die zweite Kopfzeile nennt mit %3 "
                                     "Aussage %4, die erste Aussage %5.")
                          .arg(row)
                          .arg(columnName(heading_, c), quoted(fields[c]))
                          .arg(statementOfHeading(fields[c]))
                          .arg(n));
        }
        return true;
    }

    void readCell(const QString& cell, int row, qsizetype column, std::int32_t& code) {
        int named = 0;
        const CellReading reading = readCellText(cell, code, named);
        if (reading == CellReading::Code)
            return;
        const auto where = [&] {
            return QStringLiteral("Zeile %1, Spalte %2: ")
                .arg(row)
                .arg(columnName(heading_, column));
        };
        if (reading == CellReading::Contradiction) {
            fault([&] {
                return where() +
                       QStringLiteral("In %1 widersprechen sich die Ziffer %2 („%3“) und „%4“.")
                           .arg(quoted(cell))
                           .arg(code + 1)
                           .arg(QString::fromUtf8(answerLevelNames[std::size_t(code)]),
                                QString::fromUtf8(answerLevelNames[std::size_t(named)]));
            });
            code = kUnanswered;
            return;
        }
        static const QRegularExpression invalid(QStringLiteral(R"(^ungültig\s+(-?[0-9]+)$)"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match =
            QStringView(cell).trimmed().startsWith(u"ungültig", Qt::CaseInsensitive)
                ? invalid.match(cell.simplified())
                : QRegularExpressionMatch();
        if (match.hasMatch()) {
            fault([&] {
                return where() + QStringLiteral("%1 lässt sich nicht übernehmen: Code %2 ist "
                                                "keine der fünf Antworten.")
                                     .arg(quoted(cell), match.captured(1));
            });
        } else {
            fault([&] {
                return where() + QStringLiteral("%1 ist keine Antwort.").arg(quoted(cell));
            });
            table_.unknownCells = true;
        }
        code = kUnanswered;
    }

    AnswerTable& table_;
    const QStringList& heading_;
    std::vector<int> statementOf_;
    bool seenData_ = false;
};

} // namespace

AnswerTable readAnswerTable(const QByteArray& bytes) {
    AnswerTable table;
    const QString text = decodeTable(bytes, table.encoding);
    qsizetype from = 0;
    const QChar hint = separatorHint(text, from);
    table.separatorHint = !hint.isNull();
    int row = 0;
    const qsizetype start = headingStart(text, from, row);
    table.separator = table.separatorHint ? hint : detectSeparator(text, start);
    RowReader reader(text, table.separator, start);
    QStringList heading;
    if (!reader.next(heading, kMostColumns + 1))
        return table;
    ++row;
    table.hasHeading = true;
    TableReading reading(table, heading);
    if (reader.fieldCount() > kMostColumns) {
        reading.fault(QStringLiteral("Die Kopfzeile hat mehr als %1 Spalten; so breite Tabellen "
                                     "gibt es in keiner Tabellenkalkulation.")
                          .arg(QLocale(QLocale::German).toString(kMostColumns)));
        return table;
    }
    reading.assignColumns();
    if (reader.unclosedQuote()) {
        reading.unclosedQuote(row, heading.size() - 1);
        return table;
    }
    QStringList fields;
    while (reader.next(fields, heading.size())) {
        ++row;
        if (reader.unclosedQuote()) {
            reading.unclosedQuote(row, reader.fieldCount() - 1);
            break;
        }
        reading.readRow(fields, reader.fieldCount(), reader.restBlank(), row);
    }
    return table;
}

QStringList tableNotices(const AnswerTable& table) {
    QStringList notices;
    if (table.secondHeadingRow != 0)
        notices << QStringLiteral("Zeile %1 ist eine zweite Kopfzeile (die Codes der Fragen) und "
                                  "wurde übersprungen.")
                       .arg(table.secondHeadingRow);
    if (table.emptyRowCount == 1)
        notices << QStringLiteral("Zeile %1 enthält keine einzige Antwort (ein leer abgeschicktes "
                                  "Formular) und wurde übersprungen.")
                       .arg(table.emptyRows.front());
    else if (table.emptyRowCount > qsizetype(table.emptyRows.size()))
        notices << QStringLiteral("%1 Zeilen enthalten keine einzige Antwort (leer abgeschickte "
                                  "Formulare) und wurden übersprungen, die ersten: %2.")
                       .arg(QLocale(QLocale::German).toString(table.emptyRowCount),
                            numberList(table.emptyRows));
    else if (table.emptyRowCount > 1)
        notices << QStringLiteral("Die Zeilen %1 enthalten keine einzige Antwort (leer "
                                  "abgeschickte Formulare) und wurden übersprungen.")
                       .arg(numberList(table.emptyRows));
    return notices;
}

// "3", "3 und 5", "3, 5 und 10–96"
QString numberList(const std::vector<int>& numbers) {
    QStringList parts;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t last = i;
        while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1)
            ++last;
        if (last >= i + 2)
            parts << QStringLiteral("%1–%2").arg(numbers[i]).arg(numbers[last]);
        else
            for (std::size_t k = i; k <= last; ++k)
                parts << QString::number(numbers[k]);
        i = last + 1;
    }
    if (parts.size() < 2)
        return parts.join(QString());
    const QString lastPart = parts.takeLast();
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" und ") + lastPart;
}

int statementOfHeading(const QString& heading) {
    const QString text = heading.trimmed();
    if (text.endsWith(QLatin1Char(']'))) {
        const qsizetype open = text.lastIndexOf(QLatin1Char('['));
        if (open >= 0)
            return statementNamedBy(text.mid(open + 1, text.size() - open - 2));
    }
    return statementNamedBy(text);
}

bool answerCodeOfCell(const QString& cell, std::int32_t& code) {
    std::int32_t read = 0;
    int named = 0;
    if (readCellText(cell, read, named) != CellReading::Code)
        return false;
    code = read;
    return true;
}

QString answerCellText(std::int32_t code) {
    if (code >= 0 && code < std::int32_t(answerLevelNames.size()))
        return QString::fromUtf8(answerLevelNames[std::size_t(code)]);
    if (code == kUnanswered)
        return {};
    return QStringLiteral("ungültig %1").arg(code);
}

QString answerCellsText() {
    QStringList names;
    for (const char* name : answerLevelNames)
        names << QString::fromUtf8(name);
    return QStringLiteral("Antworten sind %1 oder die Ziffern 1 bis 5, auch beides zusammen "
                          "(„3 - manchmal“); leer, „-“, „k.A.“ oder „keine Antwort“ heißt "
                          "unbeantwortet.")
        .arg(names.join(QStringLiteral(", ")));
}

QString columnLetters(qsizetype column) {
    QString letters;
    for (qsizetype n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + char16_t((n - 1) % 26)));
    return letters;
}
