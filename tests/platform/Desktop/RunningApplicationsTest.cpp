#include "Desktop/RunningApplications.h"
#include "FakeProcTree.h"

#include <gtest/gtest.h>

TEST(RunningApplicationUnits, UnitOfAProcess)
{
    struct Case {
        const char* name;
        const char* cgroup;
        std::optional<std::string> unit;
    };
    const Case cases[] = {
        {"unified",
         "0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-gnome-org.gnome.Terminal-42.scope\n",
         "app-gnome-org.gnome.Terminal-42.scope"},
        {"v1_named_systemd",
         "12:memory:/user.slice\n1:name=systemd:/user.slice/user-1000.slice/user@1000.service/app.slice/"
         "app-firefox@autostart.service\n",
         "app-firefox@autostart.service"},
        {"hybrid_prefers_unified", "1:name=systemd:/a/old.scope\n0::/a/new.scope\n", "new.scope"},
        {"root_cgroup", "0::/\n", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(RunningApplicationUnits::unitOf(c.cgroup), c.unit) << c.name;
}

TEST(RunningApplicationUnits, CandidateDesktopFileIds)
{
    struct Case {
        const char* unit;
        QStringList ids;
    };
    const Case cases[] = {
        {"app-gnome-org.gnome.Terminal-4242.scope", {"org.gnome.Terminal.desktop", "gnome-org.gnome.Terminal.desktop"}},
        {"app-org.gnome.Terminal-4242.scope", {"org.gnome.Terminal.desktop"}},
        {"app-gnome-firefox\\x2desr-4242.scope", {"firefox-esr.desktop", "gnome-firefox-esr.desktop"}},
        {"app-flatpak-org.example.Chat@12345.service",
         {"org.example.Chat.desktop", "flatpak-org.example.Chat.desktop"}},
        {"app-editor.service", {"editor.desktop"}},
        {"app-4242.scope", {}},
        {"session-2.scope", {}},
        {"dbus.service", {}},
        {"app.slice", {}},
    };
    for (const Case& c : cases) {
        const auto ids = RunningApplicationUnits::candidateFileIds(c.unit);
        EXPECT_EQ(QStringList(ids.begin(), ids.end()), c.ids) << c.unit;
    }
}

TEST(RunningApplications, OneApplicationPerUnitWithAnEntry)
{
    const FakeProcTree tree;
    const auto apps = tree.root() / "applications";
    tree.write("applications/org.example.Editor.desktop",
               "[Desktop Entry]\nType=Application\nName=Editor\nName[fr]=Éditeur\nIcon=editor\n");
    tree.write("applications/helper.desktop", "[Desktop Entry]\nType=Application\nNoDisplay=true\n");
    const std::string slice = "0::/user.slice/user-1000.slice/user@1000.service/app.slice/";
    const auto add = [&](int pid, int parent, const std::string& unit) {
        const std::string dir = "proc/" + std::to_string(pid) + "/";
        tree.write(dir + "stat", std::to_string(pid) + " (p) S " + std::to_string(parent) + " 1 1 0 -1 0\n");
        tree.write(dir + "cgroup", slice + unit + "\n");
    };
    add(80, 10, "app-gnome-org.example.Editor-77.scope");  // its parent is outside the unit: the editor itself
    add(90, 80, "app-gnome-org.example.Editor-77.scope");
    add(95, 90, "app-gnome-org.example.Editor-77.scope");
    add(60, 95, "app-gnome-org.example.Editor-77.scope");  // a lower, reused pid inside the unit is not its first
    add(120, 10, "app-helper@autostart.service");
    add(130, 10, "app-gnome-unknown-78.scope");  // no entry: not an application
    add(140, 1, "session-2.scope");
    tree.write("proc/150/stat", "150 (gone) S 1 1 1 0 -1 0\n");  // ended before its cgroup was read

    const auto running = RunningApplications(tree.roots(), DesktopEntries({apps})).list();
    ASSERT_EQ(running.size(), 2u);
    EXPECT_EQ(running[0], (RunningApplication{.processIdentifier = 80,
                                              .bundleIdentifier = QStringLiteral("org.example.Editor.desktop"),
                                              .localizedName = QStringLiteral("Éditeur"),
                                              .bundleURL = apps / "org.example.Editor.desktop",
                                              .isRegular = true,
                                              .icon = QStringLiteral("editor"),
                                              .unit = "app-gnome-org.example.Editor-77.scope"}));
    EXPECT_EQ(running[1].processIdentifier, 120);
    EXPECT_EQ(running[1].bundleIdentifier, QStringLiteral("helper.desktop"));
    EXPECT_FALSE(running[1].isRegular);
    EXPECT_FALSE(running[1].localizedName);  // no name: the group shows the id

    EXPECT_TRUE(RunningApplications(tree.roots(), DesktopEntries()).list().empty());
}

TEST(RunningApplications, ProgramOfTheFirstProcess)
{
    const FakeProcTree tree;
    tree.write("applications/org.example.Web.desktop", "[Desktop Entry]\nType=Application\nName=Web\n");
    tree.write("applications/org.example.Old.desktop", "[Desktop Entry]\nType=Application\nName=Old\n");
    tree.write("applications/org.example.Bare.desktop", "[Desktop Entry]\nType=Application\nName=Bare\n");
    const auto add = [&](int pid, const std::string& unit, const char* program) {
        const std::string dir = "proc/" + std::to_string(pid) + "/";
        tree.write(dir + "stat", std::to_string(pid) + " (p) S 1 1 1 0 -1 0\n");
        tree.write(dir + "cgroup", "0::/user.slice/app.slice/" + unit + "\n");
        if (program) tree.symlink(program, dir + "exe");
    };
    add(10, "app-org.example.Web-1.scope", "/usr/lib/web/web-browser");
    add(20, "app-org.example.Old-2.scope", "/usr/bin/old (deleted)");  // replaced on disk since it started
    add(30, "app-org.example.Bare-3.scope", nullptr);                  // not ours to read
    const auto running = RunningApplications(tree.roots(), DesktopEntries({tree.root() / "applications"})).list();
    ASSERT_EQ(running.size(), 3u);
    EXPECT_EQ(running[0].executableURL, std::filesystem::path("/usr/lib/web/web-browser"));
    EXPECT_EQ(running[1].executableURL, std::filesystem::path("/usr/bin/old"));
    EXPECT_EQ(running[2].executableURL, std::nullopt);
}
