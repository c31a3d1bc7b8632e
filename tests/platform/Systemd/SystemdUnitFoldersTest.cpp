// Unit files read from the search path alone, as the stand-in for a manager that does not answer: every state a
// manager gives, drop-ins, masks and the folders a user's manager looks in. Where systemctl can read a fixture
// tree itself (--root), its own listing is the reference.

#include "Systemd/SystemdUnitFolders.h"

#include "Commands/ProcessCommandRunner.h"
#include "TempHome.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

using namespace Qt::StringLiterals;
using testing::ElementsAre;
namespace fs = std::filesystem;

namespace {

// Builds small trees of unit files and links and checks what SystemdUnitFolders makes of them. The
// fixtures fill a temporary root in SetUp and read it through UnitScope::forMachine; the drop-in
// and user-folder tests put together search paths by hand, where position and role decide the
// outcome. Two tests run systemctl over the same tree and skip when it gives no usable answer, so
// the hand-written expectations have to stand on their own. The suffix list limits which files
// count as units, both for our reading and for the lines kept from systemctl.
const QStringList kSuffixes{u".service"_s, u".timer"_s, u".socket"_s, u".path"_s};

// The install text goes in verbatim, so a caller can pass several lines joined by \n. With the
// default the unit is installable, hence enabled or disabled depending on links; a unit without
// usable targets would come out static.
std::string service(const std::string& execStart, const std::string& install = "WantedBy=multi-user.target")
{
    return "[Unit]\nDescription=Fixture\n[Service]\nExecStart=" + execStart + "\n[Install]\n" + install + "\n";
}

// A machine's unit folders under a temporary root, one unit per state the reading tells apart.
class MachineFolders : public testing::Test {
protected:
    // A unit's state comes from three things: the folder its file is in, its own text with
    // drop-ins, and links elsewhere in the tree. Each entry varies one of these, so adding a unit
    // here means adding its row to the expected map as well.
    void SetUp() override
    {
        lib("enabled.service", service("/bin/a"));
        // The link in a .wants folder under etc is what makes the unit enabled; its WantedBy alone
        // would leave it disabled.
        link("/usr/lib/systemd/system/enabled.service", "etc/systemd/system/multi-user.target.wants/enabled.service");
        lib("disabled.service", service("/bin/b"));
        lib("static.service", "[Service]\nExecStart=/bin/c\n");
        // Also names another unit to install but gives this one no target, so it ends up static
        // despite its [Install] section.
        lib("also-only.service", service("/bin/d", "Also=enabled.service"));
        lib("masked.service", service("/bin/e"));
        // Same name as the file in usr/lib, in a folder that comes earlier in the search path, so
        // the mask wins and the name gets one row.
        link("/dev/null", "etc/systemd/system/masked.service");
        link("/dev/null", "usr/lib/systemd/system/shipped-masked.service");
        // A file of zero length counts as a mask, just like a link to /dev/null.
        lib("empty.service", "");
        // Nothing is written at nowhere/ in the tree, so the link leads nowhere and the unit is
        // bad.
        link("/nowhere/dangling.service", "etc/systemd/system/dangling.service");
        // The file lives outside the search path and is reached only through the link in etc,
        // which gives linked rather than disabled.
        root.write("opt/linked.service", service("/bin/f"));
        link("/opt/linked.service", "etc/systemd/system/linked.service");
        // The link's name differs from the name of the unit it leads to, which makes it an alias.
        // enabled.service keeps a row of its own.
        link("/usr/lib/systemd/system/enabled.service", "etc/systemd/system/alias.service");
        lib("not-utf8.service", service("/bin/\xe9"));
        lib("dropin-install.service", "[Service]\nExecStart=/bin/g\n");
        // Without this drop-in the unit would be static; the install section added here makes it
        // disabled. So drop-ins have to be applied before the state is chosen.
        lib("dropin-install.service.d/install.conf", "[Install]\nWantedBy=multi-user.target\n");
        lib("vendor-wants.service", service("/bin/h"));
        // A .wants link shipped in a vendor folder does not enable: the state stays disabled. The
        // target starts with "..", so link() leaves it as written, and it resolves from inside the
        // .wants folder.
        link("../vendor-wants.service", "usr/lib/systemd/system/multi-user.target.wants/vendor-wants.service");
        lib("other-target.timer", "[Timer]\nOnCalendar=daily\n[Install]\nWantedBy=timers.target\n");
        // The unit asks for timers.target but is linked under sockets.target, and still counts as
        // enabled: the link need not match WantedBy.
        link("/usr/lib/systemd/system/other-target.timer",
             "etc/systemd/system/sockets.target.wants/other-target.timer");
        lib("runtime.service", service("/bin/i"));
        // The same kind of link under run gives enabled-runtime, as it lasts until the next boot.
        link("/usr/lib/systemd/system/runtime.service", "run/systemd/system/multi-user.target.wants/runtime.service");
        lib("aliased.service", service("/bin/j", "WantedBy=multi-user.target\nAlias=aliased-name.service"));
        // The alias link has two effects: aliased-name.service is listed as alias, and
        // aliased.service, which names it in Alias, counts as enabled without a .wants link.
        link("/usr/lib/systemd/system/aliased.service", "etc/systemd/system/aliased-name.service");
        lib("required.service", service("/bin/k", "RequiredBy=x.target"));
        link("/usr/lib/systemd/system/required.service", "etc/systemd/system/x.target.requires/required.service");
        lib("template@.service", service("/bin/l"));
        lib("readme.txt", "not a unit");
        // For this file and the generated one the folder alone decides the state; the [Install]
        // section both carry has no say.
        root.write("run/systemd/transient/transient.service", service("/bin/m"));
        root.write("run/systemd/generator/generated.service", service("/bin/n"));
    }

    void lib(const std::string& name, const std::string& text) { root.write("usr/lib/systemd/system/" + name, text); }
    // The second argument must be relative, because joining an absolute path to the root would
    // replace the root.
    void link(const std::string& target, const std::string& relative)
    {
        const fs::path at = root.root() / relative;
        fs::create_directories(at.parent_path());
        // Targets inside the tree are written relative, so they name the same file whether the tree is read in
        // place or as a root (systemctl --root).
        fs::path to = target;
        // From etc/systemd/system/multi-user.target.wants, /usr/lib/systemd/system/enabled.service
        // becomes ../../../../usr/lib/systemd/system/enabled.service. The leading slash is cut
        // first so that the join stays under the root. The calculation is purely lexical, so it
        // also works for targets that do not exist. /dev/null stays absolute, since a mask has to
        // point at the real device.
        if (target.front() == '/' && target != "/dev/null")
            to = fs::path(root.root() / target.substr(1)).lexically_relative(at.parent_path());
        fs::create_symlink(to, at);
    }
    std::map<QString, QString> states() const
    {
        std::map<QString, QString> byName;
        // Rows are keyed by file name without folder, so two rows with the same name would
        // collapse into one.
        for (const UnitFileRow& row : SystemdUnitFolders::read(UnitScope::forMachine(root.root()), kSuffixes).rows)
            byName[row.path.section(u'/', -1)] = row.state;
        return byName;
    }

    TempHome root;
};

}  // namespace

TEST_F(MachineFolders, EachUnitGetsTheStateItsManagerWouldGiveIt)
{
    // The whole map is compared, so an unexpected row fails as much as a missing one; that is how
    // readme.txt is shown to be left out.
    const std::map<QString, QString> expected{
        {u"aliased-name.service"_s, u"alias"_s},
        {u"aliased.service"_s, u"enabled"_s},
        {u"alias.service"_s, u"alias"_s},
        {u"also-only.service"_s, u"static"_s},
        {u"dangling.service"_s, u"bad"_s},
        {u"disabled.service"_s, u"disabled"_s},
        {u"dropin-install.service"_s, u"disabled"_s},
        {u"empty.service"_s, u"masked"_s},
        {u"enabled.service"_s, u"enabled"_s},
        {u"generated.service"_s, u"generated"_s},
        {u"linked.service"_s, u"linked"_s},
        {u"masked.service"_s, u"masked"_s},
        {u"not-utf8.service"_s, u"bad"_s},
        {u"other-target.timer"_s, u"enabled"_s},
        {u"required.service"_s, u"enabled"_s},
        {u"runtime.service"_s, u"enabled-runtime"_s},
        {u"shipped-masked.service"_s, u"masked"_s},
        {u"static.service"_s, u"static"_s},
        {u"template@.service"_s, u"disabled"_s},
        {u"transient.service"_s, u"transient"_s},
        {u"vendor-wants.service"_s, u"disabled"_s},
    };
    EXPECT_EQ(states(), expected);
}

TEST_F(MachineFolders, SystemctlReadingTheSameTreeAgreesOnEveryEnabledAndDisabledUnit)
{
    ProcessCommandRunner runner;
    // The states listed here must match the filter on our own side below, or the two maps would
    // differ for no real reason.
    const CommandResult listing =
        runner.run({"systemctl", "--root=" + root.root().string(), "list-unit-files", "--no-legend", "--no-pager",
                    "--state=enabled,disabled,enabled-runtime,masked,linked"});
    if (listing.exitStatus != 0) GTEST_SKIP() << "systemctl cannot read a fixture tree here: " << listing.err;
    std::map<QString, QString> theirs;
    std::istringstream lines(listing.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name, state;
        // The first two columns are the unit and its state; further columns are ignored.
        words >> name >> state;
        const QString unit = QString::fromStdString(name);
        // Templates are left out on both sides, so this comparison covers plain units only.
        if (SystemdUnitFolders::hasSuffix(unit, kSuffixes) && !unit.contains(u'@'))
            theirs[unit] = QString::fromStdString(state);
    }
    std::map<QString, QString> ours;
    for (const auto& [name, state] : states())
        if (!name.contains(u'@') && (state == u"enabled" || state == u"disabled" || state == u"enabled-runtime" ||
                                     state == u"masked" || state == u"linked"))
            ours[name] = state;
    EXPECT_EQ(ours, theirs);
}

TEST_F(MachineFolders, AMaskCoversTheFileFurtherDownAndAShippedMaskCoversNothing)
{
    const UnitScope scope = UnitScope::forMachine(root.root());
    // The search goes on past the mask to the next file of that name. The shipped mask has no
    // second file behind it, hence no value.
    EXPECT_EQ(SystemdUnitFolders::fileUnderMask(scope, root.root() / "etc/systemd/system/masked.service"),
              root.root() / "usr/lib/systemd/system/masked.service");
    EXPECT_EQ(SystemdUnitFolders::fileUnderMask(scope, root.root() / "usr/lib/systemd/system/shipped-masked.service"),
              std::nullopt);
    EXPECT_TRUE(SystemdUnitFolders::isMask(root.root() / "usr/lib/systemd/system/empty.service"));
    EXPECT_FALSE(SystemdUnitFolders::isMask(root.root() / "usr/lib/systemd/system/disabled.service"));
}

TEST_F(MachineFolders, AFolderThatCannotBeListedIsReportedAndTheRestIsRead)
{
    // A file where a folder of the search path should be cannot be listed.
    root.write("usr/local/lib/systemd/system", "not a folder");
    // One bad folder is named in the result instead of ending the reading.
    const UnitFileReading reading = SystemdUnitFolders::read(UnitScope::forMachine(root.root()), kSuffixes);
    EXPECT_THAT(reading.unreadableFolders,
                ElementsAre(QString::fromStdString((root.root() / "usr/local/lib/systemd/system").string())));
    // states() keys by file name, so equal counts also mean that no two rows share a name.
    EXPECT_EQ(reading.rows.size(), states().size());
}

// Templates linked under instance names: by the administrator, until the next boot, and only by a package.
class InstanceFolders : public MachineFolders {
protected:
    // Does not call the base SetUp, so the root holds these templates and links and none of the
    // units of MachineFolders. The expected list of instances can therefore be complete.
    void SetUp() override
    {
        lib("getty@.service", service("/sbin/agetty", "WantedBy=getty.target\nDefaultInstance=tty1"));
        // The instance name exists only in the link; the target is the template file, which knows
        // nothing of tty1 or tty2.
        link("/usr/lib/systemd/system/getty@.service", "etc/systemd/system/getty.target.wants/getty@tty1.service");
        link("/usr/lib/systemd/system/getty@.service", "etc/systemd/system/getty.target.wants/getty@tty2.service");
        lib("wg-quick@.service", service("/usr/bin/wg-quick"));
        link("/usr/lib/systemd/system/wg-quick@.service",
             "run/systemd/system/multi-user.target.wants/wg-quick@wg0.service");
        lib("openvpn-client@.service", service("/usr/sbin/openvpn"));
        // A .requires folder enables an instance just as .wants does.
        link("/usr/lib/systemd/system/openvpn-client@.service",
             "etc/systemd/system/multi-user.target.requires/openvpn-client@office.service");
        lib("unused@.service", service("/bin/u"));
        // The target is written on the next line; a symbolic link may be made before its target
        // exists.
        link("../vendor@.service", "usr/lib/systemd/system/multi-user.target.wants/vendor@x.service");
        lib("vendor@.service", service("/bin/v"));
        // Not instances: a template linked as itself, and a plain unit.
        link("/usr/lib/systemd/system/unused@.service", "etc/systemd/system/multi-user.target.wants/unused@.service");
    }
};

TEST_F(InstanceFolders, OnlyTheInstancesAnEnablingFolderLinksAreEnabled)
{
    const fs::path etc = root.root() / "etc/systemd/system";
    // ElementsAre checks order too: the instances come out by name. The trailing true marks the
    // link found under run; the other three leave the runtime flag at its default.
    EXPECT_THAT(
        SystemdUnitFolders::enabledInstances(UnitScope::forMachine(root.root()), kSuffixes),
        ElementsAre(EnabledInstance{u"getty@tty1.service"_s, etc / "getty.target.wants/getty@tty1.service"},
                    EnabledInstance{u"getty@tty2.service"_s, etc / "getty.target.wants/getty@tty2.service"},
                    EnabledInstance{u"openvpn-client@office.service"_s,
                                    etc / "multi-user.target.requires/openvpn-client@office.service"},
                    EnabledInstance{u"wg-quick@wg0.service"_s,
                                    root.root() / "run/systemd/system/multi-user.target.wants/wg-quick@wg0.service",
                                    true}));
    // The suffix filter applies to instances as well, and the fixture has no timer template.
    EXPECT_THAT(SystemdUnitFolders::enabledInstances(UnitScope::forMachine(root.root()), {u".timer"_s}),
                testing::IsEmpty());
}

TEST_F(InstanceFolders, SystemctlReadingTheSameTreeSaysEachInstanceIsEnabled)
{
    ProcessCommandRunner runner;
    for (const EnabledInstance& instance :
         SystemdUnitFolders::enabledInstances(UnitScope::forMachine(root.root()), kSuffixes)) {
        const CommandResult answer =
            runner.run({"systemctl", "--root=" + root.root().string(), "is-enabled", instance.name.toStdString()});
        // The printed answer is used, not the exit status, which is also non-zero for units that
        // are merely not enabled. Only a wholly empty answer leads to a skip.
        if (answer.out.empty()) GTEST_SKIP() << "systemctl cannot read a fixture tree here: " << answer.err;
        EXPECT_EQ(answer.out, instance.runtime ? "enabled-runtime\n" : "enabled\n") << instance.name.toStdString();
    }
    for (const char* name : {"unused@x.service", "vendor@x.service"}) {
        const CommandResult answer = runner.run({"systemctl", "--root=" + root.root().string(), "is-enabled", name});
        // Comparing the first seven characters rules out enabled-runtime along with enabled.
        EXPECT_NE(answer.out.substr(0, 7), "enabled") << name;
    }
}

TEST(UnitTemplates, AnInstanceNamesItsTemplateAndNothingElseDoes)
{
    // The part between "@" and the suffix is removed, whatever escapes it holds. An empty instance
    // is the template itself, and a name with nothing before the "@" has no template.
    const std::pair<QString, std::optional<QString>> cases[] = {
        {u"getty@tty1.service"_s, u"getty@.service"_s},
        {u"dev-disk@run-media\\x2dx.timer"_s, u"dev-disk@.timer"_s},
        {u"getty@.service"_s, std::nullopt},
        {u"sync.service"_s, std::nullopt},
        {u"@x.service"_s, std::nullopt},
    };
    for (const auto& [name, base] : cases) EXPECT_EQ(SystemdUnitFolders::templateOf(name), base) << name.toStdString();
}

TEST(UnitDropIns, TemplateFirstThenByNameWithEarlierFoldersHidingLaterOnes)
{
    TempHome root;
    // Drop-ins are merged from the template's and the instance's folders across the search path,
    // then ordered by file name: 10-a of the instance comes before 20-b of the template, and 30-c
    // from the lower folder comes last. notes.txt is skipped for lacking the .conf ending.
    root.write("high/sync@.service.d/20-b.conf", "");
    root.write("high/sync@work.service.d/10-a.conf", "");
    root.write("low/sync@work.service.d/10-a.conf", "");  // hidden by the same name above
    root.write("low/sync@work.service.d/30-c.conf", "");
    root.write("low/sync@work.service.d/notes.txt", "");
    const UnitScope scope{.searchPath = {{root.root() / "high", UnitFolder::Role::config},
                                         {root.root() / "low", UnitFolder::Role::vendor}}};
    EXPECT_THAT(SystemdUnitFolders::dropInsFor(scope, u"sync@work.service"_s),
                ElementsAre(root.root() / "high/sync@work.service.d/10-a.conf",
                            root.root() / "high/sync@.service.d/20-b.conf",
                            root.root() / "low/sync@work.service.d/30-c.conf"));
}

TEST(UserUnitFolders, TheUsersFoldersComeFirstAndTheMachineWideOnesEnableForEveryone)
{
    TempHome home;  // sets HOME and the XDG folders
    // Must come after TempHome, since the scope is built from the environment that it sets.
    const UnitScope scope = UnitScope::forUser();
    std::vector<fs::path> folders;
    for (const UnitFolder& folder : scope.searchPath) folders.push_back(folder.path);
    // Gives the index in the search path, or the number of folders when the path is not in it.
    const auto position = [&](const fs::path& path) {
        return std::find(folders.begin(), folders.end(), path) - folders.begin();
    };
    const auto own = position(home.configHome() / "systemd/user");
    // Stops the test if the folder is absent, as the next line uses the index to access the list.
    ASSERT_LT(own, static_cast<long>(folders.size()));
    EXPECT_EQ(scope.searchPath[own].role, UnitFolder::Role::config);
    EXPECT_LT(own, position("/etc/systemd/user"));
    EXPECT_LT(position(home.dataHome() / "systemd/user"), position("/usr/lib/systemd/user"));
    EXPECT_LT(position(home.runtimeDir() / "systemd/transient"), own);
    EXPECT_EQ(scope.specifiers.home, QString::fromStdString(home.home().string()));
    EXPECT_EQ(scope.specifiers.runtimeDir, QString::fromStdString(home.runtimeDir().string()));

    // Links in the machine's user folder enable a unit for every user; links in a vendor folder do not.
    home.write("units/own.service", service("/bin/a", "WantedBy=default.target"));
    home.write("units/global.service", service("/bin/b", "WantedBy=default.target"));
    home.write("units/vendor.service", service("/bin/c", "WantedBy=default.target"));
    fs::create_directories(home.root() / "etc/default.target.wants");
    fs::create_directories(home.root() / "cfg/default.target.wants");
    fs::create_directories(home.root() / "vendor/default.target.wants");
    fs::create_symlink(home.root() / "units/own.service", home.root() / "cfg/default.target.wants/own.service");
    fs::create_symlink(home.root() / "units/global.service", home.root() / "etc/default.target.wants/global.service");
    fs::create_symlink(home.root() / "units/vendor.service",
                       home.root() / "vendor/default.target.wants/vendor.service");
    // cfg and etc both have the config role, so a link in either one enables; the link under
    // vendor does not, which leaves vendor.service disabled. The units themselves sit in a folder
    // of their own, so the links are the only difference between them.
    const UnitScope fixture{.searchPath = {{home.root() / "cfg", UnitFolder::Role::config},
                                           {home.root() / "etc", UnitFolder::Role::config},
                                           {home.root() / "units", UnitFolder::Role::vendor},
                                           {home.root() / "vendor", UnitFolder::Role::vendor}}};
    EXPECT_THAT(
        SystemdUnitFolders::read(fixture, kSuffixes).rows,
        ElementsAre(
            UnitFileRow{QString::fromStdString((home.root() / "units/global.service").string()), u"enabled"_s},
            UnitFileRow{QString::fromStdString((home.root() / "units/own.service").string()), u"enabled"_s},
            UnitFileRow{QString::fromStdString((home.root() / "units/vendor.service").string()), u"disabled"_s}));
}

TEST(UserUnitFolders, AFolderSeenFirstThroughALinkStillEnablesWhatItsOtherNameWould)
{
    // Debian's /etc/xdg/systemd/user is a link to /etc/systemd/user, and comes first in the user's search path.
    TempHome home;
    home.write("units/global.socket", "[Socket]\nListenStream=x\n[Install]\nWantedBy=sockets.target\n");
    fs::create_directories(home.root() / "etc/sockets.target.wants");
    fs::create_symlink(home.root() / "units/global.socket", home.root() / "etc/sockets.target.wants/global.socket");
    fs::create_symlink(home.root() / "etc", home.root() / "xdg");
    // xdg and etc are the same directory with different roles, and the vendor one is met first. A
    // reading that kept just the first role for a directory would ignore the link and call the
    // socket disabled.
    const UnitScope scope{.searchPath = {{home.root() / "xdg", UnitFolder::Role::vendor},
                                         {home.root() / "etc", UnitFolder::Role::config},
                                         {home.root() / "units", UnitFolder::Role::vendor}}};
    EXPECT_THAT(
        SystemdUnitFolders::read(scope, kSuffixes).rows,
        ElementsAre(UnitFileRow{QString::fromStdString((home.root() / "units/global.socket").string()), u"enabled"_s}));
}
