// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "organisationreport.h"

#include "catalogue.h"
#include "csvreport.h"
#include "kalmirlook.h"
#include "nativename.h"
#include "pdfpage.h"
#include "reportformat.h"
#include "spreadsheetcell.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

// The columns of the organisation in the order every report shows them: the teams, then the
// whole.
std::vector<const OrganisationColumn*> columnsOf(const Organisation& organisation) {
    // The pointers point into `organisation` itself, so they are valid only while it lives
    // unchanged. The whole comes last, so every table and list ends with the organisation's row.
    std::vector<const OrganisationColumn*> columns;
    for (const OrganisationColumn& team : organisation.teams)
        columns.push_back(&team);
    columns.push_back(&organisation.whole);
    return columns;
}

QString teamName(const OrganisationColumn& column) {
    return displayFileName(column.name);
}

QString titleOf(const Organisation& organisation) {
    return QStringLiteral("KALMIR-Organisation: %1").arg(displayFileName(organisation.name));
}

// A missing value becomes an empty cell rather than a number.
template <typename Number> QString numberOrEmpty(const std::optional<Number>& value) {
    return value ? QString::number(*value) : QString();
}

// A cell's background: pale for a low percent, the charts' navy for a high one.
QColor shadeOf(std::int64_t percent) {
    // Strength runs from 0.08 at 0 % to 0.85 at 100 %, and values outside 0..100 are clamped.
    // mix() blends white toward navy: at 50 % the strength is 0.465, so a component of 0 becomes
    // int(255 − 255 × 0.465 + 0.5) = 136.
    const double strength = 0.08 + 0.77 * double(std::clamp<std::int64_t>(percent, 0, 100)) / 100;
    const auto mix = [strength](int value) { return int(255 - (255 - value) * strength + 0.5); };
    return QColor(mix(kNavy.red()), mix(kNavy.green()), mix(kNavy.blue()));
}

// Where the columns of the tables on the first page stand.
constexpr double kTeamWidth = 100;
constexpr double kCountWidth = 34;
// The width left after the team and count columns, divided evenly among the kAreaCount area
// columns.
constexpr double kCellWidth = (kContentWidth - kTeamWidth - kCountWidth) / kAreaCount;
constexpr double kRowHeight = 15;

// The start of a row: the team's name, shortened to its column, and its participants.
void drawTeam(QPainter& p, double y, double height, const OrganisationColumn& column,
              const QFont& font) {
    p.setFont(font);
    p.setPen(Qt::black);
    // The name is elided to 4 points less than its column, leaving a gap before the participant
    // count.
    p.drawText(QRectF(kMargin, y, kTeamWidth - 4, height), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(teamName(column), Qt::ElideRight, int(kTeamWidth - 4)));
    p.drawText(QRectF(kMargin + kTeamWidth, y, kCountWidth - 4, height),
               Qt::AlignRight | Qt::AlignVCenter, QString::number(column.participants()));
}

// One table of the first page: per column of the organisation a row with its participants and
// per area the text `cell` gives, on a background from `shade` where it gives one.
void drawTable(ReportPainter& r, const Organisation& organisation, const QString& heading,
               const std::function<QString(const OrganisationColumn&, int)>& cell,
               const std::function<std::optional<QColor>(const OrganisationColumn&, int)>& shade) {
    const QFont font = reportFont(8);
    const QFont bold = reportFont(8, true);
    const QFont small = reportFont(7, true);
    // The long area names break before "kompetenz", with a hyphen, to fit their narrow column.
    const auto headOf = [](const AreaInfo& area) {
        // A soft hyphen lets the name break inside the word, and it shows a hyphen only where the
        // line actually breaks.
        return QString::fromUtf8(area.name).replace(QStringLiteral("kompetenz"),
                                                    QStringLiteral("\u00ADkompetenz"));
    };
    // The tallest area heading sets the head height, so that every data row starts at the same y.
    double headHeight = 0;
    for (const AreaInfo& area : AreaTable)
        headHeight = std::max(headHeight, r.textHeight(headOf(area), small, kCellWidth - 4));
    const auto columns = columnsOf(organisation);
    // Room is requested for the heading, the head and every row together before anything is drawn.
    // Each row below asks again for its own height.
    r.need(headHeight + 30 + kRowHeight * double(columns.size()));
    drawHeading(r, heading, 11);
    QPainter& p = r.p();
    r.text(kMargin, r.y, kTeamWidth, QStringLiteral("Team"), small);
    r.text(kMargin + kTeamWidth, r.y, kCountWidth - 4, QStringLiteral("Teiln."), small, Qt::black,
           Qt::AlignRight);
    for (const AreaInfo& area : AreaTable)
        r.text(kMargin + kTeamWidth + kCountWidth + kCellWidth * (area.number - 1) + 2, r.y,
               kCellWidth - 4, headOf(area), small, Qt::black, Qt::AlignHCenter);
    r.y += headHeight + 4;
    for (const OrganisationColumn* column : columns) {
        const bool whole = column == &organisation.whole;
        const QFont& rowFont = whole ? bold : font;
        r.need(kRowHeight);
        if (whole) {
            // A thicker line above the organisation's row separates it from the teams.
            p.setPen(QPen(Qt::black, 0.8));
            p.drawLine(QPointF(kMargin, r.y), QPointF(kMargin + kContentWidth, r.y));
        }
        drawTeam(p, r.y, kRowHeight, *column, rowFont);
        for (int area = 1; area <= kAreaCount; ++area) {
            const QRectF box(kMargin + kTeamWidth + kCountWidth + kCellWidth * (area - 1) + 1,
                             r.y + 1, kCellWidth - 2, kRowHeight - 2);
            const std::optional<QColor> background = shade(*column, area);
            if (background)
                p.fillRect(box, *background);
            // Text is white on dark backgrounds (lightness below 0.55) and black on light ones or
            // where there is no background.
            p.setPen(background && background->lightnessF() < 0.55 ? Qt::white : Qt::black);
            p.drawText(box, Qt::AlignCenter, cell(*column, area));
        }
        r.y += kRowHeight;
        p.setPen(QPen(QColor(200, 200, 200), 0.5));
        p.drawLine(QPointF(kMargin, r.y), QPointF(kMargin + kContentWidth, r.y));
    }
    r.y += 10;
}

void drawHeader(ReportPainter& r, const Organisation& organisation) {
    r.y += r.text(kMargin, r.y, kContentWidth, titleOf(organisation), reportFont(16, true));
    r.y += 4;
    // Counts the teams whose shown() holds, for the header's "davon … mit Werten".
    std::uint64_t shownTeams = 0;
    for (const OrganisationColumn& team : organisation.teams)
        shownTeams += team.shown() ? 1 : 0;
    const QStringList lines{
        QStringLiteral("Datum: %1").arg(dateText(organisation.date)),
        QStringLiteral("Ordner %1: %2 Teams, davon %3 mit Werten; %4 Teilnehmer")
            .arg(displayFileName(organisation.path))
            .arg(organisation.teams.size())
            .arg(shownTeams)
            .arg(organisation.whole.participants()),
        QStringLiteral("Werte erscheinen erst, wenn mindestens %1 Personen geantwortet haben.")
            .arg(organisation.minimum)};
    r.y += r.text(kMargin, r.y, kContentWidth, lines.join(QLatin1Char('\n')), reportFont(9));
    r.y += 10;
}

// The sentence on what is withheld and the files that could not be read.
void drawNotes(ReportPainter& r, const Organisation& organisation) {
    QStringList notes;
    if (const QString withheld = organisation.withheldText(); !withheld.isEmpty())
        notes << withheld;
    // A team folder with no participants gets its own note, alongside the withholding sentence and
    // the organisation's problems.
    for (const OrganisationColumn& team : organisation.teams)
        if (team.participants() == 0)
            notes << QStringLiteral("„%1“ enthält keine Antwortdatei.").arg(teamName(team));
    notes << organisation.problems;
    if (notes.isEmpty())
        return;
    const QString text = notes.join(QLatin1Char('\n'));
    // Room for the whole block of notes is requested first, so the notes are drawn together.
    r.need(r.textHeight(text, reportFont(8), kContentWidth) + 8);
    r.y += r.text(kMargin, r.y, kContentWidth, text, reportFont(8), Qt::darkGray) + 8;
}

// One area: a bar per team and one for the organisation, and the organisation's value as a line
// across the teams' bars.
void drawArea(ReportPainter& r, const Organisation& organisation, const AreaInfo& area) {
    constexpr double kBarLeft = kMargin + kTeamWidth + kCountWidth;
    constexpr double kBarWidth = 260;
    constexpr double kRow = 13;
    const auto columns = columnsOf(organisation);
    // Room for the heading and one bar row per column is requested before the area starts.
    r.need(40 + kRow * double(columns.size()));
    r.y += 4;
    const std::optional<std::int64_t> whole = organisation.whole.areaPercent(area.number);
    drawHeading(r,
                QStringLiteral("%1. %2: Organisation %3")
                    .arg(area.number)
                    .arg(QString::fromUtf8(area.name))
                    .arg(percentText(whole)),
                11);
    QPainter& p = r.p();
    // The first bar's top is remembered, so that the dashed line spans from the first bar to the
    // last.
    const double top = r.y;
    for (const OrganisationColumn* column : columns) {
        const bool isWhole = column == &organisation.whole;
        drawTeam(p, r.y, kRow, *column, reportFont(8, isWhole));
        drawPercentBar(p, QRectF(kBarLeft, r.y + 3, kBarWidth, kRow - 6),
                       column->areaPercent(area.number), isWhole ? kNavy : QColor(110, 140, 200));
        r.y += kRow;
    }
    // When the organisation's area value is absent, no dashed line is drawn.
    if (whole) {
        // The organisation's percent on the bar scale: 40 % puts the line at kBarLeft + 104, since
        // the bar is 260 wide.
        const double x =
            kBarLeft + kBarWidth * double(std::clamp<std::int64_t>(*whole, 0, 100)) / 100;
        p.setPen(QPen(QColor(200, 0, 0), 1.0, Qt::DashLine));
        p.drawLine(QPointF(x, top), QPointF(x, r.y));
    }
    r.y += 8;
}

} // namespace

bool paintOrganisation(QPagedPaintDevice& device, const Organisation& organisation) {
    ReportPainter r(
        device, QStringLiteral("%1 · %2").arg(titleOf(organisation), dateText(organisation.date)));
    // If the painter could not start on the device, nothing is drawn and false is returned.
    if (!r.active())
        return false;
    drawHeader(r, organisation);
    drawTable(
        r, organisation, QStringLiteral("Die Bereiche je Team in Prozent"),
        [](const OrganisationColumn& column, int area) {
            return percentText(column.areaPercent(area));
        },
        [](const OrganisationColumn& column, int area) -> std::optional<QColor> {
            const std::optional<std::int64_t> percent = column.areaPercent(area);
            if (!percent)
                return std::nullopt;
            return shadeOf(*percent);
        });
    // In the second table, a team's cell is its difference from the organisation in points, while
    // the organisation's own row repeats its percentage. No cell is shaded.
    drawTable(
        r, organisation, QStringLiteral("Abstand zur Organisation in Prozentpunkten"),
        [&organisation](const OrganisationColumn& column, int area) {
            return &column == &organisation.whole
                       ? percentText(column.areaPercent(area))
                       : changeText(organisation.areaDifference(column, area));
        },
        [](const OrganisationColumn&, int) -> std::optional<QColor> { return std::nullopt; });
    drawNotes(r, organisation);
    // The per-area bar charts start on a new page after the tables and notes.
    r.newPage();
    drawHeading(r, QStringLiteral("Die Teams in jedem Bereich"), 14);
    r.y += r.text(kMargin, r.y, kContentWidth,
                  QStringLiteral("Je Team der Wert des Bereichs; die gestrichelte Linie zeigt den "
                                 "Wert der ganzen Organisation."),
                  reportFont(8)) +
           6;
    for (const AreaInfo& area : AreaTable)
        drawArea(r, organisation, area);
    return true;
}

QByteArray organisationPdf(const Organisation& organisation) {
    // pdfDocument() is given a callback that paints onto the device it provides;
    // paintOrganisation's result is passed back to it.
    return pdfDocument(titleOf(organisation), [&](QPagedPaintDevice& device) {
        return paintOrganisation(device, organisation);
    });
}

QByteArray organisationCsv(const Organisation& organisation) {
    const auto columns = columnsOf(organisation);
    QList<QStringList> rows;
    QStringList heading{QStringLiteral("Art"), QStringLiteral("Nr"), QStringLiteral("Bereich"),
                        QStringLiteral("Text")};
    for (const OrganisationColumn* column : columns)
        heading << spreadsheetSafeCell(teamName(*column));
    rows << heading;
    for (const AreaInfo& area : AreaTable) {
        const QString name = QString::fromUtf8(area.name);
        QStringList row{QStringLiteral("Bereich"), QString::number(area.number), name, name};
        for (const OrganisationColumn* column : columns)
            row << numberOrEmpty(column->areaPercent(area.number));
        rows << row;
    }
    // Statements are listed by number from 1 to kQuestionCount, each naming its area, rather than
    // grouped under their area rows.
    for (int question = 1; question <= kQuestionCount; ++question) {
        QStringList row{QStringLiteral("Aussage"), QString::number(question),
                        QString::fromUtf8(areaInfo(areaOfQuestion(question)).name),
                        statementText(question)};
        for (const OrganisationColumn* column : columns)
            row << numberOrEmpty(column->statementPercent(question));
        rows << row;
    }
    // The participants row leaves Nr, Bereich and Text empty, so each count lines up under its
    // team's heading.
    QStringList participants{QStringLiteral("Teilnehmer"), QString(), QString(), QString()};
    for (const OrganisationColumn* column : columns)
        participants << QString::number(column->participants());
    rows << participants;
    if (const QString withheld = organisation.withheldText(); !withheld.isEmpty())
        rows << QStringList{QStringLiteral("Hinweis"), QString(), QString(), withheld};
    return csvDocument(rows);
}

QString organisationSummary(const Organisation& organisation) {
    const auto line = [](const QString& name, const QString& count, const QStringList& cells) {
        // The name is cut to 24 characters and left-aligned (a negative width pads on the right).
        // The count and each cell are right-aligned in 6 characters, so the columns line up.
        QString text = QStringLiteral("  %1 %2").arg(name.left(24), -24).arg(count, 6);
        for (const QString& cell : cells)
            text += QStringLiteral(" %1").arg(cell, 6);
        return text;
    };
    QStringList lines;
    lines << titleOf(organisation);
    QStringList heading;
    // Areas appear as short labels B1, B2, …, and the line in parentheses below explains each
    // label.
    for (const AreaInfo& area : AreaTable)
        heading << QStringLiteral("B%1").arg(area.number);
    lines << line(QStringLiteral("Team"), QStringLiteral("Teiln."), heading);
    for (const OrganisationColumn* column : columnsOf(organisation)) {
        QStringList cells;
        for (int area = 1; area <= kAreaCount; ++area)
            cells << percentText(column->areaPercent(area));
        lines << line(teamName(*column), QString::number(column->participants()), cells);
    }
    QStringList areas;
    for (const AreaInfo& area : AreaTable)
        areas << QStringLiteral("B%1 %2").arg(area.number).arg(QString::fromUtf8(area.name));
    lines << QStringLiteral("  (%1)").arg(areas.join(QStringLiteral(", ")));
    if (const QString withheld = organisation.withheldText(); !withheld.isEmpty())
        lines << withheld;
    // Team names are the folders' own: shown on a terminal, never sent to it as commands.
    for (QString& line : lines)
        line = terminalText(line);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
