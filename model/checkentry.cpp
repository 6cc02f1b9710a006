// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkentry.h"

CheckEntry::CheckEntry(const AnswerSheet& first)
    : first_(first) {}

bool CheckEntry::type(int question, std::int32_t code) {
    // Statements are numbered from 1, so question 1 uses slot 0 of done_ and differences_.
    const std::size_t i = std::size_t(question - 1);
    // The typings agree when the code matches the first typing, or when the second typing repeats
    // the code it gave while the statement differed. For example, first 2, then typed 3, stores
    // difference 3 and returns false; typing 3 again agrees on 3.
    if (code == first_.code(question) || differences_[i] == code) {
        agreed_.setCode(question, code);
        done_[i] = true;
        differences_[i].reset();
        return true;
    }
    // A differing code clears any earlier agreement and is kept for comparison with the next
    // typing of this statement.
    agreed_.setCode(question, kUnanswered);
    done_[i] = false;
    differences_[i] = code;
    return false;
}

int CheckEntry::finish() {
    for (int question = 1; question <= kQuestionCount; ++question) {
        const std::size_t i = std::size_t(question - 1);
        if (done_[i])
            continue;
        // A pending difference stays; a statement never typed the second time is unanswered there.
        if (!differences_[i] && type(question, kUnanswered))
            continue;
        // This statement still differs, either from an earlier typing or because the first typing
        // answered it and it was never typed the second time.
        return question;
    }
    return 0;
}
