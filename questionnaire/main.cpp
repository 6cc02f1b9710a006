// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// KALMIRFragebogen: the questionnaire, filled in on screen or typed in from paper forms, saved
// as answer files for the evaluation programs.
#include "commandline.h"
#include "kalmirlook.h"
#include "nativename.h"
#include "questionnairedraft.h"
#include "questionnairewindow.h"
#include "startup.h"

#include <QTimer>

#include <cstdio>

namespace {

// Written to stdout for -h or --help; its exit codes are those main returns.
const char* const kHelp = R"(Aufruf: KALMIRFragebogen [DATEI.dat]
       KALMIRFragebogen --erfassen ORDNER

Der KALMIR-Fragebogen: 96 Aussagen zur Selbstbewertung im Projektmanagement,
am Bildschirm ausgefüllt oder von Papierbögen eingegeben und als Antwortdatei
gespeichert, die KALMIRAuswertung, KALMIRAuswertungGruppe und kalmir-bericht
auswerten. Mit DATEI öffnet das Programm eine Antwortdatei zum Ansehen und
Berichtigen.

Optionen:
  --erfassen ORDNER   Papierbögen eingeben; jeder Bogen kommt unter dem
                      nächsten freien Namen Bogen-001.dat, Bogen-002.dat, …
                      in ORDNER
  -h, --help          diese Hilfe zeigen
  --version           die Version zeigen

Den Fragebogen zum Drucken schreibt auch kalmir-bericht --fragebogen DATEI.pdf,
als Webseite kalmir-bericht --fragebogen-html DATEI.html.

Rückgabewerte:
  0  regulär beendet
  1  keine Verbindung zur grafischen Oberfläche
  2  falscher Aufruf
)";

// Appended to the message of every usage error.
constexpr char kUsage[] = "Aufruf: KALMIRFragebogen [DATEI.dat] | --erfassen ORDNER  (mehr mit "
                          "--help)\n";

// The UTF-8 bytes go out as they are, without conversion to the locale's encoding.
void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

// Exit status 2, a wrong call, as the help text lists.
int usageError(const QString& problem) {
    print(stderr,
          QStringLiteral("KALMIRFragebogen: %1\n").arg(problem) + QString::fromUtf8(kUsage));
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    // Paths as the system gives them, names that are not UTF-8 included (nativename.h).
    QStringList arguments;
    // From index 1: the program's own name is not an argument.
    for (int i = 1; i < argc; ++i)
        arguments << fileNameFromNative(QByteArray(argv[i]));
    // "erfassen" is the option that takes a value (the folder); the other three are flags.
    CommandLine line({QStringLiteral("erfassen")},
                     {QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("version")});
    // All checks of the call come before startApplication, so help, version and usage errors need
    // no graphical connection.
    if (const QString error = line.parse(arguments); !error.isEmpty())
        return usageError(error);
    if (line.isSet(QStringLiteral("help")) || line.isSet(QStringLiteral("h"))) {
        print(stdout, QString::fromUtf8(kHelp));
        return 0;
    }
    if (line.isSet(QStringLiteral("version"))) {
        print(stdout, QStringLiteral("KALMIRFragebogen %1\n").arg(QStringLiteral(KALMIR_VERSION)));
        return 0;
    }
    const QStringList files = line.positionalArguments();
    const QString folder = line.value(QStringLiteral("erfassen"));
    // At most one file, and never together with a folder.
    if (files.size() > 1 || (!files.isEmpty() && !folder.isEmpty()))
        return usageError(QStringLiteral("Entweder eine DATEI oder --erfassen ORDNER angeben."));

    const auto app = startApplication(argc, argv, WindowScaling::Desktop);
    speakGerman();
    // The caption of the plain message boxes and the error box.
    QCoreApplication::setApplicationName(QStringLiteral("KALMIR-Fragebogen"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KALMIR_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.dornhag.KALMIRFragebogen"));
    // The built-in face at the desktop's size, at least 10 points.
    QFont font = kalmirFont(13);
    // The desktop's size, but no smaller than 10 points.
    font.setPointSizeF(std::max(10.0, QApplication::font().pointSizeF()));
    QApplication::setFont(font);

    QuestionnaireWindow window(draftFolder());
    window.show();
    // Runs once the event loop turns, after the window is shown, so boxes about left drafts or a
    // failed open appear over it; files and folder are captured by reference and live until exec
    // returns.
    QTimer::singleShot(0, &window, [&window, &files, &folder] {
        window.start(files.isEmpty() ? QString() : files.first(), folder);
    });
    return app->exec();
}
