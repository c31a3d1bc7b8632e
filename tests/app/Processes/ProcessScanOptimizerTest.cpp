// Which background programs the safe-to-close scan proposes, in which order and why, and the re-identification
// made just before a close.

#include "Processes/ProcessScanOptimizer.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {
// The user's uid matches the default in proc(), and the path used there lies outside the system
// prefix, so a test process belongs to the user unless it is given another uid.
const SystemProcessRule kRule{.userUid = 1000, .userAppPathPrefixes = {}, .systemPathPrefixes = {"/sys/"}};

// The defaults describe an idle process of the user whose parent is pid 1, which makes it an
// orphan. Tests that must rule this out pass another parent, such as 300. Path and start time are
// the same for all, so a test changes just the field it is about.
SystemProcess proc(std::int32_t pid, std::string name, std::int32_t parent = 1, double cpu = 0,
                   std::uint64_t ram = 1'000, std::uint32_t uid = 1000)
{
    return SystemProcess{.pid = pid,
                         .name = std::move(name),
                         .path = "/opt/x/bin",
                         .cpuPercent = cpu,
                         .ramBytes = ram,
                         .ownerUID = uid,
                         .startTime = Date(100),
                         .parentPID = parent};
}

ProcessGroup group(const QString& name, std::vector<SystemProcess> children)
{
    return ProcessGroup{.id = u"orphan_"_s + name, .displayName = name, .children = std::move(children)};
}

// The first child serves as the main process, so the order of the children matters; an empty group
// gets pid 0.
ProcessGroup appGroup(const QString& name, bool isRegular, std::vector<SystemProcess> children)
{
    ProcessGroup g = group(name, std::move(children));
    g.id = name + u".desktop"_s;
    g.runningApp = RunningApplication{.processIdentifier = g.children.empty() ? 0 : g.children.front().pid,
                                      .bundleIdentifier = g.id,
                                      .localizedName = name,
                                      .isRegular = isRegular};
    return g;
}

// Whatever is not set here keeps its default, so the network counts as not measured and no pid is
// dormant until a test says so.
ProcessScanOptimizer::ScanInputs inputs(std::vector<ProcessGroup> groups)
{
    ProcessScanOptimizer::ScanInputs in;
    in.groups = std::move(groups);
    in.rule = kRule;
    return in;
}

// Keeps the order of the candidates, so comparing the list also checks the sorting.
std::vector<std::pair<QString, SafeToCloseCategory>> proposed(const ScanResult& result)
{
    std::vector<std::pair<QString, SafeToCloseCategory>> list;
    for (const SafeToCloseCandidate& c : result.candidates) list.emplace_back(c.group.displayName, c.category);
    return list;
}
using Cat = SafeToCloseCategory;
}  // namespace

TEST(SafeToCloseScan, NothingToProposeWithoutGroupsOrUserProcesses)
{
    auto in = inputs({});
    in.networkMeasured = true;
    const ScanResult empty = ProcessScanOptimizer::scan(in);
    EXPECT_TRUE(empty.candidates.empty());
    EXPECT_TRUE(empty.networkMeasured);
    // Neither group has a process of the user: one holds only a process with uid 0, the other
    // holds nothing.
    const ScanResult systemOnly = ProcessScanOptimizer::scan(
        inputs({group(u"rootd"_s, {proc(5, "rootd", 1, 0, 1'000, 0)}), group(u"empty"_s, {})}));
    EXPECT_TRUE(systemOnly.candidates.empty());
}

TEST(SafeToCloseScan, ProcessorUseAboveOnePercentIsActivity)
{
    // A single busy process clears the whole group: the second one is idle at 0 %, yet nothing is
    // proposed at 1.5 %. Exactly 1.0 % still counts as idle.
    const auto scanAt = [](double cpu) {
        return proposed(ProcessScanOptimizer::scan(
            inputs({group(u"Spooler"_s, {proc(5, "spooler", 1, cpu), proc(6, "spooler")})})));
    };
    EXPECT_TRUE(scanAt(1.5).empty());
    EXPECT_EQ(scanAt(1.0), (std::vector<std::pair<QString, Cat>>{{u"Spooler"_s, Cat::orphan}}));
}

TEST(SafeToCloseScan, OrphansOfTheUsersServiceManagerToo)
{
    // Parent 900 means nothing until it is known as a service manager, so the first scan proposes
    // nothing.
    auto in = inputs({group(u"Spooler"_s, {proc(5, "spooler", 900)})});
    EXPECT_TRUE(ProcessScanOptimizer::scan(in).candidates.empty());
    // Of the two systemd processes, only 900 runs under uid 1000; 901 belongs to uid 1001 and
    // stays out. Pid 1 is in the set although it was not in the list passed in.
    in.orphanParents =
        ProcessScanOptimizer::orphanParentsIn({proc(900, "systemd", 1), proc(901, "systemd", 1, 0, 1, 1001)}, 1000);
    EXPECT_EQ(in.orphanParents, (PidSet{1, 900}));
    EXPECT_EQ(proposed(ProcessScanOptimizer::scan(in)),
              (std::vector<std::pair<QString, Cat>>{{u"Spooler"_s, Cat::orphan}}));
}

TEST(SafeToCloseScan, AVendorInTheForegroundKeepsItsAgentFromBeingALeftover)
{
    // The agent's parent is 300, so it is no orphan. The last assertion shows that it shares no
    // live root with the studio either, so that check is not what keeps it off the list. Being
    // dormant is a reason of its own and still gets it proposed.
    const ProcessGroup agent = group(u"Zed Agent"_s, {proc(7, "zed-agent", 300)});
    const ProcessGroup studio = appGroup(u"Zed Studio"_s, true, {proc(300, "studio")});
    auto in = inputs({agent, studio});
    EXPECT_TRUE(ProcessScanOptimizer::scan(in).candidates.empty());
    in.dormantPIDs = {7};
    EXPECT_EQ(proposed(ProcessScanOptimizer::scan(in)),
              (std::vector<std::pair<QString, Cat>>{{u"Zed Agent"_s, Cat::dormant}}));
    EXPECT_FALSE(ProcessScanOptimizer::sharesLiveRoot(agent, ProcessScanOptimizer::collectLiveRoots({studio}, {})));
}

TEST(SafeToCloseScan, HelperAndUpdateIsALeftover)
{
    // "Update" together with "Helper" gives a leftover, while "Updater" alone gives an updater.
    // Parent 300 keeps the orphan category, which would otherwise be possible, out of both.
    EXPECT_EQ(proposed(ProcessScanOptimizer::scan(inputs({group(u"Foo Update Helper"_s, {proc(8, "fooupd", 300)})}))),
              (std::vector<std::pair<QString, Cat>>{{u"Foo Update Helper"_s, Cat::leftover}}));
    EXPECT_EQ(proposed(ProcessScanOptimizer::scan(inputs({group(u"Foo Updater"_s, {proc(8, "fooupd", 300)})}))),
              (std::vector<std::pair<QString, Cat>>{{u"Foo Updater"_s, Cat::updater}}));
}

TEST(SafeToCloseScan, AnAccessoryApplicationOnlyWhenEveryPidIsDormant)
{
    auto in = inputs({appGroup(u"Tray Clock"_s, false, {proc(20, "trayclock", 300), proc(21, "trayclock", 20)})});
    in.dormantPIDs = {20, 21};
    EXPECT_EQ(proposed(ProcessScanOptimizer::scan(in)),
              (std::vector<std::pair<QString, Cat>>{{u"Tray Clock"_s, Cat::dormant}}));
    // With pid 21 no longer dormant, one of the two processes may still be in use, and the whole
    // application drops out.
    in.dormantPIDs = {20};
    EXPECT_TRUE(ProcessScanOptimizer::scan(in).candidates.empty());
}

TEST(SafeToCloseScan, AFourLetterLiveRootMatchesOnlyByEquality)
{
    // "mailbox" begins with "mail", but so short a live root must not match by prefix, or an open
    // mail program would protect unrelated helpers. "Mail Helper" does match, because its root is
    // exactly "mail".
    const ProcessGroup helper = group(u"Mailbox Helper"_s, {proc(9, "mailboxhelper", 300)});
    EXPECT_FALSE(ProcessScanOptimizer::sharesLiveRoot(helper, {u"mail"_s}));
    EXPECT_TRUE(ProcessScanOptimizer::sharesLiveRoot(helper, {u"mailbox"_s}));
    EXPECT_TRUE(ProcessScanOptimizer::sharesLiveRoot(group(u"Mail Helper"_s, {proc(9, "x", 300)}), {u"mail"_s}));
    // Capitals split the name into words, all in lower case; "helper" is not kept as a root of its
    // own, but the full name is.
    EXPECT_EQ(ProcessScanOptimizer::nameRoots(u"PhotoEditorHelper"_s),
              (std::set<QString>{u"photo"_s, u"editor"_s, u"photoeditorhelper"_s}));
}

TEST(SafeToCloseScan, OrderedByCategorySizeThenNameIgnoringCase)
{
    // The input order is not the expected one. Lone comes first by category despite its 10 bytes,
    // Big Helper follows with 900, and the two helpers with 500 each are separated by name alone.
    auto in = inputs(
        {group(u"beta Helper"_s, {proc(11, "b", 300, 0, 500)}), group(u"Alpha Helper"_s, {proc(2, "a", 300, 0, 500)}),
         group(u"Big Helper"_s, {proc(3, "c", 300, 0, 900)}), group(u"Lone"_s, {proc(4, "lone", 1, 0, 10)})});
    EXPECT_EQ(proposed(ProcessScanOptimizer::scan(in)),
              (std::vector<std::pair<QString, Cat>>{{u"Lone"_s, Cat::orphan},
                                                    {u"Big Helper"_s, Cat::leftover},
                                                    {u"Alpha Helper"_s, Cat::leftover},
                                                    {u"beta Helper"_s, Cat::leftover}}));
    const ScanResult result = ProcessScanOptimizer::scan(in);
    EXPECT_EQ(result.candidates[0].reason,
              u"Orphelin — le programme qui l'avait lancé est fermé. Il tourne dans le vide."_s);
    EXPECT_EQ(result.candidates[1].reason,
              u"Reliquat — aide d'une app qui n'est plus ouverte. Elle tourne pour rien."_s);
    EXPECT_EQ(result.candidates[1].ramBytes, 900u);
    // A candidate is ticked in advance only when network activity could be taken into account; the
    // same scan with the measurement flag set ticks it.
    EXPECT_FALSE(result.candidates[1].preChecked) << "the network was not measured";
    in.networkMeasured = true;
    EXPECT_TRUE(ProcessScanOptimizer::scan(in).candidates[1].preChecked);
}

TEST(SafeToCloseScan, ProtectedNamesAreNeverProposed)
{
    // Both groups would be orphans by their parent. The first is held back by the name of its
    // process, the second by its display name, so either one is enough.
    EXPECT_TRUE(ProcessScanOptimizer::scan(
                    inputs({group(u"Helper"_s, {proc(5, "pipewire", 1)}), group(u"finder"_s, {proc(6, "x", 1)})}))
                    .candidates.empty());
}

TEST(Reidentify, GoneRenamedOrRestartedChildren)
{
    // Each reading below differs from this pair in one respect, which makes the verdict traceable
    // to a single cause.
    const ProcessGroup pair = group(u"Pair"_s, {proc(10, "one"), proc(11, "two")});
    const SystemProcess one = proc(10, "one"), two = proc(11, "two");
    SystemProcess renamed = two;
    renamed.name = "other";
    SystemProcess restarted = two;
    restarted.startTime = Date(200);
    using V = RevalidationVerdict;
    EXPECT_EQ(ProcessScanOptimizer::reidentify(pair, {proc(99, "x")}), V{V::Vanished{}});
    // Pid 10 is missing and pid 11 has another name: the changed identity outweighs the missing
    // process.
    EXPECT_EQ(ProcessScanOptimizer::reidentify(pair, {renamed}), V{V::IdentityChanged{}});
    EXPECT_EQ(ProcessScanOptimizer::reidentify(pair, {one, restarted}), V{V::IdentityChanged{}}) << "a reused pid";
    // A child that has ended is simply left out, and the survivor remains a target with its full
    // identity.
    EXPECT_EQ(ProcessScanOptimizer::reidentify(pair, {one}), (V{V::Targets{{10, "one", "/opt/x/bin", Date(100)}}}));
    SystemProcess unreadablePath = one;
    unreadablePath.path.clear();
    // A path that could not be read is no evidence of another program, so the empty path does not
    // count as a change.
    EXPECT_TRUE(ProcessScanOptimizer::reidentify(pair, {unreadablePath, two}).targets());

    // Within one second the start ticks tell the holders of a pid apart; they travel on to the pins.
    ProcessGroup ticked = pair;
    // Both readings carry the same start date, Date(100), so only the ticks can differ: 8001
    // against 8000 is another process, while equal ticks give a target that includes them.
    ticked.children[0].startTicks = 8'000;
    SystemProcess sameSecond = one;
    sameSecond.startTicks = 8'001;
    EXPECT_EQ(ProcessScanOptimizer::reidentify(ticked, {sameSecond}), V{V::IdentityChanged{}});
    sameSecond.startTicks = 8'000;
    EXPECT_EQ(ProcessScanOptimizer::reidentify(ticked, {sameSecond}),
              (V{V::Targets{{10, "one", "/opt/x/bin", Date(100), 8'000}}}));
}

TEST(CloseReport, VanishedFailuresAreNotHardOnes)
{
    // A process that had already gone needs no closing, so two such failures leave the list empty;
    // adding one that is still alive yields exactly that entry.
    CloseReport report{.failed = {{u"a"_s, CloseFailureReason::vanished}, {u"b"_s, CloseFailureReason::vanished}}};
    EXPECT_TRUE(report.hardFailures().empty());
    report.failed.push_back({u"c"_s, CloseFailureReason::stillAlive});
    EXPECT_EQ(report.hardFailures(), (std::vector<CloseReport::Failed>{{u"c"_s, CloseFailureReason::stillAlive}}));
}
