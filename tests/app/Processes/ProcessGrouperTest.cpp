/*
 * Checks how running processes are put into rows, which rows may be quit, and how a row weighs and
 * names itself. Small builders make processes and applications, `ProcessGrouper::group` turns them
 * into groups, and the tests compare ids, pids and order with lists written out by hand. The quit
 * tests skip the grouper and build a `ProcessGroup` directly, so that name, owner and path can be
 * varied one at a time. Two tests depend on the real pid of the test program, and one of them also
 * on a noted agent pid, which is shared state that has to be set before the groups are made and
 * reset afterwards.
 */
#include "Processes/ProcessGrouper.h"
#include "System/PlatformFacts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// The default uid of 1000 matches the user passed to most `group` calls, so a process counts as
// the user's own unless a test says otherwise. The script name and the zombie flag are not
// parameters; tests that need them set the field on the returned value.
SystemProcess process(std::int32_t pid, const char* name, std::int32_t parent, std::uint32_t uid = 1000,
                      const char* path = "", std::uint64_t ram = 0, double cpu = 0)
{
    return SystemProcess{.pid = pid,
                         .name = name,
                         .path = path,
                         .cpuPercent = cpu,
                         .ramBytes = ram,
                         .ownerUID = uid,
                         .parentPID = parent};
}

// An empty `bundle` stands for an application without an id, and an empty `name` for one without a
// localized name. The bundle path is the same for every application, so a test can check that it
// reaches the group.
RunningApplication app(std::int32_t pid, std::optional<QString> bundle, std::optional<QString> name = std::nullopt)
{
    return RunningApplication{.processIdentifier = pid,
                              .bundleIdentifier = std::move(bundle),
                              .localizedName = std::move(name),
                              .bundleURL = std::filesystem::path("/usr/share/applications/x.desktop"),
                              .isRegular = true};
}

// The pointer refers into `groups`, so the vector must outlive it and stay unchanged. The first
// match is returned, or null when no group has the id, which is why most callers assert on it
// before reading.
const ProcessGroup* byId(const std::vector<ProcessGroup>& groups, const QString& id)
{
    const auto found = std::find_if(groups.begin(), groups.end(), [&](const ProcessGroup& g) { return g.id == id; });
    return found == groups.end() ? nullptr : &*found;
}

// Keeps the order of the children, so comparing the result with a list checks the order inside a
// group as well as its members.
std::vector<std::int32_t> pids(const ProcessGroup& group)
{
    std::vector<std::int32_t> out;
    for (const SystemProcess& p : group.children) out.push_back(p.pid);
    return out;
}

// The user here is uid 501, not the 1000 that `process` fills in, so the quit tests must pass the
// owner explicitly. The path prefixes are the platform's own lists, which makes the expected
// answers for real paths depend on them.
const SystemProcessRule kRule{.userUid = 501,
                              .userAppPathPrefixes = PlatformFacts::userApplicationPrefixes(),
                              .systemPathPrefixes = PlatformFacts::systemExecutablePrefixes()};
}  // namespace

// One list covers the three ways into a group, in order of priority: being an application by pid,
// being the direct child of one, and otherwise sharing a name with others.
TEST(ProcessGrouper, ProcessesJoinTheirOwnApplicationThenTheirParentsElseTheirName)
{
    const std::vector<SystemProcess> processes{
        process(100, "editor", 1),           // the editor application itself
        process(101, "editor-helper", 100),  // its direct child
        process(102, "renderer", 101),       // a grandchild: not attached
        process(200, "terminal", 1),
        process(201, "editor", 200),       // its own application although its parent is the terminal
        process(300, "editor-helper", 1),  // started by the system: a name group even while the editor runs
        process(400, "Worker", 1),
        process(401, "worker", 1),  // differs only in case: another group
        process(402, "Worker", 1),
    };
    const std::vector<RunningApplication> apps{
        app(100, QStringLiteral("org.example.Editor.desktop"), QStringLiteral("Éditeur")),
        app(200, QStringLiteral("org.example.Terminal.desktop")),  // no French name: shown under its id
        app(201, QStringLiteral("org.example.Editor.desktop"), QStringLiteral("Autre instance")),
        app(0, QStringLiteral("org.example.Zero.desktop")),  // pid 0 claims nothing
        app(402, std::nullopt),                              // no id claims nothing
    };
    // Passing 1000, the owner of all these processes, keeps the account suffix out of the ids of
    // the name groups looked up below.
    const auto groups = ProcessGrouper::group(processes, apps, 1000);

    // Two application groups and four name groups. The assertion stops the test here on a wrong
    // count, because the next lines index up to `groups[5]`.
    ASSERT_EQ(groups.size(), 6u);
    // Application groups come before name groups.
    EXPECT_TRUE(groups[0].runningApp && groups[1].runningApp);
    EXPECT_FALSE(groups[2].runningApp || groups[3].runningApp || groups[4].runningApp || groups[5].runningApp);

    // Two applications with the same id share one group. 100 and 201 enter by their own pid and
    // 101 through its parent 100; 201 does not follow its parent 200, since its own application
    // comes first.
    const ProcessGroup* editor = byId(groups, QStringLiteral("org.example.Editor.desktop"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(pids(*editor), (std::vector<std::int32_t>{100, 101, 201}));
    EXPECT_EQ(editor->displayName, QStringLiteral("Éditeur"));  // the first matching instance is kept
    // The second instance, pid 201, adds its process to the group but replaces neither the
    // application nor the name taken from pid 100.
    EXPECT_EQ(editor->runningApp->processIdentifier, 100);
    EXPECT_EQ(editor->bundleURL, std::filesystem::path("/usr/share/applications/x.desktop"));

    const ProcessGroup* terminal = byId(groups, QStringLiteral("org.example.Terminal.desktop"));
    ASSERT_NE(terminal, nullptr);
    EXPECT_EQ(pids(*terminal), (std::vector<std::int32_t>{200}));
    EXPECT_EQ(terminal->displayName, QStringLiteral("org.example.Terminal.desktop"));

    // The parent of 102 is 101, which is a child of the editor but not an application itself, so
    // the search for an owner stops after one level and the name decides.
    EXPECT_EQ(pids(*byId(groups, QStringLiteral("orphan_renderer"))), (std::vector<std::int32_t>{102}));
    EXPECT_EQ(pids(*byId(groups, QStringLiteral("orphan_editor-helper"))), (std::vector<std::int32_t>{300}));
    // 402 does appear in the application list, but without an id it cannot form an application
    // group, so it falls back to its name and joins 400.
    EXPECT_EQ(pids(*byId(groups, QStringLiteral("orphan_Worker"))), (std::vector<std::int32_t>{400, 402}));
    EXPECT_EQ(pids(*byId(groups, QStringLiteral("orphan_worker"))), (std::vector<std::int32_t>{401}));
    // A name group has no application behind it, so there is no bundle path to carry.
    EXPECT_FALSE(byId(groups, QStringLiteral("orphan_Worker"))->bundleURL);
}

// Two different rules meet here: for one pid listed twice the last application is used, whereas
// for one id shared by several pids the first application is kept.
TEST(ProcessGrouper, LaterApplicationWithTheSamePidWins)
{
    const auto groups = ProcessGrouper::group(
        {process(10, "a", 1)}, {app(10, QStringLiteral("first.desktop")), app(10, QStringLiteral("second.desktop"))},
        1000);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].id, QStringLiteral("second.desktop"));
}

TEST(ProcessGrouper, EmptyInputs)
{
    // An application with no process in the list yields no group at all, so a row never appears
    // with nothing in it.
    EXPECT_TRUE(ProcessGrouper::group({}, {app(10, QStringLiteral("a.desktop"))}, 1000).empty());
    // With no applications, being a child of pid 10 gives 11 no place in its group: parents matter
    // only when they are applications. The two groups come out in the order of the process list.
    const auto groups = ProcessGrouper::group({process(10, "a", 1), process(11, "b", 10)}, {}, 1000);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].id, QStringLiteral("orphan_a"));
    EXPECT_EQ(groups[1].id, QStringLiteral("orphan_b"));
}

// A marker is removed only when both its opening and its closing part are found; a lone half stays
// as it is. In the nested case one pair goes and the result still reads as a marker, which shows
// that the output is not cleaned a second time.
TEST(ProcessGrouper, DisplayNameMarkers)
{
    struct Case {
        const char* name;
        const char16_t* input;
        const char16_t* shown;
    };
    const Case cases[] = {
        {"wrapped", u"Optional(\"Mail\")", u"Mail"},
        {"unclosed", u"Optional(\"Mail", u"Optional(\"Mail"},
        {"no_marker", u"Mail\")", u"Mail\")"},
        {"two_wrapped_with_text_around", u"a Optional(\"B\") c Optional(\"D\") e", u"a B c D e"},
        {"second_unclosed", u"Optional(\"B\") Optional(\"C", u"B Optional(\"C"},
        {"nested_opening", u"Optional(\"Optional(\"X\")\")", u"Optional(\"X\")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProcessGrouper::cleanedDisplayName(QString::fromUtf16(c.input)), QString::fromUtf16(c.shown))
            << c.name;

    // The id is never cleaned; the display name of a name group is.
    const auto groups = ProcessGrouper::group({process(5, "Optional(\"x\")", 1)}, {}, 1000);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].id, QStringLiteral("orphan_Optional(\"x\")"));
    EXPECT_EQ(groups[0].displayName, QStringLiteral("x"));
    // A localized name goes through the same cleaning as a process name, so application groups and
    // name groups follow one rule.
    const auto named =
        ProcessGrouper::group({process(6, "mail", 1)},
                              {app(6, QStringLiteral("mail.desktop"), QStringLiteral("Optional(\"Courrier\")"))}, 1000);
    EXPECT_EQ(named[0].displayName, QStringLiteral("Courrier"));
}

TEST(ProcessGroup, QuitRule)
{
    // The id is constant because the quit rule is tested through the display name and the children
    // alone.
    const auto group = [](const char* name, std::vector<SystemProcess> children) {
        return ProcessGroup{.id = QStringLiteral("g"), .displayName = QString::fromUtf8(name), .children = children};
    };
    // Some display names are refused whatever their letter case and whoever owns the processes. In
    // the next two lines the child is an ordinary process of the user named "x", so the refusal
    // can come only from the group's name.
    EXPECT_FALSE(group("Finder", {process(1, "Finder", 1, 501)}).canQuit(kRule));
    EXPECT_FALSE(group("FINDER", {process(1, "x", 1, 501)}).canQuit(kRule));
    EXPECT_FALSE(group("kernel_task", {process(1, "x", 1, 501)}).canQuit(kRule));
    // All children belong to uid 0 and none to 501. Compare "Mixte" below, where a single child of
    // the user among root's is enough to allow quitting.
    EXPECT_FALSE(group("Serveur", {process(1, "x", 1, 0), process(2, "x", 1, 0)}).canQuit(kRule));
    EXPECT_TRUE(
        group("Thunderbird", {process(1, "thunderbird", 1, 501, "/usr/lib/thunderbird/thunderbird")}).canQuit(kRule));
    // The owner is the user, yet a path under /usr/libexec makes it a system process, while the
    // Thunderbird path under /usr/lib is accepted just above.
    EXPECT_FALSE(group("Aide", {process(1, "x", 1, 501, "/usr/libexec/x")}).canQuit(kRule));
    EXPECT_TRUE(group("Mixte", {process(1, "x", 1, 0), process(2, "y", 1, 501)}).canQuit(kRule));
    // Without children no process of the user can be found, so an empty group is refused rather
    // than allowed by default.
    EXPECT_FALSE(group("Vide", {}).canQuit(kRule));
    // A zombie counts for nothing in the rule: alone it leaves the group without a process to
    // quit, but it does not block a group that also has a live process of the user.
    SystemProcess ended = process(3, "ld.mold", 1, 501);
    ended.isZombie = true;  // ended, waiting to be reaped: nothing left to close
    EXPECT_FALSE(group("ld.mold", {ended}).canQuit(kRule));
    EXPECT_TRUE(group("make", {ended, process(4, "make", 1, 501)}).canQuit(kRule));
}

// The session's programs (display server, window manager, panel, sound server...) and this product's are never
// offered, whoever runs them: root in a root session as well as a person.
TEST(ProcessGroup, TheSessionsAndTheProductsOwnProcessesAreNeverOffered)
{
    // With user 0 every process in this test belongs to root and to the user at once, so ownership
    // cannot be what refuses them; the refusal has to hold for both kinds of session.
    for (const std::uint32_t user : {0u, 501u}) {
        // None of the paths below starts with /usr/lib/, so the system path check does not explain
        // a refusal either.
        const SystemProcessRule rule{.userUid = user, .userAppPathPrefixes = {}, .systemPathPrefixes = {"/usr/lib/"}};
        const auto group = [user](const char* name, const char* path) {
            return ProcessGroup{.id = QStringLiteral("g"),
                                .displayName = QString::fromUtf8(name),
                                .children = {process(40, name, 1, user, path)}};
        };
        // In two rows the process name alone does not tell the program: "X" hides Xorg, and the
        // truncated polkit name is complete only in the path. Matching has to take the
        // executable's path into account as well.
        for (const auto& [name, path] : std::vector<std::pair<const char*, const char*>>{
                 {"Xvfb", "/usr/bin/Xvfb"},
                 {"X", "/usr/bin/Xorg"},  // named by the link it was started through
                 {"pipewire", "/usr/bin/pipewire"},
                 {"pulseaudio", "/usr/bin/pulseaudio"},
                 {"openbox", "/usr/bin/openbox"},
                 {"xfce4-panel", "/usr/bin/xfce4-panel"},
                 {"tint2", "/usr/bin/tint2"},
                 {"gnome-shell", "/usr/bin/gnome-shell"},
                 {"polkit-gnome-au", "/usr/local/polkit-gnome-authentication-agent-1"},  // the kernel's 15 bytes
                 {"Orvanel", "/home/ana/orvanel/build-run/bin/Orvanel"},
                 {"OrvanelAgent", "/home/ana/orvanel/build-run/bin/OrvanelAgent"}})
            EXPECT_FALSE(group(name, path).canQuit(rule)) << name << " for uid " << user;
        // The control case: an ordinary program with the same owner and the same kind of path can
        // be quit, so the rule does not simply refuse everything.
        EXPECT_TRUE(group("gedit", "/usr/bin/gedit").canQuit(rule)) << user;
        EXPECT_TRUE(group("Orvanel", "/home/ana/orvanel/build-run/bin/Orvanel").isThisProducts());
        EXPECT_TRUE(group("X", "/usr/bin/Xorg").isSessions());
        EXPECT_FALSE(group("gedit", "/usr/bin/gedit").isSessions() ||
                     group("gedit", "/usr/bin/gedit").isThisProducts());

        // Nothing in this name or path belongs to the session or the product. Replacing the
        // made-up pid 40 with the real one is what makes the group refuse.
        ProcessGroup ownProcess = group("tests", "/home/ana/bin/tests");
        ownProcess.children[0].pid = static_cast<std::int32_t>(::getpid());
        EXPECT_FALSE(ownProcess.canQuit(rule)) << "this very program";
    }
}

TEST(ProcessGrouper, ScriptsOfOneInterpreterAreProgramsOfTheirOwn)
{
    // Name and path are identical for all the scripts and only `script` differs, so any split
    // between the groups must come from that field.
    auto script = [](std::int32_t pid, const char* name) {
        SystemProcess p = process(pid, "python3", 1, 1000, "/usr/bin/python3.11");
        p.script = name;
        return p;
    };
    // 1 and 3 share a script and merge although 2 stands between them. 4 has no script, so it is
    // grouped under the interpreter's name instead of joining one of the scripts.
    const auto groups = ProcessGrouper::group(
        {script(1, "backup.py"), script(2, "sync.py"), script(3, "backup.py"), process(4, "python3", 1)}, {}, 1000);
    std::vector<std::pair<QString, std::size_t>> found;
    for (const ProcessGroup& g : groups) found.push_back({g.displayName, g.children.size()});
    EXPECT_EQ(found,
              (std::vector<std::pair<QString, std::size_t>>{
                  {QStringLiteral("backup.py"), 2}, {QStringLiteral("sync.py"), 1}, {QStringLiteral("python3"), 1}}));
    EXPECT_EQ(groups[0].id, QStringLiteral("orphan_backup.py"));
}

// Another account's processes are never added into the user's row, nor the user's into root's: each account's
// programs of one name are a group of their own, the user's under the plain id.
TEST(ProcessGrouper, AnotherAccountsProcessesNeverAddUpWithTheUsers)
{
    // The first three rows differ in CPU as well as in owner. The idle 12 still joins the busy 10,
    // and root's 11 stays apart, so load plays no part in the grouping.
    const std::vector<SystemProcess> processes{
        process(10, "python3", 1, 1000, "", 0, 99),
        process(11, "python3", 1, 0, "", 0, 100),
        process(12, "python3", 1, 1000, "", 0, 0),
        process(13, "xclip", 1, 0),
        process(14, "xclip", 1, 1000),
        process(15, "xclip", 1, 1001),
    };
    const auto shape = [&](std::uint32_t user) {
        std::vector<std::pair<QString, std::vector<std::int32_t>>> found;
        for (const ProcessGroup& g : ProcessGrouper::group(processes, {}, user)) found.push_back({g.id, pids(g)});
        return found;
    };
    using Shape = std::vector<std::pair<QString, std::vector<std::int32_t>>>;
    // Groups appear in the order in which their first process is listed: root's xclip, pid 13,
    // comes before the user's own, pid 14.
    EXPECT_EQ(shape(1000), (Shape{{u"orphan_python3"_s, {10, 12}},
                                  {u"orphan_python3@uid0"_s, {11}},
                                  {u"orphan_xclip@uid0"_s, {13}},
                                  {u"orphan_xclip"_s, {14}},
                                  {u"orphan_xclip@uid1001"_s, {15}}}));
    // Seen by root, the same list gives the same groups, but the suffix moves: 11 and 13 now carry
    // the plain ids and 10 and 12 become "@uid1000". An id therefore has meaning only together
    // with the user it was computed for.
    EXPECT_EQ(shape(0), (Shape{{u"orphan_python3@uid1000"_s, {10, 12}},
                               {u"orphan_python3"_s, {11}},
                               {u"orphan_xclip"_s, {13}},
                               {u"orphan_xclip@uid1000"_s, {14}},
                               {u"orphan_xclip@uid1001"_s, {15}}}));
    // The account suffix belongs to the id alone. Rows of different accounts show the same name,
    // so code that must tell them apart has to use the id.
    for (const ProcessGroup& g : ProcessGrouper::group(processes, {}, 1000))
        EXPECT_EQ(g.displayName, g.id.startsWith(u"orphan_python3"_s) ? u"python3"_s : u"xclip"_s);
}

TEST(ProcessGroup, WeightMemoryAndMembership)
{
    // The children add up to 1,000,000,000 bytes and 40 percent CPU. That load doubles the weight
    // to 2,000,000,000, while at zero CPU the weight equals the memory.
    const ProcessGroup busy{
        .id = QStringLiteral("g"),
        .displayName = QStringLiteral("g"),
        .children = {process(1, "a", 1, 501, "", 600'000'000, 30), process(2, "b", 1, 501, "", 400'000'000, 10)}};
    EXPECT_DOUBLE_EQ(busy.footprintWeight(), 2'000'000'000);
    // Units are decimal, so 1,000,000,000 bytes is exactly 1,0 Go, written with a French decimal
    // comma.
    EXPECT_EQ(busy.formattedRAM(), QStringLiteral("1,0 Go"));
    ProcessGroup idle = busy;
    for (SystemProcess& p : idle.children) p.cpuPercent = 0;
    EXPECT_DOUBLE_EQ(idle.footprintWeight(), 1'000'000'000);
    const ProcessGroup empty{.id = QStringLiteral("e"), .displayName = QStringLiteral("e")};
    EXPECT_EQ(empty.footprintWeight(), 0);
    EXPECT_EQ(empty.formattedRAM(), QStringLiteral("0 o"));

    // Crash loops are matched by process name with exact letter case, and leaks by pid. One
    // matching child is enough to mark the whole group, and entries that match no child are
    // ignored.
    EXPECT_TRUE(busy.hasCrashLoop({"b"}));
    EXPECT_FALSE(busy.hasCrashLoop({"B", "c"}));
    EXPECT_TRUE(busy.hasRamLeak({2, 9}));
    EXPECT_FALSE(busy.hasRamLeak({3}));
    EXPECT_FALSE(empty.hasCrashLoop({"a"}));
}

// Every run of the product's programs is named: this process and the agent it talks to are this copy's own; the
// agents of another session of the same account and of another account never add up with them.
TEST(ProcessGrouper, OnlyThisApplicationAndItsAgentAreTheProductItself)
{
    // The real pid and uid are needed because the instance is judged against the running program.
    // The other pids are offsets from it, so they cannot coincide with it.
    const auto me = static_cast<std::int32_t>(::getpid());
    const auto myUid = static_cast<std::uint32_t>(::getuid());
    const std::uint32_t otherUid = myUid + 1;
    const std::int32_t agent = me + 100'000;
    // Has to come before the grouping: the agent is recognised by this noted pid, not by its name
    // or path, which the agents of other sessions share.
    SystemProcess::noteProductAgent(agent);
    const std::vector<SystemProcess> processes{
        process(me, "Orvanel", 1, myUid, "/opt/orvanel/bin/Orvanel", 208'000'000, 9),
        process(agent, "OrvanelAgent", 1, myUid, "/opt/orvanel/bin/OrvanelAgent", 40'000'000, 2),
        process(agent + 1, "OrvanelAgent", 1, myUid, "/opt/orvanel/bin/OrvanelAgent", 900'000'000, 100),
        process(agent + 2, "OrvanelAgent", 1, otherUid, "/opt/orvanel/bin/OrvanelAgent", 900'000'000, 100),
        process(agent + 3, "Orvanel", 1, otherUid, "/opt/orvanel/bin/Orvanel", 2'000'000'000, 100),
        process(agent + 4, "Orvanel", 1, myUid, "/opt/orvanel/bin/Orvanel", 3'000'000'000, 50),
        process(agent + 5, "bash", 1, myUid, "/usr/bin/bash"),
    };
    // A window of every copy of the application carries the same desktop entry.
    const std::vector<RunningApplication> apps{app(me, u"orvanel"_s, u"Orvanel"_s),
                                               app(agent + 3, u"orvanel"_s, u"Orvanel"_s)};
    // No user is passed here. The plain id expected for bash, owned by `myUid`, shows that the
    // current account is then taken as the user.
    const std::vector<ProcessGroup> groups = ProcessGrouper::group(processes, apps);

    struct Case {
        QString id;
        std::vector<std::int32_t> pids;
        ProductInstance instance;
        QString name;
    };
    // Both applications have the id "orvanel", but the one of the other account is split off as
    // "orvanel@user". Agent + 1 has the right account but not the noted pid, so it is "@session";
    // agent + 2 has another account, so it is "@user". For `none` the name is empty.
    const std::vector<Case> cases{
        {u"orvanel"_s, {me}, ProductInstance::thisOne, u"Orvanel lui-même"_s},
        {u"orvanel@user"_s, {agent + 3}, ProductInstance::otherUser, u"Orvanel d’un autre utilisateur"_s},
        {u"orphan_OrvanelAgent"_s, {agent}, ProductInstance::thisOne, u"Orvanel lui-même"_s},
        {u"orphan_OrvanelAgent@session"_s,
         {agent + 1},
         ProductInstance::otherSession,
         u"Orvanel d’une autre session"_s},
        {u"orphan_OrvanelAgent@user"_s, {agent + 2}, ProductInstance::otherUser, u"Orvanel d’un autre utilisateur"_s},
        {u"orphan_Orvanel@session"_s, {agent + 4}, ProductInstance::otherSession, u"Orvanel d’une autre session"_s},
        {u"orphan_bash"_s, {agent + 5}, ProductInstance::none, QString()},
    };
    ASSERT_EQ(groups.size(), cases.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        const ProcessGroup* group = byId(groups, c.id);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(pids(*group), c.pids);
        EXPECT_EQ(group->productInstance(), c.instance);
        EXPECT_EQ(ProcessGroup::instanceName(group->productInstance()), c.name);
        // Whichever copy it is, the product's programs are never offered a quit.
        EXPECT_EQ(group->isThisProducts(), c.instance != ProductInstance::none);
    }
    // Without a link to an agent, no agent is this copy's own.
    SystemProcess::noteProductAgent(0);
    // The same process objects now answer differently, so the instance is worked out at the time
    // of the call and not stored when the process is built. The application itself is known by its
    // own pid and does not depend on the link.
    EXPECT_EQ(processes[1].productInstance(), ProductInstance::otherSession);
    EXPECT_EQ(processes[0].productInstance(), ProductInstance::thisOne);
}
