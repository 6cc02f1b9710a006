// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures drawn for the windows: the close button's door, the OK button's check mark and
// the maker's logo.
#pragma once

#include <QIcon>
#include <QPixmap>

class QPushButton;
class QRect;
class QWidget;

// The open door beside every "Schließen" caption, 18 x 18, with a greyed variant when disabled.
QIcon closeDoorIcon();
// The "S&chließen" button with the door beside its caption, named `objectName`, at `geometry`.
// Enter presses it while it has the focus.
QPushButton* makeCloseButton(QWidget* parent, const char* objectName, const QRect& geometry);
// The green check mark of the OK buttons.
QIcon okCheckIcon();
// The maker's logo, larger than the 129 x 129 boxes that show it.
QPixmap makerLogo();
// Draws `logo` into a `box` square: scaled down with its aspect kept (sizes truncated) when it is
// larger, unscaled otherwise, at the box's top-left corner.
QPixmap fitIntoBox(const QPixmap& logo, int box);
