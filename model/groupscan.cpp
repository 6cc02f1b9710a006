// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "groupscan.h"

#include "answerfile.h"
#include "nativefolder.h"
#include "nativename.h"

#include <QLocale>

#include <algorithm>
#include <set>
#include <utility>

QStringList listGroupFolder(const QString& folder) {
    QStringList names;
    for (const NativeFolder::Entry& entry : NativeFolder(folder).regularFiles())
        names << fileNameFromNative(entry.name);
    return names;
}

bool isPictureName(const QString& name) {
    return name.contains(QLatin1String(".jpg"), Qt::CaseSensitive);
}

GroupScanResult ScanGroupFolder(const QString& folder) {
    GroupScanResult result;
    const NativeFolder open(folder);
    // Each file counts once, under the first of its names, however many names point at it.
    std::set<std::pair<dev_t, ino_t>> seen;
    for (const NativeFolder::Entry& entry : open.regularFiles()) {
        const QString name = fileNameFromNative(entry.name);
        if (isPictureName(name) || !seen.insert({entry.device, entry.inode}).second)
            continue;
        AnswerRecord record;
        if (!ReadAnswerRecordAt(open.fd(), entry.name, record)) {
            result.unreadable << name;
            continue;
        }
        ++result.participantCount;
        AccumulateRecord(record, result.scores, result.answered);
        result.distribution.add(record);
        for (int n = 1; n <= kQuestionCount; ++n) {
            const std::int32_t code = record.code(n);
            if (code < 0) {
                result.allAnswered = false;
                continue;
            }
            // Wraps instead of overflowing for nonsense codes.
            result.questionSum.code(n) =
                static_cast<std::int32_t>(static_cast<std::uint32_t>(result.questionSum.code(n)) +
                                          static_cast<std::uint32_t>(code));
        }
    }
    return result;
}

bool hasUnansweredArea(const GroupScores& scores) {
    return std::any_of(scores.areaAnswered.begin(), scores.areaAnswered.end(),
                       [](std::uint32_t count) { return count == 0; });
}

QString unreadableFileText(const QString& name) {
    return QStringLiteral("Datei %1 lässt sich nicht öffnen").arg(displayFileName(name));
}

QString furtherUnreadableText(qsizetype count) {
    if (count == 1)
        return QStringLiteral("Eine weitere Datei lässt sich nicht öffnen.");
    return QStringLiteral("Weitere %1 Dateien lassen sich nicht öffnen.")
        .arg(QLocale(QLocale::German).toString(count));
}
