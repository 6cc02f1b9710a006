// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "infowindow.h"

#include "artwork.h"
#include "firstexpose.h"
#include "kalmirlook.h"
#include "warningsign.h"
#include "windowgeometry.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

InfoWindow::InfoWindow(QWidget* parent, QSize outerSize, const QString& caption)
    : NoEscapeDialog(parent) {
    applyWindowLayout(this, outerSize, caption);
    // completeLayout runs once, just before the first paint, when the labels can measure their
    // wrapped text and the pictures can be drawn.
    onFirstExpose(this, FirstExpose::BeforePaint, [this] { completeLayout(); });
}

void InfoWindow::completeLayout() {
    // A notice never loses its last line: where the wrapped text needs more room than laid out
    // (the single window's Label2 takes four lines), the label grows into the gap below it.
    for (QLabel* label : std::as_const(textLabels_))
        label->resize(label->width(),
                      std::max(label->height(), label->heightForWidth(label->width())));
    // Each deferred picture is drawn once into a label whose geometry was fixed in addPicture; the
    // pixmap is not scaled to fit that label.
    for (const auto& [label, draw] : std::as_const(pictures_))
        label->setPixmap(draw());
}

QLabel* InfoWindow::addTextLabel(const char* name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(kalmirFont(15));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    textLabels_ << label;
    return label;
}

// The label takes exactly the pixmap's size and shows it at once; it is not deferred to the first
// expose.
QLabel* InfoWindow::addPicture(const char* name, const QPixmap& picture, QPoint at) {
    auto* image = new QLabel(this);
    image->setObjectName(QString::fromLatin1(name));
    image->setPixmap(picture);
    image->setGeometry(QRect(at, picture.size()));
    return image;
}

QLabel* InfoWindow::addPicture(const char* name, QSize size, QPoint at,
                               std::function<QPixmap()> draw) {
    auto* image = new QLabel(this);
    image->setObjectName(QString::fromLatin1(name));
    image->setGeometry(QRect(at, size));
    pictures_.append({image, std::move(draw)});
    return image;
}

QLabel* InfoWindow::addWarningSign(QPoint at) {
    return addPicture("Image1", QPixmap::fromImage(warningSignImage()), at);
}

QPushButton* InfoWindow::addOkButton(const QRect& geometry) {
    BitBtn1 = new QPushButton(okCheckIcon(), QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(geometry);
    BitBtn1->setIconSize(QSize(18, 18));
    BitBtn1->setAccessibleName(QStringLiteral("OK"));
    // As the default button, Enter presses it from anywhere in the window.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &InfoWindow::BitBtn1Click);
    // Focus is requested before the window is shown, so the button holds the focus once the window
    // appears.
    BitBtn1->setFocus();
    return BitBtn1;
}

void InfoWindow::BitBtn1Click() {
    // accept() closes the window with the Accepted result.
    accept();
}
