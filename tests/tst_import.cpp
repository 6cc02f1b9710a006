// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// kalmir-import in-process: names, the command line with its statuses and messages, all or
// nothing, no replacing, and that no column besides the answers reaches a file.
#include "importer.h"
#include "recordformat.h"
#include "testsupport.h"

#include <QBuffer>
#include <QStringConverter>
#include <QTest>
#include <QTextStream>

using namespace testsupport;

namespace {

// A form export: time stamp, name, e-mail and the 96 statements as "Frage n"; row r answers
// statement n with level (n * r) % 5, statement 37 of the second row left out.
std::int32_t codeOf(int row, int n) {
    return row == 2 && n == 37 ? kUnanswered : (n * row) % 5;
}
QByteArray formExport(int rows, const QString& lastCell = QString()) {
    QStringList lines;
    QStringList heading{"Zeitstempel", "Name", "E-Mail-Adresse"};
    for (int n = 1; n <= kQuestionCount; ++n)
        heading << QStringLiteral("Frage %1").arg(n);
    lines << heading.join(';');
    for (int r = 1; r <= rows; ++r) {
        QStringList fields{QStringLiteral("01.03.2026 10:%1").arg(r), "Zora Quaxwerth",
                           "zora.quaxwerth@beispiel.example"};
        for (int n = 1; n <= kQuestionCount; ++n) {
            const std::int32_t code = codeOf(r, n);
            fields << (code == kUnanswered
                           ? QStringLiteral("k.A.")
                           : QString::fromUtf8(answerLevelNames[std::size_t(code)]));
        }
        if (r == rows && !lastCell.isNull())
            fields.last() = lastCell;
        lines << fields.join(';');
    }
    return lines.join("\r\n").toUtf8() + "\r\n";
}

struct Run {
    int status = -1;
    QString out, err;
};

// Runs kalmir-import in `dir` with `arguments`, the table "-" read from `input`.
Run runIn(const QString& dir, const QStringList& arguments, const QByteArray& input = {}) {
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir);
    QByteArray inputBytes = input;
    QBuffer buffer(&inputBytes);
    buffer.open(QIODevice::ReadOnly);
    Run run;
    QTextStream out(&run.out), err(&run.err);
    run.status = runImport(arguments, buffer, out, err);
    out.flush();
    err.flush();
    QDir::setCurrent(previous);
    return run;
}

QStringList numbered(const QString& prefix, int from, int to) {
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << QStringLiteral("%1-%2.dat").arg(prefix).arg(i, 3, 10, QLatin1Char('0'));
    return names;
}

} // namespace

class ImportTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(scratch_.enter()); }
    void cleanup() { scratch_.leave(); }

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
        QTest::newRow("two rows")
            << t << two << 0
            << "2 Antwortdateien in team/ geschrieben; nicht übernommen: Zeitstempel, Name, "
               "E-Mail-Adresse\n"
            << numbered("Antwort", 1, 2);
        QTest::newRow("one row, other prefix")
            << QStringList{"--vorsilbe", "Nord", "tabelle.csv", "team/"} << formExport(1) << 0
            << "1 Antwortdatei in team/ geschrieben; nicht übernommen: Zeitstempel, Name, "
               "E-Mail-Adresse\n"
            << numbered("Nord", 1, 1);
        QTest::newRow("standard input") << QStringList{"-", "team"} << QByteArray() << 0
                                        << "2 Antwortdateien in team/" << numbered("Antwort", 1, 2);
        QTest::newRow("help") << QStringList{"--help"} << two << 0
                              << "Rückgabewerte:" << QStringList{};
        QTest::newRow("no arguments")
            << QStringList{} << two << 2 << "TABELLE und ORDNER angeben." << QStringList{};
        QTest::newRow("three arguments") << QStringList{"tabelle.csv", "team", "mehr"} << two << 2
                                         << "Zu viele Argumente: mehr." << QStringList{};
        QTest::newRow("unknown option") << QStringList{"--farbe", "tabelle.csv", "team"} << two << 2
                                        << "Unbekannte Option --farbe." << QStringList{};
        QTest::newRow("prefix without value") << QStringList{"tabelle.csv", "team", "--vorsilbe"}
                                              << two << 2 << "braucht einen Wert" << QStringList{};
        QTest::newRow("hidden prefix") << QStringList{"--vorsilbe", ".x", "tabelle.csv", "team"}
                                       << two << 2 << "Punkt" << QStringList{};
        QTest::newRow("no table") << QStringList{"fehlt.csv", "team"} << two << 3
                                  << "Tabelle fehlt.csv lässt sich nicht öffnen" << QStringList{};
        QTest::newRow("table is a folder")
            << QStringList{".", "team"} << two << 3 << "Tabelle . ist ein Ordner." << QStringList{};
        QTest::newRow("empty table")
            << t << QByteArray("\r\n") << 3 << "Tabelle tabelle.csv ist leer." << QStringList{};
        QTest::newRow("heading row only")
            << t << formExport(0) << 3
            << "Tabelle tabelle.csv enthält keine Antworten, nur die Kopfzeile." << QStringList{};
        QTest::newRow("bad cell in the last row")
            << t << formExport(3, "sehr oft") << 5
            << "Tabelle tabelle.csv lässt sich nicht übernehmen; es wurde nichts geschrieben:\n"
               "  Zeile 4, Spalte „Frage 96“: „sehr oft“ ist keine Antwort.\nAntworten sind fast "
               "nie, nur selten, manchmal, überwiegend, fast immer oder die Ziffern 1 bis 5;"
            << QStringList{};
        QTest::newRow("folder is a file") << QStringList{"tabelle.csv", "tabelle.csv"} << two << 4
                                          << "tabelle.csv ist kein Ordner." << QStringList{};
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, table);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QStringList, files);
        QVERIFY(writeFile("tabelle.csv", table));
        const Run run = runIn(scratch_.path(), arguments, formExport(2));
        QCOMPARE(run.status, status);
        if (status == 0) {
            QVERIFY2(run.out.contains(message), qPrintable(run.out));
            QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        } else {
            QVERIFY2(run.err.startsWith(QStringLiteral("kalmir-import: ")), qPrintable(run.err));
            QVERIFY2(run.err.contains(message), qPrintable(run.err));
            QVERIFY(run.out.isEmpty());
        }
        QCOMPARE(folderEntries("team"), files);
    }

    // The records hold the table's codes and our header, and no byte of any other column.
    void filesHoldTheAnswersOnly() {
        QVERIFY(writeFile("tabelle.csv", formExport(3)));
        QCOMPARE(runIn(scratch_.path(), {"tabelle.csv", "team"}).status, 0);
        const QStringList names = folderEntries("team");
        QCOMPARE(names, numbered("Antwort", 1, 3));
        const QList<QByteArray> secrets{"Zora",     "Quaxwerth",  "zora.quaxwerth",
                                        "beispiel", "01.03.2026", "10:1"};
        for (int r = 1; r <= 3; ++r) {
            const QByteArray bytes = readWholeFile("team/" + names[r - 1]);
            QCOMPARE(bytes.size(), qsizetype(kAnswerRecordSize));
            for (const QByteArray& secret : secrets) {
                QVERIFY2(!bytes.contains(secret), secret.constData());
                QStringEncoder utf16(QStringConverter::Utf16LE);
                QVERIFY(!bytes.contains(QByteArray(utf16(QString::fromUtf8(secret)))));
            }
            AnswerRecord record;
            std::memcpy(&record, bytes.constData(), sizeof record);
            for (int n = 1; n <= kQuestionCount; ++n)
                QCOMPARE(record.code(n), codeOf(r, n));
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
        QTest::addColumn<QString>("existing"); // a file of the folder before the run
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("bad last row")
            << formExport(4, "6") << "Ahrens.dat" << 5 << "Zeile 5, Spalte „Frage 96“: „6“";
        QTest::newRow("a target name exists")
            << formExport(4) << "Antwort-003.dat" << 4
            << "In team gibt es schon Antwort-003.dat; es wurde nichts geschrieben.";
        QTest::newRow("a dangling link of a target name")
            << formExport(4) << "Antwort-001.dat@" << 4 << "gibt es schon Antwort-001.dat;";
    }
    void refusalLeavesTheFolderAsItWas() {
        QFETCH(QByteArray, table);
        QFETCH(QString, existing);
        QFETCH(int, status);
        QFETCH(QString, message);
        QVERIFY(QDir().mkdir("team"));
        if (existing.endsWith('@'))
            QVERIFY(QFile::link("nirgends", "team/" + existing.chopped(1)));
        else
            QVERIFY(writeFile("team/" + existing, "alt"));
        const QStringList before = folderEntries("team");
        QVERIFY(writeFile("tabelle.csv", table));
        const Run run = runIn(scratch_.path(), {"tabelle.csv", "team"});
        QCOMPARE(run.status, status);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(folderEntries("team"), before);
        if (!existing.endsWith('@'))
            QCOMPARE(readWholeFile("team/" + existing), QByteArray("alt"));
    }

    // A write that fails in the middle takes back what the run wrote; others' files stay.
    void failureInTheMiddleTakesBackTheRun() {
        QVERIFY(QDir().mkdir("team"));
        QVERIFY(writeFile("team/Ahrens.dat", "alt"));
        const std::vector<AnswerRecord> records(4, recordWithAll(2));
        QString message;
        // The third name is the first again: it exists by the time it is written.
        QVERIFY(!writeAnswerFiles("team", {"a.dat", "b.dat", "a.dat", "c.dat"}, records, &message));
        QCOMPARE(message, QStringLiteral("Datei team/a.dat kann nicht erstellt werden: Datei ist "
                                         "schon vorhanden. Die 2 schon geschriebenen Dateien "
                                         "wurden wieder entfernt; es wurde nichts übernommen."));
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
        QVERIFY2(lines[21].startsWith("  … und "), qPrintable(lines[21]));
        QVERIFY(lines.last().startsWith("Antworten sind "));
        QVERIFY(!QFileInfo::exists("team"));
    }

private:
    ScratchFolder scratch_;
};

QTEST_GUILESS_MAIN(ImportTest)
#include "tst_import.moc"
