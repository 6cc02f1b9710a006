// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "kalmirlook.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QList>
#include <QLocale>
#include <QSettings>
#include <QString>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

// A message of Qt's, held back while the application connects to the display.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

struct MessageHold {
    std::mutex mutex;
    QList<HeldMessage> messages;
    QtMessageHandler passOn = nullptr;
    QString programName;
};

MessageHold& hold() {
    static MessageHold instance;
    return instance;
}

const char* orNull(const QByteArray& bytes) {
    return bytes.isNull() ? nullptr : bytes.constData();
}

// Hands the held messages on to the handler that was installed before; leaves none held.
void replayHeld(MessageHold& state) {
    for (const HeldMessage& message : std::as_const(state.messages)) {
        const QMessageLogContext context(orNull(message.file), message.line,
                                         orNull(message.function), orNull(message.category));
        state.passOn(message.type, context, message.text);
    }
    state.messages.clear();
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    MessageHold& state = hold();
    // Held only while the application is being made: a fatal failure before Qt has a platform
    // to show windows on (its platform name is still empty) is the missing display, whatever
    // words Qt uses for it.
    if (type == QtFatalMsg && QGuiApplication::platformName().isEmpty()) {
        // No display: Qt would explain it in English and abort.
        const QByteArray line = (noDisplayText(state.programName) + QLatin1Char('\n')).toUtf8();
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    const std::lock_guard lock(state.mutex);
    if (type == QtFatalMsg) { // some other fatal failure: show everything, as Qt would
        replayHeld(state);
        state.passOn(type, context, text);
        return;
    }
    state.messages.append({type, QByteArray(context.file), context.line,
                           QByteArray(context.function), QByteArray(context.category), text});
}

QString programNameOf(const char* argv0) {
    const QString path = argv0 != nullptr ? QString::fromLocal8Bit(argv0) : QString();
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return name.isEmpty() ? QStringLiteral("KALMIRAuswertung") : name;
}

} // namespace

void keepWindowsUnscaled() {
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
    qunsetenv("QT_USE_PHYSICAL_DPI");
    // Off also for the scale that the platform derives from the screen (Xft.dpi on X11).
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

void keepNoSettings() {
    // Not a folder, so that nothing can be read from or created below it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStringLiteral("/dev/null/kalmir-auswertung"));
}

QString noDisplayText(const QString& programName) {
    return programName + QStringLiteral(": Keine Verbindung zur grafischen Oberfläche. Ist DISPLAY "
                                        "gesetzt und erreichbar?");
}

std::unique_ptr<QApplication> startApplication(int& argc, char* argv[], WindowScaling scaling) {
    if (scaling == WindowScaling::Unscaled)
        keepWindowsUnscaled();
    keepNoSettings();
    MessageHold& state = hold();
    state.programName = programNameOf(argc > 0 ? argv[0] : nullptr);
    state.passOn = qInstallMessageHandler(holdMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(state.passOn);
    {
        const std::lock_guard lock(state.mutex);
        replayHeld(state);
    }
    registerKalmirFonts();
    return application;
}

void speakGerman() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_de"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
