// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportfile.h"

#include "atomicfile.h"
#include "nativename.h"

bool saveReportFile(const QString& path, const QByteArray& content, QString* message) {
    QString reason;
    if (writeFileAtomically(path, content, &reason))
        return true;
    if (message != nullptr)
        *message = QStringLiteral("Datei %1 kann nicht erstellt werden: %2.")
                       .arg(displayFileName(path), reason);
    return false;
}
