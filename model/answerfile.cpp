// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "answerfile.h"

#include "messages.h"
#include "modellog.h"
#include "nativename.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor when the read is done, whatever the outcome.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// Logs why `nativePath` could not be read and returns false.
bool unreadable(const QByteArray& nativePath, const QString& reason) {
    qCInfo(lcModel).noquote() << QStringLiteral("Antwortdatei %1 nicht lesbar: %2")
                                     .arg(displayFileName(fileNameFromNative(nativePath)), reason);
    return false;
}

// Reads the first record from the open `fd` into `record`; leaves it unchanged on failure.
bool readRecord(int fd, const QByteArray& nativePath, AnswerRecord& record) {
    AnswerRecord incoming;
    auto* bytes = reinterpret_cast<char*>(&incoming);
    std::size_t have = 0;
    while (have < sizeof incoming) {
        const ssize_t got = ::read(fd, bytes + have, sizeof incoming - have);
        if (got > 0) {
            have += static_cast<std::size_t>(got);
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else if (got < 0) {
            return unreadable(nativePath, systemErrorText(errno));
        } else {
            return unreadable(nativePath,
                              QStringLiteral("nur %1 von %2 Byte").arg(have).arg(sizeof incoming));
        }
    }
    record = incoming;
    return true;
}

} // namespace

int firstForeignStatement(const AnswerRecord& record) {
    for (int n = 1; n <= kQuestionCount; ++n)
        if (record.code(n) < kUnanswered || record.code(n) > kHighestAnswerCode)
            return n;
    return 0;
}

QString SkippedFile::text() const {
    return unreadable() ? unreadableFileText(name) : notAnswerFileText(name, statement, code);
}

std::optional<SkippedFile> notAnswerFile(const QString& name, const AnswerRecord& record) {
    const int statement = firstForeignStatement(record);
    if (statement == 0)
        return std::nullopt;
    return SkippedFile{name, statement, record.code(statement)};
}

bool readAnswerRecordAt(int folder, const QByteArray& nativePath, AnswerRecord& record) {
    if (nativePath.isEmpty() || nativePath.contains('\0'))
        return unreadable(nativePath, QStringLiteral("kein gültiger Name"));

    // Look before opening: a named pipe, socket, device or folder is never opened at all.
    struct stat before {};
    if (::fstatat(folder, nativePath.constData(), &before, 0) != 0)
        return unreadable(nativePath, systemErrorText(errno));
    if (!S_ISREG(before.st_mode))
        return unreadable(nativePath, QStringLiteral("keine gewöhnliche Datei"));

    FileDescriptor file;
    file.fd = ::openat(folder, nativePath.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file.fd < 0)
        return unreadable(nativePath, systemErrorText(errno));
    // The name may have been replaced between the look and the open.
    struct stat opened {};
    if (::fstat(file.fd, &opened) != 0 || !S_ISREG(opened.st_mode))
        return unreadable(nativePath, QStringLiteral("keine gewöhnliche Datei"));

    return readRecord(file.fd, nativePath, record);
}

ListedRead readListedAnswerRecord(int folder, const char* nativeName, AnswerRecord& record,
                                  const std::function<bool(const struct stat&)>& firstName) {
    const QByteArray name = QByteArray::fromRawData(nativeName, qsizetype(std::strlen(nativeName)));
    struct stat info {};
    FileDescriptor file;
    file.fd = ::openat(folder, nativeName, O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file.fd < 0) {
        const int error = errno;
        // Whether the file was met before is known from its name alone.
        if (::fstatat(folder, nativeName, &info, 0) == 0 && !firstName(info))
            return ListedRead::CountedBefore;
        unreadable(name, systemErrorText(error));
        return ListedRead::Unreadable;
    }
    if (::fstat(file.fd, &info) != 0) {
        unreadable(name, systemErrorText(errno));
        return ListedRead::Unreadable;
    }
    if (!firstName(info))
        return ListedRead::CountedBefore;
    // The name may have been replaced since the listing.
    if (!S_ISREG(info.st_mode)) {
        unreadable(name, QStringLiteral("keine gewöhnliche Datei"));
        return ListedRead::Unreadable;
    }
    return readRecord(file.fd, name, record) ? ListedRead::Read : ListedRead::Unreadable;
}

bool readAnswerRecord(const QString& path, AnswerRecord& record) {
    return readAnswerRecordAt(AT_FDCWD, nativeFileName(path), record);
}

bool readAnswerFile(const QString& path) {
    answerFile = path;
    return readAnswerRecord(path, answerBuffer);
}
