// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the input describes a small folder (names of any bytes, regular files of any
// length, symbolic links to files and to nothing, hard links, subfolders, named pipes, files
// without permissions), which is built in a scratch folder and scanned as the group evaluation
// scans it. Checked against a straightforward recount: every regular file is pooled, reported
// unreadable, reported as no answer file (a code outside -1..4, the first one named) or skipped
// as another name of a file met before or as a picture, exactly once; the pooled answers are the
// recount's, and no bar passes 100; and nothing but regular files of the folder is opened.
#include "answerfile.h"
#include "distribution.h"
#include "evaluation.h"
#include "fuzzcheck.h"
#include "groupscan.h"
#include "nativename.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kMostEntries = 24;
constexpr std::size_t kLongestFile = 1200;

std::string scratchFolder;

// Reads the input byte by byte; zeros once it is used up.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : data_(data)
        , size_(size) {}
    bool empty() const { return pos_ >= size_; }
    std::uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

bool writeBytes(int folder, const std::string& name, std::size_t length, std::uint8_t seed) {
    const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = char(std::uint8_t(seed + i * 31u));
    const bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    ::close(fd);
    return written;
}

// An answer file as a questionnaire writes it: every code from -1 to 4, chosen by `seed`.
bool writeAnswers(int folder, const std::string& name, std::uint8_t seed) {
    AnswerRecord record;
    for (int n = 1; n <= kQuestionCount; ++n)
        record.code(n) = std::int32_t((seed + n * 7) % 6) - 1;
    const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, &record, sizeof record) == ssize_t(sizeof record);
    ::close(fd);
    return written;
}

// Builds the folder the input describes in the open folder `folder`; the subfolders made go to
// `subfolders`.
void buildFolder(Input& input, int folder, std::vector<std::string>& subfolders) {
    std::vector<std::string> names;
    while (!input.empty() && names.size() < kMostEntries) {
        const int kind = input.next() % 8;
        std::string name(input.next() % 16, '\0');
        for (char& c : name) {
            c = char(input.next());
            if (c == '/' || c == '\0')
                c = '_';
        }
        if (name.empty())
            name = "f" + std::to_string(names.size());
        if (name == "." || name == "..")
            name += "x";
        if (std::find(names.begin(), names.end(), name) != names.end())
            continue;
        const std::uint8_t pick = input.next();
        const std::string earlier = names.empty() ? "nirgends" : names[pick % names.size()];
        bool made = false;
        switch (kind) {
        case 0: {
            const std::size_t length =
                (input.next() | std::size_t(input.next()) << 8) % kLongestFile;
            made = writeBytes(folder, name, length, input.next());
            break;
        }
        case 1:
            made = ::symlinkat(earlier.c_str(), folder, name.c_str()) == 0;
            break;
        case 2:
            made = ::symlinkat(("nirgends-" + name).c_str(), folder, name.c_str()) == 0;
            break;
        case 3:
            made = ::mkdirat(folder, name.c_str(), 0755) == 0;
            if (made) {
                subfolders.push_back(name);
                const int inner =
                    ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                require(inner >= 0 && writeBytes(inner, "innen.dat", 432, 7),
                        "Unterordner gefüllt");
                ::close(inner);
            }
            break;
        case 4:
            made = ::mkfifoat(folder, name.c_str(), 0644) == 0;
            break;
        case 5:
            made = writeBytes(folder, name, 432 + input.next(), input.next()) &&
                   ::fchmodat(folder, name.c_str(), 0, 0) == 0;
            break;
        case 6:
            made = writeAnswers(folder, name, input.next());
            break;
        default:
            made = ::linkat(folder, earlier.c_str(), folder, name.c_str(), 0) == 0;
            break;
        }
        if (made)
            names.push_back(name);
    }
}

std::vector<std::string> entriesOf(int folder) {
    std::vector<std::string> names;
    DIR* dir = ::fdopendir(::dup(folder));
    require(dir != nullptr, "Ordner lesbar");
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool isPicture(const std::string& name) {
    return isPictureName(fileNameFromNative(QByteArray::fromStdString(name)));
}

// The recount, in the plainest way: every visible name that is, or leads to, a regular file, in
// byte order; pictures skipped; a file met before under another name skipped; every other one
// opened for reading and writing and read.
struct Recount {
    std::vector<std::string> pooled;
    // Unreadable files with statement 0, the others with their first code outside -1..4.
    std::vector<std::tuple<std::string, int, std::int32_t>> skipped;
    std::vector<AnswerRecord> records;
    // Names whose file may be opened: the regular files the scan reads, each link's final target.
    std::set<std::string> mayOpen;
};

Recount recount(int folder) {
    Recount count;
    std::set<std::pair<dev_t, ino_t>> seen;
    for (const std::string& name : entriesOf(folder)) {
        struct stat info {};
        if (name[0] == '.' || ::fstatat(folder, name.c_str(), &info, 0) != 0 ||
            !S_ISREG(info.st_mode) || isPicture(name))
            continue;
        std::string target = name;
        char link[256];
        for (int hops = 0; hops < 40; ++hops) {
            const ssize_t length = ::readlinkat(folder, target.c_str(), link, sizeof link);
            if (length <= 0)
                break;
            target.assign(link, std::size_t(length));
        }
        count.mayOpen.insert(target);
        if (!seen.insert({info.st_dev, info.st_ino}).second)
            continue;
        AnswerRecord record;
        const int fd = ::openat(folder, name.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        const bool read = fd >= 0 && ::read(fd, &record, sizeof record) == ssize_t(sizeof record);
        if (fd >= 0)
            ::close(fd);
        if (!read) {
            count.skipped.emplace_back(name, 0, 0);
            continue;
        }
        int foreign = 0;
        for (int n = kQuestionCount; n >= 1; --n)
            if (record.code(n) < -1 || record.code(n) > 4)
                foreign = n;
        if (foreign != 0) {
            count.skipped.emplace_back(name, foreign, record.code(foreign));
            continue;
        }
        count.pooled.push_back(name);
        count.records.push_back(record);
    }
    return count;
}

// The names of the folder's entries that an inotify watch saw opened; anything seen in a
// subfolder counts as the subfolder's name.
std::vector<std::string> openedNames(int notify, int folderWatch,
                                     const std::vector<std::pair<int, std::string>>& subWatches) {
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t length; (length = ::read(notify, buffer, sizeof buffer)) > 0;) {
        for (char* p = buffer; p < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            require((event->mask & IN_Q_OVERFLOW) == 0, "Ereignisse vollständig");
            if (event->wd == folderWatch && event->len > 0)
                names.emplace_back(event->name);
            for (const auto& [watch, name] : subWatches)
                if (event->wd == watch && (event->mask & IN_OPEN) != 0)
                    names.push_back(name);
            p += sizeof(inotify_event) + event->len;
        }
    }
    return names;
}

void removeTree(int parent, const char* name) {
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        for (const std::string& entry : entriesOf(fd))
            removeTree(fd, entry.c_str());
        ::close(fd);
        ::unlinkat(parent, name, AT_REMOVEDIR);
    } else {
        ::unlinkat(parent, name, 0);
    }
}

void removeScratch() {
    removeTree(AT_FDCWD, scratchFolder.c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scratchFolder = makeScratchFolder("kalmir-fuzz-scan-");
    std::atexit(removeScratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = scratchFolder + "/ordner";
    require(::mkdir(path.c_str(), 0755) == 0, "Ordner angelegt");
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    require(folder >= 0, "Ordner geöffnet");
    Input input(data, size);
    std::vector<std::string> subfolders;
    buildFolder(input, folder, subfolders);

    const int notify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    require(notify >= 0, "inotify");
    const int folderWatch = ::inotify_add_watch(notify, path.c_str(), IN_OPEN);
    std::vector<std::pair<int, std::string>> subWatches;
    for (const std::string& name : subfolders)
        subWatches.emplace_back(::inotify_add_watch(notify, (path + "/" + name).c_str(), IN_OPEN),
                                name);
    QStringList pooledNames;
    std::vector<AnswerRecord> pooledRecords;
    const QList<SkippedFile> skipped = readGroupFolder(
        QString::fromStdString(path), [&](const QString& name, const AnswerRecord& record) {
            pooledNames << name;
            pooledRecords.push_back(record);
        });
    const std::vector<std::string> opened = openedNames(notify, folderWatch, subWatches);
    ::close(notify);
    const GroupScanResult scan = scanGroupFolder(QString::fromStdString(path));

    const Recount count = recount(folder);
    for (const std::string& name : opened)
        require(count.mayOpen.count(name) == 1, "nur gewöhnliche Dateien des Ordners geöffnet");
    const auto names = [](const std::vector<std::string>& list) {
        QStringList converted;
        for (const std::string& name : list)
            converted << fileNameFromNative(QByteArray::fromStdString(name));
        return converted;
    };
    require(pooledNames == names(count.pooled), "dieselben Dateien gezählt");
    QList<SkippedFile> recounted;
    for (const auto& [name, statement, code] : count.skipped)
        recounted << SkippedFile{fileNameFromNative(QByteArray::fromStdString(name)), statement,
                                 code};
    require(skipped == recounted, "dieselben Dateien gemeldet, mit ihrem Grund");
    require(scan.skipped == skipped, "Scan meldet dieselben Dateien");
    for (std::size_t area = 0; area < std::size_t(kAreaCount); ++area)
        require(groupAreaPercent(scan.scores.areaTotal[area], scan.scores.areaAnswered[area]) <=
                    100,
                "kein Balken über 100");
    require(scan.participantCount == count.pooled.size(), "Teilnehmerzahl wie nachgezählt");
    AnswerDistribution distribution;
    for (std::size_t i = 0; i < count.records.size(); ++i) {
        require(std::memcmp(&pooledRecords[i], &count.records[i], sizeof(AnswerRecord)) == 0,
                "dieselben Antworten gelesen");
        distribution.add(count.records[i]);
    }
    for (int n = 1; n <= kQuestionCount; ++n)
        require(scan.distribution[n].levels == distribution[n].levels &&
                    scan.distribution[n].unanswered == distribution[n].unanswered &&
                    scan.distribution[n].total() == scan.participantCount,
                "Verteilung wie nachgezählt");

    ::close(folder);
    removeTree(AT_FDCWD, path.c_str());
    return 0;
}
