// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// kalmir-bericht: reports without a display. Qt's offscreen platform unless another is asked for.
#include "atomicfile.h"
#include "bericht.h"
#include "nativename.h"

#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

QtMessageHandler qtHandler = nullptr;

// Qt's English notice that it picked a runtime folder itself (a shell without XDG_RUNTIME_DIR,
// as under cron or su) tells a user of this program nothing; every other message goes on.
void withoutRuntimeFolderNotice(QtMsgType type, const QMessageLogContext& context,
                                const QString& message) {
    if (type == QtWarningMsg &&
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    qtHandler(type, context, message);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(withoutRuntimeFolderNotice);
    QGuiApplication application(argc, argv);
    QTextStream out(stdout), err(stderr);
    // Paths as the system gives them, names that are not UTF-8 included (nativename.h).
    const int status = runBericht(argumentsFromNative(argc, argv), out, err);
    // A table or a help text that never arrived (a full disk, a closed pipe) is no success.
    errno = 0;
    out.flush();
    if (out.status() != QTextStream::Ok || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        err << "kalmir-bericht: Die Standardausgabe lässt sich nicht schreiben: "
            << writeFailureReason(errno) << ".\n";
        err.flush();
        return std::max<int>(status, kBerichtFailed);
    }
    return status;
}
