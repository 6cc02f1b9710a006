// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Pooling every answer file of a folder: the group evaluation's scan, without any window.
#pragma once

#include "accumulate.h"
#include "distribution.h"
#include "kalmirGLOBAL.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

struct GroupScanResult {
    GroupScores scores;
    QuestionAnsweredTable answered;
    // Per question the sum of the non-negative answer codes over all pooled files, in the
    // answer record's layout; every other byte is zero.
    AnswerRecord questionSum{};
    std::uint64_t participantCount = 0;
    // False as soon as a pooled file holds a negative code for any question.
    bool allAnswered = true;
    // The names of the files that could not be read, in scan order (see nativename.h).
    QStringList unreadable;
    // Per question how the pooled files answered it.
    AnswerDistribution distribution;
};

// Adds one answer record to the pool, as the scan adds every file it reads.
void poolRecord(const AnswerRecord& record, GroupScanResult& result);

// Pictures of earlier runs stay out of the scan: any name containing ".jpg" (case-sensitive).
bool isPictureName(const QString& name);

// Reads and pools every answer file of `folder` in name order, each file relative to the open
// folder. The names considered are those of regular files (a symbolic link counts when its
// target is one) that do not start with "." and do not contain ".jpg"; nothing inside
// subfolders. They are sorted by their bytes as the system stores them, which for valid UTF-8 is
// the order of the characters' code points; a name that is not valid UTF-8 is held with escaped
// bytes (see nativename.h), so that every file of the folder is read or reported. A file that
// several names point at (links) is read once, under the first of them.
GroupScanResult scanGroupFolder(const QString& folder);
// The same, calling `progress` once for every name of the folder, so that a caller can keep its
// windows alive during a long scan.
GroupScanResult scanGroupFolder(const QString& folder, const std::function<void()>& progress);

// Reads every answer file of `folder` that the group pools, by the same rules and in the same
// order as scanGroupFolder(), and hands each to `pooled` with its name (with escaped bytes, see
// nativename.h). Calls `progress` once for every name of the folder. Returns the names of the
// files that could not be read, in scan order.
QStringList readGroupFolder(
    const QString& folder,
    const std::function<void(const QString& name, const AnswerRecord& record)>& pooled,
    const std::function<void()>& progress = [] {});

// True when the group gave no answer at all in some area, so that no bar can be computed.
bool hasUnansweredArea(const GroupScores& scores);
