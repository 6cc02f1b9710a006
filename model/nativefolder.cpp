// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "nativefolder.h"

#include "messages.h"
#include "modellog.h"
#include "nativename.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

// Uses stat(), which follows symbolic links, so a link to a folder counts; a path that stat()
// cannot reach is no folder.
bool isFolder(const QString& path) {
    struct stat status {};
    return ::stat(nativeFileName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A failed opendir() leaves dir_ null. The reason is logged at info level under lcModel, and every
// later listing returns empty.
NativeFolder::NativeFolder(const QString& folder)
    : dir_(::opendir(nativeFileName(folder).constData())) {
    if (dir_ == nullptr)
        qCInfo(lcModel).noquote() << QStringLiteral("Ordner %1 nicht lesbar: %2")
                                         .arg(displayFileName(folder), systemErrorText(errno));
}

NativeFolder::~NativeFolder() {
    if (dir_ != nullptr)
        ::closedir(dir_);
}

// Names are resolved with fstatat() against this descriptor, relative to the open folder, so no
// path is rebuilt.
int NativeFolder::fd() const {
    return dir_ != nullptr ? ::dirfd(dir_) : -1;
}

// Trusts d_type when the file system fills it in, so only DT_UNKNOWN entries and links cost an
// fstatat() call. Example: a DT_UNKNOWN entry that lstat shows to be a link becomes DT_LNK and is
// then followed.
bool NativeFolder::isRegularFile(const dirent& entry,
                                 std::vector<FileIdentity>& linkTargets) const {
    unsigned char type = entry.d_type;
    struct stat info {};
    if (type == DT_UNKNOWN) {
        if (::fstatat(fd(), entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        if (S_ISREG(info.st_mode))
            return true;
        type = S_ISLNK(info.st_mode) ? DT_LNK : DT_UNKNOWN;
    }
    if (type == DT_REG)
        return true;
    if (type != DT_LNK)
        return false;
    // Follows the link: a broken link or one to a pipe, socket, device or folder is left out.
    if (::fstatat(fd(), entry.d_name, &info, 0) != 0 || !S_ISREG(info.st_mode))
        return false;
    // Only link targets are recorded, because only these (besides hard links) can put one file
    // under several names.
    linkTargets.push_back({info.st_dev, info.st_ino});
    return true;
}

template <typename Take> void NativeFolder::listNames(FolderNames& names, Take take) const {
    if (dir_ == nullptr)
        return;
    ::rewinddir(dir_);
    for (;;) {
        errno = 0; // readdir() tells the end from an error only through errno
        const dirent* entry = ::readdir(dir_);
        if (entry == nullptr) {
            if (errno != 0)
                qCInfo(lcModel).noquote() << QStringLiteral("Ordner nicht vollständig gelesen: %1")
                                                 .arg(systemErrorText(errno));
            break;
        }
        // Names starting with "." are dropped before take runs, so hidden files and the "." and
        // ".." entries never reach its checks.
        if (entry->d_name[0] == '.' || !take(*entry))
            continue;
        // Each name is copied with its ending zero into one shared buffer, and starts_ records its
        // offset, so operator[] yields a zero-ended string.
        names.starts_.push_back(names.bytes_.size());
        names.bytes_.insert(names.bytes_.end(), entry->d_name,
                            entry->d_name + std::strlen(entry->d_name) + 1);
    }
    // Only the offsets are sorted. strcmp() compares bytes as unsigned char, which gives the byte
    // order the listing promises.
    std::sort(names.starts_.begin(), names.starts_.end(), [&names](std::size_t a, std::size_t b) {
        return std::strcmp(names.bytes_.data() + a, names.bytes_.data() + b) < 0;
    });
}

NativeFolder::Listing NativeFolder::regularFiles() const {
    Listing listing;
    listNames(listing.names,
              [&](const dirent& entry) { return isRegularFile(entry, listing.linkTargets); });
    // Sorted by FileIdentity's defaulted ordering: first by device, then by inode.
    std::sort(listing.linkTargets.begin(), listing.linkTargets.end());
    return listing;
}

FolderNames NativeFolder::subfolders() const {
    FolderNames names;
    // Checks the entry's own kind without following links, so a link to a folder is never listed
    // as a subfolder.
    listNames(names, [this](const dirent& entry) {
        if (entry.d_type != DT_UNKNOWN)
            return entry.d_type == DT_DIR;
        struct stat info {};
        return ::fstatat(fd(), entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
               S_ISDIR(info.st_mode);
    });
    return names;
}
