// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// kalmir-import: a table of answers into answer files. No display and no window.
#include "atomicfile.h"
#include "importer.h"
#include "nativename.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[]) {
    // Paths as the system gives them, names that are not UTF-8 included (nativename.h), read
    // before Qt sees the command line.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << fileNameFromNative(QByteArray(argv[i]));
    QCoreApplication application(argc, argv);
    // A file beyond the user's size limit fails like a full disk instead of ending the program.
    ignoreFileSizeSignal();
    QTextStream out(stdout), err(stderr);
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return kImportFailed;
    return runImport(arguments, input, out, err);
}
