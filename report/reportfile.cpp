// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportfile.h"

#include "atomicfile.h"
#include "messages.h"

bool saveReportFile(const QString& path, const QByteArray& content, QString* message) {
    QString reason;
    if (writeFileAtomically(path, content, &reason))
        return true;
    if (message != nullptr)
        *message = cannotCreateText(path) + QStringLiteral(": %1.").arg(reason);
    return false;
}
