// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Listing a folder by the names as the system stores them, which need not be valid UTF-8.
#pragma once

#include <QByteArray>
#include <QString>

#include <dirent.h>
#include <sys/types.h>
#include <vector>

class NativeFolder {
public:
    struct Entry {
        QByteArray name; // native bytes; fileNameFromNative() gives the programs' form
        dev_t device;    // identity of the file itself (a link's target)
        ino_t inode;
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
    // starting with "." and without anything inside subfolders; sorted by the names' bytes,
    // which for valid UTF-8 is the order of the characters' code points.
    std::vector<Entry> regularFiles() const;

private:
    DIR* dir_;
};
