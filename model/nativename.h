// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// File names as the system stores them: byte strings that need not be valid UTF-8.
//
// Inside the programs a file name is a QString. A name that is valid UTF-8 is held as its text;
// every byte of a native name that is not part of a valid UTF-8 sequence (always a byte of 0x80
// or above) is held as the lone surrogate U+DC80 + (byte - 0x80), which no valid UTF-8 text
// can produce. The mapping is therefore reversible: nativeFileName(fileNameFromNative(b)) == b
// for every byte string b. Lone surrogates cannot be shown, so messages use displayFileName().
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The name or path `native` as the programs hold it.
QString fileNameFromNative(const QByteArray& native);

// The native bytes of `name`: UTF-8 for ordinary text, the original byte for every escaped one.
QByteArray nativeFileName(const QString& name);

// A program's command-line arguments after its name, each as the programs hold names: a file or
// folder named in another encoding stays reachable, and an output is created under its own name.
QStringList argumentsFromNative(int argc, const char* const* argv);

// `path` made absolute (against the current folder) and cleaned ("a/../b/" is "b"), by its text
// alone, so that escaped bytes stay as they are (Qt's own QFileInfo::absoluteFilePath() loses
// them).
QString absoluteFileName(const QString& path);

// `name` for messages: every escaped byte shown as "\x" and two upper-case hex digits, for
// instance "M\xFCller.dat" for the Latin-1 name "Müller.dat"; ordinary text unchanged.
QString displayFileName(const QString& name);

// `text` (a message, a name, a table cell) for a terminal: escaped bytes as displayFileName()
// shows them, and every control character, which a terminal would take as a command (an ESC
// sequence can erase or rewrite a line), shown instead of sent: C0 controls and DEL as "\x" and
// two upper-case hex digits ("\x1B", "\x0A"), C1 controls as "\u" and four ("\u009B"), so that
// they differ from escaped bytes. Everything else unchanged.
QString terminalText(const QString& text);

// The reverse of displayFileName() for a typed name: every "\x" followed by two hex digits of
// 80 to FF (in either case) becomes that escaped byte; everything else stays as typed.
QString fileNameFromDisplay(const QString& shown);

// Whether `name` holds at least one escaped byte, so that Qt's own file functions cannot reach
// the file it names.
bool hasEscapedBytes(const QString& name);
