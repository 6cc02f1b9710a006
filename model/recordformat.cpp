// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordformat.h"

#include <QTimeZone>

#include <array>
#include <cstring>

namespace {

// Byte-wise lookup table for the reflected CRC-32, built at compile time. Entry n is n shifted
// right eight times, XORed with the polynomial after each shift that drops a set low bit.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

// The number of bytes before the trailer. The checksum covers the header and the codes but never
// itself.
constexpr std::size_t kChecked = offsetof(AnswerRecord, trailer);

template <typename T> void put(AnswerRecord& record, std::size_t offset, T value) {
    // Little-endian, like the answer codes (kalmirGLOBAL.h insists on a little-endian build).
    std::memcpy(record.header.data() + offset, &value, sizeof value);
}

// memcpy reads a field at any offset, whatever its alignment; the bytes are taken in host order.
template <typename T> T get(const AnswerRecord& record, std::size_t offset) {
    T value{};
    std::memcpy(&value, record.header.data() + offset, sizeof value);
    return value;
}

} // namespace

std::uint32_t crc32(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Each step looks up the low byte of c XOR the next input byte, then XORs in c shifted right
    // by eight.
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = kCrcTable[(c ^ bytes[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

RecordOrigin originNow(RecordWriter writer, RecordEntry entry, const QDateTime& saved) {
    RecordOrigin origin;
    origin.writer = writer;
    origin.entry = entry;
    origin.majorVersion = KALMIR_VERSION_MAJOR;
    origin.minorVersion = KALMIR_VERSION_MINOR;
    origin.saved = saved;
    return origin;
}

void stampRecord(AnswerRecord& record, const RecordOrigin& origin) {
    // Clearing the header first zeroes the reserved bytes 22 to 43 and drops every field of an
    // earlier stamp. Stamping the same origin twice therefore gives the same bytes.
    record.header = {};
    // Only the six letters are copied, not the terminating zero.
    std::memcpy(record.header.data(), kRecordMagic, sizeof kRecordMagic - 1);
    put<std::uint16_t>(record, kHeaderVersionOffset, origin.formatVersion);
    put<std::uint8_t>(record, kHeaderWriterOffset, std::uint8_t(origin.writer));
    put<std::uint8_t>(record, kHeaderEntryOffset, std::uint8_t(origin.entry));
    put<std::uint8_t>(record, kHeaderMajorOffset, origin.majorVersion);
    put<std::uint8_t>(record, kHeaderMinorOffset, origin.minorVersion);
    // offsetFromUtc() counts seconds, so +02:00 gives 7200 / 60 = 120 minutes. Any seconds beyond
    // whole minutes are dropped.
    put<std::int64_t>(record, kHeaderTimeOffset, origin.saved.toSecsSinceEpoch());
    put<std::int16_t>(record, kHeaderUtcOffsetOffset,
                      std::int16_t(origin.saved.offsetFromUtc() / 60));
    // Computed last, after every header field is written. Any later change to the header or the
    // codes then makes checksumMatches() false.
    const std::uint32_t sum = crc32(&record, kChecked);
    std::memcpy(record.trailer.data(), &sum, sizeof sum);
}

std::optional<RecordOrigin> recordOrigin(const AnswerRecord& record) {
    if (std::memcmp(record.header.data(), kRecordMagic, sizeof kRecordMagic - 1) != 0)
        return std::nullopt;
    RecordOrigin origin;
    origin.formatVersion = get<std::uint16_t>(record, kHeaderVersionOffset);
    // A known mark with an unknown version gives nothing, rather than fields read at offsets that
    // version may not use.
    if (origin.formatVersion != kRecordFormatVersion)
        return std::nullopt;
    origin.writer = RecordWriter(get<std::uint8_t>(record, kHeaderWriterOffset));
    origin.entry = RecordEntry(get<std::uint8_t>(record, kHeaderEntryOffset));
    origin.majorVersion = get<std::uint8_t>(record, kHeaderMajorOffset);
    origin.minorVersion = get<std::uint8_t>(record, kHeaderMinorOffset);
    const auto minutes = get<std::int16_t>(record, kHeaderUtcOffsetOffset);
    // Offsets beyond what any zone uses (±18 h) are taken as UTC.
    const int offset = minutes >= -18 * 60 && minutes <= 18 * 60 ? minutes * 60 : 0;
    // The time carries the stored fixed offset, so it shows the writer's local clock time; for
    // example, 120 minutes gives UTC+02:00.
    origin.saved = QDateTime::fromSecsSinceEpoch(get<std::int64_t>(record, kHeaderTimeOffset),
                                                 QTimeZone(offset));
    return origin;
}

bool checksumMatches(const AnswerRecord& record) {
    std::uint32_t stored = 0;
    std::memcpy(&stored, record.trailer.data(), sizeof stored);
    // Recomputes the CRC over the same kChecked bytes that stampRecord() covered.
    return stored == crc32(&record, kChecked);
}

QByteArray recordBytes(const AnswerRecord& record) {
    // A byte copy of the whole record, trailer included.
    return QByteArray(reinterpret_cast<const char*>(&record), qsizetype(sizeof record));
}
