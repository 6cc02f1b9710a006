// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader learns of the windows, read through QAccessible as an assistive technology
// reads it: every gauge with its statement and percentage, the chart with its bars, the picture
// buttons by name.
#include "areawindow.h"
#include "catalogue.h"
#include "gauge.h"
#include "kalmirGLOBAL.h"
#include "resultwindow.h"

#include <QAccessible>
#include <QChartView>
#include <QPushButton>
#include <QTest>

namespace {

QAccessibleInterface* accessibleOf(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    if (face == nullptr)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return face;
}

class Window : public ResultWindow {
public:
    Window()
        : ResultWindow(ResultWindowLayout::group()) {}

protected:
    void FormActivate() override {}
};

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init() { resetProgramState(); }

    // Every gauge of an area window is a progress bar named by its statement, with the window's
    // percentage as its value; the close button is named "Schließen".
    void areaWindowGauges_data() {
        QTest::addColumn<int>("area");
        for (const AreaInfo& area : AreaTable)
            QTest::newRow(area.name) << area.number;
    }
    void areaWindowGauges() {
        QFETCH(int, area);
        // Question n answered with code n % 5, every fifth one left out: the values vary.
        for (int n = 1; n <= 96; ++n) {
            questionAnswered[n] = n % 5 == 0 ? 0 : 1;
            answerBuffer.code(n) = n % 5;
        }
        const std::unique_ptr<KalmirAreaWindow> window = createAreaWindow(area, nullptr);
        for (int k = 1; k <= window->gaugeCount(); ++k) {
            QAccessibleInterface* gauge = accessibleOf(window->gauge(k));
            const int question = window->gaugeQuestion(k);
            const int shown = window->gauge(k)->value();
            QCOMPARE(shown, question % 5 == 0 ? 0 : (question % 5 + 1) * 20);
            QCOMPARE(gauge->role(), QAccessible::ProgressBar);
            QCOMPARE(gauge->text(QAccessible::Name),
                     QStringLiteral("%1. %2").arg(question).arg(statementText(question)));
            QCOMPARE(gauge->text(QAccessible::Value), QStringLiteral("%1%").arg(shown));
            QAccessibleValueInterface* value = gauge->valueInterface();
            QVERIFY(value != nullptr);
            QCOMPARE(value->currentValue().toInt(), shown);
            QCOMPARE(value->minimumValue().toInt(), 0);
            QCOMPARE(value->maximumValue().toInt(), 100);
        }
        QCOMPARE(accessibleOf(window->BitBtn1)->text(QAccessible::Name),
                 QStringLiteral("Schließen"));
    }

    // A gauge's value limited to its range is what the screen reader hears, too.
    void limitedValue() {
        Gauge gauge;
        gauge.setValue(130);
        QCOMPARE(accessibleOf(&gauge)->valueInterface()->currentValue().toInt(), 100);
        QCOMPARE(accessibleOf(&gauge)->text(QAccessible::Value), QStringLiteral("100%"));
    }

    // The chart names its title and describes each bar by area and percentage; the close button
    // is named without its picture.
    void chart() {
        Window window;
        QAccessibleInterface* chart = accessibleOf(window.Chart1);
        QCOMPARE(chart->text(QAccessible::Name), QStringLiteral("KALMIR-Gruppenauswertung"));
        QCOMPARE(chart->text(QAccessible::Description), QString());

        window.addAreaBars({10, 20, 30, 40, 50, 60, 100, 80});
        window.appendTitleLine(QStringLiteral("3 Teilnehmer"));
        QCOMPARE(chart->text(QAccessible::Name),
                 QStringLiteral("KALMIR-Gruppenauswertung, 3 Teilnehmer"));
        QCOMPARE(chart->text(QAccessible::Description),
                 QStringLiteral("Strukturkompetenz: 10 %, Prozesskompetenz: 20 %, "
                                "Umsetzungskompetenz: 30 %, PM-Standards: 40 %, "
                                "Lernkompetenz: 50 %, TOOLing: 60 %, "
                                "Schnittstelle Linie-Projekt: 100 %, Technik: 80 %"));
        QCOMPARE(accessibleOf(window.button_ende)->text(QAccessible::Name),
                 QStringLiteral("Schließen"));
    }

    void barsDescription() {
        QCOMPARE(chartBarsDescription({"A\r\nB", "C"}, {74.5, 0}),
                 QStringLiteral("A B: 74,5 %, C: 0 %"));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
