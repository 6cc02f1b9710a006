// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The result window of both programs: the bar chart of the eight competence areas, the button
// to the area menu, the close button and the maker's notice.
#pragma once

#include "areawindow.h"
#include "evaluationresult.h"
#include "exporter.h"
#include "reportmenu.h"
#include "resultchart.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QChartView;
class QGraphicsSimpleTextItem;
class QPushButton;
class QStackedBarSeries;

// What differs between the single and the group result window.
struct ResultWindowLayout {
    QString caption;
    QString firstTitleLine;
    QRect noticeGeometry; // Label3, the maker's notice
    int noticePixelSize;  // its character height
    bool withChartNotice; // Label1, the red notice inside the chart
    bool withTimeline;    // the report menu's "Verlauf als PDF speichern…" (group window)

    static ResultWindowLayout single();
    static ResultWindowLayout group();
};

class ResultWindow : public QWidget {
    Q_OBJECT
public:
    explicit ResultWindow(const ResultWindowLayout& layout, QWidget* parent = nullptr);

    // Components, in the order of the layout.
    QPushButton* button_ende;
    QChartView* Chart1;
    QStackedBarSeries* Series1;
    QPushButton* detail;
    CaptureImage* Image1;
    QLabel* Label3;
    QLabel* Label1; // the group window's notice inside the chart; nullptr in the single window

    // Runs the file dialog `OpenDialog1` for one existing "*.dat" file. Returns the chosen file's
    // full path, or nothing when the user cancelled. After a choice the file's folder is the
    // process's current directory: the picture files are written relative to it.
    std::optional<QString> runOpenDialog1();
    // The dialog itself; replaceable so that tests can answer it. Returns the chosen path.
    std::function<std::optional<QString>(QWidget* owner)> runOpenDialog;
    // The dialogs of the report menu's "Verlauf als PDF speichern…", in the windows that offer
    // it; replaceable so that tests can answer them.
    std::optional<TimelineDialogs> timelineDialogs;

    // Appends a bar with `value` (percent), the category `label` (a carriage return or line feed
    // starts a second line) and `color`. Bars are never removed.
    void addBar(double value, const QString& label, const QColor& color);
    // Adds the eight navy area bars in area order, each with its area's chart label and its
    // value in `percent`.
    void addAreaBars(const std::array<std::int64_t, kAreaCount>& percent);
    // Appends a line to the chart title.
    void appendTitleLine(const QString& line);
    // Sets the red notice inside the chart (group window).
    void setNotice(const QString& text);
    void disableDetail();

    // The evaluation the window shows, for its report menu and the area windows' tool tips;
    // nothing until the flow has evaluated its input.
    void setEvaluation(Evaluation evaluation);
    const std::optional<Evaluation>& evaluation() const { return evaluation_; }
    // What the area windows opened from here show as their gauges' tool tips: a team's
    // distributions, or from the minimum group size down the sentence why they are not shown;
    // nothing for a person's file or before an evaluation.
    GaugeToolTips gaugeToolTips() const;

    // The chart and what it holds, in bar order.
    ResultChart* chart() const { return chart_; }
    int barCount() const { return chart_->barCount(); }
    double barValue(int index) const { return chart_->barValue(index); }
    QColor barColor(int index) const { return chart_->barColor(index); }
    QString barLabel(int index) const { return chart_->barLabel(index); }
    QStringList titleLines() const { return chart_->titleLines(); }
    QGraphicsSimpleTextItem* footerItem() const { return chart_->footerItem(); }

public slots:
    void detailClick();
    void button_endeClick();

protected:
    // Sets firstActivation; called once by the constructor.
    void FormCreate();
    // The program's evaluation flow; does its work only on the first activation.
    virtual void FormActivate() = 0;

    bool event(QEvent* event) override;
    // The report menu (right mouse button, menu key) for the evaluation shown.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void buildChart(const ResultWindowLayout& layout);
    void scheduleFormActivate();

    ResultChart* chart_ = nullptr;
    std::optional<Evaluation> evaluation_;
};
