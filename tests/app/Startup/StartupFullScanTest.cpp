#include "Startup/StartupScanner.h"

#include "FakeCommandRunner.h"
#include "StartupFixtureRoot.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>

using namespace Qt::StringLiterals;
using Risk = StartupEntry::Risk;
using Root = StartupFixtureRoot;

namespace {

std::string job(const std::string& label, const std::string& extra = {})
{
    return Root::xmlList("<dict>" + Root::key("Label", label) + extra + "</dict>");
}
std::string program(const QString& path) { return Root::key("Program", path.toStdString()); }

std::vector<std::string> launchctl(const std::string& domain)
{
    return {Root::kLaunchctl.toStdString(), "print-disabled", domain};
}
std::vector<std::string> extensionList() { return {Root::kSystemextensionsctl.toStdString(), "list"}; }

const StartupEntry* find(const StartupScanner::Scan& scan, const QString& label)
{
    for (const auto& entry : scan.entries)
        if (entry.label == label) return &entry;
    return nullptr;
}

std::vector<QString> labels(const StartupScanner::Scan& scan)
{
    std::vector<QString> result;
    for (const auto& entry : scan.entries) result.push_back(entry.label.value_or(u"?"_s));
    return result;
}

std::size_t callsOf(const FakeCommandRunner& runner, const std::vector<std::string>& argv)
{
    std::size_t count = 0;
    for (const auto& call : runner.calls()) count += call.argv == argv;
    return count;
}

// A machine with one item of each kind and of each state the scan tells apart.
class MixedMachine : public testing::Test {
protected:
    void SetUp() override
    {
        const QString exampleApp = root.addApp("Example.app", Root::key("CFBundleIdentifier", "com.example.app"));
        root.write("Applications/Example.app/Contents/MacOS/sync", "#!");
        // Another vendor's application declares the acme helper.
        root.addApp("Tools.app", Root::key("CFBundleIdentifier", "org.tools.app") +
                                     "<key>SMPrivilegedExecutables</key><dict>" +
                                     Root::key("com.acme.helper", "anchor apple generic") + "</dict>");
        const QString support = root.makeFolder("Library/Application Support/Gone");
        root.write("Library/Application Support/Gone/a", "#!");
        root.write("Library/Application Support/Gone/b", "#!");
        root.write("Library/Application Support/Gone/menu", "#!");
        const QString acmeHelper = root.write("Library/PrivilegedHelperTools/com.acme.helper", "#!");
        const QString orphanHelper = root.write("Library/PrivilegedHelperTools/com.orphan.helper", "#!");
        root.write("Library/PrivilegedHelperTools/com.loose.tool", "#!");

        root.write("home/Library/LaunchAgents/com.example.sync.plist",
                   job("com.example.sync", program(exampleApp + u"/Contents/MacOS/sync"_s)));
        root.write("home/Library/LaunchAgents/com.orvanel.agent.plist", job("com.orvanel.agent"));
        root.write("home/Library/LaunchAgents/com.apple.music.plist",
                   job("com.apple.music", program(root.path("missing/music"))));

        root.write("Library/LaunchAgents/com.gone.menu.plist", job("com.gone.menu", program(support + u"/menu"_s)));
        root.write("Library/LaunchAgents/readme.txt", "pas une liste");
        root.write("Library/LaunchAgents/list.plist", Root::xmlList("<array><string>x</string></array>"));

        root.write("Library/LaunchDaemons/com.acme.helper.plist", job("com.acme.helper", program(acmeHelper)));
        root.write("Library/LaunchDaemons/com.gone.daemon-a.plist",
                   job("com.gone.daemon-a", program(support + u"/a"_s)));
        root.write("Library/LaunchDaemons/com.gone.daemon-b.plist",
                   job("com.gone.daemon-b", program(support + u"/b"_s)));
        root.write("Library/LaunchDaemons/com.apple.x.plist", job("com.apple.x", program(root.path("missing/x"))));
        root.write("Library/LaunchDaemons/com.apple.broken.plist", "");
        root.write("Library/LaunchDaemons/com.dead.tool.plist",
                   job("com.dead.tool", "<key>ProgramArguments</key><array><string>" +
                                            root.path("missing/tool").toStdString() +
                                            "</string><string>-x</string></array>"));
        root.write("Library/LaunchDaemons/com.orphan.helper.plist", job("com.orphan.helper", program(orphanHelper)));

        runner.reply(launchctl(Root::userDomain()), "disabled services = {\n\t\"com.gone.menu\" => enabled\n}\n");
        runner.reply(launchctl("system"), "disabled services = {\n\t\"com.gone.daemon-a\" => disabled\n}\n");
        runner.reply(extensionList(), "1 extension(s)\n--- com.apple.system_extension.network_extension\n"
                                      "enabled\tactive\tteamID\tbundleID (version)\tname\t[state]\n"
                                      "*\t*\tAB12\tcom.example.vpn (1.0)\tExample VPN\t[activated enabled]\n");
    }

    Root root;
    FakeCommandRunner runner;
};

}  // namespace

TEST_F(MixedMachine, EntriesComeInDisplayOrderWithWhatCouldNotBeRead)
{
    const auto scan = StartupScanner::scanDetailed(runner, root.places());
    EXPECT_EQ(labels(scan), (std::vector<QString>{
                                // dead items, in scan order: user agents, machine agents, daemons, helpers
                                u"com.apple.music"_s, u"com.dead.tool"_s, u"com.orphan.helper"_s, u"com.loose.tool"_s,
                                // then to check, then never to touch
                                u"com.example.sync"_s, u"com.gone.menu"_s, u"com.acme.helper"_s, u"com.gone.daemon-a"_s,
                                u"com.gone.daemon-b"_s, u"com.example.vpn"_s}));
    // The array and the empty file, even one named after the platform's maker; readme.txt and com.apple.x are
    // not reported.
    EXPECT_EQ(scan.unreadable, (QStringList{root.path("Library/LaunchAgents/list.plist"),
                                            root.path("Library/LaunchDaemons/com.apple.broken.plist")}));
}

TEST_F(MixedMachine, UserAgentsAreTheUsersOwnItems)
{
    const auto scan = StartupScanner::scanDetailed(runner, root.places());
    EXPECT_EQ(find(scan, u"com.orvanel.agent"_s), nullptr);        // this product's own agent
    const StartupEntry* music = find(scan, u"com.apple.music"_s);  // the maker's agents are the user's here
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->orphan);
    EXPECT_EQ(music->risk, Risk::safe);
    EXPECT_EQ(music->editor, u"Apple"_s);
    EXPECT_EQ(music->what, u"Entrée morte : le programme qu'elle lançait n'existe plus. Sans danger à retirer."_s);

    const StartupEntry* sync = find(scan, u"com.example.sync"_s);
    ASSERT_NE(sync, nullptr);
    const QString plist = root.path("home/Library/LaunchAgents/com.example.sync.plist");
    EXPECT_EQ(*sync, (StartupEntry{
                         .id = plist,
                         .name = u"Sync"_s,
                         .editor = u"Example"_s,
                         .kind = StartupEntry::Kind::userService,
                         .when = StartupEntry::When::login,
                         .owner = StartupEntry::Owner::user,
                         .risk = Risk::caution,
                         .readOnly = false,
                         .needsAuth = false,
                         .disabled = false,
                         .orphan = false,
                         .vendorGone = false,
                         .what = u"Service lancé au démarrage par Example. Vérifiez que vous reconnaissez l'éditeur "
                                 u"avant de couper."_s,
                         .label = u"com.example.sync"_s,
                         .plistPath = plist,
                         .programPath = root.path("Applications/Example.app/Contents/MacOS/sync"),
                         .iconPath = root.path("Applications/Example.app"),
                     }));
}

TEST_F(MixedMachine, MachineItemsAreJudgedByProgramHelperAndVendor)
{
    const auto scan = StartupScanner::scanDetailed(runner, root.places());

    // Declared by an installed application: neither dead nor gone, though no installed vendor is "acme".
    const StartupEntry* acme = find(scan, u"com.acme.helper"_s);
    ASSERT_NE(acme, nullptr);
    EXPECT_FALSE(acme->orphan);
    EXPECT_FALSE(acme->vendorGone);
    EXPECT_EQ(acme->what, u"Service auxiliaire d'une app. Couper peut désactiver une fonctionnalité de cette app."_s);
    EXPECT_EQ(acme->kind, StartupEntry::Kind::daemon);
    EXPECT_EQ(acme->when, StartupEntry::When::boot);
    EXPECT_EQ(acme->owner, StartupEntry::Owner::root);
    EXPECT_TRUE(acme->needsAuth);

    const StartupEntry* orphan = find(scan, u"com.orphan.helper"_s);
    ASSERT_NE(orphan, nullptr);
    EXPECT_TRUE(orphan->orphan);
    EXPECT_EQ(orphan->risk, Risk::safe);
    EXPECT_EQ(orphan->what, u"Agent privilégié de Orphan : aucune application installée ne le revendique. Son logiciel "
                            u"a été désinstallé sans le retirer. Sans danger à retirer (mot de passe)."_s);

    const StartupEntry* dead = find(scan, u"com.dead.tool"_s);
    ASSERT_NE(dead, nullptr);
    EXPECT_TRUE(dead->orphan);
    EXPECT_FALSE(dead->vendorGone);
    EXPECT_EQ(dead->programPath, root.path("missing/tool"));
    EXPECT_EQ(dead->what, u"Reste d'un logiciel : le programme lancé n'existe plus, mais ce démarrage est resté. Sans "
                          u"danger à retirer (mot de passe)."_s);

    // The vendor's applications are gone; the sentence depends on whether launchd still starts it.
    const StartupEntry* running = find(scan, u"com.gone.daemon-b"_s);
    const StartupEntry* cut = find(scan, u"com.gone.daemon-a"_s);
    const StartupEntry* menu = find(scan, u"com.gone.menu"_s);
    ASSERT_TRUE(running && cut && menu);
    EXPECT_TRUE(running->vendorGone && cut->vendorGone && menu->vendorGone);
    EXPECT_FALSE(running->disabled);
    EXPECT_TRUE(cut->disabled);
    EXPECT_EQ(running->what, u"Ce service tourne encore alors que l'app de Gone ne semble plus installée. À vérifier "
                             u"avant de couper (mot de passe)."_s);
    EXPECT_EQ(cut->what, u"Ce service ne se lance plus, mais son programme est toujours sur le disque et l'app de Gone "
                         u"ne semble plus installée. Vous pouvez le retirer (mot de passe)."_s);
    EXPECT_EQ(menu->kind, StartupEntry::Kind::systemService);
    EXPECT_EQ(menu->when, StartupEntry::When::login);
    EXPECT_EQ(menu->what, running->what);

    // A helper that a daemon launches is listed once, by the daemon; the loose one on its own.
    std::size_t acmeEntries = 0;
    for (const auto& entry : scan.entries) acmeEntries += entry.programPath == acme->programPath;
    EXPECT_EQ(acmeEntries, 1u);
    const StartupEntry* loose = find(scan, u"com.loose.tool"_s);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->id, root.path("Library/PrivilegedHelperTools/com.loose.tool"));
}

TEST_F(MixedMachine, OneScanAsksEachToolOnceAndTwoScansAtOnceAgree)
{
    const auto first = StartupScanner::scanDetailed(runner, root.places());
    EXPECT_EQ(callsOf(runner, launchctl(Root::userDomain())), 1u);
    EXPECT_EQ(callsOf(runner, launchctl("system")), 1u);
    EXPECT_EQ(callsOf(runner, extensionList()), 1u);
    EXPECT_EQ(runner.calls().size(), 3u);

    auto a = std::async(std::launch::async, [&] { return StartupScanner::scanDetailed(runner, root.places()); });
    auto b = std::async(std::launch::async, [&] { return StartupScanner::scanDetailed(runner, root.places()); });
    const auto scanA = a.get();
    const auto scanB = b.get();
    EXPECT_EQ(scanA, first);
    EXPECT_EQ(scanB, first);
}

TEST(StartupFullScan, EachUnreadableSourceAddsOneLine)
{
    const QString gui = Root::kLaunchctl + u" print-disabled "_s + QString::fromStdString(Root::userDomain());
    const QString system = Root::kLaunchctl + u" print-disabled system"_s;
    const QString extensions = Root::kSystemextensionsctl + u" list"_s;
    struct Case {
        const char* name;
        std::function<void(const Root&)> lay;
        std::function<QStringList(const Root&)> expected;
    };
    const Case cases[] = {
        {"nothing_there", [](const Root&) {}, [](const Root&) { return QStringList{}; }},
        {"empty_folders_silent_tools",
         [](const Root& r) {
             r.makeFolder("Library/LaunchAgents");
             r.makeFolder("Library/LaunchDaemons");
             r.makeFolder("Library/PrivilegedHelperTools");
         },
         [](const Root&) { return QStringList{}; }},
        {"daemons_folder_not_listable",
         [](const Root& r) { r.write("Library/LaunchDaemons", "a file where the folder should be"); },
         [](const Root& r) { return QStringList{r.path("Library/LaunchDaemons")}; }},
        {"helpers_folder_not_listable", [](const Root& r) { r.write("Library/PrivilegedHelperTools", "a file"); },
         [](const Root& r) { return QStringList{r.path("Library/PrivilegedHelperTools")}; }},
        {"daemon_without_disabled_list",
         [](const Root& r) { r.write("Library/LaunchDaemons/com.example.d.plist", job("com.example.d")); },
         [&](const Root&) { return QStringList{system}; }},
        {"helper_without_disabled_list",
         [](const Root& r) { r.write("Library/PrivilegedHelperTools/com.example.h", "#!"); },
         [&](const Root&) { return QStringList{system}; }},
        {"user_agent_without_disabled_list",
         [](const Root& r) { r.write("home/Library/LaunchAgents/com.example.u.plist", job("com.example.u")); },
         [&](const Root&) { return QStringList{gui}; }},
        {"machine_agent_without_disabled_list",
         [](const Root& r) { r.write("Library/LaunchAgents/com.example.m.plist", job("com.example.m")); },
         [&](const Root&) { return QStringList{gui}; }},
        {"extension_database_without_list",
         [](const Root& r) { r.write("Library/SystemExtensions/db.plist", Root::xmlList("<dict/>")); },
         [&](const Root&) { return QStringList{extensions}; }},
    };
    for (const auto& c : cases) {
        Root root;
        c.lay(root);
        FakeCommandRunner silent;  // no tool answers
        const auto scan = StartupScanner::scanDetailed(silent, root.places());
        EXPECT_EQ(scan.unreadable, c.expected(root)) << c.name;
    }
}

TEST(StartupFullScan, BadListsAndOddNamesNeverStopTheScan)
{
    Root root;
    root.write("Library/LaunchDaemons/com.example.big.plist", std::string(5 * 1024 * 1024, ' '));
    root.makeFolder("Library/LaunchDaemons/x.plist");
    std::filesystem::create_symlink(root.path("nowhere").toStdString(),
                                    root.path("Library/LaunchDaemons/broken.plist").toStdString());
    root.write(
        "Library/LaunchDaemons/com.example.ok.plist",
        job("com.example.ok", Root::key("Program", "/Applications/Outer.app/Contents/Inner.app/Contents/MacOS/x")));
    FakeCommandRunner runner;
    runner.reply(launchctl("system"), "");
    const auto scan = StartupScanner::scanDetailed(runner, root.places());
    EXPECT_EQ(scan.unreadable, (QStringList{root.path("Library/LaunchDaemons/com.example.big.plist"),
                                            root.path("Library/LaunchDaemons/x.plist")}));
    ASSERT_EQ(scan.entries.size(), 1u);
    EXPECT_EQ(scan.entries[0].iconPath, u"/Applications/Outer.app"_s);
    EXPECT_TRUE(scan.entries[0].orphan);  // its program is not on this machine
}

TEST(StartupFullScan, ThisSystemsHomeScansToNothing)
{
    TempHome home;  // no Library folders; no launchctl nor extension tool on this system
    const auto scan = StartupScanner::scanDetailed();
    EXPECT_TRUE(scan.entries.empty());
    EXPECT_TRUE(scan.unreadable.isEmpty());
}

TEST(StartupFullScan, NeverRatedItemsStayNeverOnlyOnTheMachineSide)
{
    const LaunchAgentKnowledgeEntry never{
        .humanName = u"Gardien"_s, .summary = u"…"_s, .safety = LaunchAgentKnowledgeEntry::Safety::never};
    const LaunchAgentKnowledgeEntry safe{
        .humanName = u"Menu"_s, .summary = u"…"_s, .safety = LaunchAgentKnowledgeEntry::Safety::safe};
    struct Case {
        const char* name;
        std::optional<LaunchAgentKnowledgeEntry> known;
        bool dead;
        Risk user;
        Risk machine;
    };
    const Case cases[] = {
        {"never_dead", never, true, Risk::safe, Risk::never},
        {"never_living", never, false, Risk::never, Risk::never},
        {"safe_living", safe, false, Risk::safe, Risk::safe},
        {"unknown_dead", std::nullopt, true, Risk::safe, Risk::safe},
        {"unknown_living", std::nullopt, false, Risk::caution, Risk::caution},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartupScanner::userAgentRisk(c.known, c.dead), c.user) << c.name;
        EXPECT_EQ(StartupScanner::machineItemRisk(c.known, c.dead), c.machine) << c.name;
    }
}

TEST(StartupFullScan, FallbackSentenceAndIconRule)
{
    const std::pair<QString, QString> sentences[] = {
        {u"com.example.SoftwareUpdate"_s, u"Service de mise à jour en arrière-plan. Sans danger à couper si vous "
                                          u"mettez l'app à jour vous-même."_s},
        {u"com.google.keystone.agent"_s, u"Service de mise à jour en arrière-plan. Sans danger à couper si vous "
                                         u"mettez l'app à jour vous-même."_s},
        {u"local.debug.agent"_s, u"Ta propre automatisation / tâche planifiée. Couper = elle ne se lance plus."_s},
        {u"com.example.Helper"_s,
         u"Service auxiliaire d'une app. Couper peut désactiver une fonctionnalité de cette app."_s},
        {u"com.example.sync"_s, u"Service lancé au démarrage par Example. Vérifiez que vous reconnaissez l'éditeur "
                                u"avant de couper."_s},
    };
    for (const auto& [label, what] : sentences)
        EXPECT_EQ(StartupScanner::heuristicWhat(label), what) << label.toStdString();

    Root root;
    const QString bundleFolder = root.makeFolder("Library/PrivilegedHelperTools/Tool.bundle");
    const QString file = root.write("bin/tool", "#!");
    const std::pair<std::optional<QString>, std::optional<QString>> icons[] = {
        {u"/Applications/Foo.app/Contents/MacOS/foo"_s, u"/Applications/Foo.app"_s},
        {u"/Applications/Foo.app/Contents/Helpers/Bar.app/Contents/MacOS/bar"_s, u"/Applications/Foo.app"_s},
        {u"/Applications/Foo.APP/Contents/MacOS/foo"_s, std::nullopt},
        {u"/Applications/Foo.app"_s, std::nullopt},
        {bundleFolder, bundleFolder},
        {file, std::nullopt},
        {u""_s, std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [program, icon] : icons)
        EXPECT_EQ(StartupScanner::iconPath(program), icon) << program.value_or(u"(none)"_s).toStdString();
}
