// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resultwindow.h"

#include "areamenu.h"
#include "artwork.h"
#include "catalogue.h"
#include "evaluation.h"
#include "exporter.h"
#include "firstexpose.h"
#include "kalmirGLOBAL.h"
#include "kalmirlook.h"
#include "messages.h"
#include "nativename.h"
#include "opendialog.h"
#include "reportmenu.h"
#include "resultchart.h"
#include "windowgeometry.h"

#include <QChartView>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QPushButton>

#include <unistd.h>

namespace {

constexpr QSize kWindowSize(808, 609);

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    // Enter on the focused button presses it, as on the platform's buttons.
    button->setAutoDefault(true);
    return button;
}

std::optional<QString> runFileDialog(AnswerFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.chosenPath().isEmpty())
        return std::nullopt;
    return dialog.chosenPath();
}

} // namespace

ResultWindowLayout ResultWindowLayout::single() {
    return {QStringLiteral("KALMIR Velumar Dornhag"),
            QStringLiteral("KALMIR-Auswertung"),
            QRect(16, 559, 422, 15),
            12,
            false,
            false};
}

ResultWindowLayout ResultWindowLayout::group() {
    return {QStringLiteral("KALMIR Velumar: Gruppenauswertung Dornhag"),
            QStringLiteral("KALMIR-Gruppenauswertung"),
            QRect(147, 556, 477, 16),
            13,
            true,
            true};
}

ResultWindow::ResultWindow(const ResultWindowLayout& layout, QWidget* parent, ChartBuild build)
    : QWidget(parent)
    , runOpenDialog(runFileDialog)
    , layout_(layout) {
    applyWindowLayout(this, kWindowSize, layout.caption);
    if (layout.withFolderReports)
        folderReportDialogs = FolderReportDialogs::qt();

    // button_ende comes first in the tab order and holds the focus when the window opens.
    button_ende = makeCloseButton(this, "button_ende", QRect(456, 512, 113, 33));
    connect(button_ende, &QPushButton::clicked, this, &ResultWindow::button_endeClick);

    Label3 = new QLabel(makerNoticeText(), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(layout.noticeGeometry);
    Label3->setFont(kalmirFont(layout.noticePixelSize));
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    if (build == ChartBuild::WithWindow)
        buildChart();

    detail =
        makeButton(this, "detail", QStringLiteral("&Einzelauswertung"), QRect(280, 512, 113, 33));
    connect(detail, &QPushButton::clicked, this, &ResultWindow::detailClick);

    Image1 = new CaptureImage(this);

    setTabOrder(button_ende, detail);
    button_ende->setFocus();

    if (build == ChartBuild::AtFirstExpose) {
        // Where it stands among the window's components when built with it.
        onFirstExpose(this, FirstExpose::BeforePaint, [this] {
            buildChart();
            Chart1->stackUnder(detail);
            Chart1->show();
        });
    }

    FormCreate();
}

ResultWindow::~ResultWindow() = default;

void ResultWindow::buildChart() {
    if (chart_ != nullptr)
        return;
    chart_ = new ResultChart(layout_.firstTitleLine);
    Series1 = chart_->series();
    Chart1 = new QChartView(chart_, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setFrameShape(QFrame::NoFrame);
    Chart1->setRenderHint(QPainter::Antialiasing, false);
    Chart1->setBackgroundBrush(kCream);
    Chart1->setFocusPolicy(Qt::NoFocus);
    Chart1->setGeometry(8, 11, 761, 489);
    // Screen readers learn the chart's title as its name and its bars as its description.
    const auto describe = [this] {
        Chart1->setAccessibleName(chart_->accessibleName());
        Chart1->setAccessibleDescription(chart_->accessibleDescription());
    };
    connect(chart_, &ResultChart::contentsChanged, this, describe);
    describe();

    if (layout_.withChartNotice) {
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
}

std::unique_ptr<AnswerFileDialog> ResultWindow::buildOpenDialog() {
    // Where the flows expect it, not in the folder the user visited last.
    auto dialog = std::make_unique<AnswerFileDialog>(this, QDir::currentPath());
    emit openDialogBuilt(dialog.get());
    return dialog;
}

void ResultWindow::prepareOpenDialog1(QWidget* firstWindow) {
    preparing_ = true;
    onFirstExpose(firstWindow, FirstExpose::AfterPaint, [this, firstWindow] {
        if (preparing_ && preparedDialog_ == nullptr && firstWindow->isVisible())
            preparedDialog_ = buildOpenDialog();
    });
}

std::optional<QString> ResultWindow::runOpenDialog1() {
    preparing_ = false;
    std::unique_ptr<AnswerFileDialog> dialog = std::move(preparedDialog_);
    if (dialog == nullptr)
        dialog = buildOpenDialog();
    else if (dialog->directory() != QDir::current())
        dialog->setDirectory(QDir::currentPath()); // the folder changed while it was prepared
    std::optional<QString> path = runOpenDialog(*dialog);
    dialog.reset();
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

void ResultWindow::addAreaBars(const std::array<std::int64_t, kAreaCount>& percent) {
    for (const AreaInfo& area : AreaTable)
        addBar(double(percent[std::size_t(area.number - 1)]), QString::fromUtf8(area.chartLabel),
               kNavy);
}

void ResultWindow::setEvaluation(Evaluation evaluation) {
    evaluation_ = std::move(evaluation);
}

void ResultWindow::addBar(double value, const QString& label, const QColor& color) {
    chart()->addBar(value, label, color);
}

void ResultWindow::appendTitleLine(const QString& line) {
    chart()->appendTitleLine(line);
    Chart1->update();
}

ResultChart* ResultWindow::chart() {
    buildChart();
    return chart_;
}

void ResultWindow::setNotice(const QString& text) {
    buildChart();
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

GaugeToolTips ResultWindow::gaugeToolTips() const {
    if (!evaluation_ || !evaluation_->team)
        return {};
    if (!showsDistributions(*evaluation_))
        return {nullptr, distributionsWithheldText(kMinimumGroupSize)};
    return {&evaluation_->result.distribution, {}};
}

void ResultWindow::detailClick() {
    openAreaMenu(this, gaugeToolTips());
    // Take the keyboard back from the closed menu, also where no window manager hands it over,
    // so that Alt+C and Enter reach the close button.
    activateWindow();
}

void ResultWindow::button_endeClick() {
    if (exportOnClose(this, Image1->bitmap, 80, resultPictureName(graphicBaseName)))
        close();
}

void ResultWindow::FormCreate() {
    firstActivation = true;
}

void ResultWindow::contextMenuEvent(QContextMenuEvent* event) {
    makeReportMenu(this, evaluation_ ? &*evaluation_ : nullptr,
                   folderReportDialogs ? &*folderReportDialogs : nullptr)
        ->popup(event->globalPos());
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
            if (first)
                emit flowFinished();
        },
        Qt::QueuedConnection);
}
