// Opening a settings pane: the known pane starts the settings program found under the root, once, with the panel
// as its only argument; an unknown address, a missing or non-executable program start nothing.

#include "Desktop/SettingsPanes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Recorder {
    QList<SettingsPanes::Command> calls;
    bool answer = true;
    SettingsPanes::Launcher launcher()
    {
        return [this](const QString& program, const QStringList& arguments) {
            calls.append({program, arguments});
            return answer;
        };
    }
};

void writeProgram(const QString& root, QFile::Permissions permissions)
{
    ASSERT_TRUE(QDir(root).mkpath(u"usr/bin"_s));
    QFile file(root + u"/usr/bin/gnome-control-center"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    ASSERT_TRUE(file.setPermissions(permissions));
}

TEST(SettingsPanes, BatteryPaneStartsThePowerPanelOnce)
{
    QTemporaryDir root;
    writeProgram(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Recorder recorder;
    const SettingsPanes panes(root.path() + u"/"_s, recorder.launcher());

    EXPECT_TRUE(panes.open(SettingsPanes::batteryAddress()));
    ASSERT_EQ(recorder.calls.size(), 1);
    EXPECT_EQ(recorder.calls[0].program, root.path() + u"/usr/bin/gnome-control-center"_s);
    EXPECT_EQ(recorder.calls[0].arguments, QStringList{u"power"_s});

    recorder.answer = false;  // the program would not start
    EXPECT_FALSE(panes.open(SettingsPanes::batteryAddress()));
}

TEST(SettingsPanes, SecurityAddressesOpenTheirPanelOrNothing)
{
    QTemporaryDir root;
    writeProgram(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const SettingsPanes panes(root.path(), [](const QString&, const QStringList&) { return true; });
    const QString scheme = u"x-apple.systempreferences:"_s;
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
        {"com.apple.settings.PrivacySecurity.extension?FileVault", nullptr},
        {"com.apple.settings.PrivacySecurity.extension?Security", nullptr},
        {"com.apple.Network-Settings.extension?Firewall", nullptr},
        {"com.apple.settings.PrivacySecurity.extension?Privacy_ScreenCapture", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const std::optional<SettingsPanes::Command> command = panes.commandFor(scheme + QString::fromLatin1(c.address));
        if (!c.panel) {
            EXPECT_EQ(command, std::nullopt);
            continue;
        }
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(command->arguments, QStringList{QString::fromLatin1(c.panel)});
    }
}

TEST(SettingsPanes, NothingStartsWhenNotAvailable)
{
    QTemporaryDir withProgram;
    writeProgram(withProgram.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QTemporaryDir notExecutable;
    writeProgram(notExecutable.path(), QFile::ReadOwner | QFile::WriteOwner);
    QTemporaryDir empty;

    struct Case {
        const char* name;
        QString root;
        QString address;
    };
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
        Recorder recorder;
        EXPECT_FALSE(SettingsPanes(c.root, recorder.launcher()).open(c.address));
        EXPECT_TRUE(recorder.calls.isEmpty());
    }
}

}  // namespace
