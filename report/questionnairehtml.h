// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The questionnaire as one web page that a team lead sends out: any current browser opens it from
// disk, the respondent answers the 96 statements, and the page hands over the answer file exactly
// as the questionnaire program writes it. Every style and script is inside the page, and its
// content security policy forbids every connection, so it reaches no network.
#pragma once

#include <QByteArray>
#include <QString>

// The longest title the page takes, in characters (Unicode code points: an emoji counts once),
// after white space is folded.
inline constexpr qsizetype kQuestionnaireTitleLimit = 200;

// The title as the page shows it: runs of white space, line breaks included, folded to one blank.
QString questionnaireTitleLine(const QString& title);

// The whole page in UTF-8. A non-empty `title` (such as "Team Nord, Herbst 2026") stands above
// the introduction and in the browser's tab; it goes into no answer file. The statements, the
// level names, the texts and the record's layout come from the model at the time of the call.
QByteArray questionnaireHtml(const QString& title);
