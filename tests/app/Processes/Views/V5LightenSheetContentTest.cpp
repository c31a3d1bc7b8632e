/*
 * Pins down the values the lighten sheet draws from, with no window involved: which content a
 * phase selects, what the three step cards say, the countdown text, the colours, the fixed French
 * texts and the sheet height. Every expectation is a literal, so a changed wording, rounding or
 * limit shows up here. A phase is first reduced to a step by `sceneStep`, and that step, with an
 * optional progress, then decides the cards.
 */
#include "Processes/Views/V5LightenSheetContent.h"

#include "Design/V5/V5Status.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using Kind = V5LightenPhase::Kind;
using State = V5LightenStepState;
namespace Sheet = V5LightenSheetContent;
}  // namespace

TEST(V5LightenSheetContent, EachPhaseChoosesItsContent)
{
    // Each row holds a phase, the content it selects and the step its scene shows. Only the
    // scanning phases carry a step of their own; the others must fall back to `inventory`, and
    // idle shares the progress content with scanning.
    const std::vector<std::tuple<V5LightenPhase, V5LightenContent, V5LightenStep>> cases{
        {V5LightenPhase::scanning(V5LightenStep::inventory), V5LightenContent::progress, V5LightenStep::inventory},
        {V5LightenPhase::scanning(V5LightenStep::observation), V5LightenContent::progress, V5LightenStep::observation},
        {V5LightenPhase::scanning(V5LightenStep::crosscheck), V5LightenContent::progress, V5LightenStep::crosscheck},
        {V5LightenPhase::of(Kind::idle), V5LightenContent::progress, V5LightenStep::inventory},
        {V5LightenPhase::of(Kind::results), V5LightenContent::results, V5LightenStep::inventory},
        {V5LightenPhase::of(Kind::confirming), V5LightenContent::confirmation, V5LightenStep::inventory},
        {V5LightenPhase::of(Kind::closing), V5LightenContent::closing, V5LightenStep::inventory},
        {V5LightenPhase::of(Kind::report), V5LightenContent::report, V5LightenStep::inventory},
    };
    for (const auto& [phase, content, step] : cases) {
        EXPECT_EQ(Sheet::content(phase), content) << toString(phase.kind).toStdString();
        EXPECT_EQ(Sheet::sceneStep(phase), step) << toString(phase.kind).toStdString();
    }
}

TEST(V5LightenSheetContent, DuringTheObservationTheCardsAreDoneCurrentAndPending)
{
    const std::vector<V5LightenStepCard> cards = Sheet::stepCards(V5LightenStep::observation, 0.0);
    // Fatal on purpose: the indexing below would read past the end of a shorter vector.
    ASSERT_EQ(cards.size(), 3u);
    // Fields not named in the initializer keep their defaults, so comparing whole cards also
    // checks that a done or pending card has no bold title, detail or countdown set.
    EXPECT_EQ(cards[0],
              (V5LightenStepCard{
                  .step = V5LightenStep::inventory, .state = State::done, .title = u"Relevé de ce qui tourne"_s}));
    EXPECT_EQ(cards[1], (V5LightenStepCard{.step = V5LightenStep::observation,
                                           .state = State::current,
                                           .title = u"Observation du réseau et du disque"_s,
                                           .isStrong = true,
                                           .detail = u"On regarde qui transfère et qui écrit, pour ne jamais couper "
                                                     u"un travail en cours."_s,
                                           .countdown = u"3 s"_s}));
    EXPECT_EQ(cards[2], (V5LightenStepCard{
                            .step = V5LightenStep::crosscheck, .state = State::pending, .title = u"Recoupement"_s}));
    EXPECT_EQ(Sheet::sceneAccessibilityLabel(V5LightenStep::observation),
              u"Analyse en cours, étape 2 sur 3 : Observation du réseau et du disque"_s);
}

TEST(V5LightenSheetContent, IdleGlimpsesTheInventoryAsCurrent)
{
    // Goes through `sceneStep` as an idle sheet would, so the cards match a scan that is at its
    // first step but has no progress yet.
    const std::vector<V5LightenStepCard> cards =
        Sheet::stepCards(Sheet::sceneStep(V5LightenPhase::of(Kind::idle)), std::nullopt);
    EXPECT_EQ(cards[0].state, State::current);
    EXPECT_EQ(cards[0].detail, u"Tous les processus, y compris ceux qui n’ont pas de fenêtre."_s);
    EXPECT_EQ(cards[1].state, State::pending);
    EXPECT_EQ(cards[2].state, State::pending);
    EXPECT_EQ(Sheet::sceneAccessibilityLabel(V5LightenStep::inventory),
              u"Analyse en cours, étape 1 sur 3 : Relevé de ce qui tourne"_s);
    // The last step is the other end of the range: its own detail shows and the card before it has
    // turned to done.
    const std::vector<V5LightenStepCard> last = Sheet::stepCards(V5LightenStep::crosscheck, std::nullopt);
    EXPECT_EQ(last[2].detail, u"On écarte le système, vos apps ouvertes, et tout ce qui vient de bouger."_s);
    EXPECT_EQ(last[1].state, State::done);
}

TEST(V5LightenSheetContent, TheCountdownFollowsTheObservationWindow)
{
    // The expected texts fit the remaining part of a 3 s window rounded up: at 0.3 there are 2.1 s
    // left, shown as 3 s; at 0.5, 1.5 s gives 2 s; at 0.99, 0.03 s still gives 1 s. Without a
    // progress there is no text at all, rather than a zero.
    const std::vector<std::tuple<std::optional<double>, std::optional<QString>>> cases{
        {0.0, u"3 s"_s}, {0.3, u"3 s"_s}, {0.5, u"2 s"_s}, {0.99, u"1 s"_s}, {std::nullopt, std::nullopt}};
    for (const auto& [progress, text] : cases)
        EXPECT_EQ(Sheet::countdown(V5LightenStep::observation, V5LightenStep::observation, progress), text);
    // Being the current card is not enough: a step other than the observation has no countdown
    // even when a progress is passed.
    EXPECT_EQ(Sheet::countdown(V5LightenStep::inventory, V5LightenStep::inventory, 0.5), std::nullopt);
    EXPECT_EQ(Sheet::countdown(V5LightenStep::observation, V5LightenStep::crosscheck, 0.5), std::nullopt)
        << "only on the current card";
    for (const V5LightenStepCard& card : Sheet::stepCards(V5LightenStep::crosscheck, 0.5)) EXPECT_FALSE(card.countdown);
}

TEST(V5LightenSheetContent, TonesAreReadableOnTheSurfaceAndHairlinesOneDevicePixel)
{
    for (const V5DynColor& colour : {Sheet::readableAccent(), Sheet::readableGreen()}) {
        // 4.5 to 1 is the WCAG AA minimum for normal text. Each variant is measured against the
        // surface of its own appearance.
        EXPECT_GE(V5Color::contrastRatio(V5Color::relativeLuminance(colour.light),
                                         V5Color::relativeLuminance(V5Color::kSurfaceLight)),
                  4.5);
        EXPECT_GE(V5Color::contrastRatio(V5Color::relativeLuminance(colour.dark),
                                         V5Color::relativeLuminance(V5Color::kSurfaceDark)),
                  4.5);
        // The ratio is computed from the colour alone, so it holds on screen only if the text is
        // opaque; a translucent one would blend with the surface.
        EXPECT_EQ(colour.lightAlpha, 1.0);
    }
    EXPECT_NE(Sheet::readableAccent().light, Sheet::kAccent.light) << "the light accent is too pale as text";
    EXPECT_EQ(V5StatusMetrics::hairline(1), 1.0);
    EXPECT_EQ(V5StatusMetrics::hairline(2), 0.5);
    // A scale of 0 must not reach a division: 1 / 0 would give an infinite line width.
    EXPECT_EQ(V5StatusMetrics::hairline(0), 0.5) << "no screen: half a point";
}

TEST(V5LightenSheetContent, FixedTexts)
{
    EXPECT_EQ(Sheet::title(), u"Alléger l’ordinateur"_s);
    // Only the opening words are fixed, so the rest of the introduction can be reworded without
    // touching this test.
    EXPECT_TRUE(Sheet::introduction().startsWith(u"Orvanel cherche les programmes d’arrière-plan"_s));
    EXPECT_EQ(Sheet::closingTitle(), u"Chaque programme est vérifié une dernière fois"_s);
    EXPECT_EQ(Sheet::closingProgress(), u"En cours…"_s);
}

// The sheet keeps its height where the page has room, and gives up what the page lacks, down to a floor.
TEST(V5LightenSheetContent, TheSheetFitsThePageItIsShownOn)
{
    // Pairs of available height and resulting height. The sheet leaves 32 to the page and stays
    // between 360 and 600: 632 still gives the full 600, 631 gives 599, 392 gives exactly the
    // floor, and 200 stays at 360 although that is more than the page has. Zero or a negative
    // height gives the full 600 instead of the floor.
    const std::pair<double, double> cases[] = {
        {900, 600}, {632, 600}, {631, 599}, {464, 432}, {392, 360}, {200, 360}, {0, 600}, {-5, 600},
    };
    for (const auto& [available, height] : cases)
        EXPECT_EQ(V5LightenSheetContent::heightWithin(available), height) << available;
}
