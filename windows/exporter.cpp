// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exporter.h"

#include "kalmirGLOBAL.h"
#include "nativename.h"
#include "picturefile.h"
#include "uikit.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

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

// Copies the screen inside `rect` (logical coordinates) into `bitmap`, `size` device pixels;
// parts of the rectangle beyond the screen are black. Returns false where the screen cannot be
// read.
bool copyFromScreen(QImage& bitmap, const QRect& rect, QSize size, const QWidget* window) {
    QScreen* screen = window->screen();
    if (screen == nullptr)
        return false;
    // The offscreen platform's screen is made of its windows' own drawings, which it reads back
    // at the wrong places when scaled; the window draws itself there.
    const qreal ratio = window->devicePixelRatioF();
    if (ratio != 1 && QGuiApplication::platformName() == QLatin1String("offscreen"))
        return false;
    const QRect visible = rect & screen->virtualGeometry();
    if (visible.isEmpty())
        return false;
    // In device pixels, whatever the screen's scale.
    const QPixmap shot =
        screen->grabWindow(0, visible.x(), visible.y(), visible.width(), visible.height());
    const QSize expected = toDevicePixels(visible.size(), ratio);
    const QSize difference = shot.size() - expected;
    if (shot.isNull() || std::abs(difference.width()) > 1 || std::abs(difference.height()) > 1)
        return false; // not the rectangle asked for: the platform cannot read its screen
    QImage image = shot.toImage();
    if (visible == rect && image.size() == size) { // all of it on the screen
        bitmap = image.convertToFormat(QImage::Format_RGB32);
        bitmap.setDevicePixelRatio(1);
    } else {
        bitmap = placedOnBlack(size, std::move(image),
                               toDevicePixels(visible.topLeft() - rect.topLeft(), ratio));
    }
    return true;
}

// The window draws its client area itself, placed where it sits inside the frame; the frame
// stays black. `size` in device pixels.
QImage renderedWindow(QSize size, const QRect& frame, QWidget* window) {
    return placedOnBlack(size, window->grab().toImage(),
                         toDevicePixels(window->geometry().topLeft() - frame.topLeft(),
                                        window->devicePixelRatioF()));
}

} // namespace

QRect captureRect(const QRect& frame, std::uint16_t cut) {
    const int height = frame.height() - int(cut);
    if (frame.width() <= 0 || height <= 0)
        return {};
    return {frame.topLeft(), QSize(frame.width(), height)};
}

QString exportErrorText(const QString& fileName) {
    return QStringLiteral("Datei %1 kann nicht erstellt werden").arg(displayFileName(fileName)) +
           QLatin1Char('.');
}

void CaptureActiveWindow(QImage& bitmap, std::uint16_t cut, QWidget* window) {
    QWidget* target = QApplication::activeWindow();
    if (target == nullptr && window != nullptr)
        target = window->window();
    const QRect frame = target != nullptr ? target->frameGeometry() : QRect();
    const QRect rect = captureRect(frame, cut);
    if (rect.isEmpty()) {
        bitmap = QImage();
        return;
    }
    // The picture has the window's size in device pixels, which a scaled screen makes larger
    // than its logical size.
    const QSize size = toDevicePixels(rect.size(), target->devicePixelRatioF());
    if (!copyFromScreen(bitmap, rect, size, target))
        bitmap = renderedWindow(size, frame, target);
}

bool ExportOnClose(QWidget* window, QImage& bitmap, std::uint16_t cut, const QString& fileName) {
    if (!saveGraphics)
        return true;
    CaptureActiveWindow(bitmap, cut, window);
    if (WriteJpegFile(bitmap, fileName))
        return true;
    showErrorMessage(window, exportErrorText(fileName));
    return false;
}
