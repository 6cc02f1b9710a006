// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line program kalmir-import: a table of answers (one row per person, as spreadsheets
// and online forms export it) into one answer file per row, all or nothing.
#pragma once

#include "kalmirGLOBAL.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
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
    kImportInvalid = 5,    // the table's content is faulty: headings, cells, rows, duplicates
};

// The answer files' names: "<prefix>-001.dat" … with as many digits as the last number needs,
// at least three.
QStringList answerFileNames(const QString& prefix, std::size_t count);

// Why `prefix` cannot begin answer files' names (a group evaluation would skip them, or they
// would not stay in the folder); empty when it can.
QString prefixProblem(const QString& prefix);

// Where a test may hold an import while it writes, to change the folder or send a signal: after
// each file written (with the number written so far) and before the final sync.
struct ImportPause {
    std::function<void(std::size_t written)> afterFile;
    std::function<void()> beforeSync;
};

// Writes `records` (stamped as they are) into `folder` (made where it is missing, and removed
// again on failure) under `names`, all or nothing: no file is written when any of the names exists;
// every file is written safely (atomicfile.h, never replacing), and all of them are on the disk
// before the call returns true. Every file is made, checked and removed relative to the folder
// opened once, so that nothing outside it is touched when it is renamed or replaced meanwhile. When
// one write or the sync fails, or the folder no longer stands under its name, the files of this
// call are removed again (those that are still the files written). On failure false and the German
// message, which says what was removed and what was left, in `message`.
bool writeAnswerFiles(const QString& folder, const QStringList& names,
                      const std::vector<AnswerRecord>& records, QString* message,
                      const ImportPause& pause = {});

// Runs kalmir-import with `arguments` (without the program name; file names with escaped bytes,
// see nativename.h); the table "-" is read from `input`. The summary goes to `out`, every
// message to `err`, with nothing in them that a terminal would act on. Interrupt, termination
// and hang-up while the folder is made and written wait until what was written is removed
// again and the message is out, then end the program. Returns the exit status.
int runImport(const QStringList& arguments, QIODevice& input, QTextStream& out, QTextStream& err,
              const ImportPause& pause = {});
