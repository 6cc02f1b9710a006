// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Long work on the interface's thread: the wait cursor while it runs, and the events that keep
// the windows alive processed from time to time.
#include "busyscope.h"
#include "testsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

class BusyScopeTest : public QObject {
    Q_OBJECT

private slots:
    void waitCursorWhileBusy() {
        QVERIFY(QApplication::overrideCursor() == nullptr);
        {
            BusyScope busy(nullptr);
            QVERIFY(QApplication::overrideCursor() != nullptr);
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // A timer, as the repaints and the window manager's ping need them, runs during the work.
    void keepAliveProcessesEvents() {
        BusyScope busy(nullptr);
        bool timerRan = false;
        QTimer::singleShot(0, this, [&timerRan] { timerRan = true; });
        QElapsedTimer work;
        work.start();
        while (!timerRan && work.elapsed() < testsupport::kPatienceMs)
            busy.keepAlive();
        QVERIFY(timerRan);
    }
};

QTEST_MAIN(BusyScopeTest)
#include "tst_busyscope.moc"
