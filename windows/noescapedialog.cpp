// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "noescapedialog.h"

#include <QKeyEvent>

void NoEscapeDialog::keyPressEvent(QKeyEvent* event) {
    // Escape with any modifier still goes on to QDialog's handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
