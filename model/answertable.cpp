// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "answertable.h"

#include "catalogue.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <array>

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

// Splits the text into rows of fields as RFC 4180 has them, with `separator` between fields.
class RowReader {
public:
    RowReader(QStringView text, QChar separator, qsizetype start)
        : text_(text)
        , separator_(separator)
        , pos_(start) {}

    // The next row's fields; false at the end of the text.
    bool next(QStringList& fields) {
        fields.clear();
        if (pos_ >= text_.size())
            return false;
        for (;;) {
            QString field;
            if (text_[pos_] == QLatin1Char('"') && !readQuoted(field)) {
                fields << field;
                return true;
            }
            // An unquoted field, or what follows a closing quote up to the separator.
            const qsizetype start = pos_;
            while (pos_ < text_.size() && text_[pos_] != separator_ && !isLineEnd(text_[pos_]))
                ++pos_;
            field += text_.mid(start, pos_ - start);
            fields << field;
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

    // Whether the last row ended inside a quoted field that was never closed.
    bool unclosedQuote() const { return unclosed_; }

private:
    // Reads a quoted field from the opening quote on; false when the text ends inside it.
    bool readQuoted(QString& field) {
        ++pos_;
        for (;;) {
            const qsizetype close = text_.indexOf(QLatin1Char('"'), pos_);
            if (close < 0) {
                field += text_.mid(pos_);
                pos_ = text_.size();
                unclosed_ = true;
                return false;
            }
            field += text_.mid(pos_, close - pos_);
            pos_ = close + 1;
            if (pos_ < text_.size() && text_[pos_] == QLatin1Char('"')) {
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
    bool unclosed_ = false;
};

// Where the heading row starts: after any blank lines, whose number goes to `skipped`.
qsizetype headingStart(QStringView text, int& skipped) {
    qsizetype lineStart = 0;
    skipped = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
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

// A cell's or heading's text for a message: on one line and cut to a readable length.
QString shown(const QString& text) {
    QString line = text.simplified();
    if (line.size() > kShownLength)
        line = line.left(kShownLength - 1) + QChar(0x2026);
    return line;
}

QString quoted(const QString& text) {
    return QStringLiteral("„%1“").arg(shown(text));
}

QString columnName(const QStringList& heading, qsizetype column) {
    if (column < heading.size() && !heading[column].trimmed().isEmpty())
        return quoted(heading[column]);
    return QStringLiteral("%1 (ohne Überschrift)").arg(columnLetters(column));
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

QString folded(const QString& text) {
    return text.simplified().toCaseFolded();
}

// A statement's text as headings are compared with it: blanks and case ignored, and a full stop
// at the end too.
QString comparable(const QString& text) {
    QString key = folded(text);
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

bool isBlankRow(const QStringList& fields) {
    return std::all_of(fields.begin(), fields.end(),
                       [](const QString& field) { return field.trimmed().isEmpty(); });
}

// Reads the rows of a table whose heading has been read, collecting every fault.
class TableReading {
public:
    TableReading(AnswerTable& table, const QStringList& heading)
        : table_(table)
        , heading_(heading) {}

    // Assigns the columns to statements; a fault for every statement with none or several.
    void assignColumns() {
        std::array<std::vector<qsizetype>, kQuestionCount> columnsOf;
        statementOf_.assign(std::size_t(heading_.size()), 0);
        for (qsizetype c = 0; c < heading_.size(); ++c) {
            const int n = statementOfHeading(heading_[c]);
            statementOf_[std::size_t(c)] = n;
            if (n == 0)
                table_.leftOut << (heading_[c].trimmed().isEmpty()
                                       ? QStringLiteral("Spalte ") + columnName(heading_, c)
                                       : heading_[c].simplified());
            else
                columnsOf[std::size_t(n - 1)].push_back(c);
        }
        std::vector<int> missing;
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
                table_.errors << QStringLiteral("Mehrere Spalten für Aussage %1: %2 und %3.")
                                     .arg(n)
                                     .arg(names.join(QStringLiteral(", ")), last);
            }
        }
        if (missing.size() == 1)
            table_.errors.prepend(QStringLiteral("Keine Spalte für Aussage %1.").arg(missing[0]));
        else if (!missing.empty())
            table_.errors.prepend(
                QStringLiteral("Keine Spalte für die Aussagen %1.").arg(numberList(missing)));
    }

    void readRow(const QStringList& fields, int row) {
        if (fields.size() != heading_.size())
            table_.errors << QStringLiteral("Zeile %1 hat %2 Felder, die Kopfzeile %3.")
                                 .arg(row)
                                 .arg(fields.size())
                                 .arg(heading_.size());
        AnswerRecord record;
        record.answers.fill(kUnanswered);
        const qsizetype columns = std::min(fields.size(), heading_.size());
        for (qsizetype c = 0; c < columns; ++c) {
            const int n = statementOf_[std::size_t(c)];
            if (n != 0)
                readCell(fields[c], row, c, record.code(n));
        }
        table_.records.push_back(record);
        table_.rows.push_back(row);
    }

    void unclosedQuote(int row, qsizetype column) {
        table_.errors << QStringLiteral("Zeile %1, Spalte %2: Das Anführungszeichen am Anfang des "
                                        "Feldes wird bis zum Ende der Tabelle nicht geschlossen.")
                             .arg(row)
                             .arg(columnName(heading_, column));
    }

private:
    void readCell(const QString& cell, int row, qsizetype column, std::int32_t& code) {
        if (answerCodeOfCell(cell, code))
            return;
        const QString where =
            QStringLiteral("Zeile %1, Spalte %2: ").arg(row).arg(columnName(heading_, column));
        static const QRegularExpression invalid(QStringLiteral(R"(^ungültig\s+(-?[0-9]+)$)"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = invalid.match(cell.simplified());
        if (match.hasMatch())
            table_.errors << where + QStringLiteral("%1 lässt sich nicht übernehmen: Code %2 ist "
                                                    "keine der fünf Antworten.")
                                         .arg(quoted(cell), match.captured(1));
        else {
            table_.errors << where + QStringLiteral("%1 ist keine Antwort.").arg(quoted(cell));
            table_.unknownCells = true;
        }
    }

    AnswerTable& table_;
    const QStringList& heading_;
    std::vector<int> statementOf_;
};

} // namespace

AnswerTable readAnswerTable(const QByteArray& bytes) {
    AnswerTable table;
    const QString text = decodeTable(bytes, table.encoding);
    int row = 0;
    const qsizetype start = headingStart(text, row);
    table.separator = detectSeparator(text, start);
    RowReader reader(text, table.separator, start);
    QStringList heading;
    if (!reader.next(heading))
        return table;
    ++row;
    table.hasHeading = true;
    TableReading reading(table, heading);
    reading.assignColumns();
    if (reader.unclosedQuote()) {
        reading.unclosedQuote(row, heading.size() - 1);
        return table;
    }
    QStringList fields;
    while (reader.next(fields)) {
        ++row;
        if (reader.unclosedQuote()) {
            reading.unclosedQuote(row, fields.size() - 1);
            break;
        }
        if (!isBlankRow(fields))
            reading.readRow(fields, row);
    }
    return table;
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
    const QString text = folded(cell);
    if (text.size() == 1 && text[0] >= QLatin1Char('1') && text[0] <= QLatin1Char('5')) {
        code = text[0].unicode() - u'1';
        return true;
    }
    if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String("k.a.") ||
        text == QLatin1String("k. a.") || text == QLatin1String("keine antwort")) {
        code = kUnanswered;
        return true;
    }
    const auto& names = foldedLevelNames();
    for (std::size_t level = 0; level < names.size(); ++level) {
        if (text == names[level]) {
            code = std::int32_t(level);
            return true;
        }
    }
    return false;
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
    return QStringLiteral("Antworten sind %1 oder die Ziffern 1 bis 5; leer, „-“, „k.A.“ oder "
                          "„keine Antwort“ heißt unbeantwortet.")
        .arg(names.join(QStringLiteral(", ")));
}

QString columnLetters(qsizetype column) {
    QString letters;
    for (qsizetype n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + char16_t((n - 1) % 26)));
    return letters;
}
