// The first-generation process page's complete list without a window: the search rule, the empty texts, a row's
// processor figure and the unfolded row's process lines.

#include "Processes/Views/ProcessLumenoList.h"
#include "Processes/Views/ProcessLumenoRowLook.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace ProcessLumenoList;

namespace {
// Only these four fields are filled in; the path and the owner's uid keep their defaults, so a
// test that depends on them sets them on the returned value.
SystemProcess process(std::int32_t pid, std::string name, double cpu)
{
    return SystemProcess{.pid = pid, .name = std::move(name), .cpuPercent = cpu, .ownerName = "ana"};
}
// The id is "orphan_" followed by the name, which is why the pin sets and tap tests below spell
// ids such as "orphan_Deux".
ProcessGroup group(const QString& name, std::vector<SystemProcess> children)
{
    return ProcessGroup{.id = u"orphan_"_s + name, .displayName = name, .children = std::move(children)};
}
}  // namespace

TEST(ProcessLumenoSearch, TrimmedLowerCaseComposedSubstringOfAGroupOrProcessName)
{
    // The third group has no process, so it can match by its displayed name alone; "atelier-rendu"
    // gives the first one a word its group name lacks.
    const std::vector<ProcessGroup> groups{group(u"Atelier"_s, {process(1, "atelier-rendu", 0)}),
                                           group(u"Éditeur"_s, {process(2, "editeur", 0)}), group(u"Café"_s, {})};
    // Returns the displayed names in the order filtered() hands the groups back, so each check
    // covers both the choice and the order.
    const auto ids = [&](const QString& query) {
        QStringList list;
        for (const ProcessGroup& g : filtered(groups, query)) list << g.displayName;
        return list;
    };
    EXPECT_EQ(ids(u"  \tATEL "_s), QStringList{u"Atelier"_s}) << "spaces and capitals";
    EXPECT_EQ(ids(u"rendu"_s), QStringList{u"Atelier"_s}) << "a process's name";
    EXPECT_EQ(ids(u"éditeur"_s), QStringList{u"Éditeur"_s});
    EXPECT_EQ(ids(u"cafe"_s), QStringList{}) << "an accent is not ignored";
    // The query holds a plain e followed by a combining acute accent. Composed, the pair becomes
    // the single letter é and matches "Café"; compared without composing, the two spellings would
    // differ.
    EXPECT_EQ(ids(u"cafe\u0301"_s), QStringList{u"Café"_s}) << "a decomposed accent is the same letter";
    EXPECT_EQ(ids(u"   "_s).size(), 3) << "only spaces let all through";
    // The last space goes, but the line break before it ends the trimming. QString::trimmed()
    // would also remove the break and give "a", so it cannot stand in for this rule.
    EXPECT_EQ(needle(u" a\n "_s), u"a\n"_s) << "line breaks stay";

    // The message quotes the raw query, not the trimmed needle: the two leading spaces and the
    // trailing one add to the space the sentence puts inside each quotation mark.
    EXPECT_EQ(emptyText(u"  zzz "_s), u"Rien ne s'appelle «   zzz  » ici."_s) << "the query as typed";
    // A query of spaces counts as no query, in step with the search, which lets every group
    // through for it.
    EXPECT_EQ(emptyText(u"  "_s), u"Rien dans cette famille pour l'instant."_s);
    // The unread state wins over the query: an empty one and a real one give the same sentence.
    for (const QString& query : {QString(), u"atelier"_s})
        EXPECT_EQ(emptyText(query, /*unread=*/true), u"Apps ouvertes non lues — liste des fenêtres indisponible"_s)
            << "no claim that nothing by that name is open";
}

TEST(ProcessLumenoSearch, FiguresAndProcessLines)
{
    EXPECT_EQ(cpuText(group(u"a"_s, {process(1, "a", 0.4)})), u"0 %"_s);
    // The children are added before rounding: 0.25 + 0.25 = 0.5, shown as 1. Rounding each child
    // first would give 0.
    EXPECT_EQ(cpuText(group(u"a"_s, {process(1, "a", 0.25), process(2, "a", 0.25)})), u"1 %"_s);
    EXPECT_EQ(cpuText(group(u"a"_s, {process(1, "a", 137.6)})), u"138 %"_s);
    EXPECT_EQ(cpuText(group(u"a"_s, {})), u"0 %"_s);

    std::vector<SystemProcess> twelve;
    // The load cycles through 0, 1, 2, so pids 102, 105, 108 and 111 use 2 and pids 101, 104, 107
    // and 110 use 1. Those eight fill the list and the four idle ones are cut.
    for (int i = 0; i < 12; ++i) twelve.push_back(process(100 + i, "p", i % 3));
    const std::vector<SystemProcess> lines = processLines(group(u"p"_s, twelve));
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].pid, 102) << "highest first, equal ones in their order";
    EXPECT_EQ(lines[1].pid, 105);
    // The fifth line is the first process of load 1, after the four of load 2. The sort has to be
    // stable for 101 to come before 104.
    EXPECT_EQ(lines[4].pid, 101);
    EXPECT_TRUE(processLines(group(u"p"_s, {})).empty());

    // An unfolded process keeps one decimal, with a decimal comma, where the group's own figure is
    // whole.
    EXPECT_EQ(processCpuText(0.0), u"0,0 %"_s);
    EXPECT_EQ(processCpuText(3.46), u"3,5 %"_s);
    EXPECT_EQ(processOwnerText(process(42, "p", 0)), u"pid 42 · ana"_s);
}

TEST(ProcessLumenoSimpleList, WatchedPinnedAndByCostSections)
{
    // With this rule a process of uid 1000 outside /usr/ is the user's, while one of uid 0 is not.
    const SystemProcessRule rule{.userUid = 1000, .userAppPathPrefixes = {}, .systemPathPrefixes = {"/usr/"}};
    SystemProcess user = process(1, "a", 0);
    user.ownerUID = 1000;
    user.path = "/opt/a";
    SystemProcess system = process(2, "s", 0);
    system.ownerUID = 0;
    ClassifiedSnapshot snapshot;
    // The position matters: the watch below is taken from snapshot.apps[2], which is "Trois".
    snapshot.apps = {group(u"Un"_s, {user}), group(u"Deux"_s, {system}), group(u"Trois"_s, {user}),
                     group(u"Quatre"_s, {user})};
    const ProcessGroup background = group(u"Tâche"_s, {user});
    snapshot.background = {background};
    const auto names = [](const std::vector<ProcessGroup>& groups) {
        QStringList list;
        for (const ProcessGroup& g : groups) list << g.displayName;
        return list;
    };
    // "Deux" is pinned but has no user process: it is listed by cost. "Trois" is pinned and watched: once, watched.
    const QSet<QString> pins{u"orphan_Deux"_s, u"orphan_Trois"_s, u"orphan_Quatre"_s};
    // A group lands in one section at most, the watch taking it before the pins and the pins
    // before the cost list. The watched "Trois" must therefore be missing from both lists below.
    SimpleSections sections = simpleSections(snapshot, pins, ProcessWatchCandidate{snapshot.apps[2], 50}, rule);
    ASSERT_TRUE(sections.watched.has_value());
    EXPECT_EQ(sections.watched->displayName, u"Trois"_s);
    EXPECT_EQ(names(sections.pinned), QStringList{u"Quatre"_s});
    EXPECT_EQ(names(sections.byCost), (QStringList{u"Un"_s, u"Deux"_s}));
    EXPECT_FALSE(sections.waitsForCapture);

    sections = simpleSections(snapshot, {}, ProcessWatchCandidate{background, 40}, rule);
    EXPECT_EQ(sections.watched->displayName, u"Tâche"_s) << "a background group only as the watch";
    EXPECT_TRUE(sections.pinned.empty());
    // The watched group comes from the background family, so it takes nothing away from the four
    // applications.
    EXPECT_EQ(names(sections.byCost).size(), 4);

    ClassifiedSnapshot onlyBackground;
    onlyBackground.background = {background};
    // An empty cost list does not by itself mean waiting: this snapshot holds a background group,
    // so a capture has taken place. The wholly empty snapshot below is the one that waits.
    sections = simpleSections(onlyBackground, {}, std::nullopt, rule);
    EXPECT_TRUE(sections.byCost.empty()) << "no application";
    EXPECT_FALSE(sections.waitsForCapture);
    EXPECT_TRUE(simpleSections(ClassifiedSnapshot::empty(), {}, std::nullopt, rule).waitsForCapture);
}

TEST(ProcessLumenoRow, MarksTrendBackgroundBarFigureAndMenu)
{
    using namespace ProcessLumenoRowLook;
    // The sentence carries the group's displayed name, and the order is part of the comparison.
    const std::vector<Mark> expected{
        {u"mic.fill"_s, Tone::amber, u"Atelier utilise le micro en ce moment"_s},
        {u"video.fill"_s, Tone::amber, u"Atelier utilise la caméra en ce moment"_s},
        {u"moon.fill"_s, Tone::amber, u"Atelier empêche ton ordinateur de se mettre en veille"_s},
        {u"arrow.triangle.2.circlepath"_s, Tone::alert, u"Atelier redémarre en boucle"_s},
        {u"arrow.up.right"_s, Tone::alert, u"La mémoire de Atelier gonfle sans redescendre"_s}};
    EXPECT_EQ(marks({ProcessAnomaly::mic, ProcessAnomaly::camera, ProcessAnomaly::sleepBlocker,
                     ProcessAnomaly::crashLoop, ProcessAnomaly::ramLeak},
                    u"Atelier"_s),
              expected);
    EXPECT_TRUE(marks({}, u"Atelier"_s).empty());

    EXPECT_EQ(trendGlyph(ProcessLumenoVerdict::Trend::up), (Glyph{u"▲"_s, Tone::alert}));
    EXPECT_EQ(trendGlyph(ProcessLumenoVerdict::Trend::down), (Glyph{u"▼"_s, Tone::good}));
    EXPECT_EQ(trendGlyph(ProcessLumenoVerdict::Trend::flat), (Glyph{u"→"_s, Tone::faint}));

    // The first flag outweighs the second: with both set the result is the full one, and the
    // second alone gives half strength.
    EXPECT_EQ(background(true, true), (Background{1, true}));
    EXPECT_EQ(background(false, true), (Background{0.5, false}));
    EXPECT_EQ(background(false, false), (Background{0, false}));

    // A weight of zero still draws 3 points, so the bar never vanishes. The last argument says
    // whether the bar has been drawn; while it is false the weight is ignored.
    EXPECT_DOUBLE_EQ(fillWidth(130, 0, true), 3);
    EXPECT_DOUBLE_EQ(fillWidth(130, 1, true), 130);
    EXPECT_DOUBLE_EQ(fillWidth(130, 0.5, false), 3) << "before it is first drawn";
    // 130 × 0.333 = 43.29, rounded to 43.
    EXPECT_DOUBLE_EQ(fillWidth(130, 0.333, true), 43) << "whole points";
    // Slides only into another quarter of the bar, the band its ticks mark.
    EXPECT_FALSE(fillSlides(66, 72, 130));
    // The quarters of a 130-point bar meet at 32.5, 65 and 97.5. 64 and 66 lie on either side of
    // 65, whereas 66 and 72 above share the third quarter.
    EXPECT_TRUE(fillSlides(64, 66, 130));
    EXPECT_TRUE(fillSlides(130, 65, 130));
    // 130 / 32.5 is exactly 4, which would be a fifth band; it has to be held to the last one,
    // where 129 already is.
    EXPECT_FALSE(fillSlides(129, 130, 130)) << "the full bar is in the last quarter";
    // A width of zero has no quarters to divide into, so the answer is no slide.
    EXPECT_FALSE(fillSlides(3, 20, 0)) << "a bar not laid out yet";

    EXPECT_EQ(cpuWhole(group(u"a"_s, {process(1, "a", 0.4)})), 0);
    // A half rounds up, so 0.5 is the smallest load that shows as 1.
    EXPECT_EQ(cpuWhole(group(u"a"_s, {process(1, "a", 0.5)})), 1);
    EXPECT_EQ(cpuWhole(group(u"a"_s, {process(1, "a", 137.6)})), 138);
    EXPECT_EQ(cpuWhole(group(u"a"_s, {})), 0);

    // The first flag switches the pin entry between its two wordings; the second decides whether
    // "Relancer" is offered.
    EXPECT_EQ(menuEntries(false, true),
              (QStringList{u"Épingler"_s, u"Relancer"_s, u"C'est normal — ne plus signaler"_s}));
    EXPECT_EQ(menuEntries(true, false), (QStringList{u"Désépingler"_s, u"C'est normal — ne plus signaler"_s}));
}

TEST(ProcessLumenoCompleteList, CellsOfARow)
{
    EXPECT_EQ(countText(group(u"a"_s, {process(42, "a", 0)})), u"pid 42"_s);
    EXPECT_EQ(countText(group(u"a"_s, {process(1, "a", 0), process(2, "a", 0), process(3, "a", 0)})), u"×3"_s);
    // The pid form needs exactly one process; an empty group falls back to the count.
    EXPECT_EQ(countText(group(u"a"_s, {})), u"×0"_s);
    EXPECT_EQ(cpuText(group(u"a"_s, {})), u"0 %"_s);
    EXPECT_EQ(searchPrompt(12), u"Chercher parmi les 12 processus…"_s);
    // When the count is not known a dash takes its place, so the 0 passed here is never shown as a
    // real figure.
    EXPECT_EQ(searchPrompt(0, /*known=*/false), u"Chercher parmi les — processus…"_s);
    EXPECT_TRUE(explanation(group(u"PipeWire"_s, {})).startsWith(u"pipewire"_s, Qt::CaseInsensitive))
        << "looked up by the lower-cased name";
    EXPECT_TRUE(explanation(group(u"inconnu"_s, {})).isEmpty());
    EXPECT_EQ(tickOpacity(false, false), 0.25);
    EXPECT_EQ(tickOpacity(true, false), 1);
    EXPECT_EQ(tickOpacity(false, true), 1);
}

TEST(ProcessLumenoCompleteList, TapsSelectOpenAndCloseAndHoverKeepsTheNewerRow)
{
    const QString a = u"orphan_a"_s, b = u"orphan_b"_s;
    // Starts with nothing selected or opened, and each step feeds the previous result back in, so
    // the checks below depend on their order.
    Tap now{};
    now = tap(now.selectedID, now.expandedID, a);
    EXPECT_EQ(now, (Tap{a, std::nullopt})) << "the first tap selects";
    now = tap(now.selectedID, now.expandedID, a);
    EXPECT_EQ(now, (Tap{a, a})) << "the second opens";
    now = tap(now.selectedID, now.expandedID, b);
    EXPECT_EQ(now, (Tap{b, a})) << "another row leaves the opened one open";
    now = tap(now.selectedID, now.expandedID, b);
    EXPECT_EQ(now, (Tap{b, b})) << "one group open at a time";
    now = tap(now.selectedID, now.expandedID, b);
    EXPECT_EQ(now, (Tap{b, std::nullopt})) << "the third closes";

    // The set is returned changed: an id that is absent is added, one that is present is removed.
    EXPECT_EQ(toggled({}, a), QSet<QString>{a});
    EXPECT_EQ(toggled({a, b}, a), QSet<QString>{b});

    // Entering b before leaving a: a's leave keeps b.
    EXPECT_EQ(afterLeaving(b, a), std::optional(b));
    // Leaving the row that is still the hovered one clears the hover.
    EXPECT_EQ(afterLeaving(a, a), std::nullopt);
    EXPECT_EQ(afterLeaving(std::nullopt, a), std::nullopt);
}
