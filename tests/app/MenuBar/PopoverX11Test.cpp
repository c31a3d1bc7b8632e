// The menu-bar popover on an X server and window manager of the test's own, driven by XTest as a user's hands: by
// an item of a bottom tray it opens above the item, by one of a top tray below it, inside the screen; Escape, a
// press elsewhere and a press on the item again each close it.

#include "ManagedX11Display.h"

#include <QProcess>
#include <QRect>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <optional>

namespace {

class Hands {
public:
    explicit Hands(const QString& display) : m_display(XOpenDisplay(display.toLatin1().constData())) {}
    ~Hands()
    {
        if (m_display) XCloseDisplay(m_display);
    }
    bool ready() const { return m_display != nullptr; }
    void click(QPoint at)
    {
        XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), CurrentTime);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
    }
    void escape()
    {
        const KeyCode code = XKeysymToKeycode(m_display, XK_Escape);
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        XFlush(m_display);
    }

private:
    Display* m_display;
};

class PopoverOnX11 : public testing::Test {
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
        client.start(QCoreApplication::applicationDirPath() + QStringLiteral("/popover-client"), {});
        ASSERT_TRUE(client.waitForStarted(5000));
    }
    void TearDown() override { managed_x11::stop(client); }

    std::optional<QByteArray> line()
    {
        if (!QTest::qWaitFor([&] { return client.canReadLine() || client.state() != QProcess::Running; }, 30000) ||
            !client.canReadLine())
            return std::nullopt;
        return client.readLine().trimmed();
    }
    // Opened by an item at `item`; its frame once it holds the pointer and the keyboard.
    std::optional<QRect> open(const QRect& item)
    {
        client.write(QStringLiteral("open %1 %2 %3 %4\n")
                         .arg(item.x())
                         .arg(item.y())
                         .arg(item.width())
                         .arg(item.height())
                         .toLatin1());
        const std::optional<QByteArray> said = line();
        if (!said) return std::nullopt;
        const QList<QByteArray> words = said->split(' ');
        if (words.size() != 5 || words[0] != "open") return std::nullopt;
        return QRect(words[1].toInt(), words[2].toInt(), words[3].toInt(), words[4].toInt());
    }
    bool closed() { return line() == QByteArray("closed"); }

    managed_x11::ManagedDisplay x11;  // 800 x 600
    QProcess client;
};

TEST_F(PopoverOnX11, OpensOnTheSideOfTheItemThatHasRoomInsideTheScreen)
{
    const QRect screen(0, 0, 800, 600);
    const QRect bottom(600, 576, 24, 24), top(600, 0, 24, 24);
    Hands hands(x11.display());
    ASSERT_TRUE(hands.ready());

    const std::optional<QRect> above = open(bottom);
    ASSERT_TRUE(above) << client.readAllStandardError().toStdString();
    EXPECT_TRUE(screen.contains(*above)) << above->y() << " + " << above->height();
    EXPECT_LE(above->bottom(), bottom.top()) << "above a bottom tray's item";
    hands.escape();
    ASSERT_TRUE(closed());

    const std::optional<QRect> below = open(top);
    ASSERT_TRUE(below);
    EXPECT_TRUE(screen.contains(*below));
    EXPECT_GE(below->top(), top.bottom()) << "under a top tray's item";
    hands.escape();
    ASSERT_TRUE(closed());
}

TEST_F(PopoverOnX11, ClosesOnEscapeAPressElsewhereAndThePressOnItsItem)
{
    const QRect item(600, 576, 24, 24);
    Hands hands(x11.display());
    ASSERT_TRUE(hands.ready());

    ASSERT_TRUE(open(item)) << client.readAllStandardError().toStdString();
    hands.escape();
    EXPECT_TRUE(closed()) << "Escape";

    ASSERT_TRUE(open(item));
    hands.click(QPoint(40, 560));
    EXPECT_TRUE(closed()) << "a press elsewhere on the screen";

    ASSERT_TRUE(open(item));
    hands.click(item.center());
    EXPECT_TRUE(closed()) << "the item pressed again";

    // Still there for the next opening, which a press inside does not close.
    const std::optional<QRect> again = open(item);
    ASSERT_TRUE(again);
    hands.click(again->topLeft() + QPoint(150, 20));
    hands.escape();
    EXPECT_TRUE(closed());
    EXPECT_FALSE(client.canReadLine()) << "one close only: " << client.readAll().toStdString();
}

}  // namespace
