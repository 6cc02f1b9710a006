// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The answers of one questionnaire while it is being filled in, the record they are saved as,
// and the names of typed-in paper forms. QtCore only: the questionnaire window shows and asks,
// everything it saves is decided here.
#pragma once

#include "kalmirGLOBAL.h"
#include "recordformat.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// Per statement the code of its chosen level (0 "fast nie" .. 4 "fast immer") or kUnanswered.
class AnswerSheet {
public:
    AnswerSheet() { codes_.fill(kUnanswered); }

    // The code of `question` (1..96).
    std::int32_t code(int question) const { return codes_[std::size_t(question - 1)]; }
    // Sets `question` to `code`, one of kUnanswered and 0..4.
    void setCode(int question, std::int32_t code);

    int answeredCount() const;
    // The unanswered statements in number order.
    QList<int> openQuestions() const;
    // The first unanswered statement after `question`, going on at 1 after 96; 0 when every
    // statement is answered.
    int nextOpen(int question) const;

    // These answers as a record whose header and trailer are stamped with `origin`.
    AnswerRecord record(const RecordOrigin& origin) const;
    // The answers of `record`. A code outside -1..4 (which no questionnaire writes) becomes
    // unanswered; its statement is listed in `invalid` when given.
    static AnswerSheet fromRecord(const AnswerRecord& record, QList<int>* invalid = nullptr);

    bool operator==(const AnswerSheet&) const = default;

private:
    std::array<std::int32_t, kQuestionCount> codes_{};
};

// Whether `code` is one the questionnaire writes: kUnanswered or a level 0..4.
bool isQuestionnaireCode(std::int32_t code);

// The level's name from answerLevelNames for a code 0..4, "keine Antwort" for any other.
QString levelName(std::int32_t code);

// Statement numbers for a message, ascending, runs of three or more as a range:
// "12, 40, 77", "1–40, 45".
QString statementList(const QList<int>& questions);

// "3 Aussagen sind nicht beantwortet: 12, 40, 77. Trotzdem <action>?", "1 Aussage ist …".
QString openStatementsQuestion(const QList<int>& open,
                               const QString& action = QStringLiteral("speichern"));

// The notice for a file whose codes at `questions` are outside -1..4.
QString invalidCodesNotice(const QList<int>& questions);

// Writes `record` to `path` safely and durably (atomically, synced to disk), replacing an
// existing file only with `replace`, and reads it back; a new file that does not read back as
// written is removed again. On failure returns false with the German reason in `reason`, and
// `existed` tells whether it failed because something stands under the name (without `replace`).
bool writeAnswerRecord(const QString& path, const AnswerRecord& record, bool replace,
                       QString* reason, bool* existed = nullptr);

// The name of typed-in paper form `number`: "Bogen-001.dat" (three digits at least).
QString paperFormName(int number);
// The smallest number from `from` on whose paper form name is free in `folder`.
int nextFreePaperForm(const QString& folder, int from = 1);
// Saves `record` in `folder` under the first free paper form name from `number` on, never
// replacing a file, not even one that appears while it is written. `number` is then the number
// used, or on failure the one that failed, with the reason in `reason`.
bool savePaperForm(const QString& folder, const AnswerRecord& record, int& number, QString* reason);
