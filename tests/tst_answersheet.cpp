// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The answers of a questionnaire and what the questionnaire saves: the record byte by byte and
// read back by the evaluation, the messages naming statements, the paper forms' names, and the
// check entry's comparison of two typings.
#include "answerfile.h"
#include "answersheet.h"
#include "checkentry.h"
#include "evaluationresult.h"
#include "testsupport.h"

#include <QTest>
#include <QTimeZone>

#include <cstring>

using namespace testsupport;

namespace {

// A sheet from 96 characters: "1".."5" a level, "-" no answer; a shorter text leaves the rest
// unanswered.
AnswerSheet sheetOf(const QByteArray& levels) {
    AnswerSheet sheet;
    for (qsizetype i = 0; i < levels.size(); ++i)
        if (levels[i] != '-')
            sheet.setCode(int(i) + 1, levels[i] - '1');
    return sheet;
}

std::int32_t codeAt(const QByteArray& bytes, int question) {
    std::int32_t code = 0;
    std::memcpy(&code, bytes.constData() + 44 + 4 * (question - 1), 4);
    return code;
}

const QDateTime kSaved(QDate(2026, 12, 13), QTime(10, 30, 5), QTimeZone(3600));

} // namespace

class AnswerSheetTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(scratch_.enter()); }
    void cleanup() { scratch_.leave(); }

    // Level n is code n - 1 at offset 44 + 4 (q - 1), unanswered -1; header and trailer are ours;
    // the evaluation reads the same codes back and computes from them.
    void recordBytes_data() {
        QTest::addColumn<QByteArray>("levels");
        QTest::addColumn<QList<qint64>>("bars");
        QTest::newRow("all fast nie") << QByteArray(96, '1') << QList<qint64>(8, 20);
        QTest::newRow("all fast immer") << QByteArray(96, '5') << QList<qint64>(8, 100);
        QTest::newRow("all manchmal") << QByteArray(96, '3') << QList<qint64>(8, 60);
        QTest::newRow("all unanswered") << QByteArray(96, '-') << QList<qint64>(8, 0);
        // Levels 1..5 in turn with every seventh statement left out; the bars as the single
        // evaluation computes them (points over every statement of the area, truncated).
        QByteArray mixed;
        for (int q = 1; q <= 96; ++q)
            mixed += q % 7 == 0 ? '-' : char('1' + q % 5);
        QTest::newRow("mixed") << mixed << QList<qint64>{60, 43, 49, 51, 40, 46, 61, 60};
    }
    void recordBytes() {
        QFETCH(QByteArray, levels);
        QFETCH(QList<qint64>, bars);
        const AnswerSheet sheet = sheetOf(levels);
        const AnswerRecord record =
            sheet.record(originNow(RecordWriter::Questionnaire, RecordEntry::OnScreen, kSaved));
        const QByteArray bytes = ::recordBytes(record);
        QCOMPARE(bytes.size(), 432);
        for (int q = 1; q <= 96; ++q)
            QCOMPARE(codeAt(bytes, q), levels[q - 1] == '-' ? -1 : levels[q - 1] - '1');
        QCOMPARE(bytes.left(10), QByteArray::fromHex("4b414c4d495201000101"));
        std::int64_t seconds = 0;
        std::memcpy(&seconds, bytes.constData() + 12, 8);
        QCOMPARE(seconds, kSaved.toSecsSinceEpoch());
        std::uint32_t trailer = 0;
        std::memcpy(&trailer, bytes.constData() + 428, 4);
        QCOMPARE(trailer, crc32(bytes.constData(), 428));

        QString reason;
        QVERIFY2(writeAnswerRecord(QStringLiteral("KALMIR.dat"), record, false, &reason),
                 qPrintable(reason));
        QCOMPARE(readWholeFile(QStringLiteral("KALMIR.dat")), bytes);
        AnswerRecord back;
        QVERIFY(readAnswerRecord(QStringLiteral("KALMIR.dat"), back));
        QCOMPARE(AnswerSheet::fromRecord(back), sheet);
        const EvaluationResult result = evaluateAnswerFile(QStringLiteral("KALMIR.dat"));
        QVERIFY(result.evaluated());
        QCOMPARE(QList<qint64>(result.areaPercent.begin(), result.areaPercent.end()), bars);
        QCOMPARE(result.allAnswered, !levels.contains('-'));
        for (int q = 1; q <= 96; ++q)
            QCOMPARE(result.gauge(q), levels[q - 1] == '-' ? 0 : (levels[q - 1] - '0') * 20);
    }

    // The worked example of docs/antwortdatei.md, byte for byte.
    void documentedExample() {
        AnswerSheet sheet = sheetOf(QByteArray(96, '3'));
        sheet.setCode(12, kUnanswered);
        RecordOrigin origin = originNow(RecordWriter::Questionnaire, RecordEntry::OnScreen, kSaved);
        origin.majorVersion = 1;
        origin.minorVersion = 0;
        const QByteArray bytes = ::recordBytes(sheet.record(origin));
        QCOMPARE(bytes.left(22).toHex(' '),
                 QByteArray("4b 41 4c 4d 49 52 01 00 01 01 01 00 9d 65 1e 6b 00 00 00 00 3c 00"));
        QCOMPARE(bytes.mid(22, 22), QByteArray(22, '\0'));
        QCOMPARE(bytes.mid(44, 4).toHex(' '), QByteArray("02 00 00 00"));
        QCOMPARE(bytes.mid(88, 4).toHex(' '), QByteArray("ff ff ff ff"));
        QCOMPARE(bytes.mid(424, 4).toHex(' '), QByteArray("02 00 00 00"));
        QCOMPARE(bytes.mid(428).toHex(' '), QByteArray("e6 10 38 69"));
    }

    // Each writer's entry kind lands in byte 9, the writer in byte 8.
    void entryKinds_data() {
        QTest::addColumn<int>("entry");
        QTest::newRow("on screen") << int(RecordEntry::OnScreen);
        QTest::newRow("from paper") << int(RecordEntry::FromPaper);
    }
    void entryKinds() {
        QFETCH(int, entry);
        const AnswerRecord record = sheetOf("12345").record(
            originNow(RecordWriter::Questionnaire, RecordEntry(entry), kSaved));
        QCOMPARE(int(record.header[8]), 1);
        QCOMPARE(int(record.header[9]), entry);
        QVERIFY(checksumMatches(record));
    }

    // Codes the questionnaire never writes are taken as unanswered and named.
    void invalidCodes() {
        const AnswerRecord record = recordWith(2, {{12, 5}, {40, -2}, {77, 1000}, {3, -1}});
        QList<int> invalid;
        const AnswerSheet sheet = AnswerSheet::fromRecord(record, &invalid);
        QCOMPARE(invalid, (QList<int>{12, 40, 77}));
        QCOMPARE(sheet.code(12), kUnanswered);
        QCOMPARE(sheet.code(3), kUnanswered);
        QCOMPARE(sheet.code(4), 2);
        QCOMPARE(sheet.answeredCount(), 92);
        QVERIFY(invalidCodesNotice(invalid).startsWith(
            QStringLiteral("Bei den Aussagen 12, 40, 77 enthält die Datei ungültige Werte")));
    }

    void openStatements_data() {
        QTest::addColumn<QList<int>>("open");
        QTest::addColumn<QString>("question");
        QTest::newRow("three") << QList<int>{12, 40, 77}
                               << "3 Aussagen sind nicht beantwortet: 12, 40, 77. Trotzdem "
                                  "speichern?";
        QTest::newRow("one") << QList<int>{96}
                             << "1 Aussage ist nicht beantwortet: 96. Trotzdem speichern?";
        QTest::newRow("runs as ranges")
            << QList<int>{1, 2, 3, 4, 7, 8, 10, 11, 12}
            << "9 Aussagen sind nicht beantwortet: 1–4, 7, 8, 10–12. Trotzdem speichern?";
    }
    void openStatements() {
        QFETCH(QList<int>, open);
        QFETCH(QString, question);
        QCOMPARE(openStatementsQuestion(open), question);
    }

    void nextOpen_data() {
        QTest::addColumn<QByteArray>("levels");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("next");
        QTest::newRow("empty, from the start") << QByteArray() << 0 << 1;
        QTest::newRow("skips answered") << QByteArray("333-") << 1 << 4;
        QTest::newRow("wraps round") << QByteArray("-" + QByteArray(95, '2')) << 50 << 1;
        QTest::newRow("all answered") << QByteArray(96, '4') << 10 << 0;
    }
    void nextOpen() {
        QFETCH(QByteArray, levels);
        QFETCH(int, from);
        QFETCH(int, next);
        QCOMPARE(sheetOf(levels).nextOpen(from), next);
    }

    // Without replacing, an existing file stays as it was; with it, it is replaced.
    void replaceOnlyWhenAsked() {
        QVERIFY(writeFile(QStringLiteral("KALMIR.dat"), "alt"));
        const AnswerRecord record =
            sheetOf("5").record(originNow(RecordWriter::Questionnaire, RecordEntry::OnScreen));
        QString reason;
        QVERIFY(!writeAnswerRecord(QStringLiteral("KALMIR.dat"), record, false, &reason));
        QCOMPARE(reason, QStringLiteral("Datei ist schon vorhanden"));
        QCOMPARE(readWholeFile(QStringLiteral("KALMIR.dat")), QByteArray("alt"));
        QVERIFY(writeAnswerRecord(QStringLiteral("KALMIR.dat"), record, true, &reason));
        QCOMPARE(readWholeFile(QStringLiteral("KALMIR.dat")), ::recordBytes(record));
        QCOMPARE(folderEntries(scratch_.path()), QStringList{QStringLiteral("KALMIR.dat")});
    }

    // Paper forms take the next free name and never replace a file of that name, also one that
    // is no paper form of ours or a dangling link.
    void paperFormNames_data() {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("saved");
        QTest::newRow("empty folder") << QStringList() << 1 << "Bogen-001.dat";
        QTest::newRow("after the last saved") << QStringList() << 7 << "Bogen-007.dat";
        QTest::newRow("taken names skipped")
            << QStringList{"Bogen-001.dat", "Bogen-002.dat", "Bogen-004.dat"} << 1
            << "Bogen-003.dat";
        QTest::newRow("a dangling link is taken")
            << QStringList{"link:Bogen-001.dat"} << 1 << "Bogen-002.dat";
        QTest::newRow("beyond three digits")
            << QStringList{"Bogen-999.dat"} << 999 << "Bogen-1000.dat";
    }
    void paperFormNames() {
        QFETCH(QStringList, existing);
        QFETCH(int, from);
        QFETCH(QString, saved);
        for (const QString& name : existing) {
            if (name.startsWith(QLatin1String("link:")))
                QVERIFY(QFile::link(QStringLiteral("nirgends"), name.mid(5)));
            else
                QVERIFY(writeFile(name, "fremd"));
        }
        const AnswerRecord record =
            sheetOf("3").record(originNow(RecordWriter::Questionnaire, RecordEntry::FromPaper));
        int number = from;
        QString reason;
        QVERIFY2(savePaperForm(scratch_.path(), record, number, &reason), qPrintable(reason));
        QCOMPARE(paperFormName(number), saved);
        QCOMPARE(readWholeFile(saved), ::recordBytes(record));
        for (const QString& name : existing)
            if (!name.startsWith(QLatin1String("link:")))
                QCOMPARE(readWholeFile(name), QByteArray("fremd"));
    }

    void paperFormInMissingFolder() {
        int number = 1;
        QString reason;
        QVERIFY(!savePaperForm(
            QStringLiteral("fehlt"),
            sheetOf("").record(originNow(RecordWriter::Questionnaire, RecordEntry::FromPaper)),
            number, &reason));
        QCOMPARE(reason, QStringLiteral("Ordner nicht vorhanden"));
    }

    // The second typing of a paper form against the first: each row types the codes of `second`
    // in number order ("1".."5" a level, "0" cleared, "." passed over, "x"+digit typed twice),
    // then ends; `stop` is where the comparison stops, `agreed` the form saved once it is done.
    void checkEntry_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<int>("stop");
        QTest::addColumn<QByteArray>("agreed");
        QTest::newRow("the same") << QByteArray("12345") << QByteArray("12345") << 0
                                  << QByteArray("12345");
        QTest::newRow("a typing error in the second")
            << QByteArray("12345") << QByteArray("12445") << 3 << QByteArray();
        QTest::newRow("the same wrong code twice: the first typing was wrong")
            << QByteArray("12345") << QByteArray("12x445") << 0 << QByteArray("12445");
        QTest::newRow("a blank in both")
            << QByteArray("1-3") << QByteArray("103") << 0 << QByteArray("1-3");
        QTest::newRow("passed over where the first has a level")
            << QByteArray("123") << QByteArray("1.3") << 2 << QByteArray();
        QTest::newRow("passed over where the first is blank too")
            << QByteArray("1-3") << QByteArray("1.3") << 0 << QByteArray("1-3");
    }
    void checkEntry() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(int, stop);
        QFETCH(QByteArray, agreed);
        CheckEntry check(sheetOf(first));
        int question = 1;
        for (qsizetype i = 0; i < second.size(); ++i) {
            const char c = second[i];
            if (c == 'x') {
                // The next code is typed, differs, and is typed once more.
                const std::int32_t code = second[i + 1] - '1';
                QVERIFY(!check.type(question, code));
                QCOMPARE(check.difference(question), std::optional<std::int32_t>(code));
                QCOMPARE(check.agreed().code(question), kUnanswered);
                QVERIFY(check.type(question, code));
                ++i;
            } else if (c != '.') {
                check.type(question, c == '0' ? kUnanswered : c - '1');
            }
            ++question;
        }
        QCOMPARE(check.finish(), stop);
        if (stop == 0) {
            QCOMPARE(check.agreed(), sheetOf(agreed));
        } else {
            QVERIFY(check.difference(stop).has_value());
            QVERIFY(!check.isAgreed(stop));
            // Typing the first typing's code settles it.
            QVERIFY(check.type(stop, sheetOf(first).code(stop)));
            QCOMPARE(check.finish(), 0);
            QCOMPARE(check.agreed(), sheetOf(first));
        }
    }

private:
    ScratchFolder scratch_;
};

QTEST_GUILESS_MAIN(AnswerSheetTest)
#include "tst_answersheet.moc"
