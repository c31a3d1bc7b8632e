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
