// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading one answer file.
#pragma once

#include "kalmirGLOBAL.h"

#include <QByteArray>
#include <QString>

// Reads the first record of the file at `path` into `record`. The file is opened for reading and
// writing (a file that cannot be written to is unreadable), only regular files are opened, and
// bytes after the first 432 are ignored. Returns false on any failure; `record` is then left
// unchanged. Never blocks on special files and never throws.
// `path` may hold escaped bytes of a name that is not valid UTF-8 (see nativename.h).
bool ReadAnswerRecord(const QString& path, AnswerRecord& record);
// The same for the native `nativePath`, resolved against the open folder `folder` (or AT_FDCWD).
bool ReadAnswerRecordAt(int folder, const QByteArray& nativePath, AnswerRecord& record);

// Binds `answerFile` to `path` and reads its record into `answerBuffer`.
bool ReadAnswerFile(const QString& path);
