// The media keys on an X server of the test's own: a client that grabs the three keys sees a press then a release
// for each gesture; a server without synthetic input, or no server at all, gets nothing and the call says so.

#include "V5ToucheMedia.h"

#include "ManagedX11Display.h"
#include "Input/MediaKeys.h"
#include "Desktop/SettingsPanes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <X11/XF86keysym.h>
#include <xcb/xcb.h>

#include <memory>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

// Xvfb alone, on a small screen.
class VirtualServer {
public:
    explicit VirtualServer(QStringList extra = {}) : m_server(u"320x240x24"_s, std::move(extra))
    {
        // start() gives a false value on success. After a failure the display stays empty, which
        // is what the tests check before they go on.
        if (!m_server.start()) m_display = m_server.display().toLatin1();
    }
    const QByteArray& display() const { return m_display; }

private:
    managed_x11::VirtualServer m_server;
    QByteArray m_display;
};

// Comparable as a whole, so one EXPECT_EQ on a vector checks the number of events, their order and
// their keys.
struct Event {
    bool press;
    xcb_keycode_t code;
    friend bool operator==(const Event&, const Event&) = default;
};

// A client of its own that grabs keys on the root window and collects what reaches it.
class GrabbingClient {
public:
    explicit GrabbingClient(const QByteArray& display) : m_connection(xcb_connect(display.constData(), nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~GrabbingClient() { xcb_disconnect(m_connection); }
    bool connected() const { return !xcb_connection_has_error(m_connection); }

    // The keycode that carries `symbol` in the server's keymap, 0 when none does.
    xcb_keycode_t codeOf(xcb_keysym_t symbol)
    {
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        // Both ends of the range count: keycodes 8 to 255 make 248 keys.
        const int count = setup->max_keycode - setup->min_keycode + 1;
        // An xcb reply is allocated with malloc and belongs to the caller, hence std::free as the
        // deleter.
        std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
            xcb_get_keyboard_mapping_reply(m_connection,
                                           xcb_get_keyboard_mapping(m_connection, setup->min_keycode, count), nullptr),
            &std::free);
        if (!map) return 0;
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map.get());
        // The reply is one flat table with a row of keysyms_per_keycode symbols for each key. With
        // 7 columns, key 2 starts at entry 14, and if min_keycode is 8 a match there returns 10.
        // When several keys carry the symbol, the lowest keycode wins.
        for (int key = 0; key < count; ++key)
            for (int column = 0; column < map->keysyms_per_keycode; ++column)
                if (symbols[key * map->keysyms_per_keycode + column] == symbol)
                    return xcb_keycode_t(setup->min_keycode + key);
        return 0;
    }

    // Removes every symbol of `code` from the keymap.
    void forget(xcb_keycode_t code)
    {
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
            xcb_get_keyboard_mapping_reply(m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, 1),
                                           nullptr),
            &std::free);
        // Zero is the "no symbol" value. The row is as wide as the key's present one, so each
        // column is cleared; without a reply, a single column is sent.
        const std::vector<xcb_keysym_t> none(map ? map->keysyms_per_keycode : 1, 0);
        xcb_change_keyboard_mapping(m_connection, 1, code, uint8_t(none.size()), none.data());
        // Requests wait in a local buffer. Without the round trip, another client could still read
        // the old keymap.
        roundTrip();
    }

    void grab(xcb_keycode_t code)
    {
        // Any modifier state matches, so a lock key cannot hide the press. The asynchronous modes
        // keep the grab from freezing the keyboard, which lets the release follow the press.
        xcb_grab_key(m_connection, 1, m_root, XCB_MOD_MASK_ANY, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // The grab must be in force before a key is posted through another connection, or the
        // press would go by unseen.
        roundTrip();
    }

    // Everything the server sent before this call; the poster syncs before it returns, so nothing is still on its way.
    std::vector<Event> received()
    {
        // The server's reply comes after the events it had already sent on this connection, so the
        // polling below finds them without having to wait.
        roundTrip();
        std::vector<Event> events;
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            // The top bit only marks an event sent by another client through SendEvent; the type
            // is in the other seven.
            const uint8_t type = event->response_type & 0x7f;
            // Other events are dropped, such as the mapping notice the server sends when forget()
            // changes the keymap.
            if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE)
                events.push_back({type == XCB_KEY_PRESS, reinterpret_cast<xcb_key_press_event_t*>(event)->detail});
            std::free(event);
        }
        return events;
    }

private:
    // The focus itself is of no interest: this is a small request that has a reply. The server
    // handles a connection's requests in order, so once the reply is in, those sent before it have
    // been carried out.
    void roundTrip() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
};

TEST(V5ToucheMedia, GesturesMapToTheThreeKeysInOrder)
{
    EXPECT_EQ(V5ToucheMedia::pour(V5MediaGeste::bascule), V5ToucheMedia::Touche::toucheLecture);
    EXPECT_EQ(V5ToucheMedia::pour(V5MediaGeste::suivant), V5ToucheMedia::Touche::toucheSuivante);
    EXPECT_EQ(V5ToucheMedia::pour(V5MediaGeste::precedent), V5ToucheMedia::Touche::touchePrecedente);
}

TEST(V5ToucheMedia, EachGesturePostsAPressThenAReleaseOfItsKey)
{
    REQUIRE_PROVIDED(managed_x11::serverAvailable(), "Xvfb is not installed");
    VirtualServer server;
    ASSERT_FALSE(server.display().isEmpty());
    GrabbingClient client(server.display());
    ASSERT_TRUE(client.connected());

    const struct {
        V5MediaGeste geste;
        xcb_keysym_t symbol;
    } cases[] = {
        {V5MediaGeste::bascule, XF86XK_AudioPlay},
        {V5MediaGeste::suivant, XF86XK_AudioNext},
        {V5MediaGeste::precedent, XF86XK_AudioPrev},
    };
    // All three keys are grabbed before the first gesture, so a gesture that posts the wrong one
    // of them shows up as a wrong keycode and not as silence.
    for (const auto& c : cases) {
        const xcb_keycode_t code = client.codeOf(c.symbol);
        ASSERT_NE(code, 0) << "the server's keymap lacks the key";
        client.grab(code);
    }
    const MediaKeys keys(server.display());
    EXPECT_TRUE(keys.available());
    for (const auto& c : cases) {
        const xcb_keycode_t code = client.codeOf(c.symbol);
        EXPECT_TRUE(V5ToucheMedia::envoyer(V5ToucheMedia::pour(c.geste), keys));
        // received() empties the queue, so each turn sees only the events of its own gesture.
        EXPECT_EQ(client.received(), (std::vector<Event>{{true, code}, {false, code}})) << int(c.geste);
    }
}

TEST(V5ToucheMedia, AKeyTheKeymapLacksIsSkippedAndTheOthersStillPost)
{
    REQUIRE_PROVIDED(managed_x11::serverAvailable(), "Xvfb is not installed");
    VirtualServer server;
    ASSERT_FALSE(server.display().isEmpty());
    GrabbingClient client(server.display());
    const xcb_keycode_t next = client.codeOf(XF86XK_AudioNext);
    const xcb_keycode_t play = client.codeOf(XF86XK_AudioPlay);
    ASSERT_NE(next, 0);
    client.grab(next);
    client.grab(play);
    // The grab is on the keycode and outlives the symbol: a press of that key would still reach
    // the client, which gives the empty list below its meaning.
    client.forget(next);
    ASSERT_EQ(client.codeOf(XF86XK_AudioNext), 0);

    const MediaKeys keys(server.display());
    // True although nothing is posted: the result tells whether synthetic input is available, not
    // whether the keymap has the key.
    EXPECT_TRUE(V5ToucheMedia::envoyer(V5ToucheMedia::Touche::toucheSuivante, keys));
    EXPECT_TRUE(client.received().empty());
    EXPECT_TRUE(V5ToucheMedia::envoyer(V5ToucheMedia::Touche::toucheLecture, keys));
    EXPECT_EQ(client.received(), (std::vector<Event>{{true, play}, {false, play}}));
}

TEST(V5ToucheMedia, WithoutSyntheticInputNothingIsPostedAndTheCallSaysSo)
{
    REQUIRE_PROVIDED(managed_x11::serverAvailable(), "Xvfb is not installed");
    // The server runs with its XTEST extension switched off, the one through which a client posts
    // synthetic keys.
    VirtualServer server({u"-extension"_s, u"XTEST"_s});
    ASSERT_FALSE(server.display().isEmpty());
    GrabbingClient client(server.display());
    const xcb_keycode_t play = client.codeOf(XF86XK_AudioPlay);
    // The keymap does carry the key, so its absence cannot be what explains the refusal below.
    ASSERT_NE(play, 0);
    client.grab(play);

    const MediaKeys keys(server.display());
    EXPECT_FALSE(keys.available());
    EXPECT_FALSE(V5ToucheMedia::envoyer(V5ToucheMedia::Touche::toucheLecture, keys));
    EXPECT_TRUE(client.received().empty());
}

TEST(V5ToucheMedia, WithoutADisplayNothingIsPosted)
{
    // A display whose socket cannot exist: a server number no X server takes.
    const MediaKeys nowhere(QByteArrayLiteral(":65000"));
    EXPECT_FALSE(nowhere.available());
    for (const auto touche : {V5ToucheMedia::Touche::toucheLecture, V5ToucheMedia::Touche::toucheSuivante,
                              V5ToucheMedia::Touche::touchePrecedente})
        EXPECT_FALSE(V5ToucheMedia::envoyer(touche, nowhere));

    // The session's own display, when the environment names none.
    const QByteArray saved = qgetenv("DISPLAY");
    // The environment belongs to the whole process, so the value is put back below for the tests
    // that follow; a variable that was unset or empty is left unset.
    qunsetenv("DISPLAY");
    EXPECT_FALSE(V5ToucheMedia::envoyer(V5ToucheMedia::Touche::toucheLecture));
    if (!saved.isEmpty()) qputenv("DISPLAY", saved);
}

TEST(V5ToucheMedia, TheSettingsButtonStartsNothingHere)
{
    QTemporaryDir root;
    int launches = 0;
    // The launcher counts its calls and reports success, so a count of 0 means that no launch was
    // tried, not that one failed.
    const SettingsPanes panes(root.path(), [&](const QString&, const QStringList&) { return ++launches, true; });
    EXPECT_FALSE(V5ToucheMedia::ouvrirLesReglages(panes));
    EXPECT_EQ(launches, 0);
    EXPECT_FALSE(panes.commandFor(V5ToucheMedia::adresseDesReglages()));
}

}  // namespace
