// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// KALMIRAuswertung: evaluates the answer file of one respondent.
#include "KALMIRAusw.h"
#include "program.h"

int main(int argc, char* argv[]) {
    return runEvaluationProgram<Tkalmirauswfrm>(argc, argv,
                                                QStringLiteral("KALMIR Auswertung Dornhag"));
}
