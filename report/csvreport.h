// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The values of one evaluation for German spreadsheets: UTF-8 with byte-order mark, ';' between
// fields, decimal comma, CR LF line ends, one header row, then per area one "Bereich" row
// followed by one "Aussage" row per statement in catalogue order.
#pragma once

#include "evaluationresult.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>

// The UTF-8 byte-order mark that every CSV file starts with, so that spreadsheets read UTF-8.
inline constexpr char kCsvByteOrderMark[] = "\xEF\xBB\xBF";

// `text` as one field: in quotes, with '"' doubled, when it holds ';', '"' or a line break.
QString csvField(const QString& text);

// Rows of fields as the project's CSV files hold them: UTF-8 with byte-order mark, ';' between
// fields, a field with ';', '"' or a line break in quotes, CR LF after every row.
QByteArray csvDocument(const QList<QStringList>& rows);

// The header row's columns: Art, Nr, Bereich, Text, Prozent, Antworten, the five answer levels
// by name, "keine Antwort", "Streuung"; with a person also "Person Prozent" and "Person
// Antwort".
QStringList csvColumns(bool withPerson);

// The file's content for an evaluated input. Prozent is the area's bar or the statement's gauge,
// Antworten the answers taken (the divisor of bar and gauge), the level columns with "keine
// Antwort" add up to the participants (per statement) or to participants × statements (per
// area), Streuung is the standard deviation of the chosen levels with two decimals. What a team's
// Disclosure with `minimum` holds back (Prozent, the five levels and Streuung of a statement or an
// area too few answered) stays empty, and a row "Hinweis" says why in its Text. With `person`
// (scored by evaluateComparedPerson()), its percentages (empty where it gave no answer) and
// answers, and a row "Hinweis" with the rule it is scored by. A team's files left out follow, one
// row "Hinweis" each with its reason.
QByteArray csvReport(const Evaluation& input, const Evaluation* person = nullptr,
                     std::uint64_t minimum = kMinimumGroupSize);
