// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line program kalmir-bericht: reports of answer files and team folders without any
// window.
#pragma once

#include <QStringList>

class QTextStream;

// Exit statuses, as --help lists them.
enum BerichtStatus : int {
    kBerichtOk = 0,
    kBerichtFailed = 1,     // anything else: a PDF that cannot be made
    kBerichtUsage = 2,      // unknown option, missing value, unfitting combination
    kBerichtNothing = 3,    // an input that cannot be evaluated
    kBerichtNotWritten = 4, // a report file that cannot be written
};

// Runs kalmir-bericht with `arguments` (without the program name): the summary table goes to
// `out`, every message to `err`. Returns the exit status; with several inputs the largest.
int runBericht(const QStringList& arguments, QTextStream& out, QTextStream& err);
