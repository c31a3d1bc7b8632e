// The user's own units as launch agents, over a fixture home: their listing, names and order, the agents of one
// application, and the gestures on them through a fake user manager on a private bus.

#include "Startup/StartupItemsScanner.h"

#include "FakeSystemdManager.h"
#include "OrvanelLog.h"
#include "TempHome.h"
#include "Trash/FreedesktopTrash.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

using namespace Qt::StringLiterals;
using testing::ElementsAre;
using testing::IsEmpty;
namespace fs = std::filesystem;

namespace {

// Builds the text of a unit file with one command. An empty description leaves the Description
// line out altogether, and an empty install leaves the [Install] heading with nothing under it,
// which is how a test gets a unit that has no target to be enabled for.
std::string unit(const std::string& description, const std::string& execStart = "/bin/true",
                 const std::string& install = "WantedBy=default.target")
{
    std::string text = "[Unit]\n";
    if (!description.empty()) text += "Description=" + description + "\n";
    return text + "[Service]\nExecStart=" + execStart + "\n[Install]\n" + install + "\n";
}

// Returns a pointer into the given vector, or null when no item has the label. The vector must
// outlive the pointer, so callers keep the list in a local of their own and don't pass a
// temporary.
const StartupItem* find(const std::vector<StartupItem>& items, const QString& label)
{
    for (const auto& item : items)
        if (item.label == label) return &item;
    return nullptr;
}

// A fixture home with its own unit folder, the machine's user units beside it, and no manager unless given.
class Agents : public testing::Test {
protected:
    fs::path own() const { return home.configHome() / "systemd/user"; }
    // Writes a file into the user's own unit folder and returns its path as a string, the form in
    // which the gestures take it. The path is made relative first because TempHome::write is given
    // paths from the fixture's root, as in "machine/vendor.service".
    QString add(const std::string& file, const std::string& contents) const
    {
        return QString::fromStdString(home.write(fs::relative(own() / file, home.root()), contents).string());
    }
    // Makes by hand the link that enabling a unit for default.target leaves behind, so a unit can
    // be enabled on disk without a manager. Creating the link throws if it already exists, so call
    // this once for each unit in a test.
    void enable(const QString& unitFile) const
    {
        const fs::path wants = own() / "default.target.wants";
        fs::create_directories(wants);
        fs::create_symlink(unitFile.toStdString(), wants / fs::path(unitFile.toStdString()).filename());
    }
    // Points every folder at the temporary home, so the tests don't read the units of whoever runs
    // them. Only own() is listed in ownUnitFolders; the "machine" folder is searched as well but
    // belongs to the vendor. Left out, the manager is null and the gestures have nobody to ask.
    StartupItemsScanner::Places places(std::shared_ptr<SystemdManager> manager = {}) const
    {
        return {.home = QString::fromStdString(home.home().string()),
                .userUnits = {.searchPath = {{own(), UnitFolder::Role::config},
                                             {home.root() / "machine", UnitFolder::Role::vendor}},
                              .specifiers = {.home = QString::fromStdString(home.home().string())}},
                .ownUnitFolders = {own()},
                .userManager = std::move(manager)};
    }

    // A new fixture is built for each test, so units, links and trash left by one are not seen by
    // the next.
    TempHome home;
};

}  // namespace

TEST_F(Agents, OnlyTheUsersOwnInstallableUnitsWithTheirState)
{
    // The expected program is "/opt/sync/bin/sync": both the leading "-", which tells systemd to
    // ignore a failing command, and the argument after the path must be dropped.
    enable(add("sync.service", unit("Synchronisation", "-/opt/sync/bin/sync --daemon")));
    // A timer has no ExecStart, hence no program path, and without a link in a wants folder it
    // counts as disabled even though its [Install] names a target.
    add("backup.timer", "[Timer]\nOnCalendar=daily\n[Install]\nWantedBy=timers.target\n");
    // This file and the next three must each be left out for a different reason: an empty
    // [Install], a template name ending in "@", an extension that is no unit type, and a folder
    // that isn't the user's own.
    add("part.service", unit("Sans démarrage", "/bin/true", ""));
    add("tool@.service", unit("Modèle"));
    add("notes.txt", "not a unit");
    home.write("machine/vendor.service", unit("Fourni"));

    const auto items = StartupItemsScanner::userAgents(places());
    // An assertion rather than an expectation, because the lines below dereference what find
    // returns.
    ASSERT_EQ(items.size(), 2u);
    const StartupItem& sync = *find(items, u"sync.service"_s);
    EXPECT_EQ(sync.plistPath, QString::fromStdString((own() / "sync.service").string()));
    EXPECT_EQ(sync.programPath, u"/opt/sync/bin/sync"_s);
    EXPECT_EQ(sync.humanName, u"Service sync"_s);
    EXPECT_EQ(find(items, u"backup.timer"_s)->humanName, u"Minuterie backup"_s);
    EXPECT_FALSE(sync.disabled);
    EXPECT_TRUE(find(items, u"backup.timer"_s)->disabled);
    EXPECT_EQ(find(items, u"backup.timer"_s)->programPath, std::nullopt);
}

// The pages' own words name a unit: the knowledge base's name, else what kind of unit it is and its name; its
// description, written in whatever language, is never the name.
TEST_F(Agents, NamesComeFromTheKnowledgeBaseElseTheKindOfUnitAndItsName)
{
    add("com.spotify.client.helper.service", unit(""));
    // The description is filled in and padded with spaces, yet the expected name is "Service
    // described", taken from the file name alone.
    add("described.service", unit("  Ma synchro  "));
    // The counterpart of the known helper above: a ".helper" ending on an unknown identifier is
    // not shortened, so the whole "com.acme.helper" stays in the name.
    add("com.acme.helper.service", unit(""));
    add("updater.service", unit(""));
    add("org.example.sync-daemon_tool.service", unit(""));
    const auto items = StartupItemsScanner::userAgents(places());

    const StartupItem* known = find(items, u"com.spotify.client.helper.service"_s);
    EXPECT_EQ(known->humanName, u"Spotify"_s);
    EXPECT_EQ(known->summary, u"Composant en arrière-plan de l'app Spotify."_s);
    const std::pair<QString, QString> others[] = {
        {u"described.service"_s, u"Service described"_s},
        {u"com.acme.helper.service"_s, u"Service com.acme.helper"_s},
        {u"updater.service"_s, u"Service updater"_s},
        {u"org.example.sync-daemon_tool.service"_s, u"Service org.example.sync-daemon_tool"_s},
    };
    for (const auto& [label, name] : others) {
        const StartupItem* item = find(items, label);
        ASSERT_TRUE(item) << label.toStdString();
        EXPECT_EQ(item->humanName, name);
        // A summary comes only with a knowledge base entry; for the others it is absent, not an
        // empty string.
        EXPECT_EQ(item->summary, std::nullopt);
    }
}

TEST_F(Agents, SortedByFrenchNameIgnoringCaseWithTiesInNameOrder)
{
    add("zoom.service", unit(""));
    // By code point "é" comes after "z", so a plain string comparison would put this unit last;
    // French order places it between "alpha" and "Outil".
    add("éclair.service", unit(""));
    add("alpha.service", unit(""));
    // These two names are equal once case is ignored, so a second comparison has to settle them.
    // "OUTIL" comes first because "U" sorts before "u", although it is added last here.
    add("Outil.service", unit(""));
    add("OUTIL.service", unit(""));
    std::vector<QString> names;
    for (const auto& item : StartupItemsScanner::userAgents(places())) names.push_back(item.humanName);
    EXPECT_EQ(names, (std::vector<QString>{u"Service alpha"_s, u"Service éclair"_s, u"Service OUTIL"_s,
                                           u"Service Outil"_s, u"Service zoom"_s}));
}

TEST_F(Agents, AnApplicationsAgentsMatchItsFolderLabelOrFileName)
{
    add("com.example.app.updater.service", unit(""));
    // Begins with the text "com.example.app" but goes on without a dot, so it must not be counted
    // among that application's agents.
    add("com.example.application.service", unit(""));
    const std::string app = "/var/lib/flatpak/app/org.example.Foo/current/active";
    // Three programs around one folder: a file inside it, the folder path itself, and a sibling
    // whose path, ending in "active2/agent", shares the prefix without the separator. Only the
    // first two belong to the application.
    add("inside.service", unit("", app + "/files/bin/agent"));
    add("itself.service", unit("", app));
    add("sibling.service", unit("", app + "2/agent"));
    // Matches "com.example.app" only if case is ignored, and shows that the identifier may be the
    // whole name with no further part after it.
    add("COM.EXAMPLE.APP.service", unit(""));

    // Sorts the labels, so that the comparisons below test which agents match and not the order
    // they are listed in.
    const auto labels = [](const std::vector<StartupItem>& items) {
        QStringList result;
        for (const auto& item : items) result << item.label;
        result.sort();
        return result;
    };
    // With an empty application path only the label can match. The empty path must not be taken as
    // a prefix of every program.
    EXPECT_EQ(labels(StartupItemsScanner::agents(u"com.example.app"_s, u""_s, places())),
              (QStringList{u"COM.EXAMPLE.APP.service"_s, u"com.example.app.updater.service"_s}));
    const QString appPath = QString::fromStdString(app);
    EXPECT_EQ(labels(StartupItemsScanner::agents(u"org.none"_s, appPath, places())),
              (QStringList{u"inside.service"_s, u"itself.service"_s}));
    // With a trailing slash the path no longer equals the program of itself.service, so only the
    // unit inside the folder is left.
    EXPECT_EQ(labels(StartupItemsScanner::agents(u"org.none"_s, appPath + u'/', places())),
              (QStringList{u"inside.service"_s}));
    // An empty identifier or a lone dash gives no agents at all, even though this path matched two
    // units a few lines up.
    EXPECT_TRUE(StartupItemsScanner::agents(u""_s, appPath, places()).empty());
    EXPECT_TRUE(StartupItemsScanner::agents(u"—"_s, appPath, places()).empty());
}

TEST_F(Agents, EachGestureAsksTheManagerForEveryStepInOrder)
{
    FakeSystemdBus bus;
    ASSERT_TRUE(bus.isRunning());
    const QString file = add("sync.service", unit("Synchro"));
    bus.fake().set({.unitFiles = {{file, u"enabled"_s}}});
    // One set of places serves all four gestures, so their calls land in a single log whose order
    // can be checked.
    const auto manager = places(bus.manager());

    EXPECT_TRUE(StartupItemsScanner::disable(u"sync.service"_s, manager));
    EXPECT_TRUE(StartupItemsScanner::enable(u"sync.service"_s, file, manager));
    EXPECT_TRUE(StartupItemsScanner::unload(u"sync.service"_s, manager));
    EXPECT_TRUE(StartupItemsScanner::load(u"sync.service"_s, manager));
    // The eleven calls split as four for disable, four for enable, one for unload and two for
    // load. Disable and enable read the unit's state back after the reload and only then stop or
    // start it; load reloads before it starts, and unload just stops.
    EXPECT_THAT(bus.fake().calls(),
                ElementsAre("DisableUnitFiles sync.service", "Reload", "GetUnitFileState sync.service",
                            "StopUnit sync.service replace", "EnableUnitFiles sync.service", "Reload",
                            "GetUnitFileState sync.service", "StartUnit sync.service replace",
                            "StopUnit sync.service replace", "Reload", "StartUnit sync.service replace"));
}

TEST_F(Agents, AStepTheManagerRefusesEndsTheGestureAsNotDone)
{
    const QString file = add("sync.service", unit("Synchro"));
    struct Case {
        const char* refused;
        std::vector<std::string> calls;  // what the enable asked before it stopped
    };
    // The refused call is itself recorded, as the last one. Nothing follows it, so a refused start
    // does not undo the enabling that came before.
    const Case cases[] = {
        {"EnableUnitFiles", {"EnableUnitFiles sync.service"}},
        {"Reload", {"EnableUnitFiles sync.service", "Reload"}},
        {"GetUnitFileState", {"EnableUnitFiles sync.service", "Reload", "GetUnitFileState sync.service"}},
        {"StartUnit",
         {"EnableUnitFiles sync.service", "Reload", "GetUnitFileState sync.service", "StartUnit sync.service replace"}},
    };
    for (const Case& c : cases) {
        // A new bus for each case, so that the log compared below holds the calls of this one
        // gesture only.
        FakeSystemdBus bus;
        ASSERT_TRUE(bus.isRunning());
        bus.fake().set(
            {.unitFiles = {{file, u"disabled"_s}}, .refuse = {{QString::fromLatin1(c.refused), u"refusé"_s}}});
        LogCapture capture;
        EXPECT_FALSE(StartupItemsScanner::enable(u"sync.service"_s, file, places(bus.manager()))) << c.refused;
        EXPECT_EQ(bus.fake().calls(), c.calls) << c.refused;
        // A refusal must also leave a trace in the log, since the caller gets no more than false.
        EXPECT_FALSE(capture.entries().empty()) << c.refused;
    }

    FakeSystemdBus bus;
    ASSERT_TRUE(bus.isRunning());
    // A unit whose [Install] says nothing is not enabled.
    bus.fake().set({.unitFiles = {{file, u"disabled"_s}}, .carriesInstallInfo = false});
    EXPECT_FALSE(StartupItemsScanner::enable(u"sync.service"_s, file, places(bus.manager())));
    // One the machine enables for every user stays enabled: the user's disable did not switch it off.
    bus.fake().set({.unitFiles = {{file, u"enabled"_s}}, .enabledForEveryone = {u"sync.service"_s}});
    EXPECT_FALSE(StartupItemsScanner::disable(u"sync.service"_s, places(bus.manager())));
    // A manager that does not answer in time, and no manager at all, do nothing either.
    bus.fake().set({.unitFiles = {{file, u"enabled"_s}}, .silent = {u"DisableUnitFiles"_s}});
    // The short timeout of 150 ms is what lets the unanswered call fail quickly instead of holding
    // up the test.
    EXPECT_FALSE(StartupItemsScanner::disable(u"sync.service"_s, places(bus.manager(std::chrono::milliseconds(150)))));
    EXPECT_FALSE(StartupItemsScanner::disable(u"sync.service"_s, places()));
    EXPECT_FALSE(StartupItemsScanner::load(u"sync.service"_s, places()));
}

TEST_F(Agents, RemovingMovesTheUnitAndItsLinksToTheTrashThenReloads)
{
    FakeSystemdBus bus;
    ASSERT_TRUE(bus.isRunning());
    const QString file = add("old.service", unit("Ancien", "/opt/gone/old"));
    enable(file);
    // Together with the wants link, these give the unit three links of different kinds: wanted by
    // a target, required by a target, and an alias beside the unit file.
    fs::create_directories(own() / "timers.target.requires");
    fs::create_symlink(file.toStdString(), own() / "timers.target.requires/old.service");
    fs::create_symlink(file.toStdString(), own() / "old-alias.service");
    const QString other = add("other.service", unit("Autre"));
    // A second unit linked from the same wants folder, to show that only the links of the removed
    // unit go.
    enable(other);
    const FreedesktopTrash trash(home.dataHome() / "Trash", home.write("mounts", ""), ::getuid());

    EXPECT_TRUE(StartupItemsScanner::remove(u"old.service"_s, file, trash, places(bus.manager())));
    // symlink_status looks at the link itself. A plain exists follows links, so one left dangling
    // after its unit was moved would wrongly pass as gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file.toStdString())));
    EXPECT_FALSE(fs::exists(fs::symlink_status(own() / "default.target.wants/old.service")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(own() / "timers.target.requires/old.service")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(own() / "old-alias.service")));
    EXPECT_TRUE(fs::exists(other.toStdString()));
    EXPECT_TRUE(fs::exists(own() / "default.target.wants/other.service"));
    // The trash keeps one info file for each item: the unit and its three links make four.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.dataHome() / "Trash/info"), fs::directory_iterator()), 4);
    EXPECT_THAT(bus.fake().calls(), ElementsAre("Reload"));

    // Without a manager there is nothing to reload; a manager that refuses to reload leaves it not done.
    const QString lone = add("lone.service", unit("Seul", "/opt/gone/lone"));
    EXPECT_TRUE(StartupItemsScanner::remove(u"lone.service"_s, lone, trash, places()));
    const QString held = add("held.service", unit("Tenu", "/opt/gone/held"));
    bus.fake().set({.refuse = {{u"Reload"_s, u"refusé"_s}}});
    // The reload comes after the move, so a refusal returns false with the unit already out of its
    // folder; it is not put back.
    EXPECT_FALSE(StartupItemsScanner::remove(u"held.service"_s, held, trash, places(bus.manager())));
    EXPECT_FALSE(fs::exists(held.toStdString()));
}

TEST_F(Agents, RemovingRefusesAnythingButAUnitFileOfTheOwnFolders)
{
    const FreedesktopTrash trash(home.dataHome() / "Trash", home.write("mounts", ""), ::getuid());
    const QString file = add("old.service", unit("Ancien"));
    const QString machine = QString::fromStdString(home.write("machine/old.service", unit("Fourni")).string());
    // No manager is given for these calls, and removal without one succeeds for a proper unit, so
    // each false here comes from the check on label and path. The third path leads back to the
    // unit itself once ".." is resolved and is refused all the same.
    const std::pair<QString, QString> refused[] = {
        {u"old.service"_s, machine},                      // not the user's
        {u"other.service"_s, file},                       // not its own file
        {u"old.service"_s, file + u"/../old.service"_s},  // a way out
        {u"old service.service"_s, file},                 // not a unit name
        {u"old.service"_s, QString::fromStdString((own() / "default.target.wants/old.service").string())},
    };
    for (const auto& [label, path] : refused)
        EXPECT_FALSE(StartupItemsScanner::remove(label, path, trash, places())) << path.toStdString();
    EXPECT_TRUE(fs::exists(file.toStdString()));
    EXPECT_TRUE(fs::exists(machine.toStdString()));
    // No info folder means that none of the refused calls got as far as moving something to the
    // trash.
    EXPECT_FALSE(fs::exists(home.dataHome() / "Trash/info"));
}
