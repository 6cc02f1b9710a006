// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The reports of kalmir-bericht and the result windows' menu: the CSV's numbers against the
// evaluation the windows show, the PDF read back with poppler's tools, and the safe writing.
#include "bericht.h"
#include "catalogue.h"
#include "csvreport.h"
#include "distribution.h"
#include "evaluationresult.h"
#include "messages.h"
#include "pdfreport.h"
#include "reportfile.h"
#include "testsupport.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace testsupport;

namespace {

// Writes an input and returns its path; empty when a file cannot be written.
using Builder = std::function<QString(const QDir&)>;

QString runTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// kalmir-bericht's PDF and CSV of `input` with `options`, the PDF as text; false when it fails.
bool reportsOf(const QString& input, const QStringList& options, const QDir& dir, QString& pdf,
               QList<QStringList>& csv) {
    QString printed, errors;
    QTextStream out(&printed), err(&errors);
    const QString pdfPath = dir.filePath(QStringLiteral("bericht.pdf"));
    const QString csvPath = dir.filePath(QStringLiteral("bericht.csv"));
    if (runBericht(options + QStringList{QStringLiteral("--pdf"), pdfPath, QStringLiteral("--csv"),
                                         csvPath, input},
                   out, err) != 0)
        return false;
    pdf = runTool(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    csv = parseCsv(readWholeFile(csvPath));
    return !pdf.isEmpty() && !csv.isEmpty();
}

// The rows of a test over kalmir-bericht's outputs: "output" the option that writes the report, or
// empty for the table.
void addOutputRows(bool withRawTable) {
    QTest::addColumn<QString>("output");
    QTest::newRow("table") << QString();
    QTest::newRow("CSV") << QStringLiteral("--csv");
    QTest::newRow("PDF") << QStringLiteral("--pdf");
    if (withRawTable)
        QTest::newRow("raw answers") << QStringLiteral("--rohdaten");
}

// Whether `output` is read back with pdftotext, which is not installed.
bool pdfToolMissingFor(const QString& output) {
    return output == QLatin1String("--pdf") &&
           QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

} // namespace

class ReportTest : public QObject {
    Q_OBJECT
private slots:
    void csvEqualsTheEvaluation_data();
    void csvEqualsTheEvaluation();
    void pdfReadsBack_data();
    void pdfReadsBack();
    void refusedTargetsKeepEverything_data();
    void refusedTargetsKeepEverything();
    void notEvaluatedInputs();
    void distributionsFromTheMinimum_data();
    void distributionsFromTheMinimum();
    void noLevelCountOfASmallTeam();
    void valuesCountedOnAnswers_data();
    void valuesCountedOnAnswers();
    void strayFilesNamedNotCounted_data();
    void strayFilesNamedNotCounted();
    void comparisonByOneRule_data();
    void comparisonByOneRule();

private:
    QTemporaryDir dir_;
};

void ReportTest::csvEqualsTheEvaluation_data() {
    QTest::addColumn<Builder>("build");
    QTest::addColumn<quint64>("participants");
    // Question 15: expected counts of the five levels and unanswered.
    QTest::addColumn<QList<quint64>>("question15");

    QTest::newRow("person, all answered") << Builder([](const QDir& d) {
        return writeAnswerFile(d, "p.dat", recordWith(3, {{15, 4}})) ? d.filePath("p.dat")
                                                                     : QString();
    }) << quint64(1) << QList<quint64>{0, 0, 0, 0, 1, 0};
    QTest::newRow("person, unanswered") << Builder([](const QDir& d) {
        return writeAnswerFile(d, "p.dat", recordWith(2, {{15, -1}, {16, 0}, {17, 4}}))
                   ? d.filePath("p.dat")
                   : QString();
    }) << quint64(1) << QList<quint64>{0, 0, 0, 0, 0, 1};
    // b.dat and c.dat hold codes no questionnaire writes: left out like the short file.
    QTest::newRow("team with unreadable file and no answer files") << Builder([](const QDir& d) {
        d.mkdir("t");
        const QDir t(d.filePath("t"));
        const bool written = writeAnswerFile(t, "a.dat", recordWith(4, {{15, 0}})) &&
                             writeAnswerFile(t, "b.dat", recordWith(1, {{15, -1}, {20, 9}})) &&
                             writeAnswerFile(t, "c.dat", recordWith(2, {{15, -2}})) &&
                             writeAnswerFile(t, "d.dat", recordWith(2, {{15, 0}})) &&
                             writeAnswerFile(t, "kurz.dat", recordWithAll(2), 431) &&
                             writeAnswerFile(t, "KALMIR-Gruppe.jpg", recordWithAll(0));
        return written ? t.path() : QString();
    }) << quint64(2) << QList<quint64>{2, 0, 0, 0, 0, 0};
    QTest::newRow("team of 1000") << Builder([](const QDir& d) {
        d.mkdir("big");
        const QDir t(d.filePath("big"));
        for (int i = 0; i < 1000; ++i)
            if (!writeAnswerFile(t, QStringLiteral("m%1.dat").arg(i),
                                 recordWith(i % 5, {{15, i % 10 == 0 ? -1 : i % 5}})))
                return QString();
        return t.path();
    }) << quint64(1000) << QList<quint64>{100, 200, 200, 200, 200, 100};
}

void ReportTest::csvEqualsTheEvaluation() {
    QFETCH(Builder, build);
    QFETCH(quint64, participants);
    QFETCH(QList<quint64>, question15);
    QTemporaryDir dir;
    const QString path = build(QDir(dir.path()));
    QVERIFY(!path.isEmpty());
    const Evaluation input = evaluatePath(path);
    const EvaluationResult& result = input.result;
    QVERIFY(result.evaluated());
    QCOMPARE(result.participants, participants);

    // Every team's distributions, the smallest too.
    const QByteArray csv = csvReport(input, nullptr, 1);
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> rows = parseCsv(csv);
    QCOMPARE(rows.first(), (QStringList{"Art", "Nr", "Bereich", "Text", "Prozent", "Antworten",
                                        "fast nie", "nur selten", "manchmal", "überwiegend",
                                        "fast immer", "keine Antwort", "Streuung"}));
    // A note per file left out follows the values.
    QCOMPARE(rows.size(), 1 + kAreaCount + kQuestionCount + result.skipped.size());
    for (qsizetype i = 0; i < result.skipped.size(); ++i)
        QCOMPARE(rows[1 + kAreaCount + kQuestionCount + i][3], result.skipped[i].text());
    const auto count = [](const QStringList& row, int column) { return row[column].toULongLong(); };
    const auto total = [&](const QStringList& row) {
        quint64 sum = 0;
        for (int column = 6; column <= 11; ++column)
            sum += count(row, column);
        return sum;
    };
    // The spread from the row's own level counts: the standard deviation of the chosen levels.
    const auto spread = [&](const QStringList& row) {
        double n = 0, sum = 0, squares = 0;
        for (int level = 0; level < 5; ++level) {
            const double c = double(count(row, 6 + level));
            n += c;
            sum += c * level;
            squares += c * level * level;
        }
        const double mean = n > 0 ? sum / n : 0;
        return QString::asprintf("%.2f", n > 0 ? std::sqrt(squares / n - mean * mean) : 0.0)
            .replace(QLatin1Char('.'), QLatin1Char(','));
    };
    int statements = 0;
    for (const QStringList& row : rows.mid(1, kAreaCount + kQuestionCount)) {
        QCOMPARE(row.size(), 13);
        const int number = row[1].toInt();
        QCOMPARE(row[12], spread(row));
        // Every code but "keine Antwort" is an answer the bars and gauges take.
        QCOMPARE(count(row, 5), total(row) - count(row, 11));
        if (row[0] == QLatin1String("Bereich")) {
            QCOMPARE(row[4].toLongLong(), result.percentOfArea(number));
            QVERIFY(row[4].toLongLong() <= 100);
            QCOMPARE(total(row), participants * quint64(areaInfo(number).questionCount));
            continue;
        }
        QCOMPARE(row[0], QStringLiteral("Aussage"));
        ++statements;
        QCOMPARE(row[2], QString::fromUtf8(areaInfo(areaOfQuestion(number)).name));
        QCOMPARE(row[4].toInt(), result.gauge(number));
        QVERIFY(row[4].toInt() <= 100);
        QCOMPARE(count(row, 5), result.answeredCount(number));
        QCOMPARE(total(row), participants);
        if (number == 15) {
            QList<quint64> counts;
            for (int column = 6; column <= 11; ++column)
                counts << count(row, column);
            QCOMPARE(counts, question15);
        }
    }
    QCOMPARE(statements, kQuestionCount);
}

void ReportTest::pdfReadsBack_data() {
    QTest::addColumn<bool>("team");
    QTest::addColumn<bool>("compare");
    QTest::newRow("person") << false << false;
    QTest::newRow("team") << true << false;
    QTest::newRow("team against a person") << true << true;
}

void ReportTest::pdfReadsBack() {
    QFETCH(bool, team);
    QFETCH(bool, compare);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdftotext.isEmpty() || pdfinfo.isEmpty())
        QSKIP("poppler-utils (pdftotext, pdfinfo) not installed");
    QTemporaryDir dir;
    const QDir d(dir.path());
    d.mkdir("team");
    const QDir t(d.filePath("team"));
    for (int i = 0; i < 7; ++i)
        writeAnswerFile(t, QStringLiteral("m%1.dat").arg(i), recordWith(i % 5, {{3, -1}}));
    writeAnswerFile(d, "person.dat", recordWith(1, {{15, 4}}));
    const Evaluation input = evaluatePath(team ? t.path() : d.filePath("person.dat"));
    const Evaluation person = evaluateComparedPerson(d.filePath("person.dat"));
    const QString path = d.filePath("bericht.pdf");
    QString message;
    QVERIFY2(saveReportFile(path, pdfReport(input, compare ? &person : nullptr), &message),
             qPrintable(message));

    const QString info = runTool(pdfinfo, {path});
    QVERIFY2(
        info.contains(QRegularExpression("Page size: +595(\\.\\d+)? x 842(\\.\\d+)? pts \\(A4\\)")),
        qPrintable(info));
    const QRegularExpressionMatch pages = QRegularExpression("Pages: +(\\d+)").match(info);
    QVERIFY(pages.hasMatch());
    // Page 1, the team page, then the eight areas on at least three more pages.
    QVERIFY2(pages.captured(1).toInt() >= (team ? 5 : 4), qPrintable(info));
    QVERIFY(pages.captured(1).toInt() <= 12);

    const QString text = runTool(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY(text.contains(QStringLiteral("Teilnehmer: %1").arg(input.result.participants)));
    for (const AreaInfo& area : AreaTable) {
        const QString heading = QStringLiteral("%1. %2: %3 %")
                                    .arg(area.number)
                                    .arg(QString::fromUtf8(area.name))
                                    .arg(input.result.percentOfArea(area.number));
        QVERIFY2(text.contains(heading), qPrintable(heading));
    }
    QCOMPARE(text.contains(QStringLiteral("Wo das Team sich uneinig ist")), team);
    QCOMPARE(text.contains(QStringLiteral("nicht alle Fragen beantwortet")), team);
    if (compare) {
        QVERIFY(text.contains(QStringLiteral("Vergleich mit person")));
        QVERIFY(
            text.contains(QStringLiteral("Im Vergleich ist die Person wie ein Team aus einer")));
    }
    // A statement wraps in the PDF; its beginning stays on one line.
    QVERIFY(text.contains(statementText(89).left(40)));
}

void ReportTest::refusedTargetsKeepEverything_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("existing folder") << "ordner"
                                     << "ist ein Ordner";
    QTest::newRow("missing folder") << "fehlt/bericht.csv"
                                    << "Ordner nicht vorhanden";
}

void ReportTest::refusedTargetsKeepEverything() {
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QDir d(dir.path());
    d.mkdir("ordner");
    const QStringList before = folderEntries(d.path());
    QString message;
    QVERIFY(!saveReportFile(d.filePath(target), "x", &message));
    QVERIFY2(message.startsWith(QStringLiteral("Datei ")) && message.contains(reason),
             qPrintable(message));
    QCOMPARE(folderEntries(d.path()), before);
    QCOMPARE(folderEntries(d.filePath("ordner")), QStringList());
}

void ReportTest::notEvaluatedInputs() {
    QTemporaryDir dir;
    const QDir d(dir.path());
    d.mkdir("leer");
    QCOMPARE(notEvaluatedText(evaluatePath(d.filePath("leer"))),
             QStringLiteral("Keine auswertbare Datei gefunden"));
    QVERIFY(notEvaluatedText(evaluatePath(d.filePath("fehlt.dat")))
                .endsWith(QStringLiteral("lässt sich nicht öffnen")));
    d.mkdir("luecke");
    writeAnswerFile(
        QDir(d.filePath("luecke")), "a.dat",
        recordWith(2, {{8, -1}, {26, -1}, {27, -1}, {53, -1}, {78, -1}, {85, -1}, {91, -1}}));
    QCOMPARE(notEvaluatedText(evaluatePath(d.filePath("luecke"))),
             QStringLiteral("Keine oder nicht genügend Einzelauswertungen vorhanden"));
}

// The values of a team appear where the minimum of answers carries them, 5 unless
// --mindestgruppe says otherwise; below it every place that would show them says why, and the
// CSV keeps its columns empty and adds the sentence. A person's own file always keeps its
// answers. The answer counts stay in either case.
void ReportTest::distributionsFromTheMinimum_data() {
    QTest::addColumn<int>("size"); // 0: a person's answer file
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("shown");
    QTest::newRow("4, default") << 4 << QStringList() << false;
    QTest::newRow("5, default") << 5 << QStringList() << true;
    QTest::newRow("6, default") << 6 << QStringList() << true;
    QTest::newRow("1, default") << 1 << QStringList() << false;
    QTest::newRow("4 from 3") << 4 << QStringList{"--mindestgruppe", "3"} << true;
    QTest::newRow("2 from 3") << 2 << QStringList{"--mindestgruppe", "3"} << false;
    QTest::newRow("1 from 1") << 1 << QStringList{"--mindestgruppe", "1"} << true;
    QTest::newRow("6 from 7") << 6 << QStringList{"--mindestgruppe", "7"} << false;
    QTest::newRow("person, from 1000") << 0 << QStringList{"--mindestgruppe", "1000"} << true;
}

void ReportTest::distributionsFromTheMinimum() {
    QFETCH(int, size);
    QFETCH(QStringList, options);
    QFETCH(bool, shown);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils (pdftotext) not installed");
    QTemporaryDir dir;
    const QDir d(dir.path());
    QVERIFY(writeAnswerFile(d, "person.dat", recordWithAll(3)));
    QVERIFY(d.mkdir("team") && writeTeamOf(QDir(d.filePath("team")), size));
    const QString input = d.filePath(size == 0 ? "person.dat" : "team");
    QString pdf;
    QList<QStringList> csv;
    QVERIFY(reportsOf(input, options, d, pdf, csv));
    const QString minimum = options.isEmpty() ? QStringLiteral("5") : options.last();
    const QString sentence = valuesWithheldText(minimum.toULongLong());

    // CSV: the five level columns and Streuung filled or empty in every row, the other columns
    // as ever; the sentence in one more row of the same width.
    QCOMPARE(csv.size(), 1 + kAreaCount + kQuestionCount + (shown ? 0 : 1));
    for (const QStringList& row : csv.mid(1, kAreaCount + kQuestionCount)) {
        QCOMPARE(row.size(), 13);
        for (int column : {4, 6, 7, 8, 9, 10, 12})
            QCOMPARE(row[column].isEmpty(), !shown);
        QVERIFY(!row[5].isEmpty() && !row[11].isEmpty());
    }
    if (!shown) {
        QStringList note(13);
        note[0] = QStringLiteral("Hinweis");
        note[3] = sentence;
        QCOMPARE(csv.last(), note);
    }

    // PDF: the percentages, the legend of the levels, the spread and the level bars only from the
    // minimum on, the sentence below it, once on the team page and once per area.
    QCOMPARE(pdf.contains(QStringLiteral("1. Strukturkompetenz: –")), !shown);
    QCOMPARE(pdf.contains(QStringLiteral("Wo das Team sich uneinig ist")), size > 0);
    QCOMPARE(pdf.contains(QStringLiteral("Stärkste Aussagen")), size > 0);
    QCOMPARE(pdf.contains(QStringLiteral("fast immer")), shown && size > 0);
    QCOMPARE(pdf.contains(QStringLiteral("Streuung")), shown && size > 0);
    const QString flat = pdf.simplified();
    QCOMPARE(flat.count(sentence), shown ? 0 : 1 + kAreaCount);
}

// In the default report of a team of four, no number is left that is not a percentage, a page
// number, the participants or a statement's or area's number: no count of a level anywhere. The
// same team's report with every distribution shows them, so the check can see them.
void ReportTest::noLevelCountOfASmallTeam() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils (pdftotext) not installed");
    QTemporaryDir dir;
    const QDir d(dir.path());
    const QString team = d.filePath("team");
    QVERIFY(d.mkdir("team") && writeTeamOf(QDir(team), 4));
    // The numbers of the text that are none of those the report shows of a small team.
    const auto unexplainedNumbers = [&team](QString text) {
        static const QRegularExpression known(QStringLiteral(
            R"(\d+ ?%|Seite \d+|Teilnehmer: \d+|ab \d+\s+(Antworten|Teilnehmern)|\b\d+\. |\d\d\.\d\d\.\d{4})"));
        static const QRegularExpression number(QStringLiteral(R"(\b\d+\b)"));
        text.remove(team);
        text.remove(known);
        QStringList found;
        for (const QRegularExpressionMatch& match : number.globalMatch(text))
            found << match.captured();
        return found;
    };
    QString pdf;
    QList<QStringList> csv;
    QVERIFY(reportsOf(team, {QStringLiteral("--mindestgruppe"), QStringLiteral("1")}, d, pdf, csv));
    QVERIFY(!unexplainedNumbers(pdf).isEmpty());
    QVERIFY(reportsOf(team, {}, d, pdf, csv));
    QCOMPARE(unexplainedNumbers(pdf).join(' '), QString());
    for (const QStringList& row : csv.mid(1))
        for (int column : {4, 6, 7, 8, 9, 10, 12})
            QVERIFY(row.size() <= column || row[column].isEmpty());
}

// Three complete files and two with one answer each make five participants, but no statement
// has five answers: no percent, level count or spread of any statement is shown, nor any area's.
// Where two files answer the same statement, that statement and its area have five.
void ReportTest::valuesCountedOnAnswers_data() {
    QTest::addColumn<int>("secondAnswer"); // the statement the fifth file answers
    QTest::addColumn<QList<int>>("shownStatements");
    QTest::newRow("3 complete + 2 with one answer") << 50 << QList<int>{};
    QTest::newRow("3 complete + 2 answering statement 10") << 10 << QList<int>{10};
}

void ReportTest::valuesCountedOnAnswers() {
    QFETCH(int, secondAnswer);
    QFETCH(QList<int>, shownStatements);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils (pdftotext) not installed");
    QTemporaryDir dir;
    const QDir d(dir.path());
    QVERIFY(d.mkdir("team"));
    const QDir t(d.filePath("team"));
    QVERIFY(writeAnswerFile(t, "a.dat", recordWithAll(4)) &&
            writeAnswerFile(t, "b.dat", recordWith(4, {{10, 3}})) &&
            writeAnswerFile(t, "c.dat", recordWithAll(3)) &&
            writeAnswerFile(t, "d.dat", recordWith(-1, {{10, 0}})) &&
            writeAnswerFile(t, "e.dat", recordWith(-1, {{secondAnswer, 1}})));
    QString pdf;
    QList<QStringList> csv;
    QVERIFY(reportsOf(t.path(), {}, d, pdf, csv));

    const int shownArea = shownStatements.isEmpty() ? 0 : areaOfQuestion(shownStatements.first());
    for (const QStringList& row : csv.mid(1, kAreaCount + kQuestionCount)) {
        const int number = row[1].toInt();
        const bool shown = row[0] == QLatin1String("Aussage") ? shownStatements.contains(number)
                                                              : number == shownArea;
        for (int column : {4, 6, 7, 8, 9, 10, 12})
            QVERIFY2(row[column].isEmpty() == !shown, qPrintable(row.join(';')));
    }
    QCOMPARE(csv.last()[3], valuesWithheldText(5));
    // The statements answered by 3 keep their percent (93, 86) to themselves; 10 with five answers
    // has 64 %.
    const QString flat = pdf.simplified();
    QCOMPARE(flat.contains(QStringLiteral("Streuung")), !shownStatements.isEmpty());
    QCOMPARE(flat.contains(QStringLiteral("fast immer")), !shownStatements.isEmpty());
    QCOMPARE(pdf.contains(QRegularExpression(QStringLiteral("\\b64 %"))),
             !shownStatements.isEmpty());
    QVERIFY(!pdf.contains(QRegularExpression(QStringLiteral("\\b(93|86) %"))));

    // The table names no area's percentage of 4 or 3 participants.
    QString printed, errors;
    QTextStream out(&printed), err(&errors);
    QCOMPARE(runBericht({t.path()}, out, err), 0);
    out.flush();
    QCOMPARE(printed.count(QStringLiteral(" %\n")), shownArea == 0 ? 0 : 1);
    QVERIFY(printed.contains(valuesWithheldText(5)));
}

// A team folder with what a team lead leaves in it: the exported CSV, a report PDF and a note.
// None of them is counted; every report names each with its reason.
void ReportTest::strayFilesNamedNotCounted_data() {
    addOutputRows(true);
}

void ReportTest::strayFilesNamedNotCounted() {
    QFETCH(QString, output);
    if (pdfToolMissingFor(output))
        QSKIP("poppler-utils (pdftotext) not installed");
    QTemporaryDir dir;
    const QDir d(dir.path());
    const QString team = d.filePath("team");
    QVERIFY(d.mkdir("team"));
    for (const QString& name : QDir(KALMIR_EXAMPLES_DIR "/team").entryList(QDir::Files))
        QVERIFY(QFile::copy(KALMIR_EXAMPLES_DIR "/team/" + name, team + "/" + name));
    // The team's own report and table, written beside the folder and then moved into it.
    QString printed, errors;
    QTextStream out(&printed), err(&errors);
    QCOMPARE(
        runBericht({"--csv", d.filePath("export.csv"), "--pdf", d.filePath("bericht.pdf"), team},
                   out, err),
        0);
    QVERIFY(QFile::rename(d.filePath("export.csv"), team + "/export.csv"));
    QVERIFY(QFile::rename(d.filePath("bericht.pdf"), team + "/bericht.pdf"));
    QByteArray note = "Notizen zum Teamtreffen\n";
    while (note.size() < 600)
        note += "Bitte bis Freitag die Fragebögen abgeben. ";
    QVERIFY(writeFile(team + "/notiz.txt", note));

    const QString target = d.filePath("ausgabe");
    QStringList arguments{team};
    if (!output.isEmpty())
        arguments = QStringList{output, target, team};
    printed.clear();
    errors.clear();
    QCOMPARE(runBericht(arguments, out, err), 0);
    out.flush();
    err.flush();
    QString shown = printed;
    if (output == QLatin1String("--csv") || output == QLatin1String("--rohdaten"))
        shown = QString::fromUtf8(readWholeFile(target));
    else if (output == QLatin1String("--pdf"))
        shown = runTool(QStringLiteral("pdftotext"), {target, QStringLiteral("-")}).simplified();
    // The raw table holds answers only; the files left out are named on the terminal.
    const bool raw = output == QLatin1String("--rohdaten");
    for (const QString name : {"bericht.pdf", "export.csv", "notiz.txt"}) {
        const QString text =
            name + QStringLiteral(" ist keine Antwortdatei: Aussage 1 hat den Wert ");
        QCOMPARE(shown.contains(text), !raw);
        if (!output.isEmpty())
            QVERIFY2(errors.contains(text), qPrintable(errors));
    }
    // Five participants, every percentage at most 100.
    if (raw) {
        QCOMPARE(shown.count(QStringLiteral("\r\n")), 1 + 5);
        QVERIFY(!shown.contains(QStringLiteral("ungültig")));
        return;
    }
    QCOMPARE(shown.contains(QStringLiteral("Teilnehmer: 5")), output != QLatin1String("--csv"));
    static const QRegularExpression percent(QStringLiteral(R"((\d+) ?%)"));
    int percentages = 0;
    for (const QRegularExpressionMatch& match : percent.globalMatch(shown)) {
        QVERIFY2(match.captured(1).toLongLong() <= 100, qPrintable(match.captured()));
        ++percentages;
    }
    if (output == QLatin1String("--csv"))
        for (const QStringList& row :
             parseCsv(readWholeFile(target)).mid(1, kAreaCount + kQuestionCount))
            QVERIFY2(row[4].isEmpty() || row[4].toInt() <= 100, qPrintable(row.join(';')));
    else
        QVERIFY(percentages >= kAreaCount);
}

// A person who answered "fast immer" to the 48 statements they could judge and left the others
// open, beside examples/team: in the comparison scored as a team of one, 100 % in every area; in
// their own evaluation as the single program scores them.
void ReportTest::comparisonByOneRule_data() {
    addOutputRows(false);
}

void ReportTest::comparisonByOneRule() {
    QFETCH(QString, output);
    if (pdfToolMissingFor(output))
        QSKIP("poppler-utils (pdftotext) not installed");
    QTemporaryDir dir;
    const QDir d(dir.path());
    AnswerRecord half = recordWithAll(4);
    for (int n = 2; n <= kQuestionCount; n += 2)
        half.code(n) = kUnanswered;
    const QString person = d.filePath("Person.dat");
    QVERIFY(writeAnswerFile(person, half));
    const QString target = d.filePath("vergleich");
    QStringList arguments{"--vergleich", person, KALMIR_EXAMPLES_DIR "/team"};
    if (!output.isEmpty())
        arguments.prepend(target), arguments.prepend(output);
    QString printed, errors;
    QTextStream out(&printed), err(&errors);
    QCOMPARE(runBericht(arguments, out, err), 0);
    out.flush();

    if (output.isEmpty()) {
        const QStringList lines = printed.split('\n');
        for (const AreaInfo& area : AreaTable) {
            const auto line = std::find_if(lines.begin(), lines.end(), [&area](const QString& l) {
                return l.startsWith("  " + QString::fromUtf8(area.name) + " ");
            });
            QVERIFY(line != lines.end());
            QVERIFY2(line->endsWith(QStringLiteral(" 100 %")), qPrintable(*line));
        }
        QVERIFY(printed.contains(comparisonRuleText()));
    } else if (output == QLatin1String("--csv")) {
        const QList<QStringList> rows = parseCsv(readWholeFile(target));
        QCOMPARE(rows.first().mid(13), (QStringList{"Person Prozent", "Person Antwort"}));
        for (const QStringList& row : rows.mid(1, kAreaCount + kQuestionCount)) {
            const bool open = row[0] == QLatin1String("Aussage") && row[1].toInt() % 2 == 0;
            QCOMPARE(row[13], open ? QString() : QStringLiteral("100"));
            if (row[0] == QLatin1String("Aussage"))
                QCOMPARE(row[14],
                         open ? QStringLiteral("keine Antwort") : QStringLiteral("fast immer"));
        }
        QVERIFY(std::any_of(rows.begin(), rows.end(), [](const QStringList& row) {
            return row[0] == QLatin1String("Hinweis") && row[3] == comparisonRuleText();
        }));
    } else {
        const QString text =
            runTool(QStringLiteral("pdftotext"), {target, QStringLiteral("-")}).simplified();
        QVERIFY(text.contains(comparisonRuleText()));
        QCOMPARE(text.count(QStringLiteral("(Person: 100 %)")), kAreaCount);
    }

    // The person's own evaluation keeps the single program's rule: open statements give 0 points.
    const Evaluation own = evaluatePath(person);
    for (const AreaInfo& area : AreaTable)
        QVERIFY(own.result.percentOfArea(area.number) < 100);
    const QList<QStringList> ownRows = parseCsv(csvReport(own));
    QVERIFY(std::none_of(ownRows.begin(), ownRows.end(),
                         [](const QStringList& row) { return row[3] == comparisonRuleText(); }));
}

QTEST_MAIN(ReportTest)
#include "tst_report.moc"
