// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading one answer file.
#pragma once

#include "kalmirGLOBAL.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <sys/stat.h>

// The first statement whose code no questionnaire writes (anything outside -1..4), or 0 when
// there is none: only a record of such codes alone is an answer record. Whatever else is read
// from a file of 432 bytes or more (an exported table, a report, a note) is no answer record and
// is never pooled.
int firstForeignStatement(const AnswerRecord& record);

// A file that an evaluation does not pool, and why.
struct SkippedFile {
    // A folder's file by its bare name, a single file by its path as given (escaped bytes, see
    // nativename.h).
    QString name;
    // 0 when the file cannot be read; otherwise the first statement whose code no questionnaire
    // writes, with that code.
    int statement = 0;
    std::int32_t code = 0;

    bool unreadable() const { return statement == 0; }
    // The message a user reads: "Datei … lässt sich nicht öffnen" or "… ist keine Antwortdatei:
    // Aussage 3 hat den Wert 9".
    QString text() const;
    bool operator==(const SkippedFile&) const = default;
};
// `name`, read into `record`, as a file left out because it is no answer record; nothing when
// `record` is one.
std::optional<SkippedFile> notAnswerFile(const QString& name, const AnswerRecord& record);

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
