// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The application object of both programs, made for the desktop they find: unscaled windows,
// and a German message instead of Qt's abort when there is no display to show them on.
#pragma once

#include <QApplication>

#include <memory>

// Turns Qt's scaling to the screen's resolution off for this process, whatever the desktop asks
// for (a scale factor, per-screen factors, or the X resources' dots per inch): the windows are
// laid out in pixels and stay at their designed pixel sizes.
void keepWindowsUnscaled();

// The programs keep nothing between runs, and neither does Qt for them: its file dialog would
// remember the last folder in the user's Qt settings and, at its next start, list that folder
// before the one it is asked to show, however big. Points this process's user settings at a
// place that holds none and takes none.
void keepNoSettings();

// The German message for a missing or unreachable display, led by the program's name.
QString noDisplayText(const QString& programName);

// How a program's windows meet the desktop's scale: kept at their pixel sizes (the evaluation
// windows, laid out in pixels at 96 dpi), or scaled as the desktop asks (windows laid out by
// Qt's layouts).
enum class WindowScaling { Unscaled, Desktop };

// Creates the application with no settings and the bundled fonts, its windows unscaled unless
// asked otherwise. Qt's messages while it connects to the display are held back; when no display
// can be reached, the program prints noDisplayText on standard error and ends with status 1,
// without Qt's own text. Otherwise the held messages are passed on as usual.
std::unique_ptr<QApplication> startApplication(int& argc, char* argv[],
                                               WindowScaling scaling = WindowScaling::Unscaled);

// The programs speak German whatever the system's language: Qt's German standard texts (file
// dialog, standard buttons) and German dates and numbers in every Qt dialog.
void speakGerman();
