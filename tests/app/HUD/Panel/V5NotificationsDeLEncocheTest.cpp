// The notch controller's notifications over a scripted source and a stepped clock, the names and icons of
// applications from installed entries the test writes, and the opening of the playing application.

#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "HUD/Panel/V5HudPanelController.h"

#include "Defaults/Defaults.h"
#include "Desktop/ApplicationLauncher.h"
#include "FakeFabriqueDeLEncoche.h"
#include "Icons/IconTheme.h"
#include "ManualClock.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace std::chrono_literals;
using Echec = V5SourceNotifications::Echec;
using Issue = V5SourceNotifications::Issue;
using Etat = V5EtatDesNotifications::Cas;

const DesktopScreen kEcran{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)};

// Dates fall by one second per index from 1000, so the first element is the newest. Zero gives an
// empty list.
std::vector<V5Notification> notifications(int n)
{
    std::vector<V5Notification> liste;
    for (int i = 0; i < n; ++i)
        liste.push_back(V5Notification{QStringLiteral("org.exemple.Courrier"), QStringLiteral("Message %1").arg(i),
                                       std::nullopt, std::nullopt, Date(1000.0 - i)});
    return liste;
}

// Records each identifier passed to openWith and reports success, so a test can compare exactly
// what surSource asked to open. The other overrides give empty answers.
class LanceurEnregistre final : public ApplicationLauncher {
public:
    QStringList demandes;
    bool openWith(const QString& identifier, const QStringList&) override
    {
        demandes.append(identifier);
        return true;
    }
    std::optional<ApplicationChoice> entryFor(const QString&) override { return std::nullopt; }
    std::vector<ApplicationChoice> applicationsFor(const QString&) override { return {}; }
    bool launch(const QString&, const QStringList&) override { return false; }
};

// Feeds a controller from m_reponses, one answer per reading, and moves time by hand. Entries and
// icons are real files under a temporary home, so lookups go through the real DesktopEntries and
// IconTheme. The controller is declared last and therefore destroyed first, while the settings,
// clock, factory, theme and launcher it was given still exist.
class NotificationsDeLEncoche : public ::testing::Test {
protected:
    NotificationsDeLEncoche()
    {
        m_fabrique.ecransFaux.attached = {kEcran};
        m_home.write("icons/Essai/index.theme",
                     "[Icon Theme]\nName=Essai\nDirectories=64x64/apps\n\n[64x64/apps]\nSize=64\nType=Fixed\n");
        std::filesystem::create_directories(m_home.root() / "icons/Essai/64x64/apps");
        QImage(8, 8, QImage::Format_ARGB32)
            .save(QString::fromStdString((m_home.root() / "icons/Essai/64x64/apps/courrier.png").string()));
        // The tests expect Messagerie, so this entry also checks that the French name is preferred
        // to the plain one.
        m_home.write("applications/org.exemple.Courrier.desktop",
                     "[Desktop Entry]\nType=Application\nName=Mail\nName[fr]=Messagerie\nIcon=courrier\n");
        // Has no Icon key, for the case where an entry is found but yields no image.
        m_home.write("applications/org.exemple.Muet.desktop", "[Desktop Entry]\nType=Application\nName=Muet\n");
        // The program in Exec differs from the entry's id, so a sender calling itself
        // transfert-gtk can only be matched through the command.
        m_home.write("applications/com.exemple.Transfert.desktop",
                     "[Desktop Entry]\nType=Application\nName=Transfert\nExec=transfert-gtk %U\n");
        // Lies outside the applications folder but is otherwise a complete entry with a usable
        // icon. If a path-like identifier were followed, the name Piège or an image would appear
        // and the test would fail.
        m_home.write("ailleurs/piege.desktop", "[Desktop Entry]\nType=Application\nName=Piège\nIcon=courrier\n");
        // Both read their folders when made, so after the files are there.
        m_entrees = std::make_unique<DesktopEntries>(std::vector{m_home.root() / "applications"});
        m_theme = std::make_unique<IconTheme>(std::vector{m_home.root() / "icons"}, QStringLiteral("Essai"));
    }

    void montrer()
    {
        // The controller is built on the first call only; later calls just show it again. A test
        // must fill m_reponses before the first call, because the first reading takes place within
        // it.
        if (!m_controleur) {
            m_controleur = std::make_unique<V5HudPanelController>(m_reglages, m_horloge, m_fabrique);
            // The scripted source is installed before afficher, so the first reading already goes
            // through it.
            m_controleur->setNotifications({
                .lire =
                    [this](int maximum, QObject* contexte, std::function<void(Issue)> fin) {
                        m_maximums.push_back(maximum);
                        // Once the script runs out, each reading answers absente, which the
                        // controller does not count as a failure. Tests that do not care about
                        // notifications can leave the script empty.
                        Issue issue = m_reponses.empty() ? Issue(Echec::absente) : m_reponses.front();
                        if (!m_reponses.empty()) m_reponses.pop_front();
                        // The answer is queued, so fin runs from the event loop and not inside
                        // lire. Using contexte as the receiver makes Qt drop the call if that
                        // object is destroyed first.
                        QMetaObject::invokeMethod(
                            contexte, [fin, issue] { fin(issue); }, Qt::QueuedConnection);
                    },
                .trouver =
                    [this](const QString& id) {
                        // Records the identifier as the controller passes it on, which lets tests
                        // count lookups and see that a prefix has been removed.
                        m_recherches.append(id);
                        return m_entrees->findForSender(id);
                    },
                .theme = m_theme.get(),
            });
            m_controleur->setOutilsDesModules({.applications = &m_lanceur});
        }
        m_controleur->afficher(m_connexion);
        m_controleur->armerLaGrace(false);
        tourner();
    }
    static void tourner()
    {
        // Several passes leave room for work that a delivered call queues in its turn.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    void tic()
    {
        // One step of 60 seconds brings exactly one new reading while the controller is shown, so
        // each call uses up one scripted answer.
        m_horloge.advance(60s);
        tourner();
    }
    const V5EtatDesNotifications& etat() { return m_controleur->modele().notifications(); }
    // Shared ownership lets a test keep the bundle after the controller has been destroyed.
    std::shared_ptr<V5ActionsDeLEncoche> actions() { return m_controleur->lesActions(); }

    // Has to come before the members below that take their paths from it.
    TempHome m_home;
    Defaults m_reglages{Defaults::kStandardSuite, m_home.configHome()};
    ManualClock m_horloge;
    FakeFabriqueDeLEncoche m_fabrique;
    std::deque<Issue> m_reponses;
    std::vector<int> m_maximums;
    QStringList m_recherches;
    std::unique_ptr<DesktopEntries> m_entrees;
    std::unique_ptr<IconTheme> m_theme;
    LanceurEnregistre m_lanceur;
    // Nothing in this fixture creates that socket, so the connection has no agent to reach.
    AgentConnection m_connexion{m_reglages, m_horloge,
                                AgentConnection::Options{.socketPath = m_home.runtimeDir() / "absent"}};
    std::unique_ptr<V5HudPanelController> m_controleur;
};

TEST_F(NotificationsDeLEncoche, ADigestOutlastsTwoFailuresNotThree)
{
    // The first answer is used by montrer and the others by one tic each: a digest of five, two
    // refusals, a digest of one, then three refusals.
    m_reponses = {Issue(notifications(5)),  Issue(Echec::accesRefuse), Issue(Echec::accesRefuse),
                  Issue(notifications(1)),  Issue(Echec::accesRefuse), Issue(Echec::accesRefuse),
                  Issue(Echec::accesRefuse)};
    montrer();
    ASSERT_EQ(etat().cas, Etat::releve);
    // Five notifications give three lines and a remainder of 2.
    EXPECT_EQ(etat().releve.lignes.size(), 3u);
    EXPECT_EQ(etat().releve.reste, 2);
    EXPECT_EQ(m_maximums, std::vector<int>{40});
    const V5EtatDesNotifications premier = etat();

    tic();
    tic();
    // The whole state is compared, so the two refusals may not alter even one line of the earlier
    // digest.
    EXPECT_EQ(etat(), premier);
    EXPECT_EQ(m_controleur->echecsDesNotifications(), 2);
    tic();  // a success between resets the count
    EXPECT_EQ(m_controleur->echecsDesNotifications(), 0);
    EXPECT_EQ(etat().releve.lignes.size(), 1u);
    tic();
    tic();
    EXPECT_EQ(etat().cas, Etat::releve);
    // The third refusal in a row since the last success is the one that replaces the digest.
    tic();
    EXPECT_EQ(etat().cas, Etat::accesRefuse);
}

TEST_F(NotificationsDeLEncoche, AFirstRefusalShowsTheAccessStateAtOnce)
{
    // No digest has been obtained yet, so there is nothing to keep on screen and the refusal is
    // not held back.
    m_reponses = {Issue(Echec::accesRefuse)};
    montrer();
    EXPECT_EQ(etat().cas, Etat::accesRefuse);
}

TEST_F(NotificationsDeLEncoche, ADesktopWithoutARecordShowsAnEmptyDigestOrThatNothingCanBeWatchedAndNeverCounts)
{
    // Neither absente nor indisponible raises the failure count; they show an empty digest and the
    // unavailable state at once. The two refusals that follow do count, and the empty digest is
    // kept through them just as a filled one would be.
    m_reponses = {Issue(Echec::absente), Issue(Echec::indisponible), Issue(Echec::absente), Issue(Echec::accesRefuse),
                  Issue(Echec::accesRefuse)};
    montrer();
    const V5EtatDesNotifications attendus[] = {V5EtatDesNotifications::avecReleve(V5ReleveDesNotifications::vide()),
                                               V5EtatDesNotifications::indisponible(),
                                               V5EtatDesNotifications::avecReleve(V5ReleveDesNotifications::vide())};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(etat(), attendus[i]) << i;
        // The first answer was used by montrer, so only two steps are needed to see three states.
        if (i < 2) tic();
    }
    EXPECT_EQ(m_controleur->echecsDesNotifications(), 0);
    tic();
    tic();
    EXPECT_EQ(etat().cas, Etat::releve);  // two failures absorbed over the empty digest
    EXPECT_EQ(m_controleur->echecsDesNotifications(), 2);
}

TEST_F(NotificationsDeLEncoche, TheOwnSourceWithoutAWatchedBusSaysNothingCanBeWatched)
{
    // Built without setNotifications, so the controller falls back on its own source.
    V5HudPanelController controleur(m_reglages, m_horloge, m_fabrique);
    controleur.afficher(m_connexion);
    // That source is not scripted, so the test waits in real time until the state leaves
    // enAttente, for 10 seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controleur.modele().notifications().cas != Etat::enAttente; }, 10000));
    EXPECT_EQ(controleur.modele().notifications(), V5EtatDesNotifications::indisponible());
    controleur.cacher();
}

TEST_F(NotificationsDeLEncoche, ShowingTwiceStartsOneTimerAndHidingStopsIt)
{
    montrer();
    montrer();
    // A second showing neither reads again nor adds a timer: the next tic raises the count by one,
    // not two.
    EXPECT_EQ(m_maximums.size(), 1u);
    tic();
    EXPECT_EQ(m_maximums.size(), 2u);
    m_controleur->cacher();
    EXPECT_FALSE(m_controleur->notificationsArmees());
    // The clock passes a full period after hiding, and the unchanged count shows that no reading
    // was left scheduled.
    tic();
    EXPECT_EQ(m_maximums.size(), 2u);
}

TEST_F(NotificationsDeLEncoche, NamesAndIconsComeFromTheInstalledEntryCachedAsAsked)
{
    montrer();
    const auto a = actions();
    const QString prefixe = QStringLiteral("_system_center_:org.exemple.Courrier");
    EXPECT_EQ(a->nomDeLApplication(QStringLiteral("org.exemple.Courrier")), QStringLiteral("Messagerie"));
    EXPECT_EQ(a->nomDeLApplication(prefixe), QStringLiteral("Messagerie"));
    // Both lookups use the bare id, so the prefix is removed before searching. There are two of
    // them because the cache is keyed by the identifier as asked: the bare and the prefixed form
    // each cost one search.
    EXPECT_EQ(m_recherches, (QStringList{"org.exemple.Courrier", "org.exemple.Courrier"}));
    const std::optional<QImage> icone = a->iconeDeLApplication(prefixe);
    ASSERT_TRUE(icone);
    EXPECT_EQ(icone->size(), QSize(8, 8));
    EXPECT_FALSE(a->iconeDeLApplication(QStringLiteral("org.exemple.Muet")));  // an entry without an icon

    // Name and icon were both requested above with the prefixed form, so asking again must be
    // answered from the cache.
    const qsizetype avant = m_recherches.size();
    EXPECT_EQ(a->nomDeLApplication(prefixe), QStringLiteral("Messagerie"));
    EXPECT_TRUE(a->iconeDeLApplication(prefixe));
    EXPECT_EQ(m_recherches.size(), avant);
}

// A sender that gives its program's name rather than its entry's id is still shown by its entry's name; one with no
// entry keeps the name it gave.
TEST_F(NotificationsDeLEncoche, ASenderNamedByItsProgramGetsItsEntrysName)
{
    montrer();
    const auto a = actions();
    EXPECT_EQ(a->nomDeLApplication(QStringLiteral("transfert-gtk")), QStringLiteral("Transfert"));
    // No entry matches, and the fallback only capitalises the first letter of the given name.
    EXPECT_EQ(a->nomDeLApplication(QStringLiteral("notify-send")), QStringLiteral("Notify-send"));
}

TEST_F(NotificationsDeLEncoche, AnUnknownOrPathLikeIdentifierGetsTheFallbackNameOnce)
{
    montrer();
    const auto a = actions();
    struct Cas {
        QString identifiant;
        QString nom;
        bool cherche;  // looked up among the entries at all
    };
    // An id without an entry falls back on its last component, so com.exemple.agenda becomes
    // Agenda. Relative and absolute paths get the fallback name without any search, and an empty
    // identifier gives an empty name.
    const std::vector<Cas> cas = {
        {QStringLiteral("com.exemple.agenda"), QStringLiteral("Agenda"), true},
        {QStringLiteral("../ailleurs/piege"), V5NomDApplication::repli(QStringLiteral("../ailleurs/piege")), false},
        {QString::fromStdString((m_home.root() / "ailleurs/piege.desktop").string()),
         V5NomDApplication::repli(QString::fromStdString((m_home.root() / "ailleurs/piege.desktop").string())), false},
        {QString(), QString(), false},
    };
    for (const Cas& c : cas) {
        const qsizetype avant = m_recherches.size();
        EXPECT_EQ(a->nomDeLApplication(c.identifiant), c.nom) << c.identifiant.toStdString();
        EXPECT_FALSE(a->iconeDeLApplication(c.identifiant)) << c.identifiant.toStdString();
        EXPECT_EQ(a->nomDeLApplication(c.identifiant), c.nom) << c.identifiant.toStdString();
        EXPECT_FALSE(a->iconeDeLApplication(c.identifiant)) << c.identifiant.toStdString();
        // Asked once for the name and once for the icon, never again.
        EXPECT_EQ(m_recherches.size() - avant, c.cherche ? 2 : 0) << c.identifiant.toStdString();
    }
}

TEST_F(NotificationsDeLEncoche, TheSourceOpensOnlyAnInstalledPlayersEntry)
{
    montrer();
    // Only an id that matches an installed entry reaches the launcher, as the entry's file name
    // with its .desktop suffix. Unknown ids, paths, a null string and a missing source all open
    // nothing.
    const std::vector<std::pair<std::optional<QString>, QStringList>> cas = {
        {QStringLiteral("org.exemple.Courrier"), {"org.exemple.Courrier.desktop"}},
        {QStringLiteral("org.exemple.Absent"), {}},
        {QStringLiteral("../ailleurs/piege"), {}},
        {QString::fromStdString((m_home.root() / "ailleurs/piege.desktop").string()), {}},
        {QString(), {}},
        {std::nullopt, {}},
    };
    for (const auto& [source, attendu] : cas) {
        m_lanceur.demandes.clear();
        V5Media media;
        media.titre = QStringLiteral("Morceau");
        media.source = source;
        // No event is processed between this assignment and the call, so surSource has to ask the
        // player at that moment instead of relying on a value delivered earlier.
        m_fabrique.mediaFaux.enCours = media;
        actions()->surSource();
        EXPECT_EQ(m_lanceur.demandes, attendu) << source.value_or("(aucune)").toStdString();
    }
    m_fabrique.mediaFaux.enCours.reset();
    actions()->surSource();
    EXPECT_TRUE(m_lanceur.demandes.isEmpty());
}

TEST_F(NotificationsDeLEncoche, TheBundleAnswersPlainlyOnceTheControllerIsGone)
{
    montrer();
    const auto restees = actions();
    // The bundle outlives the controller here. It must then give back the identifier unchanged as
    // the name, return no icon and open nothing, without touching the destroyed controller.
    m_controleur.reset();
    EXPECT_EQ(restees->nomDeLApplication(QStringLiteral("org.exemple.Courrier")),
              QStringLiteral("org.exemple.Courrier"));
    EXPECT_FALSE(restees->iconeDeLApplication(QStringLiteral("org.exemple.Courrier")));
    restees->surSource();
    EXPECT_TRUE(m_lanceur.demandes.isEmpty());
}

}  // namespace
