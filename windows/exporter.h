// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Copying a window from the screen and saving it as a JPEG picture.
#pragma once

#include <QImage>
#include <QLabel>
#include <QString>

#include <cstdint>

class QWidget;

// The picture control `Image1` of the result and the area windows: never shown; its bitmap is the
// buffer that the close button's export captures into.
class CaptureImage : public QLabel {
    Q_OBJECT
public:
    explicit CaptureImage(QWidget* window);
    QImage bitmap;
};

// Fills `bitmap` with the picture of the active window (capture.h): its outer rectangle, frame
// and title bar included, less `cut` rows at the bottom, W x (H - cut). `window` is the window
// whose close button was pressed; it stands in for the active window when the system reports
// none. A window no taller than `cut` leaves `bitmap` empty (null). Sizes and the cut are in the
// window's own (logical) pixels; the picture has the window's size in device pixels.
void CaptureActiveWindow(QImage& bitmap, std::uint16_t cut, QWidget* window);

// The close buttons' export step: when `saveGraphics` is set, captures `window` with `cut` into
// `bitmap` and writes `fileName`, never over the answer file under evaluation (`answerFile`); a
// failure shows "Datei <name> kann nicht erstellt werden." in the error box. Returns false only
// when a picture was due and could not be written.
bool exportOnClose(QWidget* window, QImage& bitmap, std::uint16_t cut, const QString& fileName);

// The error text for a picture file that cannot be created, full stop included.
QString exportErrorText(const QString& fileName);
