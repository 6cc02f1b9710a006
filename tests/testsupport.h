// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Fixtures shared by the tests: answer records and files, unprivileged runs.
#pragma once

#include "kalmirGLOBAL.h"
#include "recordformat.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

namespace testsupport {

// The longest a test waits for a state that a quiet machine reaches at once: only a fault, never
// a busy machine, makes a wait last that long.
constexpr int kPatienceMs = 60000;

// A record whose 96 codes are all `code`, with recognisable header and trailer bytes.
AnswerRecord recordWithAll(std::int32_t code);
// A record with every code `fill` except the given (question, code) pairs.
AnswerRecord recordWith(std::int32_t fill,
                        std::initializer_list<std::pair<int, std::int32_t>> codes);

// A record that answers nothing in area 6 (questions 5, 30, 31, 38, 39, 60, 76, 87, 96) and
// `fill` everywhere else.
AnswerRecord withoutArea6(std::int32_t fill);

// The record's 432 bytes.
using ::recordBytes;
// Writes `bytes` to `path`, which may hold escaped bytes (nativename.h); false on failure.
bool writeFile(const QString& path, const QByteArray& bytes);
// Writes `record`, cut or padded (with 0x5A bytes) to `size` bytes.
bool writeAnswerFile(const QString& path, const AnswerRecord& record, qsizetype size = 432);
// The same for the file `name` in `dir`.
bool writeAnswerFile(const QDir& dir, const QString& name, const AnswerRecord& record,
                     qsizetype size = 432);

// Runs `check` in a child process as the unprivileged user "nobody" and returns its result;
// std::nullopt when this process cannot switch users (then the caller skips).
std::optional<bool> runUnprivileged(const std::function<bool()>& check);
// Whether tests run as root, so that permission checks need runUnprivileged.
bool runningAsRoot();
// Runs `check` as a user whom permissions bind: in this process for an ordinary user, as "nobody"
// in a child for root. std::nullopt only when root cannot switch users (then the caller skips).
std::optional<bool> runAsOrdinaryUser(const std::function<bool()>& check);

// A team of `size` in `dir`: member i (file m<i>.dat) answers every statement with level i % 5,
// so that all statements have the same counts. False when a file cannot be written.
bool writeTeamOf(const QDir& dir, int size);

// A report's CSV as rows of fields, without its byte-order mark, quotes undone.
QList<QStringList> parseCsv(const QByteArray& bytes);

// Every entry of `dir`, hidden ones included, sorted by name.
QStringList folderEntries(const QString& dir);
// The whole content of the file at `path`; empty when it cannot be read.
QByteArray readWholeFile(const QString& path);
// The text of the PDF at `path` as pdftotext lays it out; empty when that fails.
QString pdfText(const QString& path);

// A scratch folder that is the current directory while a test function runs: `enter()` empties
// it (lifting write protection first) and makes it current, `leave()` returns to the folder that
// was current before.
class ScratchFolder {
public:
    bool enter();
    void leave();
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

} // namespace testsupport
