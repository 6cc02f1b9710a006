// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// How the reports write numbers and dates: German, the same in the PDF, the CSV and the table.
#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

// "1,25": two decimals with a decimal comma.
QString decimalText(double value);
// "65 %".
QString percentText(std::int64_t percent);
// The same where a value may be held back or missing: "–" unless `shown`.
QString percentText(std::int64_t percent, bool shown);
// The text for a value held back or missing: "–".
QString withheldMark();
// The same for a value that may be absent: withheldMark() for none.
QString percentText(const std::optional<std::int64_t>& percent);
// A change in percentage points with its sign: "+12", "−3", "0".
QString changeText(std::int64_t points);
// The same for a change that may be absent: withheldMark() for none.
QString changeText(const std::optional<std::int64_t>& points);
// "13.12.2026".
QString dateText(const QDate& date);
