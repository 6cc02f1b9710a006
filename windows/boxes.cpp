// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxes.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcutEvent>

namespace {

// Clicks a box's button at once when its key is typed. A child of the box, made once all its
// buttons are there.
class ButtonKeysAtOnce : public QObject {
public:
    explicit ButtonKeysAtOnce(QMessageBox& box)
        : QObject(&box)
        , box_(box) {
        box.installEventFilter(this);
        for (QAbstractButton* button : box.buttons())
            button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        QAbstractButton* button = nullptr;
        if (event->type() == QEvent::Shortcut &&
            !static_cast<QShortcutEvent*>(event)->isAmbiguous())
            button = qobject_cast<QAbstractButton*>(watched);
        else if (event->type() == QEvent::KeyPress && watched == &box_)
            button = buttonOfLetter(*static_cast<QKeyEvent*>(event));
        if (button == nullptr)
            return QObject::eventFilter(watched, event);
        button->setFocus(Qt::ShortcutFocusReason);
        button->click();
        return true;
    }

private:
    // The button whose underlined letter was typed without Alt, Ctrl or Meta.
    QAbstractButton* buttonOfLetter(const QKeyEvent& key) const {
        if ((key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) != 0)
            return nullptr;
        for (QAbstractButton* button : box_.buttons()) {
            if (!button->shortcut().isEmpty() && button->shortcut()[0].key() == key.key())
                return button;
        }
        return nullptr;
    }

    QMessageBox& box_;
};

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
    new ButtonKeysAtOnce(box);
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
    new ButtonKeysAtOnce(box);
    box.exec();
    return box.clickedButton() == yes;
}
