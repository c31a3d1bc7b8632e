// The software centre that applies a package's update: GNOME Software first, else Discover, found under the root and
// started once on the application's page; without either, or for an id that is no desktop-file id, nothing starts.

#include "Desktop/SoftwareCentre.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

void writeProgram(const QString& root, const QString& name)
{
    ASSERT_TRUE(QDir(root).mkpath(u"usr/bin"_s));
    QFile file(root + u"/usr/bin/"_s + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

}  // namespace

TEST(SoftwareCentre, GnomeSoftwareFirstThenDiscoverOnTheApplicationsPage)
{
    QTemporaryDir root;
    QList<SoftwareCentre::Command> started;
    const SoftwareCentre::Launcher launcher = [&](const QString& program, const QStringList& arguments) {
        started.append({program, arguments});
        return true;
    };
    const QString id = u"org.gnome.TextEditor.desktop"_s;
    EXPECT_FALSE(SoftwareCentre(root.path(), launcher).isInstalled());
    EXPECT_FALSE(SoftwareCentre(root.path(), launcher).open(id));

    writeProgram(root.path(), u"plasma-discover"_s);
    EXPECT_EQ(SoftwareCentre(root.path(), launcher).commandFor(id),
              (SoftwareCentre::Command{root.path() + u"/usr/bin/plasma-discover"_s, {u"--application"_s, id}}));
    writeProgram(root.path(), u"gnome-software"_s);
    const SoftwareCentre centre(root.path() + u"/"_s, launcher);
    EXPECT_TRUE(centre.isInstalled());
    EXPECT_TRUE(centre.open(id));
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0],
              (SoftwareCentre::Command{root.path() + u"/usr/bin/gnome-software"_s, {u"--details="_s + id}}));

    for (const QString& refused : {u"../etc/passwd"_s, u"--help"_s, u"a b.desktop"_s, QString()})
        EXPECT_EQ(centre.commandFor(refused), std::nullopt) << refused.toStdString();
}
