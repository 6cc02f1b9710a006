// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Every answer back out as a table, for a spreadsheet, a statistics package or an archive: one
// row per answer file that an evaluation pools, a column "Datei" with the file's name, then the
// columns "1" … "96" with the level chosen (answerCellText(): empty for an unanswered statement,
// "ungültig <code>" for a code the questionnaire never writes). The CSV conventions of
// csvreport.h. kalmir-import reads such a table back into the same codes.
#pragma once

#include "kalmirGLOBAL.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct RawAnswers {
    // Per row the name shown in "Datei" and the record.
    QStringList files;
    std::vector<AnswerRecord> records;
    // The files of a folder that could not be read, in scan order (escaped bytes, see
    // nativename.h).
    QStringList unreadable;
};

// Adds the answers of `path` to `answers`: a folder's files as the group program pools them and
// in its order, anything else as one answer file. "Datei" holds the file's bare name, or with
// `withPath` its path as given (a folder's files as "<path>/<name>"). False, with the programs'
// own message in `problem`, when `path` adds no row: the file cannot be read, or the folder holds
// no answer file.
bool addRawAnswers(const QString& path, bool withPath, RawAnswers& answers, QString* problem);

// The table's content: the heading row and one row per record.
QByteArray rawAnswerTable(const RawAnswers& answers);
