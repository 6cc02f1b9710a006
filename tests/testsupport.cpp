// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include "nativename.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

AnswerRecord recordWithAll(std::int32_t code) {
    AnswerRecord record;
    // Header and trailer are filled with fixed bytes, so records built from the same arguments
    // carry the same header and trailer.
    record.header.fill(0xA5);
    record.trailer.fill(0x3C);
    record.answers.fill(code);
    return record;
}

AnswerRecord recordWith(std::int32_t fill,
                        std::initializer_list<std::pair<int, std::int32_t>> codes) {
    AnswerRecord record = recordWithAll(fill);
    // Codes are applied in the order given, over the fill; a question listed twice keeps its last
    // code.
    for (const auto& [question, code] : codes)
        record.code(question) = code;
    return record;
}

AnswerRecord withoutArea6(std::int32_t fill) {
    // Nine questions are set to kUnanswered; every other question keeps `fill`.
    return recordWith(fill, {{5, kUnanswered},
                             {30, kUnanswered},
                             {31, kUnanswered},
                             {38, kUnanswered},
                             {39, kUnanswered},
                             {60, kUnanswered},
                             {76, kUnanswered},
                             {87, kUnanswered},
                             {96, kUnanswered}});
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    // Written natively, so that names that are not valid UTF-8 can be made as well.
    const int fd =
        ::open(nativeFileName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // close() runs even after a short write, so the descriptor is always released; either failure
    // returns false.
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

bool writeAnswerFile(const QString& path, const AnswerRecord& record, qsizetype size) {
    QByteArray bytes = recordBytes(record);
    // A smaller size cuts the record short, for example a size of 10 keeps only its first 10
    // bytes; a larger size pads the end with 0x5A bytes.
    if (size < bytes.size())
        bytes.truncate(size);
    else
        bytes.append(QByteArray(size - bytes.size(), '\x5A'));
    return writeFile(path, bytes);
}

bool writeAnswerFile(const QDir& dir, const QString& name, const AnswerRecord& record,
                     qsizetype size) {
    return writeAnswerFile(dir.filePath(name), record, size);
}

bool runningAsRoot() {
    return ::geteuid() == 0;
}

std::optional<bool> runAsOrdinaryUser(const std::function<bool()>& check) {
    // Without root the check runs here in this process; as root it runs in a child process as the
    // user nobody.
    if (!runningAsRoot())
        return check();
    return runUnprivileged(check);
}

std::optional<bool> runUnprivileged(const std::function<bool()>& check) {
    const passwd* nobody = ::getpwnam("nobody");
    // nullopt means the check was not run: there is no nobody account, or the process lacks root.
    if (nobody == nullptr || ::geteuid() != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        // The group is switched first, because after setuid gives up root, setgid would no longer
        // be permitted; exit status 3 marks a failed switch.
        if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
            ::_exit(3);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    // Only exit statuses 0 and 1 carry a result; a signal, status 3 or any other value gives
    // nullopt.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

bool writeTeamOf(const QDir& dir, int size) {
    // Member i answers every question with i % 5; for example member 7 answers 2 in file m7.dat.
    for (int i = 0; i < size; ++i)
        if (!writeAnswerFile(dir, QStringLiteral("m%1.dat").arg(i), recordWithAll(i % 5)))
            return false;
    return true;
}

QList<QStringList> parseCsv(const QByteArray& bytes) {
    QList<QStringList> rows;
    // The first three bytes are always dropped, taken to be the UTF-8 byte-order mark.
    const QString text = QString::fromUtf8(bytes.mid(3));
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        QStringList fields;
        QString field;
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            // Inside quotes a doubled quote gives one literal quote; for example "a""b";c parses
            // to the fields a"b and c.
            if (quoted && c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == c)
                field += c, ++i;
            else if (c == QLatin1Char('"'))
                quoted = !quoted;
            else if (c == QLatin1Char(';') && !quoted)
                fields << field, field.clear();
            else
                field += c;
        }
        // The last field is added after the loop, so a line ending in ';' gets an empty final
        // field.
        rows << (fields << field);
    }
    return rows;
}

QStringList folderEntries(const QString& dir) {
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as an empty array, just as an empty file does.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool ScratchFolder::enter() {
    if (!dir_.isValid())
        return false;
    // Leftovers from an earlier test are removed; permissions are first reset to 0755 so that
    // entries stripped of rights can still be deleted.
    for (const QString& entry : folderEntries(dir_.path())) {
        const QString path = dir_.filePath(entry);
        ::chmod(QFile::encodeName(path).constData(), 0755);
        QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
    }
    // The old working directory is stored before the switch, so leave() can return to it.
    previous_ = QDir::currentPath();
    return QDir::setCurrent(dir_.path());
}

void ScratchFolder::leave() {
    // If enter() stopped at the validity check, previous_ stays empty and nothing changes here.
    if (!previous_.isEmpty())
        QDir::setCurrent(previous_);
}

QString pdfText(const QString& path) {
    QProcess process;
    // -layout keeps the page's columns in place; "-" sends the text to standard output.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // There is no time limit on the wait; a run that does not finish or exits with a non-zero code
    // gives an empty string.
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace testsupport
