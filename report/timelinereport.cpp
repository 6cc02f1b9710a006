// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "timelinereport.h"

#include "catalogue.h"
#include "csvreport.h"
#include "kalmirlook.h"
#include "messages.h"
#include "nativename.h"
#include "pdfpage.h"
#include "reportformat.h"
#include "spreadsheetcell.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

// How many statements "Die größten Veränderungen" lists as risen and as fallen.
constexpr std::size_t kLargestChanges = 8;

// The colour of evaluation `index`: the charts' navy for the latest, lighter the earlier it is.
QColor shade(int index, int count) {
    // light runs from 0.6 for the first evaluation down to 0 for the last, and each channel moves
    // that fraction of the way towards white. With count 3, index 0 gets 0.6, index 1 gets 0.3 and
    // index 2 gets 0. A single evaluation stays navy, and the count < 2 test also avoids dividing
    // by zero.
    const double light = count < 2 ? 0.0 : 0.6 * double(count - 1 - index) / double(count - 1);
    // Adding 0.5 before the int conversion rounds to the nearest value instead of truncating.
    const auto mix = [light](int value) { return int(value + (255 - value) * light + 0.5); };
    return QColor(mix(kNavy.red()), mix(kNavy.green()), mix(kNavy.blue()));
}

// Where the columns of the statement rows stand.
constexpr double kTextWidth = 300;
// The bars start 16 points right of the text column, at 42 + 316 = 358, and end at 478. The change
// is right-aligned to the content's right edge at 553.28.
constexpr double kBarsLeft = kMargin + kTextWidth + 16;
constexpr double kBarWidth = 120;
constexpr double kChangeRight = kMargin + kContentWidth;

// A statement with one bar per evaluation given in `indices` and the change at the right.
void drawStatement(ReportPainter& r, const Timeline& timeline, int question,
                   const std::vector<int>& indices) {
    constexpr double kRow = 8;
    const QFont font = reportFont(8);
    const QString text = QStringLiteral("%1. %2").arg(question).arg(statementText(question));
    // The row is as tall as the larger of the wrapped text and one 8-point slot per bar, plus 6.
    // For example, a statement 20 points tall with two bars gives max(20, 16) + 6 = 26.
    const double height =
        std::max(r.textHeight(text, font, kTextWidth), kRow * double(indices.size())) + 6;
    // The height is reserved before anything is drawn, so the text, its bars and its change always
    // land on the same page.
    r.need(height);
    r.text(kMargin, r.y, kTextWidth, text, font);
    QPainter& p = r.p();
    double y = r.y + 2;
    for (int index : indices) {
        drawPercentBar(p, QRectF(kBarsLeft, y, kBarWidth, 5.5),
                       timeline.statementPercent(index, question), shade(index, timeline.size()));
        y += kRow;
    }
    // Where statementChange has no value, the change column stays blank rather than showing a
    // dash.
    if (const std::optional<int> change = timeline.statementChange(question)) {
        p.setFont(reportFont(8, true));
        p.setPen(Qt::black);
        p.drawText(QRectF(kChangeRight - 40, r.y, 40, 11), Qt::AlignRight | Qt::AlignVCenter,
                   changeText(*change));
    }
    // r.y advances once for the whole row; the bars used a local y of their own.
    r.y += height;
}

// The participants of each evaluation, as text.
QStringList participantsOf(const Timeline& timeline) {
    QStringList counts;
    for (const Evaluation& evaluation : timeline.evaluations())
        counts << QString::number(evaluation.result.participants);
    return counts;
}

// The evaluations in a title: all of them, or for many the first and the last and how many.
QString sequenceOf(const Timeline& timeline) {
    constexpr int kNamedInTitle = 4;
    const QStringList& labels = timeline.labels();
    // Up to four labels are joined in full; five give "A → … → E (5 Auswertungen)".
    if (labels.size() <= kNamedInTitle)
        return labels.join(QStringLiteral(" → "));
    return QStringLiteral("%1 → … → %2 (%3 Auswertungen)")
        .arg(labels.first(), labels.last())
        .arg(labels.size());
}

LegendEntries legendOf(const Timeline& timeline) {
    LegendEntries entries;
    for (int index = 0; index < timeline.size(); ++index)
        entries.emplace_back(shade(index, timeline.size()), timeline.labels()[index]);
    return entries;
}

void drawHeader(ReportPainter& r, const Timeline& timeline) {
    r.y += r.text(kMargin, r.y, kContentWidth,
                  QStringLiteral("KALMIR-Verlauf: %1").arg(sequenceOf(timeline)),
                  reportFont(16, true));
    r.y += 4;
    QStringList lines;
    // The header is dated by the latest evaluation.
    lines << QStringLiteral("Datum: %1").arg(dateText(timeline.last().date));
    for (int index = 0; index < timeline.size(); ++index) {
        const Evaluation& evaluation = timeline.evaluation(index);
        QString line =
            QStringLiteral("%1: %2, Teilnehmer: %3")
                .arg(timeline.labels()[index],
                     evaluation.team
                         ? QStringLiteral("Ordner %1").arg(displayFileName(evaluation.path))
                         : QStringLiteral("Datei %1").arg(displayFileName(evaluation.path)))
                .arg(evaluation.result.participants);
        if (!evaluation.result.allAnswered)
            line += QStringLiteral(" (nicht alle Fragen beantwortet)");
        // The count of files left out is given only for a team, since only a folder has files to
        // skip.
        if (!evaluation.result.skipped.isEmpty() && evaluation.team)
            line += QStringLiteral(", nicht ausgewertete Dateien: %1")
                        .arg(evaluation.result.skipped.size());
        lines << line;
    }
    r.y += r.text(kMargin, r.y, kContentWidth, lines.join(QLatin1Char('\n')), reportFont(9));
    r.y += 12;
}

// The table of the area percentages: one column per evaluation and the change, then the
// participants. Many evaluations make several such tables one under the other, each with at most
// kTableColumns of them; the change closes the last.
constexpr int kTableColumns = 6;

void drawAreaTable(ReportPainter& r, const Timeline& timeline, int from, int to) {
    constexpr double kNameWidth = 150;
    const bool last = to == timeline.size();
    // Every block uses the same column width, sized for at most six evaluations plus the change,
    // so the columns line up from block to block. With 3 evaluations there are 4 columns of
    // (511.28 − 150) / 4 = 90.32 points.
    const int columns = std::min(timeline.size(), kTableColumns) + 1;
    const double columnWidth = (kContentWidth - kNameWidth) / columns;
    const QFont font = reportFont(8);
    const QFont bold = reportFont(8, true);
    QStringList heading = timeline.labels().mid(from, to - from);
    // Only the block that ends with the last evaluation gets the change column.
    if (last)
        heading << QStringLiteral("Veränderung");
    double headingHeight = 0;
    for (const QString& text : heading)
        headingHeight = std::max(headingHeight, r.textHeight(text, bold, columnWidth - 4));
    // The space reserved covers the heading, kAreaCount area rows, the participants row at 14
    // points each, and 8 to spare, so that one block stays on one page.
    r.need(headingHeight + 14 * (kAreaCount + 1) + 8);
    QPainter& p = r.p();
    const auto row = [&](const QString& name, const QStringList& cells, const QFont& cellFont,
                         double height) {
        r.text(kMargin, r.y, kNameWidth, name, cellFont);
        for (int column = 0; column < cells.size(); ++column)
            r.text(kMargin + kNameWidth + columnWidth * column, r.y, columnWidth - 4, cells[column],
                   last && column + 1 == cells.size() ? bold : cellFont, Qt::black, Qt::AlignRight);
        r.y += height;
        p.setPen(QPen(QColor(200, 200, 200), 0.5));
        // The thin rule is drawn 2 points above the next row's top, as a separator under the row
        // just drawn.
        p.drawLine(QPointF(kMargin, r.y - 2), QPointF(kMargin + kContentWidth, r.y - 2));
    };
    row(QStringLiteral("Bereich"), heading, bold, headingHeight + 4);
    for (const AreaInfo& area : AreaTable) {
        QStringList cells;
        for (int index = from; index < to; ++index)
            cells << percentText(timeline.areaPercent(index, area.number));
        if (last)
            cells << changeText(timeline.areaChange(area.number));
        row(QStringLiteral("%1. %2").arg(area.number).arg(QString::fromUtf8(area.name)), cells,
            font, 14);
    }
    row(QStringLiteral("Teilnehmer"), participantsOf(timeline).mid(from, to - from), font, 14);
    r.y += 6;
}

void drawAreaTables(ReportPainter& r, const Timeline& timeline) {
    // The evaluations go in blocks of kTableColumns; with 14 evaluations these are 0–5, 6–11 and
    // 12–13.
    for (int from = 0; from < timeline.size(); from += kTableColumns)
        drawAreaTable(r, timeline, from, std::min(from + kTableColumns, timeline.size()));
}

// What a change can and cannot mean.
void drawCaveat(ReportPainter& r, const Timeline& timeline) {
    const QString text =
        QStringLiteral(
            "Veränderung: der Wert der letzten Auswertung minus den der ersten, in Prozentpunkten. "
            "Die Teilnehmer können von einer Auswertung zur nächsten andere sein (hier %1); eine "
            "Veränderung zeigt, wie sich die Antworten der jeweils Beteiligten verschoben haben, "
            "nicht, wie sich einzelne Personen entwickelt haben. Ob sie mehr als Zufall ist, "
            "prüft dieser Bericht nicht.")
            .arg(participantsOf(timeline).join(QStringLiteral(", "))) +
        (timeline.withholds() ? QLatin1Char(' ') + valuesWithheldText(timeline.minimum())
                              : QString());
    r.need(40);
    r.y += r.text(kMargin, r.y, kContentWidth, text, reportFont(8), Qt::darkGray) + 8;
}

// "Die größten Veränderungen": the statements that rose most, then those that fell most, each
// with its value in the first and the last evaluation.
void drawLargestChanges(ReportPainter& r, const Timeline& timeline) {
    // This section starts on a page of its own unless the current page is still empty.
    r.newPage();
    drawHeading(r, QStringLiteral("Die größten Veränderungen"), 14);
    const QString first = timeline.labels().first();
    const QString last = timeline.labels().last();
    r.y += r.text(kMargin, r.y, kContentWidth,
                  QStringLiteral("Die Aussagen, deren Wert von %1 bis %2 am stärksten gestiegen "
                                 "oder gefallen ist, mit beiden Werten und der Veränderung in "
                                 "Prozentpunkten.")
                      .arg(first, last),
                  reportFont(8)) +
           4;
    drawLegend(
        r.p(), kMargin, r.y + 1,
        {{shade(0, timeline.size()), first}, {shade(timeline.size() - 1, timeline.size()), last}});
    r.y += 16;
    // Only the two ends are drawn here, because the change these statements are ranked by compares
    // exactly those two.
    const std::vector<int> ends{0, timeline.size() - 1};
    const auto section = [&](const QString& heading, const std::vector<int>& statements,
                             const QString& none) {
        drawHeading(r, heading, 11);
        if (statements.empty())
            r.y += r.text(kMargin, r.y, kContentWidth, none, reportFont(8)) + 6;
        for (int question : statements)
            drawStatement(r, timeline, question, ends);
        r.y += 8;
    };
    // Each list holds at most kLargestChanges statements; an empty list prints its "Keine Aussage
    // …" line instead.
    section(QStringLiteral("Gestiegen"), timeline.largestRises(kLargestChanges),
            QStringLiteral("Keine Aussage ist gestiegen."));
    section(QStringLiteral("Gefallen"), timeline.largestFalls(kLargestChanges),
            QStringLiteral("Keine Aussage ist gefallen."));
}

} // namespace

bool paintTimeline(QPagedPaintDevice& device, const Timeline& timeline) {
    // The footer uses the shortened sequence with the latest date, so it fits on one line however
    // many evaluations there are.
    ReportPainter r(device, QStringLiteral("KALMIR-Verlauf: %1 · %2")
                                .arg(sequenceOf(timeline), dateText(timeline.last().date)));
    // Nothing is drawn when the device could not be opened; the false result lets the caller tell
    // this apart from a finished document.
    if (!r.active())
        return false;
    drawHeader(r, timeline);
    std::vector<AreaSeries> series;
    for (int index = 0; index < timeline.size(); ++index) {
        AreaSeries bars{timeline.labels()[index], shade(index, timeline.size()), {}, {}};
        for (int area = 1; area <= kAreaCount; ++area) {
            const std::optional<std::int64_t> percent = timeline.areaPercent(index, area);
            // A withheld or missing value becomes 0 with its withheld flag set, which keeps it
            // apart from a real 0 %.
            bars.percent[std::size_t(area - 1)] = percent.value_or(0);
            bars.withheld[std::size_t(area - 1)] = !percent;
        }
        series.push_back(bars);
    }
    drawAreaChart(r, QStringLiteral("KALMIR-Verlauf der Bereiche"), series);
    drawAreaTables(r, timeline);
    drawCaveat(r, timeline);
    drawLargestChanges(r, timeline);

    // These are the indices 0 to size − 1, so every statement in the area sections gets one bar
    // per evaluation.
    std::vector<int> all(std::size_t(timeline.size()));
    for (int index = 0; index < timeline.size(); ++index)
        all[std::size_t(index)] = index;
    for (const AreaInfo& area : AreaTable) {
        // Each area section first reserves room for its heading, legend and a first statement; the
        // first area also starts a new page, and newPage does nothing there when need has just
        // left the page empty.
        r.need(80);
        if (area.number == 1)
            r.newPage();
        r.y += 6;
        QStringList percents;
        for (int index = 0; index < timeline.size(); ++index)
            percents << percentText(timeline.areaPercent(index, area.number));
        drawHeading(r, QStringLiteral("%1. %2: %3 (%4)")
                           .arg(area.number)
                           .arg(QString::fromUtf8(area.name))
                           .arg(percents.join(QStringLiteral(" → ")))
                           .arg(changeText(timeline.areaChange(area.number))));
        r.y += drawLegend(r.p(), kMargin, r.y + 1, legendOf(timeline)) + 4;
        for (int question : questionsOfArea(area.number))
            drawStatement(r, timeline, question, all);
    }
    return true;
}

QByteArray timelinePdf(const Timeline& timeline) {
    // The document title joins every label, unlike the footer, which shortens long sequences.
    return pdfDocument(
        QStringLiteral("KALMIR-Verlauf: %1").arg(timeline.labels().join(QStringLiteral(" → "))),
        [&](QPagedPaintDevice& device) { return paintTimeline(device, timeline); });
}

QByteArray timelineCsv(const Timeline& timeline) {
    // This generic lambda serves both optional types and turns an empty value into an empty cell,
    // so a spreadsheet sees no number at all rather than 0.
    const auto number = [](const auto& value) {
        return value ? QString::number(*value) : QString();
    };
    QList<QStringList> rows;
    QStringList heading{QStringLiteral("Art"), QStringLiteral("Nr"), QStringLiteral("Bereich"),
                        QStringLiteral("Text")};
    // The labels are the user's or the inputs' names: text, never a formula.
    for (const QString& label : timeline.labels())
        heading << spreadsheetSafeCell(label);
    heading << QStringLiteral("Veränderung");
    rows << heading;
    for (const AreaInfo& area : AreaTable) {
        const QString name = QString::fromUtf8(area.name);
        // The name is given twice, as Bereich and as Text, so area rows have the same four leading
        // cells as statement rows.
        QStringList row{QStringLiteral("Bereich"), QString::number(area.number), name, name};
        for (int index = 0; index < timeline.size(); ++index)
            row << number(timeline.areaPercent(index, area.number));
        // The cells follow the heading's order: four fixed cells, one per label, then the change.
        rows << (row << number(timeline.areaChange(area.number)));
    }
    for (int question = 1; question <= kQuestionCount; ++question) {
        QStringList row{QStringLiteral("Aussage"), QString::number(question),
                        QString::fromUtf8(areaInfo(areaOfQuestion(question)).name),
                        statementText(question)};
        for (int index = 0; index < timeline.size(); ++index)
            row << number(timeline.statementPercent(index, question));
        rows << (row << number(timeline.statementChange(question)));
    }
    // The participants row ends with an empty change cell, so every row has as many cells as the
    // heading.
    rows << (QStringList{QStringLiteral("Teilnehmer"), QString(), QString(), QString()}
             << participantsOf(timeline) << QString());
    // The note row is written only when something is held back, and it carries its text in the
    // Text column.
    if (timeline.withholds())
        rows << QStringList{QStringLiteral("Hinweis"), QString(), QString(),
                            valuesWithheldText(timeline.minimum())};
    return csvDocument(rows);
}

QString timelineSummary(const Timeline& timeline) {
    QStringList labels;
    QList<qsizetype> widths;
    for (const QString& label : timeline.labels()) {
        labels << terminalText(label);
        // Each column is as wide as its label, but at least 6, which is enough for "100 %".
        widths << std::max<qsizetype>(labels.last().size(), 6);
    }
    const QString change = QStringLiteral("Veränderung");
    const auto line = [&](const QString& name, const QStringList& cells, const QString& last) {
        QString text = QStringLiteral("  %1").arg(name, -28);
        for (qsizetype i = 0; i < cells.size(); ++i)
            text += QStringLiteral(" %1").arg(cells[i], int(widths[i]));
        // The last column is padded to the width of "Veränderung", 11 characters, so the changes
        // line up under it.
        return text + QStringLiteral(" %1").arg(last, int(change.size()));
    };
    QStringList lines;
    lines << QStringLiteral("Verlauf: %1").arg(labels.join(QStringLiteral(" → ")));
    lines << line(QStringLiteral("Bereich"), labels, change);
    for (const AreaInfo& area : AreaTable) {
        QStringList cells;
        for (int index = 0; index < timeline.size(); ++index)
            cells << percentText(timeline.areaPercent(index, area.number));
        lines << line(QString::fromUtf8(area.name), cells,
                      changeText(timeline.areaChange(area.number)));
    }
    // The participants row leaves the change column empty.
    lines << line(QStringLiteral("Teilnehmer"), participantsOf(timeline), QString());
    for (int index = 0; index < timeline.size(); ++index)
        if (!timeline.evaluation(index).result.allAnswered)
            lines << QStringLiteral("  %1: %2").arg(labels[index], missingAnswersText());
    if (timeline.withholds())
        lines << QStringLiteral("  ") + valuesWithheldText(timeline.minimum());
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
