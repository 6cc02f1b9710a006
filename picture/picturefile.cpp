// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturefile.h"

#include "jpegwriter.h"
#include "kalmirGLOBAL.h"
#include "nativename.h"
#include "picturelog.h"

#include <QRandomGenerator>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether an existing entry `name` may be replaced: a folder may not, and neither may a file
// that is write-protected for this user, just as creating it over the old one would fail.
bool replaceable(const QByteArray& name) {
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0)
        return errno == ENOENT;
    if (S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (S_ISLNK(status.st_mode))
        return true; // the link itself is replaced, never what it points to
    return ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0;
}

// Whether `name` is, or leads to, the answer file under evaluation: the same file on the same
// device, whatever name or link reaches it. A picture never replaces it; a picture's name can
// be the answer file's own when the user typed a name like "Team.jpg" into the file dialog.
bool isAnswerFile(const QByteArray& name) {
    if (answerFile.isEmpty())
        return false;
    struct stat answer {};
    if (::stat(nativeFileName(answerFile).constData(), &answer) != 0)
        return false;
    struct stat status {};
    return ::stat(name.constData(), &status) == 0 && status.st_dev == answer.st_dev &&
           status.st_ino == answer.st_ino;
}

// A write past the user's file size limit (ulimit -f) raises SIGXFSZ, which by default ends the
// process; ignored, the write fails with EFBIG like one to a full disk, and the export reports
// it. Done before every picture rather than once at start-up: the disposition belongs to the
// whole process, and this way it holds wherever pictures are written, in both programs and in
// any test, whatever ran before; a handler someone else installed is left alone (the write
// fails with EFBIG after it returns).
void ignoreFileSizeSignal() {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
        current.sa_handler == SIG_DFL)
        std::signal(SIGXFSZ, SIG_IGN);
}

// A new, hidden file in the current directory that the picture is written into before it takes
// its name: ".kalmir-<process id>-<10 random letters or digits>.jpg.part". Its name contains
// ".jpg" so that a group scan running meanwhile skips it, too; the process id tells a later
// export whether the writer still runs.
struct TemporaryFile {
    QByteArray name;
    int fd = -1;
};

constexpr std::string_view TemporaryPrefix = ".kalmir-";
constexpr std::string_view TemporarySuffix = ".jpg.part";
constexpr std::string_view TemporaryLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t TemporaryRandomLength = 10;

TemporaryFile createTemporaryFile() {
    constexpr int Attempts = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        QByteArray name(TemporaryPrefix.data(), qsizetype(TemporaryPrefix.size()));
        name += QByteArray::number(::getpid()) + '-';
        for (std::size_t i = 0; i < TemporaryRandomLength; ++i)
            name +=
                TemporaryLetters[QRandomGenerator::global()->bounded(int(TemporaryLetters.size()))];
        name += QByteArray(TemporarySuffix.data(), qsizetype(TemporarySuffix.size()));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
        if (fd >= 0)
            return {name, fd};
        if (errno != EEXIST)
            break;
    }
    return {};
}

// The writer's process id in the name of a temporary picture; 0 for the older names without
// one (".kalmir-<10 random>.jpg.part"); nothing for any other name.
std::optional<pid_t> temporaryPictureWriter(std::string_view name) {
    if (!name.starts_with(TemporaryPrefix) || !name.ends_with(TemporarySuffix))
        return std::nullopt;
    name.remove_prefix(TemporaryPrefix.size());
    name.remove_suffix(TemporarySuffix.size());
    const auto isRandom = [](std::string_view part) {
        return part.size() == TemporaryRandomLength &&
               part.find_first_not_of(TemporaryLetters) == std::string_view::npos;
    };
    if (isRandom(name))
        return pid_t(0);
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || !isRandom(name.substr(dash + 1)))
        return std::nullopt;
    const std::string_view digits = name.substr(0, dash);
    if (digits.empty() || digits.front() == '0')
        return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0)
        return std::nullopt;
    return pid;
}

// Whether a temporary picture of `writer` (0: unknown), last written `age` seconds ago, is a
// leftover. A picture is written in well under a second, so a file younger than a minute may
// still be in use, perhaps by a program on another computer that shares the folder, whose
// process ids mean nothing here. An older one is left over when its writer has ended, or when
// this process has its id (this process writes no picture while it cleans up). After an hour
// the id may have been taken by an unrelated process; the file is a leftover then anyway.
bool isLeftover(pid_t writer, time_t age) {
    constexpr time_t MayBeInUse = 60, AtMost = 60 * 60;
    if (age < MayBeInUse)
        return false;
    if (writer == 0 || writer == ::getpid() || age >= AtMost)
        return true;
    return ::kill(writer, 0) != 0 && errno == ESRCH;
}

// Removes the temporary pictures that earlier runs in the current directory left behind when
// they were killed while writing. Only regular files of exactly these names are removed; links
// are never followed, and nothing else is touched. Failures are of no concern to the export.
void removeLeftoverTemporaryFiles() {
    DIR* folder = ::opendir(".");
    if (folder == nullptr)
        return;
    const int fd = ::dirfd(folder);
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(folder)) {
        const std::optional<pid_t> writer = temporaryPictureWriter(entry->d_name);
        struct stat status {};
        if (!writer || ::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode))
            continue;
        if (isLeftover(*writer, now - status.st_mtime))
            ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(folder);
}

} // namespace

bool isPlainFileName(const QString& fileName) {
    return !fileName.isEmpty() && fileName != QLatin1String(".") &&
           fileName != QLatin1String("..") && !fileName.contains(QLatin1Char('/')) &&
           !fileName.contains(QChar(0));
}

bool WriteJpegFile(const QImage& bitmap, const QString& fileName) {
    // Every refusal and failure leaves its reason in the log; errno is read right after the call
    // that failed.
    const auto fail = [&fileName](const char* reason) {
        qCInfo(lcPicture).noquote()
            << QStringLiteral("Bild %1 nicht geschrieben: %2")
                   .arg(displayFileName(fileName), QString::fromLocal8Bit(reason));
        return false;
    };
    if (bitmap.isNull())
        return fail("leeres Bild");
    if (!isPlainFileName(fileName))
        return fail("kein Dateiname im aktuellen Ordner");
    const QByteArray target = nativeFileName(fileName);
    if (!replaceable(target))
        return fail(std::strerror(errno));
    if (isAnswerFile(target))
        return fail("das ist die ausgewertete Antwortdatei");
    ignoreFileSizeSignal();
    removeLeftoverTemporaryFiles();
    const TemporaryFile temporary = createTemporaryFile();
    if (temporary.fd < 0)
        return fail(std::strerror(errno));
    bool written = writeJpegStream(bitmap, temporary.fd);
    int error = written ? 0 : errno;
    if (::close(temporary.fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.name.constData(), target.constData()) == 0)
        return true;
    if (written)
        error = errno;
    ::unlink(temporary.name.constData());
    return fail(error != 0 ? std::strerror(error) : "JPEG-Kodierung fehlgeschlagen");
}
