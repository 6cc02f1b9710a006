// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "spreadsheetcell.h"

#include <QStringView>

namespace {

constexpr QChar kApostrophe = u'\'';

} // namespace

QString spreadsheetSafeCell(const QString& text) {
    // Empty text has no first character to test and stays empty.
    if (text.isEmpty())
        return text;
    static constexpr QStringView kFormulaStarts = u"=+-@\t\r'";
    return kFormulaStarts.contains(text.front()) ? kApostrophe + text : text;
}

QString textOfSpreadsheetCell(const QString& cell) {
    // Removes at most one apostrophe, so "''=1" comes back as "'=1".
    return cell.startsWith(kApostrophe) ? cell.mid(1) : cell;
}
