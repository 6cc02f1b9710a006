// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// kalmir-bericht's work for a team of 1,000 answer files: evaluating the folder, then the PDF
// report and the CSV values written safely beside each other.
#include "csvreport.h"
#include "evaluationresult.h"
#include "kalmirGLOBAL.h"
#include "pdfreport.h"
#include "reportfile.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_TeamReportPdfAndCsv(benchmark::State& state) {
    const int files = int(state.range(0));
    QTemporaryDir team, output;
    for (int i = 0; i < files; ++i) {
        AnswerRecord record;
        for (int n = 1; n <= kQuestionCount; ++n)
            record.code(n) = (i * 7 + n) % 6 - 1;
        QFile file(team.filePath(QStringLiteral("m%1.dat").arg(i, 4, 10, QLatin1Char('0'))));
        if (file.open(QIODevice::WriteOnly))
            file.write(reinterpret_cast<const char*>(&record), sizeof record);
    }
    for (auto _ : state) {
        const Evaluation input = evaluatePath(team.path());
        QString message;
        const bool written =
            saveReportFile(output.filePath("team.pdf"), pdfReport(input), &message) &&
            saveReportFile(output.filePath("team.csv"), csvReport(input), &message);
        if (!written)
            state.SkipWithError(message.toUtf8().constData());
    }
}
BENCHMARK(BM_TeamReportPdfAndCsv)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
