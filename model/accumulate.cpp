// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accumulate.h"

#include "catalogue.h"

namespace {

// Maps a 1-based block to its first question number; with blocks of 24, block 3 gives 24 * 2 + 1 =
// 49.
int firstQuestionOf(int block) {
    return kBlockSize * (block - 1) + 1;
}

} // namespace

void AccumulateBlock(int block, const AnswerRecord& record, SingleScores& scores,
                     QuestionAnsweredTable& answered) {
    const int first = firstQuestionOf(block);
    // Zeroed before counting, so after this call each question of the block holds 1 when answered
    // and 0 otherwise, whatever earlier records left there.
    for (int n = first; n < first + kBlockSize; ++n)
        answered[n] = 0;
    for (int n = first; n < first + kBlockSize; ++n) {
        const std::int32_t code = record.code(n);
        if (code == kUnanswered)
            continue;
        // Areas are numbered from 1, so area 1 uses index 0.
        auto& total = scores.areaTotal[static_cast<std::size_t>(areaOfQuestion(n) - 1)];
        // 16-bit arithmetic modulo 65,536: a code of -2 takes one point off.
        total = static_cast<std::uint16_t>(total + static_cast<std::uint32_t>(code) + 1u);
        answered[n] += 1;
    }
}

// No reset here: the answered counts and area totals keep adding up over all records of the group.
void AccumulateBlock(int block, const AnswerRecord& record, GroupScores& scores,
                     QuestionAnsweredTable& answered) {
    const int first = firstQuestionOf(block);
    for (int n = first; n < first + kBlockSize; ++n) {
        const std::int32_t code = record.code(n);
        if (code == kUnanswered)
            continue;
        const auto area = static_cast<std::size_t>(areaOfQuestion(n) - 1);
        // Unsigned arithmetic, so that out-of-range codes wrap instead of overflowing.
        scores.areaTotal[area] += static_cast<std::uint32_t>(code) + 1u;
        scores.areaAnswered[area] += 1;
        answered[n] += 1;
    }
}
