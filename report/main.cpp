// kalmir-bericht: reports without a display. Qt's offscreen platform unless another is asked for.
#include "bericht.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTextStream out(stdout), err(stderr);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return runBericht(arguments, out, err);
}
