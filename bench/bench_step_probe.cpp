// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The probe of bench/compare.sh on the X server: presses keys as a user would and measures how
// long the screen takes to show the answer, from the key to the last change of the screen before
// it comes to rest. It sees what a user sees: every window's drawing, as the X server's DAMAGE
// extension reports it, including windows that open or close on the key.
//   bench_step_probe [--fokus FENSTER] (--taste TASTEN | --tippen TEXT) [--bis-fenster FENSTER]
//                    [--bis-ohne FENSTER] [--ruhe MS] [--protokoll]
// Prints one line per step: the seconds from the key to the last change.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QStringList>

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr qint64 kPatienceMs = 60000;

[[noreturn]] void fail(const QString& text) {
    std::fprintf(stderr, "bench_step_probe: %s\n", qPrintable(text));
    std::exit(1);
}

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPtr<Reply> owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

class Display {
public:
    Display() {
        int screenNumber = 0;
        connection_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection_) != 0)
            fail(QStringLiteral("keine Verbindung zum X-Server"));
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        root_ = screens.data->root;
        netWmName_ = atom("_NET_WM_NAME");
        utf8_ = atom("UTF8_STRING");
        readKeyboard();
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    xcb_connection_t* connection() const { return connection_; }
    xcb_window_t root() const { return root_; }

    // The caption of the window that holds the keyboard.
    QString focusedCaption() {
        const auto focus = owned(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        return focus ? caption(focus->focus) : QString();
    }

    // Whether a mapped window with that caption is on the screen; without a window manager every
    // window is a child of the root.
    bool windowShown(const QString& wanted) {
        const auto tree =
            owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
        if (!tree)
            return false;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const auto attributes = owned(xcb_get_window_attributes_reply(
                connection_, xcb_get_window_attributes(connection_, children[i]), nullptr));
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                caption(children[i]) == wanted)
                return true;
        }
        return false;
    }

    // Presses and releases the keys of one chord ("Return", "alt+n", "a").
    void press(const QString& chord) {
        std::vector<xcb_keycode_t> down;
        const QStringList names = chord.split(QLatin1Char('+'));
        for (const QString& name : names) {
            const auto [code, shifted] = keycode(keysym(name));
            if (shifted)
                down.push_back(keycode(kShift).first);
            down.push_back(code);
        }
        for (xcb_keycode_t code : down)
            fake(XCB_KEY_PRESS, code);
        for (auto code = down.rbegin(); code != down.rend(); ++code)
            fake(XCB_KEY_RELEASE, *code);
        xcb_flush(connection_);
    }

private:
    static constexpr xcb_keysym_t kShift = 0xffe1;

    xcb_atom_t atom(const char* name) {
        const auto reply = owned(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, std::uint16_t(qstrlen(name)), name),
            nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    QString caption(xcb_window_t window) {
        const auto reply = owned(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, netWmName_, utf8_, 0, 1024),
            nullptr));
        if (!reply || xcb_get_property_value_length(reply.get()) == 0)
            return {};
        return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                 xcb_get_property_value_length(reply.get()));
    }

    void readKeyboard() {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        firstKeycode_ = setup->min_keycode;
        const auto reply = owned(xcb_get_keyboard_mapping_reply(
            connection_,
            xcb_get_keyboard_mapping(connection_, setup->min_keycode,
                                     std::uint8_t(setup->max_keycode - setup->min_keycode + 1)),
            nullptr));
        if (!reply)
            fail(QStringLiteral("Tastaturbelegung nicht lesbar"));
        perKeycode_ = reply->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply.get());
        keysyms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
    }

    static xcb_keysym_t keysym(const QString& name) {
        static const QHash<QString, xcb_keysym_t> named{
            {QStringLiteral("Return"), 0xff0d}, {QStringLiteral("Escape"), 0xff1b},
            {QStringLiteral("Tab"), 0xff09},    {QStringLiteral("BackSpace"), 0xff08},
            {QStringLiteral("alt"), 0xffe9},    {QStringLiteral("ctrl"), 0xffe3},
            {QStringLiteral("shift"), kShift}};
        if (named.contains(name))
            return named.value(name);
        if (name.size() == 1 && name.at(0).unicode() >= 0x20 && name.at(0).unicode() < 0x7f)
            return name.at(0).unicode(); // the keysyms of ASCII are its codes
        fail(QStringLiteral("unbekannte Taste: %1").arg(name));
    }

    // The keycode that gives `sym`, and whether Shift is needed for it.
    std::pair<xcb_keycode_t, bool> keycode(xcb_keysym_t sym) const {
        for (int level = 0; level < 2 && level < perKeycode_; ++level) {
            for (std::size_t i = 0; i + std::size_t(level) < keysyms_.size(); i += perKeycode_) {
                if (keysyms_[i + std::size_t(level)] == sym)
                    return {xcb_keycode_t(firstKeycode_ + i / perKeycode_), level == 1};
            }
        }
        fail(QStringLiteral("keine Taste für das Zeichen 0x%1").arg(sym, 0, 16));
    }

    void fake(std::uint8_t type, xcb_keycode_t code) {
        xcb_test_fake_input(connection_, type, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t netWmName_ = XCB_ATOM_NONE;
    xcb_atom_t utf8_ = XCB_ATOM_NONE;
    xcb_keycode_t firstKeycode_ = 0;
    int perKeycode_ = 1;
    std::vector<xcb_keysym_t> keysyms_;
};

// Every change of the screen, as the DAMAGE extension reports it for the root window.
class ScreenChanges {
public:
    ScreenChanges(Display& display, bool log)
        : display_(display)
        , log_(log) {
        xcb_connection_t* c = display.connection();
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
        if (damage == nullptr || damage->present == 0)
            fail(QStringLiteral("der X-Server kennt DAMAGE nicht"));
        const xcb_query_extension_reply_t* test = xcb_get_extension_data(c, &xcb_test_id);
        if (test == nullptr || test->present == 0)
            fail(QStringLiteral("der X-Server kennt XTEST nicht"));
        notifyEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
        damage_ = xcb_generate_id(c);
        xcb_damage_create(c, damage_, display.root(), XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        // The new damage object reports the whole screen at once: not a change.
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        while (xcb_generic_event_t* event = xcb_poll_for_event(c))
            std::free(event);
    }

    // Waits until the screen has not changed for `restMs` after at least one change, and
    // `ready` holds; returns the seconds from `clock`'s start to the last change.
    double awaitRest(const QElapsedTimer& clock, qint64 restMs,
                     const std::function<bool()>& ready) {
        const qint64 restUs = restMs * 1000;
        std::optional<qint64> last;
        bool readySeen = false;
        qint64 nextCheck = 0;
        pollfd watch{xcb_get_file_descriptor(display_.connection()), POLLIN, 0};
        while (true) {
            ::poll(&watch, 1, 1);
            while (xcb_generic_event_t* event = xcb_poll_for_event(display_.connection())) {
                if ((event->response_type & 0x7f) == notifyEvent_)
                    noteChange(reinterpret_cast<xcb_damage_notify_event_t*>(event), clock, last);
                std::free(event);
            }
            if (xcb_connection_has_error(display_.connection()) != 0)
                fail(QStringLiteral("Verbindung zum X-Server verloren"));
            const qint64 now = clock.nsecsElapsed() / 1000;
            if (!readySeen && now >= nextCheck) {
                readySeen = ready();
                nextCheck = now + 5000;
            }
            if (readySeen && last && now - *last >= restUs)
                return double(*last) / 1e6;
            if (now > kPatienceMs * 1000)
                fail(QStringLiteral("keine Ruhe auf dem Bildschirm nach %1 s").arg(now / 1000000));
        }
    }

private:
    void noteChange(const xcb_damage_notify_event_t* notify, const QElapsedTimer& clock,
                    std::optional<qint64>& last) {
        const xcb_rectangle_t& area = notify->area;
        const qint64 at = clock.nsecsElapsed() / 1000;
        if (log_)
            std::fprintf(stderr, "%8.1f ms: %dx%d+%d+%d\n", double(at) / 1000.0, area.width,
                         area.height, area.x + notify->geometry.x, area.y + notify->geometry.y);
        // The blinking text cursor is no answer to a key.
        if (area.width <= kCursorWidth)
            return;
        last = at;
    }

    static constexpr int kCursorWidth = 12;

    Display& display_;
    bool log_;
    std::uint8_t notifyEvent_ = 0;
    xcb_damage_damage_t damage_ = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Drückt Tasten und misst bis zur letzten Änderung des Bildschirms vor der Ruhe."));
    parser.addHelpOption();
    const QCommandLineOption focus(QStringLiteral("fokus"),
                                   QStringLiteral("Erst drücken, wenn FENSTER die Tastatur hat."),
                                   QStringLiteral("FENSTER"));
    const QCommandLineOption keys(QStringLiteral("taste"),
                                  QStringLiteral("Ein Schritt: die Tasten, z. B. Return, alt+n."),
                                  QStringLiteral("TASTEN"));
    const QCommandLineOption text(QStringLiteral("tippen"),
                                  QStringLiteral("Ein Schritt je Zeichen des Texts (ASCII)."),
                                  QStringLiteral("TEXT"));
    const QCommandLineOption shown(QStringLiteral("bis-fenster"),
                                   QStringLiteral("Der Schritt endet erst, wenn FENSTER da ist."),
                                   QStringLiteral("FENSTER"));
    const QCommandLineOption gone(QStringLiteral("bis-ohne"),
                                  QStringLiteral("Der Schritt endet erst, wenn FENSTER fort ist."),
                                  QStringLiteral("FENSTER"));
    const QCommandLineOption rest(QStringLiteral("ruhe"),
                                  QStringLiteral("Ruhe nach so vielen ms ohne Änderung (300)."),
                                  QStringLiteral("MS"), QStringLiteral("300"));
    const QCommandLineOption log(QStringLiteral("protokoll"),
                                 QStringLiteral("Jede Änderung auf der Standardfehlerausgabe."));
    parser.addOptions({focus, keys, text, shown, gone, rest, log});
    parser.process(app);

    QStringList steps;
    if (parser.isSet(keys))
        steps << parser.value(keys);
    for (const QChar c : parser.value(text))
        steps << QString(c);
    if (steps.isEmpty())
        fail(QStringLiteral("--taste oder --tippen fehlt"));

    Display display;
    ScreenChanges changes(display, parser.isSet(log));
    if (parser.isSet(focus)) {
        QElapsedTimer waiting;
        waiting.start();
        while (display.focusedCaption() != parser.value(focus)) {
            if (waiting.elapsed() > kPatienceMs)
                fail(QStringLiteral("„%1“ erhält die Tastatur nicht").arg(parser.value(focus)));
            ::poll(nullptr, 0, 5);
        }
    }
    const auto ready = [&] {
        if (parser.isSet(shown) && !display.windowShown(parser.value(shown)))
            return false;
        return !parser.isSet(gone) || !display.windowShown(parser.value(gone));
    };
    for (const QString& step : steps) {
        QElapsedTimer clock;
        clock.start();
        display.press(step);
        std::printf("%.4f\n", changes.awaitRest(clock, parser.value(rest).toLongLong(), ready));
        std::fflush(stdout);
    }
    return 0;
}
