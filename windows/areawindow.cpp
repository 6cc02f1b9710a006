// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "areawindow.h"

#include "artwork.h"
#include "catalogue.h"
#include "evaluation.h"
#include "exporter.h"
#include "gauge.h"
#include "kalmirGLOBAL.h"
#include "kalmirlook.h"
#include "windowgeometry.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cassert>

// One row per area in area order, since areaWindowDesign looks a row up at index area - 1; each
// row gives the area, the outer size, the statement x, the close button's top-left and the
// notice's position.
const std::array<AreaWindowDesign, kAreaCount> kAreaWindowDesigns{{
    {1, {752, 527}, 16, {327, 433}, {16, 476}},
    {2, {752, 539}, 24, {327, 449}, {24, 492}},
    {3, {752, 579}, 8, {327, 481}, {8, 536}},
    {4, {752, 349}, 16, {295, 257}, {8, 299}},
    {5, {752, 483}, 16, {327, 393}, {16, 436}},
    {6, {752, 402}, 16, {319, 305}, {16, 348}},
    {7, {752, 501}, 16, {327, 401}, {16, 452}},
    {8, {752, 382}, 16, {343, 289}, {16, 332}},
}};

namespace {

// Statement lines: the first one at the statement x, further lines indented and stacked.
constexpr int kFirstLineTop = 20;
// A statement of n lines moves the next one down by 24 + (n - 1) * 17, so a two-line statement
// takes 41 pixels.
constexpr int kLinePitch = 24;        // from one statement to the next after a one-line statement
constexpr int kContinuationStep = 17; // from one line of a statement to the next
constexpr int kContinuationIndent = 18;
// The window designs indent the continuation lines of these three statements two pixels less;
// their lines are as wide as the others.
constexpr int kNarrowContinuationIndent = 16;
constexpr int kLineHeight = 17;
// A line's width is the smaller of 513 and 530 - x: a first line at x 16 gets 513, while one at x
// 24 gets 506.
constexpr int kMaxLineWidth = 513;
constexpr int kLineRightLimit = 530; // keeps every line clear of the gauges
constexpr int kStatementFontSize = 13;
constexpr int kNoticeFontSize = 12;

// Gauges: level with a one-line statement, centred on a longer one but at most 12 pixels down.
constexpr int kGaugeLeft = 536;
constexpr QSize kGaugeSize{160, 18};
constexpr int kMaxGaugeDrop = 12;

constexpr QSize kCloseButtonSize{121, 33};

// Only questions 2, 7 and 26 get the narrower indent; every other question's continuation lines
// are indented 18.
int continuationIndent(int question) {
    return (question == 2 || question == 7 || question == 26) ? kNarrowContinuationIndent
                                                              : kContinuationIndent;
}

} // namespace

const AreaWindowDesign& areaWindowDesign(int area) {
    assert(area >= 1 && area <= kAreaCount);
    return kAreaWindowDesigns[static_cast<std::size_t>(area - 1)];
}

QString areaWindowCaption(int area) {
    return QStringLiteral("KALMIR Velumar: ") + QString::fromUtf8(areaInfo(area).name);
}

// Walks the area's questions in order, keeping a running top. Each question gets one line
// rectangle per line and one gauge, and the gauge's question goes into gaugeQuestions at the same
// index.
AreaWindowLayout areaWindowLayout(int area) {
    AreaWindowLayout layout;
    const int statementX = areaWindowDesign(area).statementX;
    int top = kFirstLineTop;
    for (const int question : questionsOfArea(area)) {
        const QuestionInfo& info = questionInfo(question);
        for (int line = 0; line < info.lineCount; ++line) {
            const int x = statementX + (line == 0 ? 0 : continuationIndent(question));
            const int width = std::min(kMaxLineWidth, kLineRightLimit - x);
            layout.lines.push_back(
                {question, line, QRect(x, top + line * kContinuationStep, width, kLineHeight)});
        }
        // Half the extra height of the statement's further lines, capped: one line gives 0, two
        // lines give 17 / 2 = 8, three lines give 34 / 2 = 17, capped to 12.
        const int drop = std::min(kMaxGaugeDrop, (info.lineCount - 1) * kContinuationStep / 2);
        layout.gauges.push_back(QRect(QPoint(kGaugeLeft, top + drop), kGaugeSize));
        layout.gaugeQuestions.push_back(question);
        top += kLinePitch + (info.lineCount - 1) * kContinuationStep;
    }
    return layout;
}

// Outer height minus the close button's top minus 16. Area 3 at its designed height gives 579 -
// 481 - 16 = 82. Both inputs are narrowed to 16 bits first, and a negative difference wraps in the
// unsigned result.
std::uint16_t areaPictureCut(int outerHeight, int closeButtonTop) {
    const auto height = static_cast<std::int16_t>(outerHeight);
    const auto top = static_cast<std::int16_t>(closeButtonTop);
    return static_cast<std::uint16_t>(height - top - 16);
}

// Replaces all the dialog's window flags, giving a normal window with a title, system menu,
// minimise, maximise and close buttons.
void setSizeableFrame(QDialog* dialog) {
    dialog->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

// Uses the distribution's entry for the question when a distribution is set, otherwise the fixed
// `instead` text.
QString GaugeToolTips::text(int question) const {
    return distribution != nullptr ? distributionText((*distribution)[question]) : instead;
}

KalmirAreaWindow::KalmirAreaWindow(int area, QWidget* owner, const GaugeToolTips& toolTips)
    : NoEscapeDialog(owner)
    , area_(area) {
    const AreaWindowDesign& design = areaWindowDesign(area);
    setObjectName(QStringLiteral("Tkalmirausw%1frm").arg(area));
    setSizeableFrame(this);
    applyWindowLayout(this, design.outerSize, areaWindowCaption(area));

    const AreaWindowLayout layout = areaWindowLayout(area);
    const QFont statementFont = kalmirFont(kStatementFontSize);
    int labelNumber = 0;
    // Labels are numbered Label1, Label2, … across all lines of all statements in layout order.
    for (const StatementLinePlacement& placement : layout.lines) {
        auto* label = new QLabel(
            QString::fromUtf8(questionInfo(placement.question).lines[placement.line]), this);
        label->setObjectName(QStringLiteral("Label%1").arg(++labelNumber));
        label->setFont(statementFont);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setGeometry(placement.rect);
    }
    for (std::size_t k = 0; k < layout.gauges.size(); ++k) {
        auto* gauge = new Gauge(this);
        gauge->setObjectName(QStringLiteral("Gauge%1").arg(k + 1));
        gauge->setGeometry(layout.gauges[k]);
        // A screen reader names the gauge by its statement.
        gauge->setAccessibleName(QStringLiteral("%1. %2")
                                     .arg(layout.gaugeQuestions[k])
                                     .arg(statementText(layout.gaugeQuestions[k])));
        gauges_.push_back(gauge);
    }
    // FormCreate pairs gauges_[k] with gaugeQuestions_[k], so both must keep the layout's order.
    gaugeQuestions_ = layout.gaugeQuestions;

    BitBtn1 = makeCloseButton(this, "BitBtn1", QRect(design.closeButton, kCloseButtonSize));
    // Enter presses the close button, which saves the picture.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &KalmirAreaWindow::BitBtn1Click);

    // Its bitmap receives the captured picture in BitBtn1Click.
    Image1 = new CaptureImage(this);

    auto* notice = new QLabel(areaNoticeText(), this);
    notice->setObjectName(QStringLiteral("notice"));
    notice->setFont(kalmirFont(kNoticeFontSize));
    notice->move(design.notice);
    // Only a position is designed, so the notice is sized to its text.
    notice->adjustSize();

    BitBtn1->setFocus();
    // Runs last because it fills the gauges created above.
    FormCreate(toolTips);
}

void KalmirAreaWindow::FormCreate(const GaugeToolTips& toolTips) {
    for (std::size_t k = 0; k < gauges_.size(); ++k) {
        const int question = gaugeQuestions_[k];
        // Each gauge shows the question's code in answerBuffer, together with whether the question
        // was answered.
        gauges_[k]->setValue(gaugeValue(answerBuffer.code(question), questionAnswered[question]));
        gauges_[k]->setToolTip(toolTips.text(question));
    }
}

void KalmirAreaWindow::BitBtn1Click() {
    // The cut follows the current outer height, so a window the user made taller loses more rows
    // at the bottom.
    const std::uint16_t cut = areaPictureCut(frameGeometry().height(), BitBtn1->y());
    // The window closes with OK also when the picture could not be written; the exporter has
    // told the user already.
    exportOnClose(this, Image1->bitmap, cut, areaPictureName(graphicBaseName, area_));
    accept();
}

std::unique_ptr<KalmirAreaWindow> createAreaWindow(int area, QWidget* owner,
                                                   const GaugeToolTips& toolTips) {
    // Checked here before construction; areaWindowDesign checks the same range again.
    assert(area >= 1 && area <= kAreaCount);
    return std::make_unique<KalmirAreaWindow>(area, owner, toolTips);
}
