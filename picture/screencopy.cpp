// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "screencopy.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xproto.h>

namespace {

// Null outside X11, where the application has no X11 native interface, and before a
// QGuiApplication exists; every X11 path in this file begins here.
xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

// xcb replies are allocated with malloc and must be released with free.
template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// Every return path frees the reply; a null reply gives an empty pointer, compared with nullptr
// below.
template <typename Reply> ReplyPointer<Reply> owned(Reply* reply) {
    return {reply, &std::free};
}

// Whether the server offers the shared-memory extension; asked once per connection.
bool hasSharedMemory(xcb_connection_t* connection) {
    // Cached for one connection only: a call with another connection asks again and replaces the
    // cache.
    static xcb_connection_t* asked = nullptr;
    static bool offered = false;
    if (connection != asked) {
        asked = connection;
        const xcb_query_extension_reply_t* extension =
            xcb_get_extension_data(connection, &xcb_shm_id);
        offered = extension != nullptr && extension->present != 0;
        if (offered) {
            const auto version = owned(xcb_shm_query_version_reply(
                connection, xcb_shm_query_version(connection), nullptr));
            // Counts as offered only when the version query also returns a reply.
            offered = version != nullptr;
        }
    }
    return offered;
}

// The root window and its visual when that is plain 24-bit colour in 32-bit pixels laid out as
// QImage::Format_RGB32 (blue in the lowest byte); nothing otherwise.
std::optional<xcb_window_t> trueColourRoot(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // Pixels must reach memory lowest byte first, as QImage::Format_RGB32 holds them on a
    // little-endian machine.
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return std::nullopt;
    // Only the first screen of the setup is examined.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    if (screen == nullptr || screen->root_depth != 24)
        return std::nullopt;
    bool thirtyTwoBits = false;
    // Of the formats listed for depth 24, the last one decides.
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem != 0;
         xcb_format_next(&format))
        if (format.data->depth == 24)
            thirtyTwoBits = format.data->bits_per_pixel == 32;
    if (!thirtyTwoBits)
        return std::nullopt;
    // The root visual is searched among all allowed depths; once found, its class and masks decide
    // at once.
    for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem != 0;
         xcb_depth_next(&depth)) {
        for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem != 0;
             xcb_visualtype_next(&visual)) {
            if (visual.data->visual_id != screen->root_visual)
                continue;
            if (visual.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                visual.data->red_mask == 0xff0000 && visual.data->green_mask == 0xff00 &&
                visual.data->blue_mask == 0xff)
                return screen->root;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// A segment of shared memory attached here and at the server, released in every case.
class SharedSegment {
public:
    // Each failure leaves attached_ false, so usable() reports it, and the destructor undoes only
    // the steps that succeeded.
    SharedSegment(xcb_connection_t* connection, std::size_t bytes)
        : connection_(connection)
        , size_(bytes) {
        // A new private segment, readable and writable only by this user.
        id_ = ::shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id_ < 0)
            return;
        // This process only reads: the server writes the pixels, since the attach below passes 0
        // for read-only.
        void* address = ::shmat(id_, nullptr, SHM_RDONLY);
        // Marked for removal at once: it goes when both sides have detached, even after a crash.
        ::shmctl(id_, IPC_RMID, nullptr);
        if (address == reinterpret_cast<void*>(-1))
            return;
        address_ = static_cast<const uchar*>(address);
        segment_ = xcb_generate_id(connection);
        // The checked request waits for the server's answer, so a failed attach is seen here
        // rather than as a later error.
        const auto error = owned(xcb_request_check(
            connection, xcb_shm_attach_checked(connection, segment_, std::uint32_t(id_), 0)));
        attached_ = error == nullptr;
    }
    ~SharedSegment() {
        if (attached_)
            xcb_shm_detach(connection_, segment_);
        if (address_ != nullptr)
            ::shmdt(address_);
    }
    SharedSegment(const SharedSegment&) = delete;
    SharedSegment& operator=(const SharedSegment&) = delete;

    bool usable() const { return attached_; }
    xcb_connection_t* connection() const { return connection_; }
    std::size_t size() const { return size_; }
    xcb_shm_seg_t segment() const { return segment_; }
    const uchar* data() const { return address_; }

private:
    xcb_connection_t* connection_;
    std::size_t size_;
    int id_ = -1;
    const uchar* address_ = nullptr;
    xcb_shm_seg_t segment_ = 0;
    bool attached_ = false;
};

} // namespace

std::optional<QImage> sharedMemoryScreenCopy(QScreen* screen, const QRect& rect) {
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr || screen == nullptr || screen->devicePixelRatio() != 1 ||
        rect.isEmpty() || !hasSharedMemory(connection))
        return std::nullopt;
    const std::optional<xcb_window_t> root = trueColourRoot(connection);
    if (!root)
        return std::nullopt;
    // At one device pixel per pixel the screen's logical coordinates are the root window's.
    const QRect& native = rect;
    // Four bytes per pixel: 1920×1080 needs 8 294 400 bytes.
    const std::size_t bytes = std::size_t(native.width()) * std::size_t(native.height()) * 4;
    // Kept from one picture to the next: setting a segment up costs more than the copy itself.
    // Never destroyed at exit, when the connection may be gone already; the system removes the
    // segment once both sides have let go of it.
    static SharedSegment* kept = nullptr;
    // A larger earlier segment also serves a smaller rectangle.
    if (kept == nullptr || kept->connection() != connection || kept->size() < bytes) {
        delete kept;
        kept = new SharedSegment(connection, bytes);
    }
    // A segment that failed is dropped, so the next call tries again from the start.
    if (!kept->usable()) {
        delete kept;
        kept = nullptr;
        return std::nullopt;
    }
    const SharedSegment& shared = *kept;
    // All planes, in Z-pixmap order, written at offset 0 of the segment.
    const auto reply = owned(xcb_shm_get_image_reply(
        connection,
        xcb_shm_get_image(connection, *root, std::int16_t(native.x()), std::int16_t(native.y()),
                          std::uint16_t(native.width()), std::uint16_t(native.height()),
                          ~std::uint32_t(0), XCB_IMAGE_FORMAT_Z_PIXMAP, shared.segment(), 0),
        nullptr));
    // The reply's size must equal the rectangle's bytes exactly, so rows lie width×4 bytes apart.
    if (reply == nullptr || reply->depth != 24 || reply->size != bytes)
        return std::nullopt;
    // The unused top byte of each pixel is whatever the server left there; RGB32 wants it opaque.
    QImage image(native.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* from =
            reinterpret_cast<const quint32*>(shared.data() + std::size_t(y) * native.width() * 4);
        auto* to = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            to[x] = from[x] | 0xff000000u;
    }
    return image;
}

std::optional<QImage> toolkitScreenCopy(QScreen* screen, const QRect& rect) {
    if (screen == nullptr || rect.isEmpty())
        return std::nullopt;
    // Window 0 is the whole screen; the rectangle is in its coordinates.
    const QPixmap shot = screen->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height());
    if (shot.isNull())
        return std::nullopt;
    QImage image = shot.toImage().convertToFormat(QImage::Format_RGB32);
    // The image is taken as device pixels, whatever ratio the grab reported.
    image.setDevicePixelRatio(1);
    return image;
}

std::optional<QMargins> x11FrameExtents(QWindow* window) {
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr || window == nullptr || window->handle() == nullptr)
        return std::nullopt;
    // Interned once per process, for the first connection, with only_if_exists set: a server
    // without the atom gives NONE.
    static const xcb_atom_t frameExtents = [connection] {
        static const char Name[] = "_NET_FRAME_EXTENTS";
        const auto reply = owned(xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, sizeof Name - 1, Name), nullptr));
        return reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }();
    if (frameExtents == XCB_ATOM_NONE)
        return std::nullopt;
    const auto reply =
        owned(xcb_get_property_reply(connection,
                                     xcb_get_property(connection, 0, xcb_window_t(window->winId()),
                                                      frameExtents, XCB_ATOM_CARDINAL, 0, 4),
                                     nullptr));
    // Four 32-bit values make 16 bytes.
    if (reply == nullptr || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // left, right, top, bottom
    const auto* extents = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The property's order maps to QMargins' left, top, right, bottom.
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}
