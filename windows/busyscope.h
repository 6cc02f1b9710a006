// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Long work on the interface's thread without the program looking dead.
#pragma once

#include <QElapsedTimer>

class QWidget;

// While it lives: the wait cursor, and, each time keepAlive() is called after at least 100 ms,
// the pending events of everything but user input, so that the windows repaint and the window
// manager sees the program answer. Keys and clicks wait until the work is done. Creating it
// first paints `window` anew, so that a dialog closed just before does not stay on it.
class BusyScope {
public:
    explicit BusyScope(QWidget* window);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    void keepAlive();

private:
    QElapsedTimer sinceEvents_;
};
