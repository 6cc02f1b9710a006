// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file so that its name never holds a half-written file: the content goes into a new
// hidden file in the target's folder, which then takes the target's name in one rename.
//
// Not a QSaveFile: QSaveFile writes through a symbolic link to the link's target, whereas a link
// that carries the target's name is replaced here and whatever it points to stays untouched.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <string_view>

// Temporary files are named "<kTemporaryPrefix><process id>-<10 random letters or digits><suffix>"
// in the target's folder; the leading dot keeps them out of a group scan.
inline constexpr std::string_view kTemporaryPrefix = ".kalmir-";
inline constexpr std::string_view kTemporaryLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
inline constexpr std::size_t kTemporaryRandomLength = 10;

// Writes all `size` bytes at `data` to `fd`, going on after partial writes and interruptions;
// false (errno set) when a write fails.
bool writeAll(int fd, const char* data, std::size_t size);

// How a file is written. `sync`: the content and the new name are on the disk (fsync of the file
// and of its folder) before success is reported, for answers that must survive a power cut; a
// folder whose entry cannot be flushed once the file stands under its name is only logged, since
// the write itself is done by then.
// `replace`: an existing entry of the target's name is replaced; without it the write fails with
// EEXIST and the entry stays as it was, even when it appears while the file is being written.
struct AtomicWriteOptions {
    bool sync = false;
    bool replace = true;
};

// Whether anything stands under `path`, a link to nothing included.
bool entryExists(const QString& path);
// The same for the native `path` relative to the open folder `dir` (or AT_FDCWD).
bool entryExistsAt(int dir, const QByteArray& path);

// Whether an existing entry `path` may be replaced: a folder may not, and neither may a file that
// is write-protected for this user; a symbolic link may (the link is replaced, never its target).
// A missing entry may be created. On false, errno tells why.
bool isReplaceable(const QByteArray& path);
// The same for `path` relative to the open folder `dir`.
bool isReplaceableAt(int dir, const QByteArray& path);

// A write past the user's file size limit (ulimit -f) raises SIGXFSZ, which by default ends the
// process; ignored, the write fails with EFBIG like one to a full disk. A handler someone else
// installed is left alone.
void ignoreFileSizeSignal();

// Writes `target` (a native path; a relative one refers to the current directory): checks that
// it is replaceable, creates the temporary file with `temporarySuffix` beside it (mode 0666, so
// that the user's umask decides who may read and replace it), lets `write` fill the open
// descriptor, closes it and renames it over `target`. On any failure the temporary file is
// removed, an earlier file of that name stays as it was, and the result is the errno value (or
// -1 when `write` failed without setting errno). 0 on success.
int writeFileAtomically(const QByteArray& target, std::string_view temporarySuffix,
                        const std::function<bool(int fd)>& write, AtomicWriteOptions options = {});
// The same with `target` relative to the open folder `dir` (or AT_FDCWD): the temporary file,
// the check, the rename and the clean-up all stay in that folder, even when it is renamed or
// another folder takes its name meanwhile.
int writeFileAtomicallyAt(int dir, const QByteArray& target, std::string_view temporarySuffix,
                          const std::function<bool(int fd)>& write,
                          AtomicWriteOptions options = {});

// The same at `path` (which may hold escaped bytes, see nativename.h), the temporary file named
// with the target's extension and ".part".
int writeFileAtomically(const QString& path, const std::function<bool(int fd)>& write,
                        AtomicWriteOptions options = {});

// The same for a whole file's content at `path` (which may hold escaped bytes, see nativename.h);
// the errno value, 0 on success.
int writeFileAtomically(const QString& path, const QByteArray& content, AtomicWriteOptions options);

// The same with a German reason on failure in `reason`: "ist ein
// Ordner", "keine Schreibberechtigung" (a write-protected file or folder), "Ordner nicht
// vorhanden", "kein Platz mehr", "Datei ist schon vorhanden" (without `replace`) or the system's
// error text.
bool writeFileAtomically(const QString& path, const QByteArray& content, QString* reason,
                         AtomicWriteOptions options = {});

// The German reason for the errno value `error` of a failed write, as above.
QString writeFailureReason(int error);
