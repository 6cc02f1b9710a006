// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// A team over time in the model: each evaluation's values as it shows them alone, the changes
// from the first to the last, the statements that rose and fell most, and the names of the
// evaluations.
#include "evaluationresult.h"
#include "testsupport.h"
#include "timeline.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace testsupport;

namespace {

// A person's evaluation of `record`, named `name`, as if read from <name>.dat.
Evaluation person(const AnswerRecord& record, const QString& name = QStringLiteral("p")) {
    return makeEvaluation(name + QStringLiteral(".dat"), false, evaluateRecord(record));
}

QList<int> listOf(const std::vector<int>& statements) {
    return QList<int>(statements.begin(), statements.end());
}

} // namespace

class TimelineTest : public QObject {
    Q_OBJECT

private slots:
    // A team's values over time follow the rule of every report: shown only where `minimum`
    // answers carry them; a change needs both ends shown.
    void valuesCountedOnAnswers_data() {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<bool>("shown");
        QTest::newRow("teams of 3 below 5") << 5 << false;
        QTest::newRow("teams of 3 from 3 on") << 3 << true;
    }
    void valuesCountedOnAnswers() {
        QFETCH(int, minimum);
        QFETCH(bool, shown);
        QTemporaryDir before, after;
        QVERIFY(writeTeamOf(QDir(before.path()), 3) && writeTeamOf(QDir(after.path()), 3));
        const Timeline timeline({evaluatePath(before.path()), evaluatePath(after.path())}, {},
                                std::uint64_t(minimum));
        QCOMPARE(timeline.withholds(), !shown);
        for (int area = 1; area <= kAreaCount; ++area) {
            QCOMPARE(timeline.areaPercent(1, area).has_value(), shown);
            QCOMPARE(timeline.areaChange(area).has_value(), shown);
        }
        for (int question = 1; question <= kQuestionCount; ++question) {
            QCOMPARE(timeline.statementPercent(0, question).has_value(), shown);
            QCOMPARE(timeline.statementChange(question).has_value(), shown);
        }
    }

    // A single file's gauge is (code + 1) × 20: the rises and falls in points are known.
    void largestChanges_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("rises");
        QTest::addColumn<QList<int>>("falls");
        QTest::newRow("all") << 10 << QList<int>{5, 6, 7, 30, 31} << QList<int>{9, 8, 20};
        QTest::newRow("the three largest") << 3 << QList<int>{5, 6, 7} << QList<int>{9, 8, 20};
        QTest::newRow("none") << 0 << QList<int>{} << QList<int>{};
    }
    void largestChanges() {
        QFETCH(int, count);
        QFETCH(QList<int>, rises);
        QFETCH(QList<int>, falls);
        // Ties in catalogue order (7, 30, 31 rise by 20); a statement left open in either
        // evaluation (21, 22) has no change, however its answer moved.
        const AnswerRecord first =
            recordWith(2, {{5, 0}, {6, 1}, {9, 4}, {20, 3}, {21, -1}, {22, 0}});
        const AnswerRecord last = recordWith(
            2,
            {{5, 4}, {6, 4}, {7, 3}, {8, 0}, {9, 0}, {20, 2}, {21, 4}, {22, -1}, {30, 3}, {31, 3}});
        const Timeline timeline({person(first), person(last)});
        QCOMPARE(listOf(timeline.largestRises(std::size_t(count))), rises);
        QCOMPARE(listOf(timeline.largestFalls(std::size_t(count))), falls);
        QCOMPARE(timeline.statementChange(5), std::optional<int>(80));
        QCOMPARE(timeline.statementChange(9), std::optional<int>(-80));
        QCOMPARE(timeline.statementChange(1), std::optional<int>(0));
        QCOMPARE(timeline.statementChange(21), std::nullopt);
        QCOMPARE(timeline.statementChange(22), std::nullopt);
    }

    // With three evaluations the change runs from the first to the last; the middle one only
    // shows its own values, a statement no one answered there as nothing.
    void changeFromFirstToLast() {
        const Timeline timeline({person(recordWithAll(1)), person(recordWith(4, {{12, -1}})),
                                 person(recordWithAll(3))});
        QCOMPARE(timeline.size(), 3);
        QCOMPARE(timeline.statementPercent(1, 12), std::nullopt);
        QCOMPARE(timeline.statementPercent(1, 13), std::optional<int>(100));
        QCOMPARE(timeline.statementChange(12), std::optional<int>(40));
        for (int area = 1; area <= kAreaCount; ++area) {
            QCOMPARE(timeline.areaPercent(0, area), std::optional<std::int64_t>(40));
            QCOMPARE(timeline.areaChange(area), std::optional<std::int64_t>(40));
        }
        QVERIFY(timeline.largestFalls(96).empty());
        QCOMPARE(timeline.largestRises(96).size(), std::size_t(kQuestionCount));
    }

    // Each evaluation is named by its file or folder; names that would be the same are told
    // apart by their folder, then by a number.
    void labels_data() {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("different names")
            << QStringList{"2025/team", "2026/team-neu"} << QStringList{"team", "team-neu"};
        QTest::newRow("one name in two folders")
            << QStringList{"2025/team", "2026/team", "2026/andere"}
            << QStringList{"2025/team", "2026/team", "andere"};
        QTest::newRow("the same folder twice")
            << QStringList{"2025/team", "2025/team/", "2025/team"}
            << QStringList{"2025/team", "2025/team (2)", "2025/team (3)"};
    }
    void labels() {
        QFETCH(QStringList, paths);
        QFETCH(QStringList, labels);
        QTemporaryDir dir;
        std::vector<Evaluation> evaluations;
        for (const QString& path : paths) {
            QDir(dir.path()).mkpath(path);
            evaluations.push_back(makeEvaluation(QDir(dir.path()).filePath(path), true, {}));
        }
        QCOMPARE(timelineLabels(evaluations), labels);
        // Names given are taken as they are.
        const QStringList given(qsizetype(paths.size()), QStringLiteral("Frühjahr"));
        QCOMPARE(Timeline(evaluations, given).labels(), given);
    }
};

QTEST_MAIN(TimelineTest)
#include "tst_timeline.moc"
