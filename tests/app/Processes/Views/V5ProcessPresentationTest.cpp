/*
 * Checks how a reading of running processes becomes the ranks, state, French sentences, signals
 * and lit cells that the process views show. Data enters by two ways: build() turns process
 * groups, paused pids, a date, a memory pressure and a rule into a presentation, while measured()
 * fills one by hand so that a threshold can be set exactly. The tests then ask the presentation
 * for its state, ranking, signals and texts. Continuity between readings has its own tests, where
 * a presentation is held against the one shown before it, either through shownOrder or through
 * holdAgainst(), so the order of readings matters there.
 */
#include "Design/V5/V5Format.h"
#include "Processes/Views/V5ProcessComplete.h"
#include "Processes/Views/V5ProcessEssential.h"
#include "Processes/Views/V5ProcessPresentation.h"
#include "Processes/Views/V5RankStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
using Pressure = MemoryMetrics::MemoryPressure;

// The application prefix lies inside the system prefix /usr/lib/ and has to win over it: the build
// test expects a program under the first to be an ordinary one and a helper elsewhere under
// /usr/lib/ to be a system one. A process owned by a uid below 1000 counts as system whatever its
// path.
const SystemProcessRule kRule{
    .userUid = 1000, .userAppPathPrefixes = {"/usr/lib/firefox/"}, .systemPathPrefixes = {"/usr/lib/", "/usr/bin/"}};

// Bytes of both the fixture ranks and the fixture machine. A memory share of 0.15 becomes
// 150,000,000 bytes out of 1,000,000,000, so it is 15 % of the tracked memory and of the physical
// memory alike.
constexpr double kFixtureMemory = 1e9;

V5ProcessRank rank(const QString& name, double cpuShare, double memoryShare = 0, bool isSystem = false,
                   bool isDormant = false)
{
    // Fixtures of one processor and 1 GB of memory: a share of the tracked is also that share of the machine.
    return V5ProcessRank{.id = u"id."_s + name,
                         .name = name,
                         .cpuShare = cpuShare,
                         .memoryShare = memoryShare,
                         .cpuPercent = cpuShare * 100,
                         .ramBytes = static_cast<std::uint64_t>(memoryShare * kFixtureMemory),
                         .safeAction = V5ProcessAction::quit(u"Fermer"_s),
                         .isSystem = isSystem,
                         .isDormant = isDormant};
}

// Bypasses build(), so nothing ties totalCPU to the sum of the ranks: a case can pair a load of 90
// with an empty list. The same goes for hasDormant, which may be true while no rank is dormant.
// The reading is marked complete, otherwise state() could answer with a first reading and hide the
// rule under test.
V5ProcessPresentation measured(std::vector<V5ProcessRank> ranks, double totalCPU, Pressure pressure = Pressure::normal,
                               bool hasDormant = false, int processors = 1)
{
    // measuredAt and now are equal, which makes the reading zero seconds old. The order shown
    // before and the count of safe gestures keep their defaults; tests that need them set them on
    // the returned value.
    return V5ProcessPresentation{.ranks = std::move(ranks),
                                 .totalCPU = totalCPU,
                                 .scanIsComplete = true,
                                 .hasDormant = hasDormant,
                                 .measuredAt = Date(1000),
                                 .now = Date(1000),
                                 .memoryPressure = pressure,
                                 .activeProcessorCount = processors,
                                 .physicalMemoryBytes = static_cast<std::uint64_t>(kFixtureMemory)};
}

// The default owner and path keep the process out of the system class under kRule: uid 1000 is the
// rule's user and /home matches neither system prefix. cpu is in percent of one processor, so 150
// is a process that keeps one and a half processors busy.
SystemProcess process(std::int32_t pid, double cpu, std::uint64_t ram, std::uint32_t uid = 1000,
                      std::string path = "/home/ana/bin/tool")
{
    return SystemProcess{.pid = pid,
                         .name = "p" + std::to_string(pid),
                         .path = std::move(path),
                         .cpuPercent = cpu,
                         .ramBytes = ram,
                         .ownerUID = uid};
}

// A group without children is allowed and is used by the build test. The "orphan_" prefix ends up
// unchanged as the id of the rank, which that test also checks.
ProcessGroup group(const QString& name, std::vector<SystemProcess> children)
{
    return ProcessGroup{.id = u"orphan_"_s + name, .displayName = name, .children = std::move(children)};
}

QStringList names(const std::vector<V5ProcessRank>& ranks)
{
    QStringList result;
    for (const V5ProcessRank& r : ranks) result << r.name;
    return result;
}

QStringList titles(const std::vector<V5ProcessSignal>& signalList)
{
    QStringList result;
    for (const V5ProcessSignal& s : signalList) result << s.title;
    return result;
}
}  // namespace

// The absent date is what makes this a first reading. Paused pids and a critical pressure are
// passed as well, both of which lead to another state once a reading exists, so the test shows
// that the first reading comes before them. hasDormant is still true, taken from the pids although
// no group holds them.
TEST(V5ProcessPresentation, BeforeAnyReadingIsAFirstReadingWithNothingElse)
{
    const V5ProcessPresentation value =
        V5ProcessPresentation::build({}, {1, 2}, std::nullopt, Pressure::critical, Date(900), 4, kRule);
    EXPECT_FALSE(value.scanIsComplete);
    EXPECT_FALSE(value.measuredAt.has_value());
    EXPECT_TRUE(value.hasDormant);
    EXPECT_EQ(value.state(), V5ProcessState::firstReading);
    EXPECT_EQ(value.headline(), u"Première lecture"_s);
    EXPECT_EQ(V5ProcessStates::status(value.state()), V5Status::progress);
    EXPECT_EQ(value.detail(), u"Orvanel lit les programmes en cours."_s);
    EXPECT_TRUE(value.pageSignals().empty());
    EXPECT_FALSE(value.scope().has_value());
    EXPECT_FALSE(value.pageContext().has_value());
    EXPECT_EQ(value.freshness(), u"Aucun relevé"_s);
}

// Where every process is the system's and system processes are hidden, a reading shows no group: it is a
// complete reading all the same, never a first reading that would last for ever.
TEST(V5ProcessPresentation, AReadingThatLeavesNoGroupIsCompleteAndSaysSo)
{
    // The same empty list of groups as in the first-reading test, but with a date: completeness
    // follows from the date and not from the number of ranks. The absent pressure is read as
    // normal, which lets the state fall through to calm.
    const V5ProcessPresentation value =
        V5ProcessPresentation::build({}, {}, Date(500), std::nullopt, Date(512), 4, kRule);
    EXPECT_TRUE(value.scanIsComplete);
    EXPECT_EQ(value.measuredAt, Date(500));
    EXPECT_EQ(value.state(), V5ProcessState::calm);
    EXPECT_NE(value.headline(), u"Première lecture"_s);
    EXPECT_EQ(value.detail(), u"Aucun programme notable en ce moment."_s);
    EXPECT_TRUE(value.pageSignals().empty());
    EXPECT_EQ(value.freshness(), u"relevé "_s + V5Format::elapsed(Date(500), Date(512)));
    EXPECT_EQ(V5ProcessEssential::watchContent(value), V5ProcessEssential::WatchContent::nothingToWatch);

    // Paused hidden processes still make it a pause.
    const V5ProcessPresentation paused =
        V5ProcessPresentation::build({}, {7}, Date(500), std::nullopt, Date(512), 4, kRule);
    // Pid 7 belongs to no group, so there is no rank to count or name. The state still becomes
    // paused, and the sentence speaks of background processes without giving a number.
    EXPECT_EQ(paused.state(), V5ProcessState::paused);
    EXPECT_EQ(paused.detail(), u"Des processus sont en pause en arrière-plan."_s);
}

// One row holds the inputs that state() weighs. A row often satisfies several rules at once, and
// the expected state tells which of them comes first.
struct StateCase {
    const char* what;
    std::vector<V5ProcessRank> ranks;
    double totalCPU;
    Pressure pressure;
    bool hasDormant;
    int processors;
    V5ProcessState state;
};

class StateDecision : public testing::TestWithParam<StateCase> {};
// Goes through measured(), so the ranks, the load and the pressure of a row reach state() exactly
// as written, including loads that sit a tenth below a limit.
TEST_P(StateDecision, FirstMatchingRuleWins)
{
    const StateCase& c = GetParam();
    EXPECT_EQ(measured(c.ranks, c.totalCPU, c.pressure, c.hasDormant, c.processors).state(), c.state) << c.what;
}
// Rules in order: load of 85 % of the machine, critical pressure, warning pressure, three
// contending programs, a pause under a load of 25, then one leader, then calm. The saturation
// limit grows with the processors: on eight it is 8 × 85 = 680, so 679.9 is still one program
// leading. Contention takes the larger of processor and memory, which is why B counts with 0.15 of
// memory alone. One leads either by a load of 25 or more, or by a top share of 0.45 or more.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, StateDecision,
    testing::Values(
        StateCase{"85 beats critical pressure",
                  {rank(u"A"_s, 0.2)},
                  85,
                  Pressure::critical,
                  false,
                  1,
                  V5ProcessState::saturated},
        StateCase{
            "84.9 under warning", {rank(u"A"_s, 0.2)}, 84.9, Pressure::warning, false, 1, V5ProcessState::memoryTight},
        StateCase{"critical", {rank(u"A"_s, 0.2)}, 10, Pressure::critical, false, 1, V5ProcessState::memoryExhausted},
        StateCase{"three at 0.15",
                  {rank(u"A"_s, 0.15), rank(u"B"_s, 0, 0.15), rank(u"C"_s, 0.15), rank(u"D"_s, 0.1)},
                  10,
                  Pressure::normal,
                  false,
                  1,
                  V5ProcessState::contended},
        StateCase{"two at 0.15",
                  {rank(u"A"_s, 0.15), rank(u"B"_s, 0.15), rank(u"C"_s, 0.149)},
                  10,
                  Pressure::normal,
                  false,
                  1,
                  V5ProcessState::calm},
        StateCase{
            "24.9, dormant, top 0.6", {rank(u"A"_s, 0.6)}, 24.9, Pressure::normal, true, 1, V5ProcessState::paused},
        StateCase{"25, dormant, top 0.6", {rank(u"A"_s, 0.6)}, 25, Pressure::normal, true, 1, V5ProcessState::oneLeads},
        StateCase{"30 with a top of 0.2",
                  {rank(u"A"_s, 0.2), rank(u"B"_s, 0.1)},
                  30,
                  Pressure::normal,
                  false,
                  1,
                  V5ProcessState::oneLeads},
        StateCase{
            "top 0.45 under 25", {rank(u"A"_s, 0, 0.45)}, 5, Pressure::normal, false, 1, V5ProcessState::oneLeads},
        StateCase{"quiet", {rank(u"A"_s, 0.44)}, 24.9, Pressure::normal, false, 1, V5ProcessState::calm},
        // Shares are percentages of one processor: a full processor on eight is one program leading.
        StateCase{
            "100 on eight processors", {rank(u"A"_s, 1)}, 100, Pressure::normal, false, 8, V5ProcessState::oneLeads},
        StateCase{"679.9 on eight processors",
                  {rank(u"A"_s, 1)},
                  679.9,
                  Pressure::normal,
                  false,
                  8,
                  V5ProcessState::oneLeads},
        StateCase{
            "680 on eight processors", {rank(u"A"_s, 1)}, 680, Pressure::normal, false, 8, V5ProcessState::saturated},
        StateCase{"a count below one reads one",
                  {rank(u"A"_s, 1)},
                  85,
                  Pressure::normal,
                  false,
                  0,
                  V5ProcessState::saturated}));

// Expectations are matched to kAllV5ProcessStates by position, so the rows must follow the order
// of that list. Adding or moving a state means adding or moving its row here.
TEST(V5ProcessPresentation, StatesHaveTheirHeadlinesAndStatuses)
{
    const std::vector<std::pair<QString, V5Status>> expected{
        {u"Personne ne force"_s, V5Status::ok},
        {u"Un programme mène"_s, V5Status::info},
        {u"Plusieurs programmes se disputent l’ordinateur"_s, V5Status::warning},
        {u"L’ordinateur est saturé"_s, V5Status::critical},
        {u"La mémoire est sous pression"_s, V5Status::warning},
        {u"La mémoire est à bout"_s, V5Status::critical},
        {u"Des programmes sont en pause"_s, V5Status::suspended},
        {u"Première lecture"_s, V5Status::progress}};
    // Stops the test when the two lists differ in length, because the loop below indexes both with
    // the same counter and would otherwise read past the end of the shorter one.
    ASSERT_EQ(kAllV5ProcessStates.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const V5ProcessState state = kAllV5ProcessStates[i];
        EXPECT_EQ(V5ProcessStates::headline(state), expected[i].first);
        EXPECT_EQ(V5ProcessStates::status(state), expected[i].second);
        // Writing a state as text and reading it back must give the same state, which two states
        // sharing one text would break.
        EXPECT_EQ(v5ProcessStateFromString(toString(state)), state);
    }
    // Reading is case sensitive: the capital C makes the text unknown, and unknown text gives no
    // value instead of falling back to some state.
    EXPECT_EQ(v5ProcessStateFromString(u"Calm"), std::nullopt);
    EXPECT_EQ(toString(V5ProcessEmphasis::muted), u"muted"_s);
    EXPECT_EQ(v5ProcessEmphasisFromString(u"dominant"), V5ProcessEmphasis::dominant);
    EXPECT_EQ(v5ProcessResourceFromString(u"memory"), V5ProcessResource::memory);
}

// Holds a whole presentation instead of its inputs, so a row can be built by measured() with just
// the arguments that matter to its sentence.
struct DetailCase {
    const char* what;
    V5ProcessPresentation value;
    QString detail;
};
class DetailSentence : public testing::TestWithParam<DetailCase> {};
// The sentence is not chosen directly: detail() depends on the state that the row's load, pressure
// and ranks produce, so a row must first land in the state it is named after.
TEST_P(DetailSentence, FollowsTheState) { EXPECT_EQ(GetParam().value.detail(), GetParam().detail) << GetParam().what; }
// Names follow the ranking, not the displayed order: with D 0.16, C 0.3, B 0.2 and A 0.2 the
// sentence lists C, then A and B by name, and leaves D out. Under memory pressure system ranks are
// passed over, so Sys with 0.8 gives way to First, which wins its tie at 0.1 with Second. When
// nothing but system ranks remain, the sentence names no program. A pause counts the dormant ranks
// and falls back to the background sentence when there are none.
INSTANTIATE_TEST_SUITE_P(
    States, DetailSentence,
    testing::Values(
        DetailCase{"calm", measured({rank(u"A"_s, 0.1)}, 3), u"Aucun programme ne pèse vraiment en ce moment."_s},
        DetailCase{"calm, no rank", measured({}, 0), u"Aucun programme notable en ce moment."_s},
        DetailCase{"leads by load alone names the top", measured({rank(u"Bravo"_s, 0.1), rank(u"Alpha"_s, 0.2)}, 30),
                   u"Alpha fait l’essentiel du travail."_s},
        DetailCase{"contended names three in ranking order",
                   measured({rank(u"D"_s, 0.16), rank(u"C"_s, 0.3), rank(u"B"_s, 0.2), rank(u"A"_s, 0.2)}, 10),
                   u"C, A, B travaillent en même temps."_s},
        DetailCase{"saturated", measured({rank(u"Zed"_s, 0.9)}, 90),
                   u"Zed en tête, mais le processeur est au maximum."_s},
        DetailCase{"saturated, no rank", measured({}, 90), u"Le processeur est au maximum."_s},
        DetailCase{"tight names the largest memory share, not a system one",
                   measured({rank(u"Sys"_s, 0, 0.8, true), rank(u"First"_s, 0, 0.1), rank(u"Second"_s, 0, 0.1),
                             rank(u"Small"_s, 0, 0.05)},
                            5, Pressure::warning),
                   u"Le système signale une pression · First en occupe le plus."_s},
        DetailCase{"exhausted", measured({rank(u"A"_s, 0, 0.1), rank(u"B"_s, 0, 0.3)}, 5, Pressure::critical),
                   u"Le système signale une pression critique · B en occupe le plus."_s},
        DetailCase{"tight with only system ranks", measured({rank(u"S"_s, 0, 0.5, true)}, 5, Pressure::warning),
                   u"Le système signale une pression mémoire."_s},
        DetailCase{"exhausted with only system ranks", measured({rank(u"S"_s, 0, 0.5, true)}, 5, Pressure::critical),
                   u"Le système signale une pression critique mémoire."_s},
        DetailCase{"one paused", measured({rank(u"A"_s, 0, 0.1, false, true)}, 1, Pressure::normal, true),
                   u"Un programme est en pause."_s},
        DetailCase{
            "two paused",
            measured({rank(u"A"_s, 0, 0.1, false, true), rank(u"B"_s, 0, 0.1, false, true)}, 1, Pressure::normal, true),
            u"2 programmes sont en pause."_s},
        DetailCase{"paused outside the displayed ranks", measured({rank(u"A"_s, 0.1)}, 1, Pressure::normal, true),
                   u"Des processus sont en pause en arrière-plan."_s}));

TEST(V5ProcessPresentation, RankingSortsByLargerShareThenCodePointsThenDisplayedOrder)
{
    // The twins share a name and a share and differ by id alone. The second one is placed earlier
    // in the displayed list, so a sort that is not stable, or one that falls back to the id, would
    // show up as twin.1 coming first.
    V5ProcessRank firstTwin = rank(u"Twin"_s, 0.1);
    firstTwin.id = u"twin.1"_s;
    V5ProcessRank secondTwin = rank(u"Twin"_s, 0.1);
    secondTwin.id = u"twin.2"_s;
    const V5ProcessPresentation value =
        measured({rank(u"alpha"_s, 0.3), secondTwin, rank(u"Zeta"_s, 0, 0.3), rank(u"😀"_s, 0.3), rank(u"Beta"_s, 0.3),
                  rank(u"Ｚ"_s, 0.3), rank(u"Alpha"_s, 0.3), firstTwin, rank(u"Big"_s, 0.5)},
                 10);
    const std::vector<V5ProcessRank> order = value.ranking();
    // The full-width Ｚ is U+FF3A and the emoji U+1F600, so by code point the letter comes first.
    // Comparing QString code units would swap them, since the emoji is stored as a surrogate pair
    // that starts with 0xD83D, below 0xFF3A.
    EXPECT_EQ(names(order), (QStringList{u"Big"_s, u"Alpha"_s, u"Beta"_s, u"Zeta"_s, u"alpha"_s, u"Ｚ"_s, u"😀"_s,
                                         u"Twin"_s, u"Twin"_s}));
    EXPECT_EQ(order[7].id, u"twin.2"_s);                // equal names keep the displayed order
    EXPECT_EQ(names(value.ranks).front(), u"alpha"_s);  // ranks themselves stay in the displayed order
    // Both shorter lists are cut from the front of the same ranking, five ranks for one and three
    // for the other, so they cannot disagree about who comes first.
    EXPECT_EQ(names(value.essential()), names(order).mid(0, 5));
    EXPECT_EQ(names(value.signature()), names(order).mid(0, 3));
}

// A rank whose shown figure is set apart from its share: a share of a small tracked total can lead by cells while
// both plates read the same figure.
V5ProcessRank shownAt(const QString& name, double cpuShare, double cpuPercent, double memoryShare = 0,
                      std::uint64_t ramBytes = 0)
{
    // rank() would set the figures from the shares, turning 0.47 into 47 %. They are overwritten
    // afterwards so that a case can give a share of 0.47 together with a shown 1.4 %.
    V5ProcessRank value = rank(name, cpuShare, memoryShare);
    value.cpuPercent = cpuPercent;
    value.ramBytes = ramBytes;
    return value;
}

// Against the order shown before, a program passes the one above it only by a lead the plates' gauge can show, and
// never past a plate that shows its own figure.
struct HeldOrderCase {
    // The description contains spaces and quotes, which GoogleTest does not accept in a test name.
    // The suites therefore name their cases by index and leave the description to the printer.
    const char* what;
    std::vector<V5ProcessRank> ranks;  // in displayed order
    std::vector<QString> shown;        // ids
    QStringList expected;
    // GoogleTest finds this printer by argument-dependent lookup and shows the description for a
    // failing case; without it the parameter would be dumped as raw bytes.
    friend void PrintTo(const HeldOrderCase& value, std::ostream* out) { *out << value.what; }
};

// Separate from the exact ranking test because the result here depends on history: the same ranks
// can give two orders according to what was shown before.
class V5ProcessPresentationHeldOrder : public testing::TestWithParam<HeldOrderCase> {};

TEST_P(V5ProcessPresentationHeldOrder, RanksKeepTheirPlacesUnlessTheLeadShows)
{
    // The load of 10 has no part in the order; the ranks and the ids shown before decide it. An
    // empty list of ids means that nothing was shown yet.
    V5ProcessPresentation value = measured(GetParam().ranks, 10);
    value.shownOrder = GetParam().shown;
    EXPECT_EQ(names(value.ranking()), GetParam().expected);
    // Feeds the result back as the order shown and expects it unchanged. Without this property,
    // plates with close shares could trade places at successive readings even though no figure had
    // moved.
    value.shownOrder = value.rankingIds();
    EXPECT_EQ(names(value.ranking()), GetParam().expected) << "the order it gives holds at the next reading";
}

// Half a cell of a 12-cell gauge is 1/24, about 0.042. From 0.30 to 0.33 the lead is 0.03 and the
// order holds; to 0.35 it is 0.05 and B passes. The shown figures form a second condition: 0.6 and
// 1.4 both read "1 %", so a lead of 0.27 moves nothing, while 1.6 reads "2 %" and passes. New, at
// 0.22, stays after B at 0.20 because 0.02 is too small a lead. An id whose program has gone is
// skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, V5ProcessPresentationHeldOrder,
    testing::Values(
        HeldOrderCase{
            "no order shown yet: the exact shares", {rank(u"A"_s, 0.30), rank(u"B"_s, 0.32)}, {}, {u"B"_s, u"A"_s}},
        HeldOrderCase{"a hair's lead keeps the shown order",
                      {rank(u"A"_s, 0.30), rank(u"B"_s, 0.33)},
                      {u"id.A"_s, u"id.B"_s},
                      {u"A"_s, u"B"_s}},
        HeldOrderCase{"a lead of more than half a cell passes",
                      {rank(u"A"_s, 0.30), rank(u"B"_s, 0.35)},
                      {u"id.A"_s, u"id.B"_s},
                      {u"B"_s, u"A"_s}},
        HeldOrderCase{"a large lead climbs past every rank it leads by that much",
                      {rank(u"A"_s, 0.20), rank(u"B"_s, 0.18), rank(u"C"_s, 0.05), rank(u"D"_s, 0.5)},
                      {u"id.A"_s, u"id.B"_s, u"id.C"_s, u"id.D"_s},
                      {u"D"_s, u"A"_s, u"B"_s, u"C"_s}},
        HeldOrderCase{"a newcomer comes after the shown ranks it does not clearly lead",
                      {rank(u"A"_s, 0.30), rank(u"B"_s, 0.20), rank(u"New"_s, 0.22), rank(u"Big"_s, 0.6)},
                      {u"id.A"_s, u"id.B"_s},
                      {u"Big"_s, u"A"_s, u"B"_s, u"New"_s}},
        HeldOrderCase{"two plates at \"1 %\" keep their places whatever their shares",
                      {shownAt(u"A"_s, 0.20, 0.6), shownAt(u"B"_s, 0.47, 1.4)},
                      {u"id.A"_s, u"id.B"_s},
                      {u"A"_s, u"B"_s}},
        HeldOrderCase{"\"2 %\" passes \"1 %\" by the same shares",
                      {shownAt(u"A"_s, 0.20, 0.6), shownAt(u"B"_s, 0.47, 1.6)},
                      {u"id.A"_s, u"id.B"_s},
                      {u"B"_s, u"A"_s}},
        HeldOrderCase{"several at \"100 %\" stay in the shown order",
                      {shownAt(u"A"_s, 0.10, 99.6), shownAt(u"B"_s, 0.16, 100.2), shownAt(u"C"_s, 0.22, 100.4)},
                      {u"id.A"_s, u"id.B"_s, u"id.C"_s},
                      {u"A"_s, u"B"_s, u"C"_s}},
        HeldOrderCase{"a third at \"101 %\" passes only the ones it reads above",
                      {shownAt(u"A"_s, 0.10, 99.6), shownAt(u"B"_s, 0.16, 101.2), shownAt(u"C"_s, 0.22, 100.4)},
                      {u"id.A"_s, u"id.B"_s, u"id.C"_s},
                      {u"B"_s, u"A"_s, u"C"_s}},
        HeldOrderCase{"two memory plates at \"1,2 Go\" keep their places",
                      {shownAt(u"A"_s, 0, 0, 0.20, 1'160'000'000), shownAt(u"B"_s, 0, 0, 0.30, 1'240'000'000)},
                      {u"id.A"_s, u"id.B"_s},
                      {u"A"_s, u"B"_s}},
        HeldOrderCase{"a program gone from the reading leaves no gap",
                      {rank(u"B"_s, 0.31), rank(u"C"_s, 0.30)},
                      {u"id.Gone"_s, u"id.C"_s, u"id.B"_s},
                      {u"C"_s, u"B"_s}}),
    [](const testing::TestParamInfo<HeldOrderCase>& info) { return "case" + std::to_string(info.index); });

// Readings one after the other, each held against the one shown before: a plate's lit cells change only when its
// share leaves their band by more than a quarter of a cell.
struct HeldCellsCase {
    const char* what;
    // Of the processor, "A"'s (which holds no memory); the rest is "B"'s. Below 0: "A" absent from the reading.
    std::vector<double> shares;
    std::vector<int> cells;  // of "A" (12 cells), -1 when absent
    friend void PrintTo(const HeldCellsCase& value, std::ostream* out) { *out << value.what; }
};

// The cases are sequences and not single values, because the number of lit cells depends on the
// path by which a share arrived: 0.79 gives 9 cells when coming from below and 10 when coming from
// above.
class V5ProcessPresentationHeldCells : public testing::TestWithParam<HeldCellsCase> {};

TEST_P(V5ProcessPresentationHeldCells, CellsChangeOnlyWhenTheShareLeavesTheirBand)
{
    // Shares and expected cells are written as two lists, so a row with one entry too many or too
    // few stops here with a clear message before the sequence is run.
    ASSERT_EQ(GetParam().shares.size(), GetParam().cells.size());
    // Starts without ranks, so the first reading finds no earlier cells for A and lights those of
    // its own share.
    V5ProcessPresentation shown;
    std::vector<int> cells;
    for (const double share : GetParam().shares) {
        std::vector<ProcessGroup> groups;
        if (share >= 0) groups.push_back(group(u"A"_s, {process(10, share * 100, 0)}));
        // B takes what A leaves, which keeps the total at 100 and makes A's share of the tracked
        // processor equal to the listed number. B also holds all the memory, so A's cells depend
        // on the processor alone. The clamp gives B the full 100 when A is absent, where the
        // negative marker would otherwise push it above.
        groups.push_back(group(u"B"_s, {process(11, 100 - std::max(share, 0.0) * 100, 1'000'000'000)}));
        V5ProcessPresentation next =
            V5ProcessPresentation::build(groups, {}, Date(1000), std::nullopt, Date(1000), 1, kRule);
        // Must come after build(), which knows nothing of earlier readings, and before the cells
        // are read.
        next.holdAgainst(shown);
        const auto a =
            std::find_if(next.ranks.begin(), next.ranks.end(), [](const V5ProcessRank& r) { return r.name == u"A"_s; });
        // An absent program is recorded as -1, apart from 0, which stands for a program that is
        // present with no share.
        cells.push_back(a == next.ranks.end() ? -1 : a->cells);
        // Keeps the held value and not the freshly built one, so the next reading is compared with
        // the cells that were really shown. Comparing with unheld cells would let a slow drift or
        // a hover switch the gauge back and forth. The move comes last because a points into the
        // ranks of next.
        shown = std::move(next);
    }
    EXPECT_EQ(cells, GetParam().cells);
}

// Cells are the share times 12, rounded. The edge between 9 and 10 lies at 9.5 cells, and a
// quarter more puts the switch at 9.75, a share of 0.8125: 0.805 gives 9.66 and holds, 0.82 gives
// 9.84 and changes. On the way back the limit is 9.25, so 0.79 (9.48) keeps 10 and 0.77 (9.24)
// drops to 9. Zero is apart: no share puts the gauge out at once, and 0.01 lights one cell. After
// an absence 0.80 is 9.6 and lights 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, V5ProcessPresentationHeldCells,
    testing::Values(
        HeldCellsCase{"a share hovering at the edge of 9 and 10 cells lights nothing new",
                      {0.78, 0.80, 0.785, 0.805, 0.79},
                      {9, 9, 9, 9, 9}},
        HeldCellsCase{"past a quarter of a cell beyond the edge it changes, then holds on the other side",
                      {0.78, 0.82, 0.79, 0.77},
                      {9, 10, 10, 9}},
        HeldCellsCase{"a large move changes at once, either way", {0.10, 0.60, 0.05}, {1, 7, 1}},
        HeldCellsCase{"no share unlights every cell at once; any share lights one", {0.05, 0, 0.01}, {1, 0, 1}},
        HeldCellsCase{"the full gauge holds against a dip under its last cell", {1.0, 0.95, 0.93}, {12, 12, 11}},
        HeldCellsCase{"a program back in the reading starts from its own share", {0.78, -1, 0.80}, {9, -1, 10}}),
    [](const testing::TestParamInfo<HeldCellsCase>& info) { return "case" + std::to_string(info.index); });

// Calls the rule directly with share, gauge size and cells shown before, to reach arguments that
// the sequences above do not produce.
TEST(V5ProcessPresentation, HeldCellsStayWithinTheGauge)
{
    // Cells shown before that the gauge cannot hold (another count, none) give the share's own.
    EXPECT_EQ(V5ProcessPresentation::heldCells(0.5, 12, 13), 6);
    EXPECT_EQ(V5ProcessPresentation::heldCells(0.5, 12, 0), 6);
    // A share that is not a number lights nothing, even though six cells were shown before. The
    // held count must not survive here, since no band can be compared with NaN.
    EXPECT_EQ(V5ProcessPresentation::heldCells(std::nan(""), 12, 6), 0);
    // A gauge without cells gives 0 in spite of the earlier 6, so the result does not exceed the
    // size of the gauge.
    EXPECT_EQ(V5ProcessPresentation::heldCells(0.5, 0, 6), 0);
}

// Readings one after the other, each held against the one shown before: a program's lead (the amber accent, the word
// "Fait l’essentiel", its reason and the page's signal, all from one rule) switches only when its share passes the
// edge at 0.45 by more than two points.
struct HeldLeadCase {
    const char* what;
    // Of the processor, "A"'s; "B" and "C" share the rest, each with a third of the memory. Below 0: "A" absent.
    std::vector<double> shares;
    // One character per reading makes the whole sequence readable in a failure, and its length has
    // to match the number of shares.
    std::string leads;  // per reading: 'L' A leads, '-' it does not, ' ' absent
    friend void PrintTo(const HeldLeadCase& value, std::ostream* out) { *out << value.what; }
};

// Applies the idea of the held cells to a yes or no answer: near the edge the result depends on
// whether the program was already leading.
class V5ProcessPresentationHeldLead : public testing::TestWithParam<HeldLeadCase> {};

TEST_P(V5ProcessPresentationHeldLead, ALeadSwitchesOnlyWhenTheShareLeavesTheEdge)
{
    ASSERT_EQ(GetParam().shares.size(), GetParam().leads.size());
    V5ProcessPresentation shown;
    std::string leads;
    for (const double share : GetParam().shares) {
        // Clamps the absence marker so that B and C get 50 each when A is missing, instead of
        // sharing more than the processor has.
        const double a = std::max(share, 0.0);
        std::vector<ProcessGroup> groups;
        // The three programs hold the same memory, a third each, which is below the lead's edge of
        // 0.45. The processor share alone can therefore make A lead while it is present.
        if (share >= 0) groups.push_back(group(u"A"_s, {process(10, a * 100, 100'000'000)}));
        groups.push_back(group(u"B"_s, {process(11, (1 - a) * 50, 100'000'000)}));
        groups.push_back(group(u"C"_s, {process(12, (1 - a) * 50, 100'000'000)}));
        V5ProcessPresentation next =
            V5ProcessPresentation::build(groups, {}, Date(1000), std::nullopt, Date(1000), 1, kRule);
        // The lead is settled here against the reading shown before. The word, the accent, the
        // reason and the signal are read afterwards, so they have to reflect the held answer and
        // not the bare share.
        next.holdAgainst(shown);
        const auto found =
            std::find_if(next.ranks.begin(), next.ranks.end(), [](const V5ProcessRank& r) { return r.name == u"A"_s; });
        if (found == next.ranks.end()) {
            leads += ' ';
        } else {
            // The word on the plate serves as the reference, and the three checks that follow
            // compare the other signs with it. They are equalities, so they also fail when one of
            // the signs appears without the word.
            const bool word = V5RankPlate::activityWord(*found) == u"Fait l’essentiel"_s;
            // The share goes into the failure message because the checks run inside a loop and
            // would otherwise not tell which reading disagreed.
            const std::string context = std::to_string(share);
            EXPECT_EQ(V5RankPlate::accent(*found).light == 0xDD8A13u, word) << context;
            EXPECT_EQ(found->reason == u"Fait l’essentiel du travail en cours"_s, word) << context;
            // The signal comes from the page and not from the rank, so it also depends on A being
            // at the top of the ranking. Even a lead held at 0.432 satisfies that, since B and C
            // then have 0.284 each.
            EXPECT_EQ(titles(next.pageSignals()).contains(u"A domine"_s), word) << context;
            leads += word ? 'L' : '-';
        }
        shown = std::move(next);
    }
    EXPECT_EQ(leads, GetParam().leads);
}

// The edge of 0.45 widens to 0.47 on the way up and 0.43 on the way down. Coming from "not
// leading", 0.465 changes nothing and 0.475 leads; from there 0.435 still leads and 0.428 does
// not. With no earlier showing the bare edge applies: 0.45 leads and 0.449 does not. The last row
// shows that an absence clears the history, since 0.44 would have kept a lead that was still
// remembered.
INSTANTIATE_TEST_SUITE_P(
    Cases, V5ProcessPresentationHeldLead,
    testing::Values(
        HeldLeadCase{"a first showing leads from the edge itself", {0.45}, "L"},
        HeldLeadCase{"a first showing just under the edge does not", {0.449}, "-"},
        HeldLeadCase{
            "a share hovering at the edge from below switches nothing", {0.44, 0.455, 0.449, 0.465, 0.45}, "-----"},
        HeldLeadCase{"two points above it leads, then holds down to two points below",
                     {0.44, 0.475, 0.45, 0.435, 0.428},
                     "-LLL-"},
        HeldLeadCase{"a lead shown holds against a dip under the edge", {0.50, 0.44, 0.46, 0.432, 0.42}, "LLLL-"},
        HeldLeadCase{"a large move switches at once, either way", {0.2, 0.9, 0.1}, "-L-"},
        HeldLeadCase{"a program back in the reading starts from its own share", {0.46, -1, 0.44}, "L -"}),
    [](const testing::TestParamInfo<HeldLeadCase>& info) { return "case" + std::to_string(info.index); });

// The second argument is the lead shown before, empty when the program was not shown. A share that
// is not a number leads in neither case, so an earlier lead cannot be kept alive by it.
TEST(V5ProcessPresentation, NoShareLeadsNothingWhateverWasShown)
{
    EXPECT_FALSE(V5ProcessPresentation::heldLead(std::nan(""), true));
    EXPECT_FALSE(V5ProcessPresentation::heldLead(std::nan(""), std::nullopt));
}

TEST(V5ProcessPresentation, BuildsRanksFromTheDisplayedGroups)
{
    // The totals behind the expected shares: processor use is 30 + 10 = 40, and memory is 4.0 +
    // 0.5 + 0.2 + 0.1 + 0.2 = 5.0 GB. Editor therefore has 40/40 = 1 of the processor and 4.0/5.0
    // = 0.8 of the memory.
    const std::vector<ProcessGroup> groups{
        group(u"Editor"_s, {process(10, 30, 3'000'000'000), process(11, 10, 1'000'000'000)}),
        group(u"empty"_s, {}),
        group(u"daemon"_s, {process(20, 0, 500'000'000, 0, "/usr/sbin/daemon")}),
        group(u"Helper"_s, {process(30, 0, 200'000'000, 1000, "/usr/lib/x/helper")}),
        group(u"Shipped"_s, {process(40, 0, 100'000'000, 1000, "/usr/lib/firefox/firefox")}),
        group(u"Sleepy"_s, {process(50, 0, 100'000'000), process(51, 0, 100'000'000)}),
        group(u"HalfAsleep"_s, {process(60, 0, 0), process(61, 0, 0)}),
        group(u"finder"_s, {process(70, 0, 0)}),
    };
    // Pids 50 and 51 are the whole of Sleepy, while 60 is one half of HalfAsleep. This separates a
    // group that is paused from a group that merely contains a paused process.
    const V5ProcessPresentation value =
        V5ProcessPresentation::build(groups, {50, 51, 60}, Date(100), std::nullopt, Date(112), 4, kRule);

    // A group without processes still gets its rank, and the ranks keep the order of the groups.
    // The indexes used below rely on both, so a missing rank has to stop the test here.
    ASSERT_EQ(value.ranks.size(), groups.size());
    EXPECT_DOUBLE_EQ(value.totalCPU, 40);
    EXPECT_TRUE(value.scanIsComplete);
    EXPECT_TRUE(value.hasDormant);
    EXPECT_EQ(value.measuredAt, Date(100));
    // No pressure was passed to build(), and an unknown pressure is taken as normal instead of
    // raising a warning.
    EXPECT_EQ(value.memoryPressure, Pressure::normal);
    EXPECT_EQ(value.activeProcessorCount, 4);
    EXPECT_EQ(value.freshness(), u"relevé il y a 12 s"_s);

    const V5ProcessRank& editor = value.ranks[0];
    EXPECT_EQ(editor.id, u"orphan_Editor"_s);
    EXPECT_DOUBLE_EQ(editor.cpuPercent, 40);
    EXPECT_EQ(editor.ramBytes, 4'000'000'000u);
    EXPECT_DOUBLE_EQ(editor.cpuShare, 1);
    EXPECT_DOUBLE_EQ(editor.memoryShare, 0.8);
    EXPECT_EQ(editor.reason, u"Fait l’essentiel du travail en cours"_s);
    EXPECT_EQ(editor.cost, u"40 % · 4,0 Go"_s);
    EXPECT_EQ(editor.safeAction, V5ProcessAction::quit(u"Fermer"_s));
    EXPECT_FALSE(editor.isSystem);

    // With no process to judge by, the group is treated as a system component, which means it can
    // be inspected but not quit. It is not dormant either, although "every process is paused"
    // would be true of an empty list.
    const V5ProcessRank& empty = value.ranks[1];
    EXPECT_TRUE(empty.isSystem);
    EXPECT_FALSE(empty.isDormant);
    EXPECT_EQ(empty.reason, u"Composant du système"_s);
    EXPECT_EQ(empty.cost, u"0 % · 0,0 Go"_s);
    EXPECT_EQ(empty.safeAction, V5ProcessAction::inspectOnly());

    EXPECT_TRUE(value.ranks[2].isSystem);   // below the first person's uid
    EXPECT_TRUE(value.ranks[3].isSystem);   // a person's process under a system prefix
    EXPECT_FALSE(value.ranks[4].isSystem);  // an application shipped under a system prefix
    // Neither leading, paused nor a system component, this rank has nothing to explain, so the
    // reason is absent and not an empty text.
    EXPECT_EQ(value.ranks[4].reason, std::nullopt);

    EXPECT_TRUE(value.ranks[5].isDormant);
    EXPECT_EQ(value.ranks[5].reason, u"En pause, ne consomme plus"_s);
    EXPECT_FALSE(value.ranks[6].isDormant);                                // one of two processes still runs
    EXPECT_EQ(value.ranks[7].safeAction, V5ProcessAction::inspectOnly());  // never offered a quit
}

// Both totals are zero here, and a plain division would give NaN, which fails in comparisons and
// would upset the sorting and the thresholds. The shares must come out as exactly 0, and the state
// still follows the pressure.
TEST(V5ProcessPresentation, EmptyTotalsGiveSharesOfZero)
{
    const V5ProcessPresentation value =
        V5ProcessPresentation::build({group(u"A"_s, {process(1, 0, 0)}), group(u"B"_s, {process(2, 0, 0)})}, {},
                                     Date(0), Pressure::warning, Date(0), 1, kRule);
    for (const V5ProcessRank& r : value.ranks) {
        EXPECT_EQ(r.cpuShare, 0);
        EXPECT_EQ(r.memoryShare, 0);
    }
    EXPECT_EQ(value.memoryPressure, Pressure::warning);
    EXPECT_EQ(value.state(), V5ProcessState::memoryTight);
}

// The reading is dated 1000 seconds after now, as can happen when the clock is set back. The age
// would be negative, and the text falls back to "à l’instant" instead of showing it.
TEST(V5ProcessPresentation, APollAfterTheClockReadsJustNow)
{
    V5ProcessPresentation value = measured({rank(u"A"_s, 0.1)}, 1);
    value.measuredAt = Date(2000);
    value.now = Date(1000);
    EXPECT_EQ(value.freshness(), u"relevé à l’instant"_s);
}

TEST(V5ProcessPresentation, SignalsComeInTheirOrderAndAtMostFive)
{
    const V5ProcessPresentation value = measured({rank(u"Leader"_s, 0.5, 0.1), rank(u"Holder"_s, 0.1, 0.3),
                                                  rank(u"Third"_s, 0.2), rank(u"Nap"_s, 0, 0.01, false, true),
                                                  rank(u"Core"_s, 0, 0.01, true), rank(u"Core2"_s, 0, 0.01, true)},
                                                 50);
    const std::vector<V5ProcessSignal> list = value.pageSignals();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(titles(list),
              (QStringList{u"Leader domine"_s, u"3 programmes se disputent l’ordinateur"_s,
                           u"Holder tient la mémoire"_s, u"1 programme en pause"_s, u"2 composants du système"_s}));
    // The figure is Leader's processor share of what is tracked, 0.5, and not the total load,
    // which happens to be 50 in this fixture too.
    EXPECT_EQ(list[0].detail, u"50 % du processeur suivie."_s);
    EXPECT_EQ(list[0].status, V5Status::warning);
    EXPECT_EQ(list[1].detail, u"Ils pèsent chacun plus de 15 % de l’ordinateur."_s);
    EXPECT_EQ(list[1].status, V5Status::warning);
    EXPECT_EQ(list[2].status, V5Status::info);
    EXPECT_EQ(list[3].detail, u"Ils ne consomment plus, mais gardent leur mémoire réservée."_s);
    EXPECT_EQ(list[3].status, V5Status::suspended);
    EXPECT_EQ(list[4].detail, u"Ils s’inspectent, ils ne se quittent pas."_s);
    EXPECT_EQ(list[4].status, V5Status::info);
}

// The lead is told in terms of the larger share: 0.6 of memory beats 0.2 of processor. At equal
// shares the processor is named. At 0.449 there is no lead, and a single program makes no
// contention, so the list is empty.
TEST(V5ProcessPresentation, DominanceNamesTheLargerResource)
{
    EXPECT_EQ(measured({rank(u"A"_s, 0.2, 0.6)}, 1).pageSignals().front().detail, u"60 % de la mémoire suivie."_s);
    EXPECT_EQ(measured({rank(u"A"_s, 0.5, 0.5)}, 1).pageSignals().front().detail, u"50 % du processeur suivie."_s);
    EXPECT_TRUE(measured({rank(u"A"_s, 0.449, 0.1)}, 1).pageSignals().empty());
}

// The top of the ranking is left out when looking for the program that holds the memory, as it is
// already named when it dominates. A and B tie at 0.2, and A, which comes first, is the one named.
TEST(V5ProcessPresentation, MemoryHolderIsTheFirstLargestAndNeverTheTop)
{
    V5ProcessRank a = rank(u"A"_s, 0.05, 0.2);
    // Sets the shown bytes apart from the share. The sentence takes its gigabytes from this figure
    // and its percentage from memoryShare, hence "10,0 Go" next to 20 %.
    a.ramBytes = 9'960'000'000;
    V5ProcessRank b = rank(u"B"_s, 0.05, 0.2);
    const std::vector<V5ProcessSignal> tie = measured({rank(u"Top"_s, 0.4), a, b}, 1).pageSignals();
    ASSERT_EQ(titles(tie), (QStringList{u"3 programmes se disputent l’ordinateur"_s, u"A tient la mémoire"_s}));
    EXPECT_EQ(tie[1].detail, u"10,0 Go, soit 20 % du suivi."_s);

    // Top holds 90 % of the memory and B just 10 %, so the one signal is Top's dominance and no
    // holder is announced.
    EXPECT_TRUE(measured({rank(u"Top"_s, 0.1, 0.9), rank(u"B"_s, 0.05, 0.1)}, 1).pageSignals().size() == 1u);
    EXPECT_EQ(measured({rank(u"Top"_s, 0.1, 0.9), rank(u"B"_s, 0.05, 0.1)}, 1).pageSignals()[0].title, u"Top domine"_s);
    // Top at 0.4 is under the lead's edge and B at 0.149 of memory is just short of being worth a
    // signal, so nothing is said at all.
    EXPECT_TRUE(measured({rank(u"Top"_s, 0.4), rank(u"B"_s, 0, 0.149)}, 1).pageSignals().empty());
}

TEST(V5ProcessPresentation, ScopeAndPageContextCountProgramsAndGestures)
{
    // The same ending serves the singular, the plural and zero, so the checks on scope() differ in
    // the counted part alone.
    const QString ending = u" · relevé toutes les cinq secondes, sans jamais lire leur contenu."_s;
    const V5ProcessPresentation one = measured({rank(u"A"_s, 0.1)}, 1);
    EXPECT_EQ(one.scope(), u"1 programme suivi"_s + ending);
    // The rows' own close buttons are no safe gesture: the count is what the lighten sheet offers.
    EXPECT_EQ(one.pageContext(), u"1 programme suivi"_s);
    // Works on a copy because the count is a plain field that the caller fills. Setting it to 1
    // adds the second half of the text, while the default leaves that half out even though the
    // rank carries a quit action.
    V5ProcessPresentation offered = one;
    offered.safeGestures = 1;
    EXPECT_EQ(offered.pageContext(), u"1 programme suivi · 1 geste sûr"_s);

    std::vector<V5ProcessRank> twelve;
    // Twelve ranks are more than the five that essential() returns, which shows that the count
    // covers the programs tracked and not those on display.
    for (int i = 0; i < 12; ++i) twelve.push_back(rank(QString::number(i), 0.01));
    V5ProcessPresentation many = measured(twelve, 1);
    EXPECT_EQ(many.scope(), u"12 programmes suivis"_s + ending);
    many.safeGestures = 7;  // the sheet looks past the five ranks shown
    EXPECT_EQ(many.pageContext(), u"12 programmes suivis · 7 gestes sûrs"_s);
    // Zero takes the singular, as one does.
    EXPECT_EQ(measured({}, 1).pageContext(), u"0 programme suivi"_s);
    EXPECT_EQ(measured({}, 1).scope(), u"0 programme suivi"_s + ending);
}

struct SizeCase {
    double cpuPercent;
    std::uint64_t bytes;
    QString cost;
};
class CostText : public testing::TestWithParam<SizeCase> {};
// Calls the formatter directly, so the figures need not agree with any share or total.
TEST_P(CostText, RoundsHalvesAwayAndWritesGigabytes)
{
    EXPECT_EQ(V5ProcessPresentation::cost(GetParam().cpuPercent, GetParam().bytes), GetParam().cost);
}
// The halves 12.5 and 250.5 become 13 and 251; rounding to even would give 12 and 250. Gigabytes
// are decimal. The number of decimals depends on the value before rounding: 9.96 is under ten,
// keeps one decimal and reads "10,0", while 10.0 and 10.4 read "10". 4,000,000 bytes still read
// "0,0".
INSTANTIATE_TEST_SUITE_P(Sizes, CostText,
                         testing::Values(SizeCase{12.5, 9'960'000'000, u"13 % · 10,0 Go"_s},
                                         SizeCase{0.4, 10'400'000'000, u"0 % · 10 Go"_s},
                                         SizeCase{250.5, 4'000'000, u"251 % · 0,0 Go"_s},
                                         SizeCase{1.49, 2'460'000'000, u"1 % · 2,5 Go"_s},
                                         SizeCase{0, 10'000'000'000, u"0 % · 10 Go"_s}));

TEST(V5ProcessPresentation, MassCellsOfTen)
{
    const std::vector<std::tuple<double, int, int>> cases{
        {0.04, 10, 1}, {1.5, 10, 10}, {0, 10, 0}, {0.26, 10, 3}, {0.5, 0, 0}};
    for (const auto& [share, count, lit] : cases)
        EXPECT_EQ(V5ProcessPresentation::massCells(share, count), lit) << share << " of " << count;
}

// Separates the share of what is tracked from the share of the machine. The fixtures elsewhere
// make the two equal, so this is where mixing them up would show.
TEST(V5ProcessPresentationMachine, AnIdleMachineHasNoContentionAndOnlyStoppedProcessesArePaused)
{
    // Three programs share 1 % of one processor on eight: each is a third of what is tracked, nothing of the machine.
    const std::vector<ProcessGroup> idle{group(u"A"_s, {process(1, 0.3, 50'000'000)}),
                                         group(u"B"_s, {process(2, 0.3, 50'000'000)}),
                                         group(u"C"_s, {process(3, 0.4, 50'000'000)})};
    // The last argument is the physical memory. Against it 50 MB is about 0.3 %, and 0.4 % of one
    // processor out of eight is 0.05 %, both far below the 15 % needed to contend. The shares of
    // the tracked, up to 0.4 here, would have passed that limit.
    const V5ProcessPresentation quiet =
        V5ProcessPresentation::build(idle, {}, Date(100), std::nullopt, Date(101), 8, kRule, 16'000'000'000);
    EXPECT_EQ(quiet.state(), V5ProcessState::calm);
    for (const V5ProcessSignal& signal : quiet.pageSignals()) EXPECT_FALSE(signal.title.contains(u"disputent"_s));

    // 150 % each on eight processors is almost a fifth of the machine each: they do contend.
    const std::vector<ProcessGroup> busy{group(u"A"_s, {process(1, 150, 0)}), group(u"B"_s, {process(2, 150, 0)}),
                                         group(u"C"_s, {process(3, 150, 0)})};
    // 150 / 800 is 0.1875, above 0.15, for each of the three. The total of 450 is 56 % of eight
    // processors, so saturation does not come first.
    EXPECT_EQ(
        V5ProcessPresentation::build(busy, {}, Date(100), std::nullopt, Date(101), 8, kRule, 16'000'000'000).state(),
        V5ProcessState::contended);

    // Three programs holding a fifth of the memory each contend too; unknown memory counts nothing.
    const std::vector<ProcessGroup> heavy{group(u"A"_s, {process(1, 1, 3'300'000'000)}),
                                          group(u"B"_s, {process(2, 1, 3'300'000'000)}),
                                          group(u"C"_s, {process(3, 1, 3'300'000'000)})};
    // 3.3 GB of 16 GB is about 0.206, above the limit, while 1 % of one processor adds nothing.
    // The contention comes from memory alone.
    EXPECT_EQ(
        V5ProcessPresentation::build(heavy, {}, Date(100), std::nullopt, Date(101), 8, kRule, 16'000'000'000).state(),
        V5ProcessState::contended);
    // The same groups without the physical memory argument. A third of the tracked memory each
    // must not stand in for a share of the machine, so three programs that contended a moment ago
    // no longer do.
    EXPECT_NE(V5ProcessPresentation::build(heavy, {}, Date(100), std::nullopt, Date(101), 8, kRule).state(),
              V5ProcessState::contended);

    // A sleeping process is idle, not paused; a stopped one is.
    SystemProcess asleep = process(8, 0, 1'000);
    SystemProcess stopped = process(9, 0, 1'000);
    stopped.isStopped = true;
    // stoppedPIDs() selects by the stopped flag, not by an absence of activity: both processes use
    // 0 % and just pid 9 is returned. Its result is then given to build() as the paused set.
    const PidSet paused = V5ProcessPresentation::stoppedPIDs({asleep, stopped});
    EXPECT_EQ(paused, (PidSet{9}));
    const V5ProcessPresentation withPause =
        V5ProcessPresentation::build({group(u"Dort"_s, {asleep}), group(u"Arrete"_s, {stopped})}, paused, Date(100),
                                     std::nullopt, Date(101), 8, kRule);
    EXPECT_FALSE(withPause.ranks[0].isDormant);
    EXPECT_TRUE(withPause.ranks[1].isDormant);
    EXPECT_EQ(withPause.ranks[1].reason, u"En pause, ne consomme plus"_s);
    // Each group holds half of the tracked memory, 0.5, which would be enough for one program to
    // lead. With no load the pause comes before that rule.
    EXPECT_EQ(withPause.state(), V5ProcessState::paused);
}

// The product's own programs and the session's are shown as what they are and never offered to close, whoever
// runs them; the user's other programs are, and only they count as safe gestures. Only this application and the
// agent it talks to are the product itself; another session's or another user's copy is named as such.
TEST(V5ProcessPresentation, TheProductsAndTheSessionsProgramsSayWhatTheyAreAndOfferNoQuit)
{
    // The real pid and uid of the test process are needed, since "this application" is recognised
    // by them and not by a name or a path. The neighbouring pids serve as fixture numbers for the
    // copies.
    const auto me = static_cast<std::int32_t>(::getpid());
    const auto myUid = static_cast<std::uint32_t>(::getuid());
    // Has to run before build(), so that pid me + 1 is known as the agent in use. The entry at me
    // + 2 has the same name and path but was not announced, and it is told apart for that reason.
    SystemProcess::noteProductAgent(me + 1);
    // Runs with root as the user too: there uid 0 is the person's own, so a low uid alone must not
    // turn their programs into system components.
    for (const std::uint32_t user : {0u, 1000u}) {
        // Leaves out /usr/bin/, which kRule lists as a system prefix. Otherwise make and pipewire
        // would be classed by their path, and the test could not tell a session program from an
        // ordinary one.
        const SystemProcessRule rule{.userUid = user, .userAppPathPrefixes = {}, .systemPathPrefixes = {"/usr/lib/"}};
        // Programs that are classed by name, path or owner share the default pid 40. The pid is
        // given just for the copies of the product, where it makes the difference.
        const auto one = [](const char* name, const char* path, double cpu, std::uint32_t uid, std::int32_t pid = 40) {
            SystemProcess p = process(pid, cpu, 100'000'000, uid, path);
            p.name = name;
            return group(QString::fromUtf8(name), {p});
        };
        // The total is 94, so make has 60/94, about 0.64, and leads, which gives it a reason to
        // show. The last two entries differ by owner: the uid of this process means another
        // session, a different uid another user. That comparison uses the real uid, so it holds
        // for both users of the loop.
        const std::vector<ProcessGroup> groups = {
            one("make", "/usr/bin/make", 60, user),
            one("Orvanel", "/opt/orvanel/bin/Orvanel", 20, user, me),
            one("OrvanelAgent", "/opt/orvanel/bin/OrvanelAgent", 5, user, me + 1),
            one("pipewire", "/usr/bin/pipewire", 4, user),
            one("Xorg", "/usr/lib/xorg/Xorg", 3, 0),
            one("OrvanelAgent", "/opt/orvanel/bin/OrvanelAgent", 1, myUid, me + 2),
            one("OrvanelAgent", "/opt/orvanel/bin/OrvanelAgent", 1, myUid + 1, me + 3),
        };
        const V5ProcessPresentation p =
            V5ProcessPresentation::build(groups, {}, Date(500), std::nullopt, Date(512), 4, rule, 16'000'000'000);
        // Kept as an ordered list because the agent's name occurs three times. A rank without a
        // reason is written as "-", so it shows up as a plain mismatch in the comparison.
        std::vector<std::pair<QString, QString>> reasons;
        for (const V5ProcessRank& r : p.ranks) reasons.emplace_back(r.name, r.reason.value_or(u"-"_s));
        EXPECT_EQ(reasons,
                  (std::vector<std::pair<QString, QString>>{{u"make"_s, u"Fait l’essentiel du travail en cours"_s},
                                                            {u"Orvanel"_s, u"Orvanel lui-même"_s},
                                                            {u"OrvanelAgent"_s, u"Orvanel lui-même"_s},
                                                            {u"pipewire"_s, u"Pièce de votre session de bureau"_s},
                                                            {u"Xorg"_s, u"Composant du système"_s},
                                                            {u"OrvanelAgent"_s, u"Orvanel d’une autre session"_s},
                                                            {u"OrvanelAgent"_s, u"Orvanel d’un autre utilisateur"_s}}))
            << user;
        // Ties the offer of a quit to make alone. The other six are refused for three different
        // causes, namely being the product, the session or the system, and under both users.
        for (const V5ProcessRank& r : p.ranks)
            EXPECT_EQ(r.safeAction->isQuit(), r.name == u"make"_s) << r.name.toStdString() << " for " << user;
        EXPECT_EQ(p.pageContext(), u"7 programmes suivis"_s) << user;  // the sheet's count is the page's to give
        // The badge and the sentence about quitting are built from the rank in another view, and
        // must repeat the wording of its reason so that the same program is not described in two
        // ways.
        EXPECT_EQ(V5ProcessComplete::explanation(p.ranks[1]).badgeText, u"Orvanel lui-même"_s);
        EXPECT_EQ(V5ProcessComplete::explanation(p.ranks[5]).badgeText, u"Orvanel d’une autre session"_s);
        EXPECT_EQ(V5ProcessComplete::noQuitSentence(p.ranks[2]), u"Orvanel lui-même : aucune sortie n’est proposée."_s);
        EXPECT_EQ(V5ProcessComplete::noQuitSentence(p.ranks[6]),
                  u"Orvanel d’un autre utilisateur : aucune sortie n’est proposée."_s);
        EXPECT_EQ(V5ProcessComplete::noQuitSentence(p.ranks[3]),
                  u"Pièce de votre session de bureau : aucune sortie n’est proposée."_s);
        // A system component does not follow the pattern of reason plus refusal used above; it
        // gets the shared sentence of its own.
        EXPECT_EQ(V5ProcessComplete::noQuitSentence(p.ranks[4]), V5ProcessComplete::systemComponentSentence());
    }
}
