// The two keys on an X server and window manager of the test's own, typed through XTEST while another window has
// the keyboard: openbox's packaged configuration keeps Alt+Space for its window menu, so there the summon key is
// refused with its console line (and Ctrl+Alt+Space takes over) while Alt+Shift+Space still posts; without that
// binding both post, NumLock on or off.

#include "GlobalHotKey.h"
#include "Input/HotKeys.h"
#include "ManagedX11Display.h"
#include "Notifications/UiNotificationCenter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr const char* kPackagedConfiguration = "/etc/xdg/openbox/rc.xml";

// The window openbox says is active; 0 when none.
xcb_window_t activeWindow(const QString& display)
{
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::vector<std::uint32_t> active = managed_x11::listProperty(
        connection, root, managed_x11::atomNamed(connection, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    xcb_disconnect(connection);
    return active.empty() ? 0 : active.front();
}

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// Presses and releases keys on the display as a keyboard would.
class Typist {
public:
    explicit Typist(const QString& display) : m_display(XOpenDisplay(display.toLatin1().constData())) {}
    bool ready() const { return m_display != nullptr; }
    // Holds `held` in order, taps `key`, lets go in reverse.
    void chord(std::vector<KeySym> held, KeySym key)
    {
        for (KeySym symbol : held) send(symbol, true);
        send(key, true);
        send(key, false);
        for (auto it = held.rbegin(); it != held.rend(); ++it) send(*it, false);
        XSync(m_display.get(), False);
    }
    void tap(KeySym key) { chord({}, key); }

private:
    void send(KeySym symbol, bool down)
    {
        XTestFakeKeyEvent(m_display.get(), XKeysymToKeycode(m_display.get(), symbol), down ? True : False, 0);
    }
    std::unique_ptr<Display, DisplayCloser> m_display;
};

class GlobalHotKeyX11Test : public testing::Test {
protected:
    // openbox with `configuration`, another client's window active, and the keys registered on that display.
    bool start(const QString& configuration)
    {
        display.setManagerArguments({u"--config-file"_s, configuration});
        if (const std::optional<QString> failure = display.start()) {
            ADD_FAILURE() << failure->toStdString();
            return false;
        }
        const std::optional<xcb_window_t> other = display.startClient();
        if (!other) {
            ADD_FAILURE() << "no other window";
            return false;
        }
        if (!display.activate(*other, [&] { return activeWindow(display.display()) == *other; })) {
            ADD_FAILURE() << "the other window did not take the keyboard";
            return false;
        }
        for (QStringView name : {GlobalHotKey::kSummon, GlobalHotKey::kKeyboard}) {
            notifications.addObserver(name, nullptr, [this, name](const QVariant&) { posted << name.toString(); });
        }
        grabs = std::make_unique<X11HotKeys>(display.display().toLatin1(), false);
        keys = std::make_unique<GlobalHotKey>(*grabs, notifications, [this](const QString& line) { lines << line; });
        keys->registerKeys();
        typist = std::make_unique<Typist>(display.display());
        return typist->ready();
    }
    // Types the chord and waits for one notification more.
    QStringList typed(std::vector<KeySym> held, KeySym key)
    {
        const qsizetype before = posted.size();
        typist->chord(std::move(held), key);
        if (!QTest::qWaitFor([&] { return posted.size() > before; }, 10000)) return {};
        return posted.mid(before);
    }

    managed_x11::ManagedDisplay display;
    UiNotificationCenter notifications;
    std::unique_ptr<X11HotKeys> grabs;
    std::unique_ptr<GlobalHotKey> keys;
    std::unique_ptr<Typist> typist;
    QStringList posted;
    QStringList lines;
};

TEST_F(GlobalHotKeyX11Test, ThePackagedConfigurationKeepsAltSpaceAndAltShiftSpaceStillPosts)
{
    REQUIRE_MANAGED_X11();
    REQUIRE_PROVIDED(QFile::exists(QString::fromLatin1(kPackagedConfiguration)), "openbox's rc.xml is needed");
    ASSERT_TRUE(start(QString::fromLatin1(kPackagedConfiguration)));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), u"Raccourci Alt+Espace déjà pris par une autre application : Ctrl+Alt+Espace à la "
                             u"place."_s);
    EXPECT_EQ(typed({XK_Alt_L, XK_Shift_L}, XK_space), QStringList{u"com.orvanel.ui.encocheClavier"_s});
    EXPECT_EQ(typed({XK_Control_L, XK_Alt_L}, XK_space), QStringList{u"com.orvanel.ui.hotKeySummon"_s});
    EXPECT_TRUE(GlobalHotKey::summonFallsBack());
}

TEST_F(GlobalHotKeyX11Test, WithoutTheWindowMenuBindingBothKeysPostWithNumLockOnToo)
{
    REQUIRE_MANAGED_X11();
    QFile packaged(QString::fromLatin1(kPackagedConfiguration));
    REQUIRE_PROVIDED(packaged.open(QIODevice::ReadOnly), "openbox's rc.xml is needed");
    QString configuration = QString::fromUtf8(packaged.readAll());
    const qsizetype binding = configuration.indexOf(u"<keybind key=\"A-space\">"_s);
    ASSERT_GE(binding, 0);
    configuration.remove(binding, configuration.indexOf(u"</keybind>"_s, binding) + 10 - binding);
    QTemporaryDir folder;
    QFile own(folder.filePath(u"rc.xml"_s));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write(configuration.toUtf8());
    own.close();

    ASSERT_TRUE(start(own.fileName()));
    EXPECT_TRUE(lines.isEmpty()) << lines.join(u'\n').toStdString();
    EXPECT_FALSE(GlobalHotKey::summonFallsBack());
    EXPECT_EQ(typed({XK_Alt_L}, XK_space), QStringList{u"com.orvanel.ui.hotKeySummon"_s});
    EXPECT_EQ(typed({XK_Alt_L, XK_Shift_L}, XK_space), QStringList{u"com.orvanel.ui.encocheClavier"_s});
    typist->tap(XK_Num_Lock);
    EXPECT_EQ(typed({XK_Alt_L}, XK_space), QStringList{u"com.orvanel.ui.hotKeySummon"_s});
    EXPECT_EQ(typed({XK_Alt_L, XK_Shift_L}, XK_space), QStringList{u"com.orvanel.ui.encocheClavier"_s});
    typist->tap(XK_Num_Lock);
    // Space alone is the other window's.
    typist->tap(XK_space);
    EXPECT_EQ(typed({XK_Alt_L}, XK_space), QStringList{u"com.orvanel.ui.hotKeySummon"_s});
}

}  // namespace
