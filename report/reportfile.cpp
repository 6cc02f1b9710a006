// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportfile.h"

#include "atomicfile.h"
#include "messages.h"

bool saveReportFile(const QString& path, const QByteArray& content, QString* message) {
    const auto fail = [message](const QString& text) {
        if (message != nullptr)
            *message = text;
        return false;
    };
    // An empty content is a document that could not be made; no file is ever empty.
    if (content.isEmpty())
        return fail(reportNotMadeText(path));
    QString reason;
    if (writeFileAtomically(path, content, &reason))
        return true;
    return fail(cannotCreateText(path, reason));
}
