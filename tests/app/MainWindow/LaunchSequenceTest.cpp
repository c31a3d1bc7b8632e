// What the window shows over its five inputs, and the start sequence's order and its warm-up 5 seconds later.

#include "MainWindow/LaunchSequence.h"

#include "ManualClock.h"

#include <QCoreApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct ContentCase {
    const char* name;
    WindowContentInputs inputs;
    WindowContent expected;
};

TEST(WindowContentChoice, FirstRuleThatHoldsWins)
{
    // The inputs are positional: installed, entreeEnCours, onboardingDone, secondGeneration,
    // secondGenerationOnboarding. Several rows satisfy more than one rule on purpose: the first
    // has entreeEnCours set as well, and must still give the install guard. Reordering the
    // struct's members would silently change what the rows mean.
    const std::vector<ContentCase> cases = {
        {"not installed beats every other value", {false, true, false, true, true}, WindowContent::installGuard},
        {"not installed, launch after onboarding", {false, false, true, true, true}, WindowContent::installGuard},
        {"first view right after onboarding", {true, true, true, true, true}, WindowContent::firstView},
        {"first view even before the flag is stored", {true, true, false, true, true}, WindowContent::firstView},
        {"second-generation onboarding", {true, false, false, true, true}, WindowContent::onboarding},
        {"onboarding switch off", {true, false, false, true, false}, WindowContent::firstGenerationOnboarding},
        {"both switches off", {true, false, false, false, false}, WindowContent::firstGenerationOnboarding},
        {"launch after onboarding", {true, false, true, true, true}, WindowContent::main},
        {"first-generation main", {true, false, true, false, false}, WindowContent::firstGenerationMain},
        {"onboarding switch alone does not pick main", {true, false, true, true, false}, WindowContent::main},
    };
    for (const ContentCase& c : cases) EXPECT_EQ(chooseWindowContent(c.inputs), c.expected) << c.name;
}

TEST(WindowContentChoice, OnboardingEndsThroughTheRightScreen)
{
    // Second generation: onFinish sets entreeEnCours then onboardingDone; fini clears entreeEnCours.
    WindowContentInputs second{.onboardingDone = false};
    // Members left out take their defaults, and this result depends on them: installed, no entry
    // under way, both switches on.
    ASSERT_EQ(chooseWindowContent(second), WindowContent::onboarding);
    // The order matters: with onboardingDone set first, a choice made between the two lines would
    // be the main content, ahead of the first view.
    second.entreeEnCours = true;
    second.onboardingDone = true;
    EXPECT_EQ(chooseWindowContent(second), WindowContent::firstView);
    second.entreeEnCours = false;
    EXPECT_EQ(chooseWindowContent(second), WindowContent::main);

    // First generation: onFinish only sets onboardingDone, so the main content follows directly.
    WindowContentInputs first{.onboardingDone = false, .secondGeneration = false, .secondGenerationOnboarding = false};
    ASSERT_EQ(chooseWindowContent(first), WindowContent::firstGenerationOnboarding);
    // entreeEnCours stays false throughout, so there is no moment at which the first view could be
    // chosen.
    first.onboardingDone = true;
    EXPECT_EQ(chooseWindowContent(first), WindowContent::firstGenerationMain);
}

class LaunchSequenceTest : public testing::Test {
protected:
    // Each step only appends its own name, so the log gives both which steps ran and in what
    // order. The lambdas capture the fixture, so a sequence built from them must not outlive it;
    // the tests keep theirs local.
    LaunchSequence::Steps recordingSteps()
    {
        return {
            .attachNotifier = [this] { log.push_back("attachNotifier"); },
            .connect = [this] { log.push_back("connect"); },
            .refreshAuthorization = [this] { log.push_back("refreshAuthorization"); },
            .setupMenuBar = [this] { log.push_back("setupMenuBar"); },
            .warmup = [this] { log.push_back("warmup"); },
        };
    }
    // Moves the manual clock, then lets the Qt event loop deliver what is pending, so five seconds
    // pass without any real waiting.
    void advance(std::chrono::duration<double> by)
    {
        clock.advance(by);
        QCoreApplication::processEvents();
    }

    ManualClock clock;
    std::vector<std::string> log;
};

TEST_F(LaunchSequenceTest, StepsRunInOrderAndTheWarmupFollowsFiveSecondsLater)
{
    LaunchSequence sequence(recordingSteps(), clock);
    sequence.mainContentShown();
    QCoreApplication::processEvents();
    EXPECT_THAT(log, ElementsAre("attachNotifier", "connect", "refreshAuthorization", "setupMenuBar"));

    log.clear();
    // Stops just short of the delay; the next 0.1 s brings the total to 5 s, where the warm-up is
    // due. The further 60 s show that it does not repeat.
    advance(4.9s);
    EXPECT_THAT(log, IsEmpty());
    advance(0.1s);
    EXPECT_THAT(log, ElementsAre("warmup"));
    advance(60s);
    EXPECT_THAT(log, ElementsAre("warmup"));
}

TEST_F(LaunchSequenceTest, EachShowingRunsTheSequenceAndAsksForTheWarmupAgain)
{
    // The store ignores a second warm-up; the sequence itself asks once per showing.
    LaunchSequence sequence(recordingSteps(), clock);
    sequence.mainContentShown();
    advance(2s);
    // The showings fall at 0 s and 2 s, so their warm-ups are due at 5 s and 7 s. The second
    // showing neither cancels nor postpones the first one's request.
    sequence.mainContentShown();
    // Drops the start steps of both showings, leaving only warm-ups to be counted.
    log.clear();
    advance(3s);
    EXPECT_THAT(log, ElementsAre("warmup"));
    advance(2s);
    EXPECT_THAT(log, ElementsAre("warmup", "warmup"));
}

TEST_F(LaunchSequenceTest, NoMenuBarPresenceSkipsThatStep)
{
    LaunchSequence::Steps steps = recordingSteps();
    // An empty step is passed over instead of being called, and the steps around it keep their
    // order.
    steps.setupMenuBar = nullptr;
    LaunchSequence sequence(std::move(steps), clock);
    sequence.mainContentShown();
    advance(5s);
    EXPECT_THAT(log, ElementsAre("attachNotifier", "connect", "refreshAuthorization", "warmup"));
}

TEST_F(LaunchSequenceTest, NoWarmupOnceTheSequenceIsGone)
{
    {
        // The inner scope destroys the sequence while its warm-up is still pending. Advancing to
        // 10 s, well past the due time, must then call nothing.
        LaunchSequence sequence(recordingSteps(), clock);
        sequence.mainContentShown();
    }
    log.clear();
    advance(10s);
    EXPECT_THAT(log, IsEmpty());
}

}  // namespace
