// What the window shows as the onboarding, the first view and the location change it, over a manual clock.

#include "MainWindow/WindowContentModel.h"

#include "Defaults/Defaults.h"
#include "ManualClock.h"
#include "TempHome.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Moves a WindowContentModel through its contents by reporting what the window would report, such
// as a view being shown or the onboarding being finished, and checks which content is chosen next.
// Defaults, sample, motion setting and clock belong to the fixture, and the model reads the flags
// through callbacks, so a test can change them while the model lives. Time passes through wait(),
// which also turns the event loop. Some tests use the fixture's lazily built model, others build
// one per case.
class WindowContentModelTest : public testing::Test {
protected:
    // Built on the first call, so a test can write defaults beforehand. The arguments count on
    // that call alone: after model(true, false), a plain model() returns the same model, still not
    // installed.
    WindowContentModel& model(bool secondGeneration = true, bool installed = true)
    {
        if (!m_model)
            m_model = std::make_unique<WindowContentModel>(WindowContentModel::Setup{
                .defaults = &defaults,
                .clock = &clock,
                .installed = installed,
                .secondGeneration = secondGeneration,
                .hasSample = [this] { return sample; },
                .reduceMotion = [this] { return reduce; },
                .connect = [this] { ++connects; },
            });
        return *m_model;
    }
    void wait(std::chrono::milliseconds by)
    {
        // The clock moves first, then the events run, so what has become due is handled within
        // this call. wait(0ms) is one turn of the event loop with no time passing.
        clock.advance(by);
        QCoreApplication::processEvents();
    }

    TempHome home;
    Defaults defaults;
    ManualClock clock;
    bool sample = false;
    bool reduce = false;
    int connects = 0;

private:
    // Declared last, so it is destroyed before the defaults and the clock it was given pointers
    // to.
    std::unique_ptr<WindowContentModel> m_model;
};

TEST_F(WindowContentModelTest, SecondGenerationOnboardingLeadsThroughTheFirstView)
{
    EXPECT_EQ(model().contentName(), QStringLiteral("onboarding"));
    model().onboardingShown();
    EXPECT_EQ(connects, 1) << "connected while the onboarding shows";

    model().finishOnboarding();
    EXPECT_EQ(model().content(), WindowContent::firstView);
    EXPECT_EQ(defaults.boolValue("orvanel.onboardingDone"), true);
    model().firstViewShown();
    // The first view connects again on its own: one call from the onboarding plus one from here.
    EXPECT_EQ(connects, 2);
    // The boundary is 1860 ms after the view was shown: at 1859 it still stands, and the next
    // millisecond ends it.
    wait(1859ms);
    EXPECT_EQ(model().content(), WindowContent::firstView);
    wait(1ms);
    EXPECT_EQ(model().content(), WindowContent::main);
}

// Switching the onboarding off changes the onboarding alone: a second-generation window still ends
// in its own main content, without passing through the first view.
TEST_F(WindowContentModelTest, FirstGenerationOnboardingLeadsStraightToTheMainContent)
{
    struct Case {
        const char* label;
        bool secondGeneration;
        bool onboardingSwitch;
    };
    const std::vector<Case> cases{
        {"first generation", false, true},
        {"second generation, onboarding switched off", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Finishing the onboarding records it in the defaults that the cases share, so each case
        // has to clear the flag to begin with the onboarding again.
        defaults.remove("orvanel.onboardingDone");
        defaults.setBool("orvanel.ui.v5.onboarding", c.onboardingSwitch);
        WindowContentModel one(
            {.defaults = &defaults, .clock = &clock, .secondGeneration = c.secondGeneration, .connect = [this] {
                 ++connects;
             }});
        // Reset after construction, so the check below counts what onboardingShown() causes and
        // nothing from the previous case.
        connects = 0;
        EXPECT_EQ(one.content(), WindowContent::firstGenerationOnboarding);
        one.onboardingShown();
        EXPECT_EQ(connects, 0) << "the first-generation onboarding does not connect";
        one.finishOnboarding();
        EXPECT_EQ(one.content(), c.secondGeneration ? WindowContent::main : WindowContent::firstGenerationMain);
    }
}

TEST_F(WindowContentModelTest, TheFirstViewEndsOnTheNextTurnWithASampleOrReducedMotion)
{
    struct Case {
        const char* label;
        bool sampleBefore;
        bool reduce;
        bool sampleAfter;
    };
    const std::vector<Case> cases{
        {"a sample already there", true, false, false},
        {"motion reduced", false, true, false},
        {"a sample arrives while it shows", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        defaults.remove("orvanel.onboardingDone");
        sample = c.sampleBefore;
        reduce = c.reduce;
        WindowContentModel one({.defaults = &defaults,
                                .clock = &clock,
                                .hasSample = [this] { return sample; },
                                .reduceMotion = [this] { return reduce; }});
        one.finishOnboarding();
        ASSERT_EQ(one.content(), WindowContent::firstView);
        one.firstViewShown();
        if (c.sampleAfter) {
            // A turn of the loop without a sample or reduced motion leaves the view in place,
            // which shows that the sample set next is what ends it.
            wait(0ms);
            EXPECT_EQ(one.content(), WindowContent::firstView);
            sample = true;
            one.sampleChanged();
            EXPECT_TRUE(one.mesureRecue());
        }
        // Never inside the call that told it (the window may be taking the first view in right then): on the next
        // turn of the event loop, with no time passing.
        EXPECT_EQ(one.content(), WindowContent::firstView);
        wait(0ms);
        EXPECT_EQ(one.content(), WindowContent::main);
        // 2 s lies beyond the 1860 ms of the timed end, so an end still pending from
        // firstViewShown() would have come due by now.
        wait(2s);  // the later end changes nothing
        EXPECT_EQ(one.content(), WindowContent::main);
    }
}

TEST_F(WindowContentModelTest, TheGuardLeavesWhenTheLocationIsInstalled)
{
    defaults.setBool("orvanel.onboardingDone", true);
    // The guard takes precedence: the onboarding is already marked as done, yet a location that is
    // not installed shows the guard instead of the main content.
    EXPECT_EQ(model(true, false).content(), WindowContent::installGuard);
    model().onboardingShown();
    model().finishOnboarding();  // nothing to end under the guard
    EXPECT_EQ(model().content(), WindowContent::installGuard);
    // The choice is made again at once, and the flag set at the start leads to the main content
    // rather than to the onboarding.
    model().setInstalled(true);
    EXPECT_EQ(model().content(), WindowContent::main);
    EXPECT_EQ(connects, 0) << "the guard connects nothing";

    // The flag removed, a defaults change chooses again.
    defaults.remove("orvanel.onboardingDone");
    EXPECT_EQ(model().content(), WindowContent::onboarding);
}

}  // namespace
