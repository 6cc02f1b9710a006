// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "nativefolder.h"

#include "modellog.h"
#include "nativename.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

NativeFolder::NativeFolder(const QString& folder)
    : dir_(::opendir(nativeFileName(folder).constData())) {
    if (dir_ == nullptr)
        qCInfo(lcModel).noquote() << QStringLiteral("Ordner %1 nicht lesbar: %2")
                                         .arg(displayFileName(folder),
                                              QString::fromLocal8Bit(std::strerror(errno)));
}

NativeFolder::~NativeFolder() {
    if (dir_ != nullptr)
        ::closedir(dir_);
}

int NativeFolder::fd() const {
    return dir_ != nullptr ? ::dirfd(dir_) : -1;
}

std::vector<NativeFolder::Entry> NativeFolder::regularFiles() const {
    std::vector<Entry> entries;
    if (dir_ == nullptr)
        return entries;
    ::rewinddir(dir_);
    for (;;) {
        errno = 0; // readdir() tells the end from an error only through errno
        const dirent* entry = ::readdir(dir_);
        if (entry == nullptr) {
            if (errno != 0)
                qCInfo(lcModel).noquote() << QStringLiteral("Ordner nicht vollständig gelesen: %1")
                                                 .arg(QString::fromLocal8Bit(std::strerror(errno)));
            break;
        }
        if (entry->d_name[0] == '.')
            continue;
        // Follows links: a broken link, a pipe, socket, device or folder is left out.
        struct stat info {};
        if (::fstatat(fd(), entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode))
            continue;
        entries.push_back({QByteArray(entry->d_name), info.st_dev, info.st_ino});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}
