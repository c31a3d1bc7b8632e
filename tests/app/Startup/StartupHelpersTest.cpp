/*
 * Checks how privileged helpers left behind by removed applications are found and described. The
 * tests take the steps one by one over a fixture folder tree: collecting the helper names that
 * applications declare, deciding whether a program is an orphan, naming it, and building the final
 * entries. Each step gets handwritten input instead of the previous step's result, so a failure
 * stays local. Commands go to a fake runner with canned replies, which also records the calls.
 */
#include "Startup/StartupHelpers.h"

#include "FakeCommandRunner.h"
#include "StartupFixtureRoot.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Returns a key and its dictionary without the enclosing <dict>, which the caller or the fixture
// must supply. The helper names are the inner keys; the strings beside them merely have a
// plausible form.
std::string helperDeclarations(const std::vector<std::string>& keys)
{
    std::string body = "<key>SMPrivilegedExecutables</key><dict>";
    for (const auto& key : keys) body += "<key>" + key + "</key><string>identifier \"" + key + "\"</string>";
    return body + "</dict>";
}

// Keeps the order of the entries, because the caller checks the sorting as well as the content.
std::vector<QString> ids(const std::vector<StartupEntry>& entries)
{
    std::vector<QString> result;
    for (const auto& entry : entries) result.push_back(entry.id);
    return result;
}

}  // namespace

TEST(StartupHelpers, DeclaredHelpersAreTheLowerCasedKeysOfReadableLists)
{
    StartupFixtureRoot root;
    root.addApp("Example.app", helperDeclarations({"COM.EXAMPLE.HELPER"}));
    root.addApp("Vendors/Two.app", helperDeclarations({"com.two.a", "Com.Two.B"}));
    root.addApp("ListInstead.app", "<key>SMPrivilegedExecutables</key><array><string>com.list.helper</string></array>");
    root.addApp("Plain.app", StartupFixtureRoot::key("CFBundleIdentifier", "com.plain.app"));
    // Cut short: this application's declarations are lost, nobody else's.
    root.write("Applications/Truncated.app/Contents/Info.plist",
               StartupFixtureRoot::xmlList("<dict>" + helperDeclarations({"com.truncated.helper"})).substr(0, 90));
    // Being an exact set, this also proves that the array form and the truncated file add nothing,
    // and that an application in a subfolder is found.
    EXPECT_EQ(StartupScanner::declaredHelpers(root.places()),
              (QSet<QString>{u"com.example.helper"_s, u"com.two.a"_s, u"com.two.b"_s}));
}

TEST(StartupHelpers, OrphanTestLooksAtTheFileNameAndTheLabel)
{
    StartupFixtureRoot root;
    const auto places = root.places();
    // The trailing slash matters: "folder_name_prefix_only" appends "Old/x" without it and so
    // lands in a sibling folder whose name merely starts the same.
    const QString tools = places.helperTools + u'/';
    struct Case {
        const char* name;
        std::optional<QString> program;
        std::optional<QString> label;
        QSet<QString> declared;
        // Three answers: false when an application claims the helper, true when none does, and no
        // value when the program is absent or lies outside the helpers folder.
        std::optional<bool> orphan;
    };
    // Either name is enough to claim a helper. In "declared_label_only" the file name "x" is not
    // declared, but the label "com.example.X" in lower case is, so the answer is false. The
    // declared names are already lower case, as declaredHelpers returns them.
    const Case cases[] = {
        {"declared_file_name", tools + u"com.example.helper"_s, std::nullopt, {u"com.example.helper"_s}, false},
        {"capitals_on_disk", tools + u"COM.EXAMPLE.HELPER"_s, std::nullopt, {u"com.example.helper"_s}, false},
        {"declared_label_only", tools + u"x"_s, u"com.example.X"_s, {u"com.example.x"_s}, false},
        {"undeclared", tools + u"x"_s, u"com.example.x"_s, {u"com.other.x"_s}, true},
        {"nothing_declared", tools + u"com.example.helper"_s, std::nullopt, {}, true},
        {"outside_the_folder",
         u"/usr/libexec/com.example.helper"_s,
         std::nullopt,
         {u"com.example.helper"_s},
         std::nullopt},
        {"outside_and_undeclared", u"/opt/x"_s, u"com.example.x"_s, {}, std::nullopt},
        {"folder_name_prefix_only", places.helperTools + u"Old/x"_s, std::nullopt, {}, std::nullopt},
        {"no_program", std::nullopt, u"com.example.x"_s, {}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartupScanner::isOrphanHelper(c.program, c.label, c.declared, places), c.orphan) << c.name;
}

TEST(StartupHelpers, FallbackNameDropsVendorComponents)
{
    // The first two components are dropped, then dots and hyphens become spaces while underscores
    // and capitals stay: "com.example.Sub.Tool_x" gives "Sub Tool_x". When nothing readable
    // remains, as with "com.example.-", the name is built from the editor passed in.
    const std::pair<QString, QString> cases[] = {
        {u"com.example"_s, u"Example — agent privilégié"_s},
        {u"helper"_s, u"Example — agent privilégié"_s},
        {u"com.example.-"_s, u"Example — agent privilégié"_s},
        {u"com.example.helper-tool"_s, u"helper tool"_s},
        {u"com.docker.vmnetd"_s, u"vmnetd"_s},
        {u"com.example.Sub.Tool_x"_s, u"Sub Tool_x"_s},
    };
    for (const auto& [file, name] : cases)
        EXPECT_EQ(StartupScanner::fallbackName(file, u"Example"_s), name) << file.toStdString();
}

TEST(StartupHelpers, LeftoverHelpersBecomeDeadDaemonEntries)
{
    StartupFixtureRoot root;
    const auto places = root.places();
    const QString vmnetd = root.write("Library/PrivilegedHelperTools/com.docker.vmnetd", "#!");
    root.write("Library/PrivilegedHelperTools/com.example", "#!");
    // Left out of the result because the call below passes it as declared.
    root.write("Library/PrivilegedHelperTools/com.example.alpha", "#!");
    // Left out because its path is passed as already seen.
    root.write("Library/PrivilegedHelperTools/com.seen.tool", "#!");
    const QString bundle = root.makeFolder("Library/PrivilegedHelperTools/Z.bundle");
    FakeCommandRunner runner;
    // One reply serves every helper; the disabled state comes from the line that bears the
    // helper's own name.
    runner.reply({StartupFixtureRoot::kLaunchctl.toStdString(), "print-disabled", "system"},
                 "disabled services = {\n\t\"com.docker.vmnetd\" => disabled\n\t\"com.example\" => enabled\n}\n");

    const auto entries = StartupScanner::orphanHelpers({places.helperTools + u"/com.seen.tool"_s},
                                                       {u"com.example.alpha"_s}, runner, places);
    // Plain byte order: capitals before lower case.
    EXPECT_EQ(ids(entries), (std::vector<QString>{bundle, places.helperTools + u"/com.docker.vmnetd"_s,
                                                  places.helperTools + u"/com.example"_s}));
    // The checks below index up to entry 2, so a shorter list must stop the test here.
    ASSERT_EQ(entries.size(), 3u);
    // Comparing the whole entry catches a change in any field that takes part in equality. The
    // plist path is derived from the file name: this test writes no such file.
    EXPECT_EQ(entries[1], (StartupEntry{
                              .id = vmnetd,
                              .name = u"vmnetd"_s,
                              .editor = u"Docker"_s,
                              .kind = StartupEntry::Kind::daemon,
                              .when = StartupEntry::When::boot,
                              .owner = StartupEntry::Owner::root,
                              .risk = StartupEntry::Risk::safe,
                              .readOnly = false,
                              .needsAuth = true,
                              .disabled = true,
                              .orphan = true,
                              .vendorGone = false,
                              .what = u"Agent privilégié de Docker posé dans /Library/PrivilegedHelperTools. Aucune "
                                      u"application installée ne le revendique : son logiciel a été désinstallé sans "
                                      u"le retirer. Sans danger à retirer (mot de passe)."_s,
                              .label = u"com.docker.vmnetd"_s,
                              .plistPath = places.launchDaemons + u"/com.docker.vmnetd.plist"_s,
                              .programPath = vmnetd,
                              .iconPath = std::nullopt,
                          }));
    EXPECT_EQ(entries[0].iconPath, bundle);  // a helper shipped as a bundle shows its icon
    // The editor is the second component with a capital: "Z.bundle" gives "Bundle", just as
    // "com.docker.vmnetd" gives "Docker".
    EXPECT_EQ(entries[0].editor, u"Bundle"_s);
    EXPECT_EQ(entries[2].name, u"Example — agent privilégié"_s);
    EXPECT_FALSE(entries[2].disabled);
    // One print-disabled per helper.
    EXPECT_EQ(runner.calls().size(), 3u);
}

TEST(StartupHelpers, NoHelpersFolderOrAnEmptyOneGivesNoEntries)
{
    StartupFixtureRoot root;
    FakeCommandRunner runner;
    EXPECT_TRUE(StartupScanner::orphanHelpers({}, {}, runner, root.places()).empty());
    root.makeFolder("Library/PrivilegedHelperTools");
    EXPECT_TRUE(StartupScanner::orphanHelpers({}, {}, runner, root.places()).empty());
    // Covers both calls above: with no helper to report, launchctl is not asked at all.
    EXPECT_TRUE(runner.calls().empty());
}
