// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The short table that kalmir-bericht prints on a terminal.
#pragma once

#include "evaluationresult.h"

#include <QString>

// Name, participants, the eight area percentages, the notice when answers are missing and the
// unreadable files; with `person`, its percentages beside the team's. Names are shown with
// terminalText(), never with control characters.
QString textSummary(const Evaluation& input, const Evaluation* person = nullptr);
