// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The statements' display lines fit the area windows' labels in the programs' own font.
#include "catalogue.h"
#include "kalmirlook.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QSet>
#include <QtTest>

namespace {

// Continuation lines of these questions start 16 pixels right of the first line, all
// others 18 pixels.
const QSet<int> kNarrowIndentQuestions = {2, 7, 26};

constexpr int kLabelWidth = 513;
constexpr int kFontPixelSize = 13;
const char* const kFontFamily = "Liberation Sans";

} // namespace

class StatementLinesTest : public QObject {
    Q_OBJECT

private slots:
    void lineWidths_data();
    void lineWidths();
};

void StatementLinesTest::lineWidths_data() {
    QTest::addColumn<int>("question");
    for (int n = 1; n <= kQuestionCount; ++n)
        QTest::addRow("question %d", n) << n;
}

// The area windows give every line a label at most 513 pixels wide; continuation lines start
// further right, so they have that much less room. The programs bring their font along, so this
// holds also on a machine without any fonts installed (a second run of this test).
void StatementLinesTest::lineWidths() {
    QFETCH(int, question);
    const QFont font = kalmirFont(kFontPixelSize);
    const QString resolved = QFontInfo(font).family();
    QVERIFY2(resolved == QLatin1String(kFontFamily),
             qPrintable(QStringLiteral("font \"%1\" resolved to \"%2\"")
                            .arg(QLatin1String(kFontFamily), resolved)));
    const QFontMetrics metrics(font);

    const QuestionInfo& q = QuestionCatalogue[question - 1];
    const int indent = kNarrowIndentQuestions.contains(question) ? 16 : 18;
    for (int i = 0; i < q.lineCount && i < 3; ++i) {
        QVERIFY(q.lines[i] != nullptr);
        const QString text = QString::fromUtf8(q.lines[i]);
        const int limit = i == 0 ? kLabelWidth : kLabelWidth - indent;
        const int width = metrics.horizontalAdvance(text);
        QVERIFY2(width <= limit, qPrintable(QStringLiteral("line %1 is %2 px wide, limit %3: %4")
                                                .arg(i + 1)
                                                .arg(width)
                                                .arg(limit)
                                                .arg(text)));
    }
}

QTEST_MAIN(StatementLinesTest)
#include "tst_statementlines.moc"
