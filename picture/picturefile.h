// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The picture file: a JPEG written beside the answer files without ever leaving a half-written
// file under its name.
//
// Not a QSaveFile: QSaveFile writes through a symbolic link to the link's target, whereas a link
// that carries the picture's name is replaced here and whatever it points to stays untouched.
// The temporary file is also named so that a group evaluation of the same folder skips it, and so
// that a later export can tell a leftover of a killed program from a picture being written.
#pragma once

#include <QImage>
#include <QString>

// Encodes `bitmap` as a baseline JPEG (quality 90, floating-point DCT) into `fileName`, a plain
// name in the current directory, replacing an existing file only once the new one is complete.
// Returns false when the file cannot be created or written (an empty bitmap included), and when
// the name leads to the answer file under evaluation (`answerFile`), which is never replaced; an
// earlier file of that name then stays as it was, and no other file remains.
bool writeJpegFile(const QImage& bitmap, const QString& fileName);

// Whether `fileName` names an entry of the current directory itself: not empty, no '/', no NUL,
// neither "." nor "..".
bool isPlainFileName(const QString& fileName);
