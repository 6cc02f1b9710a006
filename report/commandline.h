// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The command lines of the package's command-line programs: Qt's parser, with the messages for
// bad usage in German and in the programs' own words.
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

class CommandLine {
public:
    // `valued` lists the long names (without dashes) of the options that take a value, `flags`
    // those that take none; a one-letter name is also accepted with one dash ("-h"). Everything
    // after "--" is a positional argument, as is a lone "-".
    CommandLine(const QStringList& valued, const QStringList& flags);

    // Parses `arguments` (without the program's name). Returns the German text of the first
    // misuse, or nothing: "Unbekannte Option --farbe.", "Option --pdf braucht einen Wert." (also
    // for an empty value), "Option --pdf ist doppelt angegeben.", "Option --help nimmt keinen
    // Wert.".
    QString parse(const QStringList& arguments);

    bool isSet(const QString& name) const { return parser_.isSet(name); }
    // The option's value; empty when it is not given.
    QString value(const QString& name) const { return parser_.value(name); }
    QStringList positionalArguments() const { return parser_.positionalArguments(); }

private:
    // The argument as given for the option `name` (its dashes, without "=value").
    QString spelling(const QString& name) const;

    QCommandLineParser parser_;
    QStringList valued_, flags_;
    QStringList arguments_;
};
