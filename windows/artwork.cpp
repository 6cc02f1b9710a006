// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "artwork.h"

#include "kalmirlook.h"

#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

// The enabled flag only picks the colours, so the Normal and Disabled pixmaps have the same shapes
// and the greyed door lines up with the coloured one.
QPixmap drawDoor(bool enabled) {
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QColor frame = enabled ? QColor(64, 48, 32) : QColor(128, 128, 128);
    const QColor opening = enabled ? QColor(24, 24, 24) : QColor(160, 160, 160);
    const QColor leaf = enabled ? QColor(168, 104, 40) : QColor(192, 192, 192);
    // Door frame with the dark opening.
    p.fillRect(QRect(3, 1, 11, 16), frame);
    // The frame covers x 3..13 and y 1..16. The opening sits two pixels inside it on the left,
    // right and top, and reaches down to the frame's bottom row, 16.
    p.fillRect(QRect(5, 3, 7, 14), opening);
    // The leaf swung open towards the viewer.
    QPolygon door;
    // The leaf hinges on the opening's left edge at x 5. Its free edge at x 10 runs from row 1 to
    // row 17, past the top of the opening, so the leaf looks swung out of the doorway.
    door << QPoint(5, 3) << QPoint(10, 1) << QPoint(10, 17) << QPoint(5, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(leaf);
    p.drawPolygon(door);
    // The knob is one pixel wide and two high, on the leaf at x 8.
    p.fillRect(QRect(8, 9, 1, 2), enabled ? QColor(240, 208, 64) : QColor(224, 224, 224));
    // Floor line.
    p.fillRect(QRect(1, 17, 16, 1), frame);
    return pixmap;
}

} // namespace

QIcon closeDoorIcon() {
    QIcon icon;
    // Both states get their own pixmap, so QIcon shows the fixed grey palette of drawDoor(false)
    // for a disabled button instead of deriving a greyed one.
    icon.addPixmap(drawDoor(true), QIcon::Normal);
    icon.addPixmap(drawDoor(false), QIcon::Disabled);
    return icon;
}

QPushButton* makeCloseButton(QWidget* parent, const char* objectName, const QRect& geometry) {
    // The ampersand makes "c" the accelerator (Alt+C).
    auto* button = new QPushButton(QStringLiteral("S&chließen"), parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setIcon(closeDoorIcon());
    button->setIconSize(QSize(18, 18));
    // Named for screen readers without the picture and the accelerator's ampersand.
    button->setAccessibleName(QStringLiteral("Schließen"));
    button->setGeometry(geometry);
    button->setAutoDefault(true);
    return button;
}

QIcon okCheckIcon() {
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 160, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygon{QPoint(3, 9), QPoint(7, 14), QPoint(15, 4)});
    // The painter is ended before QIcon takes the pixmap, so the check mark is complete in the
    // icon.
    p.end();
    QIcon icon(pixmap);
    return icon;
}

QPixmap makerLogo() {
    // A navy disc with a cream ring and the maker's initial, drawn at 160 x 160.
    QPixmap pixmap(160, 160);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawEllipse(QRectF(4, 4, 152, 152));
    p.setPen(QPen(kCream, 6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(18, 18, 124, 124));
    p.setPen(kCream);
    p.setFont(kalmirFont(84, true));
    // The initial is centred in a box 150 high, 10 short of the pixmap, so it sits 5 pixels above
    // the disc's middle. The name is centred in rows 112 to 135 below it.
    p.drawText(QRectF(0, 0, 160, 150), Qt::AlignCenter, QStringLiteral("D"));
    p.setFont(kalmirFont(15, true));
    p.drawText(QRectF(0, 112, 160, 24), Qt::AlignCenter, QStringLiteral("DORNHAG"));
    return pixmap;
}

// The logo is never enlarged or centred; uncovered pixels stay transparent. Example: a 160 x 80
// logo in an 80 box gives scale min(0.5, 1.0) = 0.5, so it becomes 80 x 40 at the top, with 40
// transparent rows below it.
QPixmap fitIntoBox(const QPixmap& logo, int box) {
    QPixmap result(box, box);
    result.fill(Qt::transparent);
    QPixmap shown = logo;
    if (logo.width() > box || logo.height() > box) {
        const double scale = std::min(double(box) / logo.width(), double(box) / logo.height());
        shown = logo.scaled(int(logo.width() * scale), int(logo.height() * scale),
                            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QPainter p(&result);
    p.drawPixmap(0, 0, shown);
    return result;
}
