// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Text from outside in a spreadsheet cell: shown as text, never taken as a formula, and read
// back unchanged.
#include "spreadsheetcell.h"

#include <QTest>

class SpreadsheetCellTest : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs outside text with the cell expected for it: a leading =, +, -, @, tab,
    // carriage return or apostrophe gets one apostrophe put in front, so an apostrophe at the
    // start ends up doubled; a sign further in, one after a leading space, or empty text stays as
    // it is.
    void escapesWhatASpreadsheetWouldRun_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        QTest::newRow("hyperlink") << QStringLiteral("=HYPERLINK(\"http://x\";\"y\").dat")
                                   << QStringLiteral("'=HYPERLINK(\"http://x\";\"y\").dat");
        QTest::newRow("plus") << QStringLiteral("+1+1") << QStringLiteral("'+1+1");
        QTest::newRow("minus") << QStringLiteral("-2+3") << QStringLiteral("'-2+3");
        QTest::newRow("at") << QStringLiteral("@SUMME(A1)") << QStringLiteral("'@SUMME(A1)");
        QTest::newRow("tab") << QStringLiteral("\t=1") << QStringLiteral("'\t=1");
        QTest::newRow("carriage return") << QStringLiteral("\r=1") << QStringLiteral("'\r=1");
        QTest::newRow("apostrophe") << QStringLiteral("'s Team") << QStringLiteral("''s Team");
        QTest::newRow("ordinary name")
            << QStringLiteral("Ahrens.dat") << QStringLiteral("Ahrens.dat");
        QTest::newRow("sign later") << QStringLiteral("Team=Nord") << QStringLiteral("Team=Nord");
        QTest::newRow("leading space") << QStringLiteral(" =1") << QStringLiteral(" =1");
        QTest::newRow("empty") << QString() << QString();
    }
    void escapesWhatASpreadsheetWouldRun() {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        QCOMPARE(spreadsheetSafeCell(text), cell);
        // The second check requires reading back to drop exactly the one added apostrophe, so "''s
        // Team" comes back as "'s Team", while cells left unescaped come back unchanged.
        QCOMPARE(textOfSpreadsheetCell(spreadsheetSafeCell(text)), text);
    }
};

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(SpreadsheetCellTest)
#include "tst_spreadsheetcell.moc"
