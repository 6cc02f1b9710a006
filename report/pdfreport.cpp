// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdfreport.h"

#include "catalogue.h"
#include "distribution.h"
#include "kalmirlook.h"
#include "messages.h"
#include "pdfpage.h"
#include "reportformat.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The person's colour is used for its percentage bars and its series in the area chart.
const QColor kPersonColour(230, 140, 20);
// These are indexed by answer level 0..4. Levels 0 and 4 are dark, so their counts are written in
// white further down.
const std::array<QColor, kLevelCount> kLevelColours{
    QColor(192, 57, 43), QColor(235, 150, 80), QColor(205, 205, 205), QColor(110, 160, 215), kNavy};

// The five levels of one statement as one stacked bar, each part with its count; the level the
// person chose (0..4, or -1) is marked with a frame and a triangle above it.
void drawLevelBar(QPainter& p, const QRectF& rect, const QuestionDistribution& d,
                  int personLevel = -1) {
    // Each part's width is its share of all level answers, and x moves on by that width. For
    // example, counts {2, 3, 0, 4, 1} in 130 points give 26, 39, 0, 52 and 13. A total of zero
    // leaves only the white frame.
    const std::uint64_t total = d.levelAnswers();
    p.setPen(QPen(QColor(160, 160, 160), 0.5));
    p.setBrush(Qt::white);
    p.drawRect(rect);
    double x = rect.left();
    p.setFont(reportFont(6));
    for (int level = 0; level < kLevelCount; ++level) {
        const std::uint64_t count = d.levels[std::size_t(level)];
        const double width = total == 0 ? 0.0 : rect.width() * double(count) / double(total);
        const QRectF part(x, rect.top(), width, rect.height());
        if (width > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(kLevelColours[std::size_t(level)]);
            p.drawRect(part);
            const QString label = QString::number(count);
            // A count is written only when it fits into its part with 2 points to spare.
            if (p.fontMetrics().horizontalAdvance(label) + 2 <= width) {
                p.setPen(level == 0 || level == 4 ? Qt::white : Qt::black);
                p.drawText(part, Qt::AlignCenter, label);
            }
        }
        // A chosen level with no answers has a part of width zero. It still gets its frame and
        // triangle at the boundary where that part would be.
        if (level == personLevel) {
            const double middle = x + width / 2;
            p.setPen(QPen(Qt::black, 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(part.adjusted(0, -0.6, 0, 0.6));
            QPainterPath triangle;
            triangle.moveTo(middle - 3, rect.top() - 5);
            triangle.lineTo(middle + 3, rect.top() - 5);
            triangle.lineTo(middle, rect.top() - 1);
            triangle.closeSubpath();
            p.fillPath(triangle, Qt::black);
        }
        x += width;
    }
}

void drawLevelLegend(ReportPainter& r) {
    std::vector<std::pair<QColor, QString>> entries;
    for (int level = 0; level < kLevelCount; ++level)
        entries.emplace_back(kLevelColours[std::size_t(level)],
                             QString::fromUtf8(answerLevelNames[std::size_t(level)]));
    drawLegend(r.p(), kMargin, r.y + 1, entries);
    // Five level names from kMargin get 79.3 points each, so the legend stays on one line and a
    // fixed 14 points is enough.
    r.y += 14;
}

// The level a person's file holds for `question`: 0..4, or -1 for none.
int personLevel(const Evaluation* person, int question) {
    return person == nullptr ? -1 : answerLevel(person->result.values.code(question));
}

void drawHeader(ReportPainter& r, const Evaluation& input, const Evaluation* person) {
    const EvaluationResult& result = input.result;
    r.y += r.text(kMargin, r.y, kContentWidth, QStringLiteral("KALMIR-Bericht: %1").arg(input.name),
                  reportFont(16, true));
    r.y += 4;
    QStringList lines;
    lines << (input.team ? QStringLiteral("Gruppenauswertung des Ordners %1").arg(input.path)
                         : QStringLiteral("Einzelauswertung der Datei %1").arg(input.path));
    lines << QStringLiteral("Datum: %1").arg(dateText(input.date));
    lines << QStringLiteral("Teilnehmer: %1").arg(result.participants);
    if (person != nullptr)
        lines << QStringLiteral("Vergleich mit %1 (Datei %2)").arg(person->name, person->path);
    r.y += r.text(kMargin, r.y, kContentWidth, lines.join(QLatin1Char('\n')), reportFont(9));
    // When not every statement was answered, the warning is drawn in red, 4 points below the lines
    // above.
    if (!result.allAnswered)
        r.y += r.text(kMargin, r.y + 4, kContentWidth, missingAnswersText(), reportFont(9, true),
                      Qt::red) +
               4;
    if (person != nullptr)
        r.y += r.text(kMargin, r.y + 4, kContentWidth, comparisonRuleText(), reportFont(8)) + 4;
    if (!result.skipped.isEmpty()) {
        constexpr qsizetype kShown = 12;
        QStringList lines{
            QStringLiteral("Nicht ausgewertete Dateien (%1):").arg(result.skipped.size())};
        for (const SkippedFile& file : result.skipped.mid(0, kShown))
            lines << file.text();
        // Only the first 12 skipped files are listed. For example, with 15 skipped the list ends
        // in "… und 3 weitere".
        if (result.skipped.size() > kShown)
            lines << QStringLiteral("… und %1 weitere").arg(result.skipped.size() - kShown);
        r.y +=
            r.text(kMargin, r.y + 4, kContentWidth, lines.join(QLatin1Char('\n')), reportFont(8)) +
            4;
    }
    r.y += 12;
}

// The area chart in the result window's colours; with a person, its bars beside the team's.
void drawInputChart(ReportPainter& r, const Evaluation& input, const Evaluation* person,
                    const Disclosure& shown) {
    std::vector<AreaSeries> series{
        {QStringLiteral("Team %1").arg(input.name), kNavy, input.result.areaPercent, {}}};
    // Team bars are held back where the Disclosure hides the area.
    for (int area = 1; area <= kAreaCount; ++area)
        series.front().withheld[std::size_t(area - 1)] = !shown.area(area);
    if (person != nullptr) {
        series.push_back({person->name, kPersonColour, person->result.areaPercent, {}});
        // The person's bars count as missing only where it answered nothing in that area;
        // `minimum` never applies to them.
        for (int area = 1; area <= kAreaCount; ++area)
            series.back().withheld[std::size_t(area - 1)] =
                person->result.answeredInArea(area) == 0;
    }
    drawAreaChart(r,
                  input.team ? QStringLiteral("KALMIR-Gruppenauswertung")
                             : QStringLiteral("KALMIR-Einzelauswertung"),
                  series);
}

// Where values of a team too few answered are held back: the sentence that says why.
void drawWithheld(ReportPainter& r, std::uint64_t minimum) {
    r.y += r.text(kMargin, r.y, kContentWidth, valuesWithheldText(minimum), reportFont(8),
                  Qt::darkGray) +
           8;
}

// The person's gauge of `question`, none where it gave no answer.
std::optional<std::int64_t> personGauge(const Evaluation& person, int question) {
    // No answer gives no gauge, so drawPercentBar shows an empty frame and a dash instead of a
    // value.
    if (person.result.answeredCount(question) == 0)
        return std::nullopt;
    return person.result.gauge(question);
}

// One statement: number and text on the left, its bars on the right, with `levels` the team's
// answer levels below them. A statement held back shows "–" and no levels.
void drawStatement(ReportPainter& r, const Evaluation& input, const Evaluation* person,
                   const Disclosure& shown, bool levels, int question, const QString& extra = {}) {
    const bool statementShown = shown.statement(question);
    // A statement held back never shows its level distribution, even when the caller asks for
    // levels.
    levels = levels && statementShown;
    constexpr double kTextWidth = 300;
    constexpr double kBarsLeft = kMargin + kTextWidth + 16;
    constexpr double kBarWidth = 130;
    const QFont font = reportFont(8);
    const QString text = QStringLiteral("%1. %2").arg(question).arg(statementText(question));
    const double textHeight = r.textHeight(text, font, kTextWidth);
    // The right column holds 12 points for the team bar, plus 10 for the person's bar and 16 for
    // the level bar. With both, that is 38. The row takes the taller of text and bars plus 6.
    double barsHeight = 12;
    if (person != nullptr)
        barsHeight += 10;
    if (levels)
        barsHeight += 16;
    const double height = std::max(textHeight, barsHeight) + 6;
    // Both columns are measured before anything is drawn, so a statement never splits across
    // pages.
    r.need(height);
    r.text(kMargin, r.y, kTextWidth, text, font);
    double y = r.y + 2;
    drawPercentBar(r.p(), QRectF(kBarsLeft, y, kBarWidth, 7),
                   statementShown ? std::optional<std::int64_t>(input.result.gauge(question))
                                  : std::nullopt,
                   kNavy);
    if (!extra.isEmpty()) {
        r.p().setFont(reportFont(7));
        r.p().drawText(QRectF(kBarsLeft + kBarWidth + 30, y - 2, 60, 11),
                       Qt::AlignLeft | Qt::AlignVCenter, extra);
    }
    y += 10;
    if (person != nullptr) {
        drawPercentBar(r.p(), QRectF(kBarsLeft, y, kBarWidth, 5), personGauge(*person, question),
                       kPersonColour);
        y += 10;
    }
    // The level bar starts 4 points lower, which leaves room for the person's triangle 5 points
    // above it.
    if (levels)
        drawLevelBar(r.p(), QRectF(kBarsLeft, y + 4, kBarWidth, 9),
                     input.result.distribution[question], personLevel(person, question));
    r.y += height;
}

// "Wo das Team sich uneinig ist": the statements of largest spread, then the strongest and the
// weakest statements, each ranking of the statements shown only. Where some are held back, the
// sentence why.
void drawTeamPage(ReportPainter& r, const Evaluation& input, const Evaluation* person,
                  const Disclosure& shown, std::uint64_t minimum) {
    constexpr std::size_t kDisputed = 8;
    constexpr std::size_t kExtremes = 5;
    const EvaluationResult& result = input.result;
    // The team page always begins on a page of its own, unless the current page is still empty.
    r.newPage();
    drawHeading(r, QStringLiteral("Wo das Team sich uneinig ist"), 14);
    if (shown.withholds())
        drawWithheld(r, minimum);
    const std::vector<int> disputed = shown.shownOf(result.statementsBySpread());
    if (!disputed.empty()) {
        drawLevelLegend(r);
        r.y += r.text(kMargin, r.y, kContentWidth,
                      QStringLiteral("Die Aussagen mit der größten Streuung (Standardabweichung in "
                                     "Antwortstufen):"),
                      reportFont(8)) +
               6;
        for (std::size_t i = 0; i < kDisputed && i < disputed.size(); ++i)
            drawStatement(r, input, person, shown, true, disputed[i],
                          QStringLiteral("Streuung %1")
                              .arg(decimalText(result.distribution[disputed[i]].spread())));
    }
    const std::vector<int> strongest = shown.shownOf(result.statementsByGauge());
    r.y += 8;
    drawHeading(r, QStringLiteral("Stärkste Aussagen"), 11);
    for (std::size_t i = 0; i < kExtremes && i < strongest.size(); ++i)
        drawStatement(r, input, person, shown, true, strongest[i]);
    r.y += 8;
    drawHeading(r, QStringLiteral("Schwächste Aussagen"), 11);
    // The weakest are the same ranking read from its end. With fewer than ten statements shown,
    // the two lists overlap; for example, with 7 shown, both hold statements 3 to 5 of the
    // ranking.
    for (std::size_t i = 0; i < kExtremes && i < strongest.size(); ++i)
        drawStatement(r, input, person, shown, true, strongest[strongest.size() - 1 - i]);
}

} // namespace

bool paintReport(QPagedPaintDevice& device, const Evaluation& input, const Evaluation* person,
                 std::uint64_t minimum) {
    ReportPainter r(
        device, QStringLiteral("KALMIR-Bericht: %1 · %2").arg(input.name, dateText(input.date)));
    // When the device cannot be painted on, nothing is drawn and the destructor leaves the device
    // alone.
    if (!r.active())
        return false;
    // A person's file has no level bars; a team has them where its Disclosure shows them.
    const Disclosure shown(input, minimum);
    drawHeader(r, input, person);
    drawInputChart(r, input, person, shown);
    if (input.team)
        drawTeamPage(r, input, person, shown, minimum);
    for (const AreaInfo& area : AreaTable) {
        // If this already started a new page, newPage below sees it empty and adds none. Area 1
        // always begins on a fresh page after the chart or the team page.
        r.need(80);
        if (area.number == 1)
            r.newPage();
        r.y += 6;
        // The team's percent in the heading is marked as not shown where the Disclosure hides the
        // area. The person's percent is marked that way where it answered nothing in the area.
        drawHeading(r,
                    QStringLiteral("%1. %2: %3")
                            .arg(area.number)
                            .arg(QString::fromUtf8(area.name))
                            .arg(percentText(input.result.percentOfArea(area.number),
                                             shown.area(area.number))) +
                        (person != nullptr
                             ? QStringLiteral(" (%1: %2)")
                                   .arg(person->name)
                                   .arg(percentText(person->result.percentOfArea(area.number),
                                                    person->result.answeredInArea(area.number) > 0))
                             : QString()));
        const std::vector<int> questions = questionsOfArea(area.number);
        const std::size_t shownCount = shown.shownOf(questions).size();
        // Only teams show the level legend, and only when at least one statement of the area is
        // shown. The withheld sentence is added as soon as one is held back.
        if (input.team && shownCount > 0)
            drawLevelLegend(r);
        if (input.team && shownCount < questions.size())
            drawWithheld(r, minimum);
        // Passing input.team as `levels` keeps level bars off every individual file.
        for (int question : questions)
            drawStatement(r, input, person, shown, input.team, question);
    }
    return true;
}

QByteArray pdfReport(const Evaluation& input, const Evaluation* person, std::uint64_t minimum) {
    // An empty array is returned when paintReport fails because its device could not be painted
    // on.
    return pdfDocument(
        QStringLiteral("KALMIR-Bericht: %1").arg(input.name),
        [&](QPagedPaintDevice& device) { return paintReport(device, input, person, minimum); });
}
