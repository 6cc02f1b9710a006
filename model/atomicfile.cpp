// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomicfile.h"

#include "messages.h"
#include "modellog.h"
#include "nativename.h"

#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder part of `path` with its trailing slash ("" for a bare name).
QByteArray folderOf(const QByteArray& path) {
    // lastIndexOf yields -1 when there is no slash, so "a/b.txt" gives "a/" and "b.txt" gives an
    // empty folder.
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray() : path.left(slash + 1);
}

// The name includes the folder part and is relative to the same `dir` it was created in; fd -1
// means no file was created.
struct TemporaryFile {
    QByteArray name;
    int fd = -1;
};

// Each attempt builds folder, prefix, process id, '-', ten random characters and the suffix.
// O_EXCL makes openat fail on a name that already exists, so a collision just tries a new name.
// Any other error stops at once and leaves openat's errno for the caller. After 100 collisions the
// result has fd -1 and errno EEXIST.
TemporaryFile createTemporaryFile(int dir, const QByteArray& folder, std::string_view suffix) {
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        QByteArray name = folder;
        name += QByteArray(kTemporaryPrefix.data(), qsizetype(kTemporaryPrefix.size()));
        name += QByteArray::number(::getpid()) + '-';
        for (std::size_t i = 0; i < kTemporaryRandomLength; ++i)
            name += kTemporaryLetters[QRandomGenerator::global()->bounded(
                int(kTemporaryLetters.size()))];
        name += QByteArray(suffix.data(), qsizetype(suffix.size()));
        // The mode 0666 is reduced by the umask, so the umask decides who may read the file.
        const int fd = ::openat(dir, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH);
        if (fd >= 0)
            return {name, fd};
        if (errno != EEXIST)
            break;
    }
    return {};
}

// Flushes the folder's entries (a new or renamed name) to the disk.
bool syncFolder(int dir, const QByteArray& folder) {
    // An empty folder means the target is a bare name inside `dir` itself, so "." is flushed.
    const int fd = ::openat(dir, folder.isEmpty() ? "." : folder.constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    // errno is saved across close so that the caller logs fsync's error and not one from close.
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

// Gives the complete temporary file the target's name: over an existing entry, or only where
// there is none. Without replacing, the name is taken in one step where the file system can
// (renameat2 with RENAME_NOREPLACE, else a hard link), so that an entry made meanwhile by someone
// else is never replaced; a file system with neither (some network and FUSE mounts) is checked
// just before the rename.
bool moveIntoPlace(int dir, const QByteArray& temporary, const QByteArray& target, bool replace) {
    if (replace)
        return ::renameat(dir, temporary.constData(), dir, target.constData()) == 0;
    // RENAME_NOREPLACE fails with EEXIST on an existing target. EINVAL or ENOSYS mean the kernel
    // or file system lacks it, so only those fall through to the hard link.
    if (::renameat2(dir, temporary.constData(), dir, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // linkat also refuses an existing target. On success the temporary name is dropped and the
    // target alone holds the content; a failed unlink does not undo the write.
    if (::linkat(dir, temporary.constData(), dir, target.constData(), 0) == 0) {
        ::unlinkat(dir, temporary.constData(), 0);
        return true;
    }
    // Only these codes mean hard links are unsupported; any other, EEXIST above all, is the
    // answer.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return false;
    if (entryExistsAt(dir, target)) {
        errno = EEXIST;
        return false;
    }
    return ::renameat(dir, temporary.constData(), dir, target.constData()) == 0;
}

} // namespace

// Partial writes move on by the count written: 10 bytes with write returning 4 go on with the last
// 6.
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
    return isReplaceableAt(AT_FDCWD, path);
}

// AT_SYMLINK_NOFOLLOW inspects a link itself. A missing entry is creatable, and any other stat
// failure is false with fstatat's errno. Links skip faccessat, which would judge the link's
// target. AT_EACCESS checks with the effective ids.
bool isReplaceableAt(int dir, const QByteArray& path) {
    struct stat status {};
    if (::fstatat(dir, path.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (S_ISLNK(status.st_mode))
        return true;
    return ::faccessat(dir, path.constData(), W_OK, AT_EACCESS) == 0;
}

void ignoreFileSizeSignal() {
    // Only the default disposition is replaced. An SA_SIGINFO handler, another plain handler or
    // SIG_IGN stays as it is.
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
        current.sa_handler == SIG_DFL)
        std::signal(SIGXFSZ, SIG_IGN);
}

int writeFileAtomically(const QByteArray& target, std::string_view temporarySuffix,
                        const std::function<bool(int fd)>& write, AtomicWriteOptions options) {
    return writeFileAtomicallyAt(AT_FDCWD, target, temporarySuffix, write, options);
}

int writeFileAtomicallyAt(int dir, const QByteArray& target, std::string_view temporarySuffix,
                          const std::function<bool(int fd)>& write, AtomicWriteOptions options) {
    // Checked before anything is written. Without replace, an existing entry gives EEXIST at once;
    // moveIntoPlace checks again for one that appears later. With replace, the reason from
    // isReplaceableAt is returned.
    if (!options.replace) {
        if (entryExistsAt(dir, target))
            return EEXIST;
    } else if (!isReplaceableAt(dir, target)) {
        return errno;
    }
    // Set before writing, so an oversized write fails with EFBIG instead of ending the process.
    ignoreFileSizeSignal();
    const TemporaryFile temporary = createTemporaryFile(dir, folderOf(target), temporarySuffix);
    // A creation failure that left errno 0 is reported as EIO, never as success.
    if (temporary.fd < 0)
        return errno != 0 ? errno : EIO;
    // With errno cleared, a callback that fails without setting errno leaves error 0, and the
    // result becomes -1.
    errno = 0;
    bool written = write(temporary.fd);
    int error = written ? 0 : errno;
    if (written && options.sync && ::fsync(temporary.fd) != 0) {
        written = false;
        error = errno;
    }
    // A close failure counts only when every earlier step succeeded, so the first error is the one
    // reported.
    if (::close(temporary.fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && moveIntoPlace(dir, temporary.name, target, options.replace)) {
        // The file is complete under its name, and an earlier one is gone: that is no failure
        // any more, even where the folder's entry cannot be flushed (a folder that cannot be
        // opened for reading, a file system that refuses it).
        if (options.sync && !syncFolder(dir, folderOf(target)))
            qCInfo(lcModel).noquote()
                << QStringLiteral("Ordner von %1 nicht auf den Datenträger "
                                  "geschrieben: %2")
                       .arg(displayFileName(fileNameFromNative(target)), systemErrorText(errno));
        return 0;
    }
    // When the content was complete but the move failed, the move's errno is the result. Each
    // failure path then removes the temporary file.
    if (written)
        error = errno;
    ::unlinkat(dir, temporary.name.constData(), 0);
    return error != 0 ? error : -1;
}

// EACCES and EPERM share one text. Any other positive code gets the system's text, and -1 from a
// callback without errno gets the general one.
QString writeFailureReason(int error) {
    if (error == EISDIR)
        return QStringLiteral("ist ein Ordner");
    if (error == EACCES || error == EPERM)
        return QStringLiteral("keine Schreibberechtigung");
    if (error == EROFS)
        return QStringLiteral("schreibgeschütztes Dateisystem");
    if (error == ENOENT || error == ENOTDIR)
        return QStringLiteral("Ordner nicht vorhanden");
    if (error == ENOSPC || error == EFBIG || error == EDQUOT)
        return QStringLiteral("kein Platz mehr");
    if (error == EEXIST)
        return QStringLiteral("Datei ist schon vorhanden");
    if (error > 0)
        return systemErrorText(error);
    return QStringLiteral("Schreiben fehlgeschlagen");
}

bool entryExists(const QString& path) {
    return entryExistsAt(AT_FDCWD, nativeFileName(path));
}

// With AT_SYMLINK_NOFOLLOW a link to nothing still counts as an entry.
bool entryExistsAt(int dir, const QByteArray& path) {
    struct stat status {};
    return ::fstatat(dir, path.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

int writeFileAtomically(const QString& path, const std::function<bool(int fd)>& write,
                        AtomicWriteOptions options) {
    const QByteArray target = nativeFileName(path);
    // The suffix keeps the target's extension readable in the temporary name.
    const qsizetype dot = target.lastIndexOf('.');
    // "/x/report.pdf" gives ".pdf.part". For "/x/.hidden" the dot sits right after the slash, and
    // for "a.b/c" before it, so both give ".part".
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray suffix = (dot > slash + 1 ? target.mid(dot) : QByteArray()) + ".part";
    return writeFileAtomically(
        target, std::string_view(suffix.constData(), std::size_t(suffix.size())), write, options);
}

int writeFileAtomically(const QString& path, const QByteArray& content,
                        AtomicWriteOptions options) {
    return writeFileAtomically(
        path,
        [&content](int fd) {
            return writeAll(fd, content.constData(), std::size_t(content.size()));
        },
        options);
}

bool writeFileAtomically(const QString& path, const QByteArray& content, QString* reason,
                         AtomicWriteOptions options) {
    // `reason` is written only on failure and only when given.
    const int error = writeFileAtomically(path, content, options);
    if (error == 0)
        return true;
    if (reason != nullptr)
        *reason = writeFailureReason(error);
    return false;
}
