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
#include <memory>
#include <optional>

class AnswerFileDialog;
class QChartView;
class QGraphicsSimpleTextItem;
class QPushButton;
class QStackedBarSeries;

// What differs between the single and the group result window.
struct ResultWindowLayout {
    QString caption;
    QString firstTitleLine;
    QRect noticeGeometry;   // Label3, the maker's notice
    int noticePixelSize;    // its character height
    bool withChartNotice;   // Label1, the red notice inside the chart
    bool withFolderReports; // the report menu's "Verlauf …" and "Organisation …" (group window)

    static ResultWindowLayout single();
    static ResultWindowLayout group();
};

class ResultWindow : public QWidget {
    Q_OBJECT
public:
    // When the chart (Chart1, Series1 and the group window's Label1) is built: with the window,
    // or when the window is first exposed, before it is painted, so that a window shown over it
    // meanwhile, the program's first, does not wait for Qt Charts. Asked for earlier, through
    // the functions below, it is built then.
    enum class ChartBuild { WithWindow, AtFirstExpose };

    explicit ResultWindow(const ResultWindowLayout& layout, QWidget* parent = nullptr,
                          ChartBuild build = ChartBuild::WithWindow);

    // Components, in the order of the layout.
    QPushButton* button_ende;
    QChartView* Chart1 = nullptr;
    QStackedBarSeries* Series1 = nullptr;
    QPushButton* detail;
    CaptureImage* Image1;
    QLabel* Label3;
    QLabel* Label1 =
        nullptr; // the group window's notice inside the chart; none in the single window

    ~ResultWindow() override;

    // Runs the file dialog `OpenDialog1` for one existing "*.dat" file, in the current folder.
    // Returns the chosen file's full path, or nothing when the user cancelled. After a choice the
    // file's folder is the process's current directory: the picture files are written relative
    // to it. Shows the dialog prepared by prepareOpenDialog1() when there is one; builds it now
    // otherwise.
    std::optional<QString> runOpenDialog1();
    // Builds the file dialog in the current folder while the user reads `firstWindow`, the
    // flow's first modal window: once that window has been shown and painted, from the event
    // loop, so that it shows no later than without. Its model starts listing the folder then.
    // Nothing is prepared when the window has been closed by then: the flow is about to show the
    // dialog and builds it itself.
    void prepareOpenDialog1(QWidget* firstWindow);
    // Shows the dialog, built for this window, and returns the chosen path; replaceable so that
    // tests can answer it.
    std::function<std::optional<QString>(AnswerFileDialog& dialog)> runOpenDialog;
    // The dialogs of the report menu's "Verlauf als PDF speichern…" and "Organisation als PDF
    // speichern…", in the windows that offer them; replaceable so that tests can answer them.
    std::optional<FolderReportDialogs> folderReportDialogs;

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

    // The chart, built now if it is not yet (the const one: null then), and what it holds, in bar
    // order: before it is built no bars, the first title line and no footer.
    ResultChart* chart();
    const ResultChart* chart() const { return chart_; }
    int barCount() const { return chart_ != nullptr ? chart_->barCount() : 0; }
    double barValue(int index) const { return chart_->barValue(index); }
    QColor barColor(int index) const { return chart_->barColor(index); }
    QString barLabel(int index) const { return chart_->barLabel(index); }
    QStringList titleLines() const {
        return chart_ != nullptr ? chart_->titleLines() : QStringList{layout_.firstTitleLine};
    }
    QGraphicsSimpleTextItem* footerItem() const {
        return chart_ != nullptr ? chart_->footerItem() : nullptr;
    }

signals:
    // A file dialog has been built for this window, prepared or when it was needed.
    void openDialogBuilt(AnswerFileDialog* dialog);
    // The flow that the first showing started has returned: every window it opened is closed
    // and it shows nothing more.
    void flowFinished();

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
    void buildChart();
    void scheduleFormActivate();
    std::unique_ptr<AnswerFileDialog> buildOpenDialog();

    const ResultWindowLayout layout_;
    ResultChart* chart_ = nullptr;
    // The dialog prepared for the next runOpenDialog1(), and whether one is still wanted.
    std::unique_ptr<AnswerFileDialog> preparedDialog_;
    bool preparing_ = false;
    std::optional<Evaluation> evaluation_;
};
