// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The header and trailer that this package's own writers (the questionnaire program, its web
// page and the importer) put around the 96 answer codes. The evaluation never reads them: any 44
// header bytes and any 4 trailer bytes are accepted there. They tell who wrote a record, how the
// answers came in and when, and whether the record was changed after it was written.
// docs/antwortdatei.md describes the bytes for anyone who writes answer files with another tool.
//
// Header (44 bytes, integers little-endian):
//   0  6  "KALMIR" in ASCII
//   6  2  format version, 1
//   8  1  writer: 1 questionnaire program, 2 questionnaire web page, 3 importer
//   9  1  entry: 1 filled in on screen, 2 typed in from a paper form, 3 imported from a table,
//         4 filled in in a web browser
//  10  1  writer's major version
//  11  1  writer's minor version
//  12  8  time of saving, signed seconds since 1970-01-01 00:00:00 UTC
//  20  2  the writer's offset from UTC at that time, signed minutes east
//  22 22  zero
// Trailer (4 bytes): CRC-32 (the one of zlib and PNG) of bytes 0 to 427, little-endian.
// Nothing in either names or identifies the respondent.
#pragma once

#include "kalmirGLOBAL.h"

#include <QByteArray>
#include <QDateTime>

#include <cstdint>
#include <optional>

inline constexpr char kRecordMagic[] = "KALMIR"; // without its terminating zero
inline constexpr std::uint16_t kRecordFormatVersion = 1;

enum class RecordWriter : std::uint8_t { Questionnaire = 1, WebPage = 2, Importer = 3 };
enum class RecordEntry : std::uint8_t { OnScreen = 1, FromPaper = 2, Imported = 3, InBrowser = 4 };

// Offsets of the header's fields.
inline constexpr std::size_t kHeaderVersionOffset = 6;
inline constexpr std::size_t kHeaderWriterOffset = 8;
inline constexpr std::size_t kHeaderEntryOffset = 9;
inline constexpr std::size_t kHeaderMajorOffset = 10;
inline constexpr std::size_t kHeaderMinorOffset = 11;
inline constexpr std::size_t kHeaderTimeOffset = 12;
inline constexpr std::size_t kHeaderUtcOffsetOffset = 20;

// What a header of ours says.
struct RecordOrigin {
    std::uint16_t formatVersion = kRecordFormatVersion;
    RecordWriter writer = RecordWriter::Questionnaire;
    RecordEntry entry = RecordEntry::OnScreen;
    std::uint8_t majorVersion = 0;
    std::uint8_t minorVersion = 0;
    // The time of saving, in the writer's offset from UTC.
    QDateTime saved;
};

// CRC-32 (reflected polynomial 0xEDB88320, initial value and final XOR 0xFFFFFFFF) of `size`
// bytes at `data`: "123456789" gives 0xCBF43926.
std::uint32_t crc32(const void* data, std::size_t size);

// The origin written by this package's `writer`, with this package's version, saved at `saved`
// (its offset from UTC is kept).
RecordOrigin originNow(RecordWriter writer, RecordEntry entry,
                       const QDateTime& saved = QDateTime::currentDateTime());

// Writes `origin` into the header of `record` and the checksum into its trailer; the 96 codes
// stay as they are.
void stampRecord(AnswerRecord& record, const RecordOrigin& origin);

// The origin recorded in the header, when the header is one of ours (the mark "KALMIR" and a
// format version this program knows); nothing for any other header.
std::optional<RecordOrigin> recordOrigin(const AnswerRecord& record);

// Whether the trailer holds the checksum of the record's first 428 bytes: false for a record
// changed after it was written, and for records of other writers.
bool checksumMatches(const AnswerRecord& record);

// The record's 432 bytes as they stand in the file.
QByteArray recordBytes(const AnswerRecord& record);
