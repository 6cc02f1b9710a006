// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdfpage.h"

#include "catalogue.h"
#include "kalmirlook.h"
#include "reportformat.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>

#include <algorithm>

QFont reportFont(int points, bool bold) {
    QFont font = kalmirFont(points, bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

ReportPainter::ReportPainter(QPagedPaintDevice& device, const QString& footer)
    : device_(device)
    , footer_(footer) {
    // The layout is set before begin, so the first page already has this size. Zero device margins
    // leave all margins to kMargin in the drawing code.
    device.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    painter_.begin(&device);
    // Maps points to device units. For example, the 300 dpi writer of pdfDocument gives a scale of
    // 300 / 72 ≈ 4.17, so kPageWidth of 595.28 points spans about 2480 device pixels.
    const double scale = device.logicalDpiX() / 72.0;
    painter_.scale(scale, scale);
    painter_.setRenderHint(QPainter::Antialiasing);
    // startPage raises page_ to 1 and sets y to kMargin. pageHead is not called for this first
    // page.
    startPage();
}

ReportPainter::~ReportPainter() {
    // begin may have failed, so the last page's footer is only drawn while painting is active.
    // painter_ is destroyed after this body, which ends the painting.
    if (painter_.isActive())
        finishPage();
}

void ReportPainter::need(double height) {
    // kBottom is 841.89 − 42 − 18 = 781.89. At y 700, a block of 80 fits (780), but one of 90
    // (790) starts a new page.
    if (y + height > kBottom)
        breakPage();
}

void ReportPainter::newPage() {
    // y equals kMargin only right after startPage, so calling newPage twice in a row never leaves
    // a blank page.
    if (y > kMargin)
        breakPage();
}

void ReportPainter::breakPage() {
    // The order matters: the footer goes on the old page with its own number, then startPage
    // raises page_ and resets y, and only then can pageHead draw on the fresh page and advance y.
    finishPage();
    device_.newPage();
    startPage();
    if (pageHead)
        pageHead(*this);
}

double ReportPainter::textHeight(const QString& text, const QFont& font, double width) {
    painter_.setFont(font);
    // A box 10000 points tall is never reached, so the height is not cut off. The flags match
    // text() with its default alignment, so this predicts the height text() will return. It also
    // leaves `font` set on the painter.
    return painter_.boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap | Qt::AlignLeft, text)
        .height();
}

double ReportPainter::text(double x, double top, double width, const QString& text,
                           const QFont& font, const QColor& colour, int flags) {
    painter_.setFont(font);
    painter_.setPen(colour);
    QRectF bounds;
    // The height returned is that of the text actually laid out, not of the box. text() does not
    // check for room; callers call need first.
    painter_.drawText(QRectF(x, top, width, 10000), flags | Qt::TextWordWrap, text, &bounds);
    return bounds.height();
}

void ReportPainter::startPage() {
    ++page_;
    y = kMargin;
}

void ReportPainter::finishPage() {
    painter_.setFont(reportFont(7));
    painter_.setPen(Qt::darkGray);
    // The footer box lies 8 points above the bottom margin. The page number shares it on the
    // right, and the maker's notice sits 10 points lower.
    const QRectF footer(kMargin, kPageHeight - kMargin - 8, kContentWidth, 10);
    const QString page = QStringLiteral("Seite %1").arg(page_);
    // A long name is shortened, so that it never runs into the page number.
    const int room = int(kContentWidth - painter_.fontMetrics().horizontalAdvance(page) - 12);
    painter_.drawText(footer, Qt::AlignLeft,
                      painter_.fontMetrics().elidedText(footer_, Qt::ElideRight, room));
    painter_.drawText(footer, Qt::AlignRight, page);
    painter_.drawText(footer.translated(0, 10), Qt::AlignLeft, makerNoticeText());
}

void drawPercentBar(QPainter& p, const QRectF& rect, std::optional<std::int64_t> percent,
                    const QColor& colour) {
    p.setPen(QPen(QColor(160, 160, 160), 0.5));
    p.setBrush(Qt::white);
    p.drawRect(rect);
    if (percent) {
        const double filled =
            rect.width() * double(std::clamp<std::int64_t>(*percent, 0, 100)) / 100;
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRect(QRectF(rect.left(), rect.top(), filled, rect.height()));
    }
    p.setFont(reportFont(7));
    p.setPen(Qt::black);
    p.drawText(QRectF(rect.right() + 4, rect.top() - 2, 40, rect.height() + 4),
               Qt::AlignLeft | Qt::AlignVCenter, percent ? percentText(*percent) : withheldMark());
}

double drawLegend(QPainter& p, double x, double y, const LegendEntries& entries, bool draw) {
    constexpr double kLine = 10;
    constexpr double kLeastShare = 50; // room for a name when all share one line
    p.setFont(reportFont(7));
    const double left = x, right = kMargin + kContentWidth;
    // In one line while every name keeps room for a few words, each shortened with an ellipsis to
    // its share; beyond that line after line, each name at most a third of a line.
    const double share = (right - left) / double(std::max<std::size_t>(entries.size(), 1)) - 23;
    const bool oneLine = share >= kLeastShare;
    const int room = int(oneLine ? share : (right - left) / 3 - 23);
    double top = y;
    for (const auto& [colour, whole] : entries) {
        const QString name = p.fontMetrics().elidedText(whole, Qt::ElideRight, room);
        const double width = 11 + p.fontMetrics().horizontalAdvance(name);
        // A name only wraps when it is not already first in its line, so a very wide name never
        // leaves an empty line behind it.
        if (!oneLine && x > left && x + width > right) {
            x = left;
            top += kLine;
        }
        if (draw) {
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawRect(QRectF(x, top, 8, 7));
            p.setPen(Qt::black);
            p.drawText(QPointF(x + 11, top + 6.5), name);
        }
        x += width + 12;
    }
    // Measuring and drawing share this loop, so the measured height equals the drawn one. One line
    // gives 10.
    return top - y + kLine;
}

void drawHeading(ReportPainter& r, const QString& text, int points) {
    // Reserving 60 points keeps a heading from ending up alone at the foot of a page.
    r.need(60);
    r.y += r.text(kMargin, r.y, kContentWidth, text, reportFont(points, true), kNavy) + 6;
}

void drawAreaChart(ReportPainter& r, const QString& title, const std::vector<AreaSeries>& series) {
    constexpr double kHeight = 330; // with one line of legend
    constexpr double kPlotHeight = 200;
    constexpr double kAxisWidth = 34;
    constexpr double kLabelHeight = 92;
    constexpr double kLegendLeft = kMargin + kAxisWidth + 10;
    QPainter& p = r.p();
    LegendEntries legend;
    if (series.size() > 1)
        for (const AreaSeries& one : series)
            legend.emplace_back(one.colour, one.name);
    // A legend of many lines makes the chart taller, never the plot smaller.
    const double legendLines =
        legend.empty() ? 0 : drawLegend(p, kLegendLeft, 0, legend, false) - 10;
    const double height = kHeight + legendLines;
    r.need(height + 14);
    const QRectF box(kMargin, r.y, kContentWidth, height);
    p.setPen(QPen(QColor(160, 160, 160), 0.5));
    p.setBrush(kCream);
    p.drawRect(box);
    p.setFont(reportFont(10, true));
    p.setPen(Qt::black);
    p.drawText(QRectF(box.left(), box.top() + 6, box.width(), 14), Qt::AlignCenter, title);
    // The plot starts 30 points below the box top to leave room for the title. Below it are the
    // turned labels (kLabelHeight 92) and the legend.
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
    // One bar fills 60 % of its area's slot; several share 80 % of it, 4 % apart.
    const auto count = double(series.size());
    // Narrower gaps between many bars, so that bar and gaps always fit the 80 %.
    const double gap = std::min(0.04, 0.2 / count);
    const double barWidth = series.size() == 1 ? 0.6 : (0.8 - gap * (count - 1)) / count;
    const double first = series.size() == 1 ? 0.2 : 0.1;
    // With one or two series the bars are wide enough that the label is drawn at 7 points without
    // measuring it.
    const bool roomy = series.size() <= 2;
    const auto bar = [&](double left, double width, std::int64_t percent, bool withheld,
                         const QColor& colour) {
        // A withheld value gets a bar of zero height, so only its label is drawn, as percentText
        // makes it for a value not shown.
        const double height =
            withheld ? 0.0
                     : plot.height() * double(std::clamp<std::int64_t>(percent, 0, 100)) / 100;
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRect(QRectF(left, plot.bottom() - height, width, height));
        // The percentage above the bar, smaller where the bars are narrow, left off where even
        // the smallest does not fit.
        const QString label = percentText(percent, !withheld);
        // The label tries 7, 6 and 5 points. A size fits when the text is no wider than the bar
        // plus one gap.
        for (int points = 7; points >= 5; --points) {
            p.setFont(reportFont(points));
            if (roomy || p.fontMetrics().horizontalAdvance(label) <= width + slot * gap) {
                p.setPen(Qt::black);
                p.drawText(QRectF(left - 10, plot.bottom() - height - 11, width + 20, 10),
                           Qt::AlignCenter, label);
                break;
            }
        }
    };
    for (const AreaInfo& area : AreaTable) {
        // Areas are numbered from 1, so area n takes slot n − 1. Each series reads its values at
        // that same index.
        const double left = plot.left() + slot * (area.number - 1);
        for (std::size_t i = 0; i < series.size(); ++i)
            bar(left + slot * (first + double(i) * (barWidth + gap)), slot * barWidth,
                series[i].percent[std::size_t(area.number - 1)],
                series[i].withheld[std::size_t(area.number - 1)], series[i].colour);
        // The chart label turned by 90 degrees, read from bottom to top, as in the window.
        p.save();
        // After turning by −90 degrees, the rectangle from −92 to 0 lies below the axis.
        // AlignRight puts the end of the text at the axis, so it reads upward.
        p.translate(left + slot / 2, plot.bottom() + 4);
        p.rotate(-90);
        p.setFont(reportFont(8));
        p.setPen(Qt::black);
        QString label = QString::fromUtf8(area.chartLabel);
        // A '\r' in a chart label is replaced by a line feed, so drawText breaks the line there.
        label.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        p.drawText(QRectF(-kLabelHeight, -slot / 2, kLabelHeight, slot),
                   Qt::AlignRight | Qt::AlignVCenter, label);
        p.restore();
    }
    if (!legend.empty())
        drawLegend(p, kLegendLeft, box.bottom() - 12 - legendLines, legend);
    r.y += height + 14;
}

QByteArray pdfDocument(const QString& title, const std::function<bool(QPagedPaintDevice&)>& paint,
                       const QString& creator) {
    QByteArray bytes;
    {
        // The inner scope ends writer and buffer before bytes is returned. Painting itself ends
        // inside `paint`, when its ReportPainter is destroyed.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // At 300 dpi, ReportPainter scales every point by 300 / 72.
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(creator);
        // When `paint` fails, whatever was written so far is dropped and an empty array is
        // returned.
        if (!paint(writer))
            return {};
    }
    return bytes;
}
