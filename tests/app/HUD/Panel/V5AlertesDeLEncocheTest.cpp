/*
 * Drives the notch panel's controller with made-up metric samples and a hand-moved clock, then
 * checks the alerts it raises, the ways they are dismissed and silenced, and what its labels open.
 * A sample passes through the held severities to become alert subjects, and a disk that stays
 * critical brings up the alert that most of the tests start from. The fixtures hold the clock, the
 * settings, the fake factory and one controller, so within a test each step builds on the silences
 * and counts left by the step before. The second fixture adds a real window and listens for page
 * requests. Time passes by advancing the clock, and queued work runs by pumping the event loop.
 */
#include "HUD/Panel/V5HudPanelController.h"

#include "Defaults/Defaults.h"
#include "FakeFabriqueDeLEncoche.h"
#include "HUD/Alerts/V5SilencesDAlerte.h"
#include "HUD/Shelf/V5Etagere.h"
#include "ManualClock.h"
#include "Notifications/UiNotificationCenter.h"
#include "SystemMetrics.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWindow>

namespace {

using namespace std::chrono_literals;

const DesktopScreen kEcranAlertes{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)};
// A thousand GiB makes one percent exactly 10 GiB, so whole percentages convert to bytes without
// rounding: a disk at 96 % has 960 GiB used and 40 GiB free.
constexpr std::uint64_t kTotal = 1000ull << 30;

// A calm sample, with the given shares in percent and temperature.
SystemMetrics releve(double processeur, double memoire = 50, double disque = 50, double temperature = 0)
{
    SystemMetrics m;
    m.cpu.overallPercent = processeur;
    m.memory.totalBytes = kTotal;
    // The product is computed in double, so fractional shares are accepted, and the cast drops any
    // part of a byte.
    m.memory.usedBytes = static_cast<std::uint64_t>(kTotal * memoire / 100);
    m.disk.totalBytes = kTotal;
    m.disk.usedBytes = static_cast<std::uint64_t>(kTotal * disque / 100);
    m.disk.freeBytes = kTotal - m.disk.usedBytes;
    // The default of 0 stands for a missing reading: tests that omit the argument expect a held
    // temperature to lapse, and the subject to be calm.
    m.thermal.tempMaxC = temperature;
    return m;
}

// Member order matters here. The settings are built from the temporary home, and the connection
// and controller from the members above them, so the controller is constructed last and destroyed
// first.
class Alertes : public ::testing::Test {
protected:
    Alertes()
    {
        // The screen has to be attached before the controller is shown two lines below, so that
        // the panel has a screen to appear on.
        m_fabrique.ecransFaux.attached = {kEcranAlertes};
        m_controleur.afficher(m_connexion);
        m_controleur.armerLaGrace(false);
        tourner();
    }

    void tourner()
    {
        // Several passes, because a handler run in one pass can queue work that is delivered in
        // the next.
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }

    // Returns nullopt when the key has no entry, which keeps "nothing held" distinct from a held
    // ok. Looking up with find also avoids inserting an entry, as operator[] would.
    std::optional<V5Status> tenue(const QString& cle)
    {
        const auto trouvee = m_controleur.severitesTenues().find(cle);
        if (trouvee == m_controleur.severitesTenues().end()) return std::nullopt;
        return trouvee->second;
    }

    // Critical disk samples every 10 s until the alert shows; false when it never does.
    bool montrerLAlerteDuDisque()
    {
        // At most 100 samples, covering 990 s from first to last. The clock isn't advanced after
        // the sample that succeeds, so on return the current time is the moment the alert was
        // seen, and callers can measure delays from it.
        for (int i = 0; i < 100; ++i) {
            m_controleur.recevoirLeReleve(releve(10, 50, 96));
            if (m_controleur.modele().alerte()) return true;
            m_horloge.advance(10s);
        }
        return false;
    }

    TempHome m_home;
    Defaults m_reglages{Defaults::kStandardSuite, m_home.configHome()};
    ManualClock m_horloge;
    FakeFabriqueDeLEncoche m_fabrique;
    AgentConnection m_connexion{m_reglages, m_horloge,
                                AgentConnection::Options{.socketPath = m_home.runtimeDir() / "absent"}};
    V5HudPanelController m_controleur{m_reglages, m_horloge, m_fabrique};
};

TEST_F(Alertes, SeveritiesAreHeldBetweenTheirTwoThresholds)
{
    struct Cas {
        const char* cle;
        // The severity held before the sample; nullopt means that the subject has no history.
        std::optional<V5Status> avant;
        SystemMetrics releve;
        V5Status apres;
    };
    // The result depends on the held severity as well as the value. A disk at 94 % gives warning
    // with nothing held but stays critical if it was critical already. A processor held at
    // critical stays so at 88 %, drops to warning at 84 % and to ok at 64 %.
    const std::vector<Cas> cas{
        {"processeur", V5Status::critical, releve(88), V5Status::critical},
        {"processeur", V5Status::critical, releve(84), V5Status::warning},
        {"processeur", V5Status::critical, releve(64), V5Status::ok},
        {"memoire", V5Status::warning, releve(10, 80), V5Status::warning},
        {"memoire", V5Status::warning, releve(10, 78), V5Status::ok},
        {"disque", std::nullopt, releve(10, 50, 94), V5Status::warning},
        {"disque", V5Status::critical, releve(10, 50, 94), V5Status::critical},
        {"temperature", std::nullopt, releve(10, 50, 50, 96), V5Status::critical},
        {"temperature", V5Status::critical, releve(10, 50, 50, 91), V5Status::warning},
    };
    for (const Cas& c : cas) {
        const QString cle = QString::fromLatin1(c.cle);
        SCOPED_TRACE(c.cle);
        // The cases share one controller, so entries held by the previous case must go before this
        // one's starting severity is set.
        m_controleur.severitesTenues().clear();
        if (c.avant) m_controleur.severitesTenues()[cle] = *c.avant;
        m_controleur.tenirLesSeverites(c.releve);
        EXPECT_EQ(tenue(cle), c.apres);
    }
}

TEST_F(Alertes, AMissingTemperatureKeepsTheHeldOneForTenSeconds)
{
    const QString cle = QStringLiteral("temperature");
    m_controleur.tenirLesSeverites(releve(10, 50, 50, 96));
    m_horloge.advance(5s);
    // The empty sample at 5 s keeps the held severity but doesn't restart the ten seconds. The
    // next one comes 6 s later, 11 s after the real reading, and the entry is gone.
    m_controleur.tenirLesSeverites(releve(10));
    EXPECT_EQ(tenue(cle), V5Status::critical);
    m_horloge.advance(6s);
    m_controleur.tenirLesSeverites(releve(10));
    EXPECT_EQ(tenue(cle), std::nullopt);
}

TEST_F(Alertes, SubjectsCarryTheirValueSeverityCalmAndLevel)
{
    // U+202F, the narrow no-break space, stands between number and unit. An ordinary space in the
    // expected text would make the comparisons fail.
    const QString fine(QChar(0x202F));
    std::vector<V5DetecteurDAlerte::Sujet> s = m_controleur.sujetsDAlerte(releve(93.4, 50, 98));
    // An assertion rather than an expectation, since the lines below index up to s[3].
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s[0].cle, QStringLiteral("processeur"));
    EXPECT_EQ(s[0].valeur, QStringLiteral("93") + fine + QStringLiteral("%"));
    EXPECT_EQ(s[0].severite, V5Status::critical);
    EXPECT_FALSE(s[0].calme);
    EXPECT_EQ(s[2].cle, QStringLiteral("disque"));
    // The level separates values of the same subject: 98 % gives level 1 here and 99 % gives level
    // 2 below.
    EXPECT_EQ(s[2].palier, 1);
    EXPECT_EQ(s[2].destination, OrvanelModule::storage);
    EXPECT_EQ(s[3].cause, QStringLiteral("L’ordinateur chauffe"));
    EXPECT_EQ(s[3].valeur, QStringLiteral("0") + fine + QStringLiteral("°C"));
    EXPECT_TRUE(s[3].calme);

    s = m_controleur.sujetsDAlerte(releve(79.9, 50, 99));
    EXPECT_EQ(s[0].severite, V5Status::warning);
    // Calm is separate from severity: at 79.9 % the processor is still at warning and yet counts
    // as calm.
    EXPECT_TRUE(s[0].calme);
    EXPECT_EQ(s[2].palier, 2);
}

TEST_F(Alertes, AnAlertWhileOpenIsDiscreetAndFoldsBackAtRestAfterTwoMinutes)
{
    // The panel must be open before the alert arrives, as that is what makes the alert discreet.
    m_controleur.modele().setGeste(V5HudGeste::ouvert);
    ASSERT_TRUE(montrerLAlerteDuDisque());
    EXPECT_TRUE(m_controleur.modele().alerteDiscrete());
    EXPECT_EQ(m_controleur.modele().alerte()->severite, V5Status::critical);

    m_controleur.modele().setGeste(V5HudGeste::repos);
    // The first sample comes 100 s after the alert showed, short of the two minutes, and the
    // second at 125 s, just past them.
    m_horloge.advance(100s);
    m_controleur.recevoirLeReleve(releve(10, 50, 96));
    EXPECT_FALSE(m_controleur.modele().alerteRepliee());
    m_horloge.advance(25s);
    m_controleur.recevoirLeReleve(releve(10, 50, 96));
    EXPECT_TRUE(m_controleur.modele().alerteRepliee());
}

TEST_F(Alertes, DismissingLeavesThePanelOpenOnlyWhenItWasUnderTheAlert)
{
    struct Cas {
        bool sousLAlerte;
        V5HudGeste apres;
    };
    for (const Cas& c : {Cas{true, V5HudGeste::ouvert}, Cas{false, V5HudGeste::repos}}) {
        SCOPED_TRACE(c.sousLAlerte);
        m_horloge.advance(24h);  // past any earlier silence
        ASSERT_TRUE(montrerLAlerteDuDisque());
        // Set by hand once the alert is up, so that the two cases differ in this flag alone.
        // Dismissal must clear it in both, or the next alert would inherit it.
        m_controleur.modele().setPanneauSousLAlerte(c.sousLAlerte);
        m_controleur.ecarterLAlerte(std::nullopt, false);
        EXPECT_EQ(m_controleur.modele().alerte(), std::nullopt);
        EXPECT_EQ(m_controleur.modele().geste(), c.apres);
        EXPECT_FALSE(m_controleur.modele().panneauSousLAlerte());
    }
}

TEST_F(Alertes, EachCountedDismissalLengthensTheSuggestedSilence)
{
    ASSERT_TRUE(montrerLAlerteDuDisque());
    EXPECT_EQ(m_controleur.modele().etiquetteDIgnorer(), QStringLiteral("Ignorer 1 h"));
    // With nullopt the silence lasts for the suggested time, and true counts the dismissal. The
    // clock then moves by that same suggestion, 1 h here and 4 h further down, so the alert can
    // show again.
    m_controleur.ecarterLAlerte(std::nullopt, true);

    m_horloge.advance(1h);
    ASSERT_TRUE(montrerLAlerteDuDisque());
    EXPECT_EQ(m_controleur.modele().etiquetteDIgnorer(), QStringLiteral("Ignorer 4 h"));
    std::vector<QString> menu;
    for (V5DureeDeSilence d : m_controleur.choixDeSilence()) menu.push_back(V5DureesDeSilence::titreDeMenu(d));
    // The current suggestion moves to the front and the other durations follow without repeating
    // it: after one counted dismissal, 4 h comes before 1 h.
    EXPECT_EQ(menu, (std::vector<QString>{QStringLiteral("Ignorer pendant 4 h"), QStringLiteral("Ignorer pendant 1 h"),
                                          QStringLiteral("Ignorer jusqu’à demain"),
                                          QStringLiteral("Ignorer tant que ça dure")}));
    m_controleur.ecarterLAlerte(std::nullopt, true);

    m_horloge.advance(4h);
    ASSERT_TRUE(montrerLAlerteDuDisque());
    EXPECT_EQ(m_controleur.modele().etiquetteDIgnorer(), QStringLiteral("Ignorer tant que ça dure"));
}

TEST_F(Alertes, TheSilenceMenuOffersTheSuggestionFirstAndSilencesForTheChosenTime)
{
    ASSERT_TRUE(montrerLAlerteDuDisque());
    ASSERT_NE(m_fabrique.fenetre, nullptr);
    m_controleur.choisirLeSilence();
    EXPECT_EQ(m_fabrique.fenetre->menu,
              (QStringList{QStringLiteral("Ignorer pendant 1 h"), QStringLiteral("Ignorer pendant 4 h"),
                           QStringLiteral("Ignorer jusqu’à demain"), QStringLiteral("Ignorer tant que ça dure")}));
    EXPECT_TRUE(m_controleur.modele().alerte().has_value());  // nothing before a choice

    auto* cible = qobject_cast<V5ChoixDeSilence*>(m_fabrique.fenetre->cibleDuMenu.data());
    ASSERT_NE(cible, nullptr);
    QObject element;
    // The tag is the zero-based position in the menu just checked, so 3 picks "Ignorer tant que ça
    // dure", which is stored as a silence until the distant future.
    element.setProperty("tag", 3);
    cible->choisir(&element);
    EXPECT_EQ(m_controleur.modele().alerte(), std::nullopt);
    EXPECT_EQ(m_controleur.detecteur().muetJusqua.at(QStringLiteral("disque")), kDistantFuture);

    // Where no menu opens, the suggestion is taken at once.
    m_fabrique.fenetre->sansMenu = true;
    m_horloge.advance(1h);
    // The silence chosen above has no end that the clock could reach, so it is removed by hand to
    // let the alert return. The dismissal count stays, which is why the suggestion is now 4 h.
    m_controleur.detecteur().muetJusqua.clear();
    ASSERT_TRUE(montrerLAlerteDuDisque());
    const Date maintenant = m_horloge.wallNow();
    m_controleur.choisirLeSilence();
    EXPECT_EQ(m_controleur.modele().alerte(), std::nullopt);
    // The comparison is strict so that a silence of one hour, ending at exactly 3600 s, would not
    // pass.
    EXPECT_GT(m_controleur.detecteur().muetJusqua.at(QStringLiteral("disque")).secondsSinceReference(),
              maintenant.secondsSinceReference() + 3600);  // four hours after a counted dismissal
}

TEST_F(Alertes, TheMemoryIsWrittenOnChangeAndReadAtTheFirstShowingOnly)
{
    ASSERT_TRUE(montrerLAlerteDuDisque());
    m_controleur.ecarterLAlerte(V5DureeDeSilence::quatreHeures, true);
    Defaults etat{Defaults::kStateSuite};
    ASSERT_TRUE(etat.contains(V5SilencesDAlerte::kCleRenvois));

    // Nothing changed since: the memory is not written again.
    etat.remove(V5SilencesDAlerte::kCleRenvois);
    m_controleur.recevoirLeReleve(releve(10, 50, 96));
    EXPECT_FALSE(Defaults(Defaults::kStateSuite).contains(V5SilencesDAlerte::kCleRenvois));

    // A new controller reads what was stored, once.
    V5DetecteurDAlerte::Memoire stockee = m_controleur.detecteur().memoire();
    // This edits a copy of the detector's memory, and the explicit write below puts it back in the
    // store, where the key was removed above.
    stockee.renvois[QStringLiteral("disque")] = 1;
    V5SilencesDAlerte::ecrire(stockee, m_horloge.wallNow());
    V5HudPanelController suivant(m_reglages, m_horloge, m_fabrique);
    suivant.afficher(m_connexion);
    EXPECT_EQ(suivant.detecteur().renvois.at(QStringLiteral("disque")), 1);
    // The stored count now differs from the one in use, so a second read on reopening would show
    // up as 2 instead of 1.
    stockee.renvois[QStringLiteral("disque")] = 2;
    V5SilencesDAlerte::ecrire(stockee, m_horloge.wallNow());
    suivant.cacher();
    suivant.afficher(m_connexion);
    EXPECT_EQ(suivant.detecteur().renvois.at(QStringLiteral("disque")), 1);
    suivant.cacher();
    // Lets work queued by hiding run while the second controller still exists.
    tourner();
}

// The page links and the way back to the main window, with a window of the test's own as the main window.
class Pages : public Alertes {
protected:
    Pages()
    {
        // The callback captures this fixture, while the notification centre is shared and outlives
        // it. The destructor therefore has to remove the observer.
        m_observateur = UiNotificationCenter::shared().addObserver(
            orvanelOuvrirDestination, nullptr, [this](const QVariant& objet) {
                m_pages.append(objet.toString());
                // Records whether the window was visible at the moment the request arrived, which
                // a check made afterwards couldn't tell.
                m_visibleALaPage.push_back(m_principale.isVisible());
            });
        m_principale.resize(400, 300);
        m_principale.show();
        tourner();
    }
    ~Pages() override { UiNotificationCenter::shared().removeObserver(m_observateur); }

    QWindow m_principale;
    UiNotificationCenter::ObserverId m_observateur = 0;
    QStringList m_pages;
    std::vector<bool> m_visibleALaPage;
};

TEST_F(Pages, EveryIgnoreLabelDismissesCounting)
{
    for (const char16_t* etiquette : {u"Ignorer jusqu’à demain", u"Ignorer 1 h"}) {
        const QString texte = QString::fromUtf16(etiquette);
        SCOPED_TRACE(texte.toStdString());
        // Long enough for the first label's silence, until tomorrow, to have ended before the
        // second label is tried.
        m_horloge.advance(48h);
        ASSERT_TRUE(montrerLAlerteDuDisque());
        // Indexing creates a zero entry when the disk has never been dismissed, so the first case
        // compares 0 with 1.
        const std::int64_t avant = m_controleur.detecteur().renvois[QStringLiteral("disque")];
        m_controleur.action(texte, m_controleur.modele().presentation());
        EXPECT_EQ(m_controleur.modele().alerte(), std::nullopt);
        EXPECT_EQ(m_controleur.detecteur().renvois[QStringLiteral("disque")], avant + 1);
    }
}

TEST_F(Pages, ExaminingBringsTheWindowThenItsPageAndRests)
{
    EXPECT_EQ(V5HudPanelController::fenetrePrincipale(), &m_principale);
    ASSERT_TRUE(montrerLAlerteDuDisque());
    m_controleur.modele().setGeste(V5HudGeste::ouvert);
    m_controleur.action(QStringLiteral("Examiner"), m_controleur.modele().presentation());
    EXPECT_EQ(m_controleur.modele().alerte(), std::nullopt);
    EXPECT_EQ(m_controleur.modele().geste(), V5HudGeste::repos);
    EXPECT_TRUE(m_pages.isEmpty());  // a turn later
    tourner();
    EXPECT_EQ(m_pages, QStringList{QStringLiteral("nav.storage")});
    // Uses count rather than indexing, which would insert the very entry whose absence is being
    // checked.
    EXPECT_EQ(m_controleur.detecteur().renvois.count(QStringLiteral("disque")), 0);  // not counted
}

TEST_F(Pages, SeeingTheAlertOpensNothing)
{
    m_principale.hide();
    m_controleur.modele().setGeste(V5HudGeste::survol);
    // No alert is raised in this test; the model's flags are set directly, and the label only has
    // to change them. It marks the panel as lying under the alert, the state from which a
    // dismissal leaves the panel open.
    m_controleur.modele().setAlerteDiscrete(true);
    m_controleur.action(QStringLiteral("Voir l’alerte"), m_controleur.modele().presentation());
    tourner();
    EXPECT_EQ(m_controleur.modele().geste(), V5HudGeste::survol);
    EXPECT_FALSE(m_controleur.modele().alerteDiscrete());
    EXPECT_TRUE(m_controleur.modele().panneauSousLAlerte());
    EXPECT_FALSE(m_principale.isVisible());
    EXPECT_TRUE(m_pages.isEmpty());
}

TEST_F(Pages, PageLinksOpenTheirPagesAndOtherLabelsOnlyTheWindow)
{
    struct Cas {
        const char16_t* etiquette;
        QStringList pages;
    };
    // Labels are matched exactly, including case: "voir stockage" asks for no page, yet it still
    // brings the window back and puts the panel at rest.
    const std::vector<Cas> cas{
        {u"Voir Stockage", {QStringLiteral("nav.storage")}},
        {u"Voir l’Aperçu", {QStringLiteral("nav.overview")}},
        {u"Voir Statistiques", {QStringLiteral("nav.statistics")}},
        {u"voir stockage", {}},
    };
    for (const Cas& c : cas) {
        const QString texte = QString::fromUtf16(c.etiquette);
        SCOPED_TRACE(texte.toStdString());
        // Pages and visibility are reset for each case, so that the results can't come from the
        // previous label.
        m_pages.clear();
        m_principale.hide();
        m_controleur.modele().setGeste(V5HudGeste::ouvert);
        m_controleur.action(texte, m_controleur.modele().presentation());
        tourner();
        EXPECT_EQ(m_pages, c.pages);
        EXPECT_TRUE(m_principale.isVisible());
        EXPECT_EQ(m_controleur.modele().geste(), V5HudGeste::repos);
    }
}

TEST_F(Pages, AClosedMainWindowIsReopenedBeforeItsPageIsAskedFor)
{
    m_principale.close();
    // Establishes that the window really is hidden, so the visibility recorded below must come
    // from the reopening.
    ASSERT_FALSE(m_principale.isVisible());
    V5HudPanelController::ramenerLaFenetre(OrvanelModule::statistics);
    tourner();
    EXPECT_EQ(m_pages, QStringList{QStringLiteral("nav.statistics")});
    // A single true means that one request arrived and that the window was already visible by
    // then.
    EXPECT_EQ(m_visibleALaPage, std::vector<bool>{true});
}

TEST_F(Pages, ClearingTheShelfEmptiesIt)
{
    // The shelf is declared before the controller that receives its address, so it is destroyed
    // after it.
    V5Etagere etagere(m_reglages, m_horloge,
                      V5Etagere::Environnement{
                          .vignette = [](const QString&, int) { return std::optional<QImage>(); },
                          .lancer = [](std::function<void()> travail) { travail(); },
                          .iconeDuBureau = [](const QString&, int) { return QImage(); },
                      });
    V5HudPanelController controleur(m_reglages, m_horloge, m_fabrique);
    controleur.setSourcesObservees({.etagere = &etagere});
    etagere.poser({QUrl::fromLocalFile(QString::fromStdString(m_home.write("home/a.txt", "a").string()))});
    // Without this check, a shelf that never accepted the file would pass the final test for
    // emptiness.
    ASSERT_EQ(etagere.contenu().fichiers.size(), 1);
    controleur.action(QStringLiteral("Tout retirer"), controleur.modele().presentation());
    EXPECT_TRUE(etagere.contenu().fichiers.isEmpty());
}

}  // namespace
