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
#include <QWindow>

namespace testsupport {

namespace {

// Whether `modal` is what a user answers: shown and painted, and, where asked, holding the
// keyboard.
bool answerable(const QWidget* modal, Answerable when) {
    // A widget without a native window, or one the windowing system has not yet exposed, has not
    // been painted, so it is not answerable yet.
    if (modal == nullptr || !modal->isVisible() || modal->windowHandle() == nullptr ||
        !modal->windowHandle()->isExposed())
        return false;
    // Painted needs nothing more; HoldsKeyboard also needs the application's active window to be
    // this very widget.
    return when == Answerable::Painted || QApplication::activeWindow() == modal;
}

} // namespace

void answerNextModal(std::function<void(QWidget*)> answer, Answerable when) {
    // Parented to the application object, so the timer does not depend on the calling test
    // function's stack and is owned by the application until it deletes itself.
    auto* timer = new QTimer(qApp);
    // A wait set up by one test function never answers a window of the next.
    const QByteArray test =
        QByteArray(QTest::currentTestFunction()) + '/' + QByteArray(QTest::currentDataTag());
    // Checked every 20 ms from the event loop, which keeps running inside the exec() that the code
    // under test waits in.
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, test, answer, when] {
        // The test key is rebuilt on each tick; once another test function or data row runs, the
        // timer stops without answering.
        const bool sameTest = test == QByteArray(QTest::currentTestFunction()) + '/' +
                                          QByteArray(QTest::currentDataTag());
        QWidget* modal = QApplication::activeModalWidget();
        // While the same test runs and no widget is ready, the timer keeps ticking; it has no
        // deadline of its own.
        if (sameTest && !answerable(modal, when))
            return;
        // Stopped and queued for deletion before `answer` runs, since answering may enter a nested
        // event loop in which this timer would otherwise fire again.
        timer->stop();
        timer->deleteLater();
        if (sameTest)
            answer(modal);
    });
    timer->start();
}

void pressOnNextModal(const QString& buttonText, QString* seenTitle, QString* seenText) {
    answerNextModal([buttonText, seenTitle, seenText](QWidget* modal) {
        if (seenTitle != nullptr)
            *seenTitle = modal->windowTitle();
        if (seenText != nullptr) {
            // Only a QMessageBox yields a text; for other dialogs `seenText` is left as it was.
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                *seenText = box->text();
        }
        pressButton(modal, buttonText);
    });
}

void pressButton(QWidget* modal, const QString& text) {
    const QString wanted = QString(text).remove(QLatin1Char('&'));
    // The first button in findChildren order whose text matches is clicked, and the search ends
    // there.
    for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
        if (QString(button->text()).remove(QLatin1Char('&')) == wanted) {
            button->click();
            return;
        }
    }
    // With no matching button the widget is closed, so the code under test still leaves its
    // exec().
    modal->close();
}

ModalScript::ModalScript(QStringList buttons)
    : buttons_(std::move(buttons)) {
    // Timer events reach timerEvent(), which calls poll(); the id is kept so the destructor can
    // stop them.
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
    // The kalmirAnswered property keeps a widget from being answered again while its queued press
    // is still pending.
    if (!answerable(modal, Answerable::Painted) || modal->property("kalmirAnswered").toBool())
        return;
    const QString button = record(modal);
    // Answered from the event loop after what the window's painting queued, as a user's click
    // comes after it.
    QMetaObject::invokeMethod(
        modal, [modal, button] { pressButton(modal, button); }, Qt::QueuedConnection);
}

void ModalScript::answerNow() {
    QWidget* modal = QApplication::activeModalWidget();
    // Unlike poll(), this does not wait for the window to be exposed or painted.
    if (modal == nullptr || !modal->isVisible() || modal->property("kalmirAnswered").toBool())
        return;
    pressButton(modal, record(modal));
}

QString ModalScript::record(QWidget* modal) {
    // A new box may reuse the address of the last one, so each answered widget is marked.
    modal->setProperty("kalmirAnswered", true);
    // literal starts true, so a widget that is not a QMessageBox is recorded with literal set.
    Seen seen{modal->windowTitle(), QString(), QString(), QStringList(), true};
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen.text = box->text();
        seen.details = box->detailedText();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        // AutoText counts as literal only when Qt::mightBeRichText rejects the text; for example
        // "<b>x</b>" under AutoText is recorded as not literal.
        seen.literal = box->textFormat() == Qt::PlainText ||
                       (box->textFormat() == Qt::AutoText && !Qt::mightBeRichText(box->text()));
    }
    seen_ << seen;
    // One script entry is used up per widget; afterwards "OK" is pressed, and pressButton closes a
    // widget without such a button.
    return buttons_.isEmpty() ? QStringLiteral("OK") : buttons_.takeFirst();
}

QWidget* keyboardFocus(QWidget* window) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return window->focusWidget();
    return QApplication::focusWidget();
}

QImage captureOnceDrawn(std::uint16_t cut, QWidget* window, QPoint probe, QColor colour) {
    QImage bitmap;
    // Polling is bounded by kPatienceMs; on expiry the last capture is returned whether or not the
    // probe matched.
    QDeadlineTimer deadline(kPatienceMs);
    do {
        CaptureActiveWindow(bitmap, cut, window);
        // A probe outside the captured bitmap, for example in an empty image, counts as not drawn
        // yet.
        if (bitmap.rect().contains(probe) && bitmap.pixelColor(probe) == colour)
            break;
        QTest::qWait(20);
    } while (!deadline.hasExpired());
    return bitmap;
}

} // namespace testsupport
