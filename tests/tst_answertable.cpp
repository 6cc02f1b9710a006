// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a table of answers as spreadsheets and forms export it: dialects, encodings, headings,
// cells, and every fault with its row and column.
#include "answertable.h"
#include "catalogue.h"

#include <QStringDecoder>
#include <QTest>

namespace {

// The headings "1" … "96".
QStringList numberHeadings() {
    QStringList headings;
    // Runs from 1 to kQuestionCount, so each statement gets one column in order, and with 96
    // statements the list ends with "96".
    for (int n = 1; n <= kQuestionCount; ++n)
        headings << QString::number(n);
    return headings;
}

// A data row whose statement n holds `cell(n)`.
QStringList answerRow(const std::function<QString(int)>& cell) {
    QStringList fields;
    for (int n = 1; n <= kQuestionCount; ++n)
        fields << cell(n);
    return fields;
}

// The codes of the test rows: row r answers statement n with (n + r) % 5, statement 37 left out.
std::int32_t codeOf(int row, int n) {
    // Example: row 1, statement 1 gives (1 + 1) % 5 = 2, written as the digit "3". Row 2,
    // statement 96 gives 98 % 5 = 3, the "4" that ends the second row and that several fault cases
    // below rewrite. Statement 37 always yields kUnanswered, so every table carries one blank
    // answer per row.
    return n == 37 ? kUnanswered : (n + row) % 5;
}
// The answers as digits, or as the level names of a raw table.
QStringList codedRow(int row, bool named = false) {
    // Digits are written as code + 1, so the written scale runs 1–5 while codes run 0–4. In named
    // mode, statement 37 gets whatever answerCellText gives for kUnanswered.
    return answerRow([row, named](int n) {
        if (named)
            return answerCellText(codeOf(row, n));
        return n == 37 ? QString() : QString::number(codeOf(row, n) + 1);
    });
}

// "Zeitstempel", "Name", then the 96 statements; rows with a time stamp and a name in front.
QStringList formHeadings() {
    // The two leading columns name no statement, so they are the ones every dialect case expects
    // in leftOut. With 96 statements the heading has 98 fields, the count quoted in the
    // field-count faults.
    return QStringList{QStringLiteral("Zeitstempel"), QStringLiteral("Name")} + numberHeadings();
}
QStringList formRow(int row, const QString& name, bool named = false) {
    // %1 is the row number, so each row gets its own time stamp. The name goes in column B and the
    // answers start in column C.
    return QStringList{QStringLiteral("2026-03-0%1 10:15").arg(row), name} + codedRow(row, named);
}

// Every line, the last one included, ends with `end`, so cases that need an unterminated last row
// chop it off afterwards. Fields are joined as given without quoting, so callers that need quotes
// put them into the field text.
QString joinTable(const QList<QStringList>& rows, const QString& separator, const QString& end) {
    QStringList lines;
    for (const QStringList& row : rows)
        lines << row.join(separator);
    return lines.join(end) + end;
}

// The usual export: time stamp and name, two people, ';' and CR LF, UTF-8.
QString formTable(const QString& separator = QStringLiteral(";"),
                  const QString& end = QStringLiteral("\r\n")) {
    // The heading stands in table row 1 and the records in rows 2 and 3, which is why most dialect
    // cases expect the positions {2, 3}.
    return joinTable({formHeadings(), formRow(1, QStringLiteral("Anna Ahrens")),
                      formRow(2, QStringLiteral("Björn Brandt"))},
                     separator, end);
}
// The same with level names and a name in typographic quotes, characters beyond ASCII.
QString namedTable(const QString& separator) {
    return joinTable({formHeadings(), formRow(1, QStringLiteral("„Anna“ Ahrens"), true),
                      formRow(2, QStringLiteral("Björn Brandt"), true)},
                     separator, QStringLiteral("\r\n"));
}

QByteArray windows1252(const QString& text) {
    // toLatin1 yields one byte per character, with '?' where it cannot map one. Byte i therefore
    // still belongs to character i, and the loop can patch those positions.
    QByteArray bytes = text.toLatin1();
    // The only characters beyond Latin-1 that the tests use.
    const QString source = text;
    for (qsizetype i = 0; i < source.size(); ++i) {
        // The three code points beyond Latin-1 checked here get their single Windows-1252 bytes.
        // Any other character outside Latin-1 stays '?'.
        if (source[i] == QChar(0x20AC))
            bytes[i] = '\x80';
        else if (source[i] == QChar(0x201E))
            bytes[i] = '\x84';
        else if (source[i] == QChar(0x201C))
            bytes[i] = '\x93';
    }
    return bytes;
}

QByteArray utf16le(const QString& text) {
    QStringEncoder encoder(QStringConverter::Utf16LE);
    // The little-endian byte-order mark is put in front of the encoded text. The "UTF-16" dialect
    // case expects the reader to recognise the encoding from these leading bytes.
    return QByteArray("\xFF\xFE") + QByteArray(encoder(text));
}

// The codes of the records, statement by statement.
bool recordsAre(const AnswerTable& table, const QList<int>& rows) {
    // A count mismatch fails at once, so the loop below never indexes past the records.
    if (table.records.size() != std::size_t(rows.size()))
        return false;
    // rows[i] names the test row whose codeOf values record i must hold. Statement 37 is compared
    // too, so a blank cell must come back as kUnanswered.
    for (qsizetype i = 0; i < rows.size(); ++i)
        for (int n = 1; n <= kQuestionCount; ++n)
            if (table.records[std::size_t(i)].code(n) != codeOf(rows[i], n))
                return false;
    return true;
}

// The table is taken by value, and QString::replace changes every occurrence, so `from` must occur
// once. The strings used below, such as a name with the cells after it or the row end ";4\r\n",
// each appear only once in the table.
QString setCell(QString table, const QString& from, const QString& to) {
    return table.replace(from, to);
}

} // namespace

// Each check is a QtTest data-driven pair: the _data slot adds columns and rows, and the slot of
// the same name fetches them and checks readAnswerTable or one of the helper functions.
class AnswerTableTest : public QObject {
    Q_OBJECT

private slots:
    // Every case here must read without errors. rows lists the test rows passed to recordsAre, and
    // tableRows lists the table row numbers reported for those records.
    void dialects_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QList<int>>("rows");      // the test row each record holds
        QTest::addColumn<QList<int>>("tableRows"); // where each record stands in the table

        const QList<int> both{1, 2};
        const QList<int> at23{2, 3};
        QTest::newRow("semicolon, CR LF, UTF-8")
            << formTable().toUtf8() << "UTF-8" << QChar(';') << both << at23;
        QTest::newRow("comma, LF")
            << formTable(",", "\n").toUtf8() << "UTF-8" << QChar(',') << both << at23;
        // A lone CR as line end must still split the rows.
        QTest::newRow("tab, CR") << formTable("\t", "\r").toUtf8() << "UTF-8" << QChar('\t') << both
                                 << at23;
        // The UTF-8 byte-order mark in front must still leave "Zeitstempel" as the first heading,
        // because leftOut is compared exactly.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF") + formTable().toUtf8()
                                         << "UTF-8" << QChar(';') << both << at23;
        // The name holds bytes that are not valid UTF-8, so the reader must settle on Windows-1252
        // and report it in table.encoding.
        QTest::newRow("Windows-1252")
            << windows1252(namedTable(";")) << "Windows-1252" << QChar(';') << both << at23;
        QTest::newRow("level names in UTF-8")
            << namedTable(",").toUtf8() << "UTF-8" << QChar(',') << both << at23;
        QTest::newRow("UTF-16 as Excel's Unicode text")
            << utf16le(namedTable("\t")) << "UTF-16" << QChar('\t') << both << at23;
        // chopped(2) removes the final CR LF, so the last record ends at the end of the data.
        QTest::newRow("no line end after the last row")
            << formTable().chopped(2).toUtf8() << "UTF-8" << QChar(';') << both << at23;

        // Commas inside quoted headings do not make the comma the separator.
        QStringList commaHeadings = formHeadings();
        // Index 2 + 11 is the heading of statement 12, after the two leading columns. It holds
        // both ',' and ';' inside quotes, while the fields themselves are separated by ','.
        commaHeadings[2 + 11] = QStringLiteral("\"12. Risiken, Chancen; Termine\"");
        QTest::newRow("quoted headings with other separators")
            << joinTable({commaHeadings, formRow(1, "A"), formRow(2, "B")}, ",", "\r\n").toUtf8()
            << "UTF-8" << QChar(',') << both << at23;

        // A quoted name with separators, doubled quotes and a line break: still one row.
        QTest::newRow("quoted field with line break")
            << joinTable({formHeadings(), formRow(1, "\"Ahrens; \"\"Anna\"\"\r\nBerlin\""),
                          formRow(2, "B")},
                         ";", "\r\n")
                   .toUtf8()
            << "UTF-8" << QChar(';') << both << at23;
        // The second row quotes every field, including the answers written as level names.
        // Statement 37 becomes a quoted copy of the text answerCellText gives for kUnanswered.
        QTest::newRow("quoted answer cells")
            << joinTable({formHeadings(), formRow(1, "A"),
                          QStringList{"\"x\"", "\"B\""} + answerRow([](int n) {
                              return QStringLiteral("\"%1\"").arg(answerCellText(codeOf(2, n)));
                          })},
                         ";", "\r\n")
                   .toUtf8()
            << "UTF-8" << QChar(';') << both << at23;
        // 97 separators make 98 empty fields, exactly as wide as the heading.
        const QString blank = QString(";").repeated(formHeadings().size() - 1);
        // The rows run: empty (1), blank (2), heading (3), blank row (4), first record (5), a lone
        // space (6), second record (7). Hence the positions {5, 7}: skipped blank lines still
        // count in the row numbers.
        QTest::newRow("blank rows skipped, blank lines before the heading")
            << ("\r\n \r\n" +
                joinTable({formHeadings(), {blank}, formRow(1, "A"), {" "}, formRow(2, "B")}, ";",
                          "\r\n"))
                   .toUtf8()
            << "UTF-8" << QChar(';') << both << QList<int>{5, 7};
        // A heading with no data must still read without errors, with no records and no row
        // positions.
        QTest::newRow("heading only") << joinTable({formHeadings()}, ";", "\n").toUtf8() << "UTF-8"
                                      << QChar(';') << QList<int>{} << QList<int>{};
        // A spreadsheet's hint names the separator; it is no row.
        QTest::newRow("sep=;") << ("sep=;\r\n" + formTable()).toUtf8() << "UTF-8" << QChar(';')
                               << both << at23;
        QTest::newRow("sep=, with a byte-order mark")
            << QByteArray("\xEF\xBB\xBFsep=,\n") + formTable(",", "\n").toUtf8() << "UTF-8"
            << QChar(',') << both << at23;
        // "sep=" followed by a tab names the tab as the separator.
        QTest::newRow("sep= and a tab") << ("sep=\t\r\n" + formTable("\t", "\r\n")).toUtf8()
                                        << "UTF-8" << QChar('\t') << both << at23;
        // Question codes under the statements' texts: skipped.
        QStringList texts{"Zeitstempel", "Name"};
        // The code row leaves the two leading columns empty and puts F1 … F96 under the
        // statements, so the records move to rows 3 and 4.
        QStringList codes{"", ""};
        for (int n = 1; n <= kQuestionCount; ++n) {
            // Each text is quoted, so any separator inside it stays within the field.
            texts << QStringLiteral("\"%1\"").arg(statementText(n));
            codes << QStringLiteral("F%1").arg(n);
        }
        QTest::newRow("second heading row of question codes")
            << joinTable({texts, codes, formRow(1, "A"), formRow(2, "B")}, ";", "\r\n").toUtf8()
            << "UTF-8" << QChar(';') << both << QList<int>{3, 4};
        // Statements' texts in capitals, with "SS" for "ß".
        QStringList capitals{"Zeitstempel", "Name"};
        for (int n = 1; n <= kQuestionCount; ++n)
            capitals << QStringLiteral("\"%1\"").arg(statementText(n).toUpper());
        QTest::newRow("texts in capitals")
            << joinTable({capitals, formRow(1, "A"), formRow(2, "B")}, ";", "\r\n").toUtf8()
            << "UTF-8" << QChar(';') << both << at23;
        // The digit and the level name together, as form scales export them.
        const auto scaleRow = [](int row, const QString& pattern) {
            return QStringList{"x", "y"} + answerRow([row, &pattern](int n) {
                       const std::int32_t code = codeOf(row, n);
                       return code == kUnanswered ? QString()
                                                  : pattern.arg(code + 1).arg(answerCellText(code));
                   });
        };
        QTest::newRow("digit and name with hyphen and en dash")
            << joinTable({formHeadings(), scaleRow(1, "%1 - %2"), scaleRow(2, "%1 – %2")}, ";",
                         "\n")
                   .toUtf8()
            << "UTF-8" << QChar(';') << both << at23;
        // The digit may stand in parentheses either before or after the name.
        QTest::newRow("digit in parentheses, before and after")
            << joinTable({formHeadings(), scaleRow(1, "(%1) %2"), scaleRow(2, "%2 (%1)")}, ";",
                         "\n")
                   .toUtf8()
            << "UTF-8" << QChar(';') << both << at23;
        // Cells written so that spreadsheets take them as text read back as they were.
        // "'s Team" as a cell of its own: with the apostrophe doubled.
        QStringList escapedRow = formRow(2, "\"'=HYPERLINK(\"\"http://x.example\"\";\"\"B\"\")\"");
        // Index 2 + 36 is statement 37, which the test rows leave unanswered. Once the apostrophe
        // is dropped, "-" must read as no answer, as in the cells cases.
        escapedRow[2 + 36] = QStringLiteral("'-");
        QTest::newRow("apostrophe before a formula sign dropped")
            << joinTable({formHeadings(), formRow(1, "'@A"), escapedRow}, ";", "\n").toUtf8()
            << "UTF-8" << QChar(';') << both << at23;
    }
    // Reading must raise no errors and find the heading. Then the encoding, the separator, the
    // codes of every record, their table rows and the two leading columns left out are each
    // compared.
    void dialects() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        QFETCH(QChar, separator);
        QFETCH(QList<int>, rows);
        QFETCH(QList<int>, tableRows);
        const AnswerTable table = readAnswerTable(bytes);
        QCOMPARE(table.errors, QStringList{});
        QVERIFY(table.hasHeading);
        QCOMPARE(table.encoding, encoding);
        QCOMPARE(table.separator, separator);
        QVERIFY(recordsAre(table, rows));
        QCOMPARE(table.rows, std::vector<int>(tableRows.begin(), tableRows.end()));
        QCOMPARE(table.leftOut, (QStringList{"Zeitstempel", "Name"}));
    }

    // Input with nothing to read counts as valid and yields no heading and no records.
    void nothingAtAll_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("no bytes") << QByteArray();
        QTest::newRow("blank lines") << QByteArray(" \r\n\n\t\n");
        QTest::newRow("byte-order mark only") << QByteArray("\xEF\xBB\xBF");
    }
    void nothingAtAll() {
        QFETCH(QByteArray, bytes);
        const AnswerTable table = readAnswerTable(bytes);
        QVERIFY(!table.hasHeading);
        QVERIFY(table.records.empty());
        QVERIFY(table.valid());
    }

    // Rows that answer nothing: blank ones silently, forms sent empty named.
    void skippedRows_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<int>>("records"); // table rows
        QTest::addColumn<QStringList>("notices");
        // kQuestionCount separators after the name give the empty row the heading's 98 fields.
        const QString blankAnswers = QString(";").repeated(kQuestionCount);
        const QString sentEmpty = "2026-03-01 09:00;Leer" + blankAnswers;
        // The heading is row 1 and the records are rows 2 and 4. The empty form in row 3 is
        // skipped with a notice, not an error.
        QTest::newRow("a form sent empty")
            << joinTable({formHeadings(), formRow(1, "A"), {sentEmpty}, formRow(2, "B")}, ";", "\n")
            << QList<int>{2, 4}
            << QStringList{"Zeile 3 enthält keine einzige Antwort (ein leer abgeschicktes "
                           "Formular) und wurde übersprungen."};
        // The rows run: heading 1, empty form 2, record 3, a row of only "k.A." 4, empty forms 5
        // and 6. The notice merges 4–6 into one range, so a row answered only with "k.A." counts
        // as sent empty as well.
        QTest::newRow("several, with k.A.")
            << joinTable({formHeadings(),
                          {sentEmpty},
                          formRow(1, "A"),
                          {"x;y" + QString(";k.A.").repeated(kQuestionCount)},
                          {sentEmpty},
                          {sentEmpty}},
                         ";", "\n")
            << QList<int>{3}
            << QStringList{"Die Zeilen 2 und 4–6 enthalten keine einzige Antwort (leer "
                           "abgeschickte Formulare) und wurden übersprungen."};
        // Thirty empty forms follow in rows 3 to 32. The notice gives the count and names only the
        // first twenty, 3–22.
        QList<QStringList> many{formHeadings(), formRow(1, "A")};
        for (int i = 0; i < 30; ++i)
            many << QStringList{sentEmpty};
        QTest::newRow("more than are named")
            << joinTable(many, ";", "\n") << QList<int>{2}
            << QStringList{"30 Zeilen enthalten keine einzige Antwort (leer abgeschickte "
                           "Formulare) und wurden übersprungen, die ersten: 3–22."};
        // blankAnswers plus three more separators make 100 empty fields against the heading's 98.
        // The row still raises no field-count fault and no notice.
        QTest::newRow("blank rows, even wider than the heading, silently")
            << joinTable({formHeadings(), {blankAnswers + ";;;"}, formRow(1, "A")}, ";", "\n")
            << QList<int>{3} << QStringList{};
        // Two empty cells come first, then "Frage 1" … "Frage 96", each naming the statement of
        // its own column.
        QStringList codes{"", ""};
        for (int n = 1; n <= kQuestionCount; ++n)
            codes << QStringLiteral("Frage %1").arg(n);
        QTest::newRow("second heading row")
            << joinTable({formHeadings(), codes, formRow(1, "A")}, ";", "\n") << QList<int>{3}
            << QStringList{"Zeile 2 ist eine zweite Kopfzeile (die Codes der Fragen) und wurde "
                           "übersprungen."};
    }
    // Records are checked by their row positions, and tableNotices must give exactly the expected
    // messages in order.
    void skippedRows() {
        QFETCH(QString, table);
        QFETCH(QList<int>, records);
        QFETCH(QStringList, notices);
        const AnswerTable read = readAnswerTable(table.toUtf8());
        QCOMPARE(read.errors, QStringList{});
        QCOMPARE(read.rows, std::vector<int>(records.begin(), records.end()));
        QCOMPARE(tableNotices(read), notices);
    }

    // statementOfHeading gives the statement a heading names, or 0 when it names none.
    void headings_data() {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("statement");
        const QString text12 = statementText(12);
        QTest::newRow("number") << "12" << 12;
        QTest::newRow("number with full stop") << "12." << 12;
        QTest::newRow("number and statement") << "12. " + text12 << 12;
        QTest::newRow("number and other text") << "12 Freigabe" << 12;
        QTest::newRow("parenthesis") << "12)" << 12;
        QTest::newRow("colon") << "12: Freigabe" << 12;
        QTest::newRow("surrounding blanks") << "  12  " << 12;
        QTest::newRow("leading zero") << "Q012" << 12;
        QTest::newRow("F") << "F12" << 12;
        QTest::newRow("Frage") << "Frage 12" << 12;
        QTest::newRow("frage without blank") << "frage12" << 12;
        QTest::newRow("Aussage") << "Aussage 12" << 12;
        QTest::newRow("Q") << "Q12" << 12;
        QTest::newRow("first") << "1" << 1;
        QTest::newRow("last") << "Frage 96" << 96;
        QTest::newRow("whole text") << text12 << 12;
        QTest::newRow("whole text, other case and blanks")
            << "  " + text12.toUpper().replace(" ", "   ") << 12;
        QTest::newRow("whole text without full stop") << text12.chopped(1) << 12;
        // Finds the first statement whose text contains "ß", for the two sharp-s cases below.
        const int sharpS = [] {
            for (int n = 1; n <= kQuestionCount; ++n)
                if (statementText(n).contains(QChar(0xDF)))
                    return n;
            return 0;
        }();
        QTest::newRow("capitals with SS for ß")
            << statementText(sharpS).replace(QChar(0xDF), "SS").toUpper() << sharpS;
        QTest::newRow("capital sharp s")
            << statementText(sharpS).replace(QChar(0xDF), QChar(0x1E9E)) << sharpS;
        QTest::newRow("joined text of a two-line statement") << statementText(2) << 2;
        // Text in square brackets, as grid questions export it, names the statement and wins over
        // a number outside the brackets.
        QTest::newRow("grid row as number") << "Wie oft trifft das zu? [12]" << 12;
        QTest::newRow("grid row as text") << "Bewertung [" + text12 + "]" << 12;
        QTest::newRow("grid row: brackets decide") << "Frage 3 [12. " + text12 + "]" << 12;
        // Brackets that name no statement give 0, even though the "12" outside them would match
        // alone.
        QTest::newRow("brackets that name no statement") << "12 [Name]" << 0;
        QTest::newRow("beyond the last") << "97" << 0;
        QTest::newRow("zero") << "Frage 0" << 0;
        QTest::newRow("more digits") << "1234" << 0;
        QTest::newRow("number glued to a word") << "12a" << 0;
        QTest::newRow("date") << "2026-03-01" << 0;
        QTest::newRow("time stamp") << "Zeitstempel" << 0;
        QTest::newRow("word alone") << "Frage" << 0;
        QTest::newRow("other word before the number") << "Punkt 12" << 0;
        // The first 20 characters of a statement are not enough to match it.
        QTest::newRow("part of a statement") << text12.left(20) << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void headings() {
        QFETCH(QString, heading);
        QFETCH(int, statement);
        QCOMPARE(statementOfHeading(heading), statement);
    }

    void cells_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("code");
        // For each level 0–4, both its name and the digit level + 1 must read as that level.
        for (int level = 0; level < 5; ++level) {
            const QString name = QString::fromUtf8(answerLevelNames[std::size_t(level)]);
            QTest::addRow("%s", answerLevelNames[std::size_t(level)]) << name << true << level;
            QTest::addRow("digit %d", level + 1) << QString::number(level + 1) << true << level;
        }
        QTest::newRow("upper case and blanks") << "  ÜBERWIEGEND " << true << 3;
        QTest::newRow("blanks inside") << "fast   immer" << true << 4;
        // A leading no-break space is ignored like a blank, so the digit 3 gives code 2.
        QTest::newRow("no-break space") << QString(QChar(0xA0)) + "3" << true << 2;
        // Empty, blank and the usual ways of writing "no answer" all read successfully, as code
        // -1.
        QTest::newRow("empty") << "" << true << -1;
        QTest::newRow("blank") << "   " << true << -1;
        QTest::newRow("dash") << "-" << true << -1;
        QTest::newRow("k.A.") << "k.A." << true << -1;
        QTest::newRow("k. A.") << "K. A." << true << -1;
        QTest::newRow("keine Antwort") << "Keine Antwort" << true << -1;
        // For cells that cannot be read, the code column is not checked.
        QTest::newRow("zero") << "0" << false << 0;
        QTest::newRow("six") << "6" << false << 0;
        QTest::newRow("decimal") << "3,0" << false << 0;
        QTest::newRow("two digits") << "12" << false << 0;
        QTest::newRow("other word") << "vielleicht" << false << 0;
        QTest::newRow("part of a name") << "fast" << false << 0;
        QTest::newRow("invalid code of a raw table") << "ungültig 7" << false << 0;
        // A digit with the matching name reads as that digit's code. A mismatch, an unknown word
        // or a digit off the scale fails to read.
        QTest::newRow("digit and name") << "3 - manchmal" << true << 2;
        QTest::newRow("digit and name with en dash") << "1 – fast nie" << true << 0;
        QTest::newRow("digit and name with colon") << "5: Fast immer" << true << 4;
        QTest::newRow("digit in parentheses") << "(4) überwiegend" << true << 3;
        QTest::newRow("digit after the name") << "nur selten (2)" << true << 1;
        QTest::newRow("digit and name disagree") << "3 - fast nie" << false << 0;
        QTest::newRow("digit and a word") << "3 - oft" << false << 0;
        QTest::newRow("digit outside the scale and name") << "6 - manchmal" << false << 0;
    }
    void cells() {
        QFETCH(QString, cell);
        QFETCH(bool, read);
        QFETCH(int, code);
        // 99 is no valid code, so a call that returns true without setting the code fails the
        // comparison.
        std::int32_t got = 99;
        QCOMPARE(answerCodeOfCell(cell, got), read);
        if (read)
            QCOMPARE(got, code);
    }

    void cellTextReadsBack() {
        // Every code from -1 to 4 must survive answerCellText and then answerCodeOfCell unchanged.
        // Codes outside that range get "ungültig" text, which the cells cases show does not read
        // back.
        for (std::int32_t code = -1; code <= 4; ++code) {
            std::int32_t got = 99;
            QVERIFY(answerCodeOfCell(answerCellText(code), got));
            QCOMPARE(got, code);
        }
        QCOMPARE(answerCellText(-1), QString());
        QCOMPARE(answerCellText(7), QStringLiteral("ungültig 7"));
        QCOMPARE(answerCellText(-2), QStringLiteral("ungültig -2"));
    }

    // Each table must fail to read: the expected messages must come in order, errorCount must
    // match them, and no records may be kept.
    void faults_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("errors");

        const QString good = formTable();
        QStringList without5 = formHeadings();
        // Index 2 + 4 is statement 5's column. Renaming it loses statement 5 and adds "Bemerkung"
        // to the unplaced headings.
        without5[2 + 4] = QStringLiteral("Bemerkung");
        // Keeps the two leading headings and statements 1 and 2, and the data row is cut to the
        // same four fields.
        QStringList without3to96 = formHeadings().mid(0, 4);
        QTest::newRow("one statement missing")
            << joinTable({without5, formRow(1, "A")}, ";", "\n")
            << QStringList{"Keine Spalte für Aussage 5.",
                           "Keiner Aussage zugeordnet: „Zeitstempel“, „Name“, „Bemerkung“."};
        QTest::newRow("statements missing")
            << joinTable({without3to96, formRow(1, "A").mid(0, 4)}, ";", "\n")
            << QStringList{"Keine Spalte für die Aussagen 3–96.",
                           "Keiner Aussage zugeordnet: „Zeitstempel“, „Name“."};
        // The first heading is emptied, and the headings of statements 1–30 are cut to 30
        // characters, too short to match. The empty heading is not named among the unplaced ones.
        QStringList cut = formHeadings();
        cut[0] = QString();
        for (int n = 1; n <= 30; ++n)
            cut[1 + n] = statementText(n).left(30);
        QTest::newRow("headings that were not placed, the first twenty named")
            << joinTable({cut, formRow(1, "A")}, ";", "\n")
            << QStringList{"Keine Spalte für die Aussagen 1–30.",
                           "Keiner Aussage zugeordnet: „Name“, „" +
                               [] {
                                   // "Name" plus statements 1–19 make the twenty named headings,
                                   // shown simplified. The remaining 11 of the 31 unplaced
                                   // headings are only counted.
                                   QStringList first;
                                   for (int n = 1; n <= 19; ++n)
                                       first << statementText(n).left(30).simplified();
                                   return first.join("“, „");
                               }() +
                               "“ und 11 weitere."};
        // Column B becomes "Frage 12", doubling the "12" at index 13, which is column N. Index 2 +
        // 6 loses statement 7. The row's name "1" keeps the cell under "Frage 12" a valid answer.
        QStringList doubled = formHeadings();
        doubled[1] = QStringLiteral("Frage 12");
        doubled[2 + 6] = QStringLiteral("Bemerkung");
        QTest::newRow("missing and doubled statements")
            << joinTable({doubled, formRow(1, "1")}, ";", "\n")
            << QStringList{"Keine Spalte für Aussage 7.",
                           "Keiner Aussage zugeordnet: „Zeitstempel“, „Bemerkung“.",
                           "Mehrere Spalten für Aussage 12: „Frage 12“ (Spalte B) und „12“ "
                           "(Spalte N)."};
        // Row 2 begins "4;5;", so the replaced cell is statement 2's, reported under its heading
        // "2".
        QTest::newRow("cell that is no answer")
            << setCell(good, "Björn Brandt;4;5;", "Björn Brandt;4;vielleicht;")
            << QStringList{"Zeile 3, Spalte „2“: „vielleicht“ ist keine Antwort."};
        // Row 1 answers statement 1 with code 2, written "3", and that cell is the one replaced.
        QTest::newRow("invalid code of a raw table")
            << setCell(good, "Anna Ahrens;3;", "Anna Ahrens;ungültig 7;")
            << QStringList{"Zeile 2, Spalte „1“: „ungültig 7“ lässt sich nicht übernehmen: Code "
                           "7 ist keine der fünf Antworten."};
        // An 80-character cell is shown as its first 59 characters and an ellipsis.
        QTest::newRow("long cell text cut")
            << setCell(good, "Anna Ahrens;3;", "Anna Ahrens;" + QString("x").repeated(80) + ";")
            << QStringList{"Zeile 2, Spalte „1“: „" + QString("x").repeated(59) +
                           "…“ ist keine Antwort."};
        // Row 1's first two cells become 0 and 6, both off the scale, and row 2's last cell "4"
        // becomes "sehr". All three faults are reported, in table order.
        QTest::newRow("every fault of the table")
            << setCell(setCell(good, "Anna Ahrens;3;4;", "Anna Ahrens;0;6;"), ";4\r\n", ";sehr\r\n")
            << QStringList{"Zeile 2, Spalte „1“: „0“ ist keine Antwort.",
                           "Zeile 2, Spalte „2“: „6“ ist keine Antwort.",
                           "Zeile 3, Spalte „96“: „sehr“ ist keine Antwort."};
        // An extra separator at the end gives row 3 99 fields against the heading's 98.
        QTest::newRow("row with a field too many")
            << setCell(good, ";4\r\n", ";4;\r\n")
            << QStringList{"Zeile 3 hat 99 Felder, die Kopfzeile 98."};
        // The break splits row 3 into the time stamp and the first word (2 fields) and a row 4
        // holding the rest plus 96 answers (97 fields).
        QTest::newRow("row broken by an unquoted line break")
            << setCell(good, "Björn Brandt;", "Björn\r\nBrandt;")
            << QStringList{"Zeile 3 hat 2 Felder, die Kopfzeile 98.",
                           "Zeile 4 hat 97 Felder, die Kopfzeile 98."};
        // The quote opens row 3's name and nothing closes it, so the fault is placed at that
        // field.
        QTest::newRow("quote never closed")
            << setCell(good, "Björn Brandt", "\"Björn Brandt")
            << QStringList{"Zeile 3, Spalte „Name“: Das Anführungszeichen am Anfang des Feldes "
                           "wird bis zum Ende der Tabelle nicht geschlossen."};
        QTest::newRow("digit and name disagree")
            << setCell(good, "Anna Ahrens;3;", "Anna Ahrens;3 - fast nie;")
            << QStringList{"Zeile 2, Spalte „1“: In „3 - fast nie“ widersprechen sich die Ziffer "
                           "3 („manchmal“) und „fast nie“."};
        // ESC and the control character 0x9B appear as escapes in the message, and the rest of the
        // cell appears as written.
        QTest::newRow("control characters shown escaped")
            << setCell(good, "Anna Ahrens;3;", "Anna Ahrens;\x1B[2K" + QString(QChar(0x9B)) + "1A;")
            << QStringList{"Zeile 2, Spalte „1“: „\\x1B[2K\\u009B1A“ ist keine Antwort."};
        // The apostrophe before '=' is dropped in the message, just as it is when reading.
        QTest::newRow("formula escape dropped in the message")
            << setCell(good, "Anna Ahrens;3;", "Anna Ahrens;'=1+1;")
            << QStringList{"Zeile 2, Spalte „1“: „=1+1“ ist keine Antwort."};
        // Statement 5's column is coded F6 in the second heading row, so the two heading rows
        // disagree about it.
        QStringList codes{"", ""};
        for (int n = 1; n <= kQuestionCount; ++n)
            codes << QStringLiteral("F%1").arg(n == 5 ? 6 : n);
        QTest::newRow("second heading row that names other statements")
            << joinTable({formHeadings(), codes, formRow(1, "A")}, ";", "\n")
            << QStringList{"Zeile 2, Spalte „5“: Die zweite Kopfzeile nennt mit „F6“ Aussage 6, "
                           "die erste Aussage 5."};
        // kMostColumns separators make kMostColumns + 1 fields in a heading that holds nothing
        // else.
        QTest::newRow("more columns than any spreadsheet")
            << QString(";").repeated(kMostColumns)
            << QStringList{"Die Kopfzeile hat mehr als 16.384 Spalten; so breite Tabellen gibt es "
                           "in keiner Tabellenkalkulation."};
        // The Name heading is emptied, so the unclosed quote in row 3 is placed by its column
        // letter B.
        QTest::newRow("empty heading named by its letter")
            << setCell(setCell(good, "Zeitstempel;Name;", "Zeitstempel;;"), "Björn", "\"Björn")
            << QStringList{"Zeile 3, Spalte B (ohne Überschrift): Das Anführungszeichen am "
                           "Anfang des Feldes wird bis zum Ende der Tabelle nicht geschlossen."};
    }
    void faults() {
        QFETCH(QString, table);
        QFETCH(QStringList, errors);
        const AnswerTable read = readAnswerTable(table.toUtf8());
        QCOMPARE(read.errors, errors);
        QCOMPARE(read.errorCount, errors.size());
        QVERIFY(!read.valid());
        QVERIFY(read.records.empty());
    }

    // Faults beyond the first twenty are counted, not kept, and a faulty table keeps no records:
    // what a pathological table leaves in memory does not grow with it.
    void faultsCountedBeyondTheKept() {
        // The heading is row 1 and one record is row 2. Then 1000 single-field rows follow, each a
        // field-count fault, starting at row 3.
        QString table = joinTable({formHeadings(), formRow(1, "A")}, ";", "\n");
        for (int i = 0; i < 1000; ++i)
            table += "1\n";
        const AnswerTable read = readAnswerTable(table.toUtf8());
        QCOMPARE(read.errorCount, qsizetype(1000));
        QCOMPARE(read.errors.size(), kKeptEntries);
        QCOMPARE(read.errors.first(), QStringLiteral("Zeile 3 hat 1 Felder, die Kopfzeile 98."));
        QVERIFY(read.records.empty());
        QVERIFY(read.rows.empty());
    }

    // Columns that are not statements are named, never read.
    void leftOutColumns() {
        // Inserting an empty heading at index 1 moves Name to column C. The last heading has
        // blanks around it and must be listed trimmed.
        QStringList headings = formHeadings();
        headings.insert(1, QString());
        headings << QStringLiteral("  E-Mail-Adresse ");
        QList<QStringList> rows{headings};
        for (int row = 1; row <= 2; ++row) {
            // The non-statement columns hold "vielleicht" and "ungültig 7", which would be faults
            // as answers. The empty error list shows they are never read.
            QStringList fields = formRow(row, "ungültig 7");
            fields.insert(1, QStringLiteral("vielleicht"));
            rows << (fields << QStringLiteral("a@b.example"));
        }
        const AnswerTable table = readAnswerTable(joinTable(rows, ";", "\n").toUtf8());
        QCOMPARE(table.errors, QStringList{});
        QCOMPARE(table.leftOut, (QStringList{"Zeitstempel", "Spalte B (ohne Überschrift)", "Name",
                                             "E-Mail-Adresse"}));
        QCOMPARE(table.leftOutCount, 4);
        QVERIFY(recordsAre(table, {1, 2}));
    }

    // Headings written as spreadsheet-safe cells come back as they were; other apostrophes stay.
    void spreadsheetSafeHeadings() {
        // The table is tab-separated, with the 96 number headings first and then three headings
        // that start with an apostrophe. Expected: the apostrophe before '=' is dropped, a doubled
        // one becomes one, and one before a letter stays.
        QStringList headings = numberHeadings();
        headings << "'=HYPERLINK(\"http://x.example\")"
                 << "''s Team"
                 << "'Notiz";
        QStringList row = codedRow(1);
        row << "x"
            << "y"
            << "z";
        const AnswerTable table = readAnswerTable(joinTable({headings, row}, "\t", "\n").toUtf8());
        QCOMPARE(table.errors, QStringList{});
        QCOMPARE(table.leftOut,
                 (QStringList{"=HYPERLINK(\"http://x.example\")", "'s Team", "'Notiz"}));
    }

    // Columns are counted from 0. 26 gives "AA" because the letters have no zero digit. 97 is 3 ×
    // 26 + 19, giving C then T. 701 is the last two-letter column, "ZZ", and 702 starts "AAA".
    void columnLettersAsSpreadsheets() {
        QCOMPARE(columnLetters(0), QStringLiteral("A"));
        QCOMPARE(columnLetters(25), QStringLiteral("Z"));
        QCOMPARE(columnLetters(26), QStringLiteral("AA"));
        QCOMPARE(columnLetters(97), QStringLiteral("CT"));
        QCOMPARE(columnLetters(701), QStringLiteral("ZZ"));
        QCOMPARE(columnLetters(702), QStringLiteral("AAA"));
    }
};

// QTEST_APPLESS_MAIN runs the slots without creating an application object.
QTEST_APPLESS_MAIN(AnswerTableTest)
#include "tst_answertable.moc"
