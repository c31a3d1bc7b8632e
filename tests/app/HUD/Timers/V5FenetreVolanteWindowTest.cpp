/*
 * Runs the floating window on real Qt Quick panels and reads the result from the QQuickView
 * itself: its flags, geometry and visibility. The pointer is moved through QCursor and the edge
 * handles are worked with simulated mouse events. Placement frames have y growing upwards and Qt's
 * grow downwards, so expected geometry goes through the fixture's conversion. Moves, limits and
 * exposure may need the event loop, which is why several checks wait.
 */
#include "V5FenetreVolante.h"

#include "Defaults/Defaults.h"
#include "Screens/DesktopScreens.h"
#include "Screens/QuickFloatingPanels.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQuickView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const std::string kCadre = "orvanel.hud.texte.widget.cadre";
const std::string kCoin = "orvanel.hud.texte.widget.coin";

class ResizableWindow : public V5FenetreVolante {
public:
    using V5FenetreVolante::V5FenetreVolante;
    // A minimum size without pinning gives the resizable kind of panel, the one that has edge
    // handles and accepts the keyboard.
    QSizeF tailleLibre() const override { return {560, 560}; }
    bool sEpingleAuxCoins() const override { return false; }
    std::optional<QSizeF> tailleMinimale() const override { return QSizeF(380, 320); }
};

// The one top-level window this test shows.
QQuickView* shownView()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        // Views hidden earlier may still be listed as top-level windows, so visibility decides and
        // not mere existence.
        if (auto* view = qobject_cast<QQuickView*>(window); view && view->isVisible()) return view;
    }
    return nullptr;
}

// On the headless platform: one screen at Qt's origin, so the placement space's y is the screen height minus Qt's.
class RealFloatingWindow : public testing::Test {
protected:
    RealFloatingWindow() : defaults("essai", folder.path().toStdString())
    {
        // Read from the running screen rather than fixed, as the platform chooses its size.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        height = screen.height();
        width = screen.width();
    }
    // Turns a placement frame into Qt's space and rounds it to whole pixels, the form in which a
    // window's geometry is kept.
    QRect qtGeometry(const QRectF& placed) const { return flippedRect(placed, height).toRect(); }

    QTemporaryDir folder;
    Defaults defaults;
    QtDesktopScreens screens;
    QuickFloatingPanels panels;
    int height = 0;
    int width = 0;
};

TEST_F(RealFloatingWindow, ShowsAsAToolWindowAboveOthersAndMovesWithTheContent)
{
    V5FenetreVolante window(kCadre, kCoin, defaults, screens, panels);
    window.afficher();
    QQuickView* view = shownView();
    ASSERT_TRUE(view);
    const Qt::WindowFlags flags = view->flags();
    EXPECT_TRUE(flags.testFlag(Qt::Tool));
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    const QRectF centred((width - 168) / 2.0, (height - 168) / 2.0, 168, 168);
    EXPECT_EQ(view->geometry(), qtGeometry(centred));

    QCursor::setPos(400, 300);
    window.deplacer();
    // With y growing upwards, going from 300 to 250 in Qt's space is a rise of 50, hence the
    // positive translation below.
    QCursor::setPos(450, 250);  // 50 right and, in Qt's space, 50 up
    window.deplacer();
    EXPECT_EQ(window.panneau()->frame(), centred.translated(50, 50));
    EXPECT_EQ(view->geometry(), qtGeometry(centred.translated(50, 50)));
    EXPECT_FALSE(defaults.stringValue(kCadre));

    QCursor::setPos(width + 500, 250);  // past the screen: the drag stays inside it
    window.deplacer();
    // QRect::right() is the left plus the width minus one, so width - 1 is a window flush with the
    // screen's edge.
    EXPECT_EQ(view->geometry().right(), width - 1);

    window.lacher();
    const std::optional<std::string> saved = defaults.stringValue(kCadre);
    ASSERT_TRUE(saved);  // at once, while the move is still running
    // The saved text describes where the move will end, not where the view is now. It is read back
    // here to learn which place to wait for.
    const std::optional<QRectF> target = V5PlacementWidget::lireCadre(QString::fromStdString(*saved));
    ASSERT_TRUE(target);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->geometry() == qtGeometry(*target); }, 5000));
    window.cacher();
    EXPECT_FALSE(view->isVisible());
}

TEST_F(RealFloatingWindow, ResizableWindowKeepsItsLimitsEndsResizesOnReleaseAndIsNeverMaximised)
{
    ResizableWindow window(kCadre, kCoin, defaults, screens, panels);
    window.afficher();
    QQuickView* view = shownView();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->flags().testFlag(Qt::WindowDoesNotAcceptFocus));  // it takes the keyboard
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));

    view->resize(100, 100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->size() == QSize(380, 320); }, 2000)) << view->size().width();
    view->resize(width + 400, height + 400);
    // The largest size is the whole screen here, as this platform's screen has no bar to leave
    // out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->size() == QSize(width, height); }, 2000)) << view->size().width();

    // A geometry well inside both limits, so a change after the attempt to maximise could only
    // come from that attempt.
    view->setGeometry(10, 10, 400, 400);
    QCoreApplication::processEvents();
    const QRect before = view->geometry();
    view->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->windowStates() & Qt::WindowMaximized);
    EXPECT_EQ(view->geometry(), before);

    // A handle on the right edge: 60 wider, saved on release.
    const QPoint edge(view->width() - 2, view->height() / 2);
    QTest::mousePress(view, Qt::LeftButton, {}, edge);
    QTest::mouseMove(view, edge + QPoint(60, 0));
    EXPECT_EQ(view->width(), before.width() + 60);
    // The width has already changed, yet nothing is stored until the button is released.
    EXPECT_FALSE(defaults.stringValue(kCadre));
    QTest::mouseRelease(view, Qt::LeftButton, {}, edge + QPoint(60, 0));
    EXPECT_EQ(defaults.stringValue(kCadre),
              V5PlacementWidget::texteDuCadre(flippedRect(QRectF(view->geometry()), height)).toStdString());
}

}  // namespace

namespace {

// A fixed-size panel takes the keyboard only once told to; it stays a tool window above the others.
TEST(RealFloatingPanel, AFixedSizePanelTakesTheKeyboardOnlyWhenToldTo)
{
    QuickFloatingPanels panels;
    for (const bool told : {false, true}) {
        std::unique_ptr<FloatingPanel> panel = panels.create(QRectF(100, 100, 220, 230), false, {});
        // Told before the first showing, so the flags read below are those the window was shown
        // with.
        if (told) panel->takeKeyboard();
        panel->show();
        QQuickView* view = shownView();
        ASSERT_TRUE(view) << told;
        EXPECT_EQ(view->flags().testFlag(Qt::WindowDoesNotAcceptFocus), !told) << told;
        EXPECT_TRUE(view->flags().testFlag(Qt::Tool)) << told;
        EXPECT_TRUE(view->flags().testFlag(Qt::WindowStaysOnTopHint)) << told;
        panel->hide();
    }
}

}  // namespace
