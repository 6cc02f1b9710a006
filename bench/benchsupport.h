// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// What several benchmarks build before they measure.
#pragma once

#include "kalmirGLOBAL.h"

#include <QDir>
#include <QFile>

// Writes `files` answer files m00000.dat … into `folder`; file i answers statement n with code
// (7i + n) % 6 - 1, so that every code from -1 to 4 occurs.
inline void writeTeamFolder(const QString& folder, int files) {
    for (int i = 0; i < files; ++i) {
        AnswerRecord record;
        for (int n = 1; n <= kQuestionCount; ++n)
            record.code(n) = (i * 7 + n) % 6 - 1;
        QFile file(
            QDir(folder).filePath(QStringLiteral("m%1.dat").arg(i, 5, 10, QLatin1Char('0'))));
        if (file.open(QIODevice::WriteOnly))
            file.write(reinterpret_cast<const char*>(&record), sizeof record);
    }
}
