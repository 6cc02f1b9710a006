// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Listing a folder by the names as the system stores them, which need not be valid UTF-8.
#pragma once

#include <QString>

#include <compare>
#include <cstddef>
#include <dirent.h>
#include <sys/types.h>
#include <vector>

// Which file a name stands for: the same pair for every name of one file.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

// Whether `path` (which may hold escaped bytes, see nativename.h) is a folder or a link to one.
bool isFolder(const QString& path);

// The names of a listing, held one after another in one block rather than one object each.
class FolderNames {
public:
    std::size_t size() const { return starts_.size(); }
    // The native bytes of name i, ended by a zero byte; fileNameFromNative() gives the
    // programs' form.
    const char* operator[](std::size_t i) const { return bytes_.data() + starts_[i]; }

private:
    friend class NativeFolder;
    std::vector<char> bytes_;
    std::vector<std::size_t> starts_;
};

class NativeFolder {
public:
    struct Listing {
        // Sorted by the names' bytes, which for valid UTF-8 is the order of the characters'
        // code points.
        FolderNames names;
        // The files that the folder's symbolic links point at, sorted: only these and files
        // with more than one hard link can stand under more than one name.
        std::vector<FileIdentity> linkTargets;
    };

    // Opens `folder` (which may hold escaped bytes, see nativename.h); a folder that cannot be
    // opened lists nothing.
    explicit NativeFolder(const QString& folder);
    ~NativeFolder();
    NativeFolder(const NativeFolder&) = delete;
    NativeFolder& operator=(const NativeFolder&) = delete;

    // The descriptor that names of the folder are resolved against; -1 when it is not open.
    int fd() const;
    // The folder's regular files (a symbolic link counts when its target is one), without names
    // starting with "." and without anything inside subfolders. Names only: the kind comes from
    // the folder itself, and only links (and entries of a file system that does not tell the
    // kind) are looked up.
    Listing regularFiles() const;
    // The folder's subfolders, sorted by their bytes, without names starting with "." and
    // without symbolic links (a link would let one folder stand under two names).
    FolderNames subfolders() const;

private:
    // Calls `take` for every entry of the folder whose name does not start with ".", then sorts
    // the names `take` kept.
    template <typename Take> void listNames(FolderNames& names, Take take) const;
    bool isRegularFile(const dirent& entry, std::vector<FileIdentity>& linkTargets) const;

    DIR* dir_;
};
