// The real program on a real X server: what a user sees, not the offscreen render of the window's content.
// The test starts its own Xvfb and the program on a throw-away home, finds the program's top-level window
// through xcb and reads its pixels back from the server on the same connection.

#include "Defaults/Defaults.h"
#include "ManagedX11Display.h"
#include "MainWindow/MainWindowGeometry.h"
#include "StartedAgent.h"
#include "TempHome.h"

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/prctl.h>

namespace {
const QString kBin = QString::fromUtf8(ORVANEL_BIN_DIR);
// The second-generation content in its light appearance (no desktop answers here): the canvas behind the page,
// and the sidebar along the left edge.
const QColor kCanvasColour(0xEC, 0xEB, 0xE7);
const QColor kSidebarColour(0xE4, 0xE3, 0xDE);
constexpr int kWindowBoundMs = 20000;  // from start to a mapped window, on a loaded machine

using managed_x11::endWithTheTest;
using managed_x11::stop;

struct XcbDisconnect {
    void operator()(xcb_connection_t* connection) const noexcept { xcb_disconnect(connection); }
};
using XcbConnection = std::unique_ptr<xcb_connection_t, XcbDisconnect>;

template <class Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

struct TopLevelWindow {
    xcb_window_t id = XCB_WINDOW_NONE;
    QSize size;
};

// A client of the display that looks at its top-level windows as a window manager would.
class DisplayClient {
public:
    explicit DisplayClient(const QString& display) : m_connection(xcb_connect(display.toLatin1().constData(), nullptr))
    {
        if (xcb_connection_has_error(m_connection.get()) != 0) return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get())).data->root;
        m_netWmName = atom("_NET_WM_NAME");
        m_utf8String = atom("UTF8_STRING");
        m_wmProtocols = atom("WM_PROTOCOLS");
        m_wmDeleteWindow = atom("WM_DELETE_WINDOW");
    }

    bool isConnected() const { return m_root != XCB_WINDOW_NONE; }

    // The mapped child of the root window whose title is `title`, if there is one now.
    std::optional<TopLevelWindow> mappedWindowTitled(const QString& title) const
    {
        xcb_connection_t* c = m_connection.get();
        const XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, m_root), nullptr),
                                                    &std::free);
        if (!tree) return std::nullopt;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const XcbReply<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr), &std::free);
            if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
            if (titleOf(children[i]) != title) continue;
            const XcbReply<xcb_get_geometry_reply_t> geometry(
                xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr), &std::free);
            if (!geometry) continue;
            return TopLevelWindow{children[i], QSize(geometry->width, geometry->height)};
        }
        return std::nullopt;
    }

    // The least size the window asks the window manager to hold it to (its normal hints' minimum), if it asks.
    std::optional<QSize> minimumSizeHint(xcb_window_t window) const
    {
        xcb_connection_t* c = m_connection.get();
        const XcbReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(
                c, xcb_get_property(c, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18), nullptr),
            &std::free);
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 7 * 4) return std::nullopt;
        const auto* hints = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        constexpr uint32_t kMinimumSizeFlag = 1u << 4;  // PMinSize
        if ((hints[0] & kMinimumSizeFlag) == 0) return std::nullopt;
        return QSize(static_cast<int>(hints[5]), static_cast<int>(hints[6]));
    }

    // The window's WM_CLASS: its instance and class names, in that order; empty when it has none.
    std::vector<std::string> windowClass(xcb_window_t window) const
    {
        xcb_connection_t* c = m_connection.get();
        const XcbReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(c, xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
                                   nullptr),
            &std::free);
        if (!reply || reply->type == XCB_ATOM_NONE) return {};
        const std::string value(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                xcb_get_property_value_length(reply.get()));
        std::vector<std::string> names;
        for (std::size_t start = 0; start < value.size();) {
            const std::size_t end = std::min(value.find('\0', start), value.size());
            names.push_back(value.substr(start, end - start));
            start = end + 1;
        }
        return names;
    }

    // Asks the window to close, as a window manager's close button does.
    void requestClose(xcb_window_t window) const
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = m_wmProtocols;
        event.data.data32[0] = m_wmDeleteWindow;
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_connection.get(), 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(m_connection.get());
    }

    // Presses and releases a key in the window, as the keyboard would with the window focused.
    void pressKey(xcb_window_t window, xcb_keycode_t key) const
    {
        xcb_set_input_focus(m_connection.get(), XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        for (const uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
            xcb_key_press_event_t event{};
            event.response_type = type;
            event.detail = key;
            event.root = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get())).data->root;
            event.event = window;
            event.child = XCB_WINDOW_NONE;
            event.same_screen = 1;
            event.time = XCB_CURRENT_TIME;
            xcb_send_event(m_connection.get(), 1, window, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                           reinterpret_cast<const char*>(&event));
        }
        xcb_flush(m_connection.get());
    }

    // The window's pixels as the server holds them; null when it cannot give them. Read in the test's own
    // process: a grabbing program started at each look cost more processor time than the program under test,
    // which on a loaded machine made each look take seconds.
    QImage grab(xcb_window_t window) const
    {
        xcb_connection_t* c = m_connection.get();
        const XcbReply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
        if (!geometry || geometry->depth != 24) return {};
        const XcbReply<xcb_get_image_reply_t> reply(
            xcb_get_image_reply(
                c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width, geometry->height, ~0u),
                nullptr),
            &std::free);
        const int width = geometry->width, height = geometry->height;
        if (!reply || xcb_get_image_data_length(reply.get()) < width * height * 4) return {};
        // 24 bits in 32 a pixel, blue first: the server's own layout is RGB32's but for the unused top byte.
        QImage image(width, height, QImage::Format_RGB32);
        const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(reply.get()));
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) row[x] = 0xff000000u | pixels[std::size_t(y) * width + x];
        }
        return image;
    }

private:
    xcb_atom_t atom(const char* name) const
    {
        xcb_connection_t* c = m_connection.get();
        const XcbReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    QString titleOf(xcb_window_t window) const
    {
        const auto read = [&](xcb_atom_t property, xcb_atom_t type) -> std::optional<QString> {
            xcb_connection_t* c = m_connection.get();
            const XcbReply<xcb_get_property_reply_t> reply(
                xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr),
                &std::free);
            if (!reply || reply->type == XCB_ATOM_NONE) return std::nullopt;
            return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                     xcb_get_property_value_length(reply.get()));
        };
        return read(m_netWmName, m_utf8String).value_or(read(XCB_ATOM_WM_NAME, XCB_ATOM_STRING).value_or(QString()));
    }

    XcbConnection m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_netWmName = XCB_ATOM_NONE;
    xcb_atom_t m_utf8String = XCB_ATOM_NONE;
    xcb_atom_t m_wmProtocols = XCB_ATOM_NONE;
    xcb_atom_t m_wmDeleteWindow = XCB_ATOM_NONE;
};

qsizetype pixelsOfColour(const QImage& image, const QColor& colour)
{
    qsizetype count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

class MainWindowOnDisplay : public testing::Test {
protected:
    void SetUp() override
    {
        beforeStart();
        const std::optional<QString> failure = m_display.start();
        ASSERT_FALSE(failure) << failure->toStdString();
        m_client = std::make_unique<DisplayClient>(m_display.display());
        ASSERT_TRUE(m_client->isConnected()) << "cannot reach " << m_display.display().toStdString();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();  // the throw-away home
        environment.insert(QStringLiteral("DISPLAY"), m_display.display());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("QT_QUICK_BACKEND"));  // the renderer a user gets
        if (m_reduceMotion) environment.insert(QStringLiteral("ORVANEL_REDUCE_MOTION"), QStringLiteral("1"));
        // No session bus: the program's notifications go nowhere instead of to this machine's desktop.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + QString::fromStdString((m_home.root() / "no-bus").string()));
        m_app.setProcessEnvironment(environment);
        endWithTheTest(m_app);
        m_app.start(kBin + QStringLiteral("/Orvanel"), {});
        ASSERT_TRUE(m_app.waitForStarted(5000)) << m_app.errorString().toStdString();
    }

    void TearDown() override
    {
        stop(m_app);
        // The program starts its agent at launch when no user manager answers; it outlives the program.
        EXPECT_TRUE(StartedAgent::stop(m_home.runtimeDir()));
        m_client.reset();
    }

    // Waits for the program's window; none when the bound passes or the program ends first.
    std::optional<TopLevelWindow> waitForWindow()
    {
        std::optional<TopLevelWindow> window;
        const bool settled = QTest::qWaitFor(
            [&] {
                window = m_client->mappedWindowTitled(MainWindowGeometry::title());
                return window || m_app.state() == QProcess::NotRunning;
            },
            kWindowBoundMs);
        return settled ? window : std::nullopt;
    }

    std::string appOutput() { return m_app.readAllStandardError().toStdString(); }
    // Settings written before the program starts: a user who went through the onboarding.
    virtual void beforeStart()
    {
        Defaults defaults;
        defaults.setBool("orvanel.onboardingDone", true);
        // The assistant prepares its model as the window opens: its download must stay on this machine, where
        // nothing answers on the discard port.
        defaults.setString("orvanel.modeles.depot", "http://127.0.0.1:9");
    }

    bool m_reduceMotion = false;  // set before start: what changes then shows at once instead of easing in
    TempHome m_home;
    managed_x11::VirtualServer m_display{QStringLiteral("1400x900x24")};
    std::unique_ptr<DisplayClient> m_client;
    QProcess m_app;
};
}  // namespace

TEST_F(MainWindowOnDisplay, ShowsTheTitledWindowAtItsDefaultSizeWithItsContent)
{
    const std::optional<TopLevelWindow> window = waitForWindow();
    ASSERT_TRUE(window) << "no mapped window titled Orvanel; the program said:\n" << appOutput();
    EXPECT_EQ(window->size, QSize(1180, 760));

    // The first frame follows the mapping: grab until it is there, within the bound.
    QImage image;
    qsizetype inColour = 0;
    const bool painted = QTest::qWaitFor(
        [&] {
            image = m_client->grab(window->id);
            inColour = pixelsOfColour(image, kCanvasColour);
            // The canvas shows between the page's cards (the first view is mostly canvas, a page with its cards
            // far less); an unpainted window holds none of it.
            return inColour > image.width() * image.height() / 50 &&
                   image.pixelColor(10, image.height() - 10) == kSidebarColour;
        },
        kWindowBoundMs);
    ASSERT_FALSE(image.isNull()) << "the server gave no pixels of the window";
    EXPECT_EQ(image.size(), QSize(1180, 760));
    EXPECT_TRUE(painted) << "top-left pixel " << image.pixelColor(10, 10).name().toStdString() << ", " << inColour
                         << " of " << image.width() * image.height() << " pixels in the canvas colour";
    EXPECT_EQ(image.pixelColor(10, image.height() - 10), kSidebarColour);
}

// A new user: nothing written before the first launch but the place of the model repository.
class NewUserOnDisplay : public MainWindowOnDisplay {
protected:
    void beforeStart() override
    {
        Defaults defaults;
        defaults.setString("orvanel.modeles.depot", "http://127.0.0.1:9");
        // Each step at once: a look from outside the program cannot tell a fade that has ended from one whose
        // next frame is late.
        m_reduceMotion = true;
    }
};

TEST_F(NewUserOnDisplay, TheOnboardingGoesOnWithReturnStepByStep)
{
    const std::optional<TopLevelWindow> window = waitForWindow();
    ASSERT_TRUE(window) << "no mapped window titled Orvanel; the program said:\n" << appOutput();
    const QByteArray shots = qgetenv("ORVANEL_SHOTS_DIR");
    // The bar along the top edge marks the step shown among the milestones.
    const auto barOf = [](const QImage& image) { return image.copy(0, 0, image.width(), 40); };
    QImage previousBar;
    // Welcome, privacy and background: Return moves on from the first two (on the third it would register).
    for (const char* step : {"welcome", "privacy", "background"}) {
        QImage image, last;
        const bool drawn = QTest::qWaitFor(
            [&] {
                last = image;
                image = m_client->grab(window->id);
                // The onboarding is canvas along the bottom edge, where the main content has its sidebar; a step
                // is drawn once its milestone is marked and two looks in a row agree (a frame is not half sent).
                return !image.isNull() && image.pixelColor(10, image.height() - 10) == kCanvasColour &&
                       barOf(image) != previousBar && image == last;
            },
            kWindowBoundMs);
        ASSERT_TRUE(drawn) << step << ": the onboarding did not draw it; the program said:\n" << appOutput();
        if (!shots.isEmpty())
            image.save(QString::fromUtf8(shots) + QStringLiteral("/onboarding-on-display-%1.png").arg(step));
        previousBar = barOf(image);
        constexpr xcb_keycode_t kReturn = 36;  // in the virtual server's standard keymap
        if (std::strcmp(step, "background") != 0) m_client->pressKey(window->id, kReturn);
    }
}

// The first-generation window.
class FirstGenerationOnDisplay : public MainWindowOnDisplay {
protected:
    void beforeStart() override
    {
        MainWindowOnDisplay::beforeStart();
        Defaults defaults;
        defaults.setBool("orvanel.ui.v5", false);
    }
};

TEST_F(FirstGenerationOnDisplay, AsksTheWindowManagerForItsMinimumSize)
{
    const std::optional<TopLevelWindow> window = waitForWindow();
    ASSERT_TRUE(window) << "no mapped window titled Orvanel; the program said:\n" << appOutput();
    EXPECT_EQ(window->size, QSize(1180, 760));
    // An offscreen window keeps no minimum; on a display the window manager holds it to this hint.
    EXPECT_EQ(m_client->minimumSizeHint(window->id), QSize(860, 540));
}

TEST_F(MainWindowOnDisplay, ClosingTheWindowEndsTheProgram)
{
    const std::optional<TopLevelWindow> window = waitForWindow();
    ASSERT_TRUE(window) << "no mapped window titled Orvanel; the program said:\n" << appOutput();

    m_client->requestClose(window->id);
    ASSERT_TRUE(m_app.waitForFinished(kWindowBoundMs)) << "the program still runs with its window closed";
    EXPECT_EQ(m_app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_app.exitCode(), 0);
}

namespace {
// Olive, as the storage page's signature panel and disk rule draw it: red and green close, blue well below.
bool isOlive(const QColor& c)
{
    return c.red() > 0x40 && c.green() > 0x40 && std::abs(c.red() - c.green()) < 40 && c.blue() + 40 < c.green();
}

// The window opened on the storage destination, over a home holding a few files.
class StorageOnDisplay : public MainWindowOnDisplay {
protected:
    void beforeStart() override
    {
        MainWindowOnDisplay::beforeStart();
        Defaults defaults;
        defaults.setString("orvanel.debug.initialModule", "nav.storage");
        m_home.write("home/Downloads/rapport.pdf", std::string(300'000, 'r'));
        m_home.write("home/.cache/vignettes/a.png", std::string(500'000, 'c'));
    }
};
}  // namespace

TEST_F(StorageOnDisplay, MeasuresTheHomeAndDrawsTheStoragePage)
{
    const std::optional<TopLevelWindow> window = waitForWindow();
    ASSERT_TRUE(window) << "no mapped window titled Orvanel; the program said:\n" << appOutput();
    // The first scan ends on its own: the scene then shows its olive signature panel and disk rule.
    QImage image;
    qsizetype olive = 0;
    const bool drawn = QTest::qWaitFor(
        [&] {
            image = m_client->grab(window->id);
            olive = 0;
            for (int y = 0; y < image.height(); y += 2)
                for (int x = 0; x < image.width(); x += 2) olive += isOlive(image.pixelColor(x, y)) ? 1 : 0;
            return olive > image.width() * image.height() / 4 / 20;
        },
        kWindowBoundMs * 2);
    ASSERT_FALSE(image.isNull()) << "the server gave no pixels of the window";
    EXPECT_TRUE(drawn) << olive << " olive pixels of " << image.width() * image.height() / 4 << " looked at";
    const QByteArray shots = qgetenv("ORVANEL_SHOTS_DIR");
    if (!shots.isEmpty()) image.save(QString::fromUtf8(shots) + QStringLiteral("/storage-on-display.png"));
}

// The installed desktop entry names the window it starts by its class (StartupWMClass): the desktop shows the entry's
// name and icon for the window only when the program's window carries that class.
TEST_F(MainWindowOnDisplay, TheWindowCarriesTheClassItsDesktopEntryNames)
{
    std::ifstream entry(ORVANEL_SOURCE_DIR "/packaging/com.orvanel.app.desktop.in");
    std::string line, named;
    while (std::getline(entry, line))
        if (line.starts_with("StartupWMClass=")) named = line.substr(std::string("StartupWMClass=").size());
    ASSERT_FALSE(named.empty()) << "the desktop entry names no window class";
    const std::optional<TopLevelWindow> window = waitForWindow();
    ASSERT_TRUE(window) << "no mapped window titled Orvanel; the program said:\n" << appOutput();
    // Instance and class alike: desktops match one or the other.
    EXPECT_EQ(m_client->windowClass(window->id), (std::vector<std::string>{named, named}));
}
