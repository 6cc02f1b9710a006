// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// What every printable report draws with: A4 pages with a footer, fonts, headings, legends,
// percentage bars and the area chart, and the PDF file around them. All measures in points
// (1/72 inch).
#pragma once

#include "kalmirGLOBAL.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QPagedPaintDevice;

inline constexpr double kPageWidth = 595.28;
inline constexpr double kPageHeight = 841.89;
inline constexpr double kMargin = 42.0;
inline constexpr double kContentWidth = kPageWidth - 2 * kMargin;
inline constexpr double kBottom = kPageHeight - kMargin - 18.0; // above the page footer

// The built-in font at `points`, unhinted, so that text measures the same on every device.
QFont reportFont(int points, bool bold = false);

// The page being drawn and the place the next block goes. Sets `device` to A4 portrait without
// margins; every page gets `footer`, its number and the maker's notice at the bottom.
class ReportPainter {
public:
    ReportPainter(QPagedPaintDevice& device, const QString& footer);
    ~ReportPainter();
    ReportPainter(const ReportPainter&) = delete;
    ReportPainter& operator=(const ReportPainter&) = delete;

    // False when the device cannot be painted on (a printer that cannot be opened).
    bool active() const { return painter_.isActive(); }

    QPainter& p() { return painter_; }
    double y = kMargin;
    // Called at the top of every page after the first one, e.g. to repeat a table's head.
    std::function<void(ReportPainter&)> pageHead;

    // Goes on on a new page when `height` does not fit on this one any more.
    void need(double height);
    // Starts a new page unless this one is still empty.
    void newPage();

    // Height of `text` wrapped into `width` in `font`.
    double textHeight(const QString& text, const QFont& font, double width);
    // Draws wrapped `text` at (x, top) and returns its height.
    double text(double x, double top, double width, const QString& text, const QFont& font,
                const QColor& colour = Qt::black, int flags = Qt::AlignLeft);

private:
    void breakPage();
    void startPage();
    void finishPage();

    QPagedPaintDevice& device_;
    QPainter painter_;
    QString footer_;
    int page_ = 0;
};

// A bar of `percent` (0..100 drawn, the text beside it may say more) in `colour`; without a
// percent an empty frame and a dash.
void drawPercentBar(QPainter& p, const QRectF& rect, std::optional<std::int64_t> percent,
                    const QColor& colour);

// A legend: per entry a small square of its colour and its name, from `x` to the right margin: in
// one line while the names have room there, else in as many lines as they need. Returns its
// height; with `draw` false it only measures.
using LegendEntries = std::vector<std::pair<QColor, QString>>;
double drawLegend(QPainter& p, double x, double y, const LegendEntries& entries, bool draw = true);

// A heading in navy, on a new page when less than a few lines fit below it.
void drawHeading(ReportPainter& r, const QString& text, int points = 12);

// One row of bars of the area chart: a name for the legend, a colour, the eight percentages and
// the areas whose value is held back or missing.
struct AreaSeries {
    QString name;
    QColor colour;
    std::array<std::int64_t, kAreaCount> percent{};
    std::array<bool, kAreaCount> withheld{};
};
// The area chart under `title`: cream background, 0..100 % axis, per area one bar of each series
// side by side with its percentage above it where there is room ("–" and no bar for a value held
// back), the chart labels below them; with more than one series a legend of their names, the chart
// as much taller as the legend needs lines. On a new page when it does not fit on this one.
void drawAreaChart(ReportPainter& r, const QString& title, const std::vector<AreaSeries>& series);

// The bytes of a PDF document titled `title`, made by `creator`, that `paint` draws; empty when
// `paint` fails.
QByteArray pdfDocument(const QString& title, const std::function<bool(QPagedPaintDevice&)>& paint,
                       const QString& creator = QStringLiteral("kalmir-bericht"));
