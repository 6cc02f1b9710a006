// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// What the information windows of both programs have in common: word-wrapped notices in a
// 15 px font at fixed places, the warning sign, and an OK button that Enter presses and Escape
// does not replace. What needs the fonts, the notices' line breaks and drawn pictures, is laid
// out when the window is first exposed, before it is painted: the window shows without it.
#pragma once

#include "noescapedialog.h"

#include <QList>

#include <functional>
#include <utility>

class QLabel;
class QPushButton;

class InfoWindow : public NoEscapeDialog {
    Q_OBJECT
public:
    QPushButton* BitBtn1 = nullptr;

public slots:
    // Closes the window.
    void BitBtn1Click();

protected:
    InfoWindow(QWidget* parent, QSize outerSize, const QString& caption);

    QLabel* addTextLabel(const char* name, const QString& text, const QRect& geometry);
    QLabel* addPicture(const char* name, const QPixmap& picture, QPoint at);
    // A picture of `size` at `at`, drawn by `draw` when the window is first exposed.
    QLabel* addPicture(const char* name, QSize size, QPoint at, std::function<QPixmap()> draw);
    QLabel* addWarningSign(QPoint at);
    // The default OK button with the green check mark, the only control that takes the focus.
    QPushButton* addOkButton(const QRect& geometry);

private:
    void completeLayout();

    QList<QLabel*> textLabels_;
    QList<std::pair<QLabel*, std::function<QPixmap()>>> pictures_;
};
