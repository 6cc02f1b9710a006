// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportformat.h"

#include <QLocale>

QString decimalText(double value) {
    return QLocale(QLocale::German).toString(value, 'f', 2);
}

QString percentText(std::int64_t percent) {
    return QStringLiteral("%1 %").arg(percent);
}

QString dateText(const QDate& date) {
    return QLocale(QLocale::German).toString(date, QStringLiteral("dd.MM.yyyy"));
}
