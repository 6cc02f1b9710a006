// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "flowsupport.h"

#include "areawindow.h"
#include "gauge.h"
#include "resultwindow.h"

#include <QApplication>
#include <QTimer>

namespace testsupport {

LoopEnd runEventLoop(const std::function<void()>& start, const std::function<bool()>& idle) {
    constexpr int kEnded = 0;
    constexpr int kRunning = 1;
    constexpr int kHung = 2;
    QTimer::singleShot(0, qApp, start);
    QTimer watch;
    watch.callOnTimeout([&] {
        if (idle && idle())
            QCoreApplication::exit(kRunning);
    });
    watch.start(20);
    QTimer guard;
    guard.setSingleShot(true);
    guard.callOnTimeout([] { QCoreApplication::exit(kHung); });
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

FlowRun::FlowRun(std::optional<QString> chosen, QStringList buttons)
    : dialog_(std::make_shared<Dialog>(Dialog{std::move(chosen), 0, nullptr}))
    , script_(std::move(buttons)) {}

LoopEnd FlowRun::run(ResultWindow& window) {
    window.runOpenDialog = [dialog = dialog_](QWidget* owner) {
        ++dialog->runs;
        dialog->owner = owner;
        return dialog->chosen;
    };
    end_ = runEventLoop([&window] { window.show(); },
                        [this, &window] {
                            return dialog_->runs > 0 && window.isVisible() &&
                                   QApplication::activeModalWidget() == nullptr;
                        });
    return end_;
}

QStringList FlowRun::titles() const {
    QStringList titles;
    for (const ModalScript::Seen& seen : script_.seen())
        titles << seen.title;
    return titles;
}

QList<double> shownBars(const ResultWindow& window) {
    QList<double> values;
    for (int i = 0; i < window.barCount(); ++i)
        values << window.barValue(i);
    return values;
}

QList<int> shownGauges(QWidget* owner) {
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
    if (result.evaluated())
        for (std::int64_t percent : result.areaPercent)
            bars << double(percent);
    return bars;
}

QList<int> resultGauges(const EvaluationResult& result) {
    return QList<int>(result.gauges.begin(), result.gauges.end());
}

} // namespace testsupport
