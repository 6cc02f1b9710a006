// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "answersheet.h"

#include "answerfile.h"
#include "atomicfile.h"
#include "nativename.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

// The index is not checked, so question must lie in 1..kQuestionCount. Any code that
// isQuestionnaireCode rejects is stored as unanswered, so codes_ only ever holds -1..4.
void AnswerSheet::setCode(int question, std::int32_t code) {
    codes_[std::size_t(question - 1)] = isQuestionnaireCode(code) ? code : kUnanswered;
}

int AnswerSheet::answeredCount() const {
    return int(std::count_if(codes_.begin(), codes_.end(),
                             [](std::int32_t code) { return code != kUnanswered; }));
}

QList<int> AnswerSheet::openQuestions() const {
    QList<int> open;
    for (int question = 1; question <= kQuestionCount; ++question)
        if (code(question) == kUnanswered)
            open << question;
    return open;
}

// Walks forward cyclically over all kQuestionCount slots and checks `question` itself last. With
// 96 questions and question 96, step 1 gives (95+1)%96+1 = 1. A `question` of 0 also starts the
// search at 1.
int AnswerSheet::nextOpen(int question) const {
    for (int step = 1; step <= kQuestionCount; ++step) {
        const int candidate = (question - 1 + step) % kQuestionCount + 1;
        if (code(candidate) == kUnanswered)
            return candidate;
    }
    return 0;
}

// The answers are copied in first, then stampRecord fills in header and trailer from `origin`.
AnswerRecord AnswerSheet::record(const RecordOrigin& origin) const {
    AnswerRecord record;
    record.answers = codes_;
    stampRecord(record, origin);
    return record;
}

// Questions whose codes are rejected keep the kUnanswered that the constructor filled in. They are
// appended to `invalid` in ascending order, after whatever it already holds.
AnswerSheet AnswerSheet::fromRecord(const AnswerRecord& record, QList<int>* invalid) {
    AnswerSheet sheet;
    for (int question = 1; question <= kQuestionCount; ++question) {
        const std::int32_t code = record.code(question);
        if (isQuestionnaireCode(code))
            sheet.setCode(question, code);
        else if (invalid != nullptr)
            *invalid << question;
    }
    return sheet;
}

// The level codes run from 0 to one below the number of answerLevelNames, and kUnanswered sits
// just below that range.
bool isQuestionnaireCode(std::int32_t code) {
    return code >= kUnanswered && code < std::int32_t(answerLevelNames.size());
}

QString levelName(std::int32_t code) {
    if (code >= 0 && code < std::int32_t(answerLevelNames.size()))
        return QString::fromUtf8(answerLevelNames[std::size_t(code)]);
    return QStringLiteral("keine Antwort");
}

// Sorting lets unordered input form runs. Only runs of three or more become ranges, so [3,1,2,7,8]
// gives "1–3, 7, 8". A duplicate ends a run, so [5,5] gives "5, 5".
QString statementList(const QList<int>& questions) {
    QList<int> sorted = questions;
    std::sort(sorted.begin(), sorted.end());
    QStringList parts;
    for (qsizetype i = 0; i < sorted.size();) {
        qsizetype end = i;
        while (end + 1 < sorted.size() && sorted[end + 1] == sorted[end] + 1)
            ++end;
        if (end - i >= 2) {
            parts << QStringLiteral("%1\u2013%2").arg(sorted[i]).arg(sorted[end]);
        } else {
            for (qsizetype k = i; k <= end; ++k)
                parts << QString::number(sorted[k]);
        }
        i = end + 1;
    }
    return parts.join(QStringLiteral(", "));
}

QString openStatementsQuestion(const QList<int>& open, const QString& action) {
    const QString count =
        open.size() == 1 ? QStringLiteral("1 Aussage ist nicht beantwortet")
                         : QStringLiteral("%1 Aussagen sind nicht beantwortet").arg(open.size());
    return QStringLiteral("%1: %2. Trotzdem %3?").arg(count, statementList(open), action);
}

QString invalidCodesNotice(const QList<int>& questions) {
    const QString which =
        questions.size() == 1
            ? QStringLiteral("Bei Aussage %1 enthält die Datei einen ungültigen Wert")
            : QStringLiteral("Bei den Aussagen %1 enthält die Datei ungültige Werte");
    return which.arg(statementList(questions)) +
           QStringLiteral(" (erlaubt sind nur die fünf Stufen und „keine Antwort“). Diese "
                          "Aussagen erscheinen als nicht beantwortet; beim Speichern werden sie "
                          "so geschrieben, wenn Sie sie nicht beantworten.");
}

// `existed` is set on every path, including success and non-EEXIST errors, where it is false.
bool writeAnswerRecord(const QString& path, const AnswerRecord& record, bool replace,
                       QString* reason, bool* existed) {
    const QByteArray bytes = recordBytes(record);
    const int error = writeFileAtomically(path, bytes, {.sync = true, .replace = replace});
    if (existed != nullptr)
        *existed = error == EEXIST;
    if (error != 0) {
        if (reason != nullptr)
            *reason = writeFailureReason(error);
        return false;
    }
    AnswerRecord back;
    // Comparing the re-read bytes with the written ones catches a write that landed but reads back
    // differently, not just one that fails to read.
    if (!readAnswerRecord(path, back) || recordBytes(back) != bytes) {
        // A new name is given back, so that a failed save is never a file counted later; a
        // replaced file is gone either way.
        if (!replace)
            ::unlink(nativeFileName(path).constData());
        if (reason != nullptr)
            *reason = QStringLiteral("die gespeicherte Datei lässt sich nicht wieder lesen");
        return false;
    }
    return true;
}

// Numbers below 100 are zero-padded to three digits. Larger ones keep all their digits, so 1000
// gives "Bogen-1000.dat".
QString paperFormName(int number) {
    return QStringLiteral("Bogen-%1.dat").arg(number, 3, 10, QLatin1Char('0'));
}

// A `from` below 1 is raised to 1, and the loop stops at the first name for which entryExists is
// false.
int nextFreePaperForm(const QString& folder, int from) {
    const QDir dir(folder);
    int number = std::max(from, 1);
    while (entryExists(dir.filePath(paperFormName(number))))
        ++number;
    return number;
}

bool savePaperForm(const QString& folder, const AnswerRecord& record, int& number,
                   QString* reason) {
    const QDir dir(folder);
    // Another program may take names meanwhile; each name is only ever taken where it is free.
    constexpr int kAttempts = 1000;
    // Each attempt writes with replace false, so a name taken since the scan fails with EEXIST
    // instead of being overwritten.
    int candidate = nextFreePaperForm(folder, number);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        QString why;
        bool existed = false;
        // The number tried, also when the write fails, so that a message names that form.
        number = candidate;
        if (writeAnswerRecord(dir.filePath(paperFormName(candidate)), record, false, &why,
                              &existed))
            return true;
        // Only a clash with an existing name leads to a retry. Any other write error ends the save
        // at once with that error's reason.
        if (!existed) {
            if (reason != nullptr)
                *reason = why;
            return false;
        }
        // The search resumes past the clashing number, so no name is tried twice.
        candidate = nextFreePaperForm(folder, candidate + 1);
    }
    // After 1000 clashes in a row the save gives up, reporting the same reason a clash would.
    if (reason != nullptr)
        *reason = writeFailureReason(EEXIST);
    return false;
}
