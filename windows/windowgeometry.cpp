// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowgeometry.h"

#include "capture.h"
#include "kalmirlook.h"

#include <QEvent>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// Gives a window its designed outer size and centres it, once, when it is first shown: the
// client area is the outer size less the frame that the window manager draws, which is known
// only once the window has been framed. Later showings (after hiding, or minimising and
// restoring) keep what the user made of the window.
class OuterSizeKeeper : public QObject {
public:
    OuterSizeKeeper(QWidget* window, QSize outer)
        : QObject(window)
        , window_(window)
        , outer_(outer) {
        window->installEventFilter(this);
        window->resize(outer);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            switch (event->type()) {
            case QEvent::Show:
                if (!shown_) {
                    shown_ = true;
                    framing_ = true;
                    watchHandle();
                    apply(true);
                }
                break;
            case QEvent::Move:
                apply(false);
                break;
            case QEvent::Hide:
                framing_ = false; // the first showing is over; the user's geometry holds
                break;
            case QEvent::WindowStateChange:
                if (notNormal())
                    framing_ = false;
                break;
            default:
                break;
            }
        } else if (watched == handle_ && event->type() == QEvent::Expose) {
            apply(false);
        }
        return false;
    }

private:
    // A window manager that frames the window in place sends no move; the frame is known once
    // the framed window is exposed.
    void watchHandle() {
        if (QWindow* handle = window_->windowHandle(); handle != nullptr && handle != handle_) {
            handle_ = handle;
            handle->installEventFilter(this);
        }
    }

    bool notNormal() const {
        return (window_->windowState() &
                (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
    }

    // On the first showing, and again while it lasts whenever the frame has changed since.
    void apply(bool showing) {
        if (!framing_ || notNormal())
            return;
        const QMargins margins = windowFrameMargins(window_->windowHandle());
        const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
        if (!showing && frame == appliedFrame_)
            return; // the user moved the window; leave it where it is
        appliedFrame_ = frame;
        window_->resize(outer_ - frame);
        if (const QScreen* screen = window_->screen()) {
            const QRect area = screen->availableGeometry();
            window_->move(area.x() + (area.width() - outer_.width()) / 2,
                          area.y() + (area.height() - outer_.height()) / 2);
        }
    }

    QWidget* window_;
    QWindow* handle_ = nullptr;
    QSize outer_;
    QSize appliedFrame_{-1, -1};
    bool shown_ = false;
    bool framing_ = false;
};

} // namespace

void applyWindowLayout(QWidget* window, QSize outer, const QString& caption) {
    window->setWindowTitle(caption);
    window->setFont(kalmirFont(11));
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    new OuterSizeKeeper(window, outer);
}
