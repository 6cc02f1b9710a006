// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the designed window geometry: applied when a window is first shown, and never again,
// so that a window the user moved, resized or maximised stays so when it is shown again.
#include "testsupport.h"
#include "windowgeometry.h"

#include <QCoreApplication>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

namespace {

constexpr QSize Designed(752, 527);

// How a window goes away and comes back.
enum class Reshow { HideAndShow, MinimiseAndRestore };

} // namespace

Q_DECLARE_METATYPE(Reshow)

namespace {

void reshow(QWidget* window, Reshow how, bool maximised) {
    if (how == Reshow::HideAndShow) {
        window->hide();
        window->show();
    } else {
        window->showMinimized();
        QTRY_VERIFY_WITH_TIMEOUT(window->isMinimized(), testsupport::kPatienceMs);
        if (maximised)
            window->showMaximized();
        else
            window->showNormal();
    }
}

} // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // First showing: the designed outer size, centred on the screen's available area.
    void firstShowingCentres() {
        QWidget window;
        applyWindowLayout(&window, Designed, QStringLiteral("Fenster"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, testsupport::kPatienceMs));
        QTRY_COMPARE_WITH_TIMEOUT(window.frameGeometry().size(), Designed,
                                  testsupport::kPatienceMs);
        const QRect area = window.screen()->availableGeometry();
        QCOMPARE(window.frameGeometry().topLeft(),
                 QPoint(area.x() + (area.width() - Designed.width()) / 2,
                        area.y() + (area.height() - Designed.height()) / 2));
    }

    void userGeometryKept_data() {
        QTest::addColumn<Reshow>("how");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("moved and resized, hidden and shown") << Reshow::HideAndShow << false;
        QTest::newRow("moved and resized, minimised and restored")
            << Reshow::MinimiseAndRestore << false;
        QTest::newRow("maximised, hidden and shown") << Reshow::HideAndShow << true;
        QTest::newRow("maximised, minimised and restored") << Reshow::MinimiseAndRestore << true;
    }

    // What the user made of the window survives its next showings.
    void userGeometryKept() {
        QFETCH(Reshow, how);
        QFETCH(bool, maximised);
        QWidget window;
        applyWindowLayout(&window, Designed, QStringLiteral("Fenster"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, testsupport::kPatienceMs));
        QTRY_COMPARE_WITH_TIMEOUT(window.frameGeometry().size(), Designed,
                                  testsupport::kPatienceMs);

        if (maximised) {
            window.showMaximized();
            QTRY_VERIFY_WITH_TIMEOUT(window.isMaximized(), testsupport::kPatienceMs);
        } else {
            window.setGeometry(QRect(QPoint(30, 40), QSize(900, 640)));
        }
        QTRY_VERIFY_WITH_TIMEOUT(window.frameGeometry().size() != Designed,
                                 testsupport::kPatienceMs);
        const QRect chosen = window.geometry();

        for (int round = 0; round < 2; ++round) {
            reshow(&window, how, maximised);
            QVERIFY(QTest::qWaitForWindowExposed(&window, testsupport::kPatienceMs));
            QCoreApplication::processEvents();
            QCOMPARE(window.isMaximized(), maximised);
            QCOMPARE(window.geometry(), chosen);
        }
    }

    // A window first shown maximised stays maximised.
    void firstShownMaximised() {
        QWidget window;
        applyWindowLayout(&window, Designed, QStringLiteral("Fenster"));
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window, testsupport::kPatienceMs));
        QTRY_VERIFY_WITH_TIMEOUT(window.isMaximized(), testsupport::kPatienceMs);
        QCoreApplication::processEvents();
        QVERIFY(window.isMaximized());
        QCOMPARE(window.frameGeometry().size(), window.screen()->availableGeometry().size());
    }
};

QTEST_MAIN(WindowLayoutTest)
#include "tst_windowlayout.moc"
