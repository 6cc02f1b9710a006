// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a report file safely (see atomicfile.h), with the German message when it fails.
#pragma once

#include <QByteArray>
#include <QString>

// Writes `content` to `path`. On failure returns false and sets `message` to
// "Datei <path> kann nicht erstellt werden: <reason>.", or for an empty `content` (a document
// that could not be made) to reportNotMadeText; nothing is left under `path` then but an earlier
// file of that name.
bool saveReportFile(const QString& path, const QByteArray& content, QString* message);
