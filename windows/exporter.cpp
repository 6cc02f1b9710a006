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

namespace {

// A black picture of `size` with `image` (physical pixels) at `offset`, cut to the size.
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

// Copies the screen inside `rect` into `bitmap`; parts of the rectangle beyond the screen are
// black. Returns false where the screen cannot be read.
bool copyFromScreen(QImage& bitmap, const QRect& rect, const QWidget* window) {
    QScreen* screen = window->screen();
    if (screen == nullptr)
        return false;
    const QRect visible = rect & screen->virtualGeometry();
    if (visible.isEmpty())
        return false;
    const QPixmap shot =
        screen->grabWindow(0, visible.x(), visible.y(), visible.width(), visible.height());
    if (shot.isNull())
        return false;
    QImage image = shot.toImage();
    if (visible == rect && image.size() == rect.size()) { // all of it on the screen
        bitmap = image.convertToFormat(QImage::Format_RGB32);
        bitmap.setDevicePixelRatio(1);
    } else {
        bitmap = placedOnBlack(rect.size(), std::move(image), visible.topLeft() - rect.topLeft());
    }
    return true;
}

// The window draws its client area itself, placed where it sits inside the frame; the frame
// stays black.
QImage renderedWindow(QSize size, const QRect& frame, QWidget* window) {
    return placedOnBlack(size, window->grab().toImage(),
                         window->geometry().topLeft() - frame.topLeft());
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
    if (!copyFromScreen(bitmap, rect, target))
        bitmap = renderedWindow(rect.size(), frame, target);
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
