// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "flowsupport.h"

#include "areawindow.h"
#include "gauge.h"
#include "opendialog.h"
#include "resultwindow.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTest>
#include <QTimer>

namespace testsupport {

// Exit code 0, which a plain quit gives, counts as Ended; any other code except 1 falls to the
// default and counts as Hung.
LoopEnd runEventLoop(const std::function<void()>& start, const std::function<bool()>& idle) {
    constexpr int kEnded = 0;
    constexpr int kRunning = 1;
    constexpr int kHung = 2;
    // Queued with a zero delay so that start runs inside exec, once the loop is going.
    QTimer::singleShot(0, qApp, start);
    QTimer watch;
    watch.callOnTimeout([&] {
        // The check guards the default, empty idle, which must not be called.
        if (idle && idle())
            QCoreApplication::exit(kRunning);
    });
    watch.start(20);
    QTimer guard;
    guard.setSingleShot(true);
    guard.callOnTimeout([] { QCoreApplication::exit(kHung); });
    // 60000 ms is the one-minute limit after which the loop is given up as hung.
    guard.start(60000);
    switch (QApplication::exec()) {
    case kEnded:
        return LoopEnd::Ended;
    case kRunning:
        return LoopEnd::Running;
    default:
        return LoopEnd::Hung;
    }
}

namespace {

// Answers the first dialog shown from the event loop at once, before it is painted.
class AnswerFirstAtOnce : public QObject {
public:
    explicit AnswerFirstAtOnce(ModalScript& script)
        : script_(script) {
        // Filters every object's events in the application until the first top-level dialog is
        // shown.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog != nullptr && dialog->isWindow()) {
            // Removed at the first match, so only one dialog is answered this way.
            qApp->removeEventFilter(this);
            // Answered in the first pass of the window's event loop: should the window be
            // painted before that, what the program queued then comes after the answer.
            QMetaObject::invokeMethod(
                &script_, [script = &script_] { script->answerNow(); }, Qt::QueuedConnection);
        }
        // The base filter's result is passed back, so the Show event still reaches the dialog.
        return QObject::eventFilter(watched, event);
    }

private:
    ModalScript& script_;
};

} // namespace

void addFirstWindowRows() {
    QTest::addColumn<FirstWindow>("first");
    QTest::addColumn<bool>("prepared");
    QTest::newRow("read") << FirstWindow::Read << true;
    QTest::newRow("answered at once") << FirstWindow::AnsweredAtOnce << false;
}

// The record is held through a shared pointer that the lambdas copy, so it stays alive as long as
// the window keeps them.
FlowRun::FlowRun(std::optional<QString> chosen, QStringList buttons, FirstWindow first)
    : dialog_(std::make_shared<Dialog>())
    , script_(std::move(buttons))
    , first_(first) {
    dialog_->chosen = std::move(chosen);
}

LoopEnd FlowRun::run(ResultWindow& window) {
    startFolder_ = QDir::currentPath();
    // Tied to script_ as context, so the connection ends when this run is destroyed.
    QObject::connect(&window, &ResultWindow::openDialogBuilt, &script_,
                     [dialog = dialog_](AnswerFileDialog* built) {
                         ++dialog->built;
                         dialog->lastBuilt = built;
                         dialog->builtUnderModal = QApplication::activeModalWidget() != nullptr;
                     });
    // Replaces the window's dialog runner: it records how the dialog was set up and returns the
    // scripted choice.
    window.runOpenDialog = [dialog = dialog_, script = &script_](AnswerFileDialog& shown) {
        ++dialog->runs;
        dialog->owner = shown.parentWidget();
        dialog->folder = shown.directory().absolutePath();
        dialog->windowsBefore = int(script->seen().size());
        // Set only when the dialog run is the one most recently announced through openDialogBuilt.
        dialog->ranBuilt = dialog->lastBuilt == &shown;
        return dialog->chosen;
    };
    // Reset so that a second run waits for its own flowFinished.
    finished_ = false;
    QObject::connect(&window, &ResultWindow::flowFinished, &script_, [this] { finished_ = true; });
    // Destroyed when run returns, which also drops its filter if no dialog was shown.
    std::unique_ptr<AnswerFirstAtOnce> atOnce;
    if (first_ == FirstWindow::AnsweredAtOnce)
        atOnce = std::make_unique<AnswerFirstAtOnce>(script_);
    // Done when the flow has returned, not when no window happens to be open: between two boxes
    // of a series the event loop runs with none.
    end_ = runEventLoop([&window] { window.show(); },
                        [this, &window] { return finished_ && window.isVisible(); });
    return end_;
}

QStringList FlowRun::titles() const {
    QStringList titles;
    for (const ModalScript::Seen& seen : script_.seen())
        titles << seen.title;
    return titles;
}

void verifyOneDialogInStartFolder(const FlowRun& run, const QWidget* window) {
    // On failure QCOMPARE returns from this function, so the checks after it are skipped.
    QCOMPARE(run.dialogRuns(), 1);
    QCOMPARE(run.dialogOwner(), window);
    // Both paths are resolved through canonicalPath, so a symbolic link in either one doesn't make
    // them differ.
    QCOMPARE(QDir(run.dialogFolder()).canonicalPath(), QDir(run.startFolder()).canonicalPath());
    QCOMPARE(run.dialogsBuilt(), 1);
    QVERIFY(run.ranBuiltDialog());
}

QList<double> shownBars(const ResultWindow& window) {
    QList<double> values;
    for (int i = 0; i < window.barCount(); ++i)
        values << window.barValue(i);
    return values;
}

QList<int> shownGauges(QWidget* owner) {
    // A question that no area window covers keeps -1; questions are 1-based, the list is 0-based.
    QList<int> gauges(kQuestionCount, -1);
    for (int area = 1; area <= kAreaCount; ++area) {
        const std::unique_ptr<KalmirAreaWindow> window = createAreaWindow(area, owner);
        for (int k = 1; k <= window->gaugeCount(); ++k)
            gauges[window->gaugeQuestion(k) - 1] = window->gauge(k)->value();
    }
    return gauges;
}

QList<double> resultBars(const EvaluationResult& result) {
    QList<double> bars;
    // Not evaluated gives an empty list, as a window that added no bars.
    if (result.evaluated())
        for (std::int64_t percent : result.areaPercent)
            bars << double(percent);
    return bars;
}

QList<int> resultGauges(const EvaluationResult& result) {
    return QList<int>(result.gauges.begin(), result.gauges.end());
}

} // namespace testsupport
