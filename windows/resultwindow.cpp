// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resultwindow.h"

#include "areamenu.h"
#include "catalogue.h"
#include "evaluation.h"
#include "exporter.h"
#include "kalmirGLOBAL.h"
#include "nativename.h"
#include "opendialog.h"
#include "reportmenu.h"
#include "uikit.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <unistd.h>

namespace {

constexpr QSize kWindowSize(808, 609);
constexpr int kFooterPixelSize = 11;
constexpr int kFooterGap = 4;

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    // Enter on the focused button presses it, as on the platform's buttons.
    button->setAutoDefault(true);
    return button;
}

std::optional<QString> runFileDialog(QWidget* owner) {
    AnswerFileDialog dialog(owner);
    if (dialog.exec() != QDialog::Accepted || dialog.chosenPath().isEmpty())
        return std::nullopt;
    return dialog.chosenPath();
}

} // namespace

ResultWindowLayout ResultWindowLayout::single() {
    return {QStringLiteral("KALMIR Velumar Dornhag"), QStringLiteral("KALMIR-Auswertung"),
            QRect(16, 559, 422, 15), 12, false};
}

ResultWindowLayout ResultWindowLayout::group() {
    return {QStringLiteral("KALMIR Velumar: Gruppenauswertung Dornhag"),
            QStringLiteral("KALMIR-Gruppenauswertung"), QRect(147, 556, 477, 16), 13, true};
}

QString chartCategoryText(const QString& label) {
    QString text = label.toHtmlEscaped();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    text.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return text;
}

QString chartTitleText(const QStringList& lines) {
    QStringList escaped;
    for (const QString& line : lines)
        escaped << line.toHtmlEscaped();
    return QStringLiteral("<center>") + escaped.join(QStringLiteral("<br>")) +
           QStringLiteral("</center>");
}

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

ResultWindow::ResultWindow(const ResultWindowLayout& layout, QWidget* parent)
    : QWidget(parent)
    , runOpenDialog(runFileDialog) {
    applyWindowLayout(this, kWindowSize, layout.caption);

    // button_ende comes first in the tab order and holds the focus when the window opens.
    button_ende = makeCloseButton(this, "button_ende", QRect(456, 512, 113, 33));
    connect(button_ende, &QPushButton::clicked, this, &ResultWindow::button_endeClick);

    Label3 = new QLabel(makerNoticeText(), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(layout.noticeGeometry);
    Label3->setFont(kalmirFont(layout.noticePixelSize));
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    buildChart(layout);

    detail =
        makeButton(this, "detail", QStringLiteral("&Einzelauswertung"), QRect(280, 512, 113, 33));
    connect(detail, &QPushButton::clicked, this, &ResultWindow::detailClick);

    Label1 = nullptr;
    if (layout.withChartNotice) {
        Label1 = new QLabel(Chart1);
        Label1->setObjectName(QStringLiteral("Label1"));
        Label1->setFont(kalmirFont(15, true));
        QPalette palette = Label1->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        // The notice stands on the chart's cream, so that it reads over the bars as well.
        palette.setColor(QPalette::Window, kCream);
        Label1->setPalette(palette);
        Label1->move(120, 144);
        Label1->adjustSize();
        Label1->raise();
    }

    Image1 = new CaptureImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->hide();

    setTabOrder(button_ende, detail);
    button_ende->setFocus();

    FormCreate();
}

void ResultWindow::buildChart(const ResultWindowLayout& layout) {
    chart_ = new QChart;
    chart_->setBackgroundBrush(kCream);
    chart_->setBackgroundRoundness(0);
    chart_->setDropShadowEnabled(false);
    chart_->setPlotAreaBackgroundVisible(false);
    chart_->legend()->hide();
    chart_->layout()->setContentsMargins(0, 0, 0, 0);

    chart_->setTitleFont(kalmirFont(15, true));
    chart_->setTitleBrush(kNavy);
    titleLines_ << layout.firstTitleLine;
    chart_->setTitle(chartTitleText(titleLines_));

    Series1 = new QStackedBarSeries;
    Series1->setObjectName(QStringLiteral("Series1"));
    Series1->setBarWidth(0.8);
    Series1->setLabelsVisible(false);
    chart_->addSeries(Series1);

    categoryAxis_ = new QBarCategoryAxis;
    categoryAxis_->setLabelsAngle(-90);
    categoryAxis_->setLabelsFont(kalmirFont(11));
    chart_->addAxis(categoryAxis_, Qt::AlignBottom);
    Series1->attachAxis(categoryAxis_);

    valueAxis_ = new QValueAxis;
    valueAxis_->setRange(0, 100);
    valueAxis_->setTickCount(11);
    valueAxis_->setMinorTickCount(0);
    valueAxis_->setLabelFormat(QStringLiteral("%d%%"));
    valueAxis_->setLabelsFont(kalmirFont(11));
    chart_->addAxis(valueAxis_, Qt::AlignLeft);
    Series1->attachAxis(valueAxis_);

    // The footer below the plot area, in room kept free at the bottom of the chart.
    footer_ = new QGraphicsSimpleTextItem(chartFooterText(), chart_);
    footer_->setFont(kalmirFont(kFooterPixelSize));
    footer_->setBrush(Qt::black);
    footerMargin_ = QFontMetrics(footer_->font()).height() + kFooterGap;
    QMargins margins = chart_->margins();
    margins.setBottom(margins.bottom() + footerMargin_);
    chart_->setMargins(margins);
    connect(chart_, &QChart::plotAreaChanged, this, &ResultWindow::placeFooter);
    connect(chart_, &QChart::geometryChanged, this, &ResultWindow::placeFooter);

    Chart1 = new QChartView(chart_, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setFrameShape(QFrame::NoFrame);
    Chart1->setRenderHint(QPainter::Antialiasing, false);
    Chart1->setBackgroundBrush(kCream);
    Chart1->setFocusPolicy(Qt::NoFocus);
    Chart1->setGeometry(8, 11, 761, 489);
    placeFooter();
    describeChart();
}

void ResultWindow::placeFooter() {
    const QRectF plot = chart_->plotArea();
    const QRectF text = footer_->boundingRect();
    const qreal bottom = chart_->size().height() - (chart_->margins().bottom() - footerMargin_);
    footer_->setPos(plot.center().x() - text.width() / 2, bottom - text.height());
}

std::optional<QString> ResultWindow::runOpenDialog1() {
    std::optional<QString> path = runOpenDialog(this);
    if (path) {
        // By the native bytes, so that a folder whose name is not valid UTF-8 can be entered.
        const qsizetype slash = path->lastIndexOf(QLatin1Char('/'));
        if (slash >= 0) {
            const QString folder = slash == 0 ? QStringLiteral("/") : path->left(slash);
            // A folder that vanished since the choice shows up when its file is read.
            const int changed = ::chdir(nativeFileName(folder).constData());
            Q_UNUSED(changed);
        }
    }
    return path;
}

void ResultWindow::addAreaBars(const std::function<double(int area)>& percentOf) {
    for (const AreaInfo& area : AreaTable)
        addBar(percentOf(area.number), QString::fromUtf8(area.chartLabel), kNavy);
}

void ResultWindow::addBar(double value, const QString& label, const QColor& color) {
    // One bar set per colour, stacked: each bar holds its value in the set of its colour and
    // nothing in the others, so every bar is drawn in the colour it was given.
    const int index = barCount();
    QBarSet* target = nullptr;
    for (QBarSet* set : Series1->barSets()) {
        if (set->color() == color)
            target = set;
    }
    if (target == nullptr) {
        target = new QBarSet(QString());
        target->setColor(color);
        target->setPen(Qt::NoPen);
        for (int i = 0; i < index; ++i)
            target->append(0.0);
        Series1->append(target);
    }
    for (QBarSet* set : Series1->barSets())
        set->append(set == target ? value : 0.0);
    barLabels_ << label;
    categoryAxis_->append(chartCategoryText(label));
    describeChart();
}

void ResultWindow::appendTitleLine(const QString& line) {
    titleLines_ << line;
    chart_->setTitle(chartTitleText(titleLines_));
    Chart1->update();
    describeChart();
}

void ResultWindow::describeChart() {
    QList<double> values;
    for (int i = 0; i < barCount(); ++i)
        values << barValue(i);
    Chart1->setAccessibleName(titleLines_.join(QStringLiteral(", ")));
    Chart1->setAccessibleDescription(chartBarsDescription(barLabels_, values));
}

void ResultWindow::setNotice(const QString& text) {
    if (Label1 == nullptr)
        return;
    Label1->setText(text);
    // An empty notice draws nothing, not even its background.
    Label1->setAutoFillBackground(!text.isEmpty());
    Label1->adjustSize();
}

void ResultWindow::disableDetail() {
    detail->setEnabled(false);
}

int ResultWindow::barCount() const {
    return int(barLabels_.size());
}

double ResultWindow::barValue(int index) const {
    double value = 0.0;
    for (const QBarSet* set : Series1->barSets())
        value += set->at(index);
    return value;
}

QColor ResultWindow::barColor(int index) const {
    for (QBarSet* set : Series1->barSets()) {
        if (set->at(index) != 0.0)
            return set->color();
    }
    return Series1->barSets().isEmpty() ? QColor() : Series1->barSets().constFirst()->color();
}

QString ResultWindow::barLabel(int index) const {
    return barLabels_.value(index);
}

QStringList ResultWindow::titleLines() const {
    return titleLines_;
}

QChart* ResultWindow::chart() const {
    return chart_;
}

void ResultWindow::detailClick() {
    openAreaMenu(this);
    // Take the keyboard back from the closed menu, also where no window manager hands it over,
    // so that Alt+C and Enter reach the close button.
    activateWindow();
}

void ResultWindow::button_endeClick() {
    if (ExportOnClose(this, Image1->bitmap, 80, resultPictureName(graphicBaseName)))
        close();
}

void ResultWindow::FormCreate() {
    firstActivation = true;
}

void ResultWindow::contextMenuEvent(QContextMenuEvent* event) {
    makeReportMenu(this, reportInput)->popup(event->globalPos());
    event->accept();
}

bool ResultWindow::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        // The flow starts once the window is shown, also where no window manager activates it,
        // without waiting for the window to be mapped and painted first: its first window is
        // built meanwhile and, mapped after the result window and modal over it, comes on top.
    case QEvent::WindowActivate:
        scheduleFormActivate();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void ResultWindow::scheduleFormActivate() {
    // The flow runs its modal dialogs from the event loop, not from inside the event that
    // started it; it returns at once on every call after the first.
    if (!firstActivation)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            const bool first = firstActivation;
            FormActivate();
            // Once the flow's dialogs have closed, the keyboard belongs to the result window
            // again, also where no window manager hands it back.
            if (first && isVisible())
                activateWindow();
        },
        Qt::QueuedConnection);
}
