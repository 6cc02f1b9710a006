// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "firstexpose.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Watches the widget for its show, from which on its native window exists, then that window for
// its first expose. A child of the widget.
class FirstExposeWatch : public QObject {
public:
    FirstExposeWatch(QWidget* window, FirstExpose when, std::function<void()> then)
        : QObject(window)
        , window_(window)
        , when_(when)
        , then_(std::move(then)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show &&
            window_->windowHandle() != nullptr) {
            window_->removeEventFilter(this);
            window_->windowHandle()->installEventFilter(this);
        } else if (watched == window_->windowHandle() && event->type() == QEvent::Expose &&
                   window_->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            // Before the expose's delivery, which paints the window, at once; after it, queued.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const std::function<void()> then = std::move(then_);
                    deleteLater();
                    then();
                },
                when_ == FirstExpose::BeforePaint ? Qt::DirectConnection : Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
    FirstExpose when_;
    std::function<void()> then_;
};

} // namespace

void onFirstExpose(QWidget* window, FirstExpose when, std::function<void()> then) {
    new FirstExposeWatch(window, when, std::move(then));
}
