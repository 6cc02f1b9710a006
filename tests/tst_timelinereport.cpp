// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// kalmir-bericht --verlauf: the CSV against the evaluation of each input on its own, the PDF read
// back with poppler's tools, the table of the terminal, and the refusals of bad input.
#include "bericht.h"
#include "catalogue.h"
#include "evaluationresult.h"
#include "testsupport.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <functional>

using namespace testsupport;

namespace {

// Writes the inputs into a folder and returns their paths, the earliest first.
using Builder = std::function<QStringList(const QDir&)>;

// A team folder `name` in `dir` with one file per record; empty when a file cannot be written.
QString writeTeam(const QDir& dir, const QString& name, const QList<AnswerRecord>& records) {
    dir.mkdir(name);
    const QDir team(dir.filePath(name));
    // Files are named m0.dat, m1.dat and so on in record order; the first write that fails ends
    // the loop with an empty string, which callers catch by checking that no input path is empty.
    for (qsizetype i = 0; i < records.size(); ++i)
        if (!writeAnswerFile(team, QStringLiteral("m%1.dat").arg(i), records[i]))
            return {};
    return team.path();
}

// A person's single answer file placed straight in `dir`, given as an input beside team folders;
// returns its full path, or an empty string when it cannot be written.
QString writePerson(const QDir& dir, const QString& name, const AnswerRecord& record) {
    return writeAnswerFile(dir, name, record) ? dir.filePath(name) : QString();
}

// Outcome of one run: the status starts at -1 and is overwritten by runBericht's return value, and
// out and err hold all text the run wrote to its two streams.
struct Run {
    int status = -1;
    QString out, err;
};

// Runs the report inside the test process, with QTextStreams writing into the Run's strings, so
// every assertion can read what the program printed.
Run bericht(const QStringList& arguments) {
    Run run;
    QTextStream out(&run.out), err(&run.err);
    run.status = runBericht(arguments, out, err);
    return run;
}

// The whole percent of `question` in `result` as the CSV writes it: empty where no one answered.
QString statementField(const EvaluationResult& result, int question) {
    // A statement no member answered gives an empty field rather than the gauge, matching what the
    // CSV leaves blank.
    return result.answeredCount(question) == 0 ? QString()
                                               : QString::number(result.gauge(question));
}

} // namespace

// Registers the builder type so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Builder)

class TimelineReportTest : public QObject {
    Q_OBJECT

private slots:
    // Each row builds its inputs only when the test runs, because the temporary folder's path
    // exists only then; the rows cover teams of three and six members, a person's file between two
    // teams, and statements left open by every member of the first or the last input.
    void csvEqualsEachEvaluation_data() {
        QTest::addColumn<Builder>("build");
        QTest::newRow("two teams of different sizes") << Builder([](const QDir& d) {
            return QStringList{
                writeTeam(d, "fruehjahr", {recordWithAll(1), recordWithAll(2), recordWithAll(2)}),
                writeTeam(d, "herbst",
                          {recordWithAll(3), recordWith(2, {{4, 0}}), recordWithAll(4),
                           recordWith(1, {{70, 4}}), recordWithAll(2), recordWithAll(0)})};
        });
        QTest::newRow("three inputs, a person's file among them") << Builder([](const QDir& d) {
            return QStringList{writeTeam(d, "a", {recordWithAll(0), recordWithAll(4)}),
                               writePerson(d, "b.dat", recordWith(3, {{15, -1}, {16, 4}})),
                               writeTeam(d, "c", {recordWith(2, {{15, 4}}), recordWithAll(3)})};
        });
        // Statement 40 in the first, 12 in the last: no one answered it there.
        QTest::newRow("a statement no one answered") << Builder([](const QDir& d) {
            // Statement 40 is answered by both members of the last team but by no one in the
            // first, and statement 12 the other way round, so both rows need a blank change
            // column.
            return QStringList{
                writeTeam(d, "vorher", {recordWith(2, {{40, -1}}), recordWith(4, {{40, -1}})}),
                writeTeam(d, "nachher",
                          {recordWith(1, {{12, -1}}), recordWith(3, {{12, -1}, {40, 0}})})};
        });
    }
    void csvEqualsEachEvaluation() {
        QFETCH(Builder, build);
        QTemporaryDir dir;
        const QStringList inputs = build(QDir(dir.path()));
        QVERIFY(!inputs.contains(QString()));
        const QString csvPath = QDir(dir.path()).filePath("verlauf.csv");
        // A minimum group of 1 keeps every value shown, so each column can be compared with
        // evaluatePath's result for that input alone.
        const Run run =
            bericht(QStringList{"--verlauf", "--mindestgruppe", "1", "--csv", csvPath} + inputs);
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));

        QList<EvaluationResult> results;
        QStringList heading{"Art", "Nr", "Bereich", "Text"};
        for (const QString& input : inputs) {
            const Evaluation evaluation = evaluatePath(input);
            // Each input must evaluate on its own; its name from evaluatePath becomes its heading
            // column, in input order.
            QVERIFY(evaluation.result.evaluated());
            results << evaluation.result;
            heading << evaluation.name;
        }
        heading << "Veränderung";
        const QByteArray bytes = readWholeFile(csvPath);
        // The CSV starts with the UTF-8 byte order mark and ends its last line with a carriage
        // return and line feed.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.endsWith("\r\n"));
        const QList<QStringList> rows = parseCsv(bytes);
        // One heading row, one row per area, one per statement and a closing participants row.
        QCOMPARE(rows.size(), 1 + kAreaCount + kQuestionCount + 1);
        QCOMPARE(rows.first(), heading);
        // The change from the first to the last, empty where either is empty.
        const auto change = [](const QString& first, const QString& last) {
            return first.isEmpty() || last.isEmpty()
                       ? QString()
                       : QString::number(last.toInt() - first.toInt());
        };
        for (int area = 1; area <= kAreaCount; ++area) {
            const QStringList& row = rows[area];
            const QString name = QString::fromUtf8(areaInfo(area).name);
            // Area rows carry the area's name in both the Bereich and the Text column.
            QStringList expected{"Bereich", QString::number(area), name, name};
            for (const EvaluationResult& result : results)
                expected << QString::number(result.percentOfArea(area));
            // The first input's value sits at index 4 and the last at 3 plus the number of inputs;
            // with three inputs these are indexes 4 and 6, and the change goes in index 7.
            expected << change(expected[4], expected[3 + results.size()]);
            QCOMPARE(row, expected);
        }
        for (int question = 1; question <= kQuestionCount; ++question) {
            const QStringList& row = rows[kAreaCount + question];
            QStringList expected{"Aussage", QString::number(question),
                                 QString::fromUtf8(areaInfo(areaOfQuestion(question)).name),
                                 statementText(question)};
            for (const EvaluationResult& result : results)
                expected << statementField(result, question);
            expected << change(expected[4], expected[3 + results.size()]);
            QCOMPARE(row, expected);
        }
        QStringList participants{"Teilnehmer", "", "", ""};
        for (const EvaluationResult& result : results)
            participants << QString::number(result.participants);
        // The participants row fills only the label of the four leading columns, gives one count
        // per input and leaves the change column empty.
        QCOMPARE(rows.last(), participants << "");
    }

    // The names given replace those of the folders, in the CSV's heading and the PDF's legend.
    void namedEvaluations() {
        QTemporaryDir dir;
        const QDir d(dir.path());
        const QStringList inputs{writeTeam(d, "t1", {recordWithAll(2)}),
                                 writeTeam(d, "t2", {recordWithAll(3)})};
        // --bezeichnung takes one comma-separated name per input; the space after the comma does
        // not end up in the second name.
        const Run run =
            bericht(QStringList{"--verlauf", "--bezeichnung", "Frühjahr 2026, Herbst 2026", "--csv",
                                d.filePath("v.csv")} +
                    inputs);
        QCOMPARE(run.status, 0);
        QCOMPARE(parseCsv(readWholeFile(d.filePath("v.csv"))).first(),
                 (QStringList{"Art", "Nr", "Bereich", "Text", "Frühjahr 2026", "Herbst 2026",
                              "Veränderung"}));
    }

    // Page 1 names every evaluation with its participants, the legend and the table of changes;
    // then the statements that rose and fell most, with both values.
    void pdfReadsBack() {
        // The PDF is read back through pdftotext, so the test is skipped where that tool is
        // missing.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils (pdftotext) not installed");
        QTemporaryDir dir;
        const QDir d(dir.path());
        // Statement 93 rises by 60 points, 3 falls by 40, area 4 (8, 26, 27, 53, 78, 85, 91)
        // by 20 points; four participants before, six after.
        const QStringList inputs{
            writeTeam(d, "vorher", QList<AnswerRecord>(4, recordWith(2, {{93, 0}, {3, 4}}))),
            writeTeam(d, "nachher",
                      QList<AnswerRecord>(6, recordWith(2, {{93, 3},
                                                            {3, 2},
                                                            {8, 3},
                                                            {26, 3},
                                                            {27, 3},
                                                            {53, 3},
                                                            {78, 3},
                                                            {85, 3},
                                                            {91, 3}})))};
        QVERIFY(!inputs.contains(QString()));
        const QString path = d.filePath("verlauf.pdf");
        const Run run = bericht(QStringList{"--verlauf", "--mindestgruppe", "1", "--bezeichnung",
                                            "Frühjahr,Herbst", "--pdf", path} +
                                inputs);
        QCOMPARE(run.status, 0);
        QVERIFY(readWholeFile(path).startsWith("%PDF-"));
        const QString text = pdfText(path);
        QVERIFY(!text.isEmpty());
        const auto contains = [&text](const QString& pattern) {
            return text.contains(QRegularExpression(pattern));
        };
        // Page 1 names each evaluation by its given label, its folder and its participant count:
        // four files before, six after.
        QVERIFY(contains("Frühjahr: Ordner .*vorher, Teilnehmer: 4"));
        QVERIFY(contains("Herbst: Ordner .*nachher, Teilnehmer: 6"));
        // The legend under the chart, the table's heading and its participants row.
        QVERIFY(contains("Frühjahr +Herbst\\n"));
        QVERIFY(contains("Bereich +Frühjahr +Herbst +Veränderung"));
        // Area 4 goes from 60 % to 80 % because each of its statements is code 2 before and code 3
        // after in every file, with a single file's gauge at (code + 1) × 20; area 8 stays at 60 %
        // with a change of 0.
        QVERIFY(contains("4. PM-Standards +60 % +80 % +\\+20"));
        QVERIFY(contains("8. Technik +60 % +60 % +0"));
        QVERIFY(contains("Teilnehmer +4 +6"));
        // The participant counts of both inputs, 4 and 6, are repeated in the explanatory text.
        QVERIFY(contains("andere sein \\(hier 4, 6\\)"));
        QVERIFY(contains("mehr als Zufall"));
        // The search for rises and falls starts at this heading, so the same statement numbers
        // earlier on page 1 cannot match.
        const qsizetype changes = text.indexOf(QStringLiteral("Die größten Veränderungen"));
        QVERIFY(changes > 0);
        const QString largest = text.mid(changes);
        const qsizetype risen = largest.indexOf(QStringLiteral("Gestiegen"));
        const qsizetype fallen = largest.indexOf(QStringLiteral("Gefallen"));
        QVERIFY(risen > 0 && fallen > risen);
        // The largest rise first, with both values and the change; the only fall below it.
        const QString rises = largest.mid(risen, fallen - risen);
        // Statement 93 goes from code 0 to code 3, so from 20 % to 80 %; the pattern lets its text
        // wrap once before 20 %, and expects 80 % on the line after.
        QVERIFY2(rises.contains(QRegularExpression("93\\. .*\\n? *20 %[^\\n]*\\n[^\\n]*80 %")),
                 qPrintable(rises));
        QVERIFY(rises.contains(QStringLiteral("+60")));
        // Rises are listed largest first: 93 rises by 60 and statement 8 by 20, so 93 comes first.
        QVERIFY(rises.indexOf(QStringLiteral("93. ")) < rises.indexOf(QStringLiteral("8. ")));
        const QString falls = largest.mid(fallen, 600);
        // Statement 3 goes from 100 % to 60 %; only the start of its text is matched, because the
        // rest may be wrapped.
        QVERIFY2(falls.contains(QStringLiteral("3. ") + statementText(3).left(30)),
                 qPrintable(falls));
        // The fall of 40 is written with the Unicode minus sign U+2212, not a hyphen.
        QVERIFY(falls.contains(QStringLiteral("\u221240")));
    }

    // Without --pdf and --csv: one line per area with every evaluation's percent.
    void table() {
        QTemporaryDir dir;
        const QDir d(dir.path());
        const QStringList inputs{writeTeam(d, "eins", {recordWithAll(1)}),
                                 writePerson(d, "zwei.dat", recordWithAll(2)),
                                 writeTeam(d, "drei", {recordWithAll(4), recordWithAll(3)})};
        // With neither --pdf nor --csv the table goes to standard output.
        const Run run = bericht(QStringList{"--verlauf", "--mindestgruppe", "1"} + inputs);
        QCOMPARE(run.status, 0);
        // Every area shows 40 %, 60 % and 90 %: code 1 gives 40, code 2 gives 60, and the third
        // team's codes 4 and 3 give 100 and 80, averaging 90; the change from first to last is
        // +50.
        for (const AreaInfo& area : AreaTable)
            QVERIFY2(run.out.contains(QRegularExpression(
                         QStringLiteral("\\n  %1 +40 % +60 % +90 % +\\+50\\n")
                             .arg(QRegularExpression::escape(QString::fromUtf8(area.name))))),
                     qPrintable(run.out));
        // The participants row counts one member, one file and two members, with nothing in the
        // change column.
        QVERIFY(run.out.contains(QRegularExpression("\\n  Teilnehmer +1 +1 +2 *\\n")));
        // By default the teams of one and two show no value, the person's own file does, and
        // the table says why.
        const Run withheld = bericht(QStringList{"--verlauf"} + inputs);
        QCOMPARE(withheld.status, 0);
        for (const AreaInfo& area : AreaTable)
            QVERIFY2(withheld.out.contains(QRegularExpression(
                         QStringLiteral("\\n  %1 +– +60 % +– +–\\n")
                             .arg(QRegularExpression::escape(QString::fromUtf8(area.name))))),
                     qPrintable(withheld.out));
        QVERIFY(withheld.out.contains(QStringLiteral("Damit niemand an seinen Antworten")));
    }

    // Bad usage is refused with status 2; an input that cannot be evaluated alone stops the whole
    // run with status 3 and its message, naming it. Nothing is written either way.
    void refusals_data() {
        // Before the run each "@name" becomes a path in the temporary folder; "@fehlt" names a
        // path that is never created.
        QTest::addColumn<QStringList>("arguments"); // "@ok", "@leer", "@kurz" stand for inputs
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("one input")
            << QStringList{"@ok"} << 2 << "--verlauf braucht mindestens zwei PFADE.";
        QTest::newRow("names not one per input")
            << QStringList{"--bezeichnung", "A,B,C", "@ok", "@ok"} << 2
            << "--bezeichnung braucht 2 Namen";
        QTest::newRow("an empty name") << QStringList{"--bezeichnung", "A,", "@ok", "@ok"} << 2
                                       << "--bezeichnung braucht 2 Namen";
        QTest::newRow("with --ausgabe") << QStringList{"--ausgabe", ".", "@ok", "@ok"} << 2
                                        << "nicht mit --ausgabe, --vergleich oder --rohdaten";
        QTest::newRow("with --rohdaten")
            << QStringList{"--rohdaten", "roh.csv", "@ok", "@ok"} << 2 << "lässt sich nicht mit";
        QTest::newRow("empty folder")
            << QStringList{"@ok", "@leer"} << 3 << "leer: Keine auswertbare Datei gefunden";
        // The error must name kurz.dat even though a usable folder follows it.
        QTest::newRow("short file first") << QStringList{"@kurz", "@ok"} << 3 << "kurz.dat: Datei ";
        QTest::newRow("missing input")
            << QStringList{"@ok", "@fehlt"} << 3 << "fehlt ist weder Datei noch Ordner.";
    }
    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QDir d(dir.path());
        d.mkdir("leer");
        QVERIFY(!writeTeam(d, "ok", {recordWithAll(2)}).isEmpty());
        QVERIFY(writeAnswerFile(d, "kurz.dat", recordWithAll(2), 400));
        for (QString& argument : arguments)
            if (argument.startsWith(QLatin1Char('@')))
                argument = d.filePath(argument.mid(1) + (argument == "@kurz" ? ".dat" : ""));
        // The folder's entries are listed before the run and compared after it, so neither v.pdf
        // nor v.csv may appear although both were asked for.
        const QStringList before = folderEntries(d.path());
        const Run run = bericht(
            QStringList{"--verlauf", "--pdf", d.filePath("v.pdf"), "--csv", d.filePath("v.csv")} +
            arguments);
        QCOMPARE(run.status, status);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(folderEntries(d.path()), before);
    }
};

QTEST_MAIN(TimelineReportTest)
#include "tst_timelinereport.moc"
