// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The printed questionnaire: A4 portrait, real text, black on white. Title, introduction and
// instructions, a line for the form number that check entry goes by, then the 96 statements in
// number order, each with five boxes under the level names. No statement is split across a page
// break; every page repeats the boxes' heads and has a line for the form number in its footer.
#pragma once

#include <QByteArray>

class QPagedPaintDevice;

// Paints the questionnaire onto `device` (a PDF writer or a printer), from its current page on;
// false when the device cannot be painted on. Needs a QGuiApplication (fonts), but no display.
bool paintQuestionnaire(QPagedPaintDevice& device);

// The questionnaire as the bytes of a PDF file.
QByteArray questionnairePdf();
