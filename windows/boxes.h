// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The message boxes of both programs. Every box shows its texts literally, never as markup; the
// caption of the plain and the error box is the application's name, which each program sets to
// its title at start. A button chosen with its key (Alt and the underlined letter, or the letter
// alone) answers at once, as a click does, not after Qt's tenth of a second of showing it
// pressed.
#pragma once

#include <QString>

class QWidget;

// Plain message box: application title as caption, no icon, one "OK". Non-empty `details` are
// offered behind the box's details button.
void showPlainMessage(QWidget* parent, const QString& text, const QString& details = {});
// A plain message box of a series that the user may end: besides "OK" it offers `endText`,
// which is also what Escape and closing the box mean. Returns false when the user ended the
// series.
bool showPlainMessageOrEnd(QWidget* parent, const QString& text, const QString& endText);
// Error box: application title as caption, error icon, one "OK".
void showErrorMessage(QWidget* parent, const QString& text);
// Confirmation box: caption "Bestätigung", question icon, "&Ja" and "&Nein". Returns true only
// for "&Ja"; closing the box counts as "&Nein".
bool askConfirmation(QWidget* parent, const QString& question);
