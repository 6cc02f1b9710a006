// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportpainter.h"

#include "kalmirlook.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>

QFont reportFont(int points, bool bold) {
    QFont font = kalmirFont(points, bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void useA4Portrait(QPagedPaintDevice& device) {
    device.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

QByteArray pdfBytes(const QString& title, const QString& creator,
                    const std::function<bool(QPagedPaintDevice&)>& paint) {
    QByteArray bytes;
    {
        // The buffer and the writer live in this inner block so that the writer is destroyed, and
        // the PDF finished into `bytes`, before `bytes` is returned; an early return drops
        // whatever was written.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // The resolution does not change the layout, because ReportPainter scales by
        // logicalDpiX/72 and places everything in points.
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(creator);
        if (!paint(writer))
            return {};
    }
    return bytes;
}

ReportPainter::ReportPainter(QPagedPaintDevice& device, const QString& footer)
    : device_(device)
    , painter_(&device)
    , footer_(footer) {
    // Scaling by dpi/72 lets every coordinate be given in points. At 300 dpi one point is about
    // 4.17 device pixels.
    const double scale = device.logicalDpiX() / 72.0;
    painter_.scale(scale, scale);
    painter_.setRenderHint(QPainter::Antialiasing);
    // The first page is counted here, so page_ becomes 1 and y starts at the top margin.
    startPage();
}

ReportPainter::~ReportPainter() {
    // The last page gets its footer only if painting ever started, so nothing is drawn on a device
    // that could not be opened.
    if (painter_.isActive())
        finishPage();
}

void ReportPainter::need(double height) {
    // For example, at y = 700 a block of 120 points ends past kBottom (841.89 − 42 − 18 = 781.89)
    // and moves to the next page.
    if (y + height > kBottom)
        breakPage();
}

void ReportPainter::newPage() {
    // A y still at kMargin means nothing was drawn on this page, so calling this twice leaves no
    // blank page.
    if (y > kMargin)
        breakPage();
}

double ReportPainter::textHeight(const QString& text, const QFont& font, double width) {
    painter_.setFont(font);
    // The 10000-point tall box works as unlimited height, so only the width makes the text wrap.
    return painter_.boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap | Qt::AlignLeft, text)
        .height();
}

double ReportPainter::text(double x, double top, double width, const QString& text,
                           const QFont& font, const QColor& colour, int flags) {
    painter_.setFont(font);
    painter_.setPen(colour);
    QRectF bounds;
    painter_.drawText(QRectF(x, top, width, 10000), flags | Qt::TextWordWrap, text, &bounds);
    return bounds.height();
}

void ReportPainter::breakPage() {
    finishPage();
    device_.newPage();
    startPage();
    // pageHead runs after y is reset, so whatever it draws starts at the top margin of the new
    // page.
    if (pageHead)
        pageHead(*this);
}

void ReportPainter::startPage() {
    ++page_;
    y = kMargin;
}

void ReportPainter::finishPage() {
    painter_.setFont(reportFont(7));
    painter_.setPen(Qt::darkGray);
    // The footer line sits 8 points above the bottom margin (y 791.89), below kBottom, and the
    // maker's notice sits 10 points lower.
    const QRectF footer(kMargin, kPageHeight - kMargin - 8, kContentWidth, 10);
    painter_.drawText(footer, Qt::AlignLeft, footer_);
    painter_.drawText(footer, Qt::AlignRight, QStringLiteral("Seite %1").arg(page_));
    painter_.drawText(footer.translated(0, 10), Qt::AlignLeft, makerNoticeText());
}
