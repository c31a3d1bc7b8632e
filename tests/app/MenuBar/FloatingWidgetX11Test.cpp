// The earlier floating widget on an X server and window manager of the test's own, driven by XTest as a user's
// pointer: a drag from the mascot moves the panel; a press in the question field places the caret and moves nothing.

#include "ManagedX11Display.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

namespace {

struct Ready {
    Window window = 0;
    QPoint mascot, field;
};

class Pointer {
public:
    explicit Pointer(const QString& display) : m_display(XOpenDisplay(display.toLatin1().constData())) {}
    ~Pointer()
    {
        if (m_display) XCloseDisplay(m_display);
    }
    bool ready() const { return m_display != nullptr; }
    void moveTo(QPoint at)
    {
        XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), CurrentTime);
        XFlush(m_display);
    }
    void button(bool down)
    {
        XTestFakeButtonEvent(m_display, 1, down ? True : False, CurrentTime);
        XFlush(m_display);
    }
    // The window's top left corner on the screen.
    QPoint origin(Window window)
    {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
        return {x, y};
    }

private:
    Display* m_display;
};

std::optional<Ready> readReady(QProcess& client)
{
    if (!QTest::qWaitFor([&] { return client.canReadLine() || client.state() != QProcess::Running; }, 30000) ||
        !client.canReadLine())
        return std::nullopt;
    const QList<QByteArray> words = client.readLine().trimmed().split(' ');
    if (words.size() != 6 || words[0] != "ready") return std::nullopt;
    return Ready{static_cast<Window>(words[1].toULongLong()), QPoint(words[2].toInt(), words[3].toInt()),
                 QPoint(words[4].toInt(), words[5].toInt())};
}

// The field's caret and whether it has the keyboard, as the client reports them.
std::optional<std::pair<int, bool>> fieldState(QProcess& client)
{
    client.write("state\n");
    if (!QTest::qWaitFor([&] { return client.canReadLine(); }, 10000)) return std::nullopt;
    const QList<QByteArray> words = client.readLine().trimmed().split(' ');
    if (words.size() != 3 || words[0] != "state") return std::nullopt;
    return std::pair(words[1].toInt(), words[2] == "1");
}

class FloatingWidgetOnX11 : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_MANAGED_X11();
        const std::optional<QString> failure = x11.start();
        ASSERT_FALSE(failure.has_value()) << failure->toStdString();
        managed_x11::endWithTheTest(client);
        QProcessEnvironment environment = x11.environment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        client.setProcessEnvironment(environment);
        client.start(QCoreApplication::applicationDirPath() + QStringLiteral("/floating-widget-client"), {});
        ASSERT_TRUE(client.waitForStarted(5000));
        ready = readReady(client);
        ASSERT_TRUE(ready) << client.readAllStandardError().toStdString();
    }
    void TearDown() override { managed_x11::stop(client); }

    managed_x11::ManagedDisplay x11;
    QProcess client;
    std::optional<Ready> ready;
};

TEST_F(FloatingWidgetOnX11, ADragFromTheMascotMovesThePanel)
{
    Pointer pointer(x11.display());
    ASSERT_TRUE(pointer.ready());
    const QPoint before = pointer.origin(ready->window);
    pointer.moveTo(ready->mascot);
    pointer.button(true);
    // The window manager moves the panel with the pointer once it has taken the move over.
    const QPoint delta(-300, 120);
    bool moved = false;
    for (int step = 1; step <= 30 && !moved; ++step) {
        pointer.moveTo(ready->mascot + delta * std::min(step, 10) / 10);
        moved = QTest::qWaitFor([&] { return pointer.origin(ready->window) != before; }, 200);
    }
    pointer.moveTo(ready->mascot + delta);
    // It follows the pointer from where the window manager took the move over (after the first step at most).
    const int slack = (delta / 10).manhattanLength() + 12;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (pointer.origin(ready->window) - before - delta).manhattanLength() <= slack; }, 5000))
        << "from " << before.x() << "," << before.y() << " to " << pointer.origin(ready->window).x() << ","
        << pointer.origin(ready->window).y() << " mascot " << ready->mascot.x() << "," << ready->mascot.y();
    pointer.button(false);
}

TEST_F(FloatingWidgetOnX11, APressInTheFieldPlacesTheCaretAndMovesNothing)
{
    Pointer pointer(x11.display());
    ASSERT_TRUE(pointer.ready());
    const QPoint before = pointer.origin(ready->window);
    const std::optional<std::pair<int, bool>> initial = fieldState(client);
    ASSERT_TRUE(initial);
    // Near the field's left end: the caret goes to the first characters.
    const QPoint press = ready->field - QPoint(50, 0);
    pointer.moveTo(press);
    pointer.button(true);
    pointer.moveTo(press + QPoint(0, 1));
    pointer.button(false);
    std::optional<std::pair<int, bool>> state;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            state = fieldState(client);
            return state && state->second;
        },
        5000));
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->second);  // the field has the keyboard
    EXPECT_NE(state->first, initial->first);
    EXPECT_LT(state->first, 12);
    EXPECT_EQ(pointer.origin(ready->window), before);
}

// Whether the X server shows the window's pixel at `at` (window coordinates): inside its bounding shape.
bool showsPixel(const QString& display, xcb_window_t window, QPoint at)
{
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    xcb_shape_get_rectangles_reply_t* reply = xcb_shape_get_rectangles_reply(
        connection, xcb_shape_get_rectangles(connection, window, XCB_SHAPE_SK_BOUNDING), nullptr);
    bool shown = false;
    if (reply) {
        const xcb_rectangle_t* rectangles = xcb_shape_get_rectangles_rectangles(reply);
        for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i)
            shown = shown ||
                    QRect(rectangles[i].x, rectangles[i].y, rectangles[i].width, rectangles[i].height).contains(at);
    }
    std::free(reply);
    xcb_disconnect(connection);
    return shown;
}

// No compositing manager runs on the test's display: the window is cut to its rounded card, so its corner shows
// the desktop rather than black; once one runs, the whole window shows again, its corners see-through.
TEST_F(FloatingWidgetOnX11, WithoutACompositorTheWindowTakesTheShapeOfItsCard)
{
    const auto window = static_cast<xcb_window_t>(ready->window);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !showsPixel(x11.display(), window, QPoint(1, 1)); }, 10000));
    EXPECT_TRUE(showsPixel(x11.display(), window, QPoint(20, 20))) << "inside the card";

    xcb_connection_t* owner = xcb_connect(x11.display().toLatin1().constData(), nullptr);
    const xcb_window_t selectionWindow = xcb_generate_id(owner);
    xcb_create_window(owner, XCB_COPY_FROM_PARENT, selectionWindow,
                      xcb_setup_roots_iterator(xcb_get_setup(owner)).data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(owner, selectionWindow, managed_x11::atomNamed(owner, "_NET_WM_CM_S0"), XCB_CURRENT_TIME);
    xcb_flush(owner);
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsPixel(x11.display(), window, QPoint(1, 1)); }, 10000))
        << "a compositing manager came: the corner is the window's again";
    xcb_disconnect(owner);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !showsPixel(x11.display(), window, QPoint(1, 1)); }, 10000))
        << "and it went";
}

}  // namespace
