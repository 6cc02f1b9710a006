// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line program kalmir-import: a table of answers (one row per person, as spreadsheets
// and online forms export it) into one answer file per row, all or nothing.
#pragma once

#include "kalmirGLOBAL.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

class QIODevice;
class QTextStream;

// Exit statuses, as --help lists them; 0 to 4 mean what they mean for kalmir-bericht.
enum ImportStatus : int {
    kImportOk = 0,
    kImportFailed = 1,     // anything else
    kImportUsage = 2,      // unknown option, missing value, wrong number of arguments
    kImportNothing = 3,    // a table that cannot be read, is empty or has a heading row only
    kImportNotWritten = 4, // the folder or a file cannot be written, or a target name exists
    kImportInvalid = 5,    // the table's content is faulty: headings, cells, rows
};

// The answer files' names: "<prefix>-001.dat" … with as many digits as the last number needs,
// at least three.
QStringList answerFileNames(const QString& prefix, std::size_t count);

// Why `prefix` cannot begin answer files' names (a group evaluation would skip them, or they
// would not stay in the folder); empty when it can.
QString prefixProblem(const QString& prefix);

// Writes `records` (stamped as they are) into `folder` under `names`, all or nothing: no file is
// written when any of the names exists; every file is written safely (atomicfile.h, never
// replacing), and all of them are on the disk before the call returns true; when one write or
// the sync fails, the files of this call are removed again. Signals that end the program
// (interrupt, termination, hang-up) wait until the call is done or undone. On failure false and
// the German message in `message`.
bool writeAnswerFiles(const QString& folder, const QStringList& names,
                      const std::vector<AnswerRecord>& records, QString* message);

// Runs kalmir-import with `arguments` (without the program name); the table "-" is read from
// `input`. The summary goes to `out`, every message to `err`. Returns the exit status.
int runImport(const QStringList& arguments, QIODevice& input, QTextStream& out, QTextStream& err);
