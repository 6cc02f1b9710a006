// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Check entry of a paper form: the form is typed twice, and the second typing is compared with
// the first statement by statement as it goes. Only a form on which both typings agree is saved.
#pragma once

#include "answersheet.h"

#include <array>
#include <cstdint>
#include <optional>

class CheckEntry {
public:
    // The second typing of the form whose first typing was `first`; nothing is agreed yet.
    explicit CheckEntry(const AnswerSheet& first);

    // The second typing gives `code` (kUnanswered or 0..4) for `question`. Returns true when the
    // typings agree on it: the code is the first typing's, or the same code was typed again while
    // the statement differed (the first typing was wrong). The statement then holds that code.
    // Returns false when they differ: the statement holds no code until the right one is typed.
    bool type(int question, std::int32_t code);

    // Ends the second typing. A statement the second typing passed over counts as left
    // unanswered there. Returns the first statement on which the typings differ, 0 when they
    // agree on every statement; agreed() is then the form to save.
    int finish();

    const AnswerSheet& first() const { return first_; }
    // The agreed code of every statement the typings agree on so far; the others unanswered.
    const AnswerSheet& agreed() const { return agreed_; }
    // While the typings of `question` differ: the second typing's code.
    std::optional<std::int32_t> difference(int question) const {
        return differences_[std::size_t(question - 1)];
    }
    bool isAgreed(int question) const { return done_[std::size_t(question - 1)]; }

private:
    AnswerSheet first_;
    AnswerSheet agreed_;
    std::array<bool, kQuestionCount> done_{};
    std::array<std::optional<std::int32_t>, kQuestionCount> differences_{};
};
