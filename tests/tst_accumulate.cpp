// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Score accumulation, single and group variant.
#include "accumulate.h"
#include "catalogue.h"
#include "testsupport.h"

#include <QTest>

using namespace testsupport;

namespace {

using AreaValues = std::array<std::uint32_t, kAreaCount>;

// Builds the expected per-area value when every question of each area adds the same amount: the
// factor times that area's question count. Each answered question adds its code plus one, so all
// codes 4 need factor 5, and all codes 0 need factor 1.
AreaValues questionsPerArea(std::uint32_t factor) {
    AreaValues values{};
    for (int a = 1; a <= kAreaCount; ++a)
        values[std::size_t(a - 1)] = factor * std::uint32_t(areaInfo(a).questionCount);
    return values;
}

// Copies the first kAreaCount totals element by element into AreaValues. This lets single-score
// totals, whose element type may differ, compare with the expectations. `totals` must have at
// least kAreaCount elements.
template <typename Array> AreaValues widen(const Array& totals) {
    AreaValues values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = totals[i];
    return values;
}

} // namespace

// Both types travel through QTest::addColumn and QFETCH, so Qt's meta-type system must know them.
Q_DECLARE_METATYPE(AnswerRecord)
Q_DECLARE_METATYPE(AreaValues)

class AccumulateTest : public QObject {
    Q_OBJECT

private slots:
    void single_data() {
        QTest::addColumn<AnswerRecord>("record");
        QTest::addColumn<AreaValues>("areaTotal");
        QTest::addColumn<int>("answeredCount");
        QTest::newRow("all codes 4") << recordWithAll(4) << questionsPerArea(5) << 96;
        QTest::newRow("all unanswered") << recordWithAll(-1) << AreaValues{} << 0;
        QTest::newRow("all codes 0") << recordWithAll(0) << questionsPerArea(1) << 96;
        // Each of these rows answers a single question, which shows which area that question
        // belongs to: 94 to the first, 1 to the last, 8 to the fourth. Code 4 adds 5, code 0 adds
        // 1, and code 9 adds 10.
        QTest::newRow("question 94 code 4 only")
            << recordWith(-1, {{94, 4}}) << AreaValues{5, 0, 0, 0, 0, 0, 0, 0} << 1;
        QTest::newRow("question 1 code 0 only")
            << recordWith(-1, {{1, 0}}) << AreaValues{0, 0, 0, 0, 0, 0, 0, 1} << 1;
        QTest::newRow("code 9 adds 10")
            << recordWith(-1, {{8, 9}}) << AreaValues{0, 0, 0, 10, 0, 0, 0, 0} << 1;
        // -2 counts as answered and takes one point off, modulo 65,536.
        QTest::newRow("code -2 wraps")
            << recordWith(-1, {{8, -2}}) << AreaValues{0, 0, 0, 65535, 0, 0, 0, 0} << 1;
        // Question 26 also lies in area 4: the -2 adds 65535 (minus one), code 4 adds 5, and the
        // 16-bit sum wraps to 4.
        QTest::newRow("code -2 beside a 4")
            << recordWith(-1, {{8, -2}, {26, 4}}) << AreaValues{0, 0, 0, 4, 0, 0, 0, 0} << 2;
    }
    void single() {
        QFETCH(AnswerRecord, record);
        QFETCH(AreaValues, areaTotal);
        QFETCH(int, answeredCount);
        SingleScores scores;
        QuestionAnsweredTable answered;
        accumulateRecord(record, scores, answered);
        QCOMPARE(widen(scores.areaTotal), areaTotal);
        int count = 0;
        for (int n = 1; n <= kQuestionCount; ++n) {
            // Every code except -1 marks its question answered, so each entry ends as 0 or 1.
            QCOMPARE(answered[n], record.code(n) == -1 ? 0u : 1u);
            count += int(answered[n]);
        }
        QCOMPARE(count, answeredCount);
    }

    void singleTwiceDoublesTotalsOnly() {
        // Each block resets its own answered counts, so they stay 0 or 1.
        SingleScores scores;
        QuestionAnsweredTable answered;
        const AnswerRecord record = recordWith(2, {{5, -1}});
        accumulateRecord(record, scores, answered);
        accumulateRecord(record, scores, answered);
        // Two passes of code 2 add 3 points each, so 6 per question. Question 5 adds nothing in
        // either pass, so 6 comes off area 6 (index 5).
        AreaValues expected = questionsPerArea(6);
        expected[5] -= 6; // question 5 (area 6) unanswered
        QCOMPARE(widen(scores.areaTotal), expected);
        for (int n = 1; n <= kQuestionCount; ++n)
            QCOMPARE(answered[n], n == 5 ? 0u : 1u);
    }

    // Block 2 covers questions 25 to 48 only. Every other entry keeps the marker 7, which shows
    // the block resets just its own answered counts.
    void singleBlocksTouchOnlyTheirQuestions() {
        SingleScores scores;
        QuestionAnsweredTable answered;
        for (int n = 1; n <= kQuestionCount; ++n)
            answered[n] = 7;
        AccumulateBlock(2, recordWithAll(-1), scores, answered);
        for (int n = 1; n <= kQuestionCount; ++n)
            QCOMPARE(answered[n], (n >= 25 && n <= 48) ? 0u : 7u);
    }

    // Several records pooled: per area the points and the answers, per question the records
    // that answered it; -2 counts as answered and takes one point off.
    void group_data() {
        QTest::addColumn<QList<AnswerRecord>>("records");
        QTest::addColumn<AreaValues>("areaTotal");
        QTest::addColumn<AreaValues>("areaAnswered");
        QTest::addColumn<int>("question");
        QTest::addColumn<std::uint32_t>("answeredCount");
        // The unanswered record adds neither points nor an answer, so area 1 gets 5 points from
        // one answer, and question 15 counts one record.
        QTest::newRow("question 15: code 4 and unanswered")
            << QList<AnswerRecord>{recordWith(-1, {{15, 4}}), recordWith(-1, {{15, -1}})}
            << AreaValues{5, 0, 0, 0, 0, 0, 0, 0} << AreaValues{1, 0, 0, 0, 0, 0, 0, 0} << 15 << 1u;
        // Three records with code 2 give 3 points per record per question (9), three answers per
        // question, and three records on question 50.
        QTest::newRow("three records of code 2")
            << QList<AnswerRecord>(3, recordWithAll(2)) << questionsPerArea(9)
            << questionsPerArea(3) << 50 << 3u;
        // Code 3 adds 4 and code -2 takes 1 off, leaving 3 points. Both records count as answers,
        // so area 4 and question 26 each count 2.
        QTest::newRow("question 26: code 3 and code -2")
            << QList<AnswerRecord>{recordWith(-1, {{26, 3}}), recordWith(-1, {{26, -2}})}
            << AreaValues{0, 0, 0, 3, 0, 0, 0, 0} << AreaValues{0, 0, 0, 2, 0, 0, 0, 0} << 26 << 2u;
    }
    void group() {
        QFETCH(QList<AnswerRecord>, records);
        QFETCH(AreaValues, areaTotal);
        QFETCH(AreaValues, areaAnswered);
        QFETCH(int, question);
        QFETCH(std::uint32_t, answeredCount);
        GroupScores scores;
        QuestionAnsweredTable answered;
        for (const AnswerRecord& record : records)
            accumulateRecord(record, scores, answered);
        QCOMPARE(scores.areaTotal, areaTotal);
        QCOMPARE(scores.areaAnswered, areaAnswered);
        QCOMPARE(answered[question], answeredCount);
    }

    // The record counts are chosen so that group counters of narrower width would overflow: 8-bit
    // answered counts, then 16-bit points, then 16-bit answer counts.
    void groupCountersDoNotWrap_data() {
        QTest::addColumn<int>("records");
        QTest::newRow("256 records: beyond 8-bit counts") << 256;
        QTest::newRow("772 records: beyond 65,535 points in area 3") << 772;
        QTest::newRow("4,000 records: beyond 65,535 answers in area 3") << 4000;
    }
    void groupCountersDoNotWrap() {
        QFETCH(int, records);
        GroupScores scores;
        QuestionAnsweredTable answered;
        const AnswerRecord record = recordWithAll(4);
        for (int i = 0; i < records; ++i)
            accumulateRecord(record, scores, answered);
        // Every expected value grows linearly with the record count, so any wrap shows up as a
        // mismatch.
        const auto r = std::uint32_t(records);
        QCOMPARE(scores.areaTotal, questionsPerArea(5 * r));
        QCOMPARE(scores.areaAnswered, questionsPerArea(r));
        QCOMPARE(answered[1], r);
        QCOMPARE(answered[96], r);
    }
};

QTEST_GUILESS_MAIN(AccumulateTest)
#include "tst_accumulate.moc"
