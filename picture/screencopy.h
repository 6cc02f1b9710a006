// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Copies of the screen's pixels, the two ways this platform offers.
#pragma once

#include <QImage>
#include <QMargins>
#include <QRect>

#include <optional>

class QScreen;
class QWindow;

// The pixels inside `rect` (the screen's logical coordinates, entirely on the screen), in device
// pixels, 32-bit RGB. Nothing where the screen cannot be read this way.
//
// Through the X server's shared-memory extension, as screenshot tools do: the server writes the
// pixels straight into memory this process shares, instead of sending them through the socket
// for the toolkit to convert pixel by pixel. Only on X11, at one device pixel per logical pixel,
// and where the server offers the extension.
std::optional<QImage> sharedMemoryScreenCopy(QScreen* screen, const QRect& rect);
// Through the toolkit, on every platform that can read its screen.
std::optional<QImage> toolkitScreenCopy(QScreen* screen, const QRect& rect);

// The frame that the X11 window manager has put around `window` (_NET_FRAME_EXTENTS); nothing
// where this is not X11 or the window manager keeps no such record.
std::optional<QMargins> x11FrameExtents(QWindow* window);
