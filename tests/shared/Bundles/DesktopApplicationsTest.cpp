/*
 * Builds throwaway folder trees that look like a Linux desktop and checks what DesktopApplications
 * reports about them: which applications it lists, under which id, name, version and size, and
 * which program each one starts. Most tests write entries, programs, dpkg lists or Flatpak
 * deployments into a TempHome, describe them in a DesktopApplicationPlaces and pass that to scan,
 * so the outcome rests on the tree and not on the machine. FixtureMachine is the large tree shared
 * by four tests; the others build the few files they need. Expected sizes are measured on the
 * files written, by lstat or by du, since blocks depend on the file system. The last test compares
 * a scan of the real session with a separate reading of the same folders.
 */
#include "Bundles/DesktopApplications.h"

#include "FifoGuard.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Base access time in Unix seconds. The fixture sets its programs back from it in steps of a day
// (86'400 s): the editor at the base, kde-tool one day earlier, notes two, the Tool image three
// and the Other image four.
constexpr double kOpenedUnix = 1'700'000'000.0;

// Sets the access and the modification time to the same whole second; a fraction is cut off. The
// function has to return void because ASSERT_EQ leaves it with a bare return, and a failure ends
// this helper alone, not the code that called it.
void setAccess(const fs::path& path, double accessUnix)
{
    const struct timeval times[2] = {{static_cast<time_t>(accessUnix), 0}, {static_cast<time_t>(accessUnix), 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0) << path;
}

// Bytes the file takes on disk, not its length: st_blocks counts units of 512 bytes whatever the
// block size of the file system, so 8 blocks give 4096. lstat measures a link itself and not its
// target. A path that cannot be read gives -1, which stays distinct from an empty file that takes
// 0.
std::int64_t allocated(const fs::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_blocks) * 512 : -1;
}

// The body has to end its last line itself, and since nothing closes the group, further keys can
// be added after it.
std::string entry(const std::string& body) { return "[Desktop Entry]\nType=Application\n" + body; }

// A machine with one of each: a packaged editor, a user entry hiding a system one, entries the menus do not show,
// a Flatpak exported twice, an AppImage with its own entry, a bare AppImage and one that is not executable.
struct FixtureMachine {
    TempHome tree;
    DesktopApplicationPlaces places;
    // Paths that the constructor fills in and the tests use again, to state expected values or to
    // remove a file before scanning.
    fs::path bin, flatpak, deployment, notesProgram, editorEntry, toolImage, otherImage, kdeEntry, brokenEntry;

    // The order of the steps matters: a file has to exist before its access time is set, the dpkg
    // list needs the path of the editor's entry, and the deployment folder is created by writing
    // its metadata, before the deploy file is copied into it.
    FixtureMachine()
    {
        const fs::path root = tree.root();
        bin = root / "bin";
        flatpak = root / "flatpak";
        // The order of dataFolders is the order of precedence: an entry in data hides one with the
        // same id in share. The session's desktop is KDE, which the OnlyShowIn and NotShowIn
        // entries below are judged against.
        places = DesktopApplicationPlaces{
            .dataFolders = {root / "data", flatpak / "exports/share", root / "share"},
            .appImageFolders = {root / "home/Applications", root / "home/.local/bin"},
            .programFolders = {bin},
            .currentDesktops = {"KDE"},
            .dpkgAdmin = root / "dpkg",
            .userFlatpak = root / "home-flatpak",
            .systemFlatpak = flatpak,
        };
        // These programs exist and can be executed, so an entry below that starts one of them and
        // is still left out is left out for its own keys and not for a missing program.
        for (const char* program : {"editor", "vim", "gnome-app", "kde-tool"}) executable(bin / program, 8192);

        // Three names for one entry: the scan is expected to give the French one, neither the
        // plain Name nor the German one that follows it.
        editorEntry = tree.write("share/applications/editor.desktop",
                                 entry("Name=Editor\nName[fr]=Éditeur\nName[de]=Bearbeiter\nExec=editor %F\n"
                                       "Icon=accessories-text-editor\nTryExec=editor\n"));
        tree.write("share/applications/vim.desktop", entry("Name=Vim\nExec=vim %F\n"));
        // Has the id of the entry just written in share but sits in an earlier folder. Hidden=true
        // must remove vim altogether: the scan may not fall back to the visible copy in share.
        tree.write("data/applications/vim.desktop", entry("Name=Vim\nExec=vim\nHidden=true\n"));  // user deleted it
        tree.write("share/applications/menu-less.desktop", entry("Name=Hors menu\nExec=vim\nNoDisplay=true\n"));
        tree.write("share/applications/gnome-only.desktop", entry("Name=G\nExec=gnome-app\nOnlyShowIn=GNOME;\n"));
        // KDE comes second in the list, so looking at the first desktop alone would wrongly show
        // this entry.
        tree.write("share/applications/not-on-kde.desktop", entry("Name=N\nExec=gnome-app\nNotShowIn=XFCE;KDE;\n"));
        tree.write("share/applications/missing-program.desktop", entry("Name=M\nExec=absent\nTryExec=absent\n"));
        // The byte C9 is É in Latin-1 and not valid UTF-8 before a "d", so the entry is left out
        // though vim exists. The literal is split because a hexadecimal escape takes every hex
        // digit that follows, and the "d" of "diteur" is one.
        tree.write("share/applications/latin1.desktop", entry("Name=\xC9"
                                                              "diteur\nExec=vim\n"));
        tree.write("share/applications/nameless.desktop", entry("Exec=vim\n"));
        tree.write("share/applications/execless.desktop", entry("Name=Sans commande\n"));
        // Written without the entry helper, which would set Type=Application.
        tree.write("share/applications/link.desktop", "[Desktop Entry]\nType=Link\nName=Lien\nURL=https://x\n");
        // The quote is never closed, so no program can be read from Exec. The entry is listed all
        // the same, with neither program nor size, unlike missing-program, whose program can be
        // read but is not there.
        brokenEntry = tree.write("share/applications/broken.desktop", entry("Name=Cassée\nExec=\"vim %F\n"));
        // The subfolder becomes part of the id, so kde/tool.desktop is "kde-tool". The program is
        // the first word after env and its assignments, the absolute path of bin/kde-tool.
        kdeEntry = tree.write("share/applications/kde/tool.desktop",
                              entry("Name=Outil\nExec=env LANG=C " + (bin / "kde-tool").string() + " --x\n"));
        setAccess(bin / "editor", kOpenedUnix);
        setAccess(bin / "kde-tool", kOpenedUnix - 86'400);

        // Version carries an epoch, "2:", which has to come through unchanged. Installed-Size is
        // not what the tests expect as the size: that is summed from the files in the package's
        // list.
        tree.write("dpkg/status", "Package: editor\nStatus: install ok installed\nArchitecture: amd64\n"
                                  "Version: 2:1.0-1\nInstalled-Size: 2048\n");
        // Naming both the entry and the program makes the package's size the blocks of those two
        // files; "/." is the root folder's line and adds nothing.
        tree.write("dpkg/info/editor.list", "/.\n" + editorEntry.string() + "\n" + (bin / "editor").string() + "\n");

        deployment = flatpak / "app/org.example.Notes/x86_64/stable/0123abcd";
        // The command key names the program inside the deployment, so "notes" leads to
        // files/bin/notes.
        tree.write("flatpak/app/org.example.Notes/x86_64/stable/0123abcd/metadata",
                   "[Application]\nname=org.example.Notes\ncommand=notes\n");
        // The version 1.4.2 that the first test expects comes from this file, since nothing else
        // written here holds it. The file also counts towards the size of the deployment.
        fs::copy_file(fs::path(ORVANEL_FIXTURES_DIR) / "bundles/flatpak/deploy-large", deployment / "deploy");
        notesProgram = deployment / "files/bin/notes";
        executable(notesProgram, 20'000);
        // A file whose name starts with a dot, large enough to show in the total if it were
        // counted; deploymentBytes leaves it out.
        tree.write("flatpak/app/org.example.Notes/x86_64/stable/0123abcd/files/.hidden", std::string(9000, 'h'));
        setAccess(notesProgram, kOpenedUnix - 2 * 86'400);
        // Together the two links make app/org.example.Notes/current/active lead to 0123abcd:
        // current gives x86_64/stable and active, inside it, gives the deployment. Both targets
        // are relative, so each is resolved from the folder that holds the link.
        fs::create_symlink("x86_64/stable", flatpak / "app/org.example.Notes/current");
        fs::create_symlink("0123abcd", flatpak / "app/org.example.Notes/x86_64/stable/active");
        // Both exported entries below carry this Exec and the same X-Flatpak, and must become one
        // application. Its name is expected from the entry whose id is the application's own, so
        // "Carnets" and not "Notes settings".
        const std::string flatpakExec = "Exec=/usr/bin/flatpak run --branch=stable --command=notes org.example.Notes\n";
        tree.write(
            "flatpak/exports/share/applications/org.example.Notes.desktop",
            entry("Name=Notes\nName[fr]=Carnets\nIcon=org.example.Notes\nX-Flatpak=org.example.Notes\n" + flatpakExec));
        tree.write("flatpak/exports/share/applications/org.example.Notes.Settings.desktop",
                   entry("Name=Notes settings\nX-Flatpak=org.example.Notes\n" + flatpakExec));

        // No entry starts this image, so its id and its name both come from the file name without
        // the extension: "Tool-2.0-x86_64".
        toolImage = root / "home/Applications/Tool-2.0-x86_64.AppImage";
        executable(toolImage, 3000);
        setAccess(toolImage, kOpenedUnix - 3 * 86'400);
        fs::create_directories(root / "home/Applications");
        // Has the right extension and folder but keeps the mode it was written with, so the
        // missing execute permission alone keeps it off the list.
        tree.write("home/Applications/Plain.AppImage", "not executable");
        otherImage = root / "home/.local/bin/Other.AppImage";
        executable(otherImage, 5000);
        setAccess(otherImage, kOpenedUnix - 4 * 86'400);
        // Starts the Other image, and the two must be merged into one application: the id "Other",
        // the path and the size come from the image, the name "Autre" and the icon from this
        // entry. The path is quoted in Exec, so the quotes have to be removed before it can match
        // the image.
        tree.write("data/applications/appimagekit-other.desktop",
                   entry("Name=Autre\nExec=\"" + otherImage.string() + "\" %U\nIcon=other\n"));
    }

    // Takes an absolute path below the tree and makes it relative, as write expects. The
    // permissions are set after writing and replace the file's mode, leaving execution to the
    // owner only.
    void executable(const fs::path& path, std::size_t bytes) const
    {
        tree.write(path.lexically_relative(tree.root()), std::string(bytes, 'x'));
        fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    }

    // What the Notes application is expected to weigh: its three visible files. The hidden file,
    // the folders' own blocks and the links that lead to the deployment are not in the sum.
    std::int64_t deploymentBytes() const
    {
        return allocated(deployment / "metadata") + allocated(deployment / "deploy") + allocated(notesProgram);
    }
};

}  // namespace

// The expected order follows the ids of the entries, not the ids reported: appimagekit-other
// (reported as "Other"), broken, editor, kde-tool, org.example.Notes, and last the bare Tool
// image, which has no entry. Lists are compared position by position, so a change of order fails
// as much as a wrong fact.
TEST(DesktopApplications, FixtureMachineGivesEveryShownApplicationOnceWithItsFacts)
{
    const FixtureMachine machine;
    const std::vector<DesktopApplication> found = DesktopApplications::scan(machine.places);

    // A field that is not named keeps its default value. "broken" is thus expected without size or
    // program, and kde-tool without a version, as no package lists it.
    const std::vector<DesktopApplication> expected{
        {.kind = DesktopAppKind::appImage,
         .bundleID = "Other",
         .name = "Autre",
         .path = machine.otherImage,
         .sizeBytes = allocated(machine.otherImage),
         .icon = "other",
         .program = machine.otherImage},
        {.kind = DesktopAppKind::entry, .bundleID = "broken", .name = "Cassée", .path = machine.brokenEntry},
        {.kind = DesktopAppKind::package,
         .bundleID = "editor",
         .name = "Éditeur",
         .path = machine.editorEntry,
         .version = "2:1.0-1",
         .sizeBytes = allocated(machine.editorEntry) + allocated(machine.bin / "editor"),  // its list, as du counts
         .icon = "accessories-text-editor",
         .program = machine.bin / "editor",
         .packages = "editor"},
        {.kind = DesktopAppKind::entry,
         .bundleID = "kde-tool",
         .name = "Outil",
         .path = machine.kdeEntry,
         .sizeBytes = allocated(machine.bin / "kde-tool"),
         .program = machine.bin / "kde-tool"},
        {.kind = DesktopAppKind::flatpak,
         .bundleID = "org.example.Notes",
         .name = "Carnets",
         .path = machine.flatpak / "app/org.example.Notes/current/active",
         .version = "1.4.2",
         .sizeBytes = machine.deploymentBytes(),
         .icon = "org.example.Notes",
         .program = machine.flatpak / "app/org.example.Notes/current/active/files/bin/notes"},
        {.kind = DesktopAppKind::appImage,
         .bundleID = "Tool-2.0-x86_64",
         .name = "Tool-2.0-x86_64",
         .path = machine.toolImage,
         .sizeBytes = allocated(machine.toolImage),
         .program = machine.toolImage},
    };
    // No last use: a program's access time tells when anything read it (this very scan, a backup), not when it was
    // opened, and the programs here were read long after their access times were set.
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(found[i], expected[i]) << i << " " << found[i].bundleID;
    // A second scan of the same tree must give the same list, in the same order.
    EXPECT_EQ(DesktopApplications::scan(machine.places), found);
}

// Without the status file no package is known as installed, even though editor.list is still
// there. The editor turns from a package into a plain entry, and its size falls from entry plus
// program to the program alone.
TEST(DesktopApplications, UnreadableDpkgLeavesPackagedEntriesWithoutVersionSizedByTheirProgram)
{
    const FixtureMachine machine;
    fs::remove(machine.places.dpkgAdmin / "status");
    const std::vector<DesktopApplication> found = DesktopApplications::scan(machine.places);
    const auto editor = std::find_if(found.begin(), found.end(), [](const auto& a) { return a.bundleID == "editor"; });
    // Has to stop the test when the editor is not found, because the lines below read through the
    // iterator.
    ASSERT_NE(editor, found.end());
    EXPECT_EQ(editor->kind, DesktopAppKind::entry);
    EXPECT_EQ(editor->version, "");
    EXPECT_EQ(editor->sizeBytes, allocated(machine.bin / "editor"));
    EXPECT_EQ(found.size(), 6u);  // the rest of the list does not depend on dpkg
}

// The two files removed held the command and the version. The name still comes from the exported
// entry, and the deployment is still found through current/active, whose links are untouched.
TEST(DesktopApplications, FlatpakWithoutMetadataIsListedWithWhatCanBeRead)
{
    const FixtureMachine machine;
    fs::remove(machine.deployment / "metadata");
    fs::remove(machine.deployment / "deploy");
    const std::vector<DesktopApplication> found = DesktopApplications::scan(machine.places);
    const auto notes =
        std::find_if(found.begin(), found.end(), [](const auto& a) { return a.bundleID == "org.example.Notes"; });
    ASSERT_NE(notes, found.end());
    EXPECT_EQ(notes->kind, DesktopAppKind::flatpak);
    EXPECT_EQ(notes->name, "Carnets");
    EXPECT_EQ(notes->version, "");
    EXPECT_FALSE(notes->lastUsed);
    // With metadata and deploy gone, the program is the last visible file of the deployment; the
    // hidden one still does not count.
    EXPECT_EQ(notes->sizeBytes, allocated(machine.notesProgram));
}

// As the menus do, an entry naming a program that is not there is left out, whether named on the path or by its
// own path; a program that is there keeps its entry.
TEST(DesktopApplications, EntriesWhoseProgramIsMissingAreLeftOut)
{
    TempHome tree;
    const fs::path bin = tree.root() / "bin";
    tree.write("bin/present", "x");
    fs::permissions(bin / "present", fs::perms::owner_all);
    // Differs from "present" in its mode alone, so a check that the file exists would not be
    // enough to leave its entry out.
    tree.write("bin/not-executable", "x");
    const DesktopApplicationPlaces places{
        .dataFolders = {tree.root() / "share"}, .programFolders = {bin}, .dpkgAdmin = tree.root() / "no-dpkg"};
    struct Case {
        const char* exec;
        bool listed;
    };
    // The position in this table becomes the id: case 1, "env LANG=C present", is written as
    // app1.desktop and looked up as "app1". Both loops below have to number the cases alike. The
    // last case shows that env itself is not taken for the program.
    const Case cases[] = {
        {"present %U", true},     {"env LANG=C present", true}, {"gone-tool %U", false},
        {"/opt/gone/run", false}, {"not-executable", false},    {"env LANG=C gone-tool", false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        tree.write("share/applications/app" + std::to_string(i) + ".desktop",
                   entry("Name=App\nExec=" + std::string(cases[i].exec) + "\n"));
    std::set<std::string> listed;
    for (const DesktopApplication& application : DesktopApplications::scan(places)) listed.insert(application.bundleID);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(listed.contains("app" + std::to_string(i)), cases[i].listed) << cases[i].exec;
}

// An entry whose file is a link to a device, a FIFO or larger than a mebibyte is left out at once; an entry linked to
// a real one, as Flatpak exports are, is listed.
TEST(DesktopApplications, OnlySmallRegularEntriesAreReadAndNoneIsWaitedOn)
{
    TempHome tree;
    const fs::path bin = tree.root() / "bin";
    const fs::path folder = tree.root() / "share/applications";
    tree.write("bin/present", "x");
    fs::permissions(bin / "present", fs::perms::owner_all);
    const DesktopApplicationPlaces places{
        .dataFolders = {tree.root() / "share"}, .programFolders = {bin}, .dpkgAdmin = tree.root() / "no-dpkg"};
    tree.write("share/applications/plain.desktop", entry("Name=Plain\nExec=present\n"));
    // Lies outside the data folders, so the scan can reach it only through the link made next, and
    // its id has to be the link's name, "linked".
    tree.write("elsewhere/real.desktop", entry("Name=Linked\nExec=present\n"));
    fs::create_symlink(tree.root() / "elsewhere/real.desktop", folder / "linked.desktop");
    // /dev/zero never comes to an end, so a scan that read this entry as a file would not finish.
    fs::create_symlink("/dev/zero", folder / "zero.desktop");
    // Opening a FIFO to read waits until something opens it to write, so merely opening this entry
    // could hang the scan. Asserted, because without the FIFO the test would prove nothing.
    ASSERT_EQ(::mkfifo((folder / "fifo.desktop").c_str(), 0600), 0);
    // The comment line alone holds 1 << 20 = 1,048,576 characters, so with the keys before it the
    // file is just over a mebibyte. Its keys are otherwise valid and its program exists, which
    // leaves the size as the reason to refuse it.
    tree.write("share/applications/huge.desktop", entry("Name=Huge\nExec=present\n#" + std::string(1 << 20, 'x')));

    // The scan runs inside the guard, which reports whether it waited on the FIFO along with what
    // it returned. Ids are gathered in a set, so the order of the scan does not matter.
    const auto guarded = readBesideFifo(folder / "fifo.desktop", [&] {
        std::set<std::string> listed;
        for (const DesktopApplication& application : DesktopApplications::scan(places))
            listed.insert(application.bundleID);
        return listed;
    });
    EXPECT_FALSE(guarded.waitedOnTheFifo);
    EXPECT_EQ(guarded.result, (std::set<std::string>{"linked", "plain"}));
}

// The package of the program holds the application: vim.desktop comes with vim-common, the editor with vim, and
// /usr/bin/vim is a link to the program vim lists. Both count, once each, as du counts the files their lists name;
// an entry whose program no package lists has its own package's facts.
TEST(DesktopApplications, SizeIsThatOfTheProgramsPackagePlusTheEntrysOwn)
{
    TempHome tree;
    const fs::path bin = tree.root() / "bin";
    tree.write("bin/vim.basic", std::string(4096, 'v'));
    fs::permissions(bin / "vim.basic", fs::perms::owner_all);
    // The list of the package names vim.basic and not this link, so the package of "Exec=vim" is
    // found only if the link is followed to its target first.
    fs::create_symlink("vim.basic", bin / "vim");
    tree.write("bin/own", "o");
    fs::permissions(bin / "own", fs::perms::owner_all);
    tree.write("bin/stray", "s");
    fs::permissions(bin / "stray", fs::perms::owner_all);
    const fs::path vimEntry = tree.write("share/applications/vim.desktop", entry("Name=Vim\nExec=vim %F\n"));
    const fs::path ownEntry = tree.write("share/applications/own.desktop", entry("Name=Own\nExec=own\n"));
    const fs::path strayEntry = tree.write("share/applications/stray.desktop", entry("Name=Stray\nExec=stray\n"));
    // Installed-Size is filled in for each package but matches none of the expected sizes, which
    // are the blocks of the listed files. A blank line separates one package from the next.
    tree.write("dpkg/status", "Package: vim\nStatus: install ok installed\nVersion: 2:9.0.1378-2\n"
                              "Installed-Size: 4000\n\n"
                              "Package: vim-common\nStatus: install ok installed\nVersion: 2:9.0.1378-2\n"
                              "Installed-Size: 100\n\n"
                              "Package: own\nStatus: install ok installed\nVersion: 1.0\nInstalled-Size: 7\n\n"
                              "Package: menus\nStatus: install ok installed\nVersion: 3\nInstalled-Size: 50\n");
    tree.write("dpkg/info/vim.list", "/.\n" + (bin / "vim.basic").string() + "\n");
    tree.write("dpkg/info/vim-common.list", "/.\n" + vimEntry.string() + "\n");
    tree.write("dpkg/info/own.list", ownEntry.string() + "\n" + (bin / "own").string() + "\n");
    // Lists the entry but not bin/stray, which belongs to no package. The application then has the
    // version of menus and weighs the entry file alone; the program is not added.
    tree.write("dpkg/info/menus.list", strayEntry.string() + "\n");
    const DesktopApplicationPlaces places{
        .dataFolders = {tree.root() / "share"}, .programFolders = {bin}, .dpkgAdmin = tree.root() / "dpkg"};

    struct Expected {
        const char* id;
        std::int64_t bytes;
        const char* version;
        const char* packages;
    };
    // For vim the package of the program comes first in packages and that of the entry second. Its
    // size adds the one file each of them lists, vim.basic and vim.desktop.
    const Expected expected[] = {
        {"own", allocated(ownEntry) + allocated(bin / "own"), "1.0", "own"},
        {"stray", allocated(strayEntry), "3", "menus"},
        {"vim", allocated(bin / "vim.basic") + allocated(vimEntry), "2:9.0.1378-2", "vim vim-common"}};
    const std::vector<DesktopApplication> found = DesktopApplications::scan(places);
    ASSERT_EQ(found.size(), std::size(expected));
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(found[i].bundleID, expected[i].id);
        EXPECT_EQ(found[i].kind, DesktopAppKind::package);
        EXPECT_EQ(found[i].sizeBytes, expected[i].bytes);
        EXPECT_EQ(found[i].version, expected[i].version);
        EXPECT_EQ(found[i].packages, expected[i].packages);
    }
}

// The package is the entry's: an entry the user wrote that starts a packaged program is the user's own entry, with
// no version and its own size, not the program's package; the same program started by a packaged entry is that
// package's application.
TEST(DesktopApplications, AnEntryNoPackageInstalledIsTheUsersOwnWhateverItStarts)
{
    TempHome tree;
    const fs::path bin = tree.root() / "bin";
    // At 9000 bytes a program takes more blocks than a short entry, so the sizes checked below
    // show which of the two files was counted. The last line of the test makes sure of it.
    for (const char* program : {"true", "script"}) {
        tree.write(std::string("bin/") + program, std::string(9000, 'x'));
        fs::permissions(bin / program, fs::perms::owner_all);
    }
    const fs::path packagedEntry = tree.write("share/applications/coreutils-true.desktop",
                                              entry("Name=Vrai\nExec=" + (bin / "true").string() + "\n"));
    const fs::path userEntry =
        tree.write("data/applications/mine.desktop", entry("Name=Le mien\nExec=" + (bin / "true").string() + "\n"));
    // Neither this entry nor bin/script is in a package list. In that case the size is the
    // program's, unlike "mine", whose program belongs to coreutils.
    tree.write("data/applications/script.desktop", entry("Name=Script\nExec=script\n"));
    tree.write("dpkg/status", "Package: coreutils\nStatus: install ok installed\nVersion: 9.1-1\n"
                              "Installed-Size: 18000\n");
    tree.write("dpkg/info/coreutils.list", "/.\n" + (bin / "true").string() + "\n" + packagedEntry.string() + "\n");
    const DesktopApplicationPlaces places{.dataFolders = {tree.root() / "data", tree.root() / "share"},
                                          .programFolders = {bin},
                                          .dpkgAdmin = tree.root() / "dpkg"};

    struct Expected {
        const char* id;
        DesktopAppKind kind;
        const char* version;
        std::int64_t sizeBytes;
    };
    // Three rules for the size, one per line: a packaged entry weighs the files its package lists,
    // a user's entry that starts a packaged program weighs its own file only, and a user's entry
    // that starts an unpackaged program weighs that program.
    const Expected expected[] = {
        {"coreutils-true", DesktopAppKind::package, "9.1-1", allocated(bin / "true") + allocated(packagedEntry)},
        {"mine", DesktopAppKind::entry, "", allocated(userEntry)},
        {"script", DesktopAppKind::entry, "", allocated(bin / "script")},
    };
    const std::vector<DesktopApplication> found = DesktopApplications::scan(places);
    ASSERT_EQ(found.size(), std::size(expected));
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(found[i].bundleID, expected[i].id);
        EXPECT_EQ(found[i].kind, expected[i].kind);
        EXPECT_EQ(found[i].version, expected[i].version);
        EXPECT_EQ(found[i].sizeBytes, expected[i].sizeBytes);
        // The package names are filled in exactly when the kind is package.
        EXPECT_EQ(found[i].packages.empty(), expected[i].kind != DesktopAppKind::package);
    }
    EXPECT_NE(allocated(userEntry), allocated(bin / "true"));  // the entry's own size is told apart from its program's
}

// du itself, on the paths given: the bytes it counts in all (one inode once, links as themselves).
std::optional<std::int64_t> duOf(const std::vector<fs::path>& paths)
{
    // -B1 prints sizes in bytes, -c adds a line with the grand total, and -- keeps a path from
    // being read as an option.
    QStringList arguments{QStringLiteral("-B1"), QStringLiteral("-c"), QStringLiteral("--")};
    for (const fs::path& path : paths) arguments << QString::fromStdString(path.string());
    QProcess du;
    du.start(QStringLiteral("du"), arguments);
    if (!du.waitForFinished(60'000) || du.exitStatus() != QProcess::NormalExit || du.exitCode() != 0)
        return std::nullopt;
    // The total is the first field of the last line: "4096\t/a\n8192\t/b\n12288\ttotal\n" gives
    // 12288. Without trimmed, the final newline would leave an empty last element and no number to
    // read.
    const QList<QByteArray> lines = du.readAllStandardOutput().trimmed().split('\n');
    bool ok = false;
    const std::int64_t total = lines.back().split('\t').front().toLongLong(&ok);
    return ok ? std::optional(total) : std::nullopt;
}

// Each size is what du counts for what the application owns: a package's listed files (a sparse one by its blocks,
// two names of one file once, a link as itself, the folders it shares with others left out), the user's own entry
// alone though it starts that package's program, an AppImage's file.
TEST(DesktopApplications, SizesAreWhatDuCountsForWhatEachApplicationOwns)
{
    TempHome tree;
    const fs::path bin = tree.root() / "bin";
    tree.write("bin/lourd", std::string(70'000, 'l'));
    fs::permissions(bin / "lourd", fs::perms::owner_all);
    tree.write("usr/share/lourd/data.bin", std::string(123'457, 'd'));
    // A second name for the same inode. The package lists both names, but the blocks may count
    // once only.
    fs::create_hard_link(tree.root() / "usr/share/lourd/data.bin", tree.root() / "usr/share/lourd/same.bin");
    fs::create_symlink("data.bin", tree.root() / "usr/share/lourd/alias.bin");
    const fs::path sparse = tree.root() / "usr/share/lourd/sparse.img";
    {
        // The inner block closes the stream, so the five bytes are in the file before resize_file
        // extends it.
        std::ofstream out(sparse, std::ios::binary);
        out << "debut";
    }
    // The length becomes 64 MiB while, on a file system with sparse files, only the block holding
    // the first bytes is taken. A size read from the length would be far off.
    fs::resize_file(sparse, 64 << 20);
    const fs::path entryFile =
        tree.write("share/applications/lourd.desktop", entry("Name=Lourd\nExec=" + (bin / "lourd").string() + "\n"));
    const fs::path mine = tree.write("data/applications/mon-lourd.desktop",
                                     entry("Name=Le mien\nExec=" + (bin / "lourd").string() + "\n"));
    const fs::path image = tree.root() / "home/Applications/Outil.AppImage";
    tree.write("home/Applications/Outil.AppImage", std::string(33'333, 'a'));
    fs::permissions(image, fs::perms::owner_all);
    // The paths handed to du. The folder is not among them, since du would add the folder's own
    // blocks.
    const std::vector<fs::path> listed{bin / "lourd",
                                       entryFile,
                                       tree.root() / "usr/share/lourd/data.bin",
                                       tree.root() / "usr/share/lourd/same.bin",
                                       tree.root() / "usr/share/lourd/alias.bin",
                                       sparse};
    // The dpkg list names the root and the folder besides the files, as a package's list does;
    // these two lines must add nothing to the size.
    std::string list = "/.\n" + (tree.root() / "usr/share/lourd").string() + "\n";
    for (const fs::path& path : listed) list += path.string() + "\n";
    // An Installed-Size far from the truth, so that taking it for the size could not pass.
    tree.write("dpkg/status", "Package: lourd\nStatus: install ok installed\nVersion: 1\nInstalled-Size: 999999\n");
    tree.write("dpkg/info/lourd.list", list);
    const DesktopApplicationPlaces places{.dataFolders = {tree.root() / "data", tree.root() / "share"},
                                          .appImageFolders = {tree.root() / "home/Applications"},
                                          .programFolders = {bin},
                                          .dpkgAdmin = tree.root() / "dpkg"};

    // Three separate runs, because the totals are for different owners: bin/lourd counts for the
    // package and not for mon-lourd, which merely starts it.
    const std::optional<std::int64_t> package = duOf(listed), own = duOf({mine}), appImage = duOf({image});
    if (!package || !own || !appImage) GTEST_SKIP() << "du cannot be run here";
    // A condition on the file system: if it stored the sparse file in full, the total would reach
    // 64 MiB and the comparison below would no longer tell blocks from length.
    ASSERT_LT(*package, 64 << 20) << "the sparse file is counted by its blocks";
    std::map<std::string, std::int64_t> sizes;
    for (const DesktopApplication& application : DesktopApplications::scan(places))
        sizes[application.bundleID] = application.sizeBytes;
    // Comparing whole maps also fails if the scan lists an application besides these three.
    EXPECT_EQ(sizes,
              (std::map<std::string, std::int64_t>{{"lourd", *package}, {"mon-lourd", *own}, {"Outil", *appImage}}));
}

// An application the user unpacked into a folder of its own weighs that folder as du does (its files and its folders'
// own blocks); a program among others in a folder of programs weighs itself alone.
TEST(DesktopApplications, AUsersOwnApplicationWeighsTheFolderItInstalls)
{
    TempHome tree;
    const fs::path app = tree.root() / "opt/monoutil";
    tree.write("opt/monoutil/bin/monoutil", std::string(9000, 'x'));
    fs::permissions(app / "bin/monoutil", fs::perms::owner_all);
    tree.write("opt/monoutil/lib/libmono.so", std::string(20'000, 'l'));
    tree.write("opt/monoutil/share/donnees/a.dat", std::string(5000, 'd'));
    const fs::path bin = tree.root() / "bin";
    tree.write("bin/outil", std::string(9000, 'x'));
    fs::permissions(bin / "outil", fs::perms::owner_all);
    tree.write("data/applications/monoutil.desktop",
               entry("Name=Mon outil\nExec=" + (app / "bin/monoutil").string() + "\n"));
    tree.write("data/applications/outil.desktop", entry("Name=Outil\nExec=outil\n"));
    // bin is declared as a folder of programs and opt/monoutil/bin is not. The dpkg folder does
    // not exist, so neither application belongs to a package.
    const DesktopApplicationPlaces places{
        .dataFolders = {tree.root() / "data"}, .programFolders = {bin}, .dpkgAdmin = tree.root() / "dpkg"};

    // Adds up the tree by hand: five folders and three files. The folders' own blocks count here,
    // whereas folderBytes leaves them out for a Flatpak. The sum stops at opt/monoutil and does
    // not take in opt.
    std::int64_t du = 0;
    for (const fs::path& each : {app, app / "bin", app / "lib", app / "share", app / "share/donnees",
                                 app / "bin/monoutil", app / "lib/libmono.so", app / "share/donnees/a.dat"})
        du += allocated(each);
    const std::vector<DesktopApplication> found = DesktopApplications::scan(places);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].bundleID, "monoutil");
    EXPECT_EQ(found[0].sizeBytes, du);
    // Shows that the folder outweighs its program, so the equality above could not hold if the
    // program alone had been measured.
    EXPECT_GT(found[0].sizeBytes, allocated(app / "bin/monoutil"));
    EXPECT_EQ(found[1].bundleID, "outil");
    EXPECT_EQ(found[1].sizeBytes, allocated(bin / "outil"));
}

// A user installation of Flatpak below a custom XDG_DATA_HOME, in a session whose XDG_DATA_DIRS does not name its
// exports: its applications are read all the same, once.
TEST(DesktopApplications, UserFlatpakUnderACustomDataHomeIsRead)
{
    // ofThisSession reads the environment, so the variables have to be set before it is called;
    // the places it returns are then adjusted and scanned.
    TempHome tree;
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    const fs::path custom = tree.root() / "elsewhere/data";
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(custom.string()));
    qputenv("XDG_DATA_DIRS", QByteArray::fromStdString((tree.root() / "system-share").string()));
    DesktopApplicationPlaces places = DesktopApplicationPlaces::ofThisSession();
    // A null QByteArray means that the variable was not set, which differs from being set to an
    // empty value, so it is removed again and not set to nothing.
    if (dataDirs.isNull())
        qunsetenv("XDG_DATA_DIRS");
    else
        qputenv("XDG_DATA_DIRS", dataDirs);

    EXPECT_EQ(places.userFlatpak, custom / "flatpak");
    // Exactly one: the exports have to be added although XDG_DATA_DIRS does not name them, and a
    // count of two would mean reading the same folder twice.
    EXPECT_EQ(std::count(places.dataFolders.begin(), places.dataFolders.end(), custom / "flatpak/exports/share"), 1);
    EXPECT_EQ(std::count(places.dataFolders.begin(), places.dataFolders.end(),
                         (places.systemFlatpak / "exports/share").lexically_normal()),
              1);

    const fs::path deployment = custom / "flatpak/app/org.example.Draw/x86_64/stable/a1b2";
    tree.write((deployment / "metadata").lexically_relative(tree.root()),
               "[Application]\nname=org.example.Draw\ncommand=draw\n");
    tree.write((deployment / "files/bin/draw").lexically_relative(tree.root()), "d");
    fs::create_symlink("x86_64/stable", custom / "flatpak/app/org.example.Draw/current");
    fs::create_symlink("a1b2", custom / "flatpak/app/org.example.Draw/x86_64/stable/active");
    tree.write((custom / "flatpak/exports/share/applications/org.example.Draw.desktop").lexically_relative(tree.root()),
               entry("Name=Draw\nX-Flatpak=org.example.Draw\nExec=/usr/bin/flatpak run org.example.Draw\n"));
    // ofThisSession filled in the system installation and the dpkg folder of the machine running
    // the test; both are replaced by paths that do not exist, while the user's installation stays
    // as it was read.
    places.systemFlatpak = tree.root() / "no-system-flatpak";
    places.dpkgAdmin = tree.root() / "no-dpkg";

    const std::vector<DesktopApplication> found = DesktopApplications::scan(places);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, DesktopAppKind::flatpak);
    EXPECT_EQ(found[0].bundleID, "org.example.Draw");
    // The path reported by the scan is given back to placementOf, which has to recognise it as the
    // user's installation and not the system's.
    const DesktopApplications::Placement placement = DesktopApplications::placementOf(found[0].path, places);
    EXPECT_EQ(placement.where, DesktopApplications::Placement::Where::flatpak);
    EXPECT_TRUE(placement.isUserInstallation);
}

// What an application starts, read back from its path alone: the uninstall's quit and the security page's last
// use ask it of one application at a time.
TEST(DesktopApplications, TheProgramOfAnApplicationIsReadFromWhereItLives)
{
    const FixtureMachine machine;
    const fs::path root = machine.tree.root();
    struct Case {
        const char* name;
        fs::path path;
        std::optional<fs::path> program;
    };
    // A nullopt covers several situations: a program that is not there, an Exec that cannot be
    // read, an absent entry, an image without execute permission, a Flatpak that is not deployed,
    // and a path that is no application, as bin/editor. For the Flatpak, the program keeps the
    // current/active links in its path and is not resolved to 0123abcd.
    const Case cases[] = {
        {"entry_program_on_the_path", machine.editorEntry, machine.bin / "editor"},
        {"entry_program_after_env", machine.kdeEntry, machine.bin / "kde-tool"},
        {"entry_starting_an_appimage", root / "data/applications/appimagekit-other.desktop", machine.otherImage},
        {"entry_whose_program_is_gone", root / "share/applications/missing-program.desktop", std::nullopt},
        {"entry_with_a_broken_exec", machine.brokenEntry, std::nullopt},
        {"entry_that_is_not_there", root / "share/applications/absent.desktop", std::nullopt},
        {"appimage_itself", machine.toolImage, machine.toolImage},
        {"appimage_not_executable", root / "home/Applications/Plain.AppImage", std::nullopt},
        {"flatpak_command", machine.flatpak / "app/org.example.Notes/current/active",
         machine.flatpak / "app/org.example.Notes/current/active/files/bin/notes"},
        {"flatpak_not_deployed", machine.flatpak / "app/org.example.Absent/current/active", std::nullopt},
        {"elsewhere", machine.bin / "editor", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopApplications::programOf(c.path, machine.places), c.program) << c.name;
}

// A Flatpak's size is its deployment's: what the application installed, not its caches, nor what its links lead to.
TEST(DesktopApplications, FolderBytesCountVisibleFilesOnlyAndFollowNoLink)
{
    TempHome tree;
    const fs::path deployment = tree.root() / "flatpak/app/org.example.Size/x86_64/stable/a1b2";
    const fs::path binary =
        tree.write("flatpak/app/org.example.Size/x86_64/stable/a1b2/files/bin/size", std::string(10'000, 'x'));
    const fs::path resource =
        tree.write("flatpak/app/org.example.Size/x86_64/stable/a1b2/files/share/a.dat", std::string(70'000, 'y'));
    // Two million bytes outside the deployment, reached by one link to the file and one to its
    // folder. Following either would raise the total well above what is expected.
    const fs::path outside = tree.write("elsewhere/big.bin", std::string(2'000'000, 'z'));
    fs::create_symlink(outside, deployment / "files/share/lien");
    fs::create_directory_symlink(outside.parent_path(), deployment / "files/share/dossier-lien");
    // Many empty folders: their own blocks are not the application's size.
    for (int i = 0; i < 20; ++i) fs::create_directories(deployment / "files/vide" / std::to_string(i));

    // The links themselves count, since allocated measures a link and not its target; what they
    // point to does not.
    const std::int64_t visible = allocated(binary) + allocated(resource) + allocated(deployment / "files/share/lien") +
                                 allocated(deployment / "files/share/dossier-lien");
    // The two files hold 10'000 + 70'000 bytes, and whole blocks make it more: with blocks of 4096
    // bytes, 12,288 + 73,728 = 86,016. This catches an expected sum spoilt by a file that could
    // not be measured.
    ASSERT_GT(visible, 80'000);
    EXPECT_EQ(DesktopApplications::folderBytes(deployment), visible);

    // A folder whose name starts with a dot is skipped with everything below it, even files whose
    // own names are visible, and so is a hidden file in a visible folder. The total has to stay as
    // it was.
    tree.write("flatpak/app/org.example.Size/x86_64/stable/a1b2/.cache/gros", std::string(1'000'000, 'x'));
    tree.write("flatpak/app/org.example.Size/x86_64/stable/a1b2/.cache/plus/profond", std::string(1'000'000, 'x'));
    tree.write("flatpak/app/org.example.Size/x86_64/stable/a1b2/files/.hidden", std::string(50'000, 'x'));
    EXPECT_EQ(DesktopApplications::folderBytes(deployment), visible);

    // Neither a missing path nor a plain file is an error: both weigh 0, and the file's own size
    // is not given.
    EXPECT_EQ(DesktopApplications::folderBytes(tree.root() / "missing"), 0);
    EXPECT_EQ(DesktopApplications::folderBytes(binary), 0);  // not a folder
}

// An Exec value and the program read from it; nullopt means that the value names none.
struct ExecCase {
    const char* exec;
    std::optional<std::string> program;
};
// Double quotes keep a path with spaces in one piece, and a backslash before a quote inside them
// yields the quote itself. After env, words such as LANG=C and FOO=1 are passed over until a
// program appears; with nothing left, as in "env LANG=C", there is none. A field code such as %U
// stands for what is opened and is never the program.
const ExecCase kExecCases[] = {
    {"vim %F", "vim"},
    {"\"/opt/My App/run\" --x %U", "/opt/My App/run"},
    {"\"/opt/a \\\"b\\\"/run\"", "/opt/a \"b\"/run"},
    {"env LANG=C FOO=1 /usr/bin/tool -x", "/usr/bin/tool"},
    {"  spaced   out", "spaced"},
    {"\"unterminated %F", std::nullopt},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"%U", std::nullopt},
    {"env LANG=C", std::nullopt},
};

// Only text is examined: "vim" comes back as written, without being looked up in a folder, so
// these cases need no files.
TEST(DesktopApplications, ExecGivesTheProgramItStarts)
{
    for (const ExecCase& c : kExecCases) EXPECT_EQ(DesktopApplications::execProgram(c.exec), c.program) << c.exec;
}

// No files are created, so each answer must come from comparing the path with the places given.
// dataFolders is left empty, and an entry under /usr/share/applications is recognised all the
// same.
TEST(DesktopApplications, PlacementIsReadFromThePathAlone)
{
    const DesktopApplicationPlaces places{.appImageFolders = {"/home/u/Applications", "/home/u/.local/bin"},
                                          .userFlatpak = "/home/u/.local/share/flatpak",
                                          .systemFlatpak = "/var/lib/flatpak"};
    using Where = DesktopApplications::Placement::Where;
    struct Case {
        const char* path;
        Where where;
        const char* id;
        bool user;
    };
    // A Flatpak is recognised only as <installation>/app/<id>/current/active in one of the two
    // installations, and an id that starts with a dash is refused. An AppImage has to lie directly
    // in one of its folders, not in a subfolder, and its extension may be in lower case.
    const Case cases[] = {
        {"/usr/share/applications/vim.desktop", Where::desktopEntry, "", false},
        {"/var/lib/flatpak/app/org.example.Notes/current/active", Where::flatpak, "org.example.Notes", false},
        {"/home/u/.local/share/flatpak/app/org.example.Notes/current/active", Where::flatpak, "org.example.Notes",
         true},
        {"/opt/flatpak/app/org.example.Notes/current/active", Where::elsewhere, "", false},  // unknown installation
        {"/var/lib/flatpak/app/-org.x.y/current/active", Where::elsewhere, "", false},
        {"/var/lib/flatpak/app/org.example.Notes/x86_64/stable/active", Where::elsewhere, "", false},
        {"/home/u/Applications/Tool.AppImage", Where::appImage, "", false},
        {"/home/u/.local/bin/tool.appimage", Where::appImage, "", false},
        {"/home/u/Downloads/Tool.AppImage", Where::elsewhere, "", false},
        {"/home/u/Applications/sub/Tool.AppImage", Where::elsewhere, "", false},
        {"/Applications/Tool.app", Where::elsewhere, "", false},
    };
    for (const Case& c : cases) {
        const auto placement = DesktopApplications::placementOf(c.path, places);
        EXPECT_EQ(placement.where, c.where) << c.path;
        EXPECT_EQ(placement.flatpakID, c.id) << c.path;
        EXPECT_EQ(placement.isUserInstallation, c.user) << c.path;
    }
}

TEST(DesktopApplications, Utf8IsCheckedStrictly)
{
    // Mixes characters of one, two, three and four bytes: plain letters, É, the curved apostrophe
    // and the owl.
    EXPECT_TRUE(DesktopApplications::isUtf8("Éditeur d’exemple 🦉"));
    EXPECT_FALSE(DesktopApplications::isUtf8("\xC9"
                                             "diteur"));        // Latin-1
    // Two bytes that would decode to 2F, the slash, which has to be written as a single byte.
    EXPECT_FALSE(DesktopApplications::isUtf8("\xC0\xAF"));      // overlong "/"
    // Would decode to U+D800, half of a UTF-16 pair and no character of its own.
    EXPECT_FALSE(DesktopApplications::isUtf8("\xED\xA0\x80"));  // a surrogate
    // The first two bytes of a three-byte sequence; the string ends before the third.
    EXPECT_FALSE(DesktopApplications::isUtf8("\xE2\x80"));      // cut short
}

// This machine: every entry the menus would show from this session's folders is listed, and nothing else. The
// reference is a plain reading of the same folders (first file of an id, Type, NoDisplay, Hidden, Name, the
// session's desktops, TryExec in $PATH), independent of the scanner's own code.
TEST(DesktopApplicationsOnThisMachine, ListsWhatTheMenusShow)
{
    const DesktopApplicationPlaces places = DesktopApplicationPlaces::ofThisSession();
    // Ids already met, whether or not their entry was shown. The first file of an id decides for
    // all later ones.
    std::set<std::string> seen;
    std::set<std::string> expected;
    // Returns the first value of a key in the [Desktop Entry] group. Other groups, such as those
    // of actions, have their own Name and Exec, so the flag drops at the next header. Matching the
    // key together with "=" keeps Name from matching "Name[fr]=". A missing key gives nullopt,
    // which is not the same as an empty value.
    const auto value = [](const std::string& text, const std::string& key) -> std::optional<std::string> {
        std::istringstream lines(text);
        bool inEntry = false;
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with('['))
                inEntry = line == "[Desktop Entry]";
            else if (inEntry && line.starts_with(key + "="))
                return line.substr(key.size() + 1);
        }
        return std::nullopt;
    };
    // An absolute path is tested as it is; a bare name has to be executable in at least one of the
    // program folders.
    const auto onPath = [&](const std::string& program) {
        if (program.starts_with('/')) return ::access(program.c_str(), X_OK) == 0;
        return std::any_of(places.programFolders.begin(), places.programFolders.end(),
                           [&](const fs::path& folder) { return ::access((folder / program).c_str(), X_OK) == 0; });
    };
    for (const fs::path& data : places.dataFolders) {
        std::error_code ec;
        // A data folder without an applications subfolder sets ec, and the walk is then over
        // before it starts. The same test ends it if moving on to the next file fails.
        for (fs::recursive_directory_iterator walk(data / "applications", ec), end; !ec && walk != end;
             walk.increment(ec)) {
            if (walk->path().extension() != ".desktop") continue;
            std::string id = walk->path().lexically_relative(data / "applications").string();
            // Gives the id as the menus form it: kde/tool.desktop becomes "kde-tool.desktop".
            std::replace(id.begin(), id.end(), '/', '-');
            // Recorded before any key is read, so a Hidden entry in an earlier folder also blocks
            // the visible one with the same id in a later folder.
            if (!seen.insert(id).second) continue;
            std::ifstream in(walk->path());
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            // Comparing an optional with a string is false when the key is missing, so an entry
            // without Type is skipped, while one without NoDisplay or Hidden is kept. An entry
            // needs no Exec if it is started over D-Bus.
            if (value(text, "Type") != "Application" || value(text, "NoDisplay") == "true" ||
                value(text, "Hidden") == "true" || !value(text, "Name") ||
                (!value(text, "Exec") && value(text, "DBusActivatable") != "true"))
                continue;
            if (const auto only = value(text, "OnlyShowIn")) {
                const bool shown =
                    std::any_of(places.currentDesktops.begin(), places.currentDesktops.end(),
                                [&](const std::string& d) { return only->find(d + ";") != std::string::npos; });
                if (!shown) continue;
            }
            if (const auto tryExec = value(text, "TryExec"); tryExec && !onPath(*tryExec)) continue;
            // A Flatpak's entry starts the flatpak program; any other names its own, which must be there.
            if (const auto exec = value(text, "Exec"); exec && !value(text, "X-Flatpak"))
                if (const auto program = DesktopApplications::execProgram(*exec); program && !onPath(*program))
                    continue;
            // Several entries of one Flatpak fall together under its application id. For the
            // others, the 8 characters of ".desktop" are cut off, so "kde-tool.desktop" gives
            // "kde-tool".
            expected.insert(value(text, "X-Flatpak").value_or(id.substr(0, id.size() - 8)));
        }
    }
    // A machine without a desktop, such as a build server, has nothing to compare, so the test is
    // skipped and does not pass on two empty sets.
    if (expected.empty()) GTEST_SKIP() << "this machine's applications folders show no application";

    std::set<std::string> listed;
    for (const DesktopApplication& application : DesktopApplications::scan(places))
        if (application.kind != DesktopAppKind::appImage) listed.insert(application.bundleID);
    EXPECT_EQ(listed, expected);
}
