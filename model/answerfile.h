// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading one answer file.
#pragma once

#include "kalmirGLOBAL.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <sys/stat.h>

// Reads the first record of the file at `path` into `record`. The file is opened for reading and
// writing (a file that cannot be written to is unreadable), only regular files are opened, and
// bytes after the first 432 are ignored. Returns false on any failure; `record` is then left
// unchanged. Never blocks on special files and never throws.
// `path` may hold escaped bytes of a name that is not valid UTF-8 (see nativename.h).
bool readAnswerRecord(const QString& path, AnswerRecord& record);
// The same for the native `nativePath`, resolved against the open folder `folder` (or AT_FDCWD).
bool readAnswerRecordAt(int folder, const QByteArray& nativePath, AnswerRecord& record);

// What became of one name of a folder scan.
enum class ListedRead { Read, Unreadable, CountedBefore };
// Reads the record of `nativeName`, a regular file by the listing of the open folder `folder`,
// with one open: the status of the open file tells whether it is still a regular file and
// which file it is. Before the read, `firstName` is asked with that status (or, for a file that
// cannot be opened, with the status of its name) whether the file is met for the first time;
// when it is not, nothing is read and nothing is logged.
ListedRead readListedAnswerRecord(int folder, const char* nativeName, AnswerRecord& record,
                                  const std::function<bool(const struct stat&)>& firstName);

// Binds `answerFile` to `path` and reads its record into `answerBuffer`.
bool readAnswerFile(const QString& path);
