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

// One run of a result window's evaluation flow.
class FlowRun {
public:
    // The file dialog returns `chosen` (nothing: cancelled); the modal windows are answered with
    // `buttons` in order.
    FlowRun(std::optional<QString> chosen, QStringList buttons);

    // Shows `window` and runs the event loop until the flow has finished: the program ended, or
    // the file dialog has been run and the window is shown with no modal window open. Since the
    // flow keeps the event loop until all its boxes are answered, it is then done.
    LoopEnd run(ResultWindow& window);

    LoopEnd end() const { return end_; }
    // How often the window ran its file dialog, also after the run, and for which owner.
    int dialogRuns() const { return dialog_->runs; }
    QWidget* dialogOwner() const { return dialog_->owner; }
    const ModalScript& script() const { return script_; }
    QStringList titles() const;

private:
    struct Dialog {
        std::optional<QString> chosen;
        int runs = 0;
        QWidget* owner = nullptr;
    };
    std::shared_ptr<Dialog> dialog_;
    ModalScript script_;
    LoopEnd end_ = LoopEnd::Hung;
};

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
