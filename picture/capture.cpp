// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture.h"

#include "screencopy.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <cstdlib>

namespace {

// Logical coordinates in the device pixels of a screen with `ratio` device pixels per logical one.
QPoint toDevicePixels(QPoint point, qreal ratio) {
    return {qRound(point.x() * ratio), qRound(point.y() * ratio)};
}

QSize toDevicePixels(QSize size, qreal ratio) {
    return {qRound(size.width() * ratio), qRound(size.height() * ratio)};
}

// A black picture of `size` with `image` at `offset`, cut to the size; all in device pixels.
QImage placedOnBlack(QSize size, QImage image, QPoint offset) {
    QImage bitmap(size, QImage::Format_RGB32);
    bitmap.fill(Qt::black);
    image.setDevicePixelRatio(1);
    QPainter painter(&bitmap);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(offset, image);
    painter.end();
    return bitmap;
}

CaptureSource chooseCaptureSource() {
    const QByteArray forced = qgetenv("KALMIR_CAPTURE");
    if (forced == "bildschirm")
        return CaptureSource::Screen;
    if (forced == "fenster")
        return CaptureSource::WindowDrawing;
    // A Wayland client cannot read the screen.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
               ? CaptureSource::WindowDrawing
               : CaptureSource::Screen;
}

// Copies the screen inside `rect` (logical coordinates) into a picture of `size` device pixels;
// parts of the rectangle beyond the screen are black. Null where the screen cannot be read.
QImage copyFromScreen(const QRect& rect, QSize size, QWindow* window) {
    QScreen* screen = window->screen();
    if (screen == nullptr)
        return {};
    // The offscreen platform's screen is made of its windows' own drawings, which it reads back
    // at the wrong places when scaled; the window draws itself there.
    const qreal ratio = window->devicePixelRatio();
    if (ratio != 1 && QGuiApplication::platformName() == QLatin1String("offscreen"))
        return {};
    const QRect visible = rect & screen->virtualGeometry();
    if (visible.isEmpty())
        return {};
    std::optional<QImage> shot = sharedMemoryScreenCopy(screen, visible);
    if (!shot)
        shot = toolkitScreenCopy(screen, visible);
    if (!shot)
        return {};
    const QSize difference = shot->size() - toDevicePixels(visible.size(), ratio);
    if (std::abs(difference.width()) > 1 || std::abs(difference.height()) > 1)
        return {}; // not the rectangle asked for: the platform cannot read its screen
    if (visible == rect && shot->size() == size) // all of it on the screen
        return *shot;
    return placedOnBlack(size, std::move(*shot),
                         toDevicePixels(visible.topLeft() - rect.topLeft(), ratio));
}

// The window draws its client area itself, placed where it sits inside the frame; the frame
// stays black. `size` in device pixels.
QImage drawnByWindow(const CaptureTarget& target, QSize size) {
    const QImage client = target.drawClient ? target.drawClient() : QImage();
    return placedOnBlack(size, client,
                         toDevicePixels(target.client.topLeft() - target.frame.topLeft(),
                                        target.window->devicePixelRatio()));
}

} // namespace

CaptureSource captureSource() {
    static const CaptureSource source = chooseCaptureSource();
    return source;
}

QRect captureRect(const QRect& frame, std::uint16_t cut) {
    const int height = frame.height() - int(cut);
    if (frame.width() <= 0 || height <= 0)
        return {};
    return {frame.topLeft(), QSize(frame.width(), height)};
}

QImage captureWindow(const CaptureTarget& target, std::uint16_t cut) {
    const QRect rect = captureRect(target.frame, cut);
    if (rect.isEmpty() || target.window == nullptr)
        return {};
    // The picture has the window's size in device pixels, which a scaled screen makes larger
    // than its logical size.
    const QSize size = toDevicePixels(rect.size(), target.window->devicePixelRatio());
    if (captureSource() == CaptureSource::Screen) {
        QImage shot = copyFromScreen(rect, size, target.window);
        if (!shot.isNull())
            return shot;
    }
    return drawnByWindow(target, size);
}

QMargins windowFrameMargins(QWindow* window) {
    if (window == nullptr)
        return {};
    if (const std::optional<QMargins> extents = x11FrameExtents(window))
        return *extents;
    return window->frameMargins();
}
