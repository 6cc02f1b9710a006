// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "areamenu.h"

#include "areawindow.h"
#include "artwork.h"
#include "catalogue.h"
#include "windowgeometry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

constexpr QSize kMenuOuterSize{417, 442};
constexpr int kAreaButtonLeft = 40;
constexpr int kAreaButtonTop = 24;
constexpr int kAreaButtonPitch = 48;
constexpr QSize kAreaButtonSize{161, 33};
constexpr QRect kCloseButtonRect{248, 264, 129, 33};
constexpr QRect kLogoRect{248, 24, 129, 129};

} // namespace

Tkalmirauswmenufrm::Tkalmirauswmenufrm(QWidget* owner, const GaugeToolTips& toolTips)
    : QDialog(owner)
    , toolTips_(toolTips) {
    setObjectName(QStringLiteral("Tkalmirauswmenufrm"));
    setSizeableFrame(this);
    applyWindowLayout(this, kMenuOuterSize, QStringLiteral("KALMIR Einzelauswertung Dornhag"));

    // Created in tab order: the area buttons, then the close button.
    using Handler = void (Tkalmirauswmenufrm::*)();
    const std::array<Handler, kAreaCount> handlers{
        &Tkalmirauswmenufrm::button1Click, &Tkalmirauswmenufrm::button2Click,
        &Tkalmirauswmenufrm::Button3Click, &Tkalmirauswmenufrm::Button4Click,
        &Tkalmirauswmenufrm::Button5Click, &Tkalmirauswmenufrm::button6Click,
        &Tkalmirauswmenufrm::button7Click, &Tkalmirauswmenufrm::button8Click};
    for (int area = 1; area <= kAreaCount; ++area) {
        auto* button = new QPushButton(QString::fromUtf8(areaInfo(area).name), this);
        button->setObjectName(QStringLiteral("button%1").arg(area));
        button->setGeometry(
            QRect(QPoint(kAreaButtonLeft, kAreaButtonTop + kAreaButtonPitch * (area - 1)),
                  kAreaButtonSize));
        button->setToolTip(
            QStringLiteral("Bearbeitete Frageblöcke sind durch ein Häkchen gekennzeichnet"));
        // Enter presses whichever button has the focus.
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this, handlers[static_cast<std::size_t>(area - 1)]);
        areaButtons_[static_cast<std::size_t>(area - 1)] = button;
    }

    BitBtn1 = makeCloseButton(this, "BitBtn1", kCloseButtonRect);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(kLogoRect);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(fitIntoBox(makerLogo(), kLogoRect.width()));

    areaButton(1)->setFocus();
}

void Tkalmirauswmenufrm::keyPressEvent(QKeyEvent* event) {
    // button1 is the cancel button: Escape opens the first area wherever the focus is. Closing
    // through the frame does not come here and closes the menu.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        areaButton(1)->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tkalmirauswmenufrm::button1Click() {
    openArea(1);
}
void Tkalmirauswmenufrm::button2Click() {
    openArea(2);
}
void Tkalmirauswmenufrm::Button3Click() {
    openArea(3);
}
void Tkalmirauswmenufrm::Button4Click() {
    openArea(4);
}
void Tkalmirauswmenufrm::Button5Click() {
    openArea(5);
}
void Tkalmirauswmenufrm::button6Click() {
    openArea(6);
}
void Tkalmirauswmenufrm::button7Click() {
    openArea(7);
}
void Tkalmirauswmenufrm::button8Click() {
    openArea(8);
}

void Tkalmirauswmenufrm::openArea(int area) {
    {
        const std::unique_ptr<KalmirAreaWindow> window = createAreaWindow(area, this, toolTips_);
        window->exec();
    }
    // Take the keyboard back from the closed window, also where no window manager hands it over,
    // so that the next Enter goes to the next area.
    activateWindow();
    QPushButton* next = area < kAreaCount ? areaButton(area + 1) : BitBtn1;
    next->setFocus();
}

void openAreaMenu(QWidget* owner, const GaugeToolTips& toolTips) {
    const auto menu = std::make_unique<Tkalmirauswmenufrm>(owner, toolTips);
    menu->exec();
}
