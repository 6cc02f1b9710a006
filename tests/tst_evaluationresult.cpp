// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Whole evaluations without any window: one answer file by the single program's rules, one
// folder by the group program's rules.
#include "catalogue.h"
#include "evaluationresult.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>

using namespace testsupport;

namespace {

using FolderBuilder = std::function<bool(const QDir&)>;

// Turns an outcome into the same plain word the data tables use in their "outcome" column, so that
// a failed comparison prints readable text on both sides.
QString outcomeName(EvaluationResult::Outcome outcome) {
    switch (outcome) {
    case EvaluationResult::Outcome::Evaluated:
        return QStringLiteral("evaluated");
    case EvaluationResult::Outcome::Unreadable:
        return QStringLiteral("unreadable");
    case EvaluationResult::Outcome::NothingFound:
        return QStringLiteral("nothing found");
    case EvaluationResult::Outcome::Abandoned:
        return QStringLiteral("abandoned");
    }
    // Reached only when the outcome holds a value that none of the four cases names; the empty
    // text then matches no table row, and the test fails.
    return QString();
}

QList<qint64> bars(std::initializer_list<qint64> values) {
    return QList<qint64>(values);
}
// Builds one expected bar per area, all the same; for example, allBars(100) expects every area at
// 100 percent.
QList<qint64> allBars(qint64 value) {
    return QList<qint64>(kAreaCount, value);
}

// 96 gauges of `fill`, except the given (question, value) pairs.
QList<int> gauges(int fill, std::initializer_list<std::pair<int, int>> values = {}) {
    // Question numbers count from 1, so the pair (15, 0) overwrites index 14 and leaves the other
    // 95 entries at `fill`.
    QList<int> list(kQuestionCount, fill);
    for (const auto& [question, value] : values)
        list[question - 1] = value;
    return list;
}

// The record's codes 4, except area 1 and area 8, which get the given codes.
AnswerRecord withAreas1And8(std::int32_t area1, std::int32_t area8,
                            std::initializer_list<std::pair<int, std::int32_t>> codes = {}) {
    // Starts from a record answered "fast immer" everywhere, so every question outside the two
    // lists keeps code 4.
    AnswerRecord record = recordWithAll(4);
    // The fourteen questions set here match area 1's count of 14 in answersPerArea; the eight
    // below match area 8's count of 8.
    for (int q : {15, 16, 17, 18, 19, 45, 46, 47, 48, 67, 81, 82, 93, 94})
        record.code(q) = area1;
    for (int q : {1, 2, 35, 36, 57, 58, 74, 89})
        record.code(q) = area8;
    // The per-question codes are applied last, so they replace an area code. In the row "codes -3
    // and 65535", question 94 (from the area-1 list) and question 1 (from the area-8 list) are
    // overwritten this way.
    for (const auto& [question, code] : codes)
        record.code(question) = code;
    return record;
}

} // namespace

// Registering both types lets QTest::addColumn and QFETCH carry records and folder builders
// through the data tables.
Q_DECLARE_METATYPE(AnswerRecord)
Q_DECLARE_METATYPE(FolderBuilder)

class EvaluationResultTest : public QObject {
    Q_OBJECT

    // The columns both tables end with.
    static void addExpectedColumns() {
        // Each _data function calls this after its own columns, so every row must stream its
        // expected values in this order: outcome, bars, gauges, participants, allAnswered,
        // skipped.
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QList<qint64>>("bars");
        QTest::addColumn<QList<int>>("gauges");
        QTest::addColumn<int>("participants");
        QTest::addColumn<bool>("allAnswered");
        QTest::addColumn<QStringList>("skipped");
    }

    // QFETCH reads the current data row, so this can only run inside a data-driven test whose
    // _data function called addExpectedColumns.
    static void compareWithExpected(const EvaluationResult& result) {
        QFETCH(QString, outcome);
        QFETCH(QList<qint64>, bars);
        QFETCH(QList<int>, gauges);
        QFETCH(int, participants);
        QFETCH(bool, allAnswered);
        QFETCH(QStringList, skipped);
        QCOMPARE(outcomeName(result.outcome), outcome);
        // evaluated() must hold exactly when the outcome is Evaluated, and must be false for
        // Unreadable, NothingFound and Abandoned.
        QCOMPARE(result.evaluated(), outcome == QLatin1String("evaluated"));
        // The area percentages and gauges are copied into QLists so that QCOMPARE can match them
        // against the table's QList values.
        QCOMPARE(QList<qint64>(result.areaPercent.begin(), result.areaPercent.end()), bars);
        QCOMPARE(QList<int>(result.gauges.begin(), result.gauges.end()), gauges);
        QCOMPARE(result.participants, std::uint64_t(participants));
        QCOMPARE(result.allAnswered, allAnswered);
        // Skipped files are compared by their message texts and in the order the evaluation
        // reports them.
        QStringList texts;
        for (const SkippedFile& file : result.skipped)
            texts << file.text();
        QCOMPARE(texts, skipped);
        // Every bar must stay within 0..100 for every row, whatever its outcome.
        for (std::int64_t bar : result.areaPercent)
            QVERIFY(bar >= 0 && bar <= 100);
    }

private slots:
    void init() { QVERIFY(dir_.isValid()); }
    // Runs after every data row. A fresh temporary folder keeps one row's files from being pooled
    // into the next row's group evaluation.
    void cleanup() {
        dir_.remove();
        dir_ = QTemporaryDir();
    }

    // One file: points in percent of the area's attainable points, gauges (code + 1) * 20.
    void singleFile_data() {
        QTest::addColumn<AnswerRecord>("record");
        QTest::addColumn<int>("size"); // -1: no file at all
        addExpectedColumns();
        const QStringList none;
        // The one text shared by the rows "431 bytes", "empty" and "missing": a file that is too
        // short, empty or absent is reported as one that cannot be opened.
        const QStringList self{QStringLiteral("Datei KALMIR.dat lässt sich nicht öffnen")};

        // Code 4 gives gauge (4 + 1) * 20 = 100 and 5 of 5 points, so every bar is 100.
        QTest::newRow("all fast immer") << recordWithAll(4) << 432 << "evaluated" << allBars(100)
                                        << gauges(100) << 1 << true << none;
        // Code 0 is worth 1 of 5 points, so bars and gauges are 20.
        QTest::newRow("all fast nie") << recordWithAll(0) << 432 << "evaluated" << allBars(20)
                                      << gauges(20) << 1 << true << none;
        // A record with no answers is still evaluated with one participant. Its open statements
        // score 0 points, so every bar is 0 and allAnswered is false.
        QTest::newRow("nothing answered") << recordWithAll(-1) << 432 << "evaluated" << allBars(0)
                                          << gauges(0) << 1 << false << none;
        // 13 * 5 of 70 points; question 15 unanswered.
        QTest::newRow("one unanswered") << recordWith(4, {{15, -1}}) << 432 << "evaluated"
                                        << bars({92, 100, 100, 100, 100, 100, 100, 100})
                                        << gauges(100, {{15, 0}}) << 1 << false << none;
        // A code no questionnaire writes: the file is refused, its first such statement named.
        QTest::newRow("code 7") << recordWith(2, {{94, 7}}) << 432 << "unreadable" << allBars(0)
                                << gauges(0) << 0 << false
                                << QStringList{"KALMIR.dat ist keine Antwortdatei: Aussage 94 hat "
                                               "den Wert 7"};
        // Question 94 is given its bad code first in the list, yet the message names question 1,
        // so the named statement is the lowest-numbered bad one.
        QTest::newRow("codes -3 and 65535") << withAreas1And8(2, 4, {{94, 65535}, {1, -3}}) << 432
                                            << "unreadable" << allBars(0) << gauges(0) << 0 << false
                                            << QStringList{"KALMIR.dat ist keine Antwortdatei: "
                                                           "Aussage 1 hat den Wert -3"};
        // A file longer than a record is still evaluated. Code 3 gives (3 + 1) * 20 = 80.
        QTest::newRow("500 bytes") << recordWithAll(3) << 500 << "evaluated" << allBars(80)
                                   << gauges(80) << 1 << true << none;
        // One byte short of a whole record is refused, with no participant and empty bars.
        QTest::newRow("431 bytes") << recordWithAll(3) << 431 << "unreadable" << allBars(0)
                                   << gauges(0) << 0 << false << self;
        QTest::newRow("empty") << recordWithAll(3) << 0 << "unreadable" << allBars(0) << gauges(0)
                               << 0 << false << self;
        QTest::newRow("missing") << recordWithAll(3) << -1 << "unreadable" << allBars(0)
                                 << gauges(0) << 0 << false << self;
    }
    void singleFile() {
        QFETCH(AnswerRecord, record);
        QFETCH(int, size);
        // Relative to the current folder, so that the reported path is the bare name.
        QDir::setCurrent(dir_.path());
        // A size of -1 writes nothing, so the "missing" row evaluates a name that is absent from
        // the fresh folder.
        if (size >= 0)
            QVERIFY(writeAnswerFile(QStringLiteral("KALMIR.dat"), record, size));
        compareWithExpected(evaluateAnswerFile(QStringLiteral("KALMIR.dat")));
    }

    // A folder: points in percent of 5 points per answer, gauges the group's mean per answer.
    void groupFolder_data() {
        QTest::addColumn<FolderBuilder>("build");
        addExpectedColumns();
        const QStringList none;

        // A single readable file with code 2 gives 3 of 5 points and gauge 60 everywhere.
        QTest::newRow("one file") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "a.dat", recordWithAll(2));
        }) << "evaluated" << allBars(60)
                                  << gauges(60) << 1 << true << none;
        // Question 15: codes 4, 2 and unanswered give (6 + 2) * 20 / 2; area 1 loses one answer.
        QTest::newRow("three readable, one short, one unanswered")
            << FolderBuilder([](const QDir& d) {
                   // The writes are chained with &&, so the builder returns false at the first
                   // failed write and groupFolder stops at its QVERIFY. kurz.dat is 431 bytes long
                   // and appears only among the skipped files.
                   return writeAnswerFile(d, "a.dat", recordWith(3, {{15, 4}})) &&
                          writeAnswerFile(d, "b.dat", recordWith(3, {{15, 2}})) &&
                          writeAnswerFile(d, "c.dat", recordWith(3, {{15, -1}})) &&
                          writeAnswerFile(d, "kurz.dat", recordWithAll(4), 431);
               })
            << "evaluated" << bars({80, 80, 80, 80, 80, 80, 80, 80}) << gauges(80, {{15, 80}}) << 3
            << false << QStringList{"Datei kurz.dat lässt sich nicht öffnen"};
        // Question 15: codes 0, 0 and 1 give (1 + 3) * 20 / 3.
        QTest::newRow("truncated mean") << FolderBuilder([](const QDir& d) {
            // The bars stay at 20. Area 1 has 14 questions times 3 files, or 42 answers worth 210
            // points; 41 answers score 1 point and one scores 2, so 43 * 100 / 210 = 20.
            return writeAnswerFile(d, "a.dat", recordWith(0, {{15, 0}})) &&
                   writeAnswerFile(d, "b.dat", recordWith(0, {{15, 0}})) &&
                   writeAnswerFile(d, "c.dat", recordWith(0, {{15, 1}}));
        }) << "evaluated" << bars({20, 20, 20, 20, 20, 20, 20, 20})
                                        << gauges(20, {{15, 26}}) << 3 << true << none;
        // Only answer records are pooled: codes 9 and -2 leave their files out.
        QTest::newRow("codes outside -1..4") << FolderBuilder([](const QDir& d) {
            // Only c.dat is pooled. Area 1 keeps 13 answers of code 2, or 39 of 65 points, which
            // is 60 percent; the open question 15 neither scores nor divides.
            return writeAnswerFile(d, "a.dat", recordWith(2, {{1, 9}})) &&
                   writeAnswerFile(d, "b.dat", recordWith(2, {{15, -2}})) &&
                   writeAnswerFile(d, "c.dat", recordWith(2, {{15, -1}}));
        }) << "evaluated" << allBars(60) << gauges(60, {{15, 0}})
                                             << 1 << false
                                             << QStringList{"a.dat ist keine Antwortdatei: Aussage "
                                                            "1 hat den Wert 9",
                                                            "b.dat ist keine Antwortdatei: Aussage "
                                                            "15 hat den Wert -2"};
        // Files t000 to t299 cycle through codes 0 to 4, with 60 of each. The mean gauge is (20 +
        // 40 + 60 + 80 + 100) / 5 = 60, and the mean points are 3 of 5, also 60 percent.
        QTest::newRow("many participants") << FolderBuilder([](const QDir& d) {
            for (int i = 0; i < 300; ++i)
                if (!writeAnswerFile(d, QStringLiteral("t%1.dat").arg(i, 3, 10, QLatin1Char('0')),
                                     recordWithAll(i % 5)))
                    return false;
            return true;
        }) << "evaluated" << allBars(60) << gauges(60)
                                           << 300 << true << none;
        // Both readable files leave area 6 open, so that area has no answer at all and the whole
        // evaluation is abandoned. The bars and gauges are zero, yet the two participants and the
        // 7-byte file's skip are still reported.
        QTest::newRow("area nobody answered abandons")
            << FolderBuilder([](const QDir& d) {
                   return writeAnswerFile(d, "a.dat", withoutArea6(1)) &&
                          writeAnswerFile(d, "b.dat", withoutArea6(3)) &&
                          writeAnswerFile(d, "c.dat", recordWithAll(3), 7);
               })
            << "abandoned" << allBars(0) << gauges(0) << 2 << false
            << QStringList{"Datei c.dat lässt sich nicht öffnen"};
        // a.dat is too short and is reported. b.jpg is not a .dat name and is passed over without
        // any skip text, so nothing is found.
        QTest::newRow("nothing readable") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "a.dat", recordWithAll(2), 10) &&
                   writeAnswerFile(d, "b.jpg", recordWithAll(2));
        }) << "nothing found" << allBars(0)
                                          << gauges(0) << 0 << false
                                          << QStringList{"Datei a.dat lässt sich nicht öffnen"};
        // An empty folder is also "nothing found", but with no skip texts.
        QTest::newRow("empty folder")
            << FolderBuilder([](const QDir&) { return true; }) << "nothing found" << allBars(0)
            << gauges(0) << 0 << false << none;
    }
    void groupFolder() {
        QFETCH(FolderBuilder, build);
        // The folder is handed over as a full path, yet the expected skip texts name bare file
        // names such as "a.dat".
        QVERIFY(build(QDir(dir_.path())));
        compareWithExpected(evaluateGroupFolder(dir_.path()));
    }

    // Neither evaluation reads or writes the program-wide variables.
    void programStateUntouched() {
        // The globals are set to marked values after a reset, so that any read or write by either
        // evaluation shows up in the checks below.
        resetProgramState();
        answerBuffer = recordWithAll(1);
        answerFile = QStringLiteral("vorher.dat");
        questionAnswered[7] = 5;
        const QDir d(dir_.path());
        // a.dat leaves question 7 open. b.dat, at 12 bytes, is refused, so the group below pools
        // a.dat alone.
        QVERIFY(writeAnswerFile(d, "a.dat", recordWith(3, {{7, -1}})));
        QVERIFY(writeAnswerFile(d, "b.dat", recordWithAll(4), 12));

        const EvaluationResult single = evaluateAnswerFile(d.filePath("a.dat"));
        // Gauge 80 comes from code 3, and gauge 0 from the open question 7. Neither is taken from
        // answerBuffer, which holds code 1.
        QCOMPARE(single.gauge(1), 80);
        QCOMPARE(single.gauge(7), 0);
        const EvaluationResult group = evaluateGroupFolder(d.path());
        QCOMPARE(group.participants, std::uint64_t(1));
        // Area 5 holds only code-3 answers, so 4 of 5 points give 80.
        QCOMPARE(group.percentOfArea(5), qint64(80));

        QCOMPARE(recordBytes(answerBuffer), recordBytes(recordWithAll(1)));
        QCOMPARE(answerFile, QStringLiteral("vorher.dat"));
        // Slot 7 keeps its planted 5 and slot 8 stays 0, so neither evaluation counted answers
        // into questionAnswered.
        QCOMPARE(questionAnswered[7], 5u);
        QCOMPARE(questionAnswered[8], 0u);
        // Reset again, so that later tests do not start with the planted values.
        resetProgramState();
    }

    // The team page's rankings: most disputed first (ties in catalogue order), strongest first
    // (ties as disputed); statements without any level answer are in neither.
    void rankings() {
        const QDir d(dir_.path());
        // Both files leave questions 5 and 6 open, which drops them from both rankings. Question
        // 10 gets codes 0 and 4, 20 gets 1 and 3, and 30 gets 2 and 3; 40 and 50 agree.
        QVERIFY(writeAnswerFile(
            d, "a.dat",
            recordWith(2, {{5, -1}, {6, -1}, {10, 0}, {20, 1}, {30, 2}, {40, 4}, {50, 0}})));
        QVERIFY(writeAnswerFile(
            d, "b.dat",
            recordWith(2, {{5, -1}, {6, -1}, {10, 4}, {20, 3}, {30, 3}, {40, 4}, {50, 0}})));
        const EvaluationResult result = evaluateGroupFolder(d.path());
        QVERIFY(result.evaluated());

        // Spreads: question 10 two levels, 20 one level, 30 half a level, all others none.
        const std::vector<int> disputed = result.statementsBySpread();
        // 96 statements less the two that nobody answered.
        QCOMPARE(disputed.size(), std::size_t(94));
        QCOMPARE(std::vector<int>(disputed.begin(), disputed.begin() + 6),
                 (std::vector<int>{10, 20, 30, 1, 2, 3}));
        QVERIFY(std::find(disputed.begin(), disputed.end(), 5) == disputed.end());
        QVERIFY(std::find(disputed.begin(), disputed.end(), 6) == disputed.end());

        // Gauges: 40 is 100, 30 is 70, 50 is 20, all others 60.
        const std::vector<int> strongest = result.statementsByGauge();
        QCOMPARE(strongest.size(), std::size_t(94));
        // Among the statements at 60, questions 10 and 20 come before question 1 because they rank
        // higher by spread.
        QCOMPARE(std::vector<int>(strongest.begin(), strongest.begin() + 5),
                 (std::vector<int>{40, 30, 10, 20, 1}));
        QCOMPARE(strongest.back(), 50);
    }

    // The answers each area's bar divides by: every code but -1, counted per pooled record.
    void answersPerArea() {
        const QDir d(dir_.path());
        // Two statements are open, and question 6 answered differently, so 94 answers remain. The
        // expected counts below add up to 94.
        const AnswerRecord record = recordWith(2, {{5, -1}, {30, -1}, {6, 3}});
        QVERIFY(writeAnswerFile(d, "a.dat", record));
        QVERIFY(writeAnswerFile(d, "b.dat", record));
        const EvaluationResult single = evaluateRecord(record);
        const EvaluationResult group = evaluateGroupFolder(d.path());
        const QList<std::uint64_t> singleExpected{14, 16, 17, 7, 11, 7, 14, 8};
        for (int area = 1; area <= kAreaCount; ++area) {
            QCOMPARE(single.answeredInArea(area), singleExpected[area - 1]);
            // Two identical files are pooled, which doubles each area's count of answers.
            QCOMPARE(group.answeredInArea(area), 2 * singleExpected[area - 1]);
        }
    }

    // A person beside a team is scored by the team's rule: an open statement is left out. Their
    // own evaluation counts it as 0 points.
    void comparedPerson_data() {
        QTest::addColumn<AnswerRecord>("record");
        QTest::addColumn<QList<qint64>>("ownBars");
        QTest::addColumn<QList<qint64>>("comparedBars");
        QTest::addColumn<QList<int>>("answeredAreas");
        // "fast immer" to the odd statements, the even ones open.
        AnswerRecord half = recordWithAll(4);
        // Every even statement is open, so each area is split by the parity of its question
        // numbers.
        for (int n = 2; n <= kQuestionCount; n += 2)
            half.code(n) = kUnanswered;
        QList<qint64> halfOwn;
        for (int area = 1; area <= kAreaCount; ++area) {
            int answered = 0;
            for (int question : questionsOfArea(area))
                answered += question % 2;
            // Under the person's own rule an open statement scores 0 of 5 points and each answered
            // one scores 5 of 5. The bar is therefore answered * 100 / questions, cut down by
            // integer division.
            halfOwn << qint64(answered) * 100 / qint64(questionsOfArea(area).size());
        }
        // Under the team's rule only the answered statements divide, and all of them are "fast
        // immer", so every compared bar is 100.
        QTest::newRow("48 fast immer, 48 open")
            << half << halfOwn << allBars(100) << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("all fast nie")
            << recordWithAll(0) << allBars(20) << allBars(20) << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
        // Area 6 open: the person has no value there, the other areas keep theirs.
        QTest::newRow("one area open")
            << withoutArea6(3) << bars({80, 80, 80, 80, 80, 0, 80, 80})
            << bars({80, 80, 80, 80, 80, 0, 80, 80}) << QList<int>{1, 2, 3, 4, 5, 7, 8};
    }
    void comparedPerson() {
        QFETCH(AnswerRecord, record);
        QFETCH(QList<qint64>, ownBars);
        QFETCH(QList<qint64>, comparedBars);
        QFETCH(QList<int>, answeredAreas);
        // Written by full path into the temporary folder. The expected name "Person" loses the
        // ".dat" suffix.
        const QString path = QDir(dir_.path()).filePath(QStringLiteral("Person.dat"));
        QVERIFY(writeAnswerFile(path, record));

        const Evaluation own = evaluatePath(path);
        QCOMPARE(QList<qint64>(own.result.areaPercent.begin(), own.result.areaPercent.end()),
                 ownBars);
        const Evaluation compared = evaluateComparedPerson(path);
        QVERIFY(compared.result.evaluated());
        // Scored by the team's rule, yet the result is still marked as no team.
        QVERIFY(!compared.team);
        QCOMPARE(compared.name, QStringLiteral("Person"));
        const auto& percent = compared.result.areaPercent;
        QCOMPARE(QList<qint64>(percent.begin(), percent.end()), comparedBars);
        // An area counts as answered only if at least one of its statements has an answer.
        for (int area = 1; area <= kAreaCount; ++area)
            QCOMPARE(compared.result.answeredInArea(area) > 0, answeredAreas.contains(area));
        // Statements keep their gauge under either rule; open ones have no answer.
        for (int n = 1; n <= kQuestionCount; ++n) {
            QCOMPARE(compared.result.gauge(n), own.result.gauge(n));
            // Each statement has one answer, or none when it is open.
            QCOMPARE(compared.result.answeredCount(n), record.code(n) == kUnanswered ? 0u : 1u);
        }
    }

    void comparedPersonRefused_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<AnswerRecord>("record");
        QTest::addColumn<QString>("text");
        QTest::newRow("no answer file")
            << 432 << recordWith(4, {{3, 9}})
            << "Person.dat ist keine Antwortdatei: Aussage 3 hat den Wert 9";
        QTest::newRow("short") << 431 << recordWithAll(4)
                               << "Datei Person.dat lässt sich nicht öffnen";
    }
    void comparedPersonRefused() {
        QFETCH(int, size);
        QFETCH(AnswerRecord, record);
        QFETCH(QString, text);
        // Works in the temporary folder, so the refusal text names "Person.dat" without a folder.
        QDir::setCurrent(dir_.path());
        QVERIFY(writeAnswerFile(QStringLiteral("Person.dat"), record, size));
        const Evaluation compared = evaluateComparedPerson(QStringLiteral("Person.dat"));
        QVERIFY(!compared.result.evaluated());
        QCOMPARE(notEvaluatedText(compared), text);
    }

    // What a report may show is counted on answers: per statement its answers, per area the
    // participants who answered in it.
    void disclosure_data() {
        QTest::addColumn<FolderBuilder>("build");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QList<int>>("shownStatements");
        QTest::addColumn<QList<int>>("shownAreas");
        // Lists every statement number in ascending order except those in `left`.
        const auto allBut = [](const std::vector<int>& left) {
            QList<int> statements;
            for (int n = 1; n <= kQuestionCount; ++n)
                if (std::find(left.begin(), left.end(), n) == left.end())
                    statements << n;
            return statements;
        };
        const QList<int> none;
        const QList<int> allAreas{1, 2, 3, 4, 5, 6, 7, 8};
        // Three complete files and two that answer one statement each.
        const auto threeCompleteAnd = [](int first, int second) {
            return FolderBuilder([first, second](const QDir& d) {
                return writeAnswerFile(d, "a.dat", recordWithAll(4)) &&
                       writeAnswerFile(d, "b.dat", recordWithAll(4)) &&
                       writeAnswerFile(d, "c.dat", recordWithAll(3)) &&
                       writeAnswerFile(d, "d.dat", recordWith(-1, {{first, 0}})) &&
                       writeAnswerFile(d, "e.dat", recordWith(-1, {{second, 1}}));
            });
        };
        // Five participants, yet every statement has only three answers (or four).
        QTest::newRow("3 complete + 2 with one answer, minimum 5")
            << threeCompleteAnd(10, 50) << 5 << none << QList<int>{};
        // Both answer statement 10: it alone has five answers, and its area five participants.
        QTest::newRow("3 complete + 2 answering one statement, minimum 5")
            << threeCompleteAnd(10, 10) << 5 << QList<int>{10} << QList<int>{areaOfQuestion(10)};
        // With a minimum of 3, three complete files show every statement and every area.
        QTest::newRow("3 complete, minimum 3") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "a.dat", recordWithAll(4)) &&
                   writeAnswerFile(d, "b.dat", recordWithAll(2)) &&
                   writeAnswerFile(d, "c.dat", recordWithAll(3));
        }) << 3 << allBut({}) << allAreas;
        // One of five left area 6 open: four answers to each of its statements.
        QTest::newRow("5 files, one area short") << FolderBuilder([](const QDir& d) {
            return writeAnswerFile(d, "a.dat", recordWithAll(4)) &&
                   writeAnswerFile(d, "b.dat", recordWithAll(2)) &&
                   writeAnswerFile(d, "c.dat", recordWithAll(3)) &&
                   writeAnswerFile(d, "d.dat", recordWithAll(1)) &&
                   writeAnswerFile(d, "e.dat", withoutArea6(0));
        }) << 5 << allBut(questionsOfArea(6)) << QList<int>{1, 2, 3, 4, 5, 7, 8};
    }
    void disclosure() {
        QFETCH(FolderBuilder, build);
        QFETCH(int, minimum);
        QFETCH(QList<int>, shownStatements);
        QFETCH(QList<int>, shownAreas);
        QVERIFY(build(QDir(dir_.path())));
        const Evaluation team = evaluatePath(dir_.path());
        QVERIFY(team.team);
        // The minimum is compared with the answer counts of the pooled team result.
        const Disclosure shown(team, std::uint64_t(minimum));
        QList<int> statements;
        for (int n = 1; n <= kQuestionCount; ++n) {
            if (shown.statement(n))
                statements << n;
            // A statement is shown exactly when its answer count reaches the minimum, and the
            // expected list must agree with that.
            QCOMPARE(shown.statement(n), team.result.answeredCount(n) >= std::uint64_t(minimum));
        }
        QCOMPARE(statements, shownStatements);
        QList<int> areas;
        for (int area = 1; area <= kAreaCount; ++area)
            if (shown.area(area))
                areas << area;
        QCOMPARE(areas, shownAreas);
        // withholds() must be true exactly when at least one statement or area is held back.
        QCOMPARE(shown.withholds(),
                 statements.size() < kQuestionCount || areas.size() < kAreaCount);
        // The rankings keep their order and lose the statements held back.
        std::vector<int> ranked = shown.shownOf(team.result.statementsByGauge());
        QCOMPARE(qsizetype(ranked.size()), statements.size());
        QVERIFY(std::is_permutation(ranked.begin(), ranked.end(), statements.begin()));
    }

    // A person's own answer file shows everything, whatever the minimum.
    void disclosureOfAPerson() {
        const QString path = QDir(dir_.path()).filePath(QStringLiteral("Person.dat"));
        QVERIFY(writeAnswerFile(path, recordWith(2, {{10, -1}})));
        // A minimum of 1000 is far beyond one file's single answer, and statement 10 is even open,
        // yet nothing is held back for a person's own file.
        const Disclosure shown(evaluatePath(path), 1000);
        QVERIFY(!shown.withholds());
        QVERIFY(shown.statement(10));
        QVERIFY(shown.area(areaOfQuestion(10)));
    }

    void answerTexts_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("level");
        QTest::newRow("unanswered") << -1 << "keine Antwort" << -1;
        QTest::newRow("0") << 0 << "fast nie" << 0;
        QTest::newRow("2") << 2 << "manchmal" << 2;
        QTest::newRow("4") << 4 << "fast immer" << 4;
        // Codes outside -1..4 get the text "ungültig" and the same level -1 as an unanswered
        // statement.
        QTest::newRow("5") << 5 << "ungültig" << -1;
        QTest::newRow("-2") << -2 << "ungültig" << -1;
    }
    void answerTexts() {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(int, level);
        QCOMPARE(answerText(code), text);
        QCOMPARE(answerLevel(code), level);
    }

    // An input is named by its folder or its file, however the path is written.
    void evaluationNames_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("team");
        QTest::addColumn<QString>("name");
        // None of these paths is created; the name is derived from the path text alone.
        QTest::newRow("folder") << "daten/team" << true << "team";
        QTest::newRow("trailing slash") << "daten/team/" << true << "team";
        // A trailing slash, "." or ".." is resolved before the last folder name is taken, so each
        // of these rows yields "team".
        QTest::newRow("trailing dot") << "daten/team/." << true << "team";
        QTest::newRow("parent") << "daten/team/sub/.." << true << "team";
        // The root has no folder name, so the fixed name "Auswertung" is used.
        QTest::newRow("root") << "/" << true << "Auswertung";
        // Only the last suffix is dropped, so the inner dot stays in "Projekt.Stand".
        QTest::newRow("file") << "daten/Projekt.Stand.dat" << false << "Projekt.Stand";
    }
    void evaluationNames() {
        QFETCH(QString, path);
        QFETCH(bool, team);
        QFETCH(QString, name);
        const Evaluation evaluation = makeEvaluation(path, team, EvaluationResult{});
        QCOMPARE(evaluation.name, name);
        // The path is kept exactly as written, while the date is today's.
        QCOMPARE(evaluation.path, path);
        QCOMPARE(evaluation.date, QDate::currentDate());
    }

private:
    // Each test function works in this folder; cleanup removes it and puts a fresh one in its
    // place.
    QTemporaryDir dir_;
};

// Creates the application object and runs each private slot in turn, calling init and cleanup
// around every data row.
QTEST_MAIN(EvaluationResultTest)
#include "tst_evaluationresult.moc"
