/*
 * Checks the judgements made on groups that already exist: their family, their sustained load,
 * which one to point out as busy, how many processes each family has, and which rows are pinned.
 * Groups, families and CPU histories are built by hand and joined by group id and by pid, as the
 * tested functions receive them. Most tests include entries that match nothing, such as an id
 * without a group or a group without a family, to fix that these are passed over without an error.
 */
#include "Processes/ClassifiedSnapshot.h"
#include "Processes/ProcessClassifier.h"
#include "Processes/ProcessFamily.h"
#include "Processes/ProcessPinSort.h"
#include "Processes/ProcessWatchDetector.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// The processes built below have no path, so under this rule the owner alone decides whether one
// is the user's.
const SystemProcessRule kRule{.userUid = 1000, .userAppPathPrefixes = {}, .systemPathPrefixes = {"/usr/sbin/"}};

// These two differ only in the owner, 1000 or 0, so a different result for them comes from
// ownership.
SystemProcess userProcess(std::int32_t pid) { return {.pid = pid, .name = "p", .ownerUID = 1000}; }
SystemProcess systemProcess(std::int32_t pid) { return {.pid = pid, .name = "p", .ownerUID = 0}; }

ProcessGroup group(const QString& id, const QString& name, std::vector<SystemProcess> children)
{
    return ProcessGroup{.id = id, .displayName = name, .children = std::move(children)};
}

std::vector<QString> ids(const std::vector<ProcessGroup>& groups)
{
    std::vector<QString> out;
    for (const ProcessGroup& g : groups) out.push_back(g.id);
    return out;
}
}  // namespace

// Converting to text and back must return the same family for all of them. The parser neither
// trims nor ignores case, so "background " with its trailing space is rejected just like the empty
// string.
TEST(ProcessFamily, RawValuesAreTheCaseNamesAndNothingElseParses)
{
    EXPECT_EQ(toString(ProcessFamily::apps), u"apps"_s);
    EXPECT_EQ(toString(ProcessFamily::dormant), u"dormant"_s);
    for (const ProcessFamily family : kAllProcessFamilies) EXPECT_EQ(processFamilyFromString(toString(family)), family);
    for (const QString& other : {u"Apps"_s, u""_s, u"background "_s, u"user"_s})
        EXPECT_FALSE(processFamilyFromString(other)) << other.toStdString();
}

// Sustained load over the children's histories; expected values worked by hand.
struct LoadCase {
    const char* name;
    // A pid missing from the map has no readings, which is not an error and adds nothing to the
    // load.
    ProcessCpuHistory history;  // keyed by the pids 1 and 2 of a two-child group
    double load;
};
// The load sums the children at each reading and averages over the longest history, at most eight
// readings. With eight of 30 and two of 40 it is (240 + 80) / 8 = 40; with three of 10 and a
// longer one of 0, 0, 0, 0, 20 it is (30 + 20) / 5 = 10. Fewer than four readings give 0, however
// high they are, so a short peak does not count.
const LoadCase kLoadCases[] = {
    {"no_history_at_all", {}, 0},
    {"three_readings_only", {{1, {90, 90, 90}}, {2, {90, 90, 90}}}, 0},
    {"four_readings_of_fifty_on_one_child", {{1, {50, 50, 50, 50}}}, 50},
    {"ten_readings_use_the_last_eight", {{1, {1000, 1000, 20, 20, 20, 20, 20, 20, 20, 20}}}, 20},
    {"a_shorter_history_counts_whole_and_the_rest_as_zero", {{1, {30, 30, 30, 30, 30, 30, 30, 30}}, {2, {40, 40}}}, 40},
    {"the_longest_history_sets_the_window", {{1, {10, 10, 10}}, {2, {0, 0, 0, 0, 20}}}, 10},
    {"an_empty_history_adds_nothing", {{1, {}}, {2, {8, 8, 8, 8}}}, 8},
    {"a_history_of_another_pid_is_ignored", {{3, {99, 99, 99, 99}}}, 0},
};
class SustainedLoad : public testing::TestWithParam<LoadCase> {};
TEST_P(SustainedLoad, IsTheMeanTotalOverTheLastReadings)
{
    // The group holds pids 1 and 2 only, which is why the history recorded for pid 3 must leave
    // the load at 0.
    const ProcessGroup g = group(u"g"_s, u"G"_s, {userProcess(1), userProcess(2)});
    EXPECT_DOUBLE_EQ(ProcessWatchDetector::sustainedCPU(g, GetParam().history), GetParam().load);
}
// The case name becomes part of the test name, so it may hold only letters, digits and underscores
// and must be unique in the table.
INSTANTIATE_TEST_SUITE_P(Histories, SustainedLoad, testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProcessWatchDetector, PicksTheBusiestEligibleBackgroundGroupAndKeepsTheFirstOnATie)
{
    // The three busiest groups are all ineligible, each for a different reason: the wrong family,
    // no family at all, or no process of the user. A detector that looked at load alone would pick
    // "sys".
    const std::vector<ProcessGroup> groups{
        group(u"apps"_s, u"Editor"_s, {userProcess(10)}),                      // apps family at 90
        group(u"first"_s, u"Indexer"_s, {userProcess(20)}),                    // background at 40
        group(u"second"_s, u"Syncer"_s, {userProcess(30)}),                    // background at 40: a tie
        group(u"low"_s, u"Low"_s, {userProcess(40)}),                          // background at 34.9
        group(u"nofamily"_s, u"Loose"_s, {userProcess(50)}),                   // no family at 95
        group(u"sys"_s, u"Daemon"_s, {systemProcess(60), systemProcess(61)}),  // background, no user process, at 99
    };
    const QHash<QString, ProcessFamily> families{{u"apps"_s, ProcessFamily::apps},
                                                 {u"first"_s, ProcessFamily::background},
                                                 {u"second"_s, ProcessFamily::background},
                                                 {u"low"_s, ProcessFamily::background},
                                                 {u"sys"_s, ProcessFamily::background}};
    // Eight equal readings fill the window, so the sustained load is simply the repeated value and
    // the numbers below can be compared directly.
    ProcessCpuHistory history{{10, std::vector<double>(8, 90)}, {20, std::vector<double>(8, 40)},
                              {30, std::vector<double>(8, 40)}, {40, std::vector<double>(8, 34.9)},
                              {50, std::vector<double>(8, 95)}, {60, std::vector<double>(8, 99)}};

    auto found = ProcessWatchDetector::candidate(groups, families, history, {}, kRule);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->group.id, u"first"_s);
    EXPECT_DOUBLE_EQ(found->sustainedCPU, 40);

    // On the earlier tie at 40 the first group was kept. With 40.5 the second one wins, so list
    // order matters only between equal loads.
    history[30] = std::vector<double>(8, 40.5);  // strictly greater: the later group takes over
    found = ProcessWatchDetector::candidate(groups, families, history, {}, kRule);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->group.id, u"second"_s);

    // The first group drops just below the limit and the second sits exactly on it, so 35 is
    // accepted and 34.9 is not.
    history[20] = std::vector<double>(8, 34.9);
    history[30] = std::vector<double>(8, 35);  // the threshold itself qualifies
    found = ProcessWatchDetector::candidate(groups, families, history, {}, kRule);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->group.id, u"second"_s);

    history[30] = std::vector<double>(8, 34.9);
    // Every eligible group is now at 34.9, and the busier ineligible ones do not step in, so the
    // result is empty.
    EXPECT_FALSE(ProcessWatchDetector::candidate(groups, families, history, {}, kRule));
}

TEST(ProcessWatchDetector, NeverPicksANeverQuitNameOrALearnedName)
{
    const std::vector<ProcessGroup> groups{group(u"dock"_s, u"Dock"_s, {userProcess(1)}),
                                           group(u"spotify"_s, u"Spotify"_s, {userProcess(2)})};
    const QHash<QString, ProcessFamily> families{{u"dock"_s, ProcessFamily::background},
                                                 {u"spotify"_s, ProcessFamily::background}};
    const ProcessCpuHistory history{{1, std::vector<double>(8, 80)}, {2, std::vector<double>(8, 60)}};

    // Both groups are background, owned by the user and above the threshold, so nothing but the
    // name can exclude Dock.
    const auto found = ProcessWatchDetector::candidate(groups, families, history, {}, kRule);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->group.id, u"spotify"_s);  // Dock at 80 is passed over
    // Once Spotify is in the set too, no candidate remains: its load of 60 no longer counts, and
    // Dock is not taken as a second choice.
    EXPECT_FALSE(ProcessWatchDetector::candidate(groups, families, history, {u"spotify"_s}, kRule));
}

TEST(ProcessClassifier, TalliesChildrenPerFamilyWithAllFourPresent)
{
    // Map equality compares keys as well as values, so a family without processes must be present
    // with 0 and not left out.
    const std::map<ProcessFamily, std::int64_t> zeros{{ProcessFamily::apps, 0},
                                                      {ProcessFamily::system, 0},
                                                      {ProcessFamily::background, 0},
                                                      {ProcessFamily::dormant, 0}};
    EXPECT_EQ(ProcessClassifier::processTally({}, {}), zeros);

    const std::vector<ProcessGroup> groups{
        group(u"a"_s, u"A"_s, {userProcess(1), userProcess(2)}),
        group(u"b"_s, u"B"_s, {userProcess(3), userProcess(4), systemProcess(5)}),
        group(u"c"_s, u"C"_s, {userProcess(6)}),
        group(u"loose"_s, u"Loose"_s, {userProcess(7), userProcess(8), userProcess(9), userProcess(10)}),
    };
    // The group "loose" has no family and "gone" has no group. The four processes of the first go
    // uncounted, and the second leaves `dormant` at 0.
    const QHash<QString, ProcessFamily> families{{u"a"_s, ProcessFamily::apps},
                                                 {u"b"_s, ProcessFamily::background},
                                                 {u"c"_s, ProcessFamily::background},
                                                 {u"gone"_s, ProcessFamily::dormant}};
    const auto tally = ProcessClassifier::processTally(groups, families);
    // Processes are counted, not groups, whoever owns them: `background` is 3 from "b", including
    // its system process, plus 1 from "c".
    const std::map<ProcessFamily, std::int64_t> expected{{ProcessFamily::apps, 2},
                                                         {ProcessFamily::system, 0},
                                                         {ProcessFamily::background, 4},
                                                         {ProcessFamily::dormant, 0}};
    EXPECT_EQ(tally, expected);

    EXPECT_EQ(ClassifiedSnapshot::empty().totalProcess(), 0);
    EXPECT_TRUE(ClassifiedSnapshot::empty().families.isEmpty());
    const ClassifiedSnapshot snapshot{.families = families, .tally = tally};
    // The total is the sum of the tally, 2 + 4 = 6, and so leaves out the four processes without a
    // family, although ten were passed in.
    EXPECT_EQ(snapshot.totalProcess(), 6);
}

TEST(ProcessPinSort, PinsOnlyGroupsWithAUserProcessAndKeepsTheOrder)
{
    const std::vector<ProcessGroup> groups{
        group(u"a"_s, u"A"_s, {userProcess(1)}),
        group(u"b"_s, u"B"_s, {systemProcess(2)}),  // pinned id, no user process: shown unpinned
        group(u"c"_s, u"C"_s, {systemProcess(3), userProcess(4)}),
        group(u"d"_s, u"D"_s, {userProcess(5)}),
        group(u"e"_s, u"E"_s, {}),
    };
    // The pinned ids are written in another order than the groups, yet "c" comes before "d" in the
    // result: the order of the groups rules. One user process is enough for "c", while "e" has no
    // children and stays in the rest. "gone" matches no group and produces no row.
    const auto [pinned, rest] = ProcessPinSort::split(groups, {u"d"_s, u"b"_s, u"c"_s, u"e"_s, u"gone"_s}, kRule);
    EXPECT_EQ(ids(pinned), (std::vector<QString>{u"c"_s, u"d"_s}));
    EXPECT_EQ(ids(rest), (std::vector<QString>{u"a"_s, u"b"_s, u"e"_s}));
}
