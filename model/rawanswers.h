// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Every pooled answer file of one or more paths with its name, in the group's order: what the
// table of all answers (report/rawtable.h) shows.
#pragma once

#include "answerfile.h"
#include "kalmirGLOBAL.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct RawAnswers {
    // Per row the name shown in "Datei" and the record.
    QStringList files;
    std::vector<AnswerRecord> records;
    // The files of a folder that were left out, in scan order: those that cannot be read and
    // those that are no answer files (escaped bytes, see nativename.h).
    QList<SkippedFile> skipped;
};

// One row of the table: the name shown in "Datei" and the record.
using RawAnswerRow = std::function<void(const QString& file, const AnswerRecord& record)>;

// Hands the answers of `path` to `row` one at a time, as they are read, so that no number of
// files is ever held at once: a folder's files as the group program pools them and in its order,
// anything else as one answer file. "Datei" holds the file's bare name, or with `withPath` its
// path as given (a folder's files as "<path>/<name>"). The files of a folder that were left out
// (unreadable, or no answer files) are added to `skipped`. False, with the programs' own message
// in `problem`, when `path` adds no row: the file cannot be read or is no answer file (see
// firstForeignStatement()), or the folder holds no answer file.
bool addRawAnswers(const QString& path, bool withPath, const RawAnswerRow& row,
                   QList<SkippedFile>& skipped, QString* problem);
// The same, collecting the rows in `answers`.
bool addRawAnswers(const QString& path, bool withPath, RawAnswers& answers, QString* problem);
