// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Typing a whole questionnaire in the window, in-process: from the first key of statement 1 to
// the saved answer file, the 96 level keys handed to the window as fast as it takes them.
//   BM_TypePaperForm   a paper form: the key of statement 96 saves it as Bogen-NNN.dat
//   BM_TypeAndSave     on screen: 96 keys, then saving as Strg+S does to a new file (no
//                      dialog: the path is chosen ahead)
// bench/compare.sh measures the same for the real program, keys sent by xdotool.
#include "questionnairewindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

void typeForm(QuestionnaireWindow& window) {
    for (int question = 1; question <= kQuestionCount; ++question)
        QTest::keyClick(window.focusWidget(), Qt::Key(Qt::Key_1 + question % 5));
}

void BM_TypePaperForm(benchmark::State& state) {
    QTemporaryDir folder;
    QuestionnaireWindow window(folder.filePath(QStringLiteral("zustand")));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !window.startPaperForms(folder.path())) {
        state.SkipWithError("Fenster oder Ordner nicht bereit");
        return;
    }
    for (auto _ : state) {
        const int saved = window.savedForms();
        typeForm(window);
        if (window.savedForms() != saved + 1) {
            state.SkipWithError("Bogen nicht gespeichert");
            break;
        }
    }
}
BENCHMARK(BM_TypePaperForm)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TypeAndSave(benchmark::State& state) {
    QTemporaryDir folder;
    QuestionnaireWindow window(folder.filePath(QStringLiteral("zustand")));
    int file = 0;
    QuestionnaireWindow::Choosers choosers;
    choosers.saveFile = [&](QWidget*, const QString&, const QString&) {
        return folder.filePath(QStringLiteral("KALMIR-%1.dat").arg(++file));
    };
    window.setChoosers(choosers);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("Fenster nicht bereit");
        return;
    }
    for (auto _ : state) {
        typeForm(window);
        // What Strg+S runs.
        if (!window.save() ||
            !QFileInfo::exists(folder.filePath(QStringLiteral("KALMIR-%1.dat").arg(file)))) {
            state.SkipWithError("nicht gespeichert");
            break;
        }
        state.PauseTiming();
        window.newQuestionnaire();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TypeAndSave)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
