// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpegwriter.h"

#include "atomicfile.h"

#include <array>
#include <bit>
#include <csetjmp>
#include <cstdio>


// jpeglib.h needs <cstdio> first.
#include <jerror.h>
#include <jpeglib.h>

namespace {

// Every libjpeg error comes back here instead of ending the process: error_exit jumps back
// into encodeWith(), which reports the failure.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings and traces stay quiet; the caller only learns success or failure.
void ignoreMessage(j_common_ptr) {}

// A destination that collects the encoded bytes in a buffer and hands every full buffer, and
// the rest at the end, to `flush`. A failing flush aborts the encoding as a write error.
struct BufferedDestination {
    using Flush = bool (*)(void* context, const JOCTET* data, std::size_t size);

    jpeg_destination_mgr pub{};
    Flush flush = nullptr;
    void* context = nullptr;
    std::array<JOCTET, 64 * 1024> buffer{};

    BufferedDestination(Flush f, void* c)
        : flush(f)
        , context(c) {
        pub.init_destination = &init;
        pub.empty_output_buffer = &emptyBuffer;
        pub.term_destination = &term;
    }

    static BufferedDestination* of(j_compress_ptr cinfo) {
        return reinterpret_cast<BufferedDestination*>(cinfo->dest);
    }
    static void init(j_compress_ptr cinfo) {
        BufferedDestination* self = of(cinfo);
        self->pub.next_output_byte = self->buffer.data();
        self->pub.free_in_buffer = self->buffer.size();
    }
    static boolean emptyBuffer(j_compress_ptr cinfo) {
        BufferedDestination* self = of(cinfo);
        if (!self->flush(self->context, self->buffer.data(), self->buffer.size()))
            ERREXIT(cinfo, JERR_FILE_WRITE);
        init(cinfo);
        return TRUE;
    }
    static void term(j_compress_ptr cinfo) {
        BufferedDestination* self = of(cinfo);
        const std::size_t used = self->buffer.size() - self->pub.free_in_buffer;
        if (used > 0 && !self->flush(self->context, self->buffer.data(), used))
            ERREXIT(cinfo, JERR_FILE_WRITE);
    }
};
static_assert(offsetof(BufferedDestination, pub) == 0);

// Runs the compressor over `source` (RGB32 or RGB888). All objects with destructors live in the
// caller, so a jump back from libjpeg skips none.
static_assert(std::endian::native == std::endian::little,
              "32-bit pixels are handed to the encoder as blue, green, red, unused bytes");

bool compress(const QImage& source, jpeg_destination_mgr* dest) {
    jpeg_compress_struct cinfo{};
    ErrorManager error{};
    cinfo.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = &jumpBack;
    error.pub.output_message = &ignoreMessage;
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    cinfo.dest = dest;
    cinfo.image_width = JDIMENSION(source.width());
    cinfo.image_height = JDIMENSION(source.height());
    // The rows go to the encoder as they are: 24-bit colour, or 32-bit pixels whose fourth byte
    // libjpeg-turbo skips (blue, green, red, unused in memory on this little-endian machine). The
    // encoder converts both to the same YCbCr samples, so the stream is the one of 24-bit RGB
    // input, without a copy of every row.
    const bool packed = source.format() == QImage::Format_RGB888;
    cinfo.input_components = packed ? 3 : 4;
    cinfo.in_color_space = packed ? JCS_RGB : JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, kJpegQuality, TRUE);
    cinfo.dct_method = JDCT_FLOAT;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        auto row = const_cast<JSAMPROW>(source.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

bool encodeWith(const QImage& image, BufferedDestination::Flush flush, void* context) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return false;
    const QImage source =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_RGB888
            ? image
            : image.convertToFormat(QImage::Format_RGB32);
    BufferedDestination destination(flush, context);
    return compress(source, &destination.pub);
}

bool writeToFile(void* context, const JOCTET* data, std::size_t size) {
    return writeAll(*static_cast<int*>(context), reinterpret_cast<const char*>(data), size);
}

bool appendTo(void* context, const JOCTET* data, std::size_t size) {
    static_cast<QByteArray*>(context)->append(reinterpret_cast<const char*>(data), qsizetype(size));
    return true;
}

} // namespace

bool writeJpegStream(const QImage& image, int fd) {
    return encodeWith(image, &writeToFile, &fd);
}

std::optional<QByteArray> encodeJpeg(const QImage& image) {
    QByteArray bytes;
    if (!encodeWith(image, &appendTo, &bytes))
        return std::nullopt;
    return bytes;
}
