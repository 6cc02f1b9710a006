// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdfreport.h"
#include "messages.h"

#include "catalogue.h"
#include "distribution.h"
#include "kalmirlook.h"
#include "messages.h"
#include "reportformat.h"
#include "reportpainter.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

const QColor kPersonColour(230, 140, 20);
const std::array<QColor, kLevelCount> kLevelColours{
    QColor(192, 57, 43), QColor(235, 150, 80), QColor(205, 205, 205), QColor(110, 160, 215), kNavy};

// A bar of `percent` (0..100 drawn, the text may say more) in `colour`.
void drawPercentBar(QPainter& p, const QRectF& rect, std::int64_t percent, const QColor& colour) {
    p.setPen(QPen(QColor(160, 160, 160), 0.5));
    p.setBrush(Qt::white);
    p.drawRect(rect);
    const double filled = rect.width() * double(std::clamp<std::int64_t>(percent, 0, 100)) / 100;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRect(QRectF(rect.left(), rect.top(), filled, rect.height()));
    p.setFont(reportFont(7));
    p.setPen(Qt::black);
    p.drawText(QRectF(rect.right() + 4, rect.top() - 2, 40, rect.height() + 4),
               Qt::AlignLeft | Qt::AlignVCenter, percentText(percent));
}

// The five levels of one statement as one stacked bar, each part with its count; the level the
// person chose (0..4, or -1) is marked with a frame and a triangle above it.
void drawLevelBar(QPainter& p, const QRectF& rect, const QuestionDistribution& d,
                  int personLevel = -1) {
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
            if (p.fontMetrics().horizontalAdvance(label) + 2 <= width) {
                p.setPen(level == 0 || level == 4 ? Qt::white : Qt::black);
                p.drawText(part, Qt::AlignCenter, label);
            }
        }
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

// A legend: per entry a small square of its colour and its name, in one line from `x`.
void drawLegend(QPainter& p, double x, double y,
                const std::vector<std::pair<QColor, QString>>& entries) {
    p.setFont(reportFont(7));
    for (const auto& [colour, name] : entries) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRect(QRectF(x, y, 8, 7));
        p.setPen(Qt::black);
        p.drawText(QPointF(x + 11, y + 6.5), name);
        x += 11 + p.fontMetrics().horizontalAdvance(name) + 12;
    }
}

void drawLevelLegend(ReportPainter& r) {
    std::vector<std::pair<QColor, QString>> entries;
    for (int level = 0; level < kLevelCount; ++level)
        entries.emplace_back(kLevelColours[std::size_t(level)],
                             QString::fromUtf8(answerLevelNames[std::size_t(level)]));
    drawLegend(r.p(), kMargin, r.y + 1, entries);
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
    if (!result.allAnswered)
        r.y += r.text(kMargin, r.y + 4, kContentWidth, missingAnswersText(), reportFont(9, true),
                      Qt::red) +
               4;
    if (!result.unreadable.isEmpty()) {
        constexpr qsizetype kShown = 12;
        QStringList names = result.unreadable.mid(0, kShown);
        QString text = QStringLiteral("Nicht lesbare Dateien (%1): %2")
                           .arg(result.unreadable.size())
                           .arg(names.join(QStringLiteral(", ")));
        if (result.unreadable.size() > kShown)
            text += QStringLiteral(" …");
        r.y += r.text(kMargin, r.y + 4, kContentWidth, text, reportFont(8)) + 4;
    }
    r.y += 12;
}

// The area chart: cream background, 0..100 % axis, one navy bar per area (with a person, its
// bar beside the team's), the percentages above the bars and the chart labels below them.
void drawAreaChart(ReportPainter& r, const Evaluation& input, const Evaluation* person) {
    constexpr double kHeight = 330;
    constexpr double kPlotHeight = 200;
    constexpr double kAxisWidth = 34;
    constexpr double kLabelHeight = 92;
    QPainter& p = r.p();
    const QRectF box(kMargin, r.y, kContentWidth, kHeight);
    p.setPen(QPen(QColor(160, 160, 160), 0.5));
    p.setBrush(kCream);
    p.drawRect(box);
    p.setFont(reportFont(10, true));
    p.setPen(Qt::black);
    p.drawText(QRectF(box.left(), box.top() + 6, box.width(), 14), Qt::AlignCenter,
               input.team ? QStringLiteral("KALMIR-Gruppenauswertung")
                          : QStringLiteral("KALMIR-Einzelauswertung"));
    const QRectF plot(box.left() + kAxisWidth + 10, box.top() + 30, box.width() - kAxisWidth - 24,
                      kPlotHeight);
    p.setFont(reportFont(7));
    for (int step = 0; step <= 100; step += 20) {
        const double y = plot.bottom() - plot.height() * step / 100;
        p.setPen(QPen(QColor(200, 200, 200), 0.5));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(box.left(), y - 5, kAxisWidth + 4, 10), Qt::AlignRight | Qt::AlignVCenter,
                   percentText(step));
    }
    p.setPen(QPen(Qt::black, 0.7));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    const double slot = plot.width() / kAreaCount;
    const auto bar = [&](double left, double width, std::int64_t percent, const QColor& colour) {
        const double height =
            plot.height() * double(std::clamp<std::int64_t>(percent, 0, 100)) / 100;
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRect(QRectF(left, plot.bottom() - height, width, height));
        p.setPen(Qt::black);
        p.setFont(reportFont(7));
        p.drawText(QRectF(left - 10, plot.bottom() - height - 11, width + 20, 10), Qt::AlignCenter,
                   percentText(percent));
    };
    for (const AreaInfo& area : AreaTable) {
        const double left = plot.left() + slot * (area.number - 1);
        if (person == nullptr) {
            bar(left + slot * 0.2, slot * 0.6, input.result.percentOfArea(area.number), kNavy);
        } else {
            bar(left + slot * 0.1, slot * 0.38, input.result.percentOfArea(area.number), kNavy);
            bar(left + slot * 0.52, slot * 0.38, person->result.percentOfArea(area.number),
                kPersonColour);
        }
        // The chart label turned by 90 degrees, read from bottom to top, as in the window.
        p.save();
        p.translate(left + slot / 2, plot.bottom() + 4);
        p.rotate(-90);
        p.setFont(reportFont(8));
        p.setPen(Qt::black);
        QString label = QString::fromUtf8(area.chartLabel);
        label.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        p.drawText(QRectF(-kLabelHeight, -slot / 2, kLabelHeight, slot),
                   Qt::AlignRight | Qt::AlignVCenter, label);
        p.restore();
    }
    if (person != nullptr)
        drawLegend(
            p, plot.left(), box.bottom() - 12,
            {{kNavy, QStringLiteral("Team %1").arg(input.name)}, {kPersonColour, person->name}});
    r.y += kHeight + 14;
}

// One statement: number and text on the left, its bars on the right.
void drawStatement(ReportPainter& r, const Evaluation& input, const Evaluation* person,
                   int question, const QString& extra = {}) {
    constexpr double kTextWidth = 300;
    constexpr double kBarsLeft = kMargin + kTextWidth + 16;
    constexpr double kBarWidth = 130;
    const QFont font = reportFont(8);
    const QString text = QStringLiteral("%1. %2").arg(question).arg(statementText(question));
    const double textHeight = r.textHeight(text, font, kTextWidth);
    const bool levels = input.team;
    double barsHeight = 12;
    if (person != nullptr)
        barsHeight += 10;
    if (levels)
        barsHeight += 16;
    const double height = std::max(textHeight, barsHeight) + 6;
    r.need(height);
    r.text(kMargin, r.y, kTextWidth, text, font);
    double y = r.y + 2;
    drawPercentBar(r.p(), QRectF(kBarsLeft, y, kBarWidth, 7), input.result.gauge(question), kNavy);
    if (!extra.isEmpty()) {
        r.p().setFont(reportFont(7));
        r.p().drawText(QRectF(kBarsLeft + kBarWidth + 30, y - 2, 60, 11),
                       Qt::AlignLeft | Qt::AlignVCenter, extra);
    }
    y += 10;
    if (person != nullptr) {
        drawPercentBar(r.p(), QRectF(kBarsLeft, y, kBarWidth, 5), person->result.gauge(question),
                       kPersonColour);
        y += 10;
    }
    if (levels)
        drawLevelBar(r.p(), QRectF(kBarsLeft, y + 4, kBarWidth, 9),
                     input.result.distribution[question], personLevel(person, question));
    r.y += height;
}

void drawHeading(ReportPainter& r, const QString& text, int points = 12) {
    r.need(60);
    r.y += r.text(kMargin, r.y, kContentWidth, text, reportFont(points, true), kNavy) + 6;
}

// "Wo das Team sich uneinig ist": the statements of largest spread, then the strongest and the
// weakest statements.
void drawTeamPage(ReportPainter& r, const Evaluation& input, const Evaluation* person) {
    constexpr std::size_t kDisputed = 8;
    constexpr std::size_t kExtremes = 5;
    const EvaluationResult& result = input.result;
    r.newPage();
    drawHeading(r, QStringLiteral("Wo das Team sich uneinig ist"), 14);
    drawLevelLegend(r);
    const std::vector<int> disputed = result.statementsBySpread();
    r.y += r.text(kMargin, r.y, kContentWidth,
                  QStringLiteral("Die Aussagen mit der größten Streuung (Standardabweichung in "
                                 "Antwortstufen):"),
                  reportFont(8)) +
           6;
    for (std::size_t i = 0; i < kDisputed && i < disputed.size(); ++i)
        drawStatement(r, input, person, disputed[i],
                      QStringLiteral("Streuung %1")
                          .arg(decimalText(result.distribution[disputed[i]].spread())));
    const std::vector<int> strongest = result.statementsByGauge();
    r.y += 8;
    drawHeading(r, QStringLiteral("Stärkste Aussagen"), 11);
    for (std::size_t i = 0; i < kExtremes && i < strongest.size(); ++i)
        drawStatement(r, input, person, strongest[i]);
    r.y += 8;
    drawHeading(r, QStringLiteral("Schwächste Aussagen"), 11);
    for (std::size_t i = 0; i < kExtremes && i < strongest.size(); ++i)
        drawStatement(r, input, person, strongest[strongest.size() - 1 - i]);
}

} // namespace

bool paintReport(QPagedPaintDevice& device, const Evaluation& input, const Evaluation* person) {
    useA4Portrait(device);
    ReportPainter r(
        device, QStringLiteral("KALMIR-Bericht: %1 · %2").arg(input.name, dateText(input.date)));
    if (!r.active())
        return false;
    drawHeader(r, input, person);
    drawAreaChart(r, input, person);
    if (input.team)
        drawTeamPage(r, input, person);
    for (const AreaInfo& area : AreaTable) {
        r.need(80);
        if (area.number == 1)
            r.newPage();
        r.y += 6;
        drawHeading(r, QStringLiteral("%1. %2: %3")
                               .arg(area.number)
                               .arg(QString::fromUtf8(area.name))
                               .arg(percentText(input.result.percentOfArea(area.number))) +
                           (person != nullptr
                                ? QStringLiteral(" (%1: %2)")
                                      .arg(person->name)
                                      .arg(percentText(person->result.percentOfArea(area.number)))
                                : QString()));
        if (input.team)
            drawLevelLegend(r);
        for (int question : questionsOfArea(area.number))
            drawStatement(r, input, person, question);
    }
    return true;
}

QByteArray pdfReport(const Evaluation& input, const Evaluation* person) {
    return pdfBytes(QStringLiteral("KALMIR-Bericht: %1").arg(input.name),
                    QStringLiteral("kalmir-bericht"),
                    [&](QPagedPaintDevice& device) { return paintReport(device, input, person); });
}
