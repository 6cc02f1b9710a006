// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The group scan over folders built in a temporary directory.
#include "evaluation.h"
#include "groupscan.h"
#include "messages.h"
#include "nativename.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

using FolderBuilder = std::function<bool(const QDir&)>;

// Turns the pooled sums into one percentage per area, the bars the tests check, by handing
// groupAreaPercent each area's point total and its number of answers; index 3 is the area the
// comments call area 4.
std::array<std::int64_t, kAreaCount> bars(const GroupScanResult& result) {
    std::array<std::int64_t, kAreaCount> values{};
    for (int a = 0; a < kAreaCount; ++a)
        values[std::size_t(a)] = groupAreaPercent(result.scores.areaTotal[std::size_t(a)],
                                                  result.scores.areaAnswered[std::size_t(a)]);
    return values;
}

// A file name given by its native bytes, which need not be valid UTF-8.
QString native(const char* bytes) {
    return fileNameFromNative(QByteArray(bytes));
}

// The messages of the files left out.
QStringList texts(const QList<SkippedFile>& files) {
    // Keeps the order of result.skipped, so the expected lists in folders_data must give the
    // messages in the order the scan reports them.
    QStringList result;
    for (const SkippedFile& file : files)
        result << file.text();
    return result;
}

// The messages of files that cannot be read.
QStringList cannotOpen(const QStringList& names) {
    // Builds the expected text for each name through unreadableFileText, the message the scan
    // gives for a file too short or empty to be read.
    QStringList result;
    for (const QString& name : names)
        result << unreadableFileText(name);
    return result;
}

// A file of `size` bytes that repeats `text`: a note, an exported table or a report.
bool writeText(const QDir& d, const QString& name, const QByteArray& text, qsizetype size) {
    // Appends whole copies of `text` until at least `size` bytes are there, then cuts to exactly
    // `size`: "aaaa" with 432 takes 108 copies and needs no cut, while a 31-byte line with 900
    // takes 30 copies, cut from 930 to 900 bytes.
    QByteArray bytes;
    while (bytes.size() < size)
        bytes += text;
    return writeFile(d.filePath(name), bytes.left(size));
}

// A record that answers nothing in area 4 (questions 8, 26, 27, 53, 78, 85, 91).
AnswerRecord withoutArea4(std::int32_t fill) {
    // Code -1 leaves a statement unanswered, so this record adds neither points nor answers to
    // area 4, while every other statement is answered with `fill`.
    return recordWith(fill, {{8, -1}, {26, -1}, {27, -1}, {53, -1}, {78, -1}, {85, -1}, {91, -1}});
}

} // namespace

// Registers the builder type with Qt's meta-type system, which QTest::addColumn needs to hold a
// std::function in a data row.
Q_DECLARE_METATYPE(FolderBuilder)

class GroupScanTest : public QObject {
    Q_OBJECT

private slots:
    // Each row builds its folder through `build`, then gives how many participants are pooled, the
    // messages of the files left out in their reported order, and whether every pooled file
    // answered every statement.
    void folders_data() {
        QTest::addColumn<FolderBuilder>("build");
        QTest::addColumn<int>("participants");
        QTest::addColumn<QStringList>("skipped");
        QTest::addColumn<bool>("allAnswered");

        QTest::newRow("one file") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "KALMIR.dat", recordWithAll(3));
        }) << 1 << QStringList{} << true;
        // The 431-byte record is reported as unreadable and leaves the three full ones pooled; the
        // 500-byte row below shows that a longer file is still read.
        QTest::newRow("three readable, one of 431 bytes") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "a.dat", recordWithAll(1)) &&
                   writeAnswerFile(d, "b.dat", recordWithAll(2)) &&
                   writeAnswerFile(d, "c.dat", recordWithAll(3)) &&
                   writeAnswerFile(d, "kurz.dat", recordWithAll(4), 431);
        }) << 3 << cannotOpen({"kurz.dat"}) << true;
        // Of these five files only two are pooled, and the rest are passed over without any
        // message, so the skipped list stays empty.
        QTest::newRow("pictures skipped, capital JPG pooled") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "KALMIR-Gruppe.jpg", recordWithAll(0)) &&
                   writeAnswerFile(d, "KALMIR-Gruppe-1Struktur.jpg", recordWithAll(0)) &&
                   writeAnswerFile(d, "a.jpg.dat", recordWithAll(0)) &&
                   writeAnswerFile(d, "B.JPG", recordWithAll(4)) &&
                   writeAnswerFile(d, "c.dat", recordWithAll(4));
        }) << 2 << QStringList{} << true;
        // A record longer than needed is still pooled, while an empty file is reported as
        // unreadable rather than passed over.
        QTest::newRow("500 bytes pooled, empty file reported") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "lang.dat", recordWithAll(4), 500) &&
                   writeAnswerFile(d, "leer.dat", recordWithAll(4), 0);
        }) << 1 << cannotOpen({"leer.dat"}) << true;
        // The dotfile, the file inside the subfolder and the named pipe are each left out without
        // a message, so only z.dat counts; opening the pipe for reading in the usual blocking mode
        // would wait for a writer and hang this row.
        QTest::newRow("hidden file, subfolder and named pipe left out")
            << FolderBuilder([](const QDir& d) {
                   return writeAnswerFile(d, ".versteckt.dat", recordWithAll(0)) &&
                          d.mkdir("unter") &&
                          writeAnswerFile(QDir(d.filePath("unter")), "x.dat", recordWithAll(0)) &&
                          ::mkfifo(QFile::encodeName(d.filePath("rohr.dat")).constData(), 0666) ==
                              0 &&
                          writeAnswerFile(d, "z.dat", recordWithAll(4));
               })
            << 1 << QStringList{} << true;
        // The symbolic link b.dat leads to a.dat and so adds no second participant, and the
        // dangling link c.dat is neither counted nor reported.
        QTest::newRow("link to an answer file counts once, broken link not at all")
            << FolderBuilder([](const QDir& d) {
                   return writeAnswerFile(d, "a.dat", recordWithAll(4)) &&
                          QFile::link(d.filePath("a.dat"), d.filePath("b.dat")) &&
                          QFile::link(d.filePath("fehlt.dat"), d.filePath("c.dat"));
               })
            << 1 << QStringList{} << true;
        // The link verweis.dat sorts before its target z.dat, yet the folder still yields one
        // participant.
        QTest::newRow("link sorting first counts instead of its target")
            << FolderBuilder([](const QDir& d) {
                   return writeAnswerFile(d, "z.dat", recordWithAll(4)) &&
                          QFile::link(d.filePath("z.dat"), d.filePath("verweis.dat"));
               })
            << 1 << QStringList{} << true;
        // A hard link shares its file with a.dat, so a.dat and b.dat together count once and c.dat
        // makes the second participant.
        QTest::newRow("hard link counts once") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "a.dat", recordWithAll(4)) &&
                   ::link(QFile::encodeName(d.filePath("a.dat")).constData(),
                          QFile::encodeName(d.filePath("b.dat")).constData()) == 0 &&
                   writeAnswerFile(d, "c.dat", recordWithAll(4));
        }) << 2 << QStringList{} << true;
        // Leaving out the .jpg link name must not also leave out its target, so b.dat is still
        // pooled.
        QTest::newRow("picture name linked to an answer file hides nothing")
            << FolderBuilder([](const QDir& d) {
                   return writeAnswerFile(d, "b.dat", recordWithAll(4)) &&
                          QFile::link(d.filePath("b.dat"), d.filePath("a.jpg"));
               })
            << 1 << QStringList{} << true;
        // One too-short file reached under two names gives a single unreadable message, under the
        // name kurz.dat, and no participant.
        QTest::newRow("short file behind two names reported once")
            << FolderBuilder([](const QDir& d) {
                   return writeAnswerFile(d, "kurz.dat", recordWithAll(4), 431) &&
                          QFile::link(d.filePath("kurz.dat"), d.filePath("verweis.dat"));
               })
            << 0 << cannotOpen({"kurz.dat"}) << true;
        // Both links lead into the subfolder extern, which the scan does not enter itself; the one
        // file behind them is pooled once.
        QTest::newRow("two links to one file outside the folder count once")
            << FolderBuilder([](const QDir& d) {
                   return d.mkdir("extern") &&
                          writeAnswerFile(QDir(d.filePath("extern")), "ziel.dat",
                                          recordWithAll(4)) &&
                          QFile::link(d.filePath("extern/ziel.dat"), d.filePath("a.dat")) &&
                          QFile::link(d.filePath("extern/ziel.dat"), d.filePath("b.dat"));
               })
            << 1 << QStringList{} << true;
        // As with symbolic links, the second hard-link name zweit.dat adds no second message.
        QTest::newRow("short file behind two hard links reported once")
            << FolderBuilder([](const QDir& d) {
                   return writeAnswerFile(d, "kurz.dat", recordWithAll(4), 431) &&
                          ::link(QFile::encodeName(d.filePath("kurz.dat")).constData(),
                                 QFile::encodeName(d.filePath("zweit.dat")).constData()) == 0;
               })
            << 0 << cannotOpen({"kurz.dat"}) << true;
        // A name whose bytes are not valid UTF-8 is still found and pooled beside a.dat.
        QTest::newRow("Latin-1 name pooled") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, native("M\xfcller.dat"), recordWithAll(4)) &&
                   writeAnswerFile(d, "a.dat", recordWithAll(4));
        }) << 2 << QStringList{} << true;
        // Messages show each byte that is not valid UTF-8 as a backslash, x and two uppercase hex
        // digits, which is why the expected names hold literal backslashes.
        QTest::newRow("Latin-1 short file reported readably") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, native("M\xfcller.dat"), recordWithAll(4), 431) &&
                   writeAnswerFile(d, native("\xe4\xf6.dat"), recordWithAll(4), 0) &&
                   writeAnswerFile(d, "a.dat", recordWithAll(4));
        }) << 1 << cannotOpen({"M\\xFCller.dat", "\\xE4\\xF6.dat"})
                                                              << true;
        // The leading dot is recognised even when the rest of the name is not valid UTF-8, so
        // nothing is pooled or reported.
        QTest::newRow("hidden Latin-1 name left out") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, native(".\xfc.dat"), recordWithAll(4));
        }) << 0 << QStringList{} << true;
        // Statement 37 left at -1 keeps b.dat pooled as a participant but turns allAnswered false.
        QTest::newRow("one missing answer") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "a.dat", recordWithAll(2)) &&
                   writeAnswerFile(d, "b.dat", recordWith(2, {{37, -1}}));
        }) << 2 << QStringList{} << false;
        // Code 9 is no answer code, so b.dat is named as a foreign file with the statement and the
        // value, and is not pooled.
        QTest::newRow("code 9: no answer file") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "a.dat", recordWithAll(2)) &&
                   writeAnswerFile(d, "b.dat", recordWith(2, {{3, 9}}));
        }) << 1 << QStringList{"b.dat ist keine Antwortdatei: Aussage 3 hat den Wert 9"}
                                                << true;
        // Three foreign codes are set with statement 96 given first, yet the message names
        // statement 12, the first in statement order, and the file gets only one message.
        QTest::newRow("the first foreign code named") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "a.dat", recordWith(2, {{96, 5}, {40, 7}, {12, -2}}));
        }) << 0 << QStringList{"a.dat ist keine Antwortdatei: Aussage 12 hat den Wert -2"}
                                                      << true;
        // Code -1 on the first statement and 4 on the last are both pooled; the -1 is what turns
        // allAnswered false.
        QTest::newRow("codes -1 and 4 at the edges pooled") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "a.dat", recordWith(4, {{1, -1}, {96, -1}}));
        }) << 1 << QStringList{} << false;
        // Each text file is large enough to be read as a record but is refused as foreign at
        // statement 1, while the two answer files around them are still pooled.
        QTest::newRow("stray table, report and note named, answers pooled")
            << FolderBuilder([](const QDir& d) {
                   return writeAnswerFile(d, "Ahrens.dat", recordWithAll(3)) &&
                          writeText(d, "antworten.csv", "Datei;1;2;3\r\nAhrens;fast immer;", 900) &&
                          writeText(d, "bericht.pdf", "%PDF-1.4\n", 2000) &&
                          writeText(d, "notiz.txt", "aaaa", 432) &&
                          writeAnswerFile(d, "Brandt.dat", recordWithAll(1));
               })
            << 2
            << QStringList{"antworten.csv ist keine Antwortdatei: Aussage 1 hat den Wert "
                           "1701996609",
                           "bericht.pdf ist keine Antwortdatei: Aussage 1 hat den Wert 1146103050",
                           "notiz.txt ist keine Antwortdatei: Aussage 1 hat den Wert 1633771873"}
            << true;
        // A foreign file behind a link is named once, under a.dat.
        QTest::newRow("foreign file behind two names named once")
            << FolderBuilder([](const QDir& d) {
                   return writeAnswerFile(d, "a.dat", recordWith(2, {{3, 9}})) &&
                          QFile::link(d.filePath("a.dat"), d.filePath("b.dat"));
               })
            << 0 << QStringList{"a.dat ist keine Antwortdatei: Aussage 3 hat den Wert 9"} << true;
        // 100 bytes is too short for a record, so the only file is reported and no participant
        // remains.
        QTest::newRow("nothing readable") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "a.dat", recordWithAll(2), 100);
        }) << 0 << cannotOpen({"a.dat"}) << true;
        // With nothing pooled, allAnswered is still expected true and every bar must still lie
        // between 0 and 100, so the percentages have to cope with areas that have no answers.
        QTest::newRow("empty folder")
            << FolderBuilder([](const QDir&) { return true; }) << 0 << QStringList{} << true;
    }
    // Builds the row's folder in a fresh temporary directory, scans it once and checks count,
    // messages in order, bar range and allAnswered; the directory is removed when dir goes out of
    // scope.
    void folders() {
        QFETCH(FolderBuilder, build);
        QFETCH(int, participants);
        QFETCH(QStringList, skipped);
        QFETCH(bool, allAnswered);
        QTemporaryDir dir;
        // The builders chain their steps with &&, so false means some step failed, and the row
        // stops here instead of scanning a half-built folder.
        QVERIFY(build(QDir(dir.path())));
        const GroupScanResult result = scanGroupFolder(dir.path());
        QCOMPARE(result.participantCount, std::uint64_t(participants));
        QCOMPARE(texts(result.skipped), skipped);
        // Only answers are pooled: no bar can pass 100.
        for (std::int64_t bar : bars(result))
            QVERIFY(bar >= 0 && bar <= 100);
        QCOMPARE(result.allAnswered, allAnswered);
    }

    void oneFileGivesItsPointsOverItsAnswers() {
        QTemporaryDir dir;
        // Area 4: codes 4, 3, 2 and four unanswered: 12 points of 15 attainable = 80.
        AnswerRecord record = withoutArea4(1);
        // Codes score one point more than their value, so 4, 3 and 2 give 5 + 4 + 3 points; the
        // other four statements of area 4 stay -1 and add neither points nor attainable ones.
        record.code(8) = 4;
        record.code(26) = 3;
        record.code(27) = 2;
        QVERIFY(writeAnswerFile(QDir(dir.path()), "KALMIR.dat", record));
        const GroupScanResult result = scanGroupFolder(dir.path());
        const auto values = bars(result);
        QCOMPARE(values[3], 80);
        // Every other area answers each statement with code 1, which scores 2 of 5 points, so each
        // of those bars is 40.
        for (int a : {0, 1, 2, 4, 5, 6, 7})
            QCOMPARE(values[std::size_t(a)], 40);
    }

    void truncatedBar() {
        // 41 points from 12 answers in area 4 gives 68, not 68.3 or 69.
        QTemporaryDir dir;
        const QDir d(dir.path());
        // a.dat scores 5 on each of the seven statements of area 4: 35 points from 7 answers.
        QVERIFY(writeAnswerFile(
            d, "a.dat",
            recordWith(2, {{8, 4}, {26, 4}, {27, 4}, {53, 4}, {78, 4}, {85, 4}, {91, 4}})));
        // b.dat adds 1 + 1 + 1 + 1 + 2 = 6 points from five answers, giving 41 points over 12
        // answers, and 41 * 100 / 60 truncates to 68.
        QVERIFY(writeAnswerFile(
            d, "b.dat",
            recordWith(2, {{8, 0}, {26, 0}, {27, 0}, {53, 0}, {78, 1}, {85, -1}, {91, -1}})));
        const GroupScanResult result = scanGroupFolder(dir.path());
        QCOMPARE(result.scores.areaTotal[3], 41u);
        QCOMPARE(result.scores.areaAnswered[3], 12u);
        QCOMPARE(bars(result)[3], 68);
    }

    // The partial file's name sorts before, between and after the two full files' names, so its
    // place in the scan order varies.
    void orderIndependence_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("sorts first") << "0-erster.dat";
        QTest::newRow("sorts in the middle") << "m-mitte.dat";
        QTest::newRow("sorts last") << "z-letzter.dat";
    }
    void orderIndependence() {
        // A file that leaves area 4 unanswered is pooled like any other, wherever it sorts.
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QDir d(dir.path());
        QVERIFY(writeAnswerFile(d, "f-voll.dat", recordWithAll(4)));
        QVERIFY(writeAnswerFile(d, "s-voll.dat", recordWithAll(2)));
        QVERIFY(writeAnswerFile(d, name, withoutArea4(0)));
        const GroupScanResult result = scanGroupFolder(dir.path());
        QCOMPARE(result.participantCount, 3u);
        // Area 4 has answers from the two full files, so no area is left without answers, while
        // the partial file still turns allAnswered false.
        QVERIFY(!hasUnansweredArea(result.scores));
        QVERIFY(!result.allAnswered);
        // Area 4's 70 attainable points are 2 files times 7 statements times 5, since the partial
        // file answers none of them.
        QCOMPARE(bars(result)[3], 80); // (35 + 21) * 100 / 70
        // Area 1 has 14 statements: 14 * 5, 14 * 3 and 14 * 1 points for codes 4, 2 and 0, over 3
        // * 14 * 5 = 210 attainable.
        QCOMPARE(bars(result)[0], (70 + 42 + 14) * 100 / 210);
    }

    // Both files leave area 4 unanswered, so the area has no answers at all; both are still
    // pooled, and hasUnansweredArea reports the empty area.
    void areaWithoutAnyAnswer() {
        QTemporaryDir dir;
        const QDir d(dir.path());
        QVERIFY(writeAnswerFile(d, "a.dat", withoutArea4(3)));
        QVERIFY(writeAnswerFile(d, "b.dat", withoutArea4(1)));
        const GroupScanResult result = scanGroupFolder(dir.path());
        QCOMPARE(result.participantCount, 2u);
        QVERIFY(hasUnansweredArea(result.scores));
    }

    void groupMeans_data() {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<int>("gauge");
        // As with the bars, 4 and 2 score 5 + 3 = 8 of 10 attainable points and the unanswered
        // file adds nothing, which gives 80.
        QTest::newRow("4, 2 and unanswered") << QList<int>{4, 2, -1} << 80;
        // 1 + 1 + 2 = 4 of 15 attainable points is 26.67, truncated to 26.
        QTest::newRow("0, 0 and 1") << QList<int>{0, 0, 1} << 26;
    }
    void groupMeans() {
        QFETCH(QList<int>, codes);
        QFETCH(int, gauge);
        QTemporaryDir dir;
        // One file per code, t0.dat, t1.dat and so on, each answering every other statement with
        // 2.
        for (qsizetype i = 0; i < codes.size(); ++i)
            QVERIFY(writeAnswerFile(QDir(dir.path()), QStringLiteral("t%1.dat").arg(i),
                                    recordWith(2, {{42, codes[i]}})));
        const GroupScanResult result = scanGroupFolder(dir.path());
        // answered is indexed by statement number, as code() is, and holds how many files answered
        // statement 42.
        QCOMPARE(gaugeValue(result.questionSum.code(42), result.answered[42]), gauge);
        // Header and trailer of the sums stay zero.
        QCOMPARE(result.questionSum.header, (std::array<std::uint8_t, 44>{}));
        QCOMPARE(result.questionSum.trailer, (std::array<std::uint8_t, 4>{}));
    }

    // A file the scan may read but not write, a.dat at mode 0444, is reported by name and left
    // out, while b.dat at 0666 is pooled.
    void writeProtectedFileLeftOut() {
        // The folder is made in the system temp path and opened to 0755 so that the ordinary user
        // the check switches to can enter it and read both files.
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kalmir-XXXXXX"));
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        const QDir d(dir.path());
        QVERIFY(writeAnswerFile(d, "a.dat", recordWithAll(4)));
        QVERIFY(writeAnswerFile(d, "b.dat", recordWithAll(4)));
        QVERIFY(::chmod(QFile::encodeName(d.filePath("a.dat")).constData(), 0444) == 0);
        QVERIFY(::chmod(QFile::encodeName(d.filePath("b.dat")).constData(), 0666) == 0);
        // The scan runs inside check, under the other user, and only a bool comes back.
        const auto check = [&] {
            const GroupScanResult result = scanGroupFolder(dir.path());
            return result.participantCount == 1 &&
                   result.skipped == QList<SkippedFile>{SkippedFile{"a.dat"}};
        };
        // As root, mode bits would not keep a.dat from being written, so the check runs as an
        // ordinary user; an empty outcome means no such switch is possible here, and the test is
        // skipped rather than failed.
        const auto outcome = runAsOrdinaryUser(check);
        if (!outcome)
            QSKIP("cannot switch to an unprivileged user here");
        QVERIFY(*outcome);
    }

    // Both sizes are even, so the two halves below hold the same number of files.
    void largeGroupsStayExact_data() {
        QTest::addColumn<int>("files");
        QTest::newRow("300 files") << 300;
        QTest::newRow("1000 files") << 1000;
    }
    void largeGroupsStayExact() {
        QFETCH(int, files);
        QTemporaryDir dir;
        const QDir d(dir.path());
        // Half the files answer everything with 4, half with 1: every bar is (5 + 2) / 10 = 70.
        for (int i = 0; i < files; ++i)
            QVERIFY(writeAnswerFile(d, QStringLiteral("p%1.dat").arg(i, 4, 10, QLatin1Char('0')),
                                    recordWithAll(i % 2 == 0 ? 4 : 1)));
        const GroupScanResult result = scanGroupFolder(dir.path());
        QCOMPARE(result.participantCount, std::uint64_t(files));
        for (std::int64_t bar : bars(result))
            QCOMPARE(bar, 70);
        // Each file answers statement 1, so its answer count equals the file count.
        QCOMPARE(result.answered[1], std::uint32_t(files));
        // Statement 1's gauge comes to the same 70 as the bars.
        QCOMPARE(gaugeValue(result.questionSum.code(1), result.answered[1]), 70);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(GroupScanTest)
#include "tst_group_scan.moc"
