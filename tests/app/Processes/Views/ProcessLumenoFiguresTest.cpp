// The first-generation process page's pure rules: each group's family and each family's order, the tally, the
// elapsed-time text, and the figures of one group (weight, trend, anomalies and their sentences, owner, a
// process's label and the path whose origin stands for the group).

#include "Processes/Views/ProcessLumenoFigures.h"
#include "Processes/Views/ProcessLumenoInspector.h"
#include "Processes/Views/ProcessLumenoState.h"

#include "System/PlatformFacts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Trend = ProcessLumenoVerdict::Trend;

namespace {
// This system's prefixes with a fixed first person's uid, so no case depends on the machine's login.defs.
const SystemProcessRule kRule{.userUid = 1000,
                              .userAppPathPrefixes = PlatformFacts::userApplicationPrefixes(),
                              .systemPathPrefixes = PlatformFacts::systemExecutablePrefixes()};

// The defaults describe an ordinary user program: uid 1000, a path under the home directory, no
// processor use and 1000 bytes. A case states only what it changes, and uid 0 also switches the
// owner's name to root.
SystemProcess process(std::int32_t pid, std::uint32_t uid = 1000, std::string path = "/home/ana/bin/outil",
                      double cpu = 0, std::uint64_t ram = 1000)
{
    return SystemProcess{.pid = pid,
                         .name = "outil",
                         .path = std::move(path),
                         .cpuPercent = cpu,
                         .ramBytes = ram,
                         .ownerUID = uid,
                         .ownerName = uid == 0 ? "root" : "ana"};
}

// A group without a running application, so its family can depend only on its processes' owners,
// paths and dormancy.
ProcessGroup nameGroup(const QString& name, std::vector<SystemProcess> children)
{
    return ProcessGroup{.id = u"orphan_"_s + name, .displayName = name, .children = std::move(children)};
}

// The application takes the first process's pid, or 0 for an empty group. A braced list is
// evaluated in order, so `children` is read for that pid before the last initialiser moves it
// away.
ProcessGroup appGroup(const QString& id, bool isRegular, std::vector<SystemProcess> children)
{
    return ProcessGroup{.id = id,
                        .displayName = id,
                        .runningApp = RunningApplication{.processIdentifier = children.empty() ? 0 : children[0].pid,
                                                         .bundleIdentifier = id,
                                                         .isRegular = isRegular},
                        .children = std::move(children)};
}
}  // namespace

TEST(ProcessLumenoFamilies, EachGroupTakesItsFamilyByTheRule)
{
    const std::optional<QString> front = u"front.desktop"_s;
    struct Case {
        const char* what;
        ProcessGroup group;
        PidSet dormant;
        ProcessFamily expected;
    };
    // Each row isolates one step of the rule. System processes stay in the system family even when
    // all are asleep, full dormancy outranks being frontmost, and a single process awake is enough
    // to leave the dormant family.
    const std::vector<Case> cases{
        {"frontmost regular application", appGroup(u"front.desktop"_s, true, {process(10)}), {}, ProcessFamily::apps},
        {"frontmost accessory application",
         appGroup(u"front.desktop"_s, false, {process(10)}),
         {},
         ProcessFamily::apps},
        {"other regular application", appGroup(u"other.desktop"_s, true, {process(10)}), {}, ProcessFamily::apps},
        {"other accessory application",
         appGroup(u"other.desktop"_s, false, {process(10)}),
         {},
         ProcessFamily::background},
        {"processes of uid 0 only", nameGroup(u"démon"_s, {process(20, 0), process(21, 0)}), {}, ProcessFamily::system},
        {"processes under /usr/libexec/ only",
         nameGroup(u"aide"_s, {process(20, 1000, "/usr/libexec/aide"), process(21, 1000, "/usr/libexec/aide")}),
         {},
         ProcessFamily::system},
        {"one user process beside a root one",
         nameGroup(u"outil"_s, {process(20, 0), process(21)}),
         {},
         ProcessFamily::background},
        {"a program the distribution installs for the user under /usr/lib/",
         nameGroup(u"firefox-esr"_s, {process(20, 1000, "/usr/lib/firefox-esr/firefox-esr")}),
         {},
         ProcessFamily::background},
        {"all pids dormant, even frontmost",
         appGroup(u"front.desktop"_s, true, {process(10), process(11)}),
         {10, 11},
         ProcessFamily::dormant},
        {"one pid awake", appGroup(u"front.desktop"_s, true, {process(10), process(11)}), {10}, ProcessFamily::apps},
        {"no processes, with a dormant set", appGroup(u"front.desktop"_s, true, {}), {10}, ProcessFamily::system},
        {"system processes all dormant are the system's",
         nameGroup(u"démon"_s, {process(20, 0), process(21, 1000, "/usr/libexec/aide")}),
         {20, 21},
         ProcessFamily::system},
        {"a user program without an application, asleep",
         nameGroup(u"outil"_s, {process(20, 0), process(21)}),
         {20, 21},
         ProcessFamily::dormant},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProcessLumenoState::familyOf(c.group, front, c.dormant, kRule), c.expected) << c.what;
    // No frontmost application, or an application without an id: the policy decides.
    EXPECT_EQ(ProcessLumenoState::familyOf(appGroup(u"front.desktop"_s, false, {process(10)}), std::nullopt, {}, kRule),
              ProcessFamily::background);
    ProcessGroup withoutID = appGroup(u"front.desktop"_s, false, {process(10)});
    // The group's own id still equals the frontmost one; only the application's identifier is
    // gone. The expected background family shows that the identifier is what gets compared.
    withoutID.runningApp->bundleIdentifier.reset();
    EXPECT_EQ(ProcessLumenoState::familyOf(withoutID, front, {}, kRule), ProcessFamily::background);
}

// Four groups whose orders by weight, by processor, by memory and as given all differ, placed in each family in
// turn: each family's list follows its own key, never another family's.
TEST(ProcessLumenoFamilies, EachFamilyIsOrderedByItsOwnKey)
{
    struct Figures {
        const char* name;
        double cpu;
        std::uint64_t ram;
    };
    // Weights (memory × (1 + processor / 40)): d 506.25, a 500, b 400, c 125; processor: b, c, d, a; memory: a, d, b.
    const Figures figures[] = {{"a", 0, 500}, {"b", 40, 200}, {"c", 10, 100}, {"d", 5, 450}};
    const QStringList byWeight{u"d"_s, u"a"_s, u"b"_s, u"c"_s};
    const QStringList byProcessor{u"b"_s, u"c"_s, u"d"_s, u"a"_s};
    struct Case {
        ProcessFamily family;
        QStringList expected;
    };
    const Case cases[] = {{ProcessFamily::apps, byWeight},
                          {ProcessFamily::background, byWeight},
                          {ProcessFamily::system, byProcessor},
                          {ProcessFamily::dormant, byProcessor}};
    for (const Case& c : cases) {
        std::vector<ProcessGroup> groups;
        PidSet dormant;
        std::int32_t pid = 100;
        for (const Figures& f : figures) {
            const QString name = QString::fromLatin1(f.name);
            // Each branch builds the groups so that the rule places them in the family under test:
            // a regular application, an accessory one that is not frontmost, a process of uid 0,
            // or a user process marked dormant.
            switch (c.family) {
            case ProcessFamily::apps:
                groups.push_back(appGroup(name, true, {process(pid, 1000, "/opt/a", f.cpu, f.ram)}));
                break;
            case ProcessFamily::background:
                groups.push_back(appGroup(name, false, {process(pid, 1000, "/opt/a", f.cpu, f.ram)}));
                break;
            case ProcessFamily::system:
                groups.push_back(nameGroup(name, {process(pid, 0, "/usr/sbin/s", f.cpu, f.ram)}));
                break;
            case ProcessFamily::dormant:
                groups.push_back(nameGroup(name, {process(pid, 1000, "/opt/a", f.cpu, f.ram)}));
                // The whole group counts as dormant because its only pid is in the set.
                dormant.insert(pid);
                break;
            }
            // Every group needs its own pid, since dormancy is looked up by pid.
            ++pid;
        }
        const ClassifiedSnapshot snapshot = ProcessLumenoState::classify(groups, std::nullopt, dormant, kRule);
        // Picks the list of the family under test. A group classified elsewhere would be missing
        // from it, so this also checks the placement.
        const std::vector<ProcessGroup>& list = c.family == ProcessFamily::apps         ? snapshot.apps
                                                : c.family == ProcessFamily::background ? snapshot.background
                                                : c.family == ProcessFamily::system     ? snapshot.system
                                                                                        : snapshot.dormant;
        QStringList names;
        for (const ProcessGroup& group : list) names << group.displayName;
        EXPECT_EQ(names, c.expected) << static_cast<int>(c.family);
    }
}

TEST(ProcessLumenoFamilies, FamiliesAreOrderedWithMemoryBreakingTiesAndTheTallyCountsProcesses)
{
    // Equal weights (100 x 2 and 200 x 1): the larger memory first. Equal processor shares: likewise.
    const ProcessGroup light = appGroup(u"leger.desktop"_s, true, {process(1, 1000, "/opt/a", 40, 100)});
    const ProcessGroup heavy = appGroup(u"lourd.desktop"_s, true, {process(2, 1000, "/opt/b", 0, 200)});
    // Its weight is 1000 × (1 + 50 / 40) = 2250, well above the tied pair at 200, so it leads
    // although it was given after them.
    const ProcessGroup top = appGroup(u"haut.desktop"_s, true, {process(3, 1000, "/opt/c", 50, 1000)});
    const ProcessGroup smallSystem = nameGroup(u"petit"_s, {process(4, 0, "/usr/sbin/p", 5, 10)});
    // The second process uses the defaults, no processor and 1000 bytes, so the group totals 5 %
    // and 1020 bytes: the same share as the small group, with more memory.
    const ProcessGroup bigSystem = nameGroup(u"gros"_s, {process(5, 0, "/usr/sbin/g", 5, 20), process(6, 0)});
    // At 9 % it comes first with a single byte of memory: memory only settles equal shares and
    // never outweighs a larger one.
    const ProcessGroup busySystem = nameGroup(u"actif"_s, {process(7, 0, "/usr/sbin/a", 9, 1)});

    const ClassifiedSnapshot snapshot =
        ProcessLumenoState::classify({light, heavy, smallSystem, top, bigSystem, busySystem}, std::nullopt, {}, kRule);
    const auto ids = [](const std::vector<ProcessGroup>& groups) {
        QStringList list;
        for (const ProcessGroup& group : groups) list << group.id;
        return list;
    };
    EXPECT_EQ(ids(snapshot.apps), (QStringList{u"haut.desktop"_s, u"lourd.desktop"_s, u"leger.desktop"_s}));
    EXPECT_EQ(ids(snapshot.system), (QStringList{u"orphan_actif"_s, u"orphan_gros"_s, u"orphan_petit"_s}));
    EXPECT_TRUE(snapshot.background.empty());
    EXPECT_EQ(snapshot.families.size(), 6);
    EXPECT_EQ(snapshot.families.value(u"orphan_gros"_s), ProcessFamily::system);
    // The tally counts processes, not groups: the three system groups hold 1 + 2 + 1 = 4. Families
    // without any process are still present, at 0.
    const std::map<ProcessFamily, std::int64_t> tally{{ProcessFamily::apps, 3},
                                                      {ProcessFamily::system, 4},
                                                      {ProcessFamily::background, 0},
                                                      {ProcessFamily::dormant, 0}};
    EXPECT_EQ(snapshot.tally, tally);
    EXPECT_EQ(snapshot.totalProcess(), 7);

    const ClassifiedSnapshot none = ProcessLumenoState::classify({}, std::nullopt, {}, kRule);
    EXPECT_EQ(none.tally.size(), 4u) << "a capture counts every family, at 0";
    // The empty snapshot has no tally entries at all, which distinguishes "nothing captured yet"
    // from a capture that found nothing.
    EXPECT_TRUE(ClassifiedSnapshot::empty().tally.empty());
    EXPECT_EQ(ClassifiedSnapshot::empty().totalProcess(), 0);
}

// Against the capture shown before, a row passes the one above it only when the figures they show differ: two
// programs at "100 %" with the same memory stay where they were however their exact shares trade.
TEST(ProcessLumenoFamilies, AgainstTheCaptureShownBeforeRowsMoveOnlyForAFigureTheyShow)
{
    // The pid is derived from the name, so a program keeps the same pid in both captures of a
    // case. The remainder plus 100 keeps it between 100 and 30'099.
    const auto system = [](const QString& name, double cpu, std::uint64_t ram = 1000) {
        return nameGroup(name,
                         {process(static_cast<std::int32_t>(qHash(name) % 30000 + 100), 0, "/usr/sbin/d", cpu, ram)});
    };
    // The same construction for a user's program. Without an application it lands in the
    // background family, whose key is the weight.
    const auto user = [](const QString& name, double cpu, std::uint64_t ram) {
        return nameGroup(name, {process(static_cast<std::int32_t>(qHash(name) % 30000 + 100), 1000,
                                        "/home/ana/bin/outil", cpu, ram)});
    };
    const auto ids = [](const std::vector<ProcessGroup>& groups) {
        QStringList list;
        for (const ProcessGroup& group : groups) list << group.displayName;
        return list;
    };
    struct Case {
        const char* what;
        std::vector<ProcessGroup> before;  // the capture shown before, in the grouper's order
        std::vector<ProcessGroup> now;
        QStringList expected;  // the family's order now
    };
    // Shares are compared as they read: 99.6 and 100.4 both show 100, so the rows stay, while
    // 101.2 shows 101 and passes. In the newcomer case A, B and Even all read 10: A and B keep
    // their earlier order and Even goes behind them, while New at 30 goes first.
    const std::vector<Case> cases{
        {"two at \"100 %\" keep their places",
         {system(u"A"_s, 100.4), system(u"B"_s, 99.8)},
         {system(u"A"_s, 99.6), system(u"B"_s, 100.4)},
         {u"A"_s, u"B"_s}},
        {"\"101 %\" passes \"100 %\"",
         {system(u"A"_s, 100.4), system(u"B"_s, 99.8)},
         {system(u"A"_s, 99.6), system(u"B"_s, 101.2)},
         {u"B"_s, u"A"_s}},
        {"the same share with another memory shown passes",
         {system(u"A"_s, 50.2, 1000), system(u"B"_s, 50, 1000)},
         {system(u"A"_s, 50, 1000), system(u"B"_s, 50.3, 2'000'000'000)},
         {u"B"_s, u"A"_s}},
        {"a newcomer follows the shown rows it does not read above",
         {system(u"A"_s, 10.2), system(u"B"_s, 10)},
         {system(u"New"_s, 30), system(u"Even"_s, 10.4), system(u"B"_s, 10.3), system(u"A"_s, 9.8)},
         {u"New"_s, u"A"_s, u"B"_s, u"Even"_s}},
        {"a program gone leaves the others in their order",
         {system(u"Gone"_s, 40), system(u"A"_s, 10.2), system(u"B"_s, 10)},
         {system(u"B"_s, 10.4), system(u"A"_s, 9.9)},
         {u"A"_s, u"B"_s}},
        {"weights a hair apart at the same shown memory keep their places",
         {user(u"A"_s, 0, 1'204'000'000), user(u"B"_s, 0, 1'201'000'000)},
         {user(u"A"_s, 0, 1'201'000'000), user(u"B"_s, 0, 1'204'000'000)},
         {u"A"_s, u"B"_s}},
        {"with no capture shown before the figures alone decide",
         {},
         {system(u"A"_s, 99.6), system(u"B"_s, 100.4)},
         {u"B"_s, u"A"_s}},
    };
    for (const Case& c : cases) {
        // The earlier capture is classified without a predecessor, so its order comes from the
        // figures alone; the second one then receives it as the order already on screen.
        const ClassifiedSnapshot before = ProcessLumenoState::classify(c.before, std::nullopt, {}, kRule);
        const ClassifiedSnapshot now = ProcessLumenoState::classify(c.now, std::nullopt, {}, kRule, before);
        // A case uses one kind of group throughout, so a non-empty system list tells which family
        // to read.
        const bool isSystem = !now.system.empty();
        EXPECT_EQ(ids(isSystem ? now.system : now.background), c.expected) << c.what;
        // The result is fed back as the capture shown before and must not change. For the weight
        // case the system list is empty, so an empty list is expected.
        EXPECT_EQ(ids(ProcessLumenoState::classify(c.now, std::nullopt, {}, kRule, now).system),
                  isSystem ? c.expected : QStringList{})
            << c.what << ": the order it gives holds at the next capture";
    }
    // The two differ by 3'000'000 bytes, so their exact weights differ. The weight case proves
    // something only if that difference disappears in the displayed text.
    const ProcessGroup a = user(u"A"_s, 0, 1'201'000'000), b = user(u"B"_s, 0, 1'204'000'000);
    EXPECT_EQ(a.formattedRAM(), b.formattedRAM()) << "the memory case shows one figure for both";
}

TEST(ProcessLumenoFamilies, ElapsedTimeReadsInTheLargestWholeUnit)
{
    const Date now = Date::fromUnix(1'718'035'200);
    // Values are cut down, never rounded: 3599 s is 59 min and 7199 s is still 1 h. A date 3 s in
    // the future reads as 0 s, and 90'061 s, a day plus an hour, a minute and a second, shows only
    // the day.
    const std::vector<std::pair<double, QString>> cases{
        {-3, u"il y a 0 s"_s},      {0.9, u"il y a 0 s"_s},    {59, u"il y a 59 s"_s},  {60, u"il y a 1 min"_s},
        {3599, u"il y a 59 min"_s}, {3600, u"il y a 1 h"_s},   {7199, u"il y a 1 h"_s}, {86'399, u"il y a 23 h"_s},
        {86'400, u"il y a 1 j"_s},  {90'061, u"il y a 1 j"_s},
    };
    // The date is built by subtracting from the reference seconds, which lets a case use a
    // fraction such as 0.9 s or a negative age.
    for (const auto& [ago, text] : cases)
        EXPECT_EQ(ProcessLumenoState::relative(Date(now.secondsSinceReference() - ago), now), text) << ago;
}

TEST(ProcessLumenoFigures, TheWeightIsMeasuredAgainstTheHeaviestApplicationAndCapped)
{
    const ProcessGroup heaviest = appGroup(u"a.desktop"_s, true, {process(1, 1000, "/opt/a", 0, 2000)});
    const ProcessGroup half = appGroup(u"b.desktop"_s, true, {process(2, 1000, "/opt/b", 0, 1000)});
    // Its weight is 5000 × (1 + 40 / 40) = 10'000, five times the heaviest application's 2000. The
    // fraction is capped at 1 so that a bar drawn from it cannot overflow.
    const ProcessGroup watched = nameGroup(u"tâche"_s, {process(3, 1000, "/opt/t", 40, 5000)});
    EXPECT_DOUBLE_EQ(ProcessLumenoFigures::weightFraction(heaviest, {heaviest, half}), 1);
    EXPECT_DOUBLE_EQ(ProcessLumenoFigures::weightFraction(half, {heaviest, half}), 0.5);
    EXPECT_DOUBLE_EQ(ProcessLumenoFigures::weightFraction(watched, {heaviest, half}), 1) << "a background watch";

    // Without memory the weight is 0 whatever the processor share, since the share only multiplies
    // it; the group without processes weighs 0 too. The scale is then 0, and the fraction must be
    // 0 instead of a division by zero.
    const ProcessGroup empty0 = appGroup(u"c.desktop"_s, true, {process(4, 1000, "/opt/c", 10, 0)});
    const ProcessGroup empty1 = appGroup(u"d.desktop"_s, true, {});
    EXPECT_DOUBLE_EQ(ProcessLumenoFigures::weightFraction(empty0, {empty0, empty1}), 0);
    EXPECT_DOUBLE_EQ(ProcessLumenoFigures::weightFraction(watched, {empty0, empty1}), 0);
    // Without applications the scale is 1: any weight is whole.
    EXPECT_DOUBLE_EQ(ProcessLumenoFigures::weightFraction(watched, {}), 1);
}

TEST(ProcessLumenoFigures, TheTrendFollowsTheBusiestProcess)
{
    // Pids 2 and 3 tie at 9 %, so the first in the group's order is followed. Pid 1 comes earlier
    // but is less busy.
    const ProcessGroup group = nameGroup(
        u"outil"_s, {process(1, 1000, "/opt/o", 5), process(2, 1000, "/opt/o", 9), process(3, 1000, "/opt/o", 9)});
    struct Case {
        std::vector<double> history;
        Trend expected;
    };
    // The mean of the older half is compared with that of the newer half. From 30 to 24 is a
    // change of exactly 6 and stays flat; from 30 to 23 is 7 and counts as down. Fewer than four
    // samples are flat, even with a jump to 90.
    const std::vector<Case> cases{
        {{0, 0, 90}, Trend::flat},        // three samples
        {{20, 20, 30, 30}, Trend::up},    // means 20 and 30
        {{30, 30, 24, 24}, Trend::flat},  // a drop of exactly 6
        {{30, 30, 23, 23}, Trend::down},
    };
    for (const Case& c : cases) {
        // Pid 2 is the first of the two busiest; pid 3's history must not count.
        const ProcessCpuHistory histories{{2, c.history}, {3, {0, 0, 80, 80}}, {1, {80, 80, 0, 0}}};
        EXPECT_EQ(ProcessLumenoFigures::trend(group, histories), c.expected) << c.history.size();
    }
    // Pid 1 has a clear rise, but it is not the busiest. Its history is not used in place of the
    // missing one, so the trend stays flat.
    EXPECT_EQ(ProcessLumenoFigures::trend(group, {{1, {0, 0, 50, 50}}}), Trend::flat) << "busiest without history";
    EXPECT_EQ(ProcessLumenoFigures::trend(nameGroup(u"vide"_s, {}), {{1, {0, 0, 50, 50}}}), Trend::flat);
}

TEST(ProcessLumenoFigures, AnomaliesComeInTheirOrderWithTheirSentences)
{
    SystemProcess speaking = process(1);
    speaking.isMicActive = true;
    SystemProcess looping = process(2);
    looping.name = "boucle";
    // The looping process is placed first, yet the microphone is expected first: the order comes
    // from the kind of anomaly, not from the order of the processes.
    const ProcessGroup group = nameGroup(u"Atelier"_s, {looping, speaking});
    // Loops are given as process names and leaks as pids, so the two arguments match different
    // fields of the same process.
    EXPECT_EQ(ProcessLumenoFigures::anomalies(group, {"boucle"}, {}),
              (std::vector<ProcessAnomaly>{ProcessAnomaly::mic, ProcessAnomaly::crashLoop}));
    // "Boucle" does not match "boucle", so no loop is reported, while pid 2 is found among the
    // leaks.
    EXPECT_EQ(ProcessLumenoFigures::anomalies(group, {"Boucle"}, {2}),
              (std::vector<ProcessAnomaly>{ProcessAnomaly::mic, ProcessAnomaly::ramLeak}))
        << "names compare exactly";

    SystemProcess everything = process(3);
    everything.isMicActive = everything.isCameraActive = everything.isSleepBlocker = true;
    // One process carrying every sign fixes the complete order of the list.
    EXPECT_EQ(ProcessLumenoFigures::anomalies(nameGroup(u"outil"_s, {everything}), {"outil"}, {3}),
              (std::vector<ProcessAnomaly>{ProcessAnomaly::mic, ProcessAnomaly::camera, ProcessAnomaly::sleepBlocker,
                                           ProcessAnomaly::crashLoop, ProcessAnomaly::ramLeak}));
    // Neither the name "autre" nor pid 5 belongs to the group, so what was found about other
    // programs does not spill over to it.
    EXPECT_TRUE(ProcessLumenoFigures::anomalies(nameGroup(u"outil"_s, {process(4)}), {"autre"}, {5}).empty());

    const std::vector<std::pair<ProcessAnomaly, QString>> sentences{
        {ProcessAnomaly::mic, u"Atelier utilise le micro en ce moment"_s},
        {ProcessAnomaly::camera, u"Atelier utilise la caméra en ce moment"_s},
        {ProcessAnomaly::sleepBlocker, u"Atelier empêche ton ordinateur de se mettre en veille"_s},
        {ProcessAnomaly::crashLoop, u"Atelier redémarre en boucle"_s},
        {ProcessAnomaly::ramLeak, u"La mémoire de Atelier gonfle sans redescendre"_s},
    };
    for (const auto& [anomaly, sentence] : sentences)
        EXPECT_EQ(ProcessLumenoFigures::phrase(anomaly, u"Atelier"_s), sentence);
}

TEST(ProcessLumenoFigures, OwnerLabelsAndProcessLabels)
{
    // The first process decides the owner: the same two processes in the other order give root. A
    // name equal to the current user's is shown as "vous", and a group without processes shows a
    // dash.
    EXPECT_EQ(ProcessLumenoFigures::ownerLabel(nameGroup(u"o"_s, {process(1, 1000), process(2, 0)}), "ana"), u"vous"_s);
    EXPECT_EQ(ProcessLumenoFigures::ownerLabel(nameGroup(u"o"_s, {process(2, 0), process(1, 1000)}), "ana"), u"root"_s);
    EXPECT_EQ(ProcessLumenoFigures::ownerLabel(nameGroup(u"o"_s, {}), "ana"), u"—"_s);

    const ProcessGroup atelier = nameGroup(u"Atelier"_s, {});
    // The group's name is removed from the front together with the white space around the rest,
    // tab included: "Atelier\tHelper " becomes "Helper". When nothing would remain, the original
    // is returned untouched, trailing spaces included.
    const std::vector<std::pair<std::string, QString>> labels{
        {"Atelier Renderer (GPU)", u"Renderer (GPU)"_s},
        {"Atelier\tHelper ", u"Helper"_s},
        {"Atelier", u"Atelier"_s},
        {"Atelier   ", u"Atelier   "_s},      // nothing would be left
        {"atelier aide", u"atelier aide"_s},  // case-sensitive
        {"Autre", u"Autre"_s},
    };
    for (const auto& [name, label] : labels) {
        SystemProcess child = process(1);
        child.name = name;
        EXPECT_EQ(ProcessLumenoFigures::childLabel(child, atelier), label) << name;
    }
}

TEST(ProcessLumenoFigures, TheSignaturePathIsTheEntryElseTheFirstExecutable)
{
    // The application has no entry path yet, so the first process's executable is used; setting
    // the path below makes the entry take precedence.
    ProcessGroup application = appGroup(u"org.exemple.Atelier.desktop"_s, true, {process(1, 1000, "/opt/atelier/bin")});
    EXPECT_EQ(ProcessLumenoFigures::executablePathForSignature(application), "/opt/atelier/bin");
    application.runningApp->bundleURL = std::filesystem::path("/usr/share/applications/org.exemple.Atelier.desktop");
    EXPECT_EQ(ProcessLumenoFigures::executablePathForSignature(application),
              "/usr/share/applications/org.exemple.Atelier.desktop");
    // With several executables only the first is taken, and a group without processes gives an
    // empty path.
    EXPECT_EQ(ProcessLumenoFigures::executablePathForSignature(
                  nameGroup(u"o"_s, {process(1, 1000, "/opt/o"), process(2, 1000, "/opt/p")})),
              "/opt/o");
    EXPECT_EQ(ProcessLumenoFigures::executablePathForSignature(nameGroup(u"o"_s, {})), "");
    // A script is its own file: the shell that runs it is the system's, the script the user's.
    SystemProcess script = process(3, 1000, "/usr/bin/bash");
    script.script = "build.sh";
    // The script's path takes precedence over the interpreter in `path`; otherwise every shell
    // script would be given the origin of /usr/bin/bash.
    script.scriptPath = "/home/al/build.sh";
    EXPECT_EQ(ProcessLumenoFigures::executablePathForSignature(nameGroup(u"build.sh"_s, {script})),
              "/home/al/build.sh");
    // The inspector must name the same file as the signature path. Its first detail carries it as
    // help text, with the home directory passed in, /home/al, shortened to a tilde.
    EXPECT_EQ(ProcessLumenoInspector::identityDetails(nameGroup(u"build.sh"_s, {script}), u"/home/al"_s, u"vous"_s)
                  .front()
                  .help,
              u"~/build.sh"_s);
}
