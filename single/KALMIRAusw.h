// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The single evaluation program's result window and its evaluation flow.
#pragma once

#include "accumulate.h"
#include "resultwindow.h"

// The respondent's points per competence area, filled by the evaluation flow.
namespace KALMIRAusw {
// The respondent's points per area, filled by the evaluation flow; this program's own, so that
// nothing clashes with the group program's counters of the same name.
extern SingleScores areaTotal;
// Sets them back to their state at program start (used between test cases).
void resetCounters();
} // namespace KALMIRAusw

class Tkalmirauswfrm : public ResultWindow {
    Q_OBJECT
public:
    explicit Tkalmirauswfrm(QWidget* parent = nullptr, ChartBuild build = ChartBuild::WithWindow);

protected:
    // Shows the information window, lets the user choose the answer file, asks whether pictures
    // are to be saved, reads and scores the file and adds one bar per area. Only the first call
    // does anything.
    void FormActivate() override;
};
