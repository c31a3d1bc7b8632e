// Whether a compositing manager shows the windows' alpha, on an X server of the test's own: the selection's owner
// is a window the test makes and destroys, or xcompmgr itself; and the ground that a window takes from the answer.

#include "ManagedX11Display.h"
#include "Screens/Compositing.h"
#include "Screens/WindowGround.h"

#include <QPainterPath>
#include <QRegion>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QWindow>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <memory>

namespace {

// A client of the display that takes the compositing manager's selection with a window of its own, as a
// compositing manager does, and lets it go by destroying the window or leaving.
class SelectionOwner {
public:
    explicit SelectionOwner(const QString& display) : m_connection(xcb_connect(display.toLatin1().constData(), nullptr))
    {}
    // The server destroys a client's windows when its connection closes, so the selection loses
    // its owner here even if destroyWindow() was not called.
    ~SelectionOwner() { xcb_disconnect(m_connection); }

    // Takes the selection with a new window on each call, so it can be called again after
    // destroyWindow(). The window is never mapped and serves only as owner; an input-only window
    // must have depth 0 and no border, which is what the arguments give.
    void take()
    {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        // The number at the end of the selection's name is the screen's: S0 goes with screen 0,
        // which is why asking about screen 1 finds no owner.
        xcb_set_selection_owner(m_connection, m_window, managed_x11::atomNamed(m_connection, "_NET_WM_CM_S0"),
                                XCB_CURRENT_TIME);
        sync();
    }
    void destroyWindow()
    {
        // The server clears a selection when its owner's window is destroyed, while this
        // connection stays open for another take().
        xcb_destroy_window(m_connection, m_window);
        sync();
    }
    xcb_connection_t* connection() const { return m_connection; }

private:
    // Waits for a reply whose content does not matter. The server handles a connection's requests
    // in order, so once it arrives the requests before it have taken effect; without it they could
    // still lie in xcb's buffer. The reply is allocated with malloc and is the caller's to free.
    void sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
};

class CompositingOnX11 : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_PROVIDED(managed_x11::serverAvailable(), "Xvfb is needed");
        const std::optional<QString> failure = server.start();
        ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    }

    // The fixture is built anew for each test, so no selection owner is left over from another
    // one, and the server outlives the watch and the owner that a test body declares.
    managed_x11::VirtualServer server;
};

TEST_F(CompositingOnX11, FollowsTheSelectionOwnerAsItComesAndGoes)
{
    CompositingWatch watch(server.display().toStdString());
    EXPECT_FALSE(watch.composited()) << "a bare X server composites nothing";
    // Made after the first reading, so the spy counts changes from "not composited" onwards.
    QSignalSpy changes(&watch, &CompositingWatch::compositedChanged);

    auto owner = std::make_unique<SelectionOwner>(server.display());
    // These calls ask the server directly on the connection given and need no waiting. The watch
    // hears of a new owner through the event loop, hence the qWaitFor further down.
    EXPECT_FALSE(Compositing::managerOwnsSelection(owner->connection(), 0));
    owner->take();
    EXPECT_TRUE(Compositing::managerOwnsSelection(owner->connection(), 0)) << "read on the owner's own connection";
    EXPECT_FALSE(Compositing::managerOwnsSelection(owner->connection(), 1)) << "another screen's selection";
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.composited(); }, 10000));
    owner->destroyWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watch.composited(); }, 10000)) << "the owner's window went";
    owner->take();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.composited(); }, 10000));
    owner.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watch.composited(); }, 10000)) << "the owning client left";
    // Two rounds of taking and losing the selection give true, false, true, false: one signal for
    // each change and none for a repeated state.
    ASSERT_EQ(changes.size(), 4);
    EXPECT_EQ(changes[0][0].toBool(), true);
    EXPECT_EQ(changes[3][0].toBool(), false);
}

TEST_F(CompositingOnX11, ARecheckReadsTheOwnerAtOnce)
{
    CompositingWatch watch(server.display().toStdString());
    SelectionOwner owner(server.display());
    owner.take();
    // No events are processed between take() and the check, so the answer has to come from
    // recheck() itself. It can, because take() returns after the server has recorded the owner.
    watch.recheck();
    EXPECT_TRUE(watch.composited());
}

TEST_F(CompositingOnX11, SeesXcompmgrStartAndStop)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xcompmgr"));
    REQUIRE_PROVIDED(!tool.isEmpty(), "xcompmgr is needed");
    CompositingWatch watch(server.display().toStdString());
    QProcess compositor;
    managed_x11::endWithTheTest(compositor);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    // The environment is handed over when the process starts, so DISPLAY has to be set before
    // start() for xcompmgr to manage the test's server and not the user's.
    compositor.setProcessEnvironment(environment);
    compositor.start(tool, {});
    // A started process has not necessarily taken the selection yet, so the watch is waited for
    // separately.
    ASSERT_TRUE(compositor.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.composited(); }, 30000))
        << compositor.readAllStandardError().toStdString();
    managed_x11::stop(compositor);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !watch.composited(); }, 30000));
}

// Needs neither the fixture nor an X server; a recheck must leave the answer as it was.
TEST(CompositingWithoutX11, AnEmptyDisplayNameComposites)
{
    CompositingWatch watch(std::string{});
    EXPECT_TRUE(watch.composited());
    watch.recheck();
    EXPECT_TRUE(watch.composited());
}

// The window's ground as the compositor comes and goes, with and without a shape from its content.
TEST_F(CompositingOnX11, AWindowIsCutToItsShapeOrFilledWithoutACompositor)
{
    CompositingWatch watch(server.display().toStdString());
    QWindow window;
    window.resize(200, 100);
    WindowGround ground(window, QColor(Qt::black), watch);
    EXPECT_TRUE(ground.filled()) << "no compositor, no shape: the opaque ground";
    // A plain QWindow declares no such property, so this reads the dynamic one set on it by the
    // ground.
    EXPECT_EQ(window.property("color").value<QColor>(), QColor(Qt::black));
    EXPECT_TRUE(window.mask().isEmpty());

    // Two items: a card at the left and a badge at the right; the window takes their union.
    const QObject card, badge;
    // The card covers x 0 to 80 over the full height, the badge x 150 to 190 and y 20 to 60. The
    // point (160, 80) lies under the badge but inside the bounding box of the two, so a mask made
    // from that box would fail.
    QPainterPath left, right;
    left.addRect(0, 0, 80, 100);
    right.addRect(150, 20, 40, 40);
    WindowShape::contribute(window, &card, left);
    WindowShape::contribute(window, &badge, right);
    EXPECT_TRUE(ground.cut());
    EXPECT_EQ(window.property("color").value<QColor>(), QColor(Qt::transparent));
    EXPECT_TRUE(window.mask().contains(QPoint(10, 90)));
    EXPECT_TRUE(window.mask().contains(QPoint(160, 30)));
    EXPECT_FALSE(window.mask().contains(QPoint(120, 50))) << "between them: what lies beneath";
    EXPECT_FALSE(window.mask().contains(QPoint(160, 80)));

    SelectionOwner owner(server.display());
    owner.take();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.composited(); }, 10000));
    // A third state, neither cut nor filled: the window stays transparent and has no mask. The
    // contributed shapes are kept meanwhile, since the cut returns below without a new
    // contribution.
    EXPECT_FALSE(ground.cut());
    EXPECT_FALSE(ground.filled());
    EXPECT_TRUE(window.mask().isEmpty()) << "the compositor shows the clear parts";
    EXPECT_EQ(window.property("color").value<QColor>(), QColor(Qt::transparent));

    owner.destroyWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watch.composited(); }, 10000));
    EXPECT_TRUE(ground.cut()) << "back to the shape once the compositor stops";
    // A contribution belongs to the item that made it, so each item withdraws its own by passing
    // an empty shape.
    WindowShape::contribute(window, &card, std::nullopt);
    WindowShape::contribute(window, &badge, std::nullopt);
    EXPECT_TRUE(ground.filled()) << "both items gone";
    EXPECT_TRUE(window.mask().isEmpty());
}

}  // namespace
