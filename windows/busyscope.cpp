// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "busyscope.h"

#include <QApplication>
#include <QWidget>

namespace {

constexpr qint64 kEventIntervalMs = 100;

void processAllButInput() {
    // ExcludeUserInputEvents leaves key presses and clicks queued until the scope is gone.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

BusyScope::BusyScope(QWidget* window) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (window != nullptr)
        window->repaint();
    processAllButInput();
    sinceEvents_.start();
}

BusyScope::~BusyScope() {
    QApplication::restoreOverrideCursor();
}

void BusyScope::keepAlive() {
    // Calls less than 100 ms apart return at once, so a loop may call this on every step.
    if (sinceEvents_.elapsed() < kEventIntervalMs)
        return;
    processAllButInput();
    sinceEvents_.restart();
}
