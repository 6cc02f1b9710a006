// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "groupscan.h"

#include "answerfile.h"
#include "catalogue.h"
#include "nativefolder.h"
#include "nativename.h"

#include <algorithm>
#include <set>
#include <sys/stat.h>

namespace {

// Tells whether a file is met for the first time. Only files that can stand under more than
// one name are remembered: the targets of the folder's links and files with several hard links.
class FirstNames {
public:
    // Only a reference to the vector is kept, so the listing must outlive this object. It must
    // also be sorted, because binary_search relies on that order.
    explicit FirstNames(const std::vector<FileIdentity>& linkTargets)
        : linkTargets_(linkTargets) {}

    // A file with one hard link that no link of the folder points at cannot appear under another
    // name, so it returns true without being remembered. Any other file returns true only the
    // first time its device and inode pair is inserted.
    bool operator()(const struct stat& info) {
        const FileIdentity file{info.st_dev, info.st_ino};
        if (info.st_nlink <= 1 &&
            !std::binary_search(linkTargets_.begin(), linkTargets_.end(), file))
            return true;
        return seen_.insert(file).second;
    }

private:
    const std::vector<FileIdentity>& linkTargets_;
    std::set<FileIdentity> seen_;
};

} // namespace

// The match is case-sensitive and anywhere in the name, so "Bild.JPG" is read while "a.jpg.dat" is
// skipped.
bool isPictureName(const QString& name) {
    return name.contains(QLatin1String(".jpg"), Qt::CaseSensitive);
}

GroupScanResult scanGroupFolder(const QString& folder) {
    return scanGroupFolder(folder, [] {});
}

// The participant is counted even when every code is negative. The answered and points tables are
// updated by accumulateRecord, and the level counts by the distribution.
void poolRecord(GroupScanResult& scan, const AnswerRecord& record) {
    ++scan.participantCount;
    accumulateRecord(record, scan.scores, scan.answered);
    scan.distribution.add(record);
    std::array<bool, kAreaCount> answeredArea{};
    for (int n = 1; n <= kQuestionCount; ++n) {
        const std::int32_t code = record.code(n);
        // A negative code adds nothing to the sum, does not mark its area, and clears allAnswered
        // for the whole group.
        if (code < 0) {
            scan.allAnswered = false;
            continue;
        }
        answeredArea[std::size_t(areaOfQuestion(n) - 1)] = true;
        // Wraps instead of overflowing, beyond half a billion files.
        scan.questionSum.code(n) =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(scan.questionSum.code(n)) +
                                      static_cast<std::uint32_t>(code));
    }
    // Each area gains at most one participant per record, however many of its statements the
    // record answered.
    for (std::size_t area = 0; area < answeredArea.size(); ++area)
        scan.areaParticipants[area] += answeredArea[area] ? 1 : 0;
}

GroupScanResult scanGroupFolder(const QString& folder, const std::function<void()>& progress) {
    GroupScanResult result;
    result.skipped = readGroupFolder(
        folder,
        [&result](const QString&, const AnswerRecord& record) { poolRecord(result, record); },
        progress);
    return result;
}

QList<SkippedFile>
readGroupFolder(const QString& folder,
                const std::function<void(const QString& name, const AnswerRecord& record)>& pooled,
                const std::function<void()>& progress) {
    QList<SkippedFile> skipped;
    const NativeFolder open(folder);
    const NativeFolder::Listing listing = open.regularFiles();
    // Each file counts once, under the first of its names, however many names point at it.
    const std::function<bool(const struct stat&)> firstName = FirstNames(listing.linkTargets);
    for (std::size_t i = 0; i < listing.names.size(); ++i) {
        // Progress is reported for each listed name, pictures included, before anything is read.
        progress();
        const QString name = fileNameFromNative(listing.names[i]);
        if (isPictureName(name))
            continue;
        AnswerRecord record;
        const ListedRead read =
            readListedAnswerRecord(open.fd(), listing.names[i], record, firstName);
        // A further name of a file already read is passed over without being reported as skipped.
        if (read == ListedRead::CountedBefore)
            continue;
        if (read == ListedRead::Unreadable) {
            skipped << SkippedFile{name};
            continue;
        }
        // The file could be read but is not an answer record, so its reason is kept and the file
        // is not pooled.
        if (const std::optional<SkippedFile> foreign = notAnswerFile(name, record)) {
            skipped << *foreign;
            continue;
        }
        pooled(name, record);
    }
    return skipped;
}

// One area with no answer in any pooled record is enough for evaluateScan to give the outcome
// Abandoned.
bool hasUnansweredArea(const GroupScores& scores) {
    return std::any_of(scores.areaAnswered.begin(), scores.areaAnswered.end(),
                       [](std::uint32_t count) { return count == 0; });
}
