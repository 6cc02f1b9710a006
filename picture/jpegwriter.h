// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG encoding of the captured window pictures with libjpeg.
#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

// The fixed picture settings: libjpeg's defaults, then quality 90 with baseline quantisation
// tables, then the floating-point DCT. 32-bit rows go to the encoder as they are (as BGRX), 24-bit
// ones as RGB, anything else converted to 32 bits first; the encoder turns both into the same
// samples, so the stream is that of the picture's 24-bit colours. This gives one sequential
// baseline scan with a JFIF header (density 1:1, no unit), luminance sampled 2 x 2, the standard
// Huffman tables and no restart markers.
inline constexpr int kJpegQuality = 90;

// Encodes `image` with the fixed settings and writes the stream to the open file descriptor
// `fd`, checking every write. Returns false when the image is empty or cannot be encoded, or
// when a write fails; what reached the descriptor until then is incomplete.
bool writeJpegStream(const QImage& image, int fd);

// The same stream in memory; std::nullopt when the image is empty or cannot be encoded.
std::optional<QByteArray> encodeJpeg(const QImage& image);
