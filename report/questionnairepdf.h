// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The printed questionnaire: A4 portrait, real text, black on white. Title, introduction and
// instructions (also how to correct a cross), a line for the form number that check entry goes
// by, then the 96 statements in number order, each with five boxes under the level names and
// their numbers 1 to 5, the keys that type them in. No statement is split across a page break;
// every page repeats the boxes' heads and the title line, if there is one, and has a line for
// the form number in its footer.
#pragma once

#include <QByteArray>
#include <QString>

class QPagedPaintDevice;

// Paints the questionnaire onto `device` (a PDF writer or a printer), from its current page on;
// false when the device cannot be painted on. Needs a QGuiApplication (fonts), but no display.
// A non-empty `title` (team, round, return date: "Team Nord, Herbst 2026, zurück bis 20.11.")
// stands at the top of every page, folded to one line as questionnaireTitleLine() does.
bool paintQuestionnaire(QPagedPaintDevice& device, const QString& title = {});

// The questionnaire as the bytes of a PDF file.
QByteArray questionnairePdf(const QString& title = {});
