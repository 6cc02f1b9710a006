// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Tables of answers in and out: kalmir-import of a 10,000-row form export, writing its 10,000
// answer files safely and synced; and the raw answers of a 10,000-file folder as kalmir-bericht
// --rohdaten writes them.
#include "answertable.h"
#include "benchsupport.h"
#include "importer.h"
#include "rawtable.h"
#include "reportfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

const char* const kLevels[] = {"fast nie", "nur selten", "manchmal", "überwiegend", "fast immer"};

// A form export: time stamp, name and e-mail address, then the 96 statements by level name; the
// first eight statements hold the row's number in base 5, so that no two rows answer alike.
QByteArray formExport(int rows) {
    QStringList heading{"Zeitstempel", "Name", "E-Mail-Adresse"};
    for (int n = 1; n <= kQuestionCount; ++n)
        heading << QStringLiteral("Frage %1").arg(n);
    QByteArray table = heading.join(';').toUtf8() + "\r\n";
    for (int r = 0; r < rows; ++r) {
        QStringList fields{"03.03.2026 09:14", QStringLiteral("Person %1").arg(r),
                           QStringLiteral("person%1@beispiel.example").arg(r)};
        for (int n = 1, place = 1; n <= kQuestionCount; ++n, place = std::min(place * 5, 390625))
            fields << QString::fromUtf8(kLevels[n <= 8 ? (r / place) % 5 : (r + n * 7) % 5]);
        table += fields.join(';').toUtf8() + "\r\n";
    }
    return table;
}

// Reading alone, in memory: decoding, splitting, headings and cells.
void BM_ReadTable(benchmark::State& state) {
    const QByteArray table = formExport(int(state.range(0)));
    for (auto _ : state) {
        const AnswerTable read = readAnswerTable(table);
        if (!read.valid())
            state.SkipWithError(qPrintable(read.errors.first()));
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadTable)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportTable(benchmark::State& state) {
    const int rows = int(state.range(0));
    QTemporaryDir dir;
    const QString table = dir.filePath("export.csv");
    QFile file(table);
    if (!file.open(QIODevice::WriteOnly) || file.write(formExport(rows)) < 0) {
        state.SkipWithError("Tabelle nicht geschrieben");
        return;
    }
    file.close();
    int run = 0;
    for (auto _ : state) {
        const QString folder = dir.filePath(QStringLiteral("team%1").arg(run++));
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        QString messages;
        QTextStream out(&messages), err(&messages);
        if (runImport({table, folder}, none, out, err) != kImportOk)
            state.SkipWithError(qPrintable(messages));
        state.PauseTiming();
        QDir(folder).removeRecursively();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ImportTable)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawAnswerTable(benchmark::State& state) {
    const int files = int(state.range(0));
    QTemporaryDir team, output;
    writeTeamFolder(team.path(), files);
    for (auto _ : state) {
        RawAnswers answers;
        QString message;
        if (!addRawAnswers(team.path(), false, answers, &message) ||
            !saveReportFile(output.filePath("rohdaten.csv"), rawAnswerTable(answers), &message))
            state.SkipWithError(qPrintable(message));
    }
    state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(BM_RawAnswerTable)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
