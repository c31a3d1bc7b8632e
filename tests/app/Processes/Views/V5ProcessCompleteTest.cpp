/*
 * Checks the functions that turn process data and a window size into what the full process page
 * shows, without building any widget. A presentation supplies ranks and a separate list supplies
 * process groups, and the inspector joins the two by id, so the helpers here give both the same id
 * for the same name. Register tests follow a search from raw text through the filtered ranks to
 * the count and the empty state. Inspector tests go from a selected id to its explanation,
 * identity rows and quit label. User-visible French strings are compared literally, so rewording
 * one means editing it here too.
 */
#include "Processes/Views/V5ProcessComplete.h"

#include "CountText.h"
#include "Processes/ProcessKnowledgeBase.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {
// The id prefix must stay the same as in group(), because inspected() is tested with ids such as
// "orphan_rsync" that have to be found in both lists.
V5ProcessRank rank(const QString& name, double share = 0.1, std::optional<QString> reason = std::nullopt)
{
    return V5ProcessRank{.id = u"orphan_"_s + name,
                         .name = name,
                         .cpuShare = share,
                         .cost = u"3 % · 0,1 Go"_s,
                         .reason = std::move(reason),
                         .safeAction = V5ProcessAction::quit(u"Fermer"_s)};
}

// Reduces ranks to their names in the order given, so one list comparison checks both which ranks
// were kept and how they are ordered.
QStringList names(const std::vector<V5ProcessRank>& ranks)
{
    QStringList result;
    for (const V5ProcessRank& r : ranks) result << r.name;
    return result;
}

// Builds the group that pairs with rank(name) through the shared "orphan_" id. With no children it
// stands for a group whose processes are all gone.
ProcessGroup group(const QString& name, std::vector<SystemProcess> children = {})
{
    return ProcessGroup{.id = u"orphan_"_s + name, .displayName = name, .children = std::move(children)};
}
}  // namespace

TEST(ProcessCompleteLayout, WidthsAndPanelHeights)
{
    // At 924 wide, 64 goes to the side paddings and 16 to the gap between columns, which leaves
    // 844 to split 8 to 4. One unit less, at 923, switches to the stacked layout, where the
    // register takes the full 923 - 64 = 859.
    const V5ProcessComplete::Layout wide = V5ProcessComplete::layout(924, 600);
    EXPECT_TRUE(wide.isWide);
    EXPECT_DOUBLE_EQ(wide.panelHeight, 460);  // 600 less the two paddings, the work bar and the gap
    EXPECT_DOUBLE_EQ(wide.registerWidth, 844.0 * 8 / 12);
    EXPECT_DOUBLE_EQ(wide.inspectorWidth, 844.0 * 4 / 12);
    EXPECT_DOUBLE_EQ(wide.registerHeight, 460);
    EXPECT_DOUBLE_EQ(wide.inspectorHeight, 460 - 86);  // the assistant's corner stays free

    // A height of 400 less the same 140 would give 260, so the floor of 280 applies. The stacked
    // parts then come to 162.4 for the register, 16 for the gap and 101.6 for the inspector, which
    // add up to 280 again.
    const V5ProcessComplete::Layout narrow = V5ProcessComplete::layout(923, 400);
    EXPECT_FALSE(narrow.isWide);
    EXPECT_DOUBLE_EQ(narrow.panelHeight, 280);  // never lower
    EXPECT_DOUBLE_EQ(narrow.registerWidth, 859);
    EXPECT_DOUBLE_EQ(narrow.registerHeight, 280 * 0.58);
    EXPECT_DOUBLE_EQ(narrow.inspectorHeight, 280 * 0.42 - 16);
    EXPECT_DOUBLE_EQ(narrow.registerHeight + 16 + narrow.inspectorHeight, narrow.panelHeight);
}

TEST(ProcessCompleteRegister, SearchTrimsFindsInAnyCaseAndKeepsTheOrder)
{
    // The names are deliberately out of alphabetical order, with rsync second, so a filter that
    // sorted its result would fail the blank search that returns all four.
    const std::vector<V5ProcessRank> ranks{rank(u"campfire"_s), rank(u"rsync"_s), rank(u"Firelight"_s),
                                           rank(u"FIREWALL"_s)};
    struct Case {
        QString search;
        QStringList expected;
        QString count;
    };
    // A search of spaces alone is trimmed to nothing and filters nothing out, hence four programs.
    // "fire" also matches inside a name, as in campfire, so a match need not start the word.
    for (const Case& c : std::vector<Case>{
             {u" fire "_s, {u"campfire"_s, u"Firelight"_s, u"FIREWALL"_s}, u"3 programmes"_s},
             {u"\tFIRE"_s, {u"campfire"_s, u"Firelight"_s, u"FIREWALL"_s}, u"3 programmes"_s},
             {u"   "_s, {u"campfire"_s, u"rsync"_s, u"Firelight"_s, u"FIREWALL"_s}, u"4 programmes"_s},
             {u"rsy"_s, {u"rsync"_s}, u"1 programme"_s},
             {u"zzz"_s, {}, u"0 programme"_s},
             {u"fire light"_s, {}, u"0 programme"_s},  // the whole text, not its words
         }) {
        const std::vector<V5ProcessRank> found = V5ProcessComplete::filtered(ranks, c.search);
        EXPECT_EQ(names(found), c.expected) << c.search.toStdString();
        // The count is fed from the filtered list, not the full one. Zero takes the singular, as
        // French does, and the plural starts at two.
        EXPECT_EQ(V5ProcessComplete::countText(found.size()), c.count) << c.search.toStdString();
    }
    EXPECT_EQ(V5ProcessComplete::countText(2), u"2 programmes"_s);
}

TEST(ProcessCompleteRegister, EmptyStatesRepeatTheTrimmedSearch)
{
    // A blank search means that nothing was filtered away, so the text speaks of an empty reading
    // and not of a search without result.
    EXPECT_EQ(V5ProcessComplete::emptyState(u"  "_s),
              (V5ProcessComplete::EmptyState{u"Aucun programme suivi"_s, u"Le relevé n’a encore rien retenu."_s}));
    const V5ProcessComplete::EmptyState none = V5ProcessComplete::emptyState(u"  zzz\t"_s);
    EXPECT_EQ(none.title, u"Aucun résultat"_s);
    EXPECT_EQ(none.message, u"Aucun programme suivi ne porte « zzz ». Les composants du système sont masqués tant "
                            u"que leur commutateur est fermé."_s);
}

TEST(ProcessCompleteRegister, RowsCarryDormancyReasonAndSelection)
{
    // Dormancy is what sets a status on the row: this rank shows suspended, while the busy one
    // below has no status at all. A rank without a reason gives an empty subtitle.
    V5ProcessRank dormant = rank(u"rsync"_s);
    dormant.isDormant = true;
    const V5ProcessComplete::Row quiet = V5ProcessComplete::row(dormant, u"orphan_other"_s);
    EXPECT_EQ(quiet.status, V5Status::suspended);
    EXPECT_TRUE(quiet.subtitle.isEmpty());
    EXPECT_FALSE(quiet.isSelected);
    EXPECT_EQ(quiet.trailing, u"3 % · 0,1 Go"_s);

    // Selection compares the rank's id with the selected id, so "orphan_tar" selects this row and
    // "orphan_other" left the previous one unselected.
    const V5ProcessComplete::Row busy = V5ProcessComplete::row(rank(u"tar"_s, 0.3, u"Travaille"_s), u"orphan_tar"_s);
    EXPECT_FALSE(busy.status.has_value());
    EXPECT_EQ(busy.subtitle, u"Travaille"_s);
    EXPECT_TRUE(busy.isSelected);
}

TEST(ProcessCompleteInspector, TheDetailNeedsTheRankAndTheGroup)
{
    V5ProcessPresentation presentation;
    presentation.ranks = {rank(u"tar"_s), rank(u"rsync"_s)};
    const std::vector<ProcessGroup> groups{group(u"tar"_s), group(u"rsync"_s)};
    // Both lists are filled here, so the missing selection alone is what withholds the detail.
    EXPECT_FALSE(V5ProcessComplete::inspected(presentation, groups, std::nullopt));
    EXPECT_EQ(V5ProcessComplete::inspected(presentation, groups, u"orphan_rsync"_s)->rank.name, u"rsync"_s);
    // Gone from the ranks, or from the groups: the summary; the same id coming back brings the detail back.
    EXPECT_FALSE(V5ProcessComplete::inspected(presentation, groups, u"orphan_gone"_s));
    // Only tar's group is passed while rsync is still ranked, which shows that a rank without its
    // group is not enough.
    EXPECT_FALSE(V5ProcessComplete::inspected(presentation, {groups.front()}, u"orphan_rsync"_s));
    presentation.ranks = {rank(u"tar"_s)};
    EXPECT_FALSE(V5ProcessComplete::inspected(presentation, groups, u"orphan_rsync"_s));
    presentation.ranks.push_back(rank(u"rsync"_s));
    EXPECT_TRUE(V5ProcessComplete::inspected(presentation, groups, u"orphan_rsync"_s));
}

// The inspector addresses the user as "vous": a row written with "tu" shows its formal wording.
TEST(ProcessCompleteInspector, ExplanationAddressesTheUserAsVous)
{
    EXPECT_EQ(V5ProcessComplete::explanation(u"ibus-daemon"_s).text,
              u"ibus-daemon gère votre méthode de saisie au clavier (accents, emojis, autres alphabets). Votre session "
              u"le relance si vous l'arrêtez."_s);
    // The table is asked for the lower-case name and the page for the capitalised one, so this
    // also covers matching in any letter case.
    const auto entry = ProcessKnowledgeBase::lookup(u"spotlight"_s);
    EXPECT_EQ(V5ProcessComplete::explanation(u"Spotlight"_s).text, entry->explanationFormal);
    // Proves that this row really has two wordings; if they were equal, the check above would pass
    // with the informal text as well.
    EXPECT_NE(V5ProcessComplete::explanation(u"Spotlight"_s).text, entry->explanation);
}

TEST(ProcessCompleteInspector, ExplanationBadgeFollowsTheRisk)
{
    // Walks the whole knowledge table, so a row added there is covered without touching this test.
    // The switch has no default, so a new KillRisk value needs its own case here to have its badge
    // checked.
    for (const ProcessKnowledgeRow& row : ProcessKnowledgeBase::rows()) {
        const QString name = QString::fromUtf8(row.name).toUpper();  // another letter case
        const V5ProcessComplete::Explanation found = V5ProcessComplete::explanation(name);
        // Stops the test at the first name that is not found, before its risk is read from the
        // lookup result below.
        ASSERT_TRUE(found.isFound) << row.name;
        switch (ProcessKnowledgeBase::lookup(name)->risk) {
        case KillRisk::safe:
            EXPECT_EQ(found.badge, V5Status::ok);
            EXPECT_EQ(found.badgeText, u"Peut être arrêté"_s);
            break;
        case KillRisk::userChoice:
            EXPECT_EQ(found.badge, V5Status::info);
            EXPECT_EQ(found.badgeText, u"App utilisateur"_s);
            break;
        case KillRisk::systemCritical:
            EXPECT_EQ(found.badge, V5Status::locked);
            EXPECT_EQ(found.badgeText, u"Ne pas arrêter"_s);
            break;
        }
    }
    const V5ProcessComplete::Explanation missing = V5ProcessComplete::explanation(u"no-such-program"_s);
    EXPECT_FALSE(missing.isFound);
    EXPECT_FALSE(missing.badge.has_value());
    EXPECT_TRUE(missing.text.startsWith(u"Ce programme n’est pas dans la base locale. Orvanel peut l’expliquer"_s));
}

TEST(ProcessCompleteInspector, IdentityRowsAndPath)
{
    const Date start(10'000);
    // A group without processes keeps only its count row, and its path is absent. That differs
    // from a group whose first process has no known path, which shows a dash.
    const ProcessGroup empty = group(u"ghost"_s);
    EXPECT_EQ(V5ProcessComplete::identityRows(empty, start),
              (std::vector<V5ProcessComplete::IdentityRow>{{u"Processus"_s, u"0"_s}}));
    EXPECT_FALSE(V5ProcessComplete::identityPath(empty).has_value());

    // The first process speaks for the group: its PID and owner fill the rows, and its empty path
    // gives the dash although the second process has one.
    const ProcessGroup pathless =
        group(u"tar"_s, {SystemProcess{.pid = 42, .name = "tar", .ownerName = "ana", .startTime = start},
                         SystemProcess{.pid = 43, .name = "tar", .path = "/usr/bin/tar"}});
    EXPECT_EQ(V5ProcessComplete::identityPath(pathless), u"—"_s);
    struct Case {
        double elapsed;
        QString uptime;
    };
    // Two units are shown at most, and hours are the largest: 90,061 s is 25 h, 1 min and 1 s,
    // shown as "25 h 1 min" without days or the last second. A start later than now, here by one
    // second, gives a dash instead of a negative duration.
    for (const Case& c : std::vector<Case>{{59, u"59 s"_s},
                                           {60, u"1 min 0 s"_s},
                                           {3'599, u"59 min 59 s"_s},
                                           {3'600, u"1 h 0 min"_s},
                                           {90'061, u"25 h 1 min"_s},
                                           {-1, u"—"_s}}) {
        const std::vector<V5ProcessComplete::IdentityRow> rows =
            V5ProcessComplete::identityRows(pathless, Date(start.secondsSinceReference() + c.elapsed));
        EXPECT_EQ(rows, (std::vector<V5ProcessComplete::IdentityRow>{{u"Processus"_s, u"2"_s},
                                                                     {u"PID"_s, u"42"_s},
                                                                     {u"Propriétaire"_s, u"ana"_s},
                                                                     {u"Démarré"_s, c.uptime}}))
            << c.elapsed;
    }
}

TEST(ProcessCompleteInspector, QuitOrTheSystemSentence)
{
    EXPECT_EQ(V5ProcessComplete::quitLabel(rank(u"tar"_s)), u"Fermer"_s);
    // An inspect-only action and no action at all are treated alike: neither yields a label, so no
    // quit button can be named for them.
    V5ProcessRank inspectOnly = rank(u"systemd"_s);
    inspectOnly.safeAction = V5ProcessAction::inspectOnly();
    EXPECT_FALSE(V5ProcessComplete::quitLabel(inspectOnly).has_value());
    inspectOnly.safeAction.reset();
    EXPECT_FALSE(V5ProcessComplete::quitLabel(inspectOnly).has_value());
    EXPECT_EQ(V5ProcessComplete::systemComponentSentence(), u"Composant du système : aucune sortie n’est proposée."_s);
}

TEST(ProcessCompleteInspector, TheSummaryNamesTheFirstOfTheRanking)
{
    EXPECT_FALSE(V5ProcessComplete::leadingProgram(V5ProcessPresentation{}).has_value());
    V5ProcessPresentation tie;
    // With zeta and beta tied at 0.4, beta is chosen although zeta stands first in the vector, so
    // position does not decide. Alpha comes earlier in the alphabet but loses on its share of 0.1.
    tie.ranks = {rank(u"zeta"_s, 0.4), rank(u"beta"_s, 0.4), rank(u"alpha"_s, 0.1)};
    EXPECT_EQ(V5ProcessComplete::leadingProgram(tie)->name, u"beta"_s);
}
