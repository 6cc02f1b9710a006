// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The detail windows of the eight competence areas: every statement of the area with a gauge
// beside it showing the points reached in percent.
#pragma once

#include "distribution.h"
#include "exporter.h"
#include "kalmirGLOBAL.h"
#include "noescapedialog.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Gauge;
class QLabel;
class QPushButton;

// Design data of one area window; positions in client coordinates, the size is the outer size.
struct AreaWindowDesign {
    int area;
    QSize outerSize;
    int statementX;     // left edge of every statement's first line
    QPoint closeButton; // BitBtn1
    QPoint notice;      // the maker's notice
};
extern const std::array<AreaWindowDesign, kAreaCount> kAreaWindowDesigns;
const AreaWindowDesign& areaWindowDesign(int area);

// "KALMIR Velumar: " followed by the area name.
QString areaWindowCaption(int area);

// One display line of a statement and where it stands.
struct StatementLinePlacement {
    int question;
    int line; // 0-based display line of the question
    QRect rect;
};

// Where the statements and gauges of an area window stand, in display order; gauges[k - 1] is
// Gauge k and belongs to gaugeQuestions[k - 1].
struct AreaWindowLayout {
    std::vector<StatementLinePlacement> lines;
    std::vector<QRect> gauges;
    std::vector<int> gaugeQuestions;
};
AreaWindowLayout areaWindowLayout(int area);

// Rows left off the bottom of an area window's picture: outer height - top of BitBtn1 - 16,
// computed in 16 bits as the capture takes it.
std::uint16_t areaPictureCut(int outerHeight, int closeButtonTop);

// What the gauges of an area window tell in their tool tips: how a team answered each statement,
// or one sentence on every gauge where the team is too small for that; nothing for a person.
struct GaugeToolTips {
    const AnswerDistribution* distribution = nullptr; // the team's, owned by the result window
    QString instead;

    // The tool tip of the gauge of `question`; empty for none.
    QString text(int question) const;
};

// Gives a dialog the ordinary sizeable frame with minimise and maximise boxes.
void setSizeableFrame(QDialog* dialog);

// One area's detail window, named Tkalmirausw1frm .. Tkalmirausw8frm after its area (its
// objectName). The gauges are computed once, when the window is created, from answerBuffer and
// questionAnswered; their tool tips are `toolTips`.
class KalmirAreaWindow : public NoEscapeDialog {
    Q_OBJECT

public:
    KalmirAreaWindow(int area, QWidget* owner, const GaugeToolTips& toolTips = {});

    int area() const { return area_; }
    int gaugeCount() const { return static_cast<int>(gauges_.size()); }
    Gauge* gauge(int k) const { return gauges_[static_cast<std::size_t>(k - 1)]; }
    int gaugeQuestion(int k) const { return gaugeQuestions_[static_cast<std::size_t>(k - 1)]; }

    QPushButton* BitBtn1 = nullptr;
    CaptureImage* Image1 = nullptr;

private:
    void FormCreate(const GaugeToolTips& toolTips);
    void BitBtn1Click();

    int area_;
    std::vector<Gauge*> gauges_;
    std::vector<int> gaugeQuestions_;
};

// Creates the detail window of `area` (1..8) owned by `owner`, with the gauges' `toolTips`.
std::unique_ptr<KalmirAreaWindow> createAreaWindow(int area, QWidget* owner,
                                                   const GaugeToolTips& toolTips = {});
