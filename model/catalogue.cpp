// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue.h"

#include <cassert>

// Entry i holds area i + 1, as areaInfo's index area - 1 needs. The points are five times the
// question count (14 gives 70), and the counts add up to 96. Area 7's chart label breaks its two
// parts with a carriage return.
const std::array<AreaInfo, kAreaCount> AreaTable{{
    {1, "Strukturkompetenz", "Strukturkompetenz", "-1Struktur.jpg", 14, 70},
    {2, "Prozesskompetenz", "Prozesskompetenz", "-2Prozess.jpg", 16, 80},
    {3, "Umsetzungskompetenz", "Umsetzungskompetenz", "-3Umsetzung.jpg", 17, 85},
    {4, "PM-Standards", "PM-Standards", "-4PM-Standards.jpg", 7, 35},
    {5, "Lernkompetenz", "Lernkompetenz", "-5Lern.jpg", 11, 55},
    {6, "TOOLing", "TOOLing", "-6TOOLing.jpg", 9, 45},
    {7, "Schnittstelle Linie-Projekt", "Schnittstelle\rLinie-Projekt", "-7Linie-Projekt.jpg", 14,
     70},
    {8, "Technik", "Technik", "-8Technik.jpg", 8, 40},
}};

const AreaInfo& areaInfo(int area) {
    // Callers must pass 1..8; the assert checks this only when NDEBUG is not defined.
    assert(area >= 1 && area <= kAreaCount);
    return AreaTable[static_cast<std::size_t>(area - 1)];
}

const QuestionInfo& questionInfo(int question) {
    assert(question >= 1 && question <= kQuestionCount);
    return QuestionCatalogue[static_cast<std::size_t>(question - 1)];
}

int areaOfQuestion(int question) {
    return questionInfo(question).area;
}

// The result follows catalogue order, and an unknown area gives an empty vector.
std::vector<int> questionsOfArea(int area) {
    std::vector<int> result;
    for (const QuestionInfo& q : QuestionCatalogue) {
        if (q.area == area)
            result.push_back(q.number);
    }
    return result;
}

QString statementText(int question) {
    const QuestionInfo& info = questionInfo(question);
    // The first line starts with the number right-aligned in two places, a full stop and a blank.
    QString text = QString::fromUtf8(info.lines[0]).mid(4);
    for (int line = 1; line < info.lineCount; ++line) {
        const QString next = QString::fromUtf8(info.lines[std::size_t(line)]).trimmed();
        // "abge-" + "stimmt" is one word; "PM-" + "Standards" and "und -mitgliedern" keep theirs.
        if (text.endsWith(QLatin1Char('-')) && !next.isEmpty() && next.front().isLower())
            text.chop(1);
        else if (!text.endsWith(QLatin1Char('-')))
            text += QLatin1Char(' ');
        text += next;
    }
    return text;
}
