// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resultchart.h"

#include "kalmirlook.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLocale>
#include <QRegularExpression>
#include <QStackedBarSeries>
#include <QValueAxis>

namespace {

// Pixel size of the footer text.
constexpr int kFooterPixelSize = 11;
// Extra pixels added to the footer's line height when room is kept below the plot.
constexpr int kFooterGap = 4;

} // namespace

// The text is escaped first, so the "<br>" added afterwards stays markup while a label's own "<"
// or "&" is shown literally. "\r\n" is replaced before the single characters, so "A\r\nB" becomes
// "A<br>B" with one break, not two.
QString chartCategoryText(const QString& label) {
    QString text = label.toHtmlEscaped();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    text.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return text;
}

// Each line is escaped on its own, so the joining "<br>" and the centring tags stay markup.
QString chartTitleText(const QStringList& lines) {
    QStringList escaped;
    for (const QString& line : lines)
        escaped << line.toHtmlEscaped();
    return QStringLiteral("<center>") + escaped.join(QStringLiteral("<br>")) +
           QStringLiteral("</center>");
}

// Pairs labels with values up to the shorter list. A run of line breaks becomes one space, and
// numbers use the German decimal comma: ("Struktur\nkompetenz", 65.5) reads "Struktur kompetenz:
// 65,5 %".
QString chartBarsDescription(const QStringList& labels, const QList<double>& values) {
    const QLocale german(QLocale::German);
    QStringList bars;
    for (qsizetype i = 0; i < labels.size() && i < values.size(); ++i) {
        const QString label =
            labels[i].split(QRegularExpression(QStringLiteral("[\\r\\n]+"))).join(QLatin1Char(' '));
        bars << QStringLiteral("%1: %2 %").arg(label, german.toString(values[i]));
    }
    return bars.join(QStringLiteral(", "));
}

ResultChart::ResultChart(const QString& firstTitleLine) {
    setBackgroundBrush(kCream);
    setBackgroundRoundness(0);
    setDropShadowEnabled(false);
    setPlotAreaBackgroundVisible(false);
    legend()->hide();
    layout()->setContentsMargins(0, 0, 0, 0);

    setTitleFont(kalmirFont(15, true));
    setTitleBrush(kNavy);
    titleLines_ << firstTitleLine;
    setTitle(chartTitleText(titleLines_));

    series_ = new QStackedBarSeries;
    series_->setObjectName(QStringLiteral("Series1"));
    series_->setBarWidth(0.8);
    series_->setLabelsVisible(false);
    addSeries(series_);

    categoryAxis_ = new QBarCategoryAxis;
    // Minus 90 degrees turns the category labels to read upwards.
    categoryAxis_->setLabelsAngle(-90);
    categoryAxis_->setLabelsFont(kalmirFont(11));
    addAxis(categoryAxis_, Qt::AlignBottom);
    series_->attachAxis(categoryAxis_);

    valueAxis_ = new QValueAxis;
    // A fixed 0 to 100 range with 11 ticks puts a line at every 10 %, labelled like "50%".
    valueAxis_->setRange(0, 100);
    valueAxis_->setTickCount(11);
    valueAxis_->setMinorTickCount(0);
    valueAxis_->setLabelFormat(QStringLiteral("%d%%"));
    valueAxis_->setLabelsFont(kalmirFont(11));
    addAxis(valueAxis_, Qt::AlignLeft);
    series_->attachAxis(valueAxis_);

    // The footer below the plot area, in room kept free at the bottom of the chart.
    footer_ = new QGraphicsSimpleTextItem(chartFooterText(), this);
    footer_->setFont(kalmirFont(kFooterPixelSize));
    footer_->setBrush(Qt::black);
    // The footer's room is its font height plus the gap. Adding it to the bottom margin makes the
    // plot area end above the footer.
    footerMargin_ = QFontMetrics(footer_->font()).height() + kFooterGap;
    QMargins chartMargins = margins();
    chartMargins.setBottom(chartMargins.bottom() + footerMargin_);
    setMargins(chartMargins);
    // The footer is placed again whenever the plot area moves or the chart is resized.
    connect(this, &QChart::plotAreaChanged, this, &ResultChart::placeFooter);
    connect(this, &QChart::geometryChanged, this, &ResultChart::placeFooter);
    placeFooter();
}

// Centres the footer under the plot with its bottom edge where the footer's room ends, above the
// rest of the bottom margin. For example, height 400, bottom margin 30 and footerMargin 17 give a
// bottom of 387; a text 13 high then sits at y 374.
void ResultChart::placeFooter() {
    const QRectF plot = plotArea();
    const QRectF text = footer_->boundingRect();
    const qreal bottom = size().height() - (margins().bottom() - footerMargin_);
    footer_->setPos(plot.center().x() - text.width() / 2, bottom - text.height());
}

void ResultChart::addBar(double value, const QString& label, const QColor& color) {
    // One bar set per colour, stacked: each bar holds its value in the set of its colour and
    // nothing in the others, so every bar is drawn in the colour it was given.
    const int index = barCount();
    QBarSet* target = nullptr;
    // Looks for the set whose colour equals `color`; since a set is created only for an unseen
    // colour, there is at most one.
    for (QBarSet* set : series_->barSets()) {
        if (set->color() == color)
            target = set;
    }
    if (target == nullptr) {
        target = new QBarSet(QString());
        target->setColor(color);
        target->setPen(Qt::NoPen);
        // A new set is padded with a zero for every earlier bar, so its positions line up with the
        // bar order.
        for (int i = 0; i < index; ++i)
            target->append(0.0);
        series_->append(target);
    }
    // Every set gets one entry for the new bar, `value` in the target and zero elsewhere, so all
    // sets keep the length barCount(). For colours red, blue, red this gives red [v1, 0, v3] and
    // blue [0, v2, 0].
    for (QBarSet* set : series_->barSets())
        set->append(set == target ? value : 0.0);
    // The raw label is kept for barLabel and the screen-reader text; the axis gets the escaped
    // form.
    barLabels_ << label;
    categoryAxis_->append(chartCategoryText(label));
    emit contentsChanged();
}

void ResultChart::appendTitleLine(const QString& line) {
    titleLines_ << line;
    setTitle(chartTitleText(titleLines_));
    emit contentsChanged();
}

// Summing over the sets gives the bar's value, because at most one set holds a non-zero entry at
// each index.
double ResultChart::barValue(int index) const {
    double value = 0.0;
    for (const QBarSet* set : series_->barSets())
        value += set->at(index);
    return value;
}

// Takes the colour of the first set that is non-zero at `index`. A bar of value 0 falls back to
// the first set's colour, and a chart with no sets gives an invalid colour.
QColor ResultChart::barColor(int index) const {
    for (QBarSet* set : series_->barSets()) {
        if (set->at(index) != 0.0)
            return set->color();
    }
    return series_->barSets().isEmpty() ? QColor() : series_->barSets().constFirst()->color();
}

QString ResultChart::accessibleName() const {
    return titleLines_.join(QStringLiteral(", "));
}

// The values are read back from the bar sets, so the description matches what is drawn.
QString ResultChart::accessibleDescription() const {
    QList<double> values;
    for (int i = 0; i < barCount(); ++i)
        values << barValue(i);
    return chartBarsDescription(barLabels_, values);
}
