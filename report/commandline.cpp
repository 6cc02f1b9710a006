// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

// Each valued option is registered with a value name, so Qt takes the next argument or the text
// after "=" as its value. Flags get none, so "--help=ja" makes the parse fail.
CommandLine::CommandLine(const QStringList& valued, const QStringList& flags)
    : valued_(valued)
    , flags_(flags) {
    // "-farbe" is one unknown option, not six short ones.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QString& name : valued)
        parser_.addOption(QCommandLineOption(name, QString(), QStringLiteral("WERT")));
    for (const QString& name : flags)
        parser_.addOption(QCommandLineOption(name));
}

QString CommandLine::spelling(const QString& name) const {
    for (const QString& argument : arguments_) {
        if (argument == QLatin1String("--"))
            break;
        // "--pdf=x.pdf" becomes "--pdf" with the bare name "pdf", and "-h" becomes "-h" with "h".
        // A positional argument gives an empty bare name, which matches no option.
        QString option = argument.section(QLatin1Char('='), 0, 0);
        const QString bare = option.startsWith(QLatin1String("--")) ? option.mid(2)
                             : option.startsWith(QLatin1Char('-'))  ? option.mid(1)
                                                                    : QString();
        if (bare == name)
            return option;
    }
    // The long spelling is the fallback when no argument names the option.
    return QStringLiteral("--") + name;
}

QString CommandLine::parse(const QStringList& arguments) {
    // Kept so that spelling() can report an option as the user typed it, for example "-pdf" rather
    // than "--pdf".
    arguments_ = arguments;
    // Qt's parser expects the program's name first.
    if (!parser_.parse(QStringList{QStringLiteral("kalmir")} + arguments)) {
        const QStringList unknown = parser_.unknownOptionNames();
        if (!unknown.isEmpty())
            return QStringLiteral("Unbekannte Option %1.").arg(spelling(unknown.first()));
        // A value can only be missing after the last argument; any other failure is a value
        // given to an option that takes none ("--help=ja").
        const QString last = arguments.isEmpty() ? QString() : arguments.last();
        // A valued option given as the last argument, such as a trailing "--pdf", has nothing left
        // to take as its value.
        for (const QString& name : valued_)
            if (spelling(name) == last)
                return QStringLiteral("Option %1 braucht einen Wert.").arg(last);
        for (const QString& argument : arguments) {
            const QString option = argument.section(QLatin1Char('='), 0, 0);
            if (argument.contains(QLatin1Char('=')) && option.startsWith(QLatin1Char('-')))
                return QStringLiteral("Option %1 nimmt keinen Wert.").arg(option);
        }
        return parser_.errorText();
    }
    // Qt accepts a repeated option and an empty value ("--pdf="), so both are checked only after a
    // successful parse.
    for (const QString& name : valued_) {
        const QStringList values = parser_.values(name);
        if (values.size() > 1)
            return QStringLiteral("Option %1 ist doppelt angegeben.").arg(spelling(name));
        if (values.size() == 1 && values.first().isEmpty())
            return QStringLiteral("Option %1 braucht einen Wert.").arg(spelling(name));
    }
    return {};
}
