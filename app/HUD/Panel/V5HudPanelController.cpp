/*
 * Shows and hides the notch panel, decides where and how large it stands, and keeps the watches
 * that call for a new placement. A request enters through demanderUnePose, which gathers those of
 * one event-loop turn. It goes on to replacerMaintenant, which picks the screen, checks for a
 * full-screen window and computes the frames, then to poser, which moves and redraws the window.
 * m_eteint cuts this path while the panel is hidden, so afficher clears it before anything else
 * and cacher sets it first. Watches and timers hang on QObject contexts held in members: resetting
 * the member cancels the work and lets the watch be armed again.
 */
#include "V5HudPanelController.h"

#include "Defaults/Defaults.h"
#include "Desktop/ActiveApplicationWatch.h"
#include "HUD/Owl/V5ArretDeLaChouette.h"
#include "Design/V5/State/V5FeatureFlag.h"
#include "HUD/State/V5CoquilleEncoche.h"
#include "Desktop/ClientWindowList.h"
#include "HUD/Panel/V5EcranPorteur.h"
#include "HUD/Panel/V5PlaceDansLaBarre.h"
#include "HUD/Panel/V5PleinEcran.h"
#include "HUD/Agenda/V5SourceAgenda.h"
#include "V5MediaRemote.h"
#include "Trace/V5Trace.h"
#include "Screens/DesktopScreens.h"
#include "XPC/AgentConnection.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>
#include <charconv>
#include <string>
#include <utility>

namespace {

// A coordinate as the trace writes it: the shortest exact digits, always with a decimal point ("1440.0").
std::string coordonnee(double valeur)
{
    // The shortest round-trip form of a double takes at most 24 characters, so 64 leaves ample
    // room and the error branch is a fallback.
    char tampon[64];
    const auto [fin, erreur] = std::to_chars(tampon, tampon + sizeof tampon, valeur);
    if (erreur != std::errc()) return "nan";
    std::string texte(tampon, fin);
    // The search for 'e' and 'n' keeps the suffix off texts that are not plain integers: "1440"
    // becomes "1440.0", while "1e+20", "inf" and "nan" stay as they are.
    if (texte.find_first_of(".en") == std::string::npos) texte += ".0";
    return texte;
}

// The expanded state is written "detail", the word the debug setting for the staged state also
// uses, not the enumerator's name.
std::string etatEcrit(V5HudEtat etat)
{
    switch (etat) {
    case V5HudEtat::repos: return "repos";
    case V5HudEtat::deplie: return "detail";
    case V5HudEtat::alerte: return "alerte";
    case V5HudEtat::depot: return "depot";
    }
    return "repos";
}

std::string cadre(const QRectF& r)
{
    return "(" + coordonnee(r.x()) + ", " + coordonnee(r.y()) + ", " + coordonnee(r.width()) + ", " +
           coordonnee(r.height()) + ")";
}

}  // namespace

// The stored shell module and weather choice are read here, once. No window is made yet: the first
// placement that reaches poser asks the factory for it.
V5HudPanelController::V5HudPanelController(Defaults& reglages, const Clock& horloge, V5FabriqueDeLEncoche& fabrique,
                                           QObject* parent)
    : QObject(parent), m_reglages(reglages), m_horloge(horloge), m_fabrique(fabrique),
      m_modele(std::make_unique<V5HudModele>(reglages, horloge)),
      m_moduleDeLaCoquille(V5CoquilleEncoche::lire(reglages)), m_reglageMeteo(V5ReglageMeteo::lire(reglages))
{}

// The contexts are members, so their timers and connections end with the controller. Callbacks
// handed to objects of the factory, which may live longer, hold a QPointer and then do nothing.
V5HudPanelController::~V5HudPanelController() = default;

void V5HudPanelController::trace(std::string_view message) { V5Trace::ecrire(message); }

std::optional<V5Media> V5HudPanelController::mediaCourant() const
{
    std::optional<V5Media> courant;
    if (V5FabriqueDeLEncoche::Media* media = m_fabrique.media()) courant = media->courant();
    // Without one from the factory, the now-playing source the panel watches.
    else if (m_sources.media)
        courant = m_sources.media->media();
    // The staged track is the last resort. It also applies when the factory has a media source
    // that plays nothing, since the watched source is asked only when the factory has none.
    return courant ? courant : mediaDeControle();
}

void V5HudPanelController::afficher(AgentConnection& connection)
{
    // Must come before the steps below: some of them ask for a placement, and demanderUnePose
    // drops requests while this flag is set.
    m_eteint = false;
    m_connection = &connection;

    // No screen of this system reports a camera housing: the panel takes the no-notch path wherever it goes.
    m_modele->setAUneEncoche(false);
    trace("afficher — encoche=false média=true");

    if (V5FabriqueDeLEncoche::Media* media = m_fabrique.media()) media->demarrer();
    // Read after the source has been started, so that an item it already holds counts.
    m_modele->setAUnLecteur(mediaCourant().has_value());
    m_modele->setFichiersPoses(fichiersSurLEtagere());
    // The silences and counts are restored before observer() subscribes, so the first sample meets
    // a detector that already knows what the user dismissed.
    relireLaMemoireDAlerte();

    brancherLaFenetreDeTexte();
    if (V5FabriqueDeLEncoche::Chouette* chouette = m_fabrique.chouette()) {
        chouette->surArreter([moi = QPointer<V5HudPanelController>(this)] {
            if (moi) moi->arreterLaChouette();
        });
    }

    observer(connection);
    appliquerEtatDeControle();
    appliquerLaChouetteDeControle();
    montrerLaMeteo();
    observerLesNotifications();
    observerLePremierPlan();
    observerLesEcrans();
    observerLesEspaces();
    observerLesReglages();
    armerLeMinuteur();
    armerLeVerrou();
    armerLeClavier();
    armerLeBattementDeLaBande();
    // On a first showing, a step above may already have placed the panel, because requests run at
    // once while no window exists. This one is then queued and takes in whatever those steps
    // changed afterwards.
    demanderUnePose(QStringLiteral("afficher@1"));
}

void V5HudPanelController::cacher()
{
    // Set before the teardown, so that a placement requested while things stop is dropped instead
    // of bringing the window back.
    m_eteint = true;
    // Turns a queued placement into a no-op. If the panel is hidden and shown again within one
    // turn, two calls are queued: the first serves the new requests and the second finds the flag
    // down and returns.
    m_poseProgrammee = false;
    m_demandesDePose.clear();
    // Dropping the context cancels the pending shrink. Its target goes too, since poser does not
    // arm a shrink whose target is already awaited.
    m_retrecissement.reset();
    m_repliAttendu.reset();
    m_repliParSortie = false;

    // The detector forgets when things started; silences, dismissal counts and levels stay.
    m_detecteur.depuis.clear();
    m_detecteur.calmeDepuis.clear();
    m_detecteur.aggraveDepuis.clear();
    m_detecteur.enCours.reset();
    m_detecteur.montres.clear();

    if (m_panneau) {
        m_panneau->setAccepteLeClavier(false);
        m_panneau->masquer();
    }
    if (V5FabriqueDeLEncoche::Media* media = m_fabrique.media()) media->arreter();
    // The next showing starts folded, whatever the panel was doing when it was hidden.
    m_modele->setGeste(V5HudGeste::repos);
    // With the context gone observe() is false again, so the next showing subscribes afresh.
    m_abonnements.reset();
    if (m_sources.agenda) m_sources.agenda->arreter();
    desarmer();
}

// The arming methods return early while their context exists, so a context left standing here
// would keep its watch from being set up again at the next showing.
void V5HudPanelController::desarmer()
{
    desarmerLeVerrou();
    desarmerLeClavier();
    arreterLaMeteo();
    m_veilleNotifications.reset();
    m_veilleDeLaGrace.reset();
    m_veilleDeLaBande.reset();
    m_veilleDuBienEtre.reset();
    desarmerLesHorloges();
    m_intention.reset();
    m_fermeture.reset();
    m_repliDiffere.reset();
    m_veilleDePleinEcran.reset();
    // The activation watch stays installed. Lowering this flag makes its callback return without
    // reading anything, and m_premierPlanBranche remembers not to install a second one.
    m_surLePremierPlan = false;
    m_surLesEspaces.reset();
    m_surLesEcrans.reset();
    m_surLesReglages.reset();
}

void V5HudPanelController::arreterLaChouette()
{
    // This only raises the stop flag; the request ends when it next looks at its token. The token
    // shares ownership of the stop state, so dropping the source right after is fine.
    if (m_tacheDeLaChouette) m_tacheDeLaChouette->request_stop();
    m_tacheDeLaChouette.reset();
    V5FabriqueDeLEncoche::Chouette* chouette = m_fabrique.chouette();
    if (!chouette) return;
    const V5EtatDeLaChouette avant = chouette->etat();
    const V5EtatDeLaChouette apres = V5ArretDeLaChouette::apresArret(avant);
    // The state is written only when stopping changes it, so a stop with nothing running leaves
    // the owl's state alone.
    if (apres != avant) chouette->changerLEtat(apres);
}

void V5HudPanelController::demanderUnePose(const QString& raison)
{
    if (m_eteint) return;
    // This path lasts as long as there is no window. If a full-screen window makes the panel
    // withdraw before its first placement, no window is made and later requests also run at once.
    if (!m_panneau) {
        replacerMaintenant(raison);
        return;
    }
    // The reasons end up in one trace origin: the first in full, then the number of others.
    // "ecrans@1", "espaces@1" and "relireLesMenus@1" in the same turn give one placement traced as
    // "ecrans@1+2".
    m_demandesDePose.append(raison);
    if (m_poseProgrammee) return;
    m_poseProgrammee = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_poseProgrammee) return;  // a hide came first
            m_poseProgrammee = false;
            // The flag is lowered and the list emptied before placing, so a request made during
            // the placement queues a new call instead of being lost with the old ones.
            const QStringList demandes = std::exchange(m_demandesDePose, {});
            if (demandes.isEmpty()) return;
            QString origine = demandes.front();
            if (demandes.size() > 1) origine += QLatin1Char('+') + QString::number(demandes.size() - 1);
            replacerMaintenant(origine);
        },
        Qt::QueuedConnection);
}

V5HudEcran V5HudPanelController::ecranPorteur() const
{
    V5HudEcran ecran;  // 1440 × 900 without a screen
    DesktopScreens* ecrans = m_fabrique.ecrans();
    if (const std::optional<DesktopScreen> choisi =
            ecrans ? V5EcranPorteur::choisir(*ecrans, m_reglages) : std::nullopt) {
        ecran.cadre = choisi->frame;
        ecran.visible = choisi->visibleFrame;
    }
    return ecran;
}

void V5HudPanelController::replacerMaintenant(const QString& origine)
{
    // Checked again here because this method can be called directly, without passing through
    // demanderUnePose.
    if (m_eteint) return;
    DesktopScreens* ecrans = m_fabrique.ecrans();
    // Stays at none when no screen can be chosen; the panel then never withdraws and is placed on
    // the default screen of ecranPorteur.
    V5PleinEcran::Couverture couvert = V5PleinEcran::Couverture::aucune;
    if (const std::optional<DesktopScreen> choisi =
            ecrans ? V5EcranPorteur::choisir(*ecrans, m_reglages) : std::nullopt) {
        couvert = estEnPleinEcran(*choisi);
        if (V5PleinEcran::seRetire(couvert, V5PleinEcran::choisie(m_reglages), mediaCourant().has_value())) {
            if (m_panneau && m_panneau->estVisible()) trace("retrait par=" + origine.toStdString());
            if (m_panneau) m_panneau->masquer();
            // Nothing was placed, so the rest band and drawn shape keep their values from the last
            // placement. The watch asks again every 1.2 s, which brings the panel back even if no
            // event tells of the end of full screen.
            demarrerLaVeilleDePleinEcran();
            return;
        }
    }
    // From here on the panel will be shown, so the periodic check has nothing left to wait for.
    m_veilleDePleinEcran.reset();

    const V5HudEcran ecran = ecranPorteur();
    m_modele->setAUneEncoche(V5HudGeometrie::aUneEncoche(ecran));

    const V5HudPresentation p = m_modele->presentation();
    // A folded panel must not go on taking keystrokes, whichever way it was folded.
    if (p.geste == V5HudGeste::repos && m_panneau && m_panneau->accepteLeClavier())
        m_panneau->setAccepteLeClavier(false);

    V5HudCadrage cadrage = this->cadrage(ecran);
    cadrage.flanc = flancDuRepos(p);
    const V5HudPlacement courant = V5HudGeometrie::placement(p, ecran, cadrage);
    // The surface's outline: tighter corners at rest, the same flare on each side.
    m_formeVoulue = V5NotchShape{p.etat() == V5HudEtat::repos ? 15.0 : 28.0, 11};
    // The rest frame is computed even while the panel is expanded: the pointer tests need the
    // band's place, and the surface needs the size of its rest content.
    const V5HudPlacement repos = V5HudGeometrie::placement(V5HudGeometrie::auRepos(p), ecran, cadrage);
    m_bandeAuRepos = repos.cadre;
    m_flancsPoses = std::pair(repos.flancGauche, repos.flancDroit);

    // Has to precede the stacking call below, since the first placement creates the window in
    // here.
    poser(courant, repos.tailleContenu(), ecran);
    // Staying over a full-screen window, the panel stands above it as a window of its own would.
    if (m_panneau)
        m_panneau->setAuDessusDe(
            couvert == V5PleinEcran::Couverture::pleinEcran && m_pleinEcranConnu ? m_pleinEcranConnu->fenetre : 0);
    trace("replacer par=" + origine.toStdString() + " etat=" + etatEcrit(p.etat()) + " cadre=" + cadre(courant.cadre) +
          " repos=" + coordonnee(repos.cadre.width()));
}

V5HudCadrage V5HudPanelController::cadrage(const V5HudEcran& ecran) const
{
    V5HudCadrage cadrage;
    cadrage.coquilleActive = V5FeatureFlag::coquilleEstActive(m_reglages);
    if (cadrage.coquilleActive) {
        // The expanded height depends on the module shown now, so a track, file or countdown that
        // changes moduleAffiche can also change the frame at the next placement.
        const V5ModuleDeLEncoche module = moduleAffiche();
        const V5AmpleurDuModule ampleur = m_modele->ampleurs().ampleur(module);
        cadrage.hauteurCoquille = V5CoquilleGeometrie::tailleDeployeeDansLeHud(ecran, module, ampleur).height();
    }
    return cadrage;
}

V5PleinEcran::Couverture V5HudPanelController::estEnPleinEcran(const DesktopScreen& ecran)
{
    const auto maintenant = m_horloge.steadyNow();
    // The steady clock keeps this age right when the wall clock is changed. An answer read at 0 s
    // still serves at 1.9 s; at 2.0 s the windows are read again.
    if (m_pleinEcranConnu && maintenant - m_pleinEcranConnu->lu < std::chrono::seconds(2))
        return m_pleinEcranConnu->couverture;
    ClientWindowList* liste = m_fabrique.fenetresDuBureau();
    const std::optional<std::vector<ClientWindow>> fenetres = liste ? liste->read() : std::nullopt;
    const double hauteur = hauteurDuPrincipal();
    // Both questions are put to the same window list, so the coverage and the full-screen window's
    // number describe the same moment.
    m_pleinEcranConnu = PleinEcranConnu{V5PleinEcran::occupe(ecran, hauteur, fenetres),
                                        V5PleinEcran::fenetrePleinEcran(ecran, hauteur, fenetres), maintenant};
    return m_pleinEcranConnu->couverture;
}

double V5HudPanelController::hauteurDuPrincipal() const
{
    DesktopScreens* ecrans = m_fabrique.ecrans();
    const std::vector<DesktopScreen> liste = ecrans ? ecrans->screens() : std::vector<DesktopScreen>{};
    // The windows' space starts at the top of the first screen.
    return liste.empty() ? 0 : liste.front().frame.y() + liste.front().frame.height();
}

void V5HudPanelController::garderAuPremierPlan()
{
    if (!m_panneau || !m_panneau->estVisible()) return;
    ClientWindowList* liste = m_fabrique.fenetresDuBureau();
    std::optional<std::vector<ClientWindow>> fenetres = liste ? liste->read() : std::nullopt;
    if (!fenetres) return;
    const QRectF cadre = m_panneau->cadre();
    // Flips the panel's frame from y up to y down. With a first screen 900 high, a panel at y 868
    // and 32 high gives 900 - (868 + 32) = 0, the top edge of the windows' space.
    const QRectF surLaRacine(cadre.x(), hauteurDuPrincipal() - (cadre.y() + cadre.height()), cadre.width(),
                             cadre.height());
    if (!V5PleinEcran::recouvert(surLaRacine, std::int32_t(QCoreApplication::applicationPid()), *fenetres)) {
        // Forgetting the stack while the panel is uncovered lets the same arrangement trigger a
        // raise again if it comes back later.
        m_pileDuRelevement.reset();
        return;
    }
    // fenetres holds a list at this point, so an empty memory never compares equal and the first
    // covering stack always leads to a raise.
    if (m_pileDuRelevement == fenetres) return;
    m_pileDuRelevement = std::move(fenetres);
    trace("relevé au premier plan");
    m_panneau->relever();
}

void V5HudPanelController::demarrerLaVeilleDePleinEcran()
{
    if (m_veilleDePleinEcran) return;
    m_veilleDePleinEcran = std::make_unique<QObject>();
    // Re-armed at each tick while the watch lives; dropping its context stops it.
    auto tic = std::make_shared<std::function<void()>>();
    *tic = [moi = QPointer<V5HudPanelController>(this), tic = std::weak_ptr(tic)] {
        if (!moi || !moi->m_veilleDePleinEcran) return;
        // The cached answer lives 2 s and a tick comes every 1.2 s, so without this a tick could
        // be answered from the reading before it.
        moi->m_pleinEcranConnu.reset();
        // The next tick is armed before the placement is asked for; if that placement shows the
        // panel, it drops the context and this timer with it.
        if (auto suivant = tic.lock())
            moi->m_horloge.callAfter(std::chrono::milliseconds(1200), moi->m_veilleDePleinEcran.get(), *suivant);
        moi->demanderUnePose(QStringLiteral("veilleDePleinEcran@1"));
    };
    m_horloge.callAfter(std::chrono::milliseconds(1200), m_veilleDePleinEcran.get(), *tic);
    // The function refers to itself through a weak pointer, as a shared one would form a cycle
    // that is never freed. This member is the lasting owner: without it the lock would fail at the
    // first tick and the watch would end there.
    m_ticDePleinEcran = tic;
}

void V5HudPanelController::poser(const V5HudPlacement& placement, const QSizeF& tailleRepos, const V5HudEcran& ecran)
{
    if (!m_panneau) {
        m_panneau = m_fabrique.fabriquerFenetre();
        if (m_panneau) brancherLeGlisser();
    }
    // The factory may give no window. The placement then stops here, and the next one tries again.
    if (!m_panneau) return;
    m_panneau->setForme(m_formeVoulue);
    m_panneau->setSurTouche([moi = QPointer<V5HudPanelController>(this)](V5ToucheDeLEncoche commande) {
        if (moi) moi->touche(commande);
    });

    const QRectF cible = placement.cadre;
    const QRectF actuel = m_panneau->cadre();
    // Both can be true at once. Going from 400 × 200 to 600 × 100, centred on the same top edge,
    // the window first takes the union, 600 × 200, and comes down to 600 × 100 when the delayed
    // shrink is applied.
    const bool retrecit = cible.width() < actuel.width() || cible.height() < actuel.height();
    const bool grandit = cible.width() > actuel.width() || cible.height() > actuel.height();
    // A target no smaller than the window cancels a pending shrink. Reopening during the delay
    // often finds the window still at its large size, and then no move is needed.
    if (!retrecit) {
        m_retrecissement.reset();
        m_repliParSortie = false;
        m_repliAttendu.reset();
        if (actuel != cible) {
            trace("  setFrame immédiat " + coordonnee(actuel.width()) + "→" + coordonnee(cible.width()));
            m_panneau->setCadre(cible);
        }
    } else if (grandit) {
        // Nothing is clipped while the shrink waits.
        m_panneau->setCadre(actuel.united(cible));
    }
    // This is the target, not the window's frame: during the delay the window is larger than the
    // shape drawn in it, and pointer tests on the shape must follow the drawing.
    m_formeDessinee = cible;
    m_panneau->setSurface(vue(placement, tailleRepos, ecran));
    if (m_surReleve) m_surReleve();

    // A repeated placement with the same target leaves the running delay alone; restarting it each
    // time would keep putting the shrink off. A different target replaces the context, which
    // cancels the older timer.
    if (retrecit && m_repliAttendu != cible) {
        m_repliAttendu = cible;
        trace("  repli DIFFÉRÉ " + coordonnee(actuel.width()) + "→" + coordonnee(cible.width()));
        m_retrecissement = std::make_unique<QObject>();
        m_horloge.callAfter(std::chrono::milliseconds(420), m_retrecissement.get(),
                            [moi = QPointer<V5HudPanelController>(this)] {
                                if (moi) moi->appliquerLeRepli();
                            });
    }
    // Also brings back a window hidden by cacher or by a full-screen withdrawal, after its new
    // surface has been set.
    if (!m_panneau->estVisible()) m_panneau->montrer();
}

void V5HudPanelController::appliquerLeRepli()
{
    if (!m_repliAttendu || !m_panneau) return;
    // Copied because the optional is emptied below, before the end of the method.
    const QRectF cible = *m_repliAttendu;
    trace("  … repli APPLIQUÉ → " + coordonnee(cible.width()));
    m_panneau->setCadre(cible);
    m_repliAttendu.reset();
    // The timer's context goes once its call returns, not during it.
    if (m_retrecissement) m_retrecissement.release()->deleteLater();
    const bool parSortie = std::exchange(m_repliParSortie, false);
    // A pointer still on the folded band starts a new hover.
    if (parSortie && m_modele->geste() == V5HudGeste::repos) programmerLIntention();
}

void V5HudPanelController::observerLesEcrans()
{
    if (m_surLesEcrans) return;
    DesktopScreens* ecrans = m_fabrique.ecrans();
    // Made even when there is no screen list, so the watch counts as armed until desarmer drops
    // the context.
    m_surLesEcrans = std::make_unique<QObject>();
    if (!ecrans) return;
    connect(ecrans, &DesktopScreens::screensChanged, m_surLesEcrans.get(),
            [moi = QPointer<V5HudPanelController>(this)] {
                if (moi) moi->ecransChanges();
            });
}

void V5HudPanelController::ecransChanges()
{
    DesktopScreens* ecrans = m_fabrique.ecrans();
    const std::optional<DesktopScreen> ecran = ecrans ? V5EcranPorteur::choisir(*ecrans, m_reglages) : std::nullopt;
    const QRectF surface = ecran ? ecran->frame : QRectF(0, 0, 1440, 900);
    trace("écrans changés — encoche=false cadre=" + cadre(surface));
    m_modele->setAUneEncoche(false);
    demanderUnePose(QStringLiteral("ecrans@1"));
}

void V5HudPanelController::observerLesEspaces()
{
    // One context carries both the spaces watch and the stacking watch, so desarmer ends the two
    // together.
    if (m_surLesEspaces) return;
    m_surLesEspaces = std::make_unique<QObject>();
    if (V5FabriqueDeLEncoche::Espaces* espaces = m_fabrique.espaces()) {
        espaces->surveiller(m_surLesEspaces.get(), [moi = QPointer<V5HudPanelController>(this)] {
            if (!moi) return;
            // Another space may hold a full-screen window, or the window here may have just turned full screen:
            // the last answer no longer stands.
            moi->m_pleinEcranConnu.reset();
            moi->demanderUnePose(QStringLiteral("espaces@1"));
        });
    }
    // A bar clicked, a window raised: the panel keeps the front it was shown at.
    m_fabrique.surveillerLEmpilement(m_surLesEspaces.get(), [moi = QPointer<V5HudPanelController>(this)] {
        if (moi) moi->garderAuPremierPlan();
    });
}

void V5HudPanelController::observerLePremierPlan()
{
    if (m_surLePremierPlan) return;
    m_surLePremierPlan = true;
    ActiveApplicationWatch* premierPlan = m_fabrique.premierPlan();
    // At a later showing the watch is already installed and the flag above is enough to wake it;
    // the read at the end runs only on the pass that installs it.
    if (!premierPlan || m_premierPlanBranche) return;
    m_premierPlanBranche = true;
    // Each activation may change the snapping state, the menus and the applications that can be snapped.
    premierPlan->watch(this, [moi = QPointer<V5HudPanelController>(this)](const ActiveApplication&) {
        if (!moi || !moi->m_surLePremierPlan) return;
        moi->relireLAccrochage();
    });
    relireLAccrochage();
}

void V5HudPanelController::relireLesMenus()
{
    V5PlaceDansLaBarre::relireLesMenus([moi = QPointer<V5HudPanelController>(this)] {
        if (!moi) return;
        DesktopScreens* ecrans = moi->m_fabrique.ecrans();
        // The answer comes later, when the screens may have changed; without a chosen screen the
        // previous measure is kept and no placement is asked for.
        if (!ecrans || !V5EcranPorteur::choisir(*ecrans, moi->m_reglages)) return;
        moi->m_demiLargeurDeLaBarre = moi->demiLargeurSurLEcranChoisi();
        // The trace drops the fraction: a half-width of 212.7 is written 212.
        trace("menus relus demi=" + (moi->m_demiLargeurDeLaBarre
                                         ? std::to_string(static_cast<long long>(*moi->m_demiLargeurDeLaBarre))
                                         : std::string("nil")));
        moi->demanderUnePose(QStringLiteral("relireLesMenus@1"));
    });
}

void V5HudPanelController::observerLesReglages()
{
    if (m_surLesReglages) return;
    relireLesChoixDeLEncoche();
    m_surLesReglages = std::make_unique<QObject>();
    // The changed key is ignored. Any setting triggers the read, and the comparison in
    // relireLesChoixDeLEncoche keeps unrelated ones from moving the panel.
    connect(&m_reglages, &Defaults::changed, m_surLesReglages.get(),
            [moi = QPointer<V5HudPanelController>(this)](const QString&) {
                if (moi) moi->relireLesChoixDeLEncoche();
            });
}

void V5HudPanelController::relireLesChoixDeLEncoche()
{
    const V5ChoixDesModules choix = V5ChoixDesModules::lire(m_reglages);
    const V5MinuteurDurees durees = V5MinuteurDurees::lire(m_reglages);
    // A switch that was never stored counts as off.
    const bool secondChiffre = m_reglages.boolValue("orvanel.hud.secondChiffre").value_or(false);
    if (m_modele->modules() == choix && m_modele->dureesDuMinuteur() == durees &&
        m_modele->secondChiffreActif() == secondChiffre)
        return;
    m_modele->setModules(choix);
    m_modele->setDureesDuMinuteur(durees);
    m_modele->setSecondChiffreActif(secondChiffre);
    // Removing the media module outweighs a playing track: the model has a player only when the
    // module is kept and there is a current item.
    const bool mediasRetires = choix.retires().count(V5ModuleDeLEncoche::medias) > 0;
    m_modele->setAUnLecteur(!mediasRetires && mediaCourant().has_value());
    demanderUnePose(QStringLiteral("relireLesChoixDeLEncoche@1"));
}

V5ModuleDeLEncoche V5HudPanelController::moduleAffiche() const
{
    // Worked out afresh at each call from a current track, at least one shelved file and a
    // countdown in the model, so the answer can change between two placements without any setting
    // being touched.
    std::set<V5ModuleDeLEncoche> avecContenu;
    if (mediaCourant()) avecContenu.insert(V5ModuleDeLEncoche::medias);
    if (fichiersSurLEtagere() > 0) avecContenu.insert(V5ModuleDeLEncoche::etagere);
    if (m_modele->minuteur()) avecContenu.insert(V5ModuleDeLEncoche::minuteur);
    const std::vector<V5ModuleDeLEncoche> actifs = m_modele->modules().actifs();
    const std::vector<V5ModuleDeLEncoche> offerts =
        V5CoquilleEncoche::visibles(actifs, avecContenu, m_moduleDeLaCoquille);
    return V5CoquilleEncoche::courant(m_moduleDeLaCoquille, offerts, actifs);
}
