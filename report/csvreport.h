// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The values of one evaluation for German spreadsheets: UTF-8 with byte-order mark, ';' between
// fields, decimal comma, CR LF line ends, one header row, then per area one "Bereich" row
// followed by one "Aussage" row per statement in catalogue order.
#pragma once

#include "evaluationresult.h"

#include <QByteArray>
#include <QStringList>

// The header row's columns: Art, Nr, Bereich, Text, Prozent, Antworten, the five answer levels
// by name, "keine Antwort", "ungültig", "Streuung"; with a person also "Person Prozent" and
// "Person Antwort".
QStringList csvColumns(bool withPerson);

// The file's content for an evaluated input. Prozent is the area's bar or the statement's gauge,
// Antworten the records the accumulation takes as answers (the divisor of bar and gauge), the
// level columns with "keine Antwort" and "ungültig" add up to the participants (per statement)
// or to participants × statements (per area), Streuung is the standard deviation of the chosen
// levels with two decimals.
QByteArray csvReport(const Evaluation& input, const Evaluation* person = nullptr);
