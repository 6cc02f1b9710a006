// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exporter.h"

#include "boxes.h"
#include "capture.h"
#include "kalmirGLOBAL.h"
#include "messages.h"
#include "picturefile.h"

#include <QApplication>
#include <QWidget>

CaptureImage::CaptureImage(QWidget* window)
    : QLabel(window) {
    // It is hidden from the start; only its bitmap field is used, as the capture buffer.
    setObjectName(QStringLiteral("Image1"));
    hide();
}

QString exportErrorText(const QString& fileName) {
    return cannotCreateText(fileName) + QLatin1Char('.');
}

void CaptureActiveWindow(QImage& bitmap, std::uint16_t cut, QWidget* window) {
    QWidget* target = QApplication::activeWindow();
    if (target == nullptr && window != nullptr)
        target = window->window();
    // A widget that was never shown has no native window to capture. The bitmap is nulled so that
    // no earlier picture remains in it.
    if (target == nullptr || target->windowHandle() == nullptr) {
        bitmap = QImage();
        return;
    }
    CaptureTarget capture;
    capture.window = target->windowHandle();
    capture.client = target->geometry();
    // The outer rectangle is the client geometry grown by the native window's frame margins.
    capture.frame = capture.client.marginsAdded(windowFrameMargins(capture.window));
    // The client area is handed over as a function that renders the widget itself through grab();
    // captureWindow decides when to call it.
    capture.drawClient = [target] { return target->grab().toImage(); };
    bitmap = captureWindow(capture, cut);
}

bool exportOnClose(QWidget* window, QImage& bitmap, std::uint16_t cut, const QString& fileName) {
    // With saveGraphics off, nothing is captured and the result is true.
    if (!saveGraphics)
        return true;
    CaptureActiveWindow(bitmap, cut, window);
    if (writeJpegFile(bitmap, fileName, answerFile))
        return true;
    showErrorMessage(window, exportErrorText(fileName));
    return false;
}
