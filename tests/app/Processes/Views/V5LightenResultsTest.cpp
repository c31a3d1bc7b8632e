/*
 * Checks what the results list shows for a scan result: its families, the family buttons, the
 * tally of ticks, the empty state, the rows and the caution note. The functions take the result,
 * often as an optional, and the set of ticked ids as plain values and give back new values, so
 * each test builds its input and compares. Ticks refer to candidates by group id, the link between
 * the grouped sections, the selection and the tally.
 */
#include "Processes/Views/V5LightenPresentation.h"
#include "Processes/Views/V5LightenResults.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {
using Category = SafeToCloseCategory;

// The id is "orphan_" plus the name whatever the category, so it says nothing about the family,
// and names must differ within one result. The default size makes totals easy to follow: five
// candidates weigh 500,000,000 bytes.
SafeToCloseCandidate candidate(const QString& name, Category category, std::uint64_t bytes = 100'000'000)
{
    return SafeToCloseCandidate{.group = ProcessGroup{.id = u"orphan_"_s + name, .displayName = name},
                                .reason = u"Tourne sans fenêtre."_s,
                                .ramBytes = bytes,
                                .category = category};
}

// Families out of order in the result: updater, dormant, orphan, leftover, orphan.
ScanResult mixed()
{
    // The two orphans stand apart, with a leftover between them, so a grouping that merely joined
    // neighbours would fail.
    return ScanResult{.candidates = {candidate(u"upd"_s, Category::updater), candidate(u"sleepy"_s, Category::dormant),
                                     candidate(u"o1"_s, Category::orphan), candidate(u"left"_s, Category::leftover),
                                     candidate(u"o2"_s, Category::orphan)},
                      .networkMeasured = false};
}

// Keeps the order of the section's items, which the grouping test relies on.
QStringList ids(const V5LightenResults::Section& section)
{
    QStringList result;
    for (const SafeToCloseCandidate& c : section.items) result << c.group.id;
    return result;
}
}  // namespace

TEST(LightenResultsFamilies, FixedOrderResultOrderInsideNoEmptyFamily)
{
    const std::vector<V5LightenResults::Section> sections = V5LightenResults::groupedCandidates(mixed());
    ASSERT_EQ(sections.size(), 4u);
    // The section's id is the singular family name without a count, even though this family holds
    // two candidates.
    EXPECT_EQ(sections[0].id(), u"Orphelin"_s);
    EXPECT_EQ(ids(sections[0]), (QStringList{u"orphan_o1"_s, u"orphan_o2"_s}));
    EXPECT_EQ(sections[1].id(), u"Reliquat"_s);
    EXPECT_EQ(sections[2].id(), u"Endormi"_s);
    EXPECT_EQ(sections[3].id(), u"Vérificateur de mise à jour"_s);

    // One candidate gives one section, not four with three empty. An absent result gives none at
    // all.
    const ScanResult oneFamily{.candidates = {candidate(u"a"_s, Category::dormant)}, .networkMeasured = true};
    const std::vector<V5LightenResults::Section> single = V5LightenResults::groupedCandidates(oneFamily);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(V5LightenPresentation::categoryHeading(single[0].category, 1), u"Endormi · 1"_s);
    EXPECT_TRUE(V5LightenResults::groupedCandidates(std::nullopt).empty());
}

TEST(LightenResultsFamilies, TheFamilyButtonTicksTheRestOrUnticksTheWholeFamily)
{
    const std::vector<V5LightenResults::Section> sections = V5LightenResults::groupedCandidates(mixed());
    // Index 0 holds the orphans because of the fixed family order, not their place in the result.
    const V5LightenResults::Section& orphans = sections[0];
    // The ticks before the press, the label the button shows for them, and the ticks after it.
    struct Case {
        std::set<QString> before;
        QString label;
        std::set<QString> after;
    };
    for (const Case& c : std::vector<Case>{
             {{}, u"Tous ceux-là"_s, {u"orphan_o1"_s, u"orphan_o2"_s}},
             // Partly ticked: the missing one is added, the others stay.
             {{u"orphan_o1"_s, u"orphan_left"_s},
              u"Tous ceux-là"_s,
              {u"orphan_o1"_s, u"orphan_o2"_s, u"orphan_left"_s}},
             // All of the family: only the family goes.
             {{u"orphan_o1"_s, u"orphan_o2"_s, u"orphan_left"_s}, u"Aucun de ceux-là"_s, {u"orphan_left"_s}},
         }) {
        EXPECT_EQ(V5LightenResults::familyButtonLabel(orphans, c.before), c.label);
        // toggled() returns the new set and leaves the given one as it was. It may add or remove
        // ids of this family only: orphan_left, a leftover, survives both directions.
        EXPECT_EQ(V5LightenResults::toggled(orphans, c.before), c.after);
    }
}

TEST(LightenResultsTally, FigureSummaryAndButtons)
{
    const ScanResult result = mixed();
    // The byte total comes from the caller and is not worked out from the ticked ids, so it must
    // be passed to match them.
    const V5LightenResults::Tally none = V5LightenResults::tally(result, {}, 0);
    EXPECT_FALSE(none.isLit);
    EXPECT_EQ(none.figure, V5LightenPresentation::memorySize(0));
    EXPECT_EQ(none.summary, u"Aucun processus sélectionné"_s);
    EXPECT_TRUE(none.selectAllEnabled);
    EXPECT_FALSE(none.deselectAllEnabled);

    std::set<QString> everything;
    for (const SafeToCloseCandidate& c : result.candidates) everything.insert(c.group.id);
    // With all five ticked there is nothing left to select, so the two buttons swap their enabled
    // state. The total is 5 × 100,000,000.
    const V5LightenResults::Tally all = V5LightenResults::tally(result, everything, 500'000'000);
    EXPECT_TRUE(all.isLit);
    EXPECT_FALSE(all.selectAllEnabled);
    EXPECT_TRUE(all.deselectAllEnabled);
    EXPECT_EQ(all.summary, V5LightenPresentation::selectionSummary(5, 500'000'000));
    for (const V5LightenResults::Section& section : V5LightenResults::groupedCandidates(result))
        EXPECT_EQ(V5LightenResults::familyButtonLabel(section, everything), u"Aucun de ceux-là"_s);

    // An absent result counts as fully ticked, which keeps the button disabled.
    EXPECT_FALSE(V5LightenResults::tally(std::nullopt, {}, 0).selectAllEnabled);  // no result: 0 of 0
}

TEST(LightenResultsEmpty, SettledOrTooEarly)
{
    // The argument chooses between a final answer, which offers no action, and one given too
    // early, which offers to search again.
    const V5LightenResults::EmptyState settled = V5LightenResults::emptyState(true);
    EXPECT_EQ(settled.title, u"Rien à alléger"_s);
    EXPECT_TRUE(settled.actionLabel.isEmpty());
    const V5LightenResults::EmptyState early = V5LightenResults::emptyState(false);
    EXPECT_EQ(early.title, u"Trop tôt pour conclure"_s);
    EXPECT_EQ(early.actionLabel, u"Relancer la recherche"_s);
    EXPECT_FALSE(V5LightenResults::hasCandidates(std::nullopt));
    // A result that exists but holds no candidate counts the same as no result.
    EXPECT_FALSE(V5LightenResults::hasCandidates(ScanResult{}));
    EXPECT_TRUE(V5LightenResults::hasCandidates(mixed()));
}

TEST(LightenResultsRows, SelectedLookAndSpokenLabel)
{
    const SafeToCloseCandidate row = candidate(u"rsync"_s, Category::leftover, 1'500'000'000);
    EXPECT_TRUE(V5LightenResults::isSelected(row, {u"orphan_rsync"_s}));
    EXPECT_FALSE(V5LightenResults::isSelected(row, {u"orphan_other"_s}));
    // The spoken label joins name, size and reason in one text, with a full stop between the size
    // and the reason.
    EXPECT_EQ(V5LightenResults::rowAccessibilityLabel(row),
              u"rsync, "_s + V5LightenPresentation::memorySize(1'500'000'000) + u". Tourne sans fenêtre."_s);
}

TEST(V5LightenResults, TheNoteSaysWhatCouldNotBeRead)
{
    EXPECT_EQ(V5LightenResults::cautionNote(std::nullopt), std::nullopt);
    // The same result is changed step by step: all read gives no note, then unread facts, then an
    // unmeasured network on top.
    ScanResult result{.candidates = {}, .networkMeasured = true, .factsRead = true};
    EXPECT_EQ(V5LightenResults::cautionNote(result), std::nullopt);
    result.factsRead = false;
    EXPECT_EQ(V5LightenResults::cautionNote(result),
              u"Une partie de votre session n’a pas pu être lue : par prudence, rien n’est coché d’office. Chaque "
              u"processus est de toute façon re-vérifié juste avant d’être fermé."_s);
    // The facts are still marked unread here, so this also shows that the network note comes first
    // when both apply.
    result.networkMeasured = false;
    EXPECT_EQ(V5LightenResults::cautionNote(result), V5LightenResults::networkNote());
}
