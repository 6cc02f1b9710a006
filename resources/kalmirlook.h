// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The look every face of an evaluation shares, the windows and the printed reports: the colours
// of the chart, the built-in face and the maker's notices. QtGui only, so that a report needs no
// widgets.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// The colours of the charts and the maker's logo.
inline const QColor kCream(255, 251, 240);
inline const QColor kNavy(0, 0, 128);

// The sans-serif face every window uses ("MS Sans Serif" and "Arial" in the layouts), by pixel
// size: Liberation Sans, built into the programs, so that the statement lines fit on every
// machine, whatever fonts it has installed.
QFont kalmirFont(int pixelSize, bool bold = false);
// Registers the built-in faces with the application's font database; the first call after the
// application has been created does it, later calls do nothing. kalmirFont calls it, too.
void registerKalmirFonts();

// The maker's notices: below the result chart (and in every report), in the chart's footer and
// below the area windows.
QString makerNoticeText();
QString chartFooterText();
QString areaNoticeText();
