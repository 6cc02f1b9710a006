#include "groupscan.h"

#include "answerfile.h"
#include "nativename.h"

#include <QLocale>

#include <algorithm>
#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// Closes the folder when the listing or the scan is done.
struct OpenFolder {
    explicit OpenFolder(const QString& folder)
        : dir(::opendir(nativeFileName(folder).constData())) {}
    ~OpenFolder() {
        if (dir != nullptr)
            ::closedir(dir);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    DIR* dir;
};

struct FolderEntry {
    QByteArray name; // native bytes
    dev_t device;
    ino_t inode;
};

// The regular files of `folder` (links count by their target), no names starting with ".",
// sorted by their native bytes.
std::vector<FolderEntry> regularFiles(const OpenFolder& folder) {
    std::vector<FolderEntry> entries;
    if (folder.dir == nullptr)
        return entries;
    const int fd = ::dirfd(folder.dir);
    while (const dirent* entry = ::readdir(folder.dir)) {
        if (entry->d_name[0] == '.')
            continue;
        // Follows links: a broken link, a pipe, socket, device or folder is left out.
        struct stat info {};
        if (::fstatat(fd, entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode))
            continue;
        entries.push_back({QByteArray(entry->d_name), info.st_dev, info.st_ino});
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

} // namespace

QStringList listGroupFolder(const QString& folder) {
    QStringList names;
    for (const FolderEntry& entry : regularFiles(OpenFolder(folder)))
        names << fileNameFromNative(entry.name);
    return names;
}

bool isPictureName(const QString& name) {
    return name.contains(QLatin1String(".jpg"), Qt::CaseSensitive);
}

GroupScanResult ScanGroupFolder(const QString& folder) {
    GroupScanResult result;
    const OpenFolder open(folder);
    // Each file counts once, under the first of its names, however many names point at it.
    std::set<std::pair<dev_t, ino_t>> seen;
    for (const FolderEntry& entry : regularFiles(open)) {
        const QString name = fileNameFromNative(entry.name);
        if (isPictureName(name) || !seen.insert({entry.device, entry.inode}).second)
            continue;
        AnswerRecord record;
        if (!ReadAnswerRecordAt(::dirfd(open.dir), entry.name, record)) {
            result.unreadable << name;
            continue;
        }
        ++result.participantCount;
        AccumulateRecord(record, result.scores, result.answered);
        for (int n = 1; n <= kQuestionCount; ++n) {
            const std::int32_t code = record.code(n);
            if (code < 0) {
                result.allAnswered = false;
                continue;
            }
            // Wraps instead of overflowing for nonsense codes.
            result.questionSum.code(n) =
                static_cast<std::int32_t>(static_cast<std::uint32_t>(result.questionSum.code(n)) +
                                          static_cast<std::uint32_t>(code));
        }
    }
    return result;
}

bool hasUnansweredArea(const GroupScores& scores) {
    return std::any_of(scores.areaAnswered.begin(), scores.areaAnswered.end(),
                       [](std::uint32_t count) { return count == 0; });
}

QString unreadableFileText(const QString& name) {
    return QStringLiteral("Datei %1 lässt sich nicht öffnen").arg(displayFileName(name));
}

QString furtherUnreadableText(qsizetype count) {
    if (count == 1)
        return QStringLiteral("Eine weitere Datei lässt sich nicht öffnen.");
    return QStringLiteral("Weitere %1 Dateien lassen sich nicht öffnen.")
        .arg(QLocale(QLocale::German).toString(count));
}
