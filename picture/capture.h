// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Taking a window's picture: the screen's pixels inside its outer rectangle, frame and title bar
// included, less a number of rows at the bottom.
//
// Two sources stand behind one function: copying the screen, or the window drawing its client
// area itself. Which one is chosen once, from the platform: where programs cannot read the screen
// (Wayland), the window draws itself. KALMIR_CAPTURE=bildschirm or KALMIR_CAPTURE=fenster forces
// one of them; the tests use it to reach both paths.
#pragma once

#include <QImage>
#include <QMargins>
#include <QRect>

#include <cstdint>
#include <functional>

class QWindow;

enum class CaptureSource {
    Screen,       // what the screen shows, a window in front included
    WindowDrawing // the window's own drawing of its client area; the frame stays black
};

// The source of this process, chosen on the first call.
CaptureSource captureSource();

// What the capture needs to know of a window.
struct CaptureTarget {
    QWindow* window = nullptr;          // its screen and device pixel ratio
    QRect frame;                        // outer rectangle, logical pixels
    QRect client;                       // client area, logical pixels
    std::function<QImage()> drawClient; // the client area as the window draws it
};

// The picture of `target`: its outer rectangle less `cut` rows at the bottom, W x (H - cut), in
// the window's device pixels (on a scaled screen the whole window, only larger). Parts beyond the
// screen are black. Null when the window is no taller than `cut`. Where the screen cannot be read
// after all, the window draws itself.
QImage captureWindow(const CaptureTarget& target, std::uint16_t cut);

// The part of the outer rectangle `frame` that the picture takes: its top rows, all but `cut`.
// Empty when the window is no taller than `cut`.
QRect captureRect(const QRect& frame, std::uint16_t cut);

// The frame the window manager has put around `window`. On X11 read from the window manager's
// own record (_NET_FRAME_EXTENTS) each time, since the toolkit may have asked before the window
// was framed and keeps that answer; elsewhere the toolkit's.
QMargins windowFrameMargins(QWindow* window);
