// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rawanswers.h"

#include "answerfile.h"
#include "groupscan.h"
#include "messages.h"
#include "nativefolder.h"
#include "nativename.h"

#include <QDir>
#include <QFileInfo>

bool addRawAnswers(const QString& path, bool withPath, const RawAnswerRow& row,
                   QList<SkippedFile>& skipped, QString* problem) {
    // A path that is not a folder is read as a single answer file. It must read as a record and
    // pass notAnswerFile(); otherwise the call fails with that message and no row is added.
    if (!isFolder(path)) {
        AnswerRecord record;
        if (!readAnswerRecord(path, record)) {
            *problem = unreadableFileText(path);
            return false;
        }
        if (const std::optional<SkippedFile> foreign = notAnswerFile(path, record)) {
            *problem = foreign->text();
            return false;
        }
        row(displayFileName(withPath ? path : QFileInfo(path).fileName()), record);
        return true;
    }
    // With `withPath`, each file of the folder is shown as the cleaned folder path, a slash and
    // its name, so "a//b/" and "x" give "a/b/x". Without it, each file is shown by its bare name.
    const QString shownPrefix = withPath ? QDir::cleanPath(path) + QLatin1Char('/') : QString();
    // Counts the rows handed on. A folder whose files were all skipped still adds them to
    // `skipped`, but the call fails with nothingFoundText().
    std::size_t rows = 0;
    skipped << readGroupFolder(
        path, [&row, &rows, &shownPrefix](const QString& name, const AnswerRecord& record) {
            row(shownPrefix + displayFileName(name), record);
            ++rows;
        });
    if (rows == 0) {
        *problem = nothingFoundText();
        return false;
    }
    return true;
}

// Name and record are appended together, so files[i] always names records[i]. A failed call adds
// no row, because it only fails before any row or when the folder gave none.
bool addRawAnswers(const QString& path, bool withPath, RawAnswers& answers, QString* problem) {
    return addRawAnswers(
        path, withPath,
        [&answers](const QString& file, const AnswerRecord& record) {
            answers.files << file;
            answers.records.push_back(record);
        },
        answers.skipped, problem);
}
