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
// The group's outcomes without bars, and its notice when any answer was missing.
QString nothingFoundText();
QString notEnoughText();
QString missingAnswersText();
// The one message for the `count` unreadable files left once the user ended the series.
QString furtherUnreadableText(qsizetype count);

// What a report or a window says where a team's distributions would stand but the team has fewer
// than `minimum` participants.
QString distributionsWithheldText(std::uint64_t minimum);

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
