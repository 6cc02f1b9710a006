// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the answer record the model builds for given codes, for the browser test to hold the
// web page's file against:
//
//     record_writer FILE WRITER ENTRY SECONDS UTC-OFFSET-MINUTES CODE,CODE,… (96 codes)
//
// WRITER and ENTRY are the header's numbers (recordformat.h); SECONDS the time of saving since
// 1970 UTC. Exit status 0 when written, 2 for wrong arguments, 1 when the file cannot be written.
#include "atomicfile.h"
#include "recordformat.h"

#include <QCoreApplication>
#include <QTimeZone>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QStringList codes = arguments.value(6).split(QLatin1Char(','));
    if (arguments.size() != 7 || codes.size() != kQuestionCount) {
        std::fputs("Aufruf: record_writer DATEI SCHREIBER ERFASSUNG SEKUNDEN UTC-MINUTEN CODES\n",
                   stderr);
        return 2;
    }
    AnswerRecord record;
    for (int question = 1; question <= kQuestionCount; ++question)
        record.code(question) = codes[question - 1].toInt();
    const QDateTime saved = QDateTime::fromSecsSinceEpoch(arguments[4].toLongLong(),
                                                          QTimeZone(arguments[5].toInt() * 60));
    stampRecord(record, originNow(RecordWriter(arguments[2].toInt()),
                                  RecordEntry(arguments[3].toInt()), saved));
    QString reason;
    if (!writeFileAtomically(arguments[1], recordBytes(record), &reason)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(arguments[1]), qPrintable(reason));
        return 1;
    }
    return 0;
}
