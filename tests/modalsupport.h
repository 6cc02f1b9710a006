// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Answers to the modal dialogs of the windows under test: message boxes and file dialogs are
// answered from the event loop while the code under test waits in their exec().
#pragma once

#include "testsupport.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QWidget;

namespace testsupport {

// When a modal window can be answered.
enum class Answerable {
    Painted,       // shown and painted, as a user sees it
    HoldsKeyboard, // painted and active, so that typed keys reach it
};

// Calls `answer` with the next modal widget that appears (message box, dialog) once it is
// `when`, from the event loop, as long as the current test function runs. Returns at once; the
// answer happens later.
void answerNextModal(std::function<void(QWidget*)> answer, Answerable when = Answerable::Painted);
// Presses the button with text `buttonText` (accelerator ampersands ignored) on the next modal
// widget, recording the widget's window title and text in `seenTitle`/`seenText` if given.
void pressOnNextModal(const QString& buttonText, QString* seenTitle = nullptr,
                      QString* seenText = nullptr);

// Answers every modal widget that appears, in order, once it has been painted, with the next
// scripted button text (a widget beyond the script gets "OK", or is closed when it has none),
// and records what each one showed. Lives until destroyed; checks from the event loop every
// 20 ms.
class ModalScript : public QObject {
public:
    struct Seen {
        QString title;
        QString text;
        QString details;     // a message box's detailed text
        QStringList buttons; // the texts of its buttons, in the order of the layout
        bool literal = true; // whether its text is shown as it is, never as markup
    };
    explicit ModalScript(QStringList buttons = {});
    ~ModalScript() override;
    const QList<Seen>& seen() const { return seen_; }
    QStringList texts() const;
    // Answers the modal widget that is open now once it has been painted, if it has not been
    // answered yet; done every 20 ms anyway.
    void poll();
    // Answers the modal widget that is open now at once, painted or not.
    void answerNow();

private:
    // Records what `modal` shows, marks it answered and returns the button to press.
    QString record(QWidget* modal);

    QStringList buttons_;
    QList<Seen> seen_;
    int timerId_ = 0;

protected:
    void timerEvent(QTimerEvent*) override { poll(); }
};

// Presses the button whose text, accelerators ignored, is `text`; closes `modal` otherwise.
void pressButton(QWidget* modal, const QString& text);

// The widget of `window` that holds the keyboard focus, or receives it once the window is active.
// Where programs activate their windows themselves, the application's focus widget; on Wayland,
// where only the compositor activates windows, the window's own record of it.
QWidget* keyboardFocus(QWidget* window);

// Captures the active window (or `window`) with `cut` until the picture shows `colour` at
// `probe`, that is until the window has been drawn; gives up only after kPatienceMs.
QImage captureOnceDrawn(std::uint16_t cut, QWidget* window, QPoint probe, QColor colour);

} // namespace testsupport
