// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window stands and how large it is: the designed outer size, centred on the first showing.
#pragma once

#include <QSize>
#include <QString>

class QWidget;

// Gives `window` the outer size `outer` (frame and title bar included, as far as the window
// manager draws one) and centres it on its screen when it is first shown; later showings keep
// the place, size and state the user gave it. Until the window manager has framed the window,
// the client area takes the whole size. White background, layout unscaled.
void applyWindowLayout(QWidget* window, QSize outer, const QString& caption);
