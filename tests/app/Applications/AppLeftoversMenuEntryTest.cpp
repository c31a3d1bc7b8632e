// An AppImage's menu integration is part of what its removal takes away: the user's entries that start it and the
// icons only they show, never another application's entry or a shared icon.

#include "Applications/AppLeftovers.h"

#include "TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

namespace {
QStringList labelsAndNames(const std::vector<AppLeftover>& leftovers)
{
    QStringList found;
    for (const AppLeftover& leftover : leftovers)
        if (leftover.kind == AppLeftover::Kind::menuEntry)
            found << leftover.label + u": "_s +
                         QString::fromStdString(fs::path(leftover.path.toStdString()).filename());
    found.sort();
    return found;
}
}  // namespace

TEST(AppLeftoversMenuEntries, AnAppImagesOwnEntryAndIconGoOthersStay)
{
    TempHome home;
    const fs::path appImage = home.write("home/Applications/Outil.AppImage", "#!/bin/sh\n");
    const std::string program = appImage.string();
    home.write("home/.local/share/applications/appimagekit_1f2e-Outil.desktop",
               "[Desktop Entry]\nType=Application\nName=Outil\nExec=\"" + program +
                   "\" %U\nIcon=appimagekit_1f2e_outil\n");
    home.write("home/.local/share/applications/outil-editeur.desktop",
               "[Desktop Entry]\nType=Application\nName=Outil (éditeur)\nExec=env X=1 sh\nTryExec=" + program +
                   "\nIcon=accessories-text-editor\n");
    home.write("home/.local/share/icons/hicolor/256x256/apps/appimagekit_1f2e_outil.png", "png");
    home.write("home/.local/share/icons/hicolor/scalable/apps/appimagekit_1f2e_outil.svg", "svg");
    // Another application's entry, and an icon it shares with the second entry above.
    home.write("home/.local/share/applications/autre.desktop",
               "[Desktop Entry]\nType=Application\nName=Autre\nExec=/usr/bin/autre\nIcon=accessories-text-editor\n");
    home.write("home/.local/share/icons/hicolor/48x48/apps/accessories-text-editor.png", "png");
    // An entry naming a program of the same file name elsewhere.
    home.write("home/.local/share/applications/homonyme.desktop",
               "[Desktop Entry]\nType=Application\nName=Homonyme\nExec=/opt/Outil.AppImage\n");

    const AppLeftovers::Sources sources{.home = QString::fromStdString(home.home().string()), .agents = {}};
    const std::vector<AppLeftover> leftovers =
        AppLeftovers::scan(u"Outil"_s, QString::fromStdString(program), sources, u"Outil"_s);
    EXPECT_EQ(
        labelsAndNames(leftovers),
        (QStringList{u"Entrée du menu: appimagekit_1f2e-Outil.desktop"_s, u"Entrée du menu: outil-editeur.desktop"_s,
                     u"Icône du menu: appimagekit_1f2e_outil.png"_s, u"Icône du menu: appimagekit_1f2e_outil.svg"_s}));
    for (const AppLeftover& leftover : leftovers) EXPECT_GT(leftover.size, 0) << leftover.path.toStdString();

    // A program the user's entries do not start leaves them all.
    EXPECT_TRUE(labelsAndNames(AppLeftovers::scan(u"Autre"_s, u"/usr/bin/ailleurs"_s, sources)).isEmpty());
}

// Leftovers go to the Trash by their text: an entry whose name is not UTF-8 reads as "\uFFFD", which may be another
// file's name. It is not offered, and that other file never stands in for it.
TEST(AppLeftoversMenuEntries, AnEntryWhoseNameIsNotUtf8IsNotOffered)
{
    TempHome home;
    const fs::path appImage = home.write("home/Applications/Outil.AppImage", "#!/bin/sh\n");
    const std::string entry = "[Desktop Entry]\nType=Application\nName=Outil\nExec=" + appImage.string() + "\n";
    const fs::path named = home.write("home/.local/share/applications/outil-\xE9.desktop", entry);
    // Gone before the temporary home: Qt's removal reads names as text and would ask for the lookalike instead.
    const std::unique_ptr<const fs::path, void (*)(const fs::path*)> removed(
        &named, [](const fs::path* path) { ::unlink(path->c_str()); });
    home.write("home/.local/share/applications/outil-\xEF\xBF\xBD.desktop",
               "[Desktop Entry]\nType=Application\nName=Autre\nExec=/usr/bin/autre\n");
    const AppLeftovers::Sources sources{.home = QString::fromStdString(home.home().string()), .agents = {}};
    const std::vector<AppLeftover> leftovers =
        AppLeftovers::scan(u"Outil"_s, QString::fromStdString(appImage.string()), sources, u"Outil"_s);
    EXPECT_TRUE(labelsAndNames(leftovers).isEmpty());
}
