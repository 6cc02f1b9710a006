// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Answers to the modal dialogs of the windows under test.
#include "modalsupport.h"

#include "exporter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace testsupport {

void answerNextModal(std::function<void(QWidget*)> answer, int timeoutMs) {
    auto* timer = new QTimer;
    auto elapsed = std::make_shared<int>(0);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, answer, timeoutMs] {
        *elapsed += timer->interval();
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        } else if (*elapsed > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

void pressOnNextModal(const QString& buttonText, QString* seenTitle, QString* seenText) {
    answerNextModal([buttonText, seenTitle, seenText](QWidget* modal) {
        if (seenTitle != nullptr)
            *seenTitle = modal->windowTitle();
        if (seenText != nullptr) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                *seenText = box->text();
        }
        pressButton(modal, buttonText);
    });
}

void pressButton(QWidget* modal, const QString& text) {
    const QString wanted = QString(text).remove(QLatin1Char('&'));
    for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
        if (QString(button->text()).remove(QLatin1Char('&')) == wanted) {
            button->click();
            return;
        }
    }
    modal->close();
}

ModalScript::ModalScript(QStringList buttons)
    : buttons_(std::move(buttons)) {
    timerId_ = startTimer(20);
}

ModalScript::~ModalScript() {
    killTimer(timerId_);
}

QStringList ModalScript::texts() const {
    QStringList result;
    for (const Seen& s : seen_)
        result << s.text;
    return result;
}

void ModalScript::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    // A new box may reuse the address of the last one, so each answered widget is marked.
    if (modal == nullptr || !modal->isVisible() || modal->property("kalmirAnswered").toBool())
        return;
    modal->setProperty("kalmirAnswered", true);
    Seen seen{modal->windowTitle(), QString(), QString(), QStringList(), true};
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen.text = box->text();
        seen.details = box->detailedText();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        seen.literal = box->textFormat() == Qt::PlainText ||
                       (box->textFormat() == Qt::AutoText && !Qt::mightBeRichText(box->text()));
    }
    seen_ << seen;
    const QString button = buttons_.isEmpty() ? QStringLiteral("OK") : buttons_.takeFirst();
    // Answered from a fresh event-loop pass, so that the widget has finished opening.
    QTimer::singleShot(0, modal, [modal, button] { pressButton(modal, button); });
}

QWidget* keyboardFocus(QWidget* window) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return window->focusWidget();
    return QApplication::focusWidget();
}

QImage captureOnceDrawn(std::uint16_t cut, QWidget* window, QPoint probe, QColor colour) {
    QImage bitmap;
    QDeadlineTimer deadline(10000);
    do {
        CaptureActiveWindow(bitmap, cut, window);
        if (bitmap.rect().contains(probe) && bitmap.pixelColor(probe) == colour)
            break;
        QTest::qWait(20);
    } while (!deadline.hasExpired());
    return bitmap;
}

} // namespace testsupport
