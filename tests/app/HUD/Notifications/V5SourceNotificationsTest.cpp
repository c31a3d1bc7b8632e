// The notification source on databases the test writes under a temporary home, with both payload forms: this
// desktop's missing database, no database, one that cannot be copied, an unusable temporary folder, rows living only in
// the write-ahead log, dates, payload shapes, the row limit, the copy's private folder, and readings that overlap.
// Then this desktop's source: the Notify calls a watch saw on a private bus, and buses that cannot be watched.

#include "V5SourceNotifications.h"

#include "Database/SqlConnection.h"
#include "HeldByFilePermissions.h"
#include "PrivateNotificationBus.h"
#include "TempHome.h"

#include <QDBusMessage>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include <unistd.h>

namespace {

std::string xml(const std::string& req)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>app</key><string>x</string>)"
           R"(<key>req</key><dict>)" +
           req + "</dict></dict></plist>";
}

std::string binaire(const char* titre, const char* corps)
{
    plist_t req = plist_new_dict();
    if (titre) plist_dict_set_item(req, "titl", plist_new_string(titre));
    if (corps) plist_dict_set_item(req, "body", plist_new_string(corps));
    plist_t racine = plist_new_dict();
    plist_dict_set_item(racine, "req", req);
    char* octets = nullptr;
    uint32_t longueur = 0;
    plist_to_bin(racine, &octets, &longueur);
    std::string resultat(octets, longueur);
    std::free(octets);
    plist_free(racine);
    return resultat;
}

struct Ligne {
    std::optional<std::string> application;
    std::optional<std::string> charge;
    std::optional<double> livree;
    std::optional<double> demandee;
};

class V5SourceNotificationsTest : public testing::Test {
protected:
    using Issue = V5SourceNotifications::Issue;
    void SetUp() override
    {
        temporaire = home.root() / "tmp";
        std::filesystem::create_directories(temporaire);
        m_tmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", QByteArray::fromStdString(temporaire.string()));
    }
    void TearDown() override
    {
        if (m_tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_tmpdir);
    }

    // Writes the two tables with `lignes` at `fichier`; the connection is returned open, for the write-ahead case.
    static Connection base(const std::filesystem::path& fichier, const std::vector<Ligne>& lignes, bool wal = false)
    {
        std::filesystem::create_directories(fichier.parent_path());
        Connection c = Connection::open(fichier, OpenMode::readWriteCreate, std::chrono::milliseconds(0));
        if (wal) c.exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;");
        c.exec("CREATE TABLE app (app_id INTEGER PRIMARY KEY, identifier TEXT);"
               "CREATE TABLE record (rec_id INTEGER PRIMARY KEY, app_id INTEGER, data BLOB, delivered_date REAL,"
               " request_date REAL);");
        inserer(c, lignes);
        return c;
    }
    static void inserer(Connection& c, const std::vector<Ligne>& lignes)
    {
        c.exec("BEGIN");
        for (const Ligne& l : lignes) {
            c.prepare("INSERT INTO app (identifier) VALUES (?)").bind(1, l.application).run();
            const std::int64_t app = sqlite3_last_insert_rowid(c.handle());
            Statement s = c.prepare("INSERT INTO record (app_id, data, delivered_date, request_date) VALUES (?,?,?,?)");
            s.bind(1, app);
            if (l.charge)
                s.bindBlob(2, *l.charge);
            else
                s.bind(2, std::nullopt);
            s.bind(3, l.livree).bind(4, l.demandee).run();
        }
        c.exec("COMMIT");
    }
    std::vector<std::string> dossiersRestants() const
    {
        std::vector<std::string> noms;
        for (const auto& e : std::filesystem::directory_iterator(temporaire))
            if (e.path().filename().string().starts_with("orvanel-notifs-")) noms.push_back(e.path().filename());
        return noms;
    }
    static std::vector<QString> titres(const V5SourceNotifications::Issue& issue)
    {
        std::vector<QString> t;
        if (issue)
            for (const auto& n : *issue) t.push_back(n.titre);
        return t;
    }

    // Where the tests put a database; the source reads only what it is given.
    std::filesystem::path emplacement() const { return home.root() / "notifications" / "db"; }
    Issue lire(int maximum) const { return V5SourceNotifications::lireMaintenant(maximum, emplacement()); }

    TempHome home;
    std::filesystem::path temporaire;
    QByteArray m_tmpdir;
};

}  // namespace

TEST_F(V5SourceNotificationsTest, ThisDesktopHasNoDatabaseToRead)
{
    // Even with a database where the other system keeps one, this desktop's source has nothing to read.
    const auto ailleurs = home.home() / "Library/Group Containers/group.com.apple.usernoted/db2/db";
    base(ailleurs, {{"a", binaire("Titre", nullptr), 900, 900}});
    EXPECT_EQ(V5SourceNotifications::emplacement(), std::nullopt);
    const auto issue = V5SourceNotifications::lireMaintenant(40, V5SourceNotifications::emplacement());
    ASSERT_FALSE(issue);
    EXPECT_EQ(issue.error(), V5SourceNotifications::Echec::indisponible);

    V5SourceNotifications source;
    QObject contexte;
    std::optional<Issue> lue;
    source.lire(40, &contexte, [&](Issue issue) { lue = std::move(issue); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return lue.has_value(); }, 10000));
    ASSERT_FALSE(*lue);
    EXPECT_EQ(lue->error(), V5SourceNotifications::Echec::indisponible);
    EXPECT_TRUE(dossiersRestants().empty());
}

TEST_F(V5SourceNotificationsTest, NoDatabaseIsAbsent)
{
    const auto issue = lire(40);
    ASSERT_FALSE(issue);
    EXPECT_EQ(issue.error(), V5SourceNotifications::Echec::absente);
}

TEST_F(V5SourceNotificationsTest, ADatabaseThatCannotBeCopiedIsRefusedAndLeavesNoFolder)
{
    RUN_HELD_BY_FILE_PERMISSIONS();
    // A folder where the file should be cannot be read as one, whoever runs the test.
    std::filesystem::create_directories(emplacement());
    auto issue = lire(40);
    ASSERT_FALSE(issue);
    EXPECT_EQ(issue.error(), V5SourceNotifications::Echec::accesRefuse);
    EXPECT_TRUE(dossiersRestants().empty());

    std::filesystem::remove(emplacement());
    base(emplacement(), {});
    std::filesystem::permissions(emplacement(), std::filesystem::perms::none);
    issue = lire(40);
    ASSERT_FALSE(issue);
    EXPECT_EQ(issue.error(), V5SourceNotifications::Echec::accesRefuse);
    EXPECT_TRUE(dossiersRestants().empty());
}

TEST_F(V5SourceNotificationsTest, AnUnusableTemporaryFolderIsRefused)
{
    base(emplacement(), {{"a", xml("<key>titl</key><string>T</string>"), 800, 800}});
    std::ofstream(home.root() / "fichier") << "pas un dossier";
    qputenv("TMPDIR", QByteArray::fromStdString((home.root() / "fichier").string()));
    const auto issue = lire(40);
    ASSERT_FALSE(issue);
    EXPECT_EQ(issue.error(), V5SourceNotifications::Echec::accesRefuse);
}

TEST_F(V5SourceNotificationsTest, RowsLivingOnlyInTheWriteAheadLogAreRead)
{
    // Written elsewhere with the writer still open, so the newest rows are only in its log; the log is put beside
    // the database without the shared-memory file.
    const auto ailleurs = home.root() / "ailleurs" / "db";
    Connection ecrivain = base(ailleurs, {{"a", xml("<key>titl</key><string>Ancienne</string>"), 800, 800}}, true);
    ecrivain.exec("PRAGMA wal_checkpoint(TRUNCATE);");
    inserer(ecrivain, {{"a", binaire("Nouvelle", nullptr), 900, 900}});
    std::filesystem::create_directories(emplacement().parent_path());
    std::filesystem::copy_file(ailleurs, emplacement());
    std::filesystem::copy_file(ailleurs.string() + "-wal", emplacement().string() + "-wal");
    ASSERT_FALSE(std::filesystem::exists(emplacement().string() + "-shm"));

    const auto issue = lire(40);
    EXPECT_EQ(titres(issue), (std::vector<QString>{"Nouvelle", "Ancienne"}));
    EXPECT_TRUE(dossiersRestants().empty());
}

TEST_F(V5SourceNotificationsTest, DatesPayloadsAndTheRowLimit)
{
    const auto titre = [](const char* t) { return xml(std::string("<key>titl</key><string>") + t + "</string>"); };
    base(emplacement(),
         {
             {"a", titre("Livree"), 1000, 5000},  // delivered: the later request is ignored
             {"a", titre("SansLivraison"), std::nullopt, 2000},
             {"a", titre("LivraisonZero"), 0, 1500},
             {"b", xml("<key>titl</key><integer>5</integer><key>body</key><string>Corps</string>"), 1200, 1200},
             {std::nullopt, titre("SansApplication"), 3000, 3000},
             {"c", std::nullopt, 2500, 2500},
             {"c", std::string(), 2400, 2400},
             {"c", "pas une liste", 2300, 2300},
             {"c", xml("<key>titl</key><string>  </string>"), 2200, 2200},
             {"c", R"(<?xml version="1.0"?><plist version="1.0"><array/></plist>)", 2100, 2100},
             {"c", xml("").replace(xml("").find("<dict></dict>"), 13, "<string>req</string>"), 2050, 2050},
         });
    const auto issue = lire(40);
    ASSERT_TRUE(issue);
    // Ordered as the statement orders (a stored 0 is a date there), each dated by its delivery when above 0.
    EXPECT_EQ(titres(issue), (std::vector<QString>{"SansLivraison", "Corps", "Livree", "LivraisonZero"}));
    EXPECT_EQ((*issue)[0].quand, Date(2000));
    EXPECT_EQ((*issue)[2].quand, Date(1000));
    EXPECT_EQ((*issue)[3].quand, Date(1500));
    EXPECT_EQ((*issue)[1].application, QStringLiteral("b"));
    EXPECT_EQ((*issue)[1].corps, QStringLiteral("Corps"));
}

TEST_F(V5SourceNotificationsTest, AtMostMaximumRowsAreAskedAndSkippedOnesAreNotReplaced)
{
    std::vector<Ligne> lignes;
    for (int i = 0; i < 100; ++i) {
        const bool illisible = i >= 95;  // five of the newest forty are skipped
        lignes.push_back({"a", illisible ? "rien" : binaire(std::to_string(i).c_str(), "corps"), 1000.0 + i, 1000.0});
    }
    base(emplacement(), lignes);
    const auto issue = lire(40);
    ASSERT_TRUE(issue);
    ASSERT_EQ(issue->size(), 35u);
    EXPECT_EQ(issue->front().titre, QStringLiteral("94"));
    EXPECT_EQ(issue->back().titre, QStringLiteral("60"));
}

TEST_F(V5SourceNotificationsTest, AnotherTableLayoutGivesNothing)
{
    std::filesystem::create_directories(emplacement().parent_path());
    Connection c = Connection::open(emplacement(), OpenMode::readWriteCreate, std::chrono::milliseconds(0));
    c.exec("CREATE TABLE notes (id INTEGER, texte TEXT);");
    const auto issue = lire(40);
    ASSERT_TRUE(issue);
    EXPECT_TRUE(issue->empty());
}

TEST_F(V5SourceNotificationsTest, TheCopyIsPrivate)
{
    base(emplacement(), {});
    std::ofstream(emplacement().string() + "-wal") << "";
    const auto premiere = V5SourceNotifications::copier(emplacement());
    const auto seconde = V5SourceNotifications::copier(emplacement());
    ASSERT_TRUE(premiere && seconde);
    EXPECT_NE(premiere->parent_path(), seconde->parent_path());
    const std::string nom = premiere->parent_path().filename();
    ASSERT_EQ(nom.size(), std::string("orvanel-notifs-").size() + 36);
    const QString uuid = QString::fromStdString(nom).mid(15);
    EXPECT_EQ(uuid.toUpper(), uuid);
    EXPECT_FALSE(QUuid::fromString(uuid).isNull()) << nom;
    EXPECT_EQ(TempHome::fileMode(premiere->parent_path()), 0700u);
    EXPECT_EQ(TempHome::fileMode(*premiere), 0600u);
    EXPECT_EQ(TempHome::fileMode(premiere->string() + "-wal"), 0600u);
    EXPECT_FALSE(std::filesystem::exists(premiere->string() + "-shm"));
}

TEST_F(V5SourceNotificationsTest, OverlappingReadingsRunOneAfterTheOtherAndLeaveNoFolder)
{
    base(emplacement(), {{"a", binaire("Titre", nullptr), 900, 900}});
    V5SourceNotifications source(emplacement());
    QObject contexte;
    std::vector<V5SourceNotifications::Issue> issues;
    source.lire(40, &contexte, [&](auto issue) { issues.push_back(issue); });
    source.lire(40, &contexte, [&](auto issue) { issues.push_back(issue); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return issues.size() == 2; }, 10000));
    EXPECT_EQ(titres(issues[0]), std::vector<QString>{"Titre"});
    EXPECT_EQ(titres(issues[1]), std::vector<QString>{"Titre"});
    EXPECT_TRUE(dossiersRestants().empty());
}

using namespace Qt::StringLiterals;

namespace {

// The desktop's own notification service on a private bus, and a program's Notify calls to it.
class NotificationsOnTheBus : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning());
        service = bus.connect(u"service"_s);
        ASSERT_TRUE(registerNotificationService(service, recorded));
    }
    // The call as a program sends it, answered by the service.
    std::optional<uint> notify(const QString& app, const QString& summary, const QString& body,
                               const QVariantMap& hints = {}, uint replaces = 0)
    {
        QDBusConnection program = bus.connect(u"program"_s);
        QDBusMessage call =
            QDBusMessage::createMethodCall(u"org.freedesktop.Notifications"_s, u"/org/freedesktop/Notifications"_s,
                                           u"org.freedesktop.Notifications"_s, u"Notify"_s);
        call << app << replaces << QString() << summary << body << QStringList() << hints << -1;
        // The service answers on this thread: its loop turns while the call waits.
        const QDBusMessage reply = program.call(call, QDBus::BlockWithGui, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
        return reply.arguments().constFirst().toUInt();
    }
    V5SourceNotifications::Issue read(V5SourceNotifications& source)
    {
        std::optional<V5SourceNotifications::Issue> issue;
        QObject context;
        source.lire(40, &context, [&](V5SourceNotifications::Issue i) { issue = std::move(i); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return issue.has_value(); }, 5000));
        return issue.value_or(V5SourceNotifications::Issue(V5SourceNotifications::Echec::absente));
    }
    PrivateBus bus;
    QDBusConnection service{u"none"_s};
    RecordingNotificationService recorded;
};

TEST_F(NotificationsOnTheBus, TheDigestComesFromTheNotifyCallsSeenSinceTheStart)
{
    NotificationBusWatch watch;
    V5SourceNotifications source(watch);
    int changes = 0;
    QObject::connect(&source, &V5SourceNotifications::changees, [&] { ++changes; });
    watch.start(bus.address());
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.state() != NotificationBusWatch::State::starting; }, 10000));
    EXPECT_EQ(watch.state(), NotificationBusWatch::State::monitoring);

    const QVariantMap evolution{{u"desktop-entry"_s, u"org.gnome.Evolution"_s},
                                {u"urgency"_s, QVariant::fromValue(uchar(1))}};
    EXPECT_EQ(notify(u"Evolution"_s, u"Réunion"_s, u"<b>Salle 3</b> &amp; café"_s, evolution), 41u);
    EXPECT_EQ(notify(u"notify-send"_s, u"  "_s, u"Sauvegarde finie"_s), 42u);
    EXPECT_EQ(notify(u"Evolution"_s, u"Réunion"_s, u"Salle 4"_s, evolution), 43u);
    EXPECT_EQ(notify(u"muet"_s, u" "_s, QString()), 44u);  // nothing readable: left out
    // The service got every call and answered each: the watch takes nothing from it.
    ASSERT_EQ(recorded.shown.size(), 4u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.seen().size() == 4; }, 5000));
    EXPECT_GE(changes, 1);

    const V5SourceNotifications::Issue issue = read(source);
    ASSERT_TRUE(issue);
    const V5ReleveDesNotifications digest = V5ReleveDesNotifications::depuis(*issue, 3);
    QStringList lines;
    for (const V5Notification& n : digest.toutes)
        lines << n.application + u": "_s + n.titre + u" / "_s + n.corps.value_or(QString());
    // Newest first, one per application and title, the desktop entry naming the application when given.
    EXPECT_EQ(lines, (QStringList{u"org.gnome.Evolution: Réunion / Salle 4"_s,
                                  u"notify-send: Sauvegarde finie / Sauvegarde finie"_s}));
    EXPECT_EQ(watch.seen().front().body, u"Salle 3 & café"_s);
}

// The server closes a notification (it expired, was dismissed or withdrawn) or replaces one by its id: neither waits
// any longer. A closing sent by anyone but the server closes nothing.
TEST_F(NotificationsOnTheBus, WhatTheServerClosedOrReplacedNoLongerWaits)
{
    NotificationBusWatch watch;
    V5SourceNotifications source(watch);
    watch.start(bus.address());
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.state() != NotificationBusWatch::State::starting; }, 10000));
    ASSERT_EQ(watch.state(), NotificationBusWatch::State::monitoring);
    const auto summaries = [&] {
        QStringList out;
        for (const ObservedNotification& n : watch.seen()) out << n.summary + u"#"_s + QString::number(n.id);
        return out;
    };

    ASSERT_EQ(notify(u"mail"_s, u"Courrier"_s, u"1 message"_s), 41u);
    ASSERT_EQ(notify(u"sauvegarde"_s, u"Sauvegarde"_s, u"finie"_s), 42u);
    ASSERT_EQ(notify(u"agenda"_s, u"Réunion"_s, u"à 10 h"_s), 43u);
    ASSERT_EQ(notify(u"minuteur"_s, u"Thé"_s, u"prêt"_s), 44u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return summaries().size() == 4 && watch.seen().back().id == 44; }, 5000))
        << summaries().join(u", "_s).toStdString();
    EXPECT_EQ(summaries(), (QStringList{u"Courrier#41"_s, u"Sauvegarde#42"_s, u"Réunion#43"_s, u"Thé#44"_s}));

    // A program that is not the server says 43 closed; the call after it on the same connection comes after it.
    QDBusConnection program = bus.connect(u"program"_s);
    QDBusMessage forged = QDBusMessage::createSignal(u"/org/freedesktop/Notifications"_s,
                                                     u"org.freedesktop.Notifications"_s, u"NotificationClosed"_s);
    forged << uint(43) << uint(2);
    ASSERT_TRUE(program.send(forged));
    ASSERT_EQ(notify(u"mail"_s, u"Courrier"_s, u"2 messages"_s, {}, 41), 41u);  // replaces the first
    // Expired, dismissed, and withdrawn by a program whose notification is not kept.
    for (const auto& [id, reason] : {std::pair(42u, 1u), std::pair(44u, 2u), std::pair(99u, 3u)})
        emit recorded.NotificationClosed(id, reason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return summaries().size() == 2; }, 5000))
        << summaries().join(u", "_s).toStdString();
    EXPECT_EQ(summaries(), (QStringList{u"Réunion#43"_s, u"Courrier#41"_s}));
    EXPECT_EQ(watch.seen().back().body, u"2 messages"_s);

    const V5SourceNotifications::Issue issue = read(source);
    ASSERT_TRUE(issue);
    QStringList titles;
    for (const V5Notification& n : *issue) titles << n.titre;
    EXPECT_EQ(titles, (QStringList{u"Courrier"_s, u"Réunion"_s}));
}

TEST_F(NotificationsOnTheBus, ABusThatRefusesWatchingOrNoBusIsNotAnEmptyDigest)
{
    // A session bus whose policy refuses monitors and match rules.
    QTemporaryDir folder;
    QFile configuration(folder.filePath(u"bus.conf"_s));
    ASSERT_TRUE(configuration.open(QIODevice::WriteOnly));
    configuration.write(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
        "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig>"
        "<include>/usr/share/dbus-1/session.conf</include><policy context=\"mandatory\">"
        "<deny send_destination=\"org.freedesktop.DBus\" send_interface=\"org.freedesktop.DBus.Monitoring\"/>"
        "<deny send_destination=\"org.freedesktop.DBus\" send_interface=\"org.freedesktop.DBus\" "
        "send_member=\"AddMatch\"/></policy></busconfig>\n");
    configuration.close();
    PrivateBus strict(configuration.fileName());
    ASSERT_TRUE(strict.isRunning());

    using S = NotificationBusWatch::State;
    for (const auto& [address, state] :
         {std::pair(strict.address(), S::refused), std::pair(u"unix:path=/nonexistent/bus"_s, S::noBus)}) {
        NotificationBusWatch watch;
        V5SourceNotifications source(watch);
        watch.start(address);
        ASSERT_TRUE(QTest::qWaitFor([&] { return watch.state() != S::starting; }, 10000));
        EXPECT_EQ(watch.state(), state) << address.toStdString();
        EXPECT_FALSE(watch.watching());
        const V5SourceNotifications::Issue issue = read(source);
        ASSERT_FALSE(issue);
        EXPECT_EQ(issue.error(), V5SourceNotifications::Echec::indisponible);
    }
}

// Any program on the bus may send megabytes: what is kept of each text is cut as it comes, at a character's start, and
// the notifications after it are seen as ever. The service itself still gets the whole call.
TEST_F(NotificationsOnTheBus, AHugeNotificationIsKeptCutAndTheNextOnesStillCome)
{
    NotificationBusWatch watch;
    watch.start(bus.address());
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.state() != NotificationBusWatch::State::starting; }, 10000));
    ASSERT_EQ(watch.state(), NotificationBusWatch::State::monitoring);

    const QString body = u"<b>début</b> "_s + QString(8 * 1024 * 1024, u'x');
    const QString summary(1024 * 1024, u'é');  // two bytes each: a cut in the middle would leave half of one
    EXPECT_TRUE(notify(QString(1024 * 1024, u'a'), summary, body));
    EXPECT_TRUE(notify(u"notify-send"_s, u"Après"_s, u"suite"_s));
    ASSERT_EQ(recorded.shown.size(), 2u);
    EXPECT_EQ(recorded.shown.front().body.size(), body.size());
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.seen().size() == 2; }, 10000));

    const std::vector<ObservedNotification> seen = watch.seen();
    const ObservedNotification& huge = seen.front();
    for (const QString* text : {&huge.appName, &huge.summary, &huge.body}) {
        EXPECT_LE(static_cast<std::size_t>(text->toUtf8().size()), NotificationBusWatch::kMaxTextBytes);
        EXPECT_GE(static_cast<std::size_t>(text->toUtf8().size()), NotificationBusWatch::kMaxTextBytes - 3);
    }
    EXPECT_EQ(huge.summary, QString(huge.summary.size(), u'é'));
    EXPECT_TRUE(huge.body.startsWith(u"début xxx"_s)) << huge.body.left(20).toStdString();
    EXPECT_EQ(seen.back().summary, u"Après"_s);
    EXPECT_EQ(seen.back().body, u"suite"_s);
}

// Whatever comes, the module holds no more than its count and its bytes: the oldest go first.
TEST(NotificationBusWatch, KeptNotificationsStayWithinTheirCountAndBytes)
{
    const std::string large(64 * 1024, 'z');
    const struct {
        const char* name;
        std::string text;
        std::size_t sent;
    } cases[] = {
        {"many_small", "court", 3 * NotificationBusWatch::kKept},
        {"many_at_the_cut", large, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NotificationBusWatch::Recent recent;
        for (std::size_t i = 0; i < c.sent; ++i)
            recent.add(NotificationBusWatch::intake(c.text, c.text, std::to_string(i), c.text, QDateTime()));
        EXPECT_LE(recent.all().size(), NotificationBusWatch::kKept);
        EXPECT_LE(recent.bytes(), NotificationBusWatch::kMaxKeptBytes);
        std::size_t held = 0;
        for (const ObservedNotification& n : recent.all()) held += NotificationBusWatch::Recent::bytesOf(n);
        EXPECT_EQ(held, recent.bytes());
        ASSERT_FALSE(recent.all().empty());
        EXPECT_EQ(recent.all().back().summary, QString::number(c.sent - 1)) << "the newest stays";
        EXPECT_EQ(recent.all().front().summary, QString::number(c.sent - recent.all().size()))
            << "the oldest went first";
    }
}

// The server's ids as they come: a reply names one, a closing takes it away, a reply under a kept id replaces it.
TEST(NotificationBusWatch, IdsFromTheServerCloseAndReplaceWhatIsKept)
{
    struct Step {
        char what;  // 'a' add the next notification, 'i' identify the one added `order`th as `id`, 'c' close `id`
        std::uint64_t order;
        std::uint32_t id;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        QStringList kept;  // summaries, oldest first
    } cases[] = {
        {"answered_then_closed", {{'a', 0, 0}, {'a', 0, 0}, {'i', 0, 7}, {'i', 1, 8}, {'c', 0, 7}}, {u"1"_s}},
        {"an_unknown_or_null_id_closes_nothing",
         {{'a', 0, 0}, {'a', 0, 0}, {'i', 1, 8}, {'c', 0, 9}, {'c', 0, 0}},
         {u"0"_s, u"1"_s}},
        {"a_reply_under_a_kept_id_replaces_it",
         {{'a', 0, 0}, {'i', 0, 5}, {'a', 0, 0}, {'a', 0, 0}, {'i', 2, 5}},
         {u"1"_s, u"2"_s}},
        {"closing_the_replacement_leaves_none_of_them",
         {{'a', 0, 0}, {'i', 0, 5}, {'a', 0, 0}, {'i', 1, 5}, {'c', 0, 5}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NotificationBusWatch::Recent recent;
        std::uint64_t added = 0;
        for (const Step& step : c.steps) {
            if (step.what == 'a') {
                const std::uint64_t order =
                    recent.add(NotificationBusWatch::intake("app", "", std::to_string(added), "corps", QDateTime()));
                EXPECT_EQ(order, added++);
            } else if (step.what == 'i')
                recent.identify(step.order, step.id);
            else
                recent.close(step.id);
        }
        QStringList kept;
        std::size_t held = 0;
        for (const ObservedNotification& n : recent.all()) {
            kept << n.summary;
            held += NotificationBusWatch::Recent::bytesOf(n);
        }
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(held, recent.bytes());
    }
}

TEST(NotificationBusWatch, BodiesAreReadAsPlainText)
{
    struct Case {
        const char* body;
        const char* plain;
    };
    for (const Case& c :
         {Case{"<b>Gras</b> et <i>italique</i>", "Gras et italique"},
          Case{"<a href=\"https://example.org\">lien</a> &lt;3 &amp;&amp; &quot;x&quot;", "lien <3 && \"x\""},
          Case{"&#233;t&#xE9; &amp;lt;", "été &lt;"}, Case{"&#0; reste", "&#0; reste"},
          Case{"sans balise", "sans balise"}})
        EXPECT_EQ(NotificationBusWatch::plainBody(QString::fromUtf8(c.body)), QString::fromUtf8(c.plain)) << c.body;
}

}  // namespace
