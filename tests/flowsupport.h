// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Driving a program's evaluation flow in-process, as the program's main would: the result window
// is shown in the application's event loop, the file dialog is answered through the window's
// seam and every modal window by a ModalScript.
#pragma once

#include "evaluationresult.h"
#include "modalsupport.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class ResultWindow;

namespace testsupport {

// How the application's event loop came back.
enum class LoopEnd {
    Ended,   // it quit: the program ended
    Running, // the program went on and was idle
    Hung,    // neither within a minute (only so that a fault cannot hang the test)
};

// Runs the application's event loop, beginning with `start`, until it quits or `idle` holds.
LoopEnd runEventLoop(const std::function<void()>& start, const std::function<bool()>& idle = {});

// How soon the flow's first window, the information window, is answered.
enum class FirstWindow {
    Read,           // as the other windows: once it has been painted
    AnsweredAtOnce, // from the event loop as soon as it is shown, before it is painted
};

// The rows of a test over how soon the information window is answered: the column "first", and
// "prepared", whether the file dialog shown was then built while the user read.
void addFirstWindowRows();

// One run of a result window's evaluation flow.
class FlowRun {
public:
    // The file dialog returns `chosen` (nothing: cancelled); the modal windows are answered with
    // `buttons` in order.
    FlowRun(std::optional<QString> chosen, QStringList buttons,
            FirstWindow first = FirstWindow::Read);

    // Shows `window` and runs the event loop until the flow has finished: the program ended, or
    // the flow has returned (the window's flowFinished()) and left the window shown.
    LoopEnd run(ResultWindow& window);

    LoopEnd end() const { return end_; }
    // How often the window ran its file dialog, also after the run, for which owner, and the
    // folder the dialog showed when it was run.
    int dialogRuns() const { return dialog_->runs; }
    QWidget* dialogOwner() const { return dialog_->owner; }
    QString dialogFolder() const { return dialog_->folder; }
    // How many of the flow's other modal windows had been shown when the dialog was run.
    int windowsBeforeDialog() const { return dialog_->windowsBefore; }
    // The current folder when the flow started.
    QString startFolder() const { return startFolder_; }
    // How many file dialogs the window built, whether the one it ran is the last of them, and
    // whether that one was built while a window of the flow was open, that is prepared while
    // the user read it.
    int dialogsBuilt() const { return dialog_->built; }
    bool ranBuiltDialog() const { return dialog_->ranBuilt; }
    bool ranPreparedDialog() const { return dialog_->ranBuilt && dialog_->builtUnderModal; }
    const ModalScript& script() const { return script_; }
    QStringList titles() const;

private:
    struct Dialog {
        std::optional<QString> chosen;
        int runs = 0;
        QWidget* owner = nullptr;
        QString folder;
        int windowsBefore = 0;
        int built = 0;
        const QObject* lastBuilt = nullptr; // only compared, never used
        bool builtUnderModal = false;
        bool ranBuilt = false;
    };
    std::shared_ptr<Dialog> dialog_;
    ModalScript script_;
    FirstWindow first_;
    bool finished_ = false;
    QString startFolder_;
    LoopEnd end_ = LoopEnd::Hung;
};

// What every flow that reached its file dialog shows: the dialog ran once, owned by `window`, in
// the folder the flow started in, and it is the one dialog the window built.
void verifyOneDialogInStartFolder(const FlowRun& run, const QWidget* window);

// The bars `window` shows, in order.
QList<double> shownBars(const ResultWindow& window);
// Per question 1 to 96 the gauge of its area window, each window built now, owned by `owner`,
// as the area menu builds it.
QList<int> shownGauges(QWidget* owner);

// The same numbers from an evaluation without windows: its bars (none unless evaluated) and its
// gauges.
QList<double> resultBars(const EvaluationResult& result);
QList<int> resultGauges(const EvaluationResult& result);

} // namespace testsupport

Q_DECLARE_METATYPE(testsupport::FirstWindow)
