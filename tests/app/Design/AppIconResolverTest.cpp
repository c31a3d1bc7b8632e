/*
 * Checks how a name or a path becomes an icon, against a throw-away tree instead of the machine's
 * own folders. A Fixture writes the theme, the entries and the process files, then installs an
 * environment over them with Testing::reset, so it must exist before a name is resolved. Names go
 * through resolveNow, which waits for the answer and notes whether it came synchronously; the
 * counts of process walks and started searches then show which stage gave it. Tests that replace
 * parts of the environment build the Fixture first and reset again afterwards, because its
 * constructor installs an environment of its own.
 */
#include "Design/AppIconResolver.h"
#include "FakeProcTree.h"
#include "TestAccounts.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using AppIconResolver::Icon;

namespace {
// A pinned theme, application entries and a /proc in one throw-away folder. Two applications run: a browser
// (French name Safari, program web-browser) and an editor whose entry names an icon the theme lacks.
class Fixture {
public:
    // The files come first and the environment last, so it makes no difference whether the
    // environment reads the tree when it is built or when a name is asked.
    Fixture()
    {
        // The 48 pixel folder is declared but gets no picture, so the pictures that tests expect
        // lie in the two 256 folders.
        tree.write("icons/Fixture/index.theme",
                   "[Icon Theme]\nName=Fixture\nDirectories=48x48/apps,256x256/apps,256x256/places\n\n"
                   "[48x48/apps]\nSize=48\nType=Fixed\n\n[256x256/apps]\nSize=256\nType=Fixed\n\n"
                   "[256x256/places]\nSize=256\nType=Fixed\n");
        for (const char* icon : {"256x256/apps/web", "256x256/apps/notes", "256x256/places/folder"}) {
            const auto file = tree.root() / "icons/Fixture" / (std::string(icon) + ".png");
            // QImage::save makes no folders, so the parent has to exist first.
            std::filesystem::create_directories(file.parent_path());
            // Tests compare paths and not pixels, so 8 × 8 is enough in a folder declared as 256.
            QImage(8, 8, QImage::Format_ARGB32).save(QString::fromStdString(file.string()));
        }
        tree.write("applications/org.example.Web.desktop",
                   "[Desktop Entry]\nType=Application\nName=Web\nName[fr]=Safari\nIcon=web\n");
        tree.write("applications/org.example.Editor.desktop",
                   "[Desktop Entry]\nType=Application\nName=Editor\nIcon=not-in-theme\n");
        // Notes gets no process below, so no running application can answer for it and the search
        // has to.
        tree.write("applications/org.example.Notes.desktop",
                   "[Desktop Entry]\nType=Application\nName=Notes\nName[fr]=Bloc-notes\nIcon=notes\n");
        // The unit carries the entry's file id between the launcher and the number:
        // app-gnome-org.example.Web-7.scope belongs to org.example.Web.desktop. The program's name
        // stands in no entry; it can be learnt from the exe link alone.
        run(80, "app-gnome-org.example.Web-7.scope", "/usr/lib/web/web-browser");
        run(90, "app-gnome-org.example.Editor-8.scope", "/usr/bin/editor");
        AppIconResolver::Environment environment =
            AppIconResolver::environmentOver(tree.roots(), {tree.root() / "applications"}, theme(),
                                             QString::fromStdString((tree.root() / "home").string()));
        // The first function is copied out before the field is replaced, otherwise the wrapper
        // would call itself. The wrapper also holds a pointer to this fixture, which must
        // therefore stay alive and in place while names are resolved.
        const auto list = environment.runningApplications;
        environment.runningApplications = [this, list] {
            ++walks;
            return list();
        };
        AppIconResolver::Testing::reset(std::move(environment));
    }

    // Makes one process out of the four things written under its pid: stat, cgroup, status and the
    // exe link. The program's path is free, as a symbolic link may point at nothing.
    void run(int pid, const std::string& unit, const std::string& program) const
    {
        const std::string dir = "proc/" + std::to_string(pid) + "/";
        // After the state come parent, group and session 1, no terminal (0 and -1) and no flags.
        tree.write(dir + "stat", std::to_string(pid) + " (p) S 1 1 1 0 -1 0\n");
        // A single line starting with 0:: is the form of the unified cgroup hierarchy. The 1000 in
        // the path is fixed text, whatever account runs the test.
        tree.write(dir + "cgroup", "0::/user.slice/user-1000.slice/user@1000.service/app.slice/" + unit + "\n");
        const std::string me = std::to_string(TestAccounts::me());
        // The real, effective, saved and file system ids are all the account that
        // TestAccounts::me() gives.
        tree.write(dir + "status", "Uid:\t" + me + "\t" + me + "\t" + me + "\t" + me + "\n");
        tree.symlink(program, dir + "exe");
    }
    IconTheme theme() const { return IconTheme({tree.root() / "icons"}, QStringLiteral("Fixture")); }
    // The answer expected for a file of the theme, as a full path. Nothing checks that the file
    // exists, so a misspelt name shows up as a failed comparison.
    Icon picture(const char* relative) const
    {
        return QString::fromStdString((tree.root() / "icons/Fixture" / relative).string());
    }

    FakeProcTree tree;
    // Calls of runningApplications since the fixture was built; a count that stands still means
    // the answer came before the running applications were asked.
    int walks = 0;
};

// The answer of resolve(), and whether it came before resolve() returned.
struct Answer {
    // Tells an answer without an icon from no answer at all, since icon is empty in both cases.
    bool arrived = false;
    bool atOnce = false;
    Icon icon;
};

// Turns the callback of resolve() into a return value. The callback writes into locals of this
// function, so the answer is waited for here. If none comes within five seconds the test is marked
// as failed and the Answer is returned with arrived still false.
Answer resolveNow(const QString& name, QObject& context)
{
    Answer answer;
    bool returned = false;
    AppIconResolver::resolve(name, &context, [&](const Icon& icon) {
        answer.arrived = true;
        // A callback that runs inside resolve() finds returned still false and sets atOnce to
        // true; one that runs later from the event loop finds it true.
        answer.atOnce = !returned;
        answer.icon = icon;
    });
    returned = true;
    if (!answer.arrived) {
        // qWaitFor runs the event loop while it waits; an answer that is posted to this thread
        // could not arrive otherwise.
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.arrived; }, 5000)) << name.toStdString();
    }
    return answer;
}
}  // namespace

// Five spellings reach the browser by three routes: its French name in three letter cases, its
// file id in lower case and its program in upper case. All are answered synchronously from the
// running applications, without a search.
TEST(AppIconResolver, RunningApplicationsByFrenchNameFileIdAndProgram)
{
    Fixture fixture;
    QObject context;
    for (const char* name : {"safari", "SAFARI", "Safari", "org.example.web", "WEB-BROWSER"}) {
        const Answer answer = resolveNow(QString::fromUtf8(name), context);
        EXPECT_TRUE(answer.atOnce) << name;
        EXPECT_EQ(answer.icon, fixture.picture("256x256/apps/web.png")) << name;
    }
    EXPECT_EQ(fixture.walks, 5);  // each spelling is an entry of its own
    EXPECT_EQ(resolveNow(QStringLiteral("SAFARI"), context).icon, fixture.picture("256x256/apps/web.png"));
    EXPECT_EQ(fixture.walks, 5);  // a repeated spelling is answered by the cache
    EXPECT_EQ(AppIconResolver::Testing::searchesStarted(), 0);
}

TEST(AppIconResolver, NoPartialMatchAndAMatchWithoutIconGoesOn)
{
    Fixture fixture;
    QObject context;
    // "Saf" is no name of the browser; "editor" is the editor's program, whose entry has no picture: both fall
    // through to the search, which finds no entry of either name.
    for (const char* name : {"Saf", "editor"}) {
        const Answer answer = resolveNow(QString::fromUtf8(name), context);
        EXPECT_FALSE(answer.atOnce) << name;
        EXPECT_EQ(answer.icon, std::nullopt) << name;
    }
    // The editor counts as well as "Saf": a running match whose icon has no picture does not end
    // the resolution.
    EXPECT_EQ(AppIconResolver::Testing::searchesStarted(), 2);
}

// Shows the search at work for an application that is not running, and that its results, found or
// not, are kept under the spelling that was asked.
TEST(AppIconResolver, SearchFindsEntriesByFrenchNameAndFileIdAndFailuresAreKept)
{
    Fixture fixture;
    QObject context;
    for (const char* name : {"Bloc-notes", "org.example.Notes"}) {
        const Answer answer = resolveNow(QString::fromUtf8(name), context);
        EXPECT_FALSE(answer.atOnce) << name;
        EXPECT_EQ(answer.icon, fixture.picture("256x256/apps/notes.png")) << name;
    }
    // The name and the file id lead to the same entry, yet each is searched for on its own.
    EXPECT_EQ(AppIconResolver::Testing::searchesStarted(), 2);
    EXPECT_TRUE(resolveNow(QStringLiteral("Bloc-notes"), context).atOnce);

    const Answer missing = resolveNow(QStringLiteral("Absent"), context);
    EXPECT_EQ(missing.icon, std::nullopt);
    EXPECT_EQ(AppIconResolver::Testing::searchesStarted(), 3);
    // Taken after the first failure, so the comparison below shows that the repeated name did not
    // even walk the processes.
    const int walks = fixture.walks;
    const Answer again = resolveNow(QStringLiteral("Absent"), context);
    EXPECT_TRUE(again.atOnce);
    EXPECT_EQ(again.icon, std::nullopt);
    EXPECT_EQ(AppIconResolver::Testing::searchesStarted(), 3);  // never tried again
    EXPECT_EQ(fixture.walks, walks);
}

// The guard is checked twice: as a plain function over the whole table, then through resolve() for
// the refused names, which must get their empty answer at once.
TEST(AppIconResolver, GuardedNamesStartNoSearchAndAreKeptAsIconless)
{
    // Shows that the length limit counts graphemes: 128 of these are 256 UTF-16 units and pass,
    // while 129 plain letters, about half as many units, are refused.
    const QString composed = QStringLiteral("e\u0301");  // one grapheme of two code points
    struct Case {
        const char* what;
        QString name;
        bool searched;
    };
    const Case cases[] = {
        {"empty", QString(), false},
        {"apostrophe", QStringLiteral("Joe's App"), false},
        {"typographic apostrophe", QStringLiteral("Joe\u2019s App"), true},
        {"double quote", QStringLiteral("a\"b"), false},
        {"backslash", QStringLiteral("a\\b"), false},
        {"tab", QStringLiteral("a\tb"), false},
        {"line feed", QStringLiteral("a\nb"), false},
        {"carriage return", QStringLiteral("a\rb"), false},
        {"bell", QStringLiteral("a\u0007b"), false},
        {"128 graphemes", composed.repeated(128), true},
        {"129 graphemes", composed.repeated(129), false},
        {"129 letters", QString(129, u'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(AppIconResolver::mayBeSearched(c.name), c.searched) << c.what;

    Fixture fixture;
    QObject context;
    for (const Case& c : cases) {
        // Names that pass the guard would start a search and spoil the count of 0 below.
        if (c.searched) continue;
        const Answer answer = resolveNow(c.name, context);
        EXPECT_TRUE(answer.atOnce) << c.what;
        EXPECT_EQ(answer.icon, std::nullopt) << c.what;
    }
    EXPECT_EQ(AppIconResolver::Testing::searchesStarted(), 0);
}

// An empty result is skipped, but the first one with text decides alone: if its path does not
// exist, a later one that does is not taken instead.
TEST(AppIconResolver, OnlyTheFirstSearchResultCounts)
{
    QTemporaryDir dir;
    const QString present = dir.filePath(QStringLiteral("present.desktop"));
    // The temporary QFile closes at the end of the statement and leaves an empty file, which is
    // enough because existence is what counts.
    QFile(present).open(QIODevice::WriteOnly);
    const auto exists = [](const QString& path) { return QFileInfo::exists(path); };
    EXPECT_EQ(AppIconResolver::firstResult({QString(), present, QStringLiteral("/gone")}, exists), present);
    EXPECT_EQ(AppIconResolver::firstResult({QStringLiteral("/gone"), present}, exists), std::nullopt);
    EXPECT_EQ(AppIconResolver::firstResult({}, exists), std::nullopt);

    Fixture fixture;
    AppIconResolver::Environment environment = AppIconResolver::environmentOver(
        fixture.tree.roots(), {fixture.tree.root() / "applications"}, fixture.theme(), QString());
    // The existing file comes second, so an answer with an icon would mean that the resolver went
    // past the first result.
    environment.search = [present](const QString&) { return QStringList{QStringLiteral("/gone"), present}; };
    AppIconResolver::Testing::reset(environment);
    QObject context;
    EXPECT_EQ(resolveNow(QStringLiteral("Anything"), context).icon, std::nullopt);
}

TEST(AppIconResolver, PlacesInTheirOrderWithTheUsersLast)
{
    Fixture fixture;
    AppIconResolver::Environment environment = AppIconResolver::environmentOver(
        fixture.tree.roots(), {fixture.tree.root() / "applications"}, fixture.theme(), QStringLiteral("/home/ada"));
    // GIMP lies in both flatpak folders and the system's wins. Outil lies in three places and the
    // AppImage in Applications wins over the one in .local/bin and over Outil.app. Tool and Script
    // each have one place, among the later ones.
    const QStringList present{QStringLiteral("/var/lib/flatpak/app/org.gimp.GIMP/current/active"),
                              QStringLiteral("/home/ada/.local/share/flatpak/app/org.gimp.GIMP/current/active"),
                              QStringLiteral("/home/ada/.local/share/flatpak/app/net.mine.Tool/current/active"),
                              QStringLiteral("/home/ada/Applications/Outil.AppImage"),
                              QStringLiteral("/home/ada/.local/bin/Outil.AppImage"),
                              QStringLiteral("/home/ada/.local/bin/Script.AppImage"),
                              QStringLiteral("/home/ada/Applications/Outil.app")};
    environment.exists = [present](const QString& path) { return present.contains(path); };
    environment.iconOfPath = [](const QString& path) -> Icon { return QStringLiteral("icon of ") + path; };
    AppIconResolver::Testing::reset(environment);
    QObject context;
    struct Case {
        const char* name;
        std::optional<QString> icon;
    };
    const Case cases[] = {
        {"org.gimp.GIMP", QStringLiteral("icon of /var/lib/flatpak/app/org.gimp.GIMP/current/active")},
        {"net.mine.Tool", QStringLiteral("icon of /home/ada/.local/share/flatpak/app/net.mine.Tool/current/active")},
        {"Outil", QStringLiteral("icon of /home/ada/Applications/Outil.AppImage")},
        {"Script", QStringLiteral("icon of /home/ada/.local/bin/Script.AppImage")},
        {"outil", std::nullopt},  // places keep the name's case
    };
    for (const Case& c : cases) EXPECT_EQ(resolveNow(QString::fromUtf8(c.name), context).icon, c.icon) << c.name;
    // Four names end at a place; "outil" alone goes on to the search.
    EXPECT_EQ(AppIconResolver::Testing::searchesStarted(), 1);
}

TEST(AppIconResolver, ANameIsNeverAPathIntoAnotherFolder)
{
    Fixture fixture;
    AppIconResolver::Environment environment = AppIconResolver::environmentOver(
        fixture.tree.roots(), {fixture.tree.root() / "applications"}, fixture.theme(), QStringLiteral("/home/ada"));
    QStringList asked;
    // Saying yes to every path makes the test strict: a name joined into a path would be found and
    // given an icon. The list shows in addition that no such path was even asked about.
    environment.exists = [&asked](const QString& path) {
        asked << path;
        return true;
    };
    environment.iconOfPath = [](const QString& path) -> Icon { return QStringLiteral("icon of ") + path; };
    environment.search = [](const QString&) { return QStringList(); };
    AppIconResolver::Testing::reset(environment);
    QObject context;
    for (const char* name : {"../../etc", "..", "org.x/../../y"})
        EXPECT_EQ(resolveNow(QString::fromUtf8(name), context).icon, std::nullopt) << name;
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u' ').toStdString();
}

// Paths are answered directly by icon(), without a callback, and a failure is kept just like a
// picture.
TEST(AppIconResolver, PathsKeepTheirFirstAnswer)
{
    Fixture fixture;
    const QString later = QString::fromStdString((fixture.tree.root() / "later.txt").string());
    const QString folder = QString::fromStdString((fixture.tree.root() / "applications").string());
    EXPECT_EQ(AppIconResolver::icon(later), std::nullopt);
    fixture.tree.write("later.txt", "now it exists\n");
    EXPECT_EQ(AppIconResolver::icon(later), std::nullopt);  // until the program restarts
    EXPECT_EQ(AppIconResolver::icon(folder), fixture.picture("256x256/places/folder.png"));
    const QString entry = folder + QStringLiteral("/org.example.Notes.desktop");
    // An entry file gives the icon that it names, not one for its file type.
    EXPECT_EQ(AppIconResolver::icon(entry), fixture.picture("256x256/apps/notes.png"));
}

TEST(AppIconResolver, AFlatpakDeploymentShowsTheIconItsEntryNames)
{
    Fixture fixture;
    const auto deployment = fixture.tree.root() / "flatpak/app/org.example.Notes/current/active";
    fixture.tree.write("flatpak/app/org.example.Notes/current/active/metadata",
                       "[Application]\nname=org.example.Notes\n");
    fixture.tree.write(
        "flatpak/app/org.example.Notes/current/active/export/share/applications/org.example.Notes.desktop",
        "[Desktop Entry]\nType=Application\nName=Notes\nIcon=org.example.Notes\n");
    // Two sizes are exported, and the larger is expected. The contents are no real pictures, since
    // the answer is a path.
    for (const char* size : {"64x64", "128x128"})
        fixture.tree.write(std::string("flatpak/app/org.example.Notes/current/active/export/share/icons/hicolor/") +
                               size + "/apps/org.example.Notes.png",
                           "png");
    // An exported entry whose icon only the theme has.
    const auto themed = fixture.tree.root() / "flatpak/app/org.example.Web/current/active";
    fixture.tree.write("flatpak/app/org.example.Web/current/active/metadata", "[Application]\nname=org.example.Web\n");
    fixture.tree.write("flatpak/app/org.example.Web/current/active/export/share/applications/org.example.Web.desktop",
                       "[Desktop Entry]\nType=Application\nName=Web\nIcon=web\n");

    const AppIconResolver::Environment environment = AppIconResolver::environmentOver(
        fixture.tree.roots(), {fixture.tree.root() / "applications"}, fixture.theme(), QString());
    // The function is called on the environment itself, without a reset, so no answer kept by the
    // resolver can take part.
    EXPECT_EQ(environment.iconOfPath(QString::fromStdString(deployment.string())),
              QString::fromStdString(
                  (deployment / "export/share/icons/hicolor/128x128/apps/org.example.Notes.png").string()));
    EXPECT_EQ(environment.iconOfPath(QString::fromStdString(themed.string())), fixture.picture("256x256/apps/web.png"));
    // A plain folder is still a folder.
    EXPECT_EQ(environment.iconOfPath(QString::fromStdString((fixture.tree.root() / "flatpak").string())),
              fixture.picture("256x256/places/folder.png"));
}
