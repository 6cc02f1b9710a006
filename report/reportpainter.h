// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the printed pages of this package: A4 portrait in points, the built-in face, text
// wrapped into blocks that go on on the next page when they do not fit, a footer on every page.
// The report and the printed questionnaire share it.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

#include <functional>

class QPagedPaintDevice;

// All measures in points (1/72 inch) on an A4 page.
inline constexpr double kPageWidth = 595.28;
inline constexpr double kPageHeight = 841.89;
inline constexpr double kMargin = 42.0;
inline constexpr double kContentWidth = kPageWidth - 2 * kMargin;
inline constexpr double kBottom = kPageHeight - kMargin - 18.0; // above the page footer

// The built-in face at `points`, unhinted, so that text measures the same on every device.
QFont reportFont(int points, bool bold = false);

// Sets `device` to A4 portrait without margins: everything is placed by the painter.
void useA4Portrait(QPagedPaintDevice& device);

// The PDF file of what `paint` draws, titled `title` and made by `creator`; empty when `paint`
// returns false.
QByteArray pdfBytes(const QString& title, const QString& creator,
                    const std::function<bool(QPagedPaintDevice&)>& paint);

// The page being drawn and the place the next block goes.
class ReportPainter {
public:
    // Draws onto `device` from its current page on; every page ends with `footer` on the left,
    // its number on the right and the maker's notice below.
    ReportPainter(QPagedPaintDevice& device, const QString& footer);
    ~ReportPainter();

    // False when the device cannot be painted on (a printer that cannot be opened).
    bool active() const { return painter_.isActive(); }

    QPainter& p() { return painter_; }
    double y = kMargin;
    // Called at the top of every page after the first one, e.g. to repeat a table's head.
    std::function<void(ReportPainter&)> pageHead;

    // Goes on on a new page when `height` does not fit on this one any more.
    void need(double height);
    // Goes on on a new page unless nothing is drawn on this one yet.
    void newPage();

    // Height of `text` wrapped into `width` in `font`.
    double textHeight(const QString& text, const QFont& font, double width);
    // Draws wrapped `text` at (x, y) and returns its height.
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
