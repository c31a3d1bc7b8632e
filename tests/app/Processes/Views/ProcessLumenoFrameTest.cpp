// The first-generation process page's frame without a window: the layout by width, the stamp, the re-freeze
// control, the voice and its button, the families card's headline and tiles, the confirmations and the overlays.

#include "Processes/Views/ProcessLumenoFrame.h"

#include "Processes/ProcessGrouper.h"
#include "Processes/Views/ProcessLumenoClosing.h"
#include "Processes/Views/ProcessLumenoList.h"
#include "Processes/Views/ProcessLumenoState.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace ProcessLumenoFrame;

namespace {
// A group without children, thus without any processor or memory load. The id derives from the
// name, so equal names give equal ids.
ProcessGroup group(const QString& name) { return ProcessGroup{.id = u"orphan_"_s + name, .displayName = name}; }

// Figures come from the tally, not from the lists: 40 system processes are counted though no
// system group exists. Three apps and 1 dormant therefore read as 3 + 40 + 1 = 44 processes.
ClassifiedSnapshot snapshotWith(std::vector<QString> apps, std::int64_t dormant)
{
    ClassifiedSnapshot snapshot;
    for (const QString& name : apps) snapshot.apps.push_back(group(name));
    snapshot.tally = {{ProcessFamily::apps, std::int64_t(apps.size())}, {ProcessFamily::system, 40}};
    // A negative count leaves the dormant entry out altogether, which is a different input from an
    // entry of zero.
    if (dormant >= 0) snapshot.tally[ProcessFamily::dormant] = dormant;
    return snapshot;
}
}  // namespace

TEST(ProcessLumenoFrame, BreakpointsTakeTheWiderLayoutAtTheirValue)
{
    struct Case {
        double width;
        Layout layout;
    };
    // The widths sit on both sides of each limit: 1009.5 still gets the narrower layout, so the
    // width is not rounded up to 1010, and 640 already leaves the narrowest one. A width not
    // measured yet is laid out like a wide page.
    const std::vector<Case> cases{
        {1009, {false, false, 116}}, {1009.5, {false, false, 116}}, {1010, {true, false, 116}},
        {639, {false, true, 196}},   {640, {false, false, 116}},    {kUnmeasuredWidth, {true, false, 116}},
    };
    for (const Case& c : cases) EXPECT_EQ(layout(c.width), c.layout) << c.width;
    EXPECT_EQ(refreezeLabel(true), u"Actualiser"_s);
    EXPECT_TRUE(refreezeLabel(false).isEmpty()) << "the symbol alone";
}

TEST(ProcessLumenoFrame, TheStampCountsWholeSecondsAndNeverBelowZero)
{
    const Date at = Date::fromUnix(1'700'000'000);
    // The capture lies 10 s after the present moment, so the plain difference would be -10; it is
    // held at 0.
    EXPECT_EQ(stampSeconds(at, Date::fromUnix(1'699'999'990)), 0) << "a capture in the future";
    // 59.9 s elapsed shows 59: the fraction is dropped, not rounded up to a full minute.
    EXPECT_EQ(stampSeconds(at, Date::fromUnix(1'700'000'059.9)), 59);
    EXPECT_EQ(stampSeconds(at, at), 0);
}

// Builds the sentence piece by piece: the total, at most two app names, the watched process, then
// the dormant ones. Each case switches some of these pieces on or off.
TEST(ProcessLumenoFrame, TheVoiceNamesTheHeaviestAppsTheWatchAndTheDormant)
{
    struct Case {
        std::vector<QString> apps;
        std::int64_t dormant;
        std::optional<QString> watch;
        QString message;
        bool button;
    };
    // The totals follow from the 40 system processes: 40 + 0, 40 + 1, 40 + 3 + 1 and 40 + 3. In
    // the third case "Lecteur" is left out, as two names are the limit; with no load on the
    // groups, the names keep the list's order. Zero dormant gives neither the last sentence nor
    // the button.
    const std::vector<Case> cases{
        {{}, -1, std::nullopt, u"40 processus, tous discrets — ton ordinateur ronronne."_s, false},
        {{u"Atelier"_s},
         0,
         std::nullopt,
         u"41 processus, mais l'histoire est simple : **Atelier** fait le gros du travail."_s,
         false},
        {{u"Atelier"_s, u"Calcul"_s, u"Lecteur"_s},
         1,
         u"indexeur"_s,
         u"44 processus, mais l'histoire est simple : **Atelier** et **Calcul** font le gros du travail. Je garde "
         u"un œil sur **indexeur**, qui travaille fort en coulisse. **1 endormi** ne servent à rien pour "
         u"l'instant."_s,
         true},
        {{},
         3,
         std::nullopt,
         u"43 processus, tous discrets — ton ordinateur ronronne. **3 endormis** ne servent à rien pour l'instant."_s,
         true},
    };
    for (const Case& c : cases) {
        const ClassifiedSnapshot snapshot = snapshotWith(c.apps, c.dormant);
        std::optional<ProcessWatchCandidate> watch;
        // The watch is passed beside the snapshot and need not be one of its groups.
        if (c.watch) watch = ProcessWatchCandidate{.group = group(*c.watch)};
        EXPECT_EQ(voiceMessage(snapshot, watch), c.message);
        EXPECT_EQ(voiceButton(snapshot).has_value(), c.button) << c.dormant;
    }
    // The label stays plural even for a single dormant process, unlike the sentence, which says "1
    // endormi".
    EXPECT_EQ(voiceButton(snapshotWith({}, 1)), u"Voir les endormis"_s);
    // An empty snapshot means that nothing has been captured yet. It gets the waiting sentence,
    // not the "all quiet" one that the first case above earns with its 40 processes.
    EXPECT_EQ(voiceMessage(ClassifiedSnapshot::empty(), std::nullopt),
              u"J'observe tes processus — premiers chiffres dans un instant."_s);
}

// Two sessions of one account each run the product, its window and its agent: the sentence names this copy and
// the other one apart, and never the same name twice.
TEST(ProcessLumenoFrame, TheVoiceNamesAnotherSessionsCopyOfTheProductAsWhatItIs)
{
    // The real pid is needed here: this copy and the other one have the same name and window id,
    // and the process id is what sets them apart. The offsets below keep the invented pids away
    // from it.
    const auto me = static_cast<std::int32_t>(::getpid());
    const auto uid = static_cast<std::uint32_t>(::getuid());
    const std::int32_t myAgent = me + 200'000, otherWindow = me + 200'001, otherAgent = me + 200'002;
    const auto process = [&](std::int32_t pid, const char* name, std::uint64_t ram, double cpu) {
        return SystemProcess{.pid = pid,
                             .name = name,
                             .path = std::string("/opt/orvanel/bin/") + name,
                             .cpuPercent = cpu,
                             .ramBytes = ram,
                             .ownerUID = uid,
                             .parentPID = 1};
    };
    const auto window = [](std::int32_t pid, const QString& id, const QString& name) {
        return RunningApplication{.processIdentifier = pid,
                                  .bundleIdentifier = id,
                                  .localizedName = name,
                                  .bundleURL = std::filesystem::path("/usr/share/applications/x.desktop"),
                                  .isRegular = true};
    };
    const SystemProcessRule rule{.userUid = uid, .systemPathPrefixes = {"/usr/lib/"}};
    // Marks one agent as belonging to this copy. An agent with the same name but another pid then
    // counts with the other session's copy.
    SystemProcess::noteProductAgent(myAgent);

    struct Case {
        const char* name;
        std::vector<SystemProcess> processes;
        std::vector<RunningApplication> windows;
        std::optional<QString> watchID;
        QString message;
    };
    // Totals count processes, not groups, hence 4, 3 and 3. In the second case the other copy
    // comes first although its window uses 9 % against 60 %, because its agent adds 90 %. In the
    // third, two entries with different ids are both called "Atelier", so the second is skipped
    // and "Calcul" takes the free place despite its 1 %.
    const std::vector<Case> cases{
        {"the_other_copy_heaviest",
         {process(me, "Orvanel", 200'000'000, 9), process(myAgent, "OrvanelAgent", 40'000'000, 2),
          process(otherWindow, "Orvanel", 900'000'000, 60), process(otherAgent, "OrvanelAgent", 40'000'000, 1)},
         {window(me, u"orvanel"_s, u"Orvanel"_s), window(otherWindow, u"orvanel"_s, u"Orvanel"_s)},
         std::nullopt,
         u"4 processus, mais l'histoire est simple : **Orvanel d’une autre session** et **Orvanel** font le gros "
         u"du travail."_s},
        {"this_copy_heaviest_and_the_other_agent_watched",
         {process(me, "Orvanel", 900'000'000, 60), process(otherWindow, "Orvanel", 200'000'000, 9),
          process(otherAgent, "OrvanelAgent", 40'000'000, 90)},
         {window(me, u"orvanel"_s, u"Orvanel"_s), window(otherWindow, u"orvanel"_s, u"Orvanel"_s)},
         u"orphan_OrvanelAgent@session"_s,
         // The other copy's agent works most; the copy is named once, its watch too.
         u"3 processus, mais l'histoire est simple : **Orvanel d’une autre session** et **Orvanel** font le gros "
         u"du travail."_s},
        {"two_entries_of_one_name_are_named_once",
         {process(me + 200'010, "atelier", 900'000'000, 60), process(me + 200'011, "atelier-gtk", 500'000'000, 9),
          process(me + 200'012, "calcul", 100'000'000, 1)},
         {window(me + 200'010, u"org.example.Atelier"_s, u"Atelier"_s),
          window(me + 200'011, u"org.other.Atelier"_s, u"Atelier"_s),
          window(me + 200'012, u"org.example.Calcul"_s, u"Calcul"_s)},
         std::nullopt,
         u"3 processus, mais l'histoire est simple : **Atelier** et **Calcul** font le gros du travail."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The groups come from the real grouper and classifier instead of snapshotWith, since the
        // ids and the names shown for the other session are made there.
        const std::vector<ProcessGroup> groups = ProcessGrouper::group(c.processes, c.windows);
        const ClassifiedSnapshot snapshot = ProcessLumenoState::classify(groups, std::nullopt, {}, rule);
        std::optional<ProcessWatchCandidate> watch;
        if (c.watchID)
            for (const ProcessGroup& group : groups)
                if (group.id == *c.watchID) watch = ProcessWatchCandidate{.group = group};
        // Without this check the second case could pass for the wrong reason: its expected
        // sentence has no watch in it, so a group id that matched nothing would go unnoticed.
        ASSERT_EQ(watch.has_value(), c.watchID.has_value());
        EXPECT_EQ(voiceMessage(snapshot, watch), c.message);
        // The bold runs carry the same names.
        EXPECT_EQ(voiceRuns(snapshot, watch), LumenoEmphasis::runs(c.message));
    }
    // The noted agent is static and outlives the test, so it is set back to 0 for those that run
    // after it.
    SystemProcess::noteProductAgent(0);
}

// Names may contain the very marks that make text bold in the sentence. Finding the bold parts by
// parsing the finished sentence would cut "a**b" in two, so the runs must keep a name whole and
// apart from the text around it.
TEST(ProcessLumenoFrame, TheVoiceShowsNamesAsTypedWhateverMarksTheyHold)
{
    using Run = LumenoEmphasis::Run;
    struct Case {
        QString app;
        QString watch;
        QList<Run> runs;
    };
    // These three pieces are the plain text around the two names. Their spaces at the ends matter,
    // because runs are compared exactly.
    const QString simple = u"41 processus, mais l'histoire est simple : "_s;
    const QString watching = u" fait le gros du travail. Je garde un œil sur "_s;
    const QString end = u", qui travaille fort en coulisse."_s;
    // The names imitate bold marks, a link and an HTML tag, and the last one starts with U+E001, a
    // private-use character. Each has to come back unchanged as one bold run.
    const std::vector<Case> cases{
        {u"a**b"_s, u"**"_s, {{simple, false}, {u"a**b"_s, true}, {watching, false}, {u"**"_s, true}, {end, false}}},
        {u"[x](y)"_s,
         u"<b>gras</b>"_s,
         {{simple, false}, {u"[x](y)"_s, true}, {watching, false}, {u"<b>gras</b>"_s, true}, {end, false}}},
        {QString(QChar(0xE001)) + u"x"_s,
         u"w"_s,
         {{simple, false}, {QString(QChar(0xE001)) + u"x"_s, true}, {watching, false}, {u"w"_s, true}, {end, false}}},
    };
    for (const Case& c : cases) {
        // Zero dormant keeps the closing sentence out, so the runs end with the text after the
        // watched name.
        const ClassifiedSnapshot snapshot = snapshotWith({c.app}, 0);
        EXPECT_EQ(voiceRuns(snapshot, ProcessWatchCandidate{.group = group(c.watch)}), c.runs) << c.app.toStdString();
    }
    // Without odd names, the runs are the sentence's own.
    const ClassifiedSnapshot two = snapshotWith({u"Atelier"_s, u"Calcul"_s}, 3);
    // For ordinary names both ways must agree, including the bold count of 3 dormant, so the page
    // and the plain sentence cannot drift apart.
    EXPECT_EQ(voiceRuns(two, std::nullopt), LumenoEmphasis::runs(voiceMessage(two, std::nullopt)));
}

// Follows the families card from its headline to its tiles, then to what a click or the pointer
// leaving a tile changes.
TEST(ProcessLumenoFrame, TilesCountsActiveHoverHelpAndClicks)
{
    const ClassifiedSnapshot empty = ClassifiedSnapshot::empty();
    EXPECT_EQ(headlineCount(empty), u"0 PROCESSUS, EN CE MOMENT"_s);
    EXPECT_EQ(headlineApps(empty), u"0 app ouverte"_s);
    EXPECT_EQ(headlineApps(snapshotWith({u"Atelier"_s}, 0)), u"1 app ouverte"_s);
    EXPECT_EQ(headlineApps(snapshotWith({u"Atelier"_s, u"Calcul"_s}, 0)), u"2 apps ouvertes"_s);
    // An empty snapshot shows a real 0 on its tiles. The count is optional, and having no value is
    // kept for applications that could not be read.
    for (const Tile& tile : tiles(empty, false, ProcessFamily::apps, std::nullopt)) EXPECT_EQ(tile.count, 0);

    const ClassifiedSnapshot snapshot = snapshotWith({u"Atelier"_s}, 2);
    // The second argument is false for Essentiel and true for Complet, the third is the stored
    // family and the last the tile under the pointer. The tiles come in a fixed order: apps,
    // background, system, dormant.
    const std::vector<Tile> essential = tiles(snapshot, false, ProcessFamily::dormant, ProcessFamily::system);
    ASSERT_EQ(essential.size(), 4u);
    EXPECT_EQ(essential[0], (Tile{ProcessFamily::apps, u"Tes apps"_s, 1, u"Tes applications"_s, true, false}))
        << "Essentiel keeps the applications active whatever the stored family";
    // The dormant tile is not active although its family is the stored one, because Essentiel does
    // not use that choice. Its help warns that a click changes the mode; in Complet that part of
    // the text goes away, as checked below for the background tile.
    EXPECT_EQ(essential[3], (Tile{ProcessFamily::dormant, u"Endormis"_s, 2,
                                  u"Explorer « endormis » (passe en Complet)"_s, false, false}));
    EXPECT_EQ(essential[1].count, 0) << "no tally entry";
    EXPECT_TRUE(essential[2].hovered);
    const std::vector<Tile> complete = tiles(snapshot, true, ProcessFamily::dormant, std::nullopt);
    EXPECT_FALSE(complete[0].active);
    EXPECT_TRUE(complete[3].active);
    EXPECT_EQ(complete[1].help, u"Explorer « en coulisse »"_s);

    // The first value of a click tells whether the page is in Complet afterwards. From Essentiel,
    // the apps tile is the one checked here that does not switch; in Complet the same click stays
    // in Complet.
    EXPECT_EQ(click(ProcessFamily::apps, false), (TileClick{false, ProcessFamily::apps})) << "stays in Essentiel";
    EXPECT_EQ(click(ProcessFamily::dormant, false), (TileClick{true, ProcessFamily::dormant}));
    EXPECT_EQ(click(ProcessFamily::apps, true), (TileClick{true, ProcessFamily::apps}));
    // The pointer going straight to the next tile: its enter came first, the old tile's exit keeps it.
    EXPECT_EQ(afterLeaving(ProcessFamily::background, ProcessFamily::apps), ProcessFamily::background);
    // The hover is cleared when the tile being left is still the hovered one.
    EXPECT_EQ(afterLeaving(ProcessFamily::apps, ProcessFamily::apps), std::nullopt);
}

// A capture made while the open applications could not be seen (no window manager's list, no unit) holds back
// every figure and sentence about them: no count of zero, no "all quiet", and a line under the by-cost heading.
TEST(ProcessLumenoFrame, ApplicationsThatWereNotReadAreNeverShownAsNone)
{
    struct Case {
        const char* name;
        std::vector<QString> apps;
        bool known;
        QString headline;
        std::optional<std::int64_t> tile;
        QString voice;
        QString footerCounts;
    };
    // The first and last cases have the same empty list and differ in the known flag alone. That
    // flag turns "0 app ouverte" into a dash, the tile's 0 into no value, and the "all quiet"
    // sentence into one saying the apps were not read.
    const Case cases[] = {
        {"read_none",
         {},
         true,
         u"0 app ouverte"_s,
         0,
         u"40 processus, tous discrets — ton ordinateur ronronne."_s,
         u"40 processus · 0 actif · 0 app ouverte"_s},
        {"read_some",
         {u"Atelier"_s},
         true,
         u"1 app ouverte"_s,
         1,
         u"41 processus, mais l'histoire est simple : **Atelier** fait le gros du travail."_s,
         u"41 processus · 0 actif · 1 app ouverte"_s},
        {"unread_none",
         {},
         false,
         u"— apps ouvertes"_s,
         std::nullopt,
         u"40 processus — tes apps ouvertes restent non lues."_s,
         u"40 processus · 0 actif · — apps ouvertes"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClassifiedSnapshot snapshot = snapshotWith(c.apps, -1);
        // This group changes no figure: the total stays at 40, or 41 with one app, because counts
        // are taken from the tally.
        snapshot.system.push_back(group(u"noyau"_s));
        snapshot.appsKnown = c.known;
        EXPECT_EQ(headlineApps(snapshot), c.headline);
        const std::vector<Tile> shown = tiles(snapshot, false, ProcessFamily::apps, std::nullopt);
        EXPECT_EQ(shown[0].count, c.tile);
        // The third tile is the system family, whose 40 must not be held back along with the
        // applications.
        EXPECT_EQ(shown[2].count, 40) << "the other families are counted as ever";
        EXPECT_EQ(voiceMessage(snapshot, std::nullopt), c.voice);
        // The footer gets the number of open applications from the snapshot, so an unread list
        // reaches it as no value and shows as a dash. The "0 actif" comes from the plain 0 passed
        // before it.
        EXPECT_EQ(
            ProcessLumenoClosing::footer(snapshot.totalProcess(), 0, snapshot.openApplications(), 0, 0, 0, {}).counts,
            c.footerCounts);
        const ProcessLumenoList::SimpleSections sections =
            ProcessLumenoList::simpleSections(snapshot, {}, std::nullopt, SystemProcessRule{});
        // An empty list that was read is not an unread one: "read_none" expects false here even
        // though it has no apps.
        EXPECT_EQ(sections.appsUnread, !c.known);
        EXPECT_FALSE(sections.waitsForCapture);
    }
    // Has no groups and no tally, so it stands for the moment before the first capture. The unread
    // flag alone must not bring up the message.
    ClassifiedSnapshot nothing;
    nothing.appsKnown = false;
    EXPECT_FALSE(ProcessLumenoList::simpleSections(nothing, {}, std::nullopt, SystemProcessRule{}).appsUnread)
        << "before any capture the page waits, it does not speak of unread applications";
}

TEST(ProcessLumenoFrame, ConfirmationsAndOverlaysInOrder)
{
    EXPECT_EQ(bulkConfirmation(1).title, u"Fermer 1 élément ?"_s);
    EXPECT_EQ(bulkConfirmation(3).title, u"Fermer 3 éléments ?"_s);
    // Zero takes the singular, as French does, so the plural starts at two.
    EXPECT_EQ(bulkConfirmation(0).title, u"Fermer 0 élément ?"_s);
    EXPECT_TRUE(bulkConfirmation(2).message.contains(u"(comme un Ctrl+Q)"_s));
    EXPECT_EQ(bulkConfirmation(2).destructive, u"Fermer la sélection"_s);
    const Confirmation force = forceConfirmation({u"Atelier"_s, u"Lecteur"_s});
    // The names are joined by commas in the order given.
    EXPECT_EQ(force.title, u"Forcer l'arrêt de Atelier, Lecteur ?"_s);
    EXPECT_EQ(force.destructive, u"Forcer l'arrêt"_s);
    EXPECT_EQ(force.cancel, u"Annuler"_s);
    // Without a group the name is empty, which leaves two spaces in the title, and the button says
    // "Quitter" instead of "Fermer".
    const Confirmation lonely = quitConfirmation(std::nullopt);
    EXPECT_EQ(lonely.title, u"Fermer  ?"_s);
    EXPECT_EQ(lonely.destructive, u"Quitter"_s);
    EXPECT_EQ(quitConfirmation(group(u"Atelier"_s)).destructive, u"Fermer"_s);

    using enum Overlay;
    EXPECT_TRUE(overlays(false, false, false, false).empty());
    // The list runs from bottom to top, so the last entry is drawn over the others.
    EXPECT_EQ(overlays(true, false, false, true), (std::vector<Overlay>{scene, report})) << "the report above";
    // The scene is present with the first flag down, so it does not depend on that flag alone. The
    // results sit between it and the report.
    EXPECT_EQ(overlays(false, true, true, true), (std::vector<Overlay>{scene, results, report}));
}

// The sentence names who does the most, wherever it runs: a compiler busy in the background before an idle window,
// and once (the watch does not name it a second time). Open applications are counted whether their processes work
// or sleep, and the sleepers counted are the user's own.
TEST(ProcessLumenoFrame, TheWordsSayWhatThePageShows)
{
    // The rule's user is the account running the test, so processes made with the default owner
    // count as the user's own.
    const auto uid = static_cast<std::uint32_t>(::getuid());
    const SystemProcessRule rule{.userUid = uid, .systemPathPrefixes = {"/usr/lib/"}};
    // The default owner, 0xffffffff, is a marker replaced by the current user's id below; a
    // default argument cannot use the local uid itself.
    const auto process = [&](std::int32_t pid, const char* name, std::uint64_t ram, double cpu,
                             std::uint32_t owner = 0xffffffff) {
        return SystemProcess{.pid = pid,
                             .name = name,
                             .path = std::string("/opt/outils/") + name,
                             .cpuPercent = cpu,
                             .ramBytes = ram,
                             .ownerUID = owner == 0xffffffff ? uid : owner,
                             .parentPID = 1};
    };
    const auto window = [](std::int32_t pid, const QString& id, const QString& name) {
        return RunningApplication{
            .processIdentifier = pid, .bundleIdentifier = id, .localizedName = name, .isRegular = true};
    };
    // The largest load, "cc1plus" at 320 %, has no window, while "atelier" has one and uses 9 %.
    // The last "veilleur" belongs to another account.
    const std::vector<SystemProcess> processes{
        process(10, "atelier", 250'000'000, 9), process(20, "cc1plus", 2'000'000'000, 320),
        process(30, "xterm", 9'000'000, 0),     process(31, "xterm", 9'000'000, 0),
        process(40, "xeyes", 3'000'000, 0),     process(50, "veilleur", 4'000'000, 0),
        process(51, "veilleur", 4'000'000, 0),  process(52, "veilleur", 4'000'000, 0, uid + 1),
    };
    // The two XTerm windows share an id and count as one application, which makes three open
    // applications out of four windows.
    const std::vector<RunningApplication> windows{
        window(10, u"atelier.desktop"_s, u"Atelier"_s), window(30, u"XTerm"_s, u"XTerm"_s),
        window(31, u"XTerm"_s, u"XTerm"_s), window(40, u"XEyes"_s, u"XEyes"_s)};
    const std::vector<ProcessGroup> groups = ProcessGrouper::group(processes, windows, uid);
    // Six pids are passed as dormant but five are counted so: 52 is owned by uid + 1 and goes to
    // the system family. With "atelier" and "cc1plus" awake, that makes 2 + 5 + 1 = 8 processes.
    const ClassifiedSnapshot snapshot =
        ProcessLumenoState::classify(groups, std::nullopt, {30, 31, 40, 50, 51, 52}, rule);
    const auto cc1plus =
        std::find_if(groups.begin(), groups.end(), [](const ProcessGroup& g) { return g.displayName == u"cc1plus"_s; });
    // Stops the test if the group is missing, since the iterator is dereferenced further down.
    ASSERT_NE(cc1plus, groups.end());
    // A small busy script outworks a large idle window.
    ClassifiedSnapshot script = snapshot;
    // Added to the list and not to the tally, so the sentence still says 8 processes. At 400 % the
    // script passes "cc1plus" with its 320 %, and Atelier falls out of the two names.
    script.background.push_back(ProcessGroup{.id = u"orphan_build.sh"_s,
                                             .displayName = u"build.sh"_s,
                                             .children = {process(60, "python3", 9'000'000, 400)}});
    // Compares the beginning only, because the sentence about the dormant processes follows.
    EXPECT_TRUE(voiceMessage(script, std::nullopt)
                    .startsWith(u"8 processus, mais l'histoire est simple : **build.sh** "
                                u"et **cc1plus** font le gros du travail."_s));
    // The watched group is already named as the heaviest, so the "Je garde un œil" sentence is
    // dropped.
    EXPECT_EQ(voiceMessage(snapshot, ProcessWatchCandidate{.group = *cc1plus}),
              u"8 processus, mais l'histoire est simple : **cc1plus** et **Atelier** font le gros du travail. "
              u"**5 endormis** ne servent à rien pour l'instant."_s);
    // This watch is not among the two names, so its sentence appears between them and the dormant
    // count.
    EXPECT_EQ(voiceMessage(snapshot, ProcessWatchCandidate{.group = group(u"indexeur"_s)}),
              u"8 processus, mais l'histoire est simple : **cc1plus** et **Atelier** font le gros du travail. Je garde "
              u"un œil sur **indexeur**, qui travaille fort en coulisse. **5 endormis** ne servent à rien pour "
              u"l'instant."_s);
    // Sleeping apps appear in both figures: XTerm and XEyes are open applications here, and their
    // three processes are also part of the 5 dormant ones.
    EXPECT_EQ(headlineApps(snapshot), u"3 apps ouvertes"_s) << "Atelier, XTerm and XEyes, the last two asleep";
    EXPECT_EQ(snapshot.tally.at(ProcessFamily::dormant), 5) << "the other account's sleeper is the system's";
    // The single system process is the other account's sleeper, pid 52; its path is not under the
    // rule's system prefix, so its owner decides.
    EXPECT_EQ(snapshot.tally.at(ProcessFamily::system), 1);
}
