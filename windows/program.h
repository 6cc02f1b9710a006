// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of both programs: the application for the desktop found, German standard texts, the
// application title, the result window as the main window, and the event loop until that window
// closes.
#pragma once

#include "resultwindow.h"
#include "startup.h"

#include <QCoreApplication>

template <typename ResultWindowType>
int runEvaluationProgram(int& argc, char* argv[], const QString& applicationTitle) {
    const auto app = startApplication(argc, argv);
    speakGerman();
    // The caption of the plain message boxes and the error box.
    QCoreApplication::setApplicationName(applicationTitle);

    // Its chart comes after the first window of the flow has been shown over it.
    ResultWindowType resultWindow(nullptr, ResultWindow::ChartBuild::AtFirstExpose);
    resultWindow.show();
    return app->exec();
}
