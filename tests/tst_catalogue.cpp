// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the question catalogue: area assignment, statements and their display lines.
#include "catalogue.h"

#include <QSet>
#include <QtTest>

#include <algorithm>

namespace {

// The area assignment written down per area, in display order.
const std::array<std::vector<int>, 8> QuestionsByArea = {{
    {15, 16, 17, 18, 19, 45, 46, 47, 48, 67, 81, 82, 93, 94},
    {11, 12, 13, 14, 20, 21, 22, 43, 44, 49, 50, 65, 66, 68, 83, 95},
    {9, 10, 23, 24, 25, 41, 42, 51, 52, 63, 64, 69, 70, 79, 80, 84, 92},
    {8, 26, 27, 53, 78, 85, 91},
    {6, 7, 28, 29, 40, 54, 61, 62, 71, 77, 86},
    {5, 30, 31, 38, 39, 60, 76, 87, 96},
    {3, 4, 32, 33, 34, 37, 55, 56, 59, 72, 73, 75, 88, 90},
    {1, 2, 35, 36, 57, 58, 74, 89},
}};

// The same assignment written down by question number, twelve questions a row.
const std::array<const char*, 8> AreasByNumber = {{
    "8 8 7 7 6 5 5 4 3 3 2 2",
    "2 2 1 1 1 1 1 2 2 2 3 3",
    "3 4 4 5 5 6 6 7 7 7 8 8",
    "7 6 6 5 3 3 2 2 1 1 1 1",
    "2 2 3 3 4 5 7 7 8 8 7 6",
    "5 5 3 3 2 2 1 2 3 3 5 7",
    "7 8 7 6 5 4 3 3 1 1 2 3",
    "4 5 6 7 8 7 4 3 1 1 2 6",
}};

// Questions whose statement the catalogue spreads over two display lines. Any question in neither
// this set nor the three-line set is expected to fill exactly one line.
const QSet<int> kTwoLineQuestions = {2,  7,  11, 15, 26, 30, 39, 40, 46, 50, 52, 54, 57,
                                     59, 62, 64, 71, 76, 78, 80, 81, 82, 85, 86, 90};
// Question 89 is the only statement expected to need all three line slots.
const QSet<int> kThreeLineQuestions = {89};

// Checks the three-line set first, so a number listed in both sets would count as three. For
// example, 89 gives 3, 2 gives 2 and 1 gives 1.
int expectedLineCount(int question) {
    if (kThreeLineQuestions.contains(question))
        return 3;
    return kTwoLineQuestions.contains(question) ? 2 : 1;
}

// Turns one row of AreasByNumber into its twelve area numbers. SkipEmptyParts keeps doubled blanks
// from adding entries. A part that is not a number becomes 0, which then fails every comparison
// against areas 1 to 8.
QList<int> parseAreas(const char* row) {
    QList<int> areas;
    const QStringList parts = QString::fromLatin1(row).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& part : parts)
        areas.append(part.toInt());
    return areas;
}

// Joins the used lines with newlines, capped at the three slots a QuestionInfo holds. A null line
// becomes an empty string instead of being dereferenced.
QString displayText(const QuestionInfo& q) {
    QStringList lines;
    for (int i = 0; i < q.lineCount && i < 3; ++i)
        lines.append(QString::fromUtf8(q.lines[i] ? q.lines[i] : ""));
    return lines.join(QLatin1Char('\n'));
}

// One data row per question, 1 to 96. It is shared by the per-question checks of line count,
// prefix and line text.
void addQuestionRows() {
    QTest::addColumn<int>("question");
    for (int n = 1; n <= 96; ++n)
        QTest::addRow("question %d", n) << n;
}

} // namespace

// Each slot ending in _data fills the rows that QtTest then feeds, one run per row, to the slot of
// the same name without that suffix.
class CatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void rowsInNumberOrder();
    void lookupByNumber();
    void everyQuestionInExactlyOneArea();

    void areaCounts_data();
    void areaCounts();
    void questionsByArea_data();
    void questionsByArea();
    void areasByNumber_data();
    void areasByNumber();

    void lineCount_data();
    void lineCount();
    void firstLinePrefix_data();
    void firstLinePrefix();
    void lineText_data();
    void lineText();
    void statementsDistinct();
    void quotedStatements_data();
    void quotedStatements();
    void wholeStatement_data();
    void wholeStatement();
};

// Index i must hold question i + 1. The other tests rely on this when they reach a question
// directly as QuestionCatalogue[q - 1].
void CatalogueTest::rowsInNumberOrder() {
    for (int i = 0; i < int(QuestionCatalogue.size()); ++i)
        QCOMPARE(QuestionCatalogue[i].number, i + 1);
}

// Each number finds its own question, in its area as the by-number table has it, and each area
// its own row of the area table.
void CatalogueTest::lookupByNumber() {
    // Row r, column k is question r * 12 + k + 1. For example, row 0, column 0 is 1 and row 7,
    // column 11 is 96.
    for (int row = 0; row < 8; ++row) {
        const QList<int> areas = parseAreas(AreasByNumber[row]);
        for (int k = 0; k < 12; ++k) {
            const int n = row * 12 + k + 1;
            QCOMPARE(questionInfo(n).number, n);
            QCOMPARE(questionInfo(n).area, areas[k]);
        }
    }
    // Expected area names in area order. Entry area - 1 is compared with the name areaInfo gives,
    // decoded as UTF-8.
    const QStringList names{
        "Strukturkompetenz", "Prozesskompetenz", "Umsetzungskompetenz",         "PM-Standards",
        "Lernkompetenz",     "TOOLing",          "Schnittstelle Linie-Projekt", "Technik"};
    for (int area = 1; area <= 8; ++area) {
        QCOMPARE(areaInfo(area).number, area);
        QCOMPARE(QString::fromUtf8(areaInfo(area).name), names[area - 1]);
    }
}

void CatalogueTest::everyQuestionInExactlyOneArea() {
    // Counts how often each question number is listed, indexed by the number itself. Slot 0 stays
    // unused, hence 97 entries. A failed range check returns from the test before the increment,
    // so no index past the array is written.
    std::array<int, 97> seen{};
    for (int area = 1; area <= 8; ++area) {
        for (int q : questionsOfArea(area)) {
            QVERIFY2(q >= 1 && q <= 96,
                     qPrintable(QStringLiteral("area %1 lists question %2").arg(area).arg(q)));
            ++seen[q];
        }
    }
    for (int q = 1; q <= 96; ++q) {
        QVERIFY2(
            seen[q] == 1,
            qPrintable(QStringLiteral("question %1 is listed in %2 areas").arg(q).arg(seen[q])));
        // Also checks the catalogue's own area field, which questionsOfArea does not have to
        // consult.
        const int area = QuestionCatalogue[q - 1].area;
        QVERIFY2(area >= 1 && area <= 8,
                 qPrintable(QStringLiteral("question %1 has area %2").arg(q).arg(area)));
    }
}

void CatalogueTest::areaCounts_data() {
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("attainable");
    // The counts add up to 96, and each attainable total is five times its count. For example,
    // area 3 has 17 questions and 85 points.
    const int counts[] = {14, 16, 17, 7, 11, 9, 14, 8};
    const int attainable[] = {70, 80, 85, 35, 55, 45, 70, 40};
    for (int a = 1; a <= 8; ++a)
        QTest::addRow("area %d", a) << a << counts[a - 1] << attainable[a - 1];
}

void CatalogueTest::areaCounts() {
    QFETCH(int, area);
    QFETCH(int, count);
    QFETCH(int, attainable);
    // Four sources must agree on the count: the area fields in the catalogue, questionsOfArea,
    // AreaTable and areaInfo.
    const auto inCatalogue =
        std::count_if(QuestionCatalogue.begin(), QuestionCatalogue.end(),
                      [area](const QuestionInfo& q) { return q.area == area; });
    QCOMPARE(int(inCatalogue), count);
    QCOMPARE(int(questionsOfArea(area).size()), count);
    QCOMPARE(AreaTable[area - 1].questionCount, count);
    QCOMPARE(areaInfo(area).questionCount, count);
    QCOMPARE(areaInfo(area).attainablePoints, attainable);
}

void CatalogueTest::questionsByArea_data() {
    QTest::addColumn<int>("area");
    QTest::addColumn<QList<int>>("questions");
    for (int a = 1; a <= 8; ++a) {
        const std::vector<int>& list = QuestionsByArea[a - 1];
        QTest::addRow("area %d", a) << a << QList<int>(list.begin(), list.end());
    }
}

void CatalogueTest::questionsByArea() {
    QFETCH(int, area);
    QFETCH(QList<int>, questions);
    // The lists are compared in order, so questionsOfArea must return the questions in the written
    // display order, not just the same set.
    const std::vector<int> actual = questionsOfArea(area);
    QCOMPARE(QList<int>(actual.begin(), actual.end()), questions);
    for (int q : questions) {
        QCOMPARE(areaOfQuestion(q), area);
        QCOMPARE(QuestionCatalogue[q - 1].area, area);
    }
}

// Row r covers questions r * 12 + 1 to r * 12 + 12. For example, row 0 is "questions 1 to 12".
void CatalogueTest::areasByNumber_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<QList<int>>("areas");
    for (int row = 0; row < 8; ++row)
        QTest::addRow("questions %d to %d", row * 12 + 1, row * 12 + 12)
            << row * 12 + 1 << parseAreas(AreasByNumber[row]);
}

void CatalogueTest::areasByNumber() {
    QFETCH(int, first);
    QFETCH(QList<int>, areas);
    // Makes sure the row parsed into twelve entries before the loop below indexes areas[0] to
    // areas[11].
    QCOMPARE(areas.size(), 12);
    for (int k = 0; k < 12; ++k) {
        const int q = first + k;
        QCOMPARE(QuestionCatalogue[q - 1].area, areas[k]);
        QCOMPARE(areaOfQuestion(q), areas[k]);
        QCOMPARE(questionInfo(q).area, areas[k]);
    }
}

void CatalogueTest::lineCount_data() {
    addQuestionRows();
}

// Used line slots must be set and non-empty, and slots past lineCount must stay null.
void CatalogueTest::lineCount() {
    QFETCH(int, question);
    const QuestionInfo& q = QuestionCatalogue[question - 1];
    QCOMPARE(q.lineCount, expectedLineCount(question));
    for (int i = 0; i < 3; ++i) {
        if (i < q.lineCount) {
            QVERIFY2(q.lines[i] != nullptr,
                     qPrintable(QStringLiteral("line %1 missing").arg(i + 1)));
            QVERIFY2(q.lines[i][0] != '\0', qPrintable(QStringLiteral("line %1 empty").arg(i + 1)));
        } else {
            QVERIFY2(q.lines[i] == nullptr,
                     qPrintable(QStringLiteral("unused line %1 is set").arg(i + 1)));
        }
    }
}

void CatalogueTest::firstLinePrefix_data() {
    addQuestionRows();
}

void CatalogueTest::firstLinePrefix() {
    QFETCH(int, question);
    const QuestionInfo& q = QuestionCatalogue[question - 1];
    QVERIFY(q.lines[0] != nullptr);
    const QByteArray first(q.lines[0]);
    // %2d pads numbers below 10 with a blank, so 7 gives " 7. " and 10 gives "10. ". Every prefix
    // is therefore four bytes, which statementsDistinct relies on when it cuts with mid(4).
    const QByteArray prefix = QString::asprintf("%2d. ", question).toLatin1();
    QVERIFY2(first.startsWith(prefix), first.constData());
    // The statement must follow the prefix directly: at least one more byte, and that byte is not
    // a blank.
    QVERIFY2(first.size() > prefix.size() && first.at(prefix.size()) != ' ', first.constData());
}

// The statement in one line, as the reports print it and the gauges name it for a screen reader.
void CatalogueTest::wholeStatement_data() {
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("text");
    QTest::newRow("one line") << 1
                              << "Die Lösungen wurden im Pflichtenheft ausreichend beschrieben.";
    QTest::newRow("split word") << 2
                                << "Die technischen Anforderungen werden gemeinsam mit dem "
                                   "Auftraggeber abgestimmt und schriftlich festgehalten.";
    QTest::newRow("hyphen inside a line stays")
        << 7
        << "Der Qualifizierungsbedarf von Projektleitern und -mitgliedern wird "
           "regelmäßig ermittelt.";
}

// According to the rows, statementText drops the number prefix and rejoins a word split by a
// hyphen at a line end. A hyphen inside a line is kept.
void CatalogueTest::wholeStatement() {
    QFETCH(int, question);
    QFETCH(QString, text);
    QCOMPARE(statementText(question), text);
}

void CatalogueTest::lineText_data() {
    addQuestionRows();
}

// Every line is valid UTF-8 without control characters, without blanks at either end
// (continuation lines carry no indentation of their own), and the statement ends a sentence.
void CatalogueTest::lineText() {
    // last keeps the final line for the sentence check. If lineCount were 0, last stays empty and
    // that check fails.
    QFETCH(int, question);
    const QuestionInfo& q = QuestionCatalogue[question - 1];
    QString last;
    for (int i = 0; i < q.lineCount && i < 3; ++i) {
        QVERIFY(q.lines[i] != nullptr);
        const QByteArray bytes(q.lines[i]);
        const QString text = QString::fromUtf8(bytes);
        // Invalid UTF-8 shows up either as bytes that do not survive the round trip or as a
        // replacement character after decoding.
        QVERIFY2(text.toUtf8() == bytes && !text.contains(QChar::ReplacementCharacter),
                 qPrintable(QStringLiteral("line %1 is not valid UTF-8").arg(i + 1)));
        for (const QChar c : text)
            QVERIFY2(c.category() != QChar::Other_Control, qPrintable(text));
        QVERIFY2(!text.endsWith(QLatin1Char(' ')), qPrintable(text));
        // Only continuation lines are checked at the front, because the first line starts with the
        // padded prefix, e.g. " 7. ".
        if (i > 0)
            QVERIFY2(!text.front().isSpace(), qPrintable(text));
        last = text;
    }
    QVERIFY2(last.endsWith(QLatin1Char('.')), qPrintable(last));
}

void CatalogueTest::statementsDistinct() {
    QSet<QString> bodies;
    for (const QuestionInfo& q : QuestionCatalogue) {
        // Cuts the four-byte prefix, removes each "-\n" to rejoin split words, then turns the
        // remaining newlines into blanks. For example, question 7's "regel-\n" plus the next line
        // becomes one word.
        QString body = displayText(q).mid(4);
        body.replace(QLatin1String("-\n"), QString()).replace(QLatin1Char('\n'), QLatin1Char(' '));
        QVERIFY2(!bodies.contains(body), qPrintable(body));
        bodies.insert(body);
    }
    // A duplicate already fails the check in the loop, so reaching 96 here means every question
    // produced a body.
    QCOMPARE(bodies.size(), 96);
}

// The expected texts are spelled as bytes so that the comparison does not depend on how this
// file itself is encoded.
void CatalogueTest::quotedStatements_data() {
    QTest::addColumn<int>("question");
    QTest::addColumn<int>("area");
    QTest::addColumn<QByteArrayList>("lines");
    QTest::newRow("question 1")
        << 1 << 8
        << QByteArrayList{
               " 1. Die L\xc3\xb6sungen wurden im Pflichtenheft ausreichend beschrieben."};
    QTest::newRow("question 10")
        << 10 << 3 << QByteArrayList{"10. Risiken werden identifiziert, bewertet und behandelt."};
    QTest::newRow("question 7")
        << 7 << 5
        << QByteArrayList{
               " 7. Der Qualifizierungsbedarf von Projektleitern und -mitgliedern wird regel-",
               "m\xc3\xa4\xc3\x9fig ermittelt."};
    // The literal is split after a \x escape because an escape keeps consuming hex digits. The
    // letters b and e that follow are hex digits and would otherwise become part of it.
    QTest::newRow("question 89")
        << 89 << 8
        << QByteArrayList{
               "89. Zielvorgaben und Randbedingungen f\xc3\xbcr Projekte werden von den Projekt-",
               "verantwortlichen hinterfragt, konkretisiert und auf die technische Machbarkeit",
               "hin \xc3\xbc"
               "berpr\xc3\xbc"
               "ft."};
}

// Compares byte for byte, including the blank that pads a one-digit prefix such as " 1. ".
void CatalogueTest::quotedStatements() {
    QFETCH(int, question);
    QFETCH(int, area);
    QFETCH(QByteArrayList, lines);
    const QuestionInfo& q = QuestionCatalogue[question - 1];
    QCOMPARE(q.area, area);
    // The number of expected lines must match lineCount, so a missing or extra line slot fails
    // even if the compared lines agree.
    QCOMPARE(q.lineCount, int(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        QVERIFY(q.lines[i] != nullptr);
        QCOMPARE(QByteArray(q.lines[i]), lines[i]);
    }
}

QTEST_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
