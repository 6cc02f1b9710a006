// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The group evaluation program's result window and its evaluation flow.
#pragma once

#include "accumulate.h"
#include "resultwindow.h"

#include <cstdint>

class Tkalmirauswginfofrm;

// The group's counters, filled by the evaluation flow: points and answered questions per area,
// per question the sum of the answer codes, and the number of files pooled.
namespace KALMIRAuswg {
extern GroupScores areaTotal;
extern AnswerRecord questionSum;
extern std::uint64_t participantCount;
// Sets them back to their state at program start (used between test cases).
void resetCounters();
} // namespace KALMIRAuswg

class Tkalmirauswgfrm : public ResultWindow {
    Q_OBJECT
public:
    explicit Tkalmirauswgfrm(QWidget* parent = nullptr, ChartBuild build = ChartBuild::WithWindow);

protected:
    // Asks whether pictures are to be saved, lets the user choose any file of the group's
    // folder, pools every answer file there and adds one bar per area with the number of
    // participants. Only the first call does anything.
    void FormActivate() override;

private:
    Tkalmirauswginfofrm* info_;
};
