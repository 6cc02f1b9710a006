// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxes.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// A box of the application with `text` shown literally: a file name such as "<b>a.dat" or
// "&amp;.dat" appears as it is. An `extra` button, when given, is also the Escape button (and
// what closing the box through its frame means). Returns whether the `extra` button was pressed.
bool runBox(QWidget* parent, const QString& text, QMessageBox::Icon icon,
            const QString& details = {}, const QString& extra = {}) {
    QMessageBox box(icon, QCoreApplication::applicationName(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.setDefaultButton(QMessageBox::Ok);
    QPushButton* extraButton =
        extra.isEmpty() ? nullptr : box.addButton(extra, QMessageBox::RejectRole);
    if (extraButton != nullptr)
        box.setEscapeButton(extraButton);
    if (!details.isEmpty())
        box.setDetailedText(details);
    box.exec();
    return extraButton != nullptr && box.clickedButton() == extraButton;
}

} // namespace

void showPlainMessage(QWidget* parent, const QString& text, const QString& details) {
    runBox(parent, text, QMessageBox::NoIcon, details);
}

bool showPlainMessageOrEnd(QWidget* parent, const QString& text, const QString& endText) {
    return !runBox(parent, text, QMessageBox::NoIcon, {}, endText);
}

void showErrorMessage(QWidget* parent, const QString& text) {
    runBox(parent, text, QMessageBox::Critical);
}

bool askConfirmation(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Bestätigung"), question,
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}
