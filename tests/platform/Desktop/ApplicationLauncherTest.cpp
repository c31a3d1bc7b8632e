// Starting applications through GIO on fixture XDG folders: desktop entries whose Exec runs a recording helper, a
// mimeapps.list choosing the defaults, and the system's MIME database. GIO reads the XDG variables once, so they
// are set for the whole program before any case runs.

#include "Desktop/ApplicationLauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

using namespace Qt::StringLiterals;

namespace {

QTemporaryDir* gRoot = nullptr;

QString at(const QString& relative) { return gRoot->filePath(relative); }

void writeFile(const QString& relative, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(at(relative)).path());
    QFile file(at(relative));
    if (!file.open(QIODevice::WriteOnly)) ADD_FAILURE() << relative.toStdString();
    file.write(text);
}

QByteArray entry(const char* name, const char* mime, const QByteArray& exec, const char* extra = "")
{
    return "[Desktop Entry]\nType=Application\n" + QByteArray(name) + "\nMimeType=" + mime + ";\nExec=" + exec + "\n" +
           extra;
}

// Every variable GIO reads is set before its first use, and the applications of this machine stay out of reach.
class FixtureDesktop : public testing::Environment {
public:
    void SetUp() override
    {
        gRoot = new QTemporaryDir;
        ASSERT_TRUE(gRoot->isValid());
        const QByteArray recorder = QFile::encodeName(at(u"enregistreur"_s));
        writeFile(u"enregistreur"_s, "#!/bin/sh\nout=\"$1\"; shift\nprintf '%s\\n' \"$@\" > \"$out.part\" && "
                                     "mv \"$out.part\" \"$out\"\n");
        QFile(at(u"enregistreur"_s))
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const auto record = [&](const char* name) { return recorder + ' ' + QFile::encodeName(at(name)); };
        const QString apps = u"donnees/applications/"_s;
        writeFile(apps + u"lecteur.desktop"_s, entry("Name=PDF Reader\nName[fr]=Lecteur PDF", "application/pdf",
                                                     record("lecteur.txt") + " \"deux mots\" \"a;b && c\" >piege %F"));
        writeFile(apps + u"visionneuse.desktop"_s,
                  entry("Name=Visionneuse", "application/pdf", record("visionneuse.txt") + " %F"));
        writeFile(apps + u"cache.desktop"_s,
                  entry("Name=Cache", "application/pdf", record("cache.txt") + " %F", "Hidden=true\n"));
        writeFile(apps + u"absent.desktop"_s, entry("Name=Absent", "application/pdf", record("absent.txt") + " %F",
                                                    "TryExec=/nulle/part/programme\n"));
        writeFile(apps + u"musique.desktop"_s, entry("Name=Musique", "audio/mpeg", record("musique.txt") + " %F"));
        writeFile(apps + u"agenda.desktop"_s, entry("Name=Agenda", "text/calendar", record("agenda.txt") + " %F"));
        // An editor that runs in a terminal, which no index lists, as on a desktop without update-desktop-database.
        writeFile(apps + u"editeur.desktop"_s, entry("Name=Editor\nName[fr]=Éditeur", "text/plain",
                                                     record("editeur.txt") + " %F", "Terminal=true\n"));
        // GIO learns which entries open a type from this index only, as update-desktop-database writes it; MP3
        // audio is left out of it, as on a system that never ran that program, and has no default either: the
        // entry that names the type stands for the music player.
        writeFile(apps + u"mimeinfo.cache"_s,
                  "[MIME Cache]\napplication/pdf=lecteur.desktop;cache.desktop;absent.desktop;visionneuse.desktop;\n"
                  "text/calendar=agenda.desktop;\n");
        writeFile(u"config/mimeapps.list"_s, "[Default Applications]\napplication/pdf=visionneuse.desktop\n"
                                             "text/calendar=agenda.desktop\n");
        QDir().mkpath(at(u"systeme"_s));
        QDir().mkpath(at(u"config-systeme"_s));
        // The MIME database is the system's; its applications are not.
        ASSERT_TRUE(QFile::link(u"/usr/share/mime"_s, at(u"systeme/mime"_s)));
        qputenv("XDG_DATA_HOME", QFile::encodeName(at(u"donnees"_s)));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(at(u"systeme"_s)));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(at(u"config"_s)));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(at(u"config-systeme"_s)));
        qputenv("XDG_CURRENT_DESKTOP", "");
        writeFile(u"docs/rapport.pdf"_s, "%PDF-1.4\n%%EOF\n");
        writeFile(u"docs/autre rapport.pdf"_s, "%PDF-1.4\n%%EOF\n");
        writeFile(u"docs/chanson.mp3"_s, "ID3");
        writeFile(u"docs/notes.txt"_s, "des notes\n");
    }
    void TearDown() override { delete gRoot; }
};
[[maybe_unused]] testing::Environment* const gFixture = testing::AddGlobalTestEnvironment(new FixtureDesktop);

// The arguments the helper was started with, once it has written them. The record is taken: the cases share the
// folder, and a later start of the same entry must write its own.
QStringList recorded(const char* name)
{
    const QString file = at(QString::fromLatin1(name));
    if (!QTest::qWaitFor([&] { return QFile::exists(file); }, 10'000)) return {u"<rien>"_s};
    QFile read(file);
    if (!read.open(QIODevice::ReadOnly)) return {u"<illisible>"_s};
    const QStringList arguments = QString::fromUtf8(read.readAll()).split(u'\n', Qt::SkipEmptyParts);
    read.remove();
    return arguments;
}

}  // namespace

void PrintTo(const ApplicationChoice& choice, std::ostream* out)
{
    *out << choice.id.toStdString() << " (" << choice.name.toStdString() << ")";
}

TEST(ApplicationIdentifiers, OnlyPlainDesktopFileIdsAndThreeForeignNamesAreUnderstood)
{
    struct Case {
        const char16_t* identifier;
        bool id;
        const char16_t* mime;
    } const cases[] = {
        {u"org.gnome.Evince.desktop", true, nullptr},
        {u"lecteur", true, nullptr},
        {u"com.apple.Music", true, u"audio/mpeg"},
        {u"mime:text/calendar", false, u"text/calendar"},
        {u"mime:", false, nullptr},  // no type named
        {u"/usr/share/applications/lecteur.desktop", false, nullptr},
        {u"..", false, nullptr},
        {u"../lecteur.desktop", false, nullptr},
        {u"a..b.desktop", false, nullptr},
        {u"lecteur.desktop; rm -rf ~", false, nullptr},
        {u"sh -c id", false, nullptr},
        {u"-lecteur", false, nullptr},
        {u"", false, nullptr},
    };
    for (const Case& c : cases) {
        const QString identifier = QString::fromUtf16(c.identifier);
        SCOPED_TRACE(identifier.toStdString());
        EXPECT_EQ(ApplicationIdentifiers::isDesktopFileId(identifier), c.id);
        const auto mime = ApplicationIdentifiers::mimeTypeStandingFor(identifier);
        EXPECT_EQ(mime.value_or(QString()), c.mime ? QString::fromUtf16(c.mime) : QString());
    }
}

TEST(GioApplicationLauncher, AnEntryGetsItsQuotedArgumentsAsWrittenAndNoShellReadsThem)
{
    GioApplicationLauncher launcher;
    const QStringList files{at(u"docs/rapport.pdf"_s), at(u"docs/autre rapport.pdf"_s)};
    ASSERT_TRUE(launcher.openWith(u"lecteur"_s, files));
    EXPECT_EQ(recorded("lecteur.txt"), (QStringList{u"deux mots"_s, u"a;b && c"_s, u">piege"_s} + files));
    EXPECT_FALSE(QFile::exists(u"piege"_s));
    EXPECT_FALSE(QFile::exists(at(u"piege"_s)));
}

TEST(GioApplicationLauncher, HiddenEntriesUnrunnableOnesAndAnythingButAnIdStartNothing)
{
    GioApplicationLauncher launcher;
    const QStringList files{at(u"docs/rapport.pdf"_s)};
    for (const QString& identifier :
         {u"cache.desktop"_s, u"absent.desktop"_s, u"inconnu.desktop"_s, QString(), u".."_s,
          at(u"donnees/applications/lecteur.desktop"_s), u"lecteur.desktop; touch piege"_s}) {
        SCOPED_TRACE(identifier.toStdString());
        EXPECT_FALSE(launcher.openWith(identifier, files));
        EXPECT_FALSE(launcher.launch(identifier, files));
    }
    // Nothing was started: the helpers would have left their records.
    EXPECT_TRUE(launcher.openWith(u"musique"_s, files));
    EXPECT_NE(recorded("musique.txt"), QStringList{u"<rien>"_s});
    EXPECT_FALSE(QFile::exists(at(u"cache.txt"_s)));
    EXPECT_FALSE(QFile::exists(at(u"absent.txt"_s)));
    EXPECT_FALSE(QFile::exists(at(u"lecteur.txt"_s)));
}

TEST(GioApplicationLauncher, ForeignMusicAndCalendarNamesStartTheirTypesDefault)
{
    GioApplicationLauncher launcher;
    // What a button standing for them would open, by its French name; nothing for a name standing for none.
    EXPECT_EQ(launcher.entryFor(u"com.apple.Music"_s), (ApplicationChoice{u"musique.desktop"_s, u"Musique"_s}));
    EXPECT_EQ(launcher.entryFor(QString::fromUtf16(ApplicationIdentifiers::kDefaultCalendarApplication)),
              (ApplicationChoice{u"agenda.desktop"_s, u"Agenda"_s}));
    // The other system's place of its calendar names nothing here.
    EXPECT_EQ(launcher.entryFor(u"/System/Applications/Reminders.app"_s), std::nullopt);
    EXPECT_EQ(launcher.entryFor(u"visionneuse.desktop"_s),
              (ApplicationChoice{u"visionneuse.desktop"_s, u"Visionneuse"_s}));
    EXPECT_EQ(launcher.entryFor(u"com.apple.Photos"_s), std::nullopt);
    EXPECT_EQ(launcher.entryFor(u"cache.desktop"_s), std::nullopt);
    ASSERT_TRUE(launcher.openWith(u"com.apple.Music"_s, {at(u"docs/chanson.mp3"_s)}));
    EXPECT_EQ(recorded("musique.txt"), QStringList{at(u"docs/chanson.mp3"_s)});
    ASSERT_TRUE(launcher.openWith(QString::fromUtf16(ApplicationIdentifiers::kDefaultCalendarApplication), {}));
    EXPECT_EQ(recorded("agenda.txt"), QStringList{});
}

TEST(GioApplicationLauncher, TheFirstFilesApplicationsComeByFrenchNameAndTheChosenOneGetsEveryFile)
{
    GioApplicationLauncher launcher;
    const auto choices = launcher.applicationsFor(at(u"docs/rapport.pdf"_s));
    // GIO's order, the hidden and unrunnable entries left out.
    EXPECT_EQ(choices, (std::vector<ApplicationChoice>{{u"lecteur.desktop"_s, u"Lecteur PDF"_s},
                                                       {u"visionneuse.desktop"_s, u"Visionneuse"_s}}));
    EXPECT_TRUE(launcher.applicationsFor(at(u"docs/absent.xyz"_s)).empty());
    // Types GIO's index does not list: the entries that declare them, a terminal program too, as the shelf's
    // opening finds them.
    EXPECT_EQ(launcher.applicationsFor(at(u"docs/notes.txt"_s)),
              (std::vector<ApplicationChoice>{{u"editeur.desktop"_s, u"Éditeur"_s}}));
    EXPECT_EQ(launcher.applicationsFor(at(u"docs/chanson.mp3"_s)),
              (std::vector<ApplicationChoice>{{u"musique.desktop"_s, u"Musique"_s}}));

    const QStringList files{at(u"docs/rapport.pdf"_s), at(u"docs/chanson.mp3"_s)};
    ASSERT_TRUE(launcher.launch(u"visionneuse.desktop"_s, files));
    EXPECT_EQ(recorded("visionneuse.txt"), files);
}
