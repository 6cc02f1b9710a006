// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The printable report of one evaluation: A4 portrait, German, text as text and every chart as
// vector drawing. Page 1: name, date, participants, the missing-answers notice and the area
// chart in the result window's colours; for a team a page "Wo das Team sich uneinig ist"; then
// per area its statements in catalogue order with their percentage bars and, for a team, the
// answer levels as one stacked bar with the counts. With a person (scored by
// evaluateComparedPerson(), which a sentence says), its bars stand beside the team's and its
// level is marked on every statement's levels. What a team's Disclosure with `minimum` holds back
// (a statement's percent, levels, spread and place in the rankings; an area's percent) shows "–"
// or is left out, with the sentence why. The files left out are named with their reasons.
#pragma once

#include "evaluationresult.h"

#include <QByteArray>

#include <cstdint>

class QPagedPaintDevice;

// Paints the report of an evaluated input onto `device` (a PDF writer or a printer), starting on
// its current page; false when the device cannot be painted on. Needs a QGuiApplication (fonts),
// but no display.
bool paintReport(QPagedPaintDevice& device, const Evaluation& input,
                 const Evaluation* person = nullptr, std::uint64_t minimum = kMinimumGroupSize);

// The report as the bytes of a PDF file; empty when it cannot be made.
QByteArray pdfReport(const Evaluation& input, const Evaluation* person = nullptr,
                     std::uint64_t minimum = kMinimumGroupSize);
