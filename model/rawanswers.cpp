// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rawanswers.h"

#include "answerfile.h"
#include "groupscan.h"
#include "messages.h"
#include "nativename.h"

#include <QDir>
#include <QFileInfo>

bool addRawAnswers(const QString& path, bool withPath, RawAnswers& answers, QString* problem) {
    const QFileInfo info(path);
    if (!info.isDir()) {
        AnswerRecord record;
        if (!readAnswerRecord(path, record)) {
            *problem = unreadableFileText(path);
            return false;
        }
        if (const std::optional<SkippedFile> foreign = notAnswerFile(path, record)) {
            *problem = foreign->text();
            return false;
        }
        answers.files << displayFileName(withPath ? path : info.fileName());
        answers.records.push_back(record);
        return true;
    }
    const QString shownPrefix = withPath ? QDir::cleanPath(path) + QLatin1Char('/') : QString();
    const std::size_t before = answers.records.size();
    answers.skipped << readGroupFolder(
        path, [&answers, &shownPrefix](const QString& name, const AnswerRecord& record) {
            answers.files << shownPrefix + displayFileName(name);
            answers.records.push_back(record);
        });
    if (answers.records.size() == before) {
        *problem = nothingFoundText();
        return false;
    }
    return true;
}
