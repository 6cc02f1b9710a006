// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: arbitrary bytes as a questionnaire draft, the one file the questionnaire reads
// besides answer files. Whatever is read as a draft is written back to the same text and read
// again to the same draft; nothing else may crash, hang or leak.
#include "fuzzcheck.h"
#include "questionnairedraft.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QuestionnaireDraft> draft = parseDraft(bytes);
    if (!draft)
        return 0;
    require(draft->changed.isValid(), "Zeit gültig");
    require(draft->answers.answeredCount() <= kQuestionCount, "höchstens 96 Antworten");
    require(!draft->firstTyping || draft->paperForms(), "erste Eingabe nur bei Papierbögen");
    const QByteArray written = draftBytes(*draft);
    const std::optional<QuestionnaireDraft> again = parseDraft(written);
    require(again.has_value(), "geschriebener Entwurf wird gelesen");
    require(again->answers == draft->answers, "Antworten bleiben");
    require(again->file == draft->file && again->folder == draft->folder, "Pfade bleiben");
    require(draftBytes(*again) == written, "zweites Schreiben gleicht dem ersten");
    return 0;
}
