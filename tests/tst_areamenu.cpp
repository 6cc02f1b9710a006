// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The area menu: layout, the Enter walk through the eight areas, Escape and closing.
#include "areamenu.h"
#include "areawindow.h"
#include "catalogue.h"
#include "gauge.h"
#include "kalmirGLOBAL.h"
#include "modalsupport.h"

#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

namespace {

// Expected tool tip of each of the eight area buttons. BitBtn1 is expected to have an empty one,
// as toolTips checks.
const QString kAreaToolTip =
    QStringLiteral("Bearbeitete Frageblöcke sind durch ein Häkchen gekennzeichnet");

// Closes every area window that opens while it lives, by pressing Return on the control that has
// the focus, and records what each window was.
class AreaWindowCloser : public QObject {
public:
    // One record per area window the closer handled. It holds the gauge values read while the
    // window still existed, and a guarded pointer that turns null once the window is destroyed, so
    // a test can tell a deleted window from a merely hidden one.
    struct Seen {
        int area = 0;
        bool closeButtonFocused = false;
        QWidget* owner = nullptr;
        QList<int> gauges;
        QPointer<KalmirAreaWindow> window;
    };

    // The 10 ms timer also fires inside the nested event loop of a modal exec. That is how a
    // window opened by a key click in the test gets recorded and closed while the click has not
    // yet returned.
    AreaWindowCloser() {
        connect(&timer_, &QTimer::timeout, this, &AreaWindowCloser::poll);
        timer_.start(10);
    }

    QList<Seen> seen;

private:
    void poll() {
        // Only a visible KalmirAreaWindow that is the active modal widget is handled. Anything
        // else, including the menu itself, is left alone until a later tick.
        auto* window = qobject_cast<KalmirAreaWindow*>(QApplication::activeModalWidget());
        if (window == nullptr || !window->isVisible())
            return;
        // Return must reach the area window: a key on the menu's focused button would open a
        // second area window from inside this poll. Wait for the focus to arrive.
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr || focus->window() != window)
            return;
        Seen s;
        s.area = window->area();
        s.owner = window->parentWidget();
        s.window = window;
        // Gauges are numbered from 1 to gaugeCount, as window->gauge(k) expects. Their values are
        // copied here because the window may be deleted right after the key click.
        for (int k = 1; k <= window->gaugeCount(); ++k)
            s.gauges.append(window->gauge(k)->value());
        // enterWalksThroughAllAreas requires the focus to start on the window's own BitBtn1, not
        // merely on some control in it.
        s.closeButtonFocused = focus == window->BitBtn1;
        seen.append(s);
        QTest::keyClick(focus, Qt::Key_Return);
        // After Return the window normally closes. Then later ticks find no visible modal area
        // window, so each window is recorded once.
        if (window->isVisible()) // the key did nothing; do not leave the test hanging
            window->close();
    }

    // The timer is a member, so polling stops when the closer goes out of scope. Windows opened
    // after that are not touched.
    QTimer timer_;
};

// Every question 1..96 gets one counted answer with code n % 5, so codes cycle through 0..4. For
// example, question 7 gets code 2 and question 9 gets code 4.
void setSomeAnswers() {
    for (int n = 1; n <= 96; ++n) {
        answerBuffer.code(n) = n % 5;
        questionAnswered[n] = 1;
    }
}

} // namespace

class AreaMenuTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, so answers set by one test never leak into the next.
    void init() { resetProgramState(); }

    void layout();
    void tabOrder();
    void toolTips();
    void enterWalksThroughAllAreas();
    void escapeOpensFirstArea_data();
    void escapeOpensFirstArea();
    void frameCloseClosesMenu();
    void freshAreaWindowPerOpening();
    void freshMenuPerOpening();
};

void AreaMenuTest::layout() {
    Tkalmirauswmenufrm menu(nullptr);
    QCOMPARE(menu.objectName(), QStringLiteral("Tkalmirauswmenufrm"));
    QCOMPARE(menu.windowTitle(), QStringLiteral("KALMIR Einzelauswertung Dornhag"));
    QVERIFY(menu.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(menu.windowFlags() & Qt::WindowMaximizeButtonHint);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu, testsupport::kPatienceMs));
    // The frame size is polled, because the frame geometry may settle only after the window has
    // been shown.
    QTRY_COMPARE_WITH_TIMEOUT(menu.frameGeometry().size(), QSize(417, 442),
                              testsupport::kPatienceMs);

    for (int area = 1; area <= 8; ++area) {
        auto* button = menu.findChild<QPushButton*>(QStringLiteral("button%1").arg(area));
        QVERIFY(button != nullptr);
        QCOMPARE(button, menu.areaButton(area));
        // The buttons form one column 48 pixels apart: button 1 at y 24, button 8 at 24 + 48 * 7 =
        // 360.
        QCOMPARE(button->geometry(), QRect(40, 24 + 48 * (area - 1), 161, 33));
        QCOMPARE(button->text(), QString::fromUtf8(areaInfo(area).name));
        QVERIFY(button->icon().isNull());
    }
    QCOMPARE(menu.areaButton(7)->text(), QStringLiteral("Schnittstelle Linie-Projekt"));

    auto* close = menu.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    QVERIFY(close != nullptr);
    QCOMPARE(close->geometry(), QRect(248, 264, 129, 33));
    QCOMPARE(close->text(), QStringLiteral("S&chließen"));
    QVERIFY(!close->icon().isNull());

    auto* logo = menu.findChild<QLabel*>(QStringLiteral("Image1"));
    QVERIFY(logo != nullptr);
    QCOMPARE(logo->geometry(), QRect(248, 24, 129, 129));
    QVERIFY(logo->isVisible());
    QCOMPARE(logo->pixmap().size(), QSize(129, 129));
}

void AreaMenuTest::tabOrder() {
    Tkalmirauswmenufrm menu(nullptr);
    menu.show();
    QVERIFY(QTest::qWaitForWindowActive(&menu, testsupport::kPatienceMs));
    QList<QWidget*> expected;
    for (int area = 1; area <= 8; ++area)
        expected.append(menu.areaButton(area));
    expected.append(menu.BitBtn1);
    QCOMPARE(QApplication::focusWidget(), expected.first());
    // Nine Tab presses starting from button 1. On the ninth, i % 9 == 0, so the focus must wrap
    // from BitBtn1 back to button 1.
    for (int i = 1; i <= expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected[i % expected.size()]);
    }
}

void AreaMenuTest::toolTips() {
    Tkalmirauswmenufrm menu(nullptr);
    menu.show();
    QVERIFY(QTest::qWaitForWindowActive(&menu, testsupport::kPatienceMs));
    for (int area = 1; area <= 9; ++area) {
        // Index 9 stands for BitBtn1.
        QPushButton* button = area <= 8 ? menu.areaButton(area) : menu.BitBtn1;
        const QString expected = area <= 8 ? kAreaToolTip : QString();
        QCOMPARE(button->toolTip(), expected);
        // The mouse resting on the button asks for the tool tip.
        QToolTip::hideText();
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), testsupport::kPatienceMs);
        const QPoint inside = button->rect().center();
        // A ToolTip help event at the button's centre, with local and global positions, imitates
        // the mouse resting there.
        QHelpEvent help(QEvent::ToolTip, inside, button->mapToGlobal(inside));
        QApplication::sendEvent(button, &help);
        // The tip may appear asynchronously, so it is polled. With an empty tool tip, BitBtn1 must
        // show none.
        if (area <= 8)
            QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), expected, testsupport::kPatienceMs);
        else
            QVERIFY(!QToolTip::isVisible());
    }
}

// Enter opens the area of the focused button; its window closes with Enter and the focus moves
// on; after the eighth area the focus is on BitBtn1, whose Enter closes the menu.
void AreaMenuTest::enterWalksThroughAllAreas() {
    setSomeAnswers();
    Tkalmirauswmenufrm menu(nullptr);
    menu.show();
    QVERIFY(QTest::qWaitForWindowActive(&menu, testsupport::kPatienceMs));
    QCOMPARE(QApplication::focusWidget(), menu.areaButton(1));

    // The closer starts after the menu is active, so only area windows opened by the key clicks
    // below are recorded.
    AreaWindowCloser closer;
    for (int area = 1; area <= 8; ++area) {
        // The test relies on keyClick returning only after the modal area window was recorded and
        // closed. That is why seen.size() must equal the area number right away.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(closer.seen.size(), area);
        const AreaWindowCloser::Seen& seen = closer.seen.last();
        QCOMPARE(seen.area, area);
        QVERIFY(seen.closeButtonFocused);
        QCOMPARE(seen.owner, &menu);
        QVERIFY(seen.window.isNull()); // destroyed once closed
        QVERIFY(menu.isVisible());
        // After area 8 the focus must leave the buttons for BitBtn1, which the final Return below
        // uses to close the menu.
        QWidget* next = area < 8 ? menu.areaButton(area + 1) : menu.BitBtn1;
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), next, testsupport::kPatienceMs);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!menu.isVisible());
    QCOMPARE(closer.seen.size(), 8);
    // Visiting every area leaves all button icons empty.
    for (int area = 1; area <= 8; ++area)
        QVERIFY(menu.areaButton(area)->icon().isNull());
}

void AreaMenuTest::escapeOpensFirstArea_data() {
    QTest::addColumn<int>("focused"); // 1..8 the area buttons, 9 BitBtn1
    for (int k = 1; k <= 9; ++k)
        QTest::addRow("focus %d", k) << k;
}

void AreaMenuTest::escapeOpensFirstArea() {
    QFETCH(int, focused);
    Tkalmirauswmenufrm menu(nullptr);
    menu.show();
    QVERIFY(QTest::qWaitForWindowActive(&menu, testsupport::kPatienceMs));
    // Escape is tried from each of the nine focusable controls.
    QWidget* target = focused <= 8 ? menu.areaButton(focused) : menu.BitBtn1;
    target->setFocus();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), target, testsupport::kPatienceMs);

    AreaWindowCloser closer;
    QTest::keyClick(target, Qt::Key_Escape);
    // Whatever had the focus, Escape opens exactly one window, for area 1. The menu stays open and
    // the focus then moves to button 2, as after Enter on button 1.
    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(closer.seen.first().area, 1);
    QVERIFY(menu.isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), menu.areaButton(2),
                              testsupport::kPatienceMs);
}

// The close box closes the menu; unlike Escape it opens no area.
void AreaMenuTest::frameCloseClosesMenu() {
    Tkalmirauswmenufrm menu(nullptr);
    // The closer would record any area window, so an empty list proves the close box opened none.
    AreaWindowCloser closer;
    // A zero-delay timer runs inside exec's event loop and closes the menu as the close box would.
    QTimer::singleShot(0, &menu, [&menu] { menu.close(); });
    QCOMPARE(menu.exec(), int(QDialog::Rejected));
    QVERIFY(!menu.isVisible());
    QVERIFY(closer.seen.isEmpty());
}

void AreaMenuTest::freshAreaWindowPerOpening() {
    setSomeAnswers();
    Tkalmirauswmenufrm menu(nullptr);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu, testsupport::kPatienceMs));
    AreaWindowCloser closer;
    // Each click blocks until the closer has closed that window, so both openings of area 3 are
    // recorded in turn.
    menu.areaButton(3)->click();
    menu.areaButton(3)->click();
    QCOMPARE(closer.seen.size(), 2);
    QCOMPARE(closer.seen[0].area, 3);
    QCOMPARE(closer.seen[1].area, 3);
    QVERIFY(closer.seen[0].window.isNull());
    QVERIFY(closer.seen[1].window.isNull());
    // Area 3 has 17 gauges. Both windows show the same values because the answers did not change
    // in between, and at least one gauge reaches 100.
    QCOMPARE(closer.seen[0].gauges.size(), 17);
    QCOMPARE(closer.seen[1].gauges, closer.seen[0].gauges);
    QVERIFY(closer.seen[0].gauges.contains(100));
    QVERIFY(menu.isVisible());
}

// Every call builds its own menu, owned by the caller's window, starting on button1, and
// destroys it once it has been closed.
void AreaMenuTest::freshMenuPerOpening() {
    // The owner is never shown. It only serves as the parent each menu must have.
    QWidget owner;
    QList<QPointer<Tkalmirauswmenufrm>> menus;
    QList<bool> startedOnButton1;
    for (int round = 0; round < 2; ++round) {
        testsupport::answerNextModal([&](QWidget* modal) {
            auto* menu = qobject_cast<Tkalmirauswmenufrm*>(modal);
            // Any other modal widget, such as an area window, is closed without being recorded.
            if (menu == nullptr || menu->parentWidget() != &owner) {
                modal->close();
                return;
            }
            menus.append(menu);
            // Captured before anything here moves the focus. This is what shows each new menu
            // starts on button 1.
            startedOnButton1.append(menu->focusWidget() == menu->areaButton(1));
            // Leave the focus elsewhere, so that the next menu has to start afresh.
            menu->areaButton(5)->setFocus();
            menu->BitBtn1->click();
            if (menu->isVisible())
                menu->close();
        });
        // openAreaMenu returns after the menu has closed. menus.last() being null then shows the
        // menu was deleted, not kept for the next call.
        openAreaMenu(&owner);
        QCOMPARE(menus.size(), round + 1);
        QVERIFY(menus.last().isNull());
    }
    QCOMPARE(startedOnButton1, QList<bool>({true, true}));
    // No menu is left behind as a child of the owner.
    QVERIFY(owner.findChildren<Tkalmirauswmenufrm*>().isEmpty());
}

QTEST_MAIN(AreaMenuTest)
#include "tst_areamenu.moc"
