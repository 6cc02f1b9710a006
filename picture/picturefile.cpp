// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturefile.h"

#include "atomicfile.h"
#include "jpegwriter.h"
#include "messages.h"
#include "nativename.h"
#include "picturelog.h"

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

// Whether `name` is, or leads to, the file at `protectedPath`: the same file on the same device,
// whatever name or link reaches it. A picture never replaces the answer file under evaluation;
// a picture's name can be the answer file's own when the user typed a name like "Team.jpg" into
// the file dialog.
bool isSameFile(const QByteArray& name, const QString& protectedPath) {
    if (protectedPath.isEmpty())
        return false;
    struct stat answer {};
    if (::stat(nativeFileName(protectedPath).constData(), &answer) != 0)
        return false;
    struct stat status {};
    return ::stat(name.constData(), &status) == 0 && status.st_dev == answer.st_dev &&
           status.st_ino == answer.st_ino;
}

// Temporary pictures: ".kalmir-<process id>-<10 random letters or digits>.jpg.part". The name
// contains ".jpg" so that a group scan running meanwhile skips it, too; the process id tells a
// later export whether the writer still runs.
constexpr std::string_view kTemporarySuffix = ".jpg.part";

// The writer's process id in the name of a temporary picture; 0 for the older names without
// one (".kalmir-<10 random>.jpg.part"); nothing for any other name.
std::optional<pid_t> temporaryPictureWriter(std::string_view name) {
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix))
        return std::nullopt;
    name.remove_prefix(kTemporaryPrefix.size());
    name.remove_suffix(kTemporarySuffix.size());
    const auto isRandom = [](std::string_view part) {
        return part.size() == kTemporaryRandomLength &&
               part.find_first_not_of(kTemporaryLetters) == std::string_view::npos;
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
    constexpr time_t kMayBeInUse = 60;
    constexpr time_t kAtMost = 60 * 60;
    if (age < kMayBeInUse)
        return false;
    if (writer == 0 || writer == ::getpid() || age >= kAtMost)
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

bool writeJpegFile(const QImage& bitmap, const QString& fileName, const QString& protectedPath) {
    // Every refusal and failure leaves its reason in the log; errno is read right after the call
    // that failed.
    const auto fail = [&fileName](const QString& reason) {
        qCInfo(lcPicture).noquote() << QStringLiteral("Bild %1 nicht geschrieben: %2")
                                           .arg(displayFileName(fileName), reason);
        return false;
    };
    if (bitmap.isNull())
        return fail(QStringLiteral("leeres Bild"));
    if (!isPlainFileName(fileName))
        return fail(QStringLiteral("kein Dateiname im aktuellen Ordner"));
    const QByteArray target = nativeFileName(fileName);
    if (isSameFile(target, protectedPath))
        return fail(QStringLiteral("das ist die ausgewertete Antwortdatei"));
    removeLeftoverTemporaryFiles();
    const int error = writeFileAtomically(
        target, kTemporarySuffix, [&bitmap](int fd) { return writeJpegStream(bitmap, fd); });
    if (error == 0)
        return true;
    return fail(error > 0 ? systemErrorText(error)
                          : QStringLiteral("JPEG-Kodierung fehlgeschlagen"));
}
