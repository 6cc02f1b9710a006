// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The texts a user reads about an evaluation, in one place for every face that shows them: the
// programs' message boxes, the reports and the command lines.
#pragma once

#include <QString>

#include <cstdint>

// The single evaluation's answer file cannot be read.
QString fileNotOpenedText();
// One file of a folder (or a report's input) that cannot be read, with undecodable bytes shown
// readably (see nativename.h).
QString unreadableFileText(const QString& name);
// "… ist weder Datei noch Ordner.": a path given that names nothing.
QString missingPathText(const QString& path);
// A file of 432 bytes or more that holds a code no questionnaire writes: "<name> ist keine
// Antwortdatei: Aussage <statement> hat den Wert <code>".
QString notAnswerFileText(const QString& name, int statement, std::int32_t code);
// The single program's refusal of such a file, with what to choose instead.
QString refusedAnswerFileText(const QString& name, int statement, std::int32_t code);
// The group's outcomes without bars, and its notice when any answer was missing.
QString nothingFoundText();
QString notEnoughText();
QString missingAnswersText();
// The one message for the `count` unreadable files left once the user ended the series.
QString furtherUnreadableText(qsizetype count);
// The same where some of the files left are no answer files.
QString furtherSkippedText(qsizetype count);

// What a report or a window says where a team's distributions would stand but the team has fewer
// than `minimum` participants.
QString distributionsWithheldText(std::uint64_t minimum);

// What a report says where values of a team are left out because too few answered: a statement
// needs `minimum` answers, an area `minimum` participants with answers in it.
QString valuesWithheldText(std::uint64_t minimum);

// What a comparison says about the person beside the team: scored as a team of one, so that an
// open statement is left out as in the team, not counted as 0 points as in the person's own
// evaluation.
QString comparisonRuleText();

// "Datei <name> kann nicht erstellt werden", without a full stop: a picture's or a report's
// file that cannot be written.
QString cannotCreateText(const QString& name);
// The same with the reason, full stop included: "Datei <name> kann nicht erstellt werden:
// <reason>."
QString cannotCreateText(const QString& name, const QString& reason);

// A report's file whose content cannot be made (no painter for its pages).
QString reportNotMadeText(const QString& name);

// The system's text for the errno value `error`, in the user's language where it has one.
QString systemErrorText(int error);
