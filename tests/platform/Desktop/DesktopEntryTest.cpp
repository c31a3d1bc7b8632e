/*
 * Checks how desktop entries are parsed, gathered from folders and looked up. The parser cases
 * feed text directly, while the folder cases write small trees under a throw-away home, build the
 * collection from a list of folders in order of priority, and query it by file id, by sender or as
 * a whole. The last case changes the process environment to see which folders a session would use.
 */
#include "Desktop/DesktopEntry.h"
#include "TempHome.h"

#include <gtest/gtest.h>

TEST(DesktopEntryFile, ReadsTheEntryGroupWithFrenchNamesAndEscapes)
{
    const auto file = DesktopEntryFile::parse("# a comment\n"
                                              "[Desktop Entry]\n"
                                              "Type=Application\n"
                                              "Name=Text Editor\n"
                                              "Name[de]=Texteditor\n"
                                              "Name[fr]=Éditeur de texte\n"
                                              "Comment = Edit\\stext\\nfiles\\\\ \n"
                                              "Name=Second value ignored\n"
                                              "NoDisplay=true\n"
                                              "Terminal=yes\n"
                                              "\n"
                                              "[Desktop Action new-window]\n"
                                              "Name[fr]=Nouvelle fenêtre\n"
                                              "Exec=editor --new\n");
    ASSERT_TRUE(file);
    // With no locale passed, the French name is expected, so Name[fr] goes before the plain Name.
    EXPECT_EQ(file->localeString("Name"), QStringLiteral("Éditeur de texte"));
    // There is no Name[de_DE] in the text, so the lookup drops the country and takes Name[de].
    EXPECT_EQ(file->localeString("Name", "de_DE"), QStringLiteral("Texteditor"));
    // Italian has no key at all, which leaves the plain Name. It is also the first one: the
    // repeated Name further down does not replace it.
    EXPECT_EQ(file->localeString("Name", "it_IT"), QStringLiteral("Text Editor"));
    // In the file this value ends in two backslashes and a blank. The escape \s becomes a space,
    // \n a line break and the doubled backslash a single one, while the blanks around the equals
    // sign and at the end of the line are dropped.
    EXPECT_EQ(file->string("Comment"), QStringLiteral("Edit text\nfiles\\"));
    EXPECT_EQ(file->boolean("NoDisplay"), true);
    EXPECT_EQ(file->boolean("Terminal"), std::nullopt);  // not a boolean of the format
    EXPECT_EQ(file->string("Exec"), std::nullopt);       // belongs to an action group
    EXPECT_EQ(file->localeString("Missing"), std::nullopt);

    // Language alone would give B. The expected C shows that the locale used when none is passed
    // carries its country, fr_FR, and that a key with the country goes before one with the
    // language only; D belongs to another country.
    const auto country = DesktopEntryFile::parse("[Desktop Entry]\nName=A\nName[fr]=B\nName[fr_FR]=C\nName[fr_CA]=D\n");
    EXPECT_EQ(country->localeString("Name"), QStringLiteral("C"));
    const auto modifier = DesktopEntryFile::parse("[Desktop Entry]\nName=A\nName[sr]=B\nName[sr@latin]=C\n");
    // Neither sr_RS@latin nor sr_RS has a key here. The modifier counts for more than the bare
    // language, so sr@latin gives C before sr could give B.
    EXPECT_EQ(modifier->localeString("Name", "sr_RS@latin"), QStringLiteral("C"));

    // Text without a [Desktop Entry] group gives no file at all, rather than a file whose keys are
    // all missing.
    EXPECT_FALSE(DesktopEntryFile::parse("[Other]\nName=x\n"));
    EXPECT_FALSE(DesktopEntryFile::parse(""));
}

TEST(DesktopEntries, FirstFolderWinsAndHiddenEntriesAreDeleted)
{
    TempHome home;
    const auto user = home.root() / "user/applications";
    const auto system = home.root() / "system/applications";
    home.write("user/applications/org.example.Editor.desktop",
               "[Desktop Entry]\nType=Application\nName=Mine\nIcon=my-editor\nExec=editor %F\n"
               "StartupWMClass=Editor\n");
    home.write("system/applications/org.example.Editor.desktop",
               "[Desktop Entry]\nType=Application\nName=System\nIcon=editor\n");
    // Hidden=true deletes the entry for the folders after this one too: the lookup must not fall
    // through to the system copy named R.
    home.write("user/applications/org.example.Removed.desktop", "[Desktop Entry]\nType=Application\nHidden=true\n");
    home.write("system/applications/org.example.Removed.desktop", "[Desktop Entry]\nType=Application\nName=R\n");
    // The file id comes from the path below the applications folder with the slash turned into a
    // hyphen, so kde/konsole.desktop is looked up as kde-konsole.desktop.
    home.write("system/applications/kde/konsole.desktop",
               "[Desktop Entry]\nType=Application\nName=Konsole\nName[fr]=Konsole FR\nNoDisplay=true\n");
    // This entry has no Name, yet it is still found and listed below.
    home.write("system/applications/htop.desktop", "[Desktop Entry]\nType=Application\nExec=htop\nTerminal=true\n");
    home.write("system/applications/site.desktop", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://x\n");
    home.write("system/applications/broken.desktop", "no group here\n");
    home.write("system/applications/readme.txt", "[Desktop Entry]\nType=Application\nName=Not an entry\n");

    // The order of the folders is their priority: the user's folder comes first, so its Editor
    // entry is the one kept.
    const DesktopEntries entries({user, system});
    const auto editor = entries.find(QStringLiteral("org.example.Editor.desktop"));
    ASSERT_TRUE(editor);
    EXPECT_EQ(*editor, (DesktopEntry{.fileId = QStringLiteral("org.example.Editor.desktop"),
                                     .file = user / "org.example.Editor.desktop",
                                     .type = QStringLiteral("Application"),
                                     .name = QStringLiteral("Mine"),
                                     .icon = QStringLiteral("my-editor"),
                                     .exec = QStringLiteral("editor %F"),
                                     .isShownInMenus = true,
                                     .isHidden = false,
                                     .startupWMClass = QStringLiteral("Editor"),
                                     .inTerminal = false}));
    EXPECT_TRUE(entries.find(QStringLiteral("org.example.Editor")));  // the suffix may be left out
    EXPECT_FALSE(entries.find(QStringLiteral("org.example.Removed.desktop")));

    const auto konsole = entries.find(QStringLiteral("kde-konsole.desktop"));
    ASSERT_TRUE(konsole);
    EXPECT_EQ(konsole->name, QStringLiteral("Konsole FR"));
    // NoDisplay keeps an entry out of menus only. Unlike a Hidden one, it can still be found and
    // still appears in the full list.
    EXPECT_FALSE(konsole->isShownInMenus);
    EXPECT_TRUE(entries.find(QStringLiteral("htop.desktop"))->inTerminal);
    EXPECT_FALSE(entries.find(QStringLiteral("site.desktop")));  // not an application
    EXPECT_FALSE(entries.find(QStringLiteral("broken.desktop")));
    EXPECT_FALSE(entries.find(QStringLiteral("readme.txt")));

    // The list is compared in order, by file id. The deleted entry, the link, the file without a
    // group and the text file are all absent, and Editor appears once although two folders hold
    // it.
    QStringList ids;
    for (const DesktopEntry& entry : entries.all()) ids << entry.fileId;
    EXPECT_EQ(ids, (QStringList{"htop.desktop", "kde-konsole.desktop", "org.example.Editor.desktop"}));

    // A folder that does not exist adds nothing and is no error.
    EXPECT_TRUE(DesktopEntries({home.root() / "missing"}).all().empty());
}

// A notification names its sender by a desktop-entry hint or by the name the program gives itself; either finds the
// entry, whose name is the one to show.
TEST(DesktopEntries, ANotificationsSenderIsFoundByIdClassOrProgram)
{
    TempHome home;
    const auto folder = home.root() / "applications";
    home.write(
        "applications/org.mozilla.Thunderbird.desktop",
        "[Desktop Entry]\nType=Application\nName=Thunderbird\nExec=thunderbird %u\nStartupWMClass=thunderbird\n");
    // Neither the file id nor the name equals transmission-gtk and there is no window class, so
    // that sender can be matched only through the program in Exec, without its %U argument.
    home.write("applications/com.transmissionbt.Transmission.desktop",
               "[Desktop Entry]\nType=Application\nName=Transmission\nExec=transmission-gtk %U\n");
    home.write("applications/org.example.Courrier.desktop", "[Desktop Entry]\nType=Application\nName=Courrier\n");
    home.write("applications/courriel.desktop",
               "[Desktop Entry]\nType=Application\nName=Courriel\nExec=neomutt\nTerminal=true\n");
    const DesktopEntries entries({folder});
    struct Case {
        const char* sender;
        std::optional<QString> name;
    } const cases[] = {
        {"org.example.Courrier", QStringLiteral("Courrier")},  // a desktop-entry hint
        {"Thunderbird", QStringLiteral("Thunderbird")},        // its window class, whatever the case
        {"transmission-gtk", QStringLiteral("Transmission")},  // the program its entry starts
        {"org.mozilla.thunderbird", QStringLiteral("Thunderbird")},
        {"notify-send", std::nullopt},  // no entry: the caller falls back on the name given
        {"neomutt", std::nullopt},      // run in a terminal: the terminal sends, not this entry
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<DesktopEntry> entry = entries.findForSender(QString::fromUtf8(c.sender));
        // Comparing optionals keeps a sender without an entry apart from an entry whose name is
        // empty, and avoids reading the name of an absent entry.
        EXPECT_EQ(entry ? std::optional<QString>(entry->name) : std::nullopt, c.name) << c.sender;
    }
}

TEST(DesktopEntries, SessionFoldersFollowTheEnvironment)
{
    const TempHome home;  // puts HOME and XDG_DATA_HOME back afterwards
    // Saved by hand, as the temporary home looks after the other two variables only.
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", "/home/u/.data");
    // The empty part between the two colons is skipped, and the slash at the end does not double
    // up in the expected path.
    qputenv("XDG_DATA_DIRS", "/opt/share::/usr/share/");
    EXPECT_EQ(DesktopEntries::applicationFoldersOfThisSession(),
              (std::vector<std::filesystem::path>{"/home/u/.data/applications", "/opt/share/applications",
                                                  "/usr/share/applications"}));
    // With both variables unset, the defaults apply: .local/share under HOME, then
    // /usr/local/share and /usr/share.
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DATA_DIRS");
    qputenv("HOME", "/home/u");
    EXPECT_EQ(DesktopEntries::applicationFoldersOfThisSession(),
              (std::vector<std::filesystem::path>{"/home/u/.local/share/applications", "/usr/local/share/applications",
                                                  "/usr/share/applications"}));
    // The variable is unset at this point, so there is something to put back only when it held a
    // value before.
    if (!dataDirs.isEmpty()) qputenv("XDG_DATA_DIRS", dataDirs);
}
