// The first-generation process page's scan cards and scan scene on the offscreen window, light and dark: the
// buttons' labels, state and one action per click, and the scene of each variant at 0, 1 and 3 s.

#include "Design/LumenoViews.h"
#include "V5ControlViewsSupport.h"

#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;

namespace {
// Each test runs twice, with the parameter as the host's isDark, so labels, states and clicks must
// be the same in both appearances.
class LumenoScanView : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        host = qml.create(QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Processes/Views/LumenoScanHost.qml"),
                          {{"isDark", GetParam()}});
        // A failed ASSERT in SetUp skips the test body, so the tests can use host and window
        // without checking them.
        ASSERT_TRUE(host) << qml.errors().toStdString();
        window = qobject_cast<QQuickWindow*>(host.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    // A button that is not found gives an empty label, so the comparison fails instead of the test
    // crashing on a null item.
    QString labelOf(const QString& card, const QString& button)
    {
        QQuickItem* found = item(item(host.get(), card), button);
        return found ? found->property("text").toString() : QString();
    }
    QString phaseState(int index)
    {
        QQuickItem* phase = item(host.get(), u"phase:%1"_s.arg(index));
        return phase ? phase->property("state").toString() : u"missing"_s;
    }

    // Declared before host so that it is destroyed after it: the object goes before the harness
    // that created it. window is only a view of host and owns nothing.
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;
};
}  // namespace

TEST_P(LumenoScanView, BothCardsNameTheirButtonAndScanOnceWhileNothingRuns)
{
    EXPECT_EQ(labelOf(u"fullCard"_s, u"scanButton"_s), u"Scanner mon ordinateur"_s);
    EXPECT_EQ(labelOf(u"compactCard"_s, u"compactScanButton"_s), u"Scanner mon ordinateur"_s);
    host->setProperty("pageWidth", 639.5);
    EXPECT_EQ(labelOf(u"compactCard"_s, u"compactScanButton"_s), u"Scanner"_s);
    EXPECT_TRUE(QmlHarness::showsText(window, u"Alléger mon ordinateur"_s));

    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item(item(host.get(), u"fullCard"_s), u"scanButton"_s)));
    EXPECT_EQ(host->property("scans").toInt(), 1);
    host->setProperty("closing", true);
    // The button is fetched as an item because a real click is sent to it: the count has to stay
    // at 1 through the mouse path, not only through the enabled flag.
    QQuickItem* compactButton = item(host.get(), u"compactScanButton"_s);
    EXPECT_FALSE(compactButton->isEnabled());
    EXPECT_DOUBLE_EQ(compactButton->opacity(), 0.6);
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(compactButton));
    EXPECT_EQ(host->property("scans").toInt(), 1) << "inert while a close runs";
    // Cleared first, so that the label change that follows comes from the scan alone.
    host->setProperty("closing", false);
    host->setProperty("scanning", true);
    EXPECT_EQ(labelOf(u"compactCard"_s, u"compactScanButton"_s), u"Analyse…"_s);
    EXPECT_EQ(labelOf(u"fullCard"_s, u"scanButton"_s), u"Analyse…"_s);
    expectNoWarnings(qml);
}

TEST_P(LumenoScanView, TheSceneOfEachVariantAtZeroOneAndThreeSeconds)
{
    struct Case {
        bool closing;
        double elapsed;
        QString counter;
        QStringList states;
    };
    // One second gives 401 × 1 / 1.2 ≈ 334.2, shown as 334. The three moments fall where both
    // variants have the same states, so only the title tells them apart here.
    const std::vector<Case> cases{
        {false, 0, u"0"_s, {u"active"_s, u"pending"_s, u"pending"_s}},
        {false, 1, u"334"_s, {u"done"_s, u"active"_s, u"pending"_s}},
        {false, 3, u"401"_s, {u"done"_s, u"done"_s, u"done"_s}},
        {true, 0, u"0"_s, {u"active"_s, u"pending"_s, u"pending"_s}},
        {true, 1, u"334"_s, {u"done"_s, u"active"_s, u"pending"_s}},
        {true, 3, u"401"_s, {u"done"_s, u"done"_s, u"done"_s}},
    };
    for (const Case& c : cases) {
        host->setProperty("sceneClosing", c.closing);
        host->setProperty("elapsed", c.elapsed);
        EXPECT_EQ(item(host.get(), u"sceneCounter"_s)->property("text").toString(), c.counter);
        EXPECT_EQ((QStringList{phaseState(0), phaseState(1), phaseState(2)}), c.states) << c.elapsed;
        EXPECT_EQ(item(host.get(), u"sceneTitle"_s)->property("text").toString(),
                  c.closing ? u"Avant de fermer"_s : u"Alléger mon ordinateur"_s);
        const double fraction = item(host.get(), u"sceneRing"_s)->property("fraction").toDouble();
        // The ring covers three quarters of a full turn: 1 s gives 1 / 2.8 × 0.75 ≈ 0.268, and 3 s
        // is capped at 0.75.
        EXPECT_NEAR(fraction, std::min(c.elapsed / 2.8, 1.0) * 0.75, 1e-9);
    }
    // The elapsed time was set from outside, so the scene's own clock has no reason to run.
    EXPECT_FALSE(find(host.get(), u"sceneClock"_s)->property("running").toBool())
        << "a scene held still does not redraw";
    expectNoWarnings(qml);
}

// Names the two runs Light and Dark in the test report instead of by index.
INSTANTIATE_TEST_SUITE_P(Appearances, LumenoScanView, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });
