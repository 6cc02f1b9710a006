// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomicfile.h"

#include "nativename.h"

#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder part of `path` with its trailing slash ("" for a bare name).
QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray() : path.left(slash + 1);
}

struct TemporaryFile {
    QByteArray name;
    int fd = -1;
};

TemporaryFile createTemporaryFile(const QByteArray& folder, std::string_view suffix) {
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        QByteArray name = folder;
        name += QByteArray(kTemporaryPrefix.data(), qsizetype(kTemporaryPrefix.size()));
        name += QByteArray::number(::getpid()) + '-';
        for (std::size_t i = 0; i < kTemporaryRandomLength; ++i)
            name += kTemporaryLetters[QRandomGenerator::global()->bounded(
                int(kTemporaryLetters.size()))];
        name += QByteArray(suffix.data(), qsizetype(suffix.size()));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
        if (fd >= 0)
            return {name, fd};
        if (errno != EEXIST)
            break;
    }
    return {};
}

} // namespace

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

bool isReplaceable(const QByteArray& path) {
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0)
        return errno == ENOENT;
    if (S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (S_ISLNK(status.st_mode))
        return true;
    return ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) == 0;
}

void ignoreFileSizeSignal() {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
        current.sa_handler == SIG_DFL)
        std::signal(SIGXFSZ, SIG_IGN);
}

int writeFileAtomically(const QByteArray& target, std::string_view temporarySuffix,
                        const std::function<bool(int fd)>& write) {
    if (!isReplaceable(target))
        return errno;
    ignoreFileSizeSignal();
    const TemporaryFile temporary = createTemporaryFile(folderOf(target), temporarySuffix);
    if (temporary.fd < 0)
        return errno != 0 ? errno : EIO;
    errno = 0;
    bool written = write(temporary.fd);
    int error = written ? 0 : errno;
    if (::close(temporary.fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.name.constData(), target.constData()) == 0)
        return 0;
    if (written)
        error = errno;
    ::unlink(temporary.name.constData());
    return error != 0 ? error : -1;
}

bool writeFileAtomically(const QString& path, const QByteArray& content, QString* reason) {
    const QByteArray target = nativeFileName(path);
    // The suffix keeps the target's extension readable in the temporary name.
    const qsizetype dot = target.lastIndexOf('.');
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray suffix = (dot > slash + 1 ? target.mid(dot) : QByteArray()) + ".part";
    const int error = writeFileAtomically(
        target, std::string_view(suffix.constData(), std::size_t(suffix.size())),
        [&content](int fd) {
            return writeAll(fd, content.constData(), std::size_t(content.size()));
        });
    if (error == 0)
        return true;
    if (reason != nullptr) {
        if (error == EISDIR)
            *reason = QStringLiteral("ist ein Ordner");
        else if (error == EACCES || error == EPERM)
            *reason = QStringLiteral("keine Schreibberechtigung");
        else if (error == EROFS)
            *reason = QStringLiteral("schreibgeschütztes Dateisystem");
        else if (error == ENOENT || error == ENOTDIR)
            *reason = QStringLiteral("Ordner nicht vorhanden");
        else if (error == ENOSPC || error == EFBIG || error == EDQUOT)
            *reason = QStringLiteral("kein Platz mehr");
        else if (error > 0)
            *reason = QString::fromLocal8Bit(std::strerror(error));
        else
            *reason = QStringLiteral("Schreiben fehlgeschlagen");
    }
    return false;
}
