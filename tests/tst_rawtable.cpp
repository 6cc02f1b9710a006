// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Every answer out as a table and back in: the raw table of kalmir-bericht --rohdaten, and
// kalmir-import of it giving the same codes and the same group evaluation.
#include "answertable.h"
#include "evaluationresult.h"
#include "importer.h"
#include "rawtable.h"
#include "testsupport.h"

#include <QBuffer>
#include <QTest>
#include <QTextStream>

#include <functional>

using namespace testsupport;

namespace {

using FolderBuilder = std::function<bool(const QDir&)>;

// Returns the examples folder as the macro KALMIR_EXAMPLES_DIR names it; the round trip copies
// example answer files from here.
QString examples() {
    return QStringLiteral(KALMIR_EXAMPLES_DIR);
}

// Copies each file under its bare name, dropping any subfolder: "team/Ahrens.dat" lands as
// Ahrens.dat in `to`. It stops at the first copy that fails and returns false, so the caller's
// QVERIFY on the builder catches it.
bool copyExamples(const QDir& to, const QStringList& names) {
    for (const QString& name : names)
        if (!QFile::copy(examples() + "/" + name, to.filePath(QFileInfo(name).fileName())))
            return false;
    return true;
}

// Splits the table into cells on ';' without honouring quotes. A quoted name holding ';' therefore
// spreads over two cells, and tableOfAFolder relies on that.
QList<QStringList> csvRows(const QByteArray& bytes) {
    QList<QStringList> rows;
    // Drops the first three bytes, the UTF-8 byte order mark the table begins with. Any input
    // loses them, mark or not.
    const QString text = QString::fromUtf8(bytes.mid(3));
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        rows << line.split(QLatin1Char(';'));
    return rows;
}

// The numbers two evaluations show, everything but the names of unreadable files.
bool sameNumbers(const EvaluationResult& a, const EvaluationResult& b) {
    // The skipped lists are left out on purpose. The imported folder holds only the rows that came
    // back, so the names of unreadable files differ between the two results.
    if (a.outcome != b.outcome || a.areaPercent != b.areaPercent || a.gauges != b.gauges ||
        a.participants != b.participants || a.allAnswered != b.allAnswered ||
        a.areaPoints != b.areaPoints || a.areaAnswered != b.areaAnswered ||
        a.values.answers != b.values.answers)
        return false;
    for (int n = 1; n <= kQuestionCount; ++n) {
        if (a.answeredCount(n) != b.answeredCount(n))
            return false;
        // Distributions are indexed by question number from 1, like answeredCount.
        const QuestionDistribution &x = a.distribution[n], &y = b.distribution[n];
        if (x.levels != y.levels || x.unanswered != y.unanswered)
            return false;
    }
    return true;
}

// Runs the importer as its command line would. Standard input is an empty buffer opened read-only,
// so it can read nothing. Both output streams write into the same `messages` string. The
// importer's exit code is returned.
int importTable(const QString& table, const QString& folder, QString* messages) {
    QBuffer none;
    none.open(QIODevice::ReadOnly);
    QTextStream out(messages), err(messages);
    // The folders of the round trip hold equal answers of different files; all come back.
    return runImport({"--doppelte-zulassen", table, folder}, none, out, err);
}

// The problem text is dropped. A failing path gives whatever addRawAnswers left in `answers`, so
// callers check the record count.
RawAnswers rawAnswersOf(const QString& path) {
    RawAnswers answers;
    QString problem;
    addRawAnswers(path, false, answers, &problem);
    return answers;
}

} // namespace

// Lets a std::function serve as a QTest data column.
Q_DECLARE_METATYPE(FolderBuilder)

class RawTableTest : public QObject {
    Q_OBJECT

private slots:
    // Each test function runs in a fresh scratch folder, so the relative paths below never meet
    // files from another test.
    void init() { QVERIFY(scratch_.enter()); }
    void cleanup() { scratch_.leave(); }

    // Heading, one row per record in the group's order, every kind of code, quoted names.
    void tableOfAFolder() {
        // Files are written out of name order. The rows must still come out a.dat, then "b;c.dat",
        // in the group's order.
        QVERIFY(QDir().mkdir("team"));
        QVERIFY(writeAnswerFile(QDir("team"), "b;c.dat",
                                recordWith(4, {{1, -1}, {2, 0}, {3, 1}, {4, 2}, {5, 3}})));
        QVERIFY(writeAnswerFile(QDir("team"), "a.dat", recordWithAll(0)));
        QVERIFY(writeAnswerFile(QDir("team"), "kurz.dat", recordWithAll(0), 100));
        QVERIFY(writeAnswerFile(QDir("team"), "x.dat", recordWith(0, {{6, 7}, {7, -5}})));
        QVERIFY(writeAnswerFile(QDir("team"), "a.jpg", recordWithAll(0)));
        QVERIFY(writeAnswerFile(QDir("team"), ".versteckt", recordWithAll(0)));
        RawAnswers answers;
        QString problem;
        QVERIFY(addRawAnswers("team", true, answers, &problem));
        // Only the two unreadable .dat files are named: kurz.dat without a question, and x.dat
        // with only its first bad value, 7 at question 6. a.jpg and .versteckt appear neither here
        // nor in the rows.
        QCOMPARE(answers.skipped,
                 (QList<SkippedFile>{SkippedFile{"kurz.dat"}, SkippedFile{"x.dat", 6, 7}}));
        const QByteArray bytes = rawAnswerTable(answers);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"
                                 "Datei;1;2;3;"));
        QVERIFY(bytes.endsWith("fast immer\r\n"));
        const QList<QStringList> rows = csvRows(bytes);
        // One heading row plus the two readable files.
        QCOMPARE(rows.size(), 3);
        // "Datei" plus one column per question, 1 to 96.
        QCOMPARE(rows[0].size(), 97);
        QCOMPARE(rows[0].last(), QStringLiteral("96"));
        QCOMPARE(rows[1].first(), QStringLiteral("team/a.dat"));
        QCOMPARE(rows[1][1], QStringLiteral("fast nie"));
        // "b;c.dat" is quoted, so that its row has one field more when split naively.
        QCOMPARE(rows[2].first(), QStringLiteral("\"team/b"));
        // Level codes 0 to 4 show as their names, and code -1 shows as an empty cell. Cell 7 holds
        // question 6, which got the fill value 4, shown as "fast immer".
        QCOMPARE(rows[2].mid(1, 8),
                 (QStringList{"c.dat\"", "", "fast nie", "nur selten", "manchmal", "überwiegend",
                              "fast immer", "fast immer"}));
        QCOMPARE(rows[2].last(), QStringLiteral("fast immer"));
    }

    // Each row builds something in the scratch folder, names the path handed to addRawAnswers, and
    // gives the one message expected.
    void inputsWithoutRows_data() {
        QTest::addColumn<FolderBuilder>("build");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty folder")
            << FolderBuilder([](const QDir& d) { return d.mkdir("leer"); }) << "leer"
            << "Keine auswertbare Datei gefunden";
        // Given directly, a short file is an error. Inside a folder, as in tableOfAFolder, it is
        // only skipped.
        QTest::newRow("short file") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "kurz.dat", recordWithAll(1), 431);
        }) << "kurz.dat"
                                    << "Datei kurz.dat lässt sich nicht öffnen";
        QTest::newRow("missing file")
            << FolderBuilder([](const QDir&) { return true; }) << "fehlt.dat"
            << "Datei fehlt.dat lässt sich nicht öffnen";
        QTest::newRow("no answer file") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "x.dat", recordWith(1, {{3, 9}}));
        }) << "x.dat"
                                        << "x.dat ist keine Antwortdatei: Aussage 3 hat den Wert 9";
        // A folder whose only file is no answer file gives the same message as an empty folder.
        QTest::newRow("folder of no answer files") << FolderBuilder([](const QDir& d) {
            return d.mkdir("team") && writeFile("team/notiz.txt", QByteArray(600, 'x'));
        }) << "team"
                                                   << "Keine auswertbare Datei gefunden";
    }
    void inputsWithoutRows() {
        QFETCH(FolderBuilder, build);
        QFETCH(QString, path);
        QFETCH(QString, problem);
        QVERIFY(build(QDir(".")));
        RawAnswers answers;
        QString message;
        QVERIFY(!addRawAnswers(path, false, answers, &message));
        QCOMPARE(message, problem);
        QVERIFY(answers.records.empty());
    }

    // Out as a table and back in: the same codes, file by file, and the same evaluation.
    void roundTrip_data() {
        QTest::addColumn<FolderBuilder>("build");
        QTest::addColumn<int>("files");
        QTest::newRow("examples/team") << FolderBuilder([](const QDir& d) {
            return copyExamples(d, {"team/Ahrens.dat", "team/Brandt.dat", "team/Celik.dat",
                                    "team/Dietz.dat", "team/Engel.dat"});
        }) << 5;
        QTest::newRow("examples/KALMIR.dat")
            << FolderBuilder([](const QDir& d) { return copyExamples(d, {"KALMIR.dat"}); }) << 1;
        // The codes run from -1 to 4. For i=0 and n=1, (0+3)%6-1 gives 2, and for i=1, (7+3)%6-1
        // gives 3. Zero-padded names (m0000 to m0999) keep name order equal to creation order.
        QTest::newRow("1,000 files, every code from -1 to 4") << FolderBuilder([](const QDir& d) {
            for (int i = 0; i < 1000; ++i) {
                AnswerRecord record;
                for (int n = 1; n <= kQuestionCount; ++n)
                    record.code(n) = (i * 7 + n * 3) % 6 - 1;
                if (!writeAnswerFile(d, QStringLiteral("m%1.dat").arg(i, 4, 10, QChar('0')),
                                     record))
                    return false;
            }
            return true;
        }) << 1000;
        // Only a.dat and b.dat count as records. The short file, the .jpg and the link to a.dat
        // are left out, so the expected count is 2.
        QTest::newRow("area 4 never answered, with files the group skips")
            << FolderBuilder([](const QDir& d) {
                   const AnswerRecord a = recordWith(
                       2, {{8, -1}, {26, -1}, {27, -1}, {53, -1}, {78, -1}, {85, -1}, {91, -1}});
                   return writeAnswerFile(d, "a.dat", a) && writeAnswerFile(d, "b.dat", a) &&
                          writeAnswerFile(d, "kurz.dat", a, 10) &&
                          writeAnswerFile(d, "bild.jpg", recordWithAll(4)) &&
                          QFile::link("a.dat", d.filePath("c-link.dat"));
               })
            << 2;
    }
    void roundTrip() {
        QFETCH(FolderBuilder, build);
        QFETCH(int, files);
        QVERIFY(QDir().mkdir("original"));
        QVERIFY(build(QDir("original")));
        const RawAnswers original = rawAnswersOf("original");
        QCOMPARE(original.records.size(), std::size_t(files));
        QVERIFY(writeFile("rohdaten.csv", rawAnswerTable(original)));

        QString messages;
        // The import must succeed. Its messages must also contain the line naming "Datei" as not
        // taken over.
        QCOMPARE(importTable("rohdaten.csv", "importiert", &messages), 0);
        QVERIFY2(messages.contains("nicht übernommen: Datei"), qPrintable(messages));
        const RawAnswers imported = rawAnswersOf("importiert");
        QCOMPARE(imported.records.size(), original.records.size());
        // Records are compared by position, so the import must keep the table's row order. The
        // original file name labels a mismatch.
        for (std::size_t i = 0; i < original.records.size(); ++i)
            QVERIFY2(imported.records[i].answers == original.records[i].answers,
                     qPrintable(original.files[qsizetype(i)]));
        const EvaluationResult before = evaluateGroupFolder("original");
        const EvaluationResult after = evaluateGroupFolder("importiert");
        QVERIFY(sameNumbers(after, before));
        // Whatever the original folder skipped, the imported folder holds nothing to skip.
        QVERIFY(after.skipped.isEmpty());
    }

    // A link in a shared folder to a private file: the file is no answer file, so none of its
    // bytes reach the table; it is named instead.
    void privateFileBehindALinkStaysOut() {
        QVERIFY(QDir().mkdir("team") && QDir().mkdir("privat"));
        QByteArray secret;
        // About 1000 bytes of text, long enough that length alone does not single the file out.
        while (secret.size() < 1000)
            secret += "Kennwort: Sonnenblume 1234. Gehalt: 5.000 EUR. ";
        QVERIFY(writeFile("privat/tagebuch.txt", secret));
        QVERIFY(QFile::link(QDir("privat").absoluteFilePath("tagebuch.txt"), "team/Zeller.dat"));
        QVERIFY(writeAnswerFile(QDir("team"), "Ahrens.dat", recordWithAll(3)));
        const RawAnswers answers = rawAnswersOf("team");
        QCOMPARE(answers.files, QStringList{"Ahrens.dat"});
        QCOMPARE(answers.skipped.size(), 1);
        QVERIFY(answers.skipped.first().text().startsWith("Zeller.dat ist keine Antwortdatei:"));
        const QByteArray table = rawAnswerTable(answers);
        // Heading and Ahrens.dat only.
        QCOMPARE(csvRows(table).size(), 2);
        QVERIFY(!table.contains("Zeller"));
        // "ungültig" is how codes outside the levels are written into cells, as
        // invalidCodesRefused uses it. Its absence shows the linked bytes were not turned into
        // such cells.
        QVERIFY(!table.contains("ungültig"));
    }

    // Codes the questionnaire never writes, in a table of an earlier version, do not come back:
    // each such cell is named.
    void invalidCodesRefused() {
        QStringList heading{"Datei"}, row{"a.dat"};
        for (int n = 1; n <= kQuestionCount; ++n) {
            heading << QString::number(n);
            // Two bad cells, at questions 5 and 96; every other cell holds a valid level name.
            row << (n == 5 ? "ungültig 9" : n == 96 ? "ungültig -3" : "nur selten");
        }
        QVERIFY(writeFile("rohdaten.csv",
                          (heading.join(';') + "\r\n" + row.join(';') + "\r\n").toUtf8()));
        QString messages;
        QCOMPARE(importTable("rohdaten.csv", "importiert", &messages), kImportInvalid);
        QVERIFY2(messages.contains("Zeile 2, Spalte „5“: „ungültig 9“ lässt sich nicht "
                                   "übernehmen"),
                 qPrintable(messages));
        QVERIFY(messages.contains("Zeile 2, Spalte „96“: „ungültig -3“"));
        // A refused table leaves no output folder at all, not even an empty one.
        QVERIFY(!QFileInfo::exists("importiert"));
    }

private:
    ScratchFolder scratch_;
};

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(RawTableTest)
#include "tst_rawtable.moc"
