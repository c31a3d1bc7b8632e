// Opening a settings pane: the known pane starts the chosen desktop's settings program found under the root, once,
// with its panel or module as the only argument; an unknown address, a pane the desktop lacks, a missing module, a
// missing or non-executable program start nothing.

#include "Desktop/SettingsPanes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Stands in for starting a process: it keeps each command it is asked to start and returns a
// preset answer. The launcher it hands out captures this object's address, so the recorder has to
// outlive the SettingsPanes that uses it and must stay where it is; the tests declare it first for
// that reason.
struct Recorder {
    QList<SettingsPanes::Command> calls;
    // Read at each call and not when the launcher is made, so a test can change it after the
    // SettingsPanes has been built.
    bool answer = true;
    SettingsPanes::Launcher launcher()
    {
        return [this](const QString& program, const QStringList& arguments) {
            // Recorded before answering, so a start that is answered with false still counts as an
            // attempt.
            calls.append({program, arguments});
            return answer;
        };
    }
};

// Creates a small file and any folders above it. The ASSERT macros return from this helper only:
// after a failure the test is marked failed, but its caller carries on with an incomplete tree.
void writeFile(const QString& path, QFile::Permissions permissions)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // Sets the mode explicitly, so whether the file can be executed depends on the argument alone
    // and not on the umask of the test run.
    ASSERT_TRUE(file.setPermissions(permissions));
}

constexpr QFile::Permissions kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Puts a program under the root's /usr/bin. The root is given without a trailing slash, as
// QTemporaryDir::path() returns it, because the folder is appended with its own leading one.
void writeProgram(const QString& root, QFile::Permissions permissions = kExecutable,
                  const QString& name = u"gnome-control-center"_s)
{
    writeFile(root + u"/usr/bin/"_s + name, permissions);
}

// The folder must begin and end with a slash and the module carries no suffix:
// "/usr/lib/qt6/plugins/plasma/kcms/systemsettings/" and "kcm_notifications" give
// ".../systemsettings/kcm_notifications.so". The content is the same shell line as for the
// programs, so these tests rely on the file's path and not on a loadable library.
void writeKdeModule(const QString& root, const QString& folder, const QString& module)
{
    writeFile(root + folder + module + u".so"_s, QFile::ReadOwner | QFile::WriteOwner);
}

// Prefix shared by the pane addresses; the case tables below hold only what follows the colon.
const QString kScheme = u"x-apple.systempreferences:"_s;

TEST(SettingsPanes, BatteryPaneStartsThePowerPanelOnce)
{
    QTemporaryDir root;
    writeProgram(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Recorder recorder;
    // The root ends with a slash here, yet the program expected below has a single one before
    // "usr": the root has to be accepted in both forms.
    const SettingsPanes panes(root.path() + u"/"_s, recorder.launcher(), u"GNOME"_s);

    EXPECT_TRUE(panes.open(SettingsPanes::batteryAddress()));
    // An ASSERT, because the next lines index the first call and an empty list would be read out
    // of bounds.
    ASSERT_EQ(recorder.calls.size(), 1);
    EXPECT_EQ(recorder.calls[0].program, root.path() + u"/usr/bin/gnome-control-center"_s);
    EXPECT_EQ(recorder.calls[0].arguments, QStringList{u"power"_s});

    recorder.answer = false;  // the program would not start
    // The same address has just opened, so this false can only be the launcher's answer passed
    // back by open().
    EXPECT_FALSE(panes.open(SettingsPanes::batteryAddress()));
}

TEST(SettingsPanes, SecurityAddressesOpenTheirPanelOrNothing)
{
    QTemporaryDir root;
    writeProgram(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Only commandFor() is exercised here, which yields the command without starting it, so the
    // launcher has nothing to record.
    const SettingsPanes panes(
        root.path(), [](const QString&, const QStringList&) { return true; }, u"GNOME"_s);
    const QString& scheme = kScheme;
    struct Case {
        const char* address;
        const char* panel;  // nullptr: this desktop has no such pane
    };
    const Case cases[] = {
        {"com.apple.Users-Groups-Settings.extension", "user-accounts"},
        {"com.apple.settings.PrivacySecurity.extension?Privacy_Camera", "camera"},
        {"com.apple.settings.PrivacySecurity.extension?Privacy_Microphone", "microphone"},
        {"com.apple.settings.PrivacySecurity.extension?Privacy_LocationServices", "location"},
        {"com.apple.BluetoothSettings", "bluetooth"},
        {"com.apple.preference.notifications", "notifications"},
        {"com.apple.preference.security?Privacy_AllFiles", nullptr},
        {"com.apple.settings.PrivacySecurity.extension?FileVault", nullptr},
        {"com.apple.settings.PrivacySecurity.extension?Security", nullptr},
        {"com.apple.Network-Settings.extension?Firewall", nullptr},
        {"com.apple.settings.PrivacySecurity.extension?Privacy_ScreenCapture", nullptr},
        {"com.apple.LoginItems-Settings.extension", nullptr},
        {"com.apple.ExtensionsPreferences", nullptr},
        {"com.apple.preference.security?Privacy_Accessibility", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const std::optional<SettingsPanes::Command> command = panes.commandFor(scheme + QString::fromLatin1(c.address));
        if (!c.panel) {
            EXPECT_EQ(command, std::nullopt);
            continue;
        }
        // Reading an empty optional is undefined, so a missing command ends the whole test here
        // and the remaining cases are not run.
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(command->arguments, QStringList{QString::fromLatin1(c.panel)});
    }
}

// Each case spoils one condition of an otherwise working setup: the program, its execute
// permission, or the address.
TEST(SettingsPanes, NothingStartsWhenNotAvailable)
{
    QTemporaryDir withProgram;
    writeProgram(withProgram.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QTemporaryDir notExecutable;
    // Differs from the first tree only by the missing execute permission, so a refusal here cannot
    // come from the path.
    writeProgram(notExecutable.path(), QFile::ReadOwner | QFile::WriteOwner);
    QTemporaryDir empty;

    struct Case {
        const char* name;
        QString root;
        QString address;
    };
    // The suffixed case begins with a complete known address and must still be refused: the
    // address has to match as a whole, not by its beginning.
    const Case cases[] = {
        {"no_program", empty.path(), SettingsPanes::batteryAddress()},
        {"program_not_executable", notExecutable.path(), SettingsPanes::batteryAddress()},
        {"unknown_pane", withProgram.path(), u"x-apple.systempreferences:com.apple.preference.network"_s},
        {"pane_with_suffix", withProgram.path(), SettingsPanes::batteryAddress() + u";rm -rf ~"_s},
        {"other_scheme", withProgram.path(), u"https://example.invalid/power"_s},
        {"empty", withProgram.path(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so its list holds that case's calls alone. It answers
        // true, which means a false from open() below comes from the lookup and not from a failed
        // start.
        Recorder recorder;
        const SettingsPanes panes(c.root, recorder.launcher(), u"GNOME"_s);
        EXPECT_FALSE(panes.available(c.address));
        EXPECT_FALSE(panes.open(c.address));
        EXPECT_TRUE(recorder.calls.isEmpty());
    }
}

// KDE's modules come with their own packages: a module opens only once installed, in either plugin folder.
TEST(SettingsPanes, KdeModulesOpenWhereInstalled)
{
    QTemporaryDir root;
    writeProgram(root.path(), kExecutable, u"systemsettings"_s);
    // Four modules go into four different plugin folders, one in each. Every case below that
    // expects a module therefore also shows that its particular folder is searched; dropping a
    // folder from the search would fail exactly one of them.
    writeKdeModule(root.path(), u"/usr/lib/x86_64-linux-gnu/qt5/plugins/plasma/kcms/systemsettings/"_s,
                   u"kcm_autostart"_s);
    writeKdeModule(root.path(), u"/usr/lib/x86_64-linux-gnu/qt5/plugins/plasma/kcms/systemsettings_qwidgets/"_s,
                   u"kcm_powerdevilprofilesconfig"_s);
    writeKdeModule(root.path(), u"/usr/lib/x86_64-linux-gnu/qt6/plugins/plasma/kcms/systemsettings/"_s,
                   u"kcm_firewall"_s);
    writeKdeModule(root.path(), u"/usr/lib/qt6/plugins/plasma/kcms/systemsettings/"_s, u"kcm_notifications"_s);
    const SettingsPanes panes(
        root.path(), [](const QString&, const QStringList&) { return true; }, u"KDE"_s);
    // Checked first, since with another desktop chosen the module cases below would fail for a
    // reason unrelated to the modules.
    ASSERT_EQ(panes.desktop(), SettingsPanes::Desktop::kde);
    struct Case {
        const char* address;
        const char* module;  // nullptr: not available
    };
    const Case cases[] = {
        {"com.apple.LoginItems-Settings.extension", "kcm_autostart"},
        {"com.apple.preference.battery", "kcm_powerdevilprofilesconfig"},
        {"com.apple.Network-Settings.extension?Firewall", "kcm_firewall"},
        {"com.apple.preference.notifications", "kcm_notifications"},
        {"com.apple.preference.security?Privacy_AllFiles", nullptr},
        {"com.apple.BluetoothSettings", nullptr},                                  // its package is not installed
        {"com.apple.Users-Groups-Settings.extension", nullptr},                    // nor this one
        {"com.apple.settings.PrivacySecurity.extension?Privacy_Camera", nullptr},  // no such module at all
        {"com.apple.settings.PrivacySecurity.extension?FileVault", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const std::optional<SettingsPanes::Command> command =
            panes.commandFor(kScheme + QString::fromLatin1(c.address));
        if (!c.module) {
            EXPECT_EQ(command, std::nullopt);
            continue;
        }
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(command->program, root.path() + u"/usr/bin/systemsettings"_s);
        EXPECT_EQ(command->arguments, QStringList{QString::fromLatin1(c.module)});
    }
}

// The session's desktop chooses the settings program; without one named, the installed one does. GNOME's program
// runs in GNOME sessions only, KDE's in any. A desktop whose program is missing opens nothing, even when the
// other desktop's is there.
TEST(SettingsPanes, TheSessionsDesktopChoosesTheProgram)
{
    QTemporaryDir both;
    writeProgram(both.path());
    // The program is named "systemsettings5" here and "systemsettings" in the test above: either
    // name must be found as KDE's.
    writeProgram(both.path(), kExecutable, u"systemsettings5"_s);
    QTemporaryDir kdeOnly;
    writeProgram(kdeOnly.path(), kExecutable, u"systemsettings5"_s);
    QTemporaryDir gnomeOnly;
    writeProgram(gnomeOnly.path());
    QTemporaryDir none;
    using D = SettingsPanes::Desktop;
    struct Case {
        const char* name;
        QString root;
        QString session;
        D desktop;
    };
    // The tree holding both programs shows the session at work: "GNOME" gives gnome, "KDE" gives
    // kde, "XFCE" gives kde, and an empty session gives gnome. "ubuntu:GNOME" is a colon-separated
    // list, of which one entry naming GNOME is enough.
    const Case cases[] = {
        {"gnome_session", both.path(), u"GNOME"_s, D::gnome},
        {"derived_gnome_session", both.path(), u"ubuntu:GNOME"_s, D::gnome},
        {"kde_session", both.path(), u"KDE"_s, D::kde},
        {"no_session_prefers_gnome", both.path(), QString(), D::gnome},
        {"other_session_takes_kde_s_program", kdeOnly.path(), u"XFCE"_s, D::kde},
        {"other_session_never_gnome_s_program", gnomeOnly.path(), u"XFCE"_s, D::none},
        {"other_session_with_both", both.path(), u"XFCE"_s, D::kde},
        {"no_session_takes_kde_s_alone", kdeOnly.path(), QString(), D::kde},
        {"kde_session_without_its_program", gnomeOnly.path(), u"KDE"_s, D::none},
        {"gnome_session_without_its_program", kdeOnly.path(), u"GNOME"_s, D::none},
        {"nothing_installed", none.path(), u"GNOME"_s, D::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        const SettingsPanes panes(c.root, recorder.launcher(), c.session);
        EXPECT_EQ(panes.desktop(), c.desktop);
        // The Bluetooth panel is built into GNOME's program; KDE's module is not installed in these trees.
        EXPECT_EQ(panes.open(kScheme + u"com.apple.BluetoothSettings"_s), c.desktop == D::gnome);
        // The call count confirms the result of open(): with gnome chosen the launcher runs once,
        // while with kde or none the lookup stops before it and the count stays 0.
        EXPECT_EQ(recorder.calls.size(), c.desktop == D::gnome ? 1 : 0);
    }
}

// This machine: whatever it has installed, a pane is available exactly when a command exists for it, and an
// address no desktop has a panel for never is.
TEST(SettingsPanes, ThisMachineAnswersForEveryPane)
{
    // Even with the machine's real programs found, the launcher is this recorder, so the test
    // opens no settings window.
    Recorder recorder;
    recorder.answer = false;
    // The empty root and the omitted session argument make the result depend on where the test
    // runs, so only checks that hold on any machine are unconditional.
    const SettingsPanes panes({}, recorder.launcher());
    EXPECT_FALSE(panes.available(kScheme + u"com.apple.settings.PrivacySecurity.extension?FileVault"_s));
    EXPECT_FALSE(panes.available(kScheme + u"com.apple.Profiles-Settings.extension"_s));
    // The battery pane can be predicted only when no settings program was chosen. With KDE's, for
    // instance, it also depends on whether the power module is installed.
    if (panes.desktop() == SettingsPanes::Desktop::none) {
        EXPECT_FALSE(panes.available(SettingsPanes::batteryAddress()));
        EXPECT_FALSE(panes.open(SettingsPanes::batteryAddress()));
        EXPECT_TRUE(recorder.calls.isEmpty());
    }
}

}  // namespace
