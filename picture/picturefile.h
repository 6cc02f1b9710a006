// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The picture file: a JPEG written beside the answer files without ever leaving a half-written
// file under its name.
//
// Written through the shared atomic write (atomicfile.h, which says why it is not a QSaveFile).
// The temporary file is named so that a group evaluation of the same folder skips it, and so
// that a later export can tell a leftover of a killed program from a picture being written.
#pragma once

#include <QImage>
#include <QString>

// Encodes `bitmap` as a baseline JPEG (quality 90, floating-point DCT) into `fileName`, a plain
// name in the current directory, replacing an existing file only once the new one is complete.
// Returns false when the file cannot be created or written (an empty bitmap included), and when
// the name leads to the file at `protectedPath` (the answer file under evaluation; empty for
// none), which is never replaced; an earlier file of that name then stays as it was, and no
// other file remains.
bool writeJpegFile(const QImage& bitmap, const QString& fileName,
                   const QString& protectedPath = {});

// Whether `fileName` names an entry of the current directory itself: not empty, no '/', no NUL,
// neither "." nor "..".
bool isPlainFileName(const QString& fileName);
