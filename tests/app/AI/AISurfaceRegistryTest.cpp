// The registry asks the page on screen first and the overview second, and merges their facts.

#include "AI/AISurfaceRegistry.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {
// Checks who is asked, in what order and how often. Scripted returns whatever a test puts in its
// fields and counts the calls, while PlainPage keeps the inherited resolution. The registry takes
// the first answer it gets, from the page or else from the overview, and joins the facts of both.
// The counters are mutable because the overridden methods are const.
class Scripted final : public AISurface {
public:
    std::vector<CitedMetric> facts;
    std::optional<ResolvedAction> answer;
    mutable int asked = 0;
    mutable int summaries = 0;

    std::vector<CitedMetric> aiContextSummary() const override
    {
        ++summaries;
        return facts;
    }
    std::optional<ResolvedAction> resolve(const AIAction&) const override
    {
        ++asked;
        return answer;
    }
};

// A page using the protocol's default resolution.
class PlainPage final : public AISurface {
public:
    std::vector<CitedMetric> aiContextSummary() const override { return {}; }
};
}  // namespace

TEST(AISurfaceRegistry, ANoteFromThePageStopsTheSearch)
{
    Scripted page, overview;
    page.answer = ResolvedAction::note(u"non"_s);
    overview.answer = ResolvedAction::navigate(OrvanelModule::storage);
    AISurfaceRegistry registry{.active = &page, .overview = &overview};
    EXPECT_EQ(registry.resolve(AIAction::navigate(u"network"_s)), ResolvedAction::note(u"non"_s));
    // A note counts as an answer, so the overview is not even asked.
    EXPECT_EQ(overview.asked, 0);

    // With nullopt the page leaves the action open, and the search goes on to the overview.
    page.answer.reset();
    EXPECT_EQ(registry.resolve(AIAction::clean(u"cache"_s)), ResolvedAction::navigate(OrvanelModule::storage));
    overview.answer.reset();
    EXPECT_EQ(registry.resolve(AIAction::clean(u"cache"_s)), std::nullopt);
    // A registry with no surface set must also answer nullopt.
    EXPECT_EQ(AISurfaceRegistry{}.resolve(AIAction::clean(u"cache"_s)), std::nullopt);
}

TEST(AISurfaceRegistry, TheOverviewAsActivePageIsAskedAndListedOnce)
{
    Scripted overview;
    overview.facts = {{u"Score"_s, u"80"_s}};
    AISurfaceRegistry registry{.active = &overview, .overview = &overview};
    EXPECT_EQ(registry.resolve(AIAction::kill(u"x"_s)), std::nullopt);
    // Both roles hold the same surface, which must count as one: asked once, though it gave no
    // answer.
    EXPECT_EQ(overview.asked, 1);
    EXPECT_EQ(registry.contextSummary(), overview.facts);
    EXPECT_EQ(overview.summaries, 1);
}

TEST(AISurfaceRegistry, FirstFactOfALabelWinsInItsPlace)
{
    Scripted page, overview;
    page.facts = {{u"CPU"_s, u"page"_s}, {u"Disque"_s, u"12 Go"_s}};
    // "CPU" repeats a label of the page and is dropped, so the page's value stays. Labels are
    // compared with their case, so "cpu" is another label and is added at the end.
    overview.facts = {{u"Score"_s, u"80"_s}, {u"CPU"_s, u"overview"_s}, {u"cpu"_s, u"other label"_s}};
    AISurfaceRegistry registry{.active = &page, .overview = &overview};
    EXPECT_EQ(
        registry.contextSummary(),
        (std::vector<CitedMetric>{
            {u"CPU"_s, u"page"_s}, {u"Disque"_s, u"12 Go"_s}, {u"Score"_s, u"80"_s}, {u"cpu"_s, u"other label"_s}}));
}

TEST(AISurface, DefaultResolutionOpensPagesThatExistAndLeavesTheRest)
{
    const PlainPage page;
    EXPECT_EQ(page.resolve(AIAction::navigate(u"storage"_s)), ResolvedAction::navigate(OrvanelModule::storage));
    // A known key whose page cannot be opened gets its own note. "Storage" with a capital is not a
    // known key, so it gets the other one.
    EXPECT_EQ(page.resolve(AIAction::navigate(u"devCockpit"_s)),
              ResolvedAction::note(u"Cette page n'est pas disponible pour l'instant."_s));
    EXPECT_EQ(page.resolve(AIAction::navigate(u"Storage"_s)), ResolvedAction::note(u"Je ne connais pas cette page."_s));
    // Anything but navigation is left unanswered, so a registry can pass it on to the next
    // surface.
    EXPECT_EQ(page.resolve(AIAction::kill(u"Safari"_s)), std::nullopt);
    EXPECT_EQ(page.resolve(AIAction::clean(u"cache"_s)), std::nullopt);
    EXPECT_EQ(page.resolve(AIAction::reveal(u"/tmp"_s)), std::nullopt);
}
