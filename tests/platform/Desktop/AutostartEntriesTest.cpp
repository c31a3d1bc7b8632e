// Autostart entries over fixture folders: what the listing shows, and switching items off and on through the
// user's own files.

#include "Desktop/AutostartEntries.h"

#include "Desktop/DesktopEntry.h"
#include "FifoGuard.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

namespace {

// Reads the file byte for byte, so comparisons see exactly what is on disk. A file that cannot be
// opened yields an empty string rather than a failure, so a missing file shows up as a mismatch in
// the caller's comparison.
std::string contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One test's own set of folders: the user's autostart folder, one system folder and a folder of
// programs. The member order matters: root must come first because the three paths are initialised
// from it, and it is destroyed last, taking the whole tree with it.
struct Folders {
    QTemporaryDir root;
    fs::path user = fs::path(root.path().toStdString()) / "config/autostart";
    fs::path system = fs::path(root.path().toStdString()) / "xdg/autostart";
    fs::path bin = fs::path(root.path().toStdString()) / "bin";

    Folders()
    {
        fs::create_directories(user);
        fs::create_directories(system);
        fs::create_directories(bin);
    }
    // Builds a fresh object over the same folders at each call, so what a test sees after hide()
    // or show() has gone through the files and not through state kept in memory. The current
    // desktop is GNOME, and bin is the one folder where bare program names are looked up.
    AutostartEntries entries() const { return AutostartEntries({user, {system}, {"GNOME"}, {bin}}); }
    // Replaces the whole file if it exists. The parent folder must already be there, and a failed
    // write is not reported. Binary mode keeps odd bytes and line ends as the test spells them.
    void write(const fs::path& file, const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
    // Creates an executable in bin and returns its absolute path, which is what the listing is
    // expected to give for an entry that says just Exec=tool.
    QString program(const std::string& name) const
    {
        const fs::path file = bin / name;
        write(file, "#!/bin/sh\n");
        // A file made by ofstream has no execute bit, so it is added here for the file to count as
        // a program.
        fs::permissions(file, fs::perms::owner_all);
        return QString::fromStdString(file.string());
    }
    // Keeps the listing's order and its duplicates, so comparing with a Listed checks the order of
    // the items as well as their content.
    std::vector<std::pair<QString, QString>> listed() const
    {
        std::vector<std::pair<QString, QString>> items;
        for (const AutostartItem& item : entries().list().items) items.emplace_back(item.name, item.program);
        return items;
    }
};

using Listed = std::vector<std::pair<QString, QString>>;

}  // namespace

TEST(AutostartEntries, ListsOnlyWhatWouldStartUserFilesFirst)
{
    Folders f;
    const QString tool = f.program("tool");
    // The same file name in both folders: the user's file replaces the system's, and "System copy"
    // must not appear at all.
    f.write(f.system / "shadowed.desktop", "[Desktop Entry]\nName=System copy\nExec=tool\n");
    f.write(f.user / "shadowed.desktop", "[Desktop Entry]\nName=User copy\nExec=tool\n");
    // Each rule is the last line of an otherwise valid system entry, so that line alone decides.
    // With GNOME as the desktop, OnlyShowIn=KDE;GNOME; keeps the entry, while OnlyShowIn=KDE;XFCE;
    // and NotShowIn=XFCE;GNOME; drop it.
    const std::pair<const char*, const char*> rules[] = {
        {"hidden", "Hidden=true"},
        {"other-desktop-only", "OnlyShowIn=KDE;XFCE;"},
        {"not-here", "NotShowIn=XFCE;GNOME;"},
        {"switched-off", "X-GNOME-Autostart-enabled=false"},
        {"this-desktop-only", "OnlyShowIn=KDE;GNOME;"},
        {"switched-on", "X-GNOME-Autostart-enabled=true"},
    };
    for (const auto& [name, line] : rules)
        f.write(f.system / (std::string(name) + ".desktop"),
                "[Desktop Entry]\nName=" + std::string(name) + "\nExec=tool\n" + line + "\n");

    // The user's file comes first, then the system's by file name: switched-on precedes
    // this-desktop-only although it was written after it.
    EXPECT_EQ(f.listed(), (Listed{{"User copy", tool}, {"switched-on", tool}, {"this-desktop-only", tool}}));
}

TEST(AutostartEntries, NamesAndProgramsAsTheEntryGivesThem)
{
    Folders f;
    const QString tool = f.program("tool");
    const QString checked = f.program("checked");
    // The letter prefixes make file name order equal table order, so the expected list can be
    // built row by row. TryExec wins over Exec, an absolute path is given as it stands even if
    // nothing exists there, and a bare name not found in bin, or no Exec at all, gives "missing
    // value". In the escaped row the file holds four backslashes: reading the value leaves two,
    // and undoing the Exec quoting leaves one.
    const struct {
        const char* file;
        std::string text;
        QString name;
        QString program;
    } cases[] = {
        {"a-french.desktop", "[Desktop Entry]\nName=Clock\nName[fr]=Horloge\nExec=tool --start %U\n", "Horloge", tool},
        {"b-tryexec.desktop", "[Desktop Entry]\nName=T\nTryExec=checked\nExec=tool\n", "T", checked},
        {"c-quoted.desktop", "[Desktop Entry]\nName=Q\nExec=\"/opt/My App/run\" --flag\n", "Q", "/opt/My App/run"},
        {"d-escaped.desktop", "[Desktop Entry]\nName=E\nExec=\"/opt/a\\\\\\\\b\\\"c\" x\n", "E", "/opt/a\\b\"c"},
        {"e-percent.desktop", "[Desktop Entry]\nName=P\nExec=/opt/100%%done\n", "P", "/opt/100%done"},
        {"f-not-on-path.desktop", "[Desktop Entry]\nName=Gone\nExec=no-such-program\n", "Gone", "missing value"},
        {"g-no-exec.desktop", "[Desktop Entry]\nName=Bare\n", "Bare", "missing value"},
        {"h-trimmed.desktop", "[Desktop Entry]\nName= \t Spaced \t\nExec=  tool\t\n", "Spaced", tool},
    };
    Listed expected;
    for (const auto& c : cases) {
        f.write(f.user / c.file, c.text);
        expected.emplace_back(c.name, c.program);
    }
    EXPECT_EQ(f.listed(), expected);
}

// Whose entry it is and its icon: a user file is the user's own unless a system entry of the same file name lies
// under it (then it is the user's setting of the system's entry, switched on or off); a system file never is.
TEST(AutostartEntries, EachItemSaysWhetherItIsTheUsersOwnAndItsIcon)
{
    Folders f;
    f.program("tool");
    f.write(f.user / "mine.desktop", "[Desktop Entry]\nName=Mine\nExec=tool\nIcon=accessories-text-editor\n");
    f.write(f.system / "over.desktop", "[Desktop Entry]\nName=Over\nExec=tool\nIcon=/usr/share/p.png\n");
    f.write(f.user / "over.desktop", "[Desktop Entry]\nName=Over\nExec=tool\nIcon= /usr/share/p.png \n");
    f.write(f.system / "system.desktop", "[Desktop Entry]\nName=System\nExec=tool\n");
    // Keyed by name, as the order of the items is not what this case checks.
    std::map<QString, std::pair<bool, QString>> seen;
    for (const AutostartItem& item : f.entries().list().items) seen[item.name] = {item.isUsersOwn, item.icon};
    EXPECT_EQ(seen, (std::map<QString, std::pair<bool, QString>>{{"Mine", {true, "accessories-text-editor"}},
                                                                 {"Over", {false, "/usr/share/p.png"}},
                                                                 {"System", {false, ""}}}));
}

TEST(AutostartEntries, BadFilesAreLeftOutAndAnUnreadableFolderIsReported)
{
    Folders f;
    f.program("tool");
    // The lone byte E9 is Latin-1 for é and is not valid UTF-8, which is enough to drop the whole
    // entry.
    f.write(f.user / "latin1.desktop", "[Desktop Entry]\nName=Caf\xe9\nExec=tool\n");
    f.write(f.user / "no-group.desktop", "Name=Loose\nExec=tool\n");
    // The quote is never closed, so no program can be read from Exec.
    f.write(f.user / "open-quote.desktop", "[Desktop Entry]\nName=Open\nExec=\"/opt/run --x\n");
    f.write(f.user / "blank-name.desktop", "[Desktop Entry]\nName= \t\nExec=tool\n");
    f.write(f.user / "not-an-entry.txt", "[Desktop Entry]\nName=Text\nExec=tool\n");
    f.write(f.user / "good.desktop", "[Desktop Entry]\nName=Good\nExec=tool\n");
    // Of the six files only good.desktop remains. The .txt file holds a valid entry, so its
    // extension alone excludes it.
    EXPECT_EQ(f.entries().list().items.size(), 1u);

    // A folder in name only (a file where the folder should be) cannot be listed, whoever runs the test.
    fs::remove_all(f.system);
    // The folder had to be removed first, since a file cannot be written over a directory of the
    // same name.
    f.write(f.system, "not a folder");
    const AutostartListing listing = f.entries().list();
    EXPECT_EQ(listing.unreadableFolders, std::vector<fs::path>{f.system});
    // The user's folder is still listed: one unreadable folder does not cost the items of the
    // others.
    EXPECT_EQ(listing.items.size(), 1u);
}

// Only regular files of at most a mebibyte are read: a link to a device, a FIFO or a huge file in an entry's place
// is left out at once, and a link to a real entry (as a desktop often makes them) is listed.
TEST(AutostartEntries, WhatIsNotASmallRegularFileIsLeftOutWithoutWaiting)
{
    Folders f;
    const QString tool = f.program("tool");
    f.write(f.system / "real.desktop", "[Desktop Entry]\nName=Linked\nExec=tool\n");
    fs::create_symlink(f.system / "real.desktop", f.user / "a-linked.desktop");
    // Reading this device never reaches an end, so a reader without a type or size check would not
    // come back.
    fs::create_symlink("/dev/zero", f.user / "b-zero.desktop");
    // Opening a FIFO for reading normally blocks until some process opens it for writing, and none
    // would here.
    ASSERT_EQ(::mkfifo((f.user / "c-fifo.desktop").c_str(), 0600), 0);
    // A valid entry apart from its size: the comment line alone has 1,048,576 x's, so the header
    // and the other keys push the file over the limit.
    f.write(f.user / "d-huge.desktop", "[Desktop Entry]\nName=Huge\nExec=tool\n#" + std::string(1 << 20, 'x') + "\n");
    f.write(f.user / "e-plain.desktop", "[Desktop Entry]\nName=Plain\nExec=tool\n");

    const auto guarded = readBesideFifo(f.user / "c-fifo.desktop", [&] { return f.listed(); });
    EXPECT_FALSE(guarded.waitedOnTheFifo);
    // "Linked" is expected twice because a-linked.desktop and real.desktop have different file
    // names, so neither replaces the other even though they share their content.
    EXPECT_EQ(guarded.result, (Listed{{"Linked", tool}, {"Plain", tool}, {"Linked", tool}}));
    // hide() has to search the same folder for the name, so it meets the same FIFO and must not
    // wait on it either.
    const auto hiding = readBesideFifo(f.user / "c-fifo.desktop", [&] { return f.entries().hide("Plain"); });
    EXPECT_FALSE(hiding.waitedOnTheFifo);
    EXPECT_TRUE(hiding.result);
}

TEST(AutostartEntries, HideThenShowRestoresTheListingAndNeverTouchesSystemFiles)
{
    Folders f;
    const QString tool = f.program("tool");
    // The comment line, the explicit Hidden=false and the second group with its own Name are there
    // to show what survives when the entry is copied and edited.
    const std::string systemText = "# kept\n[Desktop Entry]\nName=Sys\nExec=tool\nHidden=false\n[Desktop Action x]\n"
                                   "Name=Other\n";
    f.write(f.system / "sys.desktop", systemText);
    f.write(f.user / "mine.desktop", "[Desktop Entry]\nName=Mine\nExec=tool\n");
    const Listed before = f.listed();
    ASSERT_EQ(before, (Listed{{"Mine", tool}, {"Sys", tool}}));

    // "Mine" is switched in the user's own file. "Sys" exists only in the system folder, so
    // switching it needs a copy in the user's folder under the same file name.
    for (const QString& name : {QStringLiteral("Mine"), QStringLiteral("Sys")}) {
        ASSERT_TRUE(f.entries().hide(name, tool)) << name.toStdString();
        const Listed hidden = f.listed();
        EXPECT_TRUE(std::none_of(hidden.begin(), hidden.end(), [&](const auto& item) { return item.first == name; }));
        ASSERT_TRUE(f.entries().show(name, tool));
        // The order holds too, although Sys now comes from the user's folder: mine.desktop still
        // sorts before sys.desktop.
        EXPECT_EQ(f.listed(), before) << name.toStdString();
    }
    EXPECT_EQ(contents(f.system / "sys.desktop"), systemText);
    // The user's copy stays after show(), with the Hidden line removed rather than set to false.
    // The comment and the action group are carried over untouched.
    EXPECT_EQ(contents(f.user / "sys.desktop"), "# kept\n[Desktop Entry]\nName=Sys\nExec=tool\n[Desktop Action x]\n"
                                                "Name=Other\n");

    // When a program is given, it must match as well as the name. A refused hide() leaves the
    // listing as it was.
    EXPECT_FALSE(f.entries().hide(QStringLiteral("Mine"), QStringLiteral("/other/program")));
    EXPECT_FALSE(f.entries().hide(QStringLiteral("Nobody")));
    EXPECT_EQ(f.listed(), before);
}

TEST(AutostartEntries, ShowWithoutAnEntryWritesOneTheListingFinds)
{
    Folders f;
    fs::remove_all(f.user);  // the folder comes with the first entry
    // The second path holds characters that need quoting or escaping in Exec: spaces, a percent
    // sign, double quotes, a dollar, backquotes and a backslash. The third has a base name
    // starting with a dot.
    const QString programs[] = {QStringLiteral("/opt/Plain/run"), QStringLiteral("/opt/My App/100% \"fast\" $x`y`\\z"),
                                QStringLiteral("/opt/.hidden")};
    Listed expected;
    for (const QString& program : programs) {
        // The same name is used for each program, so show() must add an entry rather than take an
        // earlier one as a match, and must not overwrite the earlier file. The name's outer spaces
        // are dropped and its backslash must survive being written and read back.
        ASSERT_TRUE(f.entries().show(QStringLiteral(" Été\\ "), program)) << program.toStdString();
        expected.emplace_back(QStringLiteral("Été\\"), program);
    }
    Listed listed = f.listed();
    // The listing follows file names, which show() picks itself, so both sides are sorted before
    // they are compared.
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);

    // An entry holds one key per line, so a program path with a line break in it is refused.
    EXPECT_FALSE(f.entries().show(QStringLiteral("Bad"), QStringLiteral("/opt/line\nbreak")));
    for (const auto& item : fs::directory_iterator(f.user)) EXPECT_EQ(item.path().parent_path(), f.user);
}

// What the entries written say, checked by the desktop's own validator: the program quoted as Exec needs it, and
// named again by TryExec, so that the entry starts nothing once the program is gone (a removed package).
TEST(AutostartEntries, WrittenEntriesPassTheValidatorAndStartNothingOnceTheProgramIsGone)
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // Under CI a missing validator fails the case, so that the check cannot drop out unnoticed;
    // elsewhere it is only skipped.
    if (validator.isEmpty()) {
        if (qEnvironmentVariableIsSet("CI")) FAIL() << "desktop-file-validate missing: run scripts/setup.sh";
        GTEST_SKIP() << "desktop-file-validate missing";
    }
    Folders f;
    const QString programs[] = {QStringLiteral("/usr/bin/OrvanelAgent"),
                                QStringLiteral("/opt/My App/100% \"fast\" $x`y`\\z"),
                                QStringLiteral("/opt/Été accentué/run;x")};
    for (const QString& program : programs) {
        SCOPED_TRACE(program.toStdString());
        // Each round starts without the folder, so keepOnly() has to create it and no entry from
        // the previous program is left over.
        fs::remove_all(f.user);
        ASSERT_TRUE(
            f.entries().keepOnly(QStringLiteral("OrvanelAgent.desktop"), QStringLiteral("OrvanelAgent"), program));
        const fs::path entry = f.user / "OrvanelAgent.desktop";
        QProcess check;
        check.start(validator, {QString::fromStdString(entry.string())});
        ASSERT_TRUE(check.waitForFinished(20000));
        EXPECT_EQ(check.exitCode(), 0) << contents(entry) << check.readAllStandardOutput().toStdString();
        // Exit code 0 is not enough: the validator may print warnings and still succeed, so its
        // output must be empty too.
        EXPECT_EQ(check.readAllStandardOutput().trimmed().toStdString(), "") << contents(entry);
        const std::optional<DesktopEntryFile> read = DesktopEntryFile::parse(contents(entry));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->string("TryExec"), program);
        // Reading Exec back must undo quoting and percent doubling and return the very path that
        // was written.
        EXPECT_EQ(AutostartEntries::programOfExec(read->string("Exec").value_or(QString())), program);
    }
}

// A piece of the desktop session is known by what its entry starts and how the session starts it, never by its
// name: its program, the session starting it again, one of the session's own phases, or the desktops it is made for.
TEST(AutostartEntries, PiecesOfTheSessionAreKnownByWhatTheyStart)
{
    Folders f;
    for (const char* program : {"start-pulseaudio-x11", "gnome-keyring-daemon", "orca", "ibus-daemon", "dunst", "notes",
                                "backup", "im-launch"})
        f.program(program);
    // Names and programs are mismatched on purpose: "Son" merely starts notes and is no piece,
    // while "Lecteur" starts orca and is one. The rows for backup change one key at a time: the
    // phases Initialization and 1 make a piece, Applications does not. In the input row Exec
    // begins with sh, and im-launch is named by TryExec.
    const struct {
        const char* file;
        const char* name;
        const char* lines;
        bool isPiece;
    } cases[] = {
        {"pulseaudio", "PulseAudio Sound System", "Exec=start-pulseaudio-x11\n", true},
        {"keyring", "Trousseau", "Exec=gnome-keyring-daemon --start --components=secrets\n", true},
        {"reader", "Lecteur", "Exec=orca\n", true},
        {"typing", "Saisie", "Exec=ibus-daemon --xim -d\n", true},
        {"notify", "Bulles", "Exec=dunst\n", true},
        {"polkit", "Agent", "Exec=/usr/lib/policykit-1-gnome/polkit-gnome-authentication-agent-1\n", true},
        {"a11y", "Bus", "Exec=/usr/libexec/at-spi-bus-launcher --launch-immediately\n", true},
        {"restarted", "Outil", "Exec=backup\nX-GNOME-AutoRestart=true\n", true},
        {"early", "Dossiers", "Exec=backup\nX-GNOME-Autostart-Phase=Initialization\n", true},
        {"kde-early", "Dossiers KDE", "Exec=backup\nX-KDE-autostart-phase=1\n", true},
        {"gnome-only", "Réglages", "Exec=backup\nOnlyShowIn=GNOME;\n", true},
        {"input", "Méthode", "TryExec=im-launch\nExec=sh -c 'exec im-launch true'\n", true},
        {"sound-named-app", "Son", "Exec=notes\n", false},
        {"app-phase", "Sauvegarde", "Exec=backup\nX-GNOME-Autostart-Phase=Applications\n", false},
        {"not-restarted", "Notes", "Exec=notes\nX-GNOME-AutoRestart=false\nX-KDE-autostart-phase=2\n", false},
        {"hidden-elsewhere", "Autre", "Exec=notes\nNotShowIn=KDE;\n", false},
    };
    for (const auto& c : cases)
        f.write(f.system / (std::string(c.file) + ".desktop"),
                std::string("[Desktop Entry]\nType=Application\nName=") + c.name + "\n" + c.lines);
    std::map<QString, bool> pieces;
    for (const AutostartItem& item : f.entries().list().items) pieces[item.name] = item.isSessionPiece;
    // This must stop the test on a mismatch: operator[] below adds false for a name that is
    // absent, so an unlisted entry would pass as "not a piece".
    ASSERT_EQ(pieces.size(), std::size(cases));
    for (const auto& c : cases) EXPECT_EQ(pieces[QString::fromUtf8(c.name)], c.isPiece) << c.file;
    // Text that is not an entry gives false even with a program that counts as a piece in the
    // table above.
    EXPECT_FALSE(AutostartEntries::startsSessionPiece("not an entry", u"orca"_s));
    // The program is passed separately, so a full path is recognised even though this entry has no
    // Exec line.
    EXPECT_TRUE(AutostartEntries::startsSessionPiece("[Desktop Entry]\nName=x\n", u"/usr/bin/pipewire"_s));
}
