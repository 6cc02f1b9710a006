// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportformat.h"

#include <QLocale>

// A fixed German locale rather than the system's, so 1.25 always prints as "1,25" whatever the
// machine is set to.
QString decimalText(double value) {
    return QLocale(QLocale::German).toString(value, 'f', 2);
}

QString percentText(std::int64_t percent) {
    return QStringLiteral("%1 %").arg(percent);
}

QString percentText(std::int64_t percent, bool shown) {
    return shown ? percentText(percent) : withheldMark();
}

QString withheldMark() {
    return QStringLiteral("\u2013");
}

// A negative change prints with the Unicode minus sign and its magnitude, so −3 gives "−3" and not
// a hyphen; zero gets no sign at all.
QString changeText(std::int64_t points) {
    if (points > 0)
        return QStringLiteral("+%1").arg(points);
    if (points < 0)
        return QStringLiteral("\u2212%1").arg(-points);
    return QStringLiteral("0");
}

QString dateText(const QDate& date) {
    return QLocale(QLocale::German).toString(date, QStringLiteral("dd.MM.yyyy"));
}

// An empty optional means no value and renders the same dash as a value held back, so a reader
// cannot tell the two apart.
QString percentText(const std::optional<std::int64_t>& percent) {
    return percent ? percentText(*percent) : withheldMark();
}

QString changeText(const std::optional<std::int64_t>& points) {
    return points ? changeText(*points) : withheldMark();
}
