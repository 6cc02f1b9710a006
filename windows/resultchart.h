// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The bar chart of the result window: cream, a navy title of one or more lines, the area bars on
// a fixed 0 to 100 % axis, their labels turned upwards, and the maker's footer below the plot.
#pragma once

#include <QChart>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QBarCategoryAxis;
class QGraphicsSimpleTextItem;
class QStackedBarSeries;
class QValueAxis;

class ResultChart : public QChart {
    Q_OBJECT
public:
    explicit ResultChart(const QString& firstTitleLine);

    // The one bar series, `Series1`.
    QStackedBarSeries* series() const { return series_; }

    // Appends a bar with `value` (percent), the category `label` (a carriage return or line feed
    // starts a second line) and `color`. Bars are never removed.
    void addBar(double value, const QString& label, const QColor& color);
    // Appends a line to the title.
    void appendTitleLine(const QString& line);

    // What the chart holds, in bar order.
    int barCount() const { return int(barLabels_.size()); }
    double barValue(int index) const;
    QColor barColor(int index) const;
    QString barLabel(int index) const { return barLabels_.value(index); }
    QStringList titleLines() const { return titleLines_; }
    QGraphicsSimpleTextItem* footerItem() const { return footer_; }

    // As a screen reader reads the chart: its title lines, and its bars with their values.
    QString accessibleName() const;
    QString accessibleDescription() const;

signals:
    // A bar or a title line was added.
    void contentsChanged();

private:
    void placeFooter();

    QStackedBarSeries* series_ = nullptr;
    QBarCategoryAxis* categoryAxis_ = nullptr;
    QValueAxis* valueAxis_ = nullptr;
    QGraphicsSimpleTextItem* footer_ = nullptr;
    QStringList titleLines_;
    QStringList barLabels_;
    int footerMargin_ = 0;
};

// The chart's form of a category label: escaped for the label renderer, with a line break for
// every carriage return or line feed.
QString chartCategoryText(const QString& label);
// The chart's form of a title of several lines: escaped, centred, one line below the other.
QString chartTitleText(const QStringList& lines);
// The bars as a screen reader reads them: "Strukturkompetenz: 65 %, Prozesskompetenz: 40 %, …",
// a label's line break read as a space.
QString chartBarsDescription(const QStringList& labels, const QList<double>& values);
