// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// What the questionnaire tells a respondent before the 96 statements, in one wording for every
// form it takes: the program's window, the printed form and the web page.
#pragma once

#include <QString>
#include <QStringList>

// Where the questionnaire is filled in.
enum class QuestionnaireMedium { Screen, Paper, Browser };

// "KALMIR-Fragebogen zur Selbstbewertung im Projektmanagement".
QString questionnaireTitle();

// The introduction, one paragraph per entry: what is asked, the five levels (named as
// answerLevelNames names them), that the answers hold no name, and how they reach the team lead.
QStringList questionnaireIntroduction(QuestionnaireMedium medium);

// How the keyboard answers: part of the introduction on screen; the web page shows it where a
// keyboard is likely and questionnaireTouchHint() on a touch screen instead, after the second
// paragraph of its introduction.
QString questionnaireKeyHint();
QString questionnaireTouchHint();

// One sentence on what to do with a saved answer file.
QString answerFileReturnText();
