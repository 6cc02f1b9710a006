// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "questionnairepdf.h"

#include "catalogue.h"
#include "kalmirGLOBAL.h"
#include "pdfpage.h"
#include "questionnairehtml.h"
#include "questionnairetext.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>

#include <algorithm>

namespace {

constexpr double kNumberWidth = 22;
constexpr double kBoxWidth = 46;    // one level's column
constexpr double kBoxSize = 9;      // the square to tick
constexpr double kRowPadding = 3.5; // above and below a statement's text
constexpr double kHeadHeight = 34;
constexpr double kKeyHeight = 11; // the level's number above its name
constexpr double kBoxesLeft = kMargin + kContentWidth - kBoxWidth * double(answerLevelNames.size());
constexpr double kTextLeft = kMargin + kNumberWidth + 4;
constexpr double kTextWidth = kBoxesLeft - kTextLeft - 8;

const QColor kShade(238, 238, 238);
const QColor kRule(150, 150, 150);

QString formNumberLine() {
    return QStringLiteral("Bogen-Nr. ______________");
}

// The title line at the top of a page, such as "Team Nord, Herbst 2026, zurück bis 20.11.";
// nothing without one.
void drawTitleLine(ReportPainter& r, const QString& title) {
    if (title.isEmpty())
        return;
    r.y += r.text(kMargin, r.y, kContentWidth, title, reportFont(9, true)) + 6;
}

// The heads of the columns: "Nr.", "Aussage" and the five levels, each with its number (the key
// that types it in when the forms are entered) above its name, on a shaded band.
void drawTableHead(ReportPainter& r) {
    QPainter& p = r.p();
    p.setPen(Qt::NoPen);
    p.setBrush(kShade);
    p.drawRect(QRectF(kMargin, r.y, kContentWidth, kHeadHeight));
    p.setPen(Qt::black);
    p.setFont(reportFont(8, true));
    p.drawText(QRectF(kMargin, r.y, kNumberWidth, kHeadHeight), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Nr."));
    p.drawText(QRectF(kTextLeft, r.y, kTextWidth, kHeadHeight), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Aussage"));
    for (std::size_t level = 0; level < answerLevelNames.size(); ++level) {
        const double left = kBoxesLeft + kBoxWidth * double(level);
        p.setFont(reportFont(9, true));
        p.drawText(QRectF(left, r.y + 2, kBoxWidth, kKeyHeight), Qt::AlignCenter,
                   QString::number(level + 1));
        p.setFont(reportFont(7, true));
        p.drawText(QRectF(left, r.y + 2 + kKeyHeight, kBoxWidth, kHeadHeight - 2 - kKeyHeight),
                   Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8(answerLevelNames[level]));
    }
    p.setPen(QPen(Qt::black, 0.8));
    p.drawLine(QPointF(kMargin, r.y + kHeadHeight),
               QPointF(kMargin + kContentWidth, r.y + kHeadHeight));
    r.y += kHeadHeight;
}

// One statement: its number, its whole text and five empty boxes, never split across pages; with
// `below` more points kept free on its page.
void drawStatementRow(ReportPainter& r, int question, double below = 0) {
    const QFont font = reportFont(9);
    const QString text = statementText(question);
    const double height = r.textHeight(text, font, kTextWidth) + 2 * kRowPadding;
    r.need(height + below);
    QPainter& p = r.p();
    if (question % 2 == 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(246, 246, 246));
        p.drawRect(QRectF(kMargin, r.y, kContentWidth, height));
    }
    const double top = r.y + kRowPadding;
    r.text(kMargin, top, kNumberWidth, QStringLiteral("%1.").arg(question), reportFont(9, true),
           Qt::black, Qt::AlignRight);
    r.text(kTextLeft, top, kTextWidth, text, font);
    // The boxes beside the first line of the text.
    const double lineHeight = QFontMetricsF(font).height();
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(Qt::white);
    for (std::size_t level = 0; level < answerLevelNames.size(); ++level) {
        const double middle = kBoxesLeft + kBoxWidth * (double(level) + 0.5);
        p.drawRect(
            QRectF(middle - kBoxSize / 2, top + (lineHeight - kBoxSize) / 2, kBoxSize, kBoxSize));
    }
    p.setPen(QPen(kRule, 0.4));
    p.drawLine(QPointF(kMargin, r.y + height), QPointF(kMargin + kContentWidth, r.y + height));
    r.y += height;
}

} // namespace

bool paintQuestionnaire(QPagedPaintDevice& device, const QString& title) {
    ReportPainter r(device, QStringLiteral("KALMIR-Fragebogen \u00B7 %1").arg(formNumberLine()));
    if (!r.active())
        return false;
    const QString line = questionnaireTitleLine(title);
    drawTitleLine(r, line);
    r.y += r.text(kMargin, r.y, kContentWidth, questionnaireTitle(), reportFont(16, true));
    r.y += 10;
    r.y +=
        r.text(kMargin, r.y, kContentWidth,
               formNumberLine() + QStringLiteral("   (trägt die Teamleitung ein)"), reportFont(10));
    r.y += 12;
    for (const QString& paragraph : questionnaireIntroduction(QuestionnaireMedium::Paper))
        r.y += r.text(kMargin, r.y, kContentWidth, paragraph, reportFont(10)) + 6;
    r.y += 8;
    r.pageHead = [&line](ReportPainter& painter) {
        drawTitleLine(painter, line);
        drawTableHead(painter);
    };
    r.need(kHeadHeight + 60);
    drawTableHead(r);
    // The closing line stays on the page of the last statement.
    constexpr double kClosing = 34;
    for (int question = 1; question <= kQuestionCount; ++question)
        drawStatementRow(r, question, question == kQuestionCount ? kClosing : 0);
    r.y += 14;
    r.text(kMargin, r.y, kContentWidth,
           QStringLiteral("Vielen Dank! Bitte prüfen Sie, ob Sie keine Aussage übersehen haben."),
           reportFont(10, true));
    return true;
}

QByteArray questionnairePdf(const QString& title) {
    return pdfDocument(
        questionnaireTitle(),
        [&title](QPagedPaintDevice& device) { return paintQuestionnaire(device, title); },
        QStringLiteral("KALMIR-Fragebogen"));
}
