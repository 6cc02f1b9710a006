// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The short table that kalmir-bericht prints on a terminal.
#pragma once

#include "evaluationresult.h"

#include <QString>

#include <cstdint>

// Name, participants, the eight area percentages ("–" for an area too few answered, see
// Disclosure), the notice when answers are missing and the files left out with their reasons;
// with `person` (scored by evaluateComparedPerson()), its percentages beside the team's and the
// sentence that says by which rule. Names are shown with terminalText(), never with control
// characters.
QString textSummary(const Evaluation& input, const Evaluation* person = nullptr,
                    std::uint64_t minimum = kMinimumGroupSize);
