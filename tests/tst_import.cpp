// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// kalmir-import in-process: names, the command line with its statuses and messages, all or
// nothing, no replacing, and that no column besides the answers reaches a file.
#include "importer.h"
#include "nativename.h"
#include "recordformat.h"
#include "testsupport.h"

#include <QBuffer>
#include <QStringConverter>
#include <QTest>
#include <QTextStream>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testsupport;

namespace {

// A form export: time stamp, name, e-mail and the 96 statements as "Frage n"; row r answers
// statement n with level (n * r) % 5, statement 37 of the second row left out.
std::int32_t codeOf(int row, int n) {
    // Row 1 cycles through codes 0 to 4 (statement 4 gets 4, statement 5 gets 0), row 3 answers
    // statement 4 with 12 % 5 = 2, and only row 2's statement 37 is kUnanswered, which formExport
    // writes as "k.A.".
    return row == 2 && n == 37 ? kUnanswered : (n * row) % 5;
}
// Builds the table with ';' between cells and CRLF after every line, the last included; codes
// become their level names through answerLevelNames, and rows = 0 gives the heading line alone.
QByteArray formExport(int rows, const QString& lastCell = QString()) {
    QStringList lines;
    QStringList heading{"Zeitstempel", "Name", "E-Mail-Adresse"};
    for (int n = 1; n <= kQuestionCount; ++n)
        heading << QStringLiteral("Frage %1").arg(n);
    lines << heading.join(';');
    for (int r = 1; r <= rows; ++r) {
        // The time stamp 10:r differs per row while name and e-mail are the same in every row;
        // withRowCopied relies on that e-mail to find where the answers start.
        QStringList fields{QStringLiteral("01.03.2026 10:%1").arg(r), "Zora Quaxwerth",
                           "zora.quaxwerth@beispiel.example"};
        for (int n = 1; n <= kQuestionCount; ++n) {
            const std::int32_t code = codeOf(r, n);
            fields << (code == kUnanswered
                           ? QStringLiteral("k.A.")
                           : QString::fromUtf8(answerLevelNames[std::size_t(code)]));
        }
        // Only a non-null lastCell replaces statement 96 of the last row; a null QString keeps the
        // generated answer, while an empty string would blank the cell.
        if (r == rows && !lastCell.isNull())
            fields.last() = lastCell;
        lines << fields.join(';');
    }
    return lines.join("\r\n").toUtf8() + "\r\n";
}

// The exit status and the text runImport wrote to its output and error streams; status starts at
// -1, but runIn always sets it.
struct Run {
    int status = -1;
    QString out, err;
};

// Runs kalmir-import in `dir` with `arguments`, the table "-" read from `input`, paused where
// `pause` says.
Run runIn(const QString& dir, const QStringList& arguments, const QByteArray& input = {},
          const ImportPause& pause = {}) {
    // runImport is called in this process, so the working directory is switched to `dir` for the
    // relative paths in the arguments and put back afterwards.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir);
    QByteArray inputBytes = input;
    // The buffer stands for standard input, read when the table argument is "-"; it reads from the
    // local copy, so `input` stays as given.
    QBuffer buffer(&inputBytes);
    buffer.open(QIODevice::ReadOnly);
    Run run;
    QTextStream out(&run.out), err(&run.err);
    run.status = runImport(arguments, buffer, out, err, pause);
    // QTextStream buffers its writes, so both streams are flushed before run goes back with its
    // strings filled.
    out.flush();
    err.flush();
    QDir::setCurrent(previous);
    return run;
}

// The table of formExport(rows) with row `copy` + 1 answering as row `of` + 1 does.
QByteArray withRowCopied(int rows, int copy, int of) {
    QList<QByteArray> lines = formExport(rows).split('\n');
    const auto answers = [](const QByteArray& line) {
        return line.mid(line.indexOf("beispiel.example;"));
    };
    // The copy keeps its own time stamp and name up to the e-mail, then takes everything from the
    // e-mail's domain onwards from row `of`, so the two lines differ only before the e-mail.
    lines[copy] = lines[copy].left(lines[copy].indexOf("zora.quaxwerth@")) + "zora.quaxwerth@" +
                  answers(lines[of]);
    return lines.join('\n');
}

// Expected names for `from` to `to`, padded to three digits, which matches answerFileNames for
// fewer than 1000 files, as fileNames shows.
QStringList numbered(const QString& prefix, int from, int to) {
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << QStringLiteral("%1-%2.dat").arg(prefix).arg(i, 3, 10, QLatin1Char('0'));
    return names;
}

} // namespace

// Each test writes its files by relative paths and expects them inside scratch_.path(), which init
// enters and cleanup leaves around every test.
class ImportTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(scratch_.enter()); }
    void cleanup() { scratch_.leave(); }

    // The digit count follows the file count with a minimum of three: 999 files still use three,
    // 1000 need four and 10000 need five.
    void fileNames_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("one") << "Antwort" << 1 << "Antwort-001.dat"
                             << "Antwort-001.dat";
        QTest::newRow("three digits up to 999") << "Antwort" << 999 << "Antwort-001.dat"
                                                << "Antwort-999.dat";
        QTest::newRow("four for 1000") << "Team" << 1000 << "Team-0001.dat"
                                       << "Team-1000.dat";
        QTest::newRow("five for 10000") << "x" << 10000 << "x-00001.dat"
                                        << "x-10000.dat";
    }
    void fileNames() {
        QFETCH(QString, prefix);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const QStringList names = answerFileNames(prefix, std::size_t(count));
        QCOMPARE(names.size(), count);
        QCOMPARE(names.first(), first);
        QCOMPARE(names.last(), last);
    }

    // An empty problem means the prefix is accepted; otherwise it is a part that the refusal
    // message must contain.
    void prefixes_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("problem");
        QTest::newRow("ordinary") << "Team Nord"
                                  << "";
        QTest::newRow("umlauts") << "Prüfung"
                                 << "";
        QTest::newRow("empty") << ""
                               << "braucht einen Wert";
        QTest::newRow("slash") << "a/b"
                               << "Schrägstrich";
        QTest::newRow("hidden") << ".team"
                                << "Punkt";
        QTest::newRow("picture") << "bild.jpg"
                                 << ".jpg";
        QTest::newRow("too long") << QString("x").repeated(201) << "zu lang";
    }
    void prefixes() {
        QFETCH(QString, prefix);
        QFETCH(QString, problem);
        // An accepted prefix yields an empty problem text; a refused one is printed in full when
        // it lacks the expected part.
        if (problem.isEmpty())
            QCOMPARE(prefixProblem(prefix), QString());
        else
            QVERIFY2(prefixProblem(prefix).contains(problem), qPrintable(prefixProblem(prefix)));
    }

    // Every way the command line ends, with its status, its message and the files it leaves.
    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("table"); // written to tabelle.csv
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");   // on standard output for 0, else on standard error
        QTest::addColumn<QStringList>("files"); // in team/ afterwards

        const QByteArray two = formExport(2);
        const QStringList t{"tabelle.csv", "team"};
        // The summary on standard output names the three columns that were not taken over.
        QTest::newRow("two rows")
            << t << two << 0
            << "2 Antwortdateien in team/ geschrieben; nicht übernommen: Zeitstempel, Name, "
               "E-Mail-Adresse\n"
            << numbered("Antwort", 1, 2);
        // The folder given as team/ is named team/ in the summary too, and the files take the
        // prefix Nord.
        QTest::newRow("one row, other prefix")
            << QStringList{"--vorsilbe", "Nord", "tabelle.csv", "team/"} << formExport(1) << 0
            << "1 Antwortdatei in team/ geschrieben; nicht übernommen: Zeitstempel, Name, "
               "E-Mail-Adresse\n"
            << numbered("Nord", 1, 1);
        // "-" reads the table from standard input, which commandLine fills with formExport(2), so
        // this row's empty tabelle.csv is not read.
        QTest::newRow("standard input") << QStringList{"-", "team"} << QByteArray() << 0
                                        << "2 Antwortdateien in team/" << numbered("Antwort", 1, 2);
        // Help succeeds without any table being read and leaves no team folder.
        QTest::newRow("help") << QStringList{"--help"} << two << 0
                              << "Rückgabewerte:" << QStringList{};
        // Status 2 covers these command-line faults, and none of them leaves a team folder.
        QTest::newRow("no arguments")
            << QStringList{} << two << 2 << "TABELLE und ORDNER angeben." << QStringList{};
        QTest::newRow("three arguments") << QStringList{"tabelle.csv", "team", "mehr"} << two << 2
                                         << "Zu viele Argumente: mehr." << QStringList{};
        QTest::newRow("unknown option") << QStringList{"--farbe", "tabelle.csv", "team"} << two << 2
                                        << "Unbekannte Option --farbe." << QStringList{};
        // --vorsilbe as the last argument has no value after it.
        QTest::newRow("prefix without value") << QStringList{"tabelle.csv", "team", "--vorsilbe"}
                                              << two << 2 << "braucht einen Wert" << QStringList{};
        QTest::newRow("hidden prefix") << QStringList{"--vorsilbe", ".x", "tabelle.csv", "team"}
                                       << two << 2 << "Punkt" << QStringList{};
        // Status 3 covers tables that cannot be opened, are folders, are empty or hold no answer
        // rows.
        QTest::newRow("no table") << QStringList{"fehlt.csv", "team"} << two << 3
                                  << "Tabelle fehlt.csv lässt sich nicht öffnen" << QStringList{};
        QTest::newRow("table is a folder")
            << QStringList{".", "team"} << two << 3 << "Tabelle . ist ein Ordner." << QStringList{};
        // A table of one empty line counts as empty, not as a heading without rows.
        QTest::newRow("empty table")
            << t << QByteArray("\r\n") << 3 << "Tabelle tabelle.csv ist leer." << QStringList{};
        QTest::newRow("heading row only")
            << t << formExport(0) << 3
            << "Tabelle tabelle.csv enthält keine Antworten, nur die Kopfzeile." << QStringList{};
        QTest::newRow("bad cell in the last row")
            << t << formExport(3, "sehr oft") << 5
            << "Tabelle tabelle.csv lässt sich nicht übernehmen; es wurde nichts geschrieben:\n"
               "  Zeile 4, Spalte „Frage 96“: „sehr oft“ ist keine Antwort.\nAntworten sind fast "
               "nie, nur selten, manchmal, überwiegend, fast immer oder die Ziffern 1 bis 5, "
               "auch beides zusammen („3 - manchmal“);"
            << QStringList{};
        // Status 4 covers the target folder; here the folder argument names the table itself, a
        // regular file.
        QTest::newRow("folder is a file") << QStringList{"tabelle.csv", "tabelle.csv"} << two << 4
                                          << "tabelle.csv ist kein Ordner." << QStringList{};
        QTest::newRow("help names the new option")
            << QStringList{"--help"} << two << 0 << "--doppelte-zulassen" << QStringList{};
        // Two rows with the same 96 answers: named, nothing written, unless allowed.
        QTest::newRow("two rows with the same answers")
            << t << withRowCopied(3, 3, 1) << 5
            << "Tabelle tabelle.csv enthält Antworten, die es schon gibt; es wurde nichts "
               "geschrieben:\n  Zeile 4 hat dieselben 96 Antworten wie Zeile 2.\nHaben "
               "verschiedene Personen wirklich gleich geantwortet, übernimmt kalmir-import "
               "--doppelte-zulassen auch diese Zeilen.\n"
            << QStringList{};
        // With --doppelte-zulassen the same table writes all three rows.
        QTest::newRow("the same answers allowed")
            << QStringList{"--doppelte-zulassen", "tabelle.csv", "team"} << withRowCopied(3, 3, 1)
            << 0 << "3 Antwortdateien in team/" << numbered("Antwort", 1, 3);
        // A form sent empty: not a participant, but named.
        QByteArray sentEmpty = formExport(2);
        sentEmpty.insert(sentEmpty.indexOf("\r\n") + 2,
                         "01.03.2026 10:00;;" + QByteArray(";").repeated(kQuestionCount) + "\r\n");
        QTest::newRow("a form sent empty")
            << t << sentEmpty << 0
            << "2 Antwortdateien in team/ geschrieben; nicht übernommen: Zeitstempel, Name, "
               "E-Mail-Adresse\nZeile 2 enthält keine einzige Antwort (ein leer abgeschicktes "
               "Formular) und wurde übersprungen.\n"
            << numbered("Antwort", 1, 2);
        // When the only data row is empty, the run ends with status 3 and still names that row.
        QTest::newRow("nothing but forms sent empty")
            << t
            << formExport(0) + "01.03.2026 10:00;;" + QByteArray(";").repeated(kQuestionCount) +
                   "\r\n"
            << 3
            << "Tabelle tabelle.csv enthält keine Antworten.\nZeile 2 enthält keine einzige "
               "Antwort"
            << QStringList{};
    }
    // Every row writes tabelle.csv, even with other table arguments, and feeds formExport(2) as
    // standard input for the "-" row.
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, table);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QStringList, files);
        QVERIFY(writeFile("tabelle.csv", table));
        const Run run = runIn(scratch_.path(), arguments, formExport(2));
        QCOMPARE(run.status, status);
        // Success speaks only on standard output; any other status speaks only on standard error,
        // each message led by the program name.
        if (status == 0) {
            QVERIFY2(run.out.contains(message), qPrintable(run.out));
            QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        } else {
            QVERIFY2(run.err.startsWith(QStringLiteral("kalmir-import: ")), qPrintable(run.err));
            QVERIFY2(run.err.contains(message), qPrintable(run.err));
            QVERIFY(run.out.isEmpty());
        }
        // Rows that must leave nothing expect an empty list, so a refused run may not leave files
        // behind in team.
        QCOMPARE(folderEntries("team"), files);
    }

    // The records hold the table's codes and our header, and no byte of any other column.
    void filesHoldTheAnswersOnly() {
        QVERIFY(writeFile("tabelle.csv", formExport(3)));
        QCOMPARE(runIn(scratch_.path(), {"tabelle.csv", "team"}).status, 0);
        const QStringList names = folderEntries("team");
        QCOMPARE(names, numbered("Antwort", 1, 3));
        // The bytes of the name, e-mail and time stamp columns, "10:1" being the first row's time
        // of day.
        const QList<QByteArray> secrets{"Zora",     "Quaxwerth",  "zora.quaxwerth",
                                        "beispiel", "01.03.2026", "10:1"};
        for (int r = 1; r <= 3; ++r) {
            const QByteArray bytes = readWholeFile("team/" + names[r - 1]);
            QCOMPARE(bytes.size(), qsizetype(kAnswerRecordSize));
            for (const QByteArray& secret : secrets) {
                QVERIFY2(!bytes.contains(secret), secret.constData());
                // Each secret is also looked for in UTF-16LE, so a column copied in that encoding
                // would be caught too.
                QStringEncoder utf16(QStringConverter::Utf16LE);
                QVERIFY(!bytes.contains(QByteArray(utf16(QString::fromUtf8(secret)))));
            }
            AnswerRecord record;
            // The record is read back byte for byte from the file.
            std::memcpy(&record, bytes.constData(), sizeof record);
            for (int n = 1; n <= kQuestionCount; ++n)
                QCOMPARE(record.code(n), codeOf(r, n));
            // The header must say the record was written by the importer as an imported entry, and
            // its checksum must match.
            const std::optional<RecordOrigin> origin = recordOrigin(record);
            QVERIFY(origin.has_value());
            QCOMPARE(origin->writer, RecordWriter::Importer);
            QCOMPARE(origin->entry, RecordEntry::Imported);
            QVERIFY(checksumMatches(record));
        }
    }

    // A folder that exists keeps what it had when anything is refused.
    void refusalLeavesTheFolderAsItWas_data() {
        QTest::addColumn<QByteArray>("table");
        // A name ending in '@' stands for a dangling symbolic link under the name without it.
        QTest::addColumn<QString>("existing"); // a file of the folder before the run
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // The bad value 6 in the last row is refused with status 5, and the folder's earlier file
        // stays as it was.
        QTest::newRow("bad last row")
            << formExport(4, "6") << "Ahrens.dat" << 5 << "Zeile 5, Spalte „Frage 96“: „6“";
        // Only the third of the four target names is taken, yet none of the four is written, and
        // status 4 names the clash.
        QTest::newRow("a target name exists")
            << formExport(4) << "Antwort-003.dat" << 4
            << "In team gibt es schon Antwort-003.dat; es wurde nichts geschrieben.";
        // A dangling link already holds the name Antwort-001.dat and counts as existing although
        // it leads nowhere.
        QTest::newRow("a dangling link of a target name")
            << formExport(4) << "Antwort-001.dat@" << 4 << "gibt es schon Antwort-001.dat;";
    }
    void refusalLeavesTheFolderAsItWas() {
        QFETCH(QByteArray, table);
        QFETCH(QString, existing);
        QFETCH(int, status);
        QFETCH(QString, message);
        QVERIFY(QDir().mkdir("team"));
        // The link target "nirgends" does not exist, so the link dangles.
        if (existing.endsWith('@'))
            QVERIFY(QFile::link("nirgends", "team/" + existing.chopped(1)));
        else
            QVERIFY(writeFile("team/" + existing, "alt"));
        const QStringList before = folderEntries("team");
        QVERIFY(writeFile("tabelle.csv", table));
        const Run run = runIn(scratch_.path(), {"tabelle.csv", "team"});
        QCOMPARE(run.status, status);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // The folder's entries must match those before the run, and a regular file keeps its old
        // content "alt".
        QCOMPARE(folderEntries("team"), before);
        if (!existing.endsWith('@'))
            QCOMPARE(readWholeFile("team/" + existing), QByteArray("alt"));
    }

    // A write that fails in the middle takes back what the run wrote; others' files stay.
    void failureInTheMiddleTakesBackTheRun() {
        QVERIFY(QDir().mkdir("team"));
        QVERIFY(writeFile("team/Ahrens.dat", "alt"));
        // Four identical records, one per name; writeAnswerFiles is called directly here, not
        // through runImport.
        const std::vector<AnswerRecord> records(4, recordWithAll(2));
        QString message;
        // The third name is the first again: it exists by the time it is written.
        QVERIFY(!writeAnswerFiles("team", {"a.dat", "b.dat", "a.dat", "c.dat"}, records, &message));
        QCOMPARE(message, QStringLiteral("Datei team/a.dat kann nicht erstellt werden: Datei ist "
                                         "schon vorhanden. Die 2 schon geschriebenen Dateien "
                                         "wurden wieder entfernt; es wurde nichts übernommen."));
        // After the two written files are removed, only the file that was there before stays.
        QCOMPARE(folderEntries("team"), QStringList{"Ahrens.dat"});
    }

    // More than twenty faults: the first twenty and their number.
    void manyFaultsCounted() {
        QByteArray table = formExport(30);
        table.replace("überwiegend", "oft");
        const Run run = runIn(scratch_.path(), {"-", "team"}, table);
        QCOMPARE(run.status, 5);
        const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
        // The heading line, twenty faults, their number, what cells may hold.
        QCOMPARE(lines.size(), 1 + 20 + 1 + 1);
        QVERIFY(lines[1].startsWith("  Zeile 2, Spalte „Frage 3“: „oft“"));
        // The line after the twentieth fault counts the rest.
        QVERIFY2(lines[21].startsWith("  … und "), qPrintable(lines[21]));
        QVERIFY(lines.last().startsWith("Antworten sind "));
        // The refusal never creates the team folder.
        QVERIFY(!QFileInfo::exists("team"));
    }

    // Rows whose answers an answer file of the folder already holds: a table imported twice.
    void rowsThatTheFolderHolds_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("named, nothing written")
            << QStringList{} << 5
            << "kalmir-import: Tabelle tabelle.csv enthält Antworten, die es schon gibt; es wurde "
               "nichts geschrieben:\n  Zeile 2 hat dieselben 96 Antworten wie team/Antwort-001.dat."
               "\n  Zeile 3 hat dieselben 96 Antworten wie team/Antwort-002.dat.\n";
        QTest::newRow("allowed") << QStringList{"--doppelte-zulassen"} << 0 << "";
    }
    void rowsThatTheFolderHolds() {
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QString, message);
        QVERIFY(writeFile("tabelle.csv", formExport(2)));
        // The first run writes Antwort-001.dat and Antwort-002.dat; the second reads the same
        // table under the prefix Nord, so its names differ but its answers match those files.
        QCOMPARE(runIn(scratch_.path(), {"tabelle.csv", "team"}).status, 0);
        const Run run = runIn(scratch_.path(),
                              options + QStringList{"--vorsilbe", "Nord", "tabelle.csv", "team"});
        QCOMPARE(run.status, status);
        // An empty expected message means standard error must stay empty.
        QVERIFY2(message.isEmpty() ? run.err.isEmpty() : run.err.startsWith(message),
                 qPrintable(run.err));
        // Allowed, the second run adds two Nord files to the first two; refused, the folder keeps
        // its two.
        QCOMPARE(folderEntries("team").size(), status == 0 ? 4 : 2);
    }

    // The target folder renamed while the run writes, another folder put under its name: the
    // clean-up stays in the folder written into, and the other folder keeps its files.
    void folderReplacedDuringTheRun_data() {
        QTest::addColumn<bool>("existing");  // the folder is there before the run
        QTest::addColumn<int>("pauseAfter"); // files written when it is replaced; 0: before sync
        QTest::addColumn<bool>(
            "blockThird"); // the hook also takes the third name in the old folder
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("oldFolder"); // entries of the renamed folder afterwards
        // Four rows give four files: in the first two rows the run keeps writing into the folder
        // it started with, by then team-alt, and removes all four from there.
        const QString replaced = "Der Ordner team wurde während des Schreibens umbenannt oder "
                                 "ersetzt; was jetzt unter diesem Namen steht, bleibt unberührt. "
                                 "Die 4 schon geschriebenen Dateien wurden wieder entfernt; es "
                                 "wurde nichts übernommen.";
        QTest::newRow("existing folder, after two files")
            << true << 2 << false << replaced << QStringList{"eigen.txt"};
        QTest::newRow("existing folder, before the sync")
            << true << 0 << false << replaced << QStringList{"eigen.txt"};
        // The folder the run made itself is renamed away before the sync; its files are removed,
        // and the emptied folder stays as team-alt.
        QTest::newRow("made folder, before the sync")
            << false << 0 << false
            << replaced + " Der dafür angelegte Ordner steht nicht mehr unter seinem Namen und "
                          "bleibt, wo er jetzt ist."
            << QStringList{};
        // The hook also puts Antwort-003.dat into the old folder, so the third write fails there;
        // only the two written files are removed, and the blocking file stays beside eigen.txt.
        QTest::newRow("a write fails after the folder was replaced")
            << true << 2 << true
            << "Der Ordner team wurde während des Schreibens umbenannt oder ersetzt; was jetzt "
               "unter diesem Namen steht, bleibt unberührt. Datei team/Antwort-003.dat kann nicht "
               "erstellt werden: Datei ist schon vorhanden. Die 2 schon geschriebenen Dateien "
               "wurden wieder entfernt; es wurde nichts "
               "übernommen."
            << QStringList{"Antwort-003.dat", "eigen.txt"};
    }
    void folderReplacedDuringTheRun() {
        QFETCH(bool, existing);
        QFETCH(int, pauseAfter);
        QFETCH(bool, blockThird);
        QFETCH(QString, message);
        QFETCH(QStringList, oldFolder);
        if (existing) {
            QVERIFY(QDir().mkdir("team"));
            QVERIFY(writeFile("team/eigen.txt", "eigen"));
        }
        QVERIFY(writeFile("tabelle.csv", formExport(4)));
        bool replacedOnce = false;
        // The hook renames team to team-alt, makes a new team holding a foreign Antwort-001.dat,
        // and records in replacedOnce that every step succeeded.
        const auto replace = [&replacedOnce, blockThird] {
            replacedOnce = QDir().rename("team", "team-alt") && QDir().mkdir("team") &&
                           writeFile("team/Antwort-001.dat", "fremd") &&
                           (!blockThird || writeFile("team-alt/Antwort-003.dat", "alt"));
        };
        ImportPause pause;
        // 0 pauses before the sync, after all files are written; any other value pauses once
        // afterFile reports that many files written.
        if (pauseAfter == 0)
            pause.beforeSync = replace;
        else
            pause.afterFile = [&replace, pauseAfter](std::size_t written) {
                if (written == std::size_t(pauseAfter))
                    replace();
            };
        const Run run = runIn(scratch_.path(), {"tabelle.csv", "team"}, {}, pause);
        // Without this, the checks below could pass on a run the hook never touched.
        QVERIFY(replacedOnce);
        QCOMPARE(run.status, 4);
        QCOMPARE(run.err, "kalmir-import: " + message + "\n");
        // The new team must keep only its foreign file, with its content, untouched by the run's
        // clean-up.
        QCOMPARE(folderEntries("team"), QStringList{"Antwort-001.dat"});
        QCOMPARE(readWholeFile("team/Antwort-001.dat"), QByteArray("fremd"));
        QCOMPARE(folderEntries("team-alt"), oldFolder);
    }

    // A file of the run replaced by another one under its name stays, and the message says so.
    void replacedFileIsLeft() {
        QVERIFY(QDir().mkdir("team"));
        QVERIFY(writeFile("tabelle.csv", formExport(4)));
        ImportPause pause;
        // After the second file, a new file is renamed over Antwort-001.dat, putting a different
        // file under that name, and Antwort-003.dat is taken so that the third write fails.
        pause.afterFile = [](std::size_t written) {
            if (written == 2)
                QVERIFY(writeFile("team/neu", "neu") &&
                        ::rename("team/neu", "team/Antwort-001.dat") == 0 &&
                        writeFile("team/Antwort-003.dat", "belegt"));
        };
        const Run run = runIn(scratch_.path(), {"tabelle.csv", "team"}, {}, pause);
        QCOMPARE(run.status, 4);
        QVERIFY2(run.err.endsWith("schon vorhanden. 1 von 2 schon geschriebenen Dateien wieder "
                                  "entfernt; nicht entfernt: Antwort-001.dat (inzwischen eine "
                                  "andere Datei).\n"),
                 qPrintable(run.err));
        // Clean-up removed Antwort-002.dat, still the run's own file, and left the replaced
        // Antwort-001.dat with its content.
        QCOMPARE(folderEntries("team"), (QStringList{"Antwort-001.dat", "Antwort-003.dat"}));
        QCOMPARE(readWholeFile("team/Antwort-001.dat"), QByteArray("neu"));
    }

    // Interrupt, termination and hang-up while files are written or synced: the message, the
    // files and the folder the run made removed, then the signal ends the program. The run is
    // a child process, stopped in the pause until it has the signal.
    void signalsTakeBackTheRun_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("beforeSync"); // else after the first file
        QTest::addColumn<QString>("message");
        // Stopping after the first file leaves one file to remove; stopping before the sync comes
        // after both rows of the table are written.
        const QString one = " Die schon geschriebene Datei wurde wieder entfernt; es wurde nichts "
                            "übernommen. Der dafür angelegte Ordner team wurde wieder entfernt.";
        const QString two = " Die 2 schon geschriebenen Dateien wurden wieder entfernt; es wurde "
                            "nichts übernommen. Der dafür angelegte Ordner team wurde wieder "
                            "entfernt.";
        QTest::newRow("SIGINT after a file")
            << int(SIGINT) << false << "Abgebrochen (Strg+C, SIGINT)." + one;
        QTest::newRow("SIGTERM after a file")
            << int(SIGTERM) << false << "Abgebrochen (SIGTERM)." + one;
        QTest::newRow("SIGHUP after a file")
            << int(SIGHUP) << false << "Abgebrochen (Terminal geschlossen, SIGHUP)." + one;
        QTest::newRow("SIGTERM during the sync")
            << int(SIGTERM) << true << "Abgebrochen (SIGTERM)." + two;
        QTest::newRow("SIGHUP during the sync")
            << int(SIGHUP) << true << "Abgebrochen (Terminal geschlossen, SIGHUP)." + two;
    }
    void signalsTakeBackTheRun() {
        QFETCH(int, signal);
        QFETCH(bool, beforeSync);
        QFETCH(QString, message);
        QVERIFY(writeFile("tabelle.csv", formExport(2)));
        // The run goes in a child so that the signal ends the child and not the test; the child
        // inherits the scratch folder as its working directory.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // As in the program: the signals' own actions, whatever the test framework set.
            for (const int s : {SIGINT, SIGTERM, SIGHUP})
                std::signal(s, SIG_DFL);
            // Error text goes to fehler.txt because the parent can read it only after the child
            // has died.
            QFile errFile("fehler.txt");
            errFile.open(QIODevice::WriteOnly);
            QByteArray none;
            QBuffer input(&none);
            input.open(QIODevice::ReadOnly);
            QString out;
            QTextStream outStream(&out), err(&errFile);
            ImportPause pause;
            // SIGSTOP halts the child inside the pause, after a file or before the sync, until the
            // parent continues it.
            const auto stop = [] { ::raise(SIGSTOP); };
            if (beforeSync)
                pause.beforeSync = stop;
            else
                pause.afterFile = [&stop](std::size_t) { stop(); };
            // runImport must clean up and let the signal end the child; _exit with 100 + status is
            // reached only if it returns, which the WIFSIGNALED check turns into a failure, and
            // _exit skips the exit handlers the child copied from the test process.
            const int status = runImport({"tabelle.csv", "team"}, input, outStream, err, pause);
            ::_exit(100 + status);
        }
        int status = 0;
        // WUNTRACED lets waitpid return when the child stops, not only when it ends.
        QCOMPARE(::waitpid(child, &status, WUNTRACED), child);
        QVERIFY(WIFSTOPPED(status));
        // The signal is pending in the stopped child before it goes on.
        QCOMPARE(::kill(child, signal), 0);
        // SIGCONT resumes the child inside the pause, where the pending signal is then delivered.
        QCOMPARE(::kill(child, SIGCONT), 0);
        QCOMPARE(::waitpid(child, &status, 0), child);
        // The child must end by the very signal that was sent.
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == signal,
                 qPrintable(QString::number(status)));
        // Standard error holds exactly the one line with the message, and the team folder the run
        // made is gone.
        QCOMPARE(QString::fromUtf8(readWholeFile("fehler.txt")),
                 "kalmir-import: " + message + "\n");
        QVERIFY(!QFileInfo::exists("team"));
    }

    // Names that are not UTF-8, as a Latin-1 system writes them: read and made as they are.
    void latin1Names() {
        // The folder and table names come from raw bytes that are not valid UTF-8.
        const QString folder = fileNameFromNative("Gr\xFCn");
        const QString table = fileNameFromNative("Tabelle-\xE4.csv");
        QVERIFY(writeFile(table, formExport(2)));
        const Run run = runIn(scratch_.path(), {table, folder});
        QCOMPARE(run.status, 0);
        // The summary shows the folder's non-UTF-8 byte escaped as backslash, x and hex digits.
        QVERIFY2(run.out.startsWith("2 Antwortdateien in Gr\\xFCn/ geschrieben"),
                 qPrintable(run.out));
        struct stat status {};
        // stat with the raw bytes finds the file, so the run made the folder under exactly those
        // bytes, and the file holds one whole record.
        QCOMPARE(::stat("Gr\xFCn/Antwort-002.dat", &status), 0);
        QCOMPARE(qsizetype(status.st_size), qsizetype(kAnswerRecordSize));
        // The run's files, its folder and the table are removed by their raw names as well.
        for (const char* name : {"Gr\xFCn/Antwort-001.dat", "Gr\xFCn/Antwort-002.dat"})
            QCOMPARE(::unlink(name), 0);
        QCOMPARE(::rmdir("Gr\xFCn"), 0);
        QCOMPARE(::unlink("Tabelle-\xE4.csv"), 0);
    }

    // Nothing of a file name, a cell or a heading reaches the terminal as a control sequence.
    void controlCharactersShownEscaped_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // The table's own name holds an ESC sequence and its last cell the fault "oft", so the
        // refusal has to show that name.
        QTest::newRow("in the table's name")
            << "tab\x1B[2Kelle.csv" << formExport(1, "oft") << 5
            << "kalmir-import: Tabelle tab\\x1B[2Kelle.csv lässt sich nicht übernehmen";
        // Here the ESC sequences sit inside the faulty cell itself.
        QTest::newRow("in a cell")
            << "tabelle.csv" << formExport(1, "\x1B[1A\x1B[2Kfast immer") << 5
            << "Zeile 2, Spalte „Frage 96“: „\\x1B[1A\\x1B[2Kfast immer“ ist keine Antwort.";
        // The e-mail heading gets an ESC colour sequence and a BEL; the run succeeds and names the
        // heading among the columns not taken over.
        QByteArray heading = formExport(1);
        heading.replace("E-Mail-Adresse", "E-Mail\x1B[31mRot\x07");
        QTest::newRow("in a heading of the summary") << "tabelle.csv" << heading << 0
                                                     << "nicht übernommen: Zeitstempel, Name, "
                                                        "E-Mail\\x1B[31mRot\\x07\n";
    }
    void controlCharactersShownEscaped() {
        QFETCH(QString, table);
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(QString, message);
        QVERIFY(writeFile(table, bytes));
        const Run run = runIn(scratch_.path(), {table, "team"});
        QCOMPARE(run.status, status);
        const QString said = run.out + run.err;
        QVERIFY2(said.contains(message), qPrintable(said));
        // Neither ESC nor BEL may appear raw in anything written to either stream.
        QVERIFY(!said.contains(QChar(0x1B)) && !said.contains(QChar(0x07)));
    }

private:
    // The scratch folder each test works in, entered by init and left by cleanup.
    ScratchFolder scratch_;
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(ImportTest)
#include "tst_import.moc"
