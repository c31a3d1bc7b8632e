/*
 * Switches the notch panel on and off and keeps its model in step with its surroundings while it
 * is on. afficher fills the model from the sources the factory supplies, then subscribes to the
 * front application, the screens, the workspaces and the settings; cacher ends those subscriptions
 * and clears the detector's running times. Changes of screen, workspace or relevant setting end in
 * demanderUnePose, which queues a named reason unless the panel is off. The observer methods may
 * be called again without subscribing twice, and the factory's answers are tested for null before
 * use.
 */
#include "V5HudPanelController.h"

#include "Defaults/Defaults.h"
#include "Desktop/ActiveApplicationWatch.h"
#include "HUD/V5ArretDeLaChouette.h"
#include "HUD/V5CoquilleEncoche.h"
#include "HUD/V5EcranPorteur.h"
#include "HUD/V5Trace.h"
#include "Screens/DesktopScreens.h"
#include "XPC/AgentConnection.h"

#include <charconv>
#include <string>

namespace {

// A coordinate as the trace writes it: the shortest exact digits, always with a decimal point ("1440.0").
std::string coordonnee(double valeur)
{
    char tampon[64];
    const auto [fin, erreur] = std::to_chars(tampon, tampon + sizeof tampon, valeur);
    if (erreur != std::errc()) return "nan";
    std::string texte(tampon, fin);
    // Whole values come out of to_chars without a point, so 1440 becomes "1440.0". An exponent
    // ("1e+05") is left alone, and the search for "n" spares "inf" and "nan".
    if (texte.find_first_of(".en") == std::string::npos) texte += ".0";
    return texte;
}

std::string cadre(const QRectF& r)
{
    return "(" + coordonnee(r.x()) + ", " + coordonnee(r.y()) + ", " + coordonnee(r.width()) + ", " +
           coordonnee(r.height()) + ")";
}

}  // namespace

V5HudPanelController::V5HudPanelController(Defaults& reglages, const Clock& horloge, V5FabriqueDeLEncoche& fabrique,
                                           QObject* parent)
    : QObject(parent), m_reglages(reglages), m_horloge(horloge), m_fabrique(fabrique),
      m_modele(std::make_unique<V5HudModele>(reglages, horloge)),
      m_moduleDeLaCoquille(V5CoquilleEncoche::lire(reglages))
{}

V5HudPanelController::~V5HudPanelController() = default;

void V5HudPanelController::trace(std::string_view message) { V5Trace::ecrire(message); }

// Folds two cases into one empty answer: no media source at all, and a source with nothing
// playing.
std::optional<V5Media> V5HudPanelController::mediaCourant() const
{
    if (V5FabriqueDeLEncoche::Media* media = m_fabrique.media()) return media->courant();
    return std::nullopt;
}

void V5HudPanelController::afficher(AgentConnection& connection)
{
    // Must come before the rest: demanderUnePose drops every request while this flag is set,
    // including the one that ends this method.
    m_eteint = false;
    m_connection = &connection;

    // No screen of this system reports a camera housing: the panel takes the no-notch path wherever it goes.
    m_modele->setAUneEncoche(false);
    trace("afficher — encoche=false média=true");

    // The source is started before it is asked for its current record on the next line.
    if (V5FabriqueDeLEncoche::Media* media = m_fabrique.media()) media->demarrer();
    m_modele->setAUnLecteur(mediaCourant().has_value());
    if (V5FabriqueDeLEncoche::Etagere* etagere = m_fabrique.etagere())
        m_modele->setFichiersPoses(etagere->nombreDeFichiers());
    m_silencesRelus = true;

    if (V5FabriqueDeLEncoche::Chouette* chouette = m_fabrique.chouette()) {
        // The callback is held outside this object, so it keeps a QPointer, which turns null when
        // the controller is destroyed, instead of a bare this.
        chouette->surArreter([moi = QPointer<V5HudPanelController>(this)] {
            if (moi) moi->arreterLaChouette();
        });
    }

    observerLePremierPlan();
    observerLesEcrans();
    observerLesEspaces();
    observerLesReglages();
    demanderUnePose(QStringLiteral("afficher@1"));
}

void V5HudPanelController::cacher()
{
    // Raised first, so that any request arriving during the shutdown below is refused; the queue
    // is then emptied of those already made.
    m_eteint = true;
    m_poseProgrammee = false;
    m_demandesDePose.clear();

    // The detector forgets when things started; silences, dismissal counts and levels stay.
    m_detecteur.depuis.clear();
    m_detecteur.calmeDepuis.clear();
    m_detecteur.aggraveDepuis.clear();
    m_detecteur.enCours.reset();
    m_detecteur.montres.clear();

    if (V5FabriqueDeLEncoche::Media* media = m_fabrique.media()) media->arreter();
    m_modele->setGeste(V5HudGeste::repos);
    desarmer();
}

void V5HudPanelController::desarmer()
{
    // The front application has only a flag to lower, since its watch stays registered. The other
    // three are context objects: destroying one ends the connections or watch bound to it, and its
    // null pointer lets the matching observer method subscribe again.
    m_surLePremierPlan = false;
    m_surLesEspaces.reset();
    m_surLesEcrans.reset();
    m_surLesReglages.reset();
}

void V5HudPanelController::arreterLaChouette()
{
    // The running task is asked to stop even when the factory has no owl; only the change of
    // displayed state needs one.
    if (m_tacheDeLaChouette) m_tacheDeLaChouette->request_stop();
    m_tacheDeLaChouette.reset();
    V5FabriqueDeLEncoche::Chouette* chouette = m_fabrique.chouette();
    if (!chouette) return;
    const V5EtatDeLaChouette avant = chouette->etat();
    const V5EtatDeLaChouette apres = V5ArretDeLaChouette::apresArret(avant);
    // Writes only a real change, so stopping an answer that apresArret leaves as it was does not
    // touch the workshop.
    if (apres != avant) chouette->changerLEtat(apres);
}

void V5HudPanelController::demanderUnePose(const QString& raison)
{
    // Requests made while the panel is off are lost, not kept for later; afficher adds its own
    // when the panel returns.
    if (m_eteint) return;
    m_demandesDePose.append(raison);
}

void V5HudPanelController::observerLesEcrans()
{
    if (m_surLesEcrans) return;
    DesktopScreens* ecrans = m_fabrique.ecrans();
    // Created even without a screen source, because its presence is what marks this observer as
    // already set up.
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
    // Without a chosen screen, a 1440 × 900 rectangle at the origin stands in. The rectangle
    // serves the trace line only; nothing is placed from it here.
    const QRectF surface = ecran ? ecran->frame : QRectF(0, 0, 1440, 900);
    trace("écrans changés — encoche=false cadre=" + cadre(surface));
    m_modele->setAUneEncoche(false);
    demanderUnePose(QStringLiteral("ecrans@1"));
}

void V5HudPanelController::observerLesEspaces()
{
    if (m_surLesEspaces) return;
    m_surLesEspaces = std::make_unique<QObject>();
    if (V5FabriqueDeLEncoche::Espaces* espaces = m_fabrique.espaces()) {
        // The context object bounds the watch: the source reports until it is destroyed, which
        // desarmer does.
        espaces->surveiller(m_surLesEspaces.get(), [moi = QPointer<V5HudPanelController>(this)] {
            if (moi) moi->demanderUnePose(QStringLiteral("espaces@1"));
        });
    }
}

void V5HudPanelController::observerLePremierPlan()
{
    if (m_surLePremierPlan) return;
    m_surLePremierPlan = true;
    ActiveApplicationWatch* premierPlan = m_fabrique.premierPlan();
    // m_premierPlanBranche is not lowered by desarmer, so showing, hiding and showing again
    // registers one handler, not two. The other flag, raised above, says whether that handler is
    // currently wanted.
    if (!premierPlan || m_premierPlanBranche) return;
    m_premierPlanBranche = true;
    // The snapping state's re-reading joins this handler with the snapping module's actions.
    premierPlan->watch(this, [moi = QPointer<V5HudPanelController>(this)](const ActiveApplication&) {
        if (!moi || !moi->m_surLePremierPlan) return;
    });
}

void V5HudPanelController::observerLesReglages()
{
    if (m_surLesReglages) return;
    // Reads once before connecting, since the signal reports only later changes and the model
    // would otherwise keep its earlier choices until one came.
    relireLesChoixDeLEncoche();
    m_surLesReglages = std::make_unique<QObject>();
    connect(&m_reglages, &Defaults::changed, m_surLesReglages.get(),
            [moi = QPointer<V5HudPanelController>(this)](const QString&) {
                if (moi) moi->relireLesChoixDeLEncoche();
            });
}

void V5HudPanelController::relireLesChoixDeLEncoche()
{
    const V5ChoixDesModules choix = V5ChoixDesModules::lire(m_reglages);
    const V5MinuteurDurees durees = V5MinuteurDurees::lire(m_reglages);
    const bool secondChiffre = m_reglages.boolValue("orvanel.hud.secondChiffre").value_or(false);
    // The change signal's key is ignored by the handler, so this comparison decides whether
    // anything relevant moved. Without it, each unrelated setting would queue a new pose.
    if (m_modele->modules() == choix && m_modele->dureesDuMinuteur() == durees &&
        m_modele->secondChiffreActif() == secondChiffre)
        return;
    m_modele->setModules(choix);
    m_modele->setDureesDuMinuteur(durees);
    m_modele->setSecondChiffreActif(secondChiffre);
    // A removed media module clears the player flag even while something is playing; otherwise the
    // flag follows the source.
    const bool mediasRetires = choix.retires().count(V5ModuleDeLEncoche::medias) > 0;
    m_modele->setAUnLecteur(!mediasRetires && mediaCourant().has_value());
    demanderUnePose(QStringLiteral("relireLesChoixDeLEncoche@1"));
}

V5ModuleDeLEncoche V5HudPanelController::moduleAffiche() const
{
    // Gathers the modules that have something to show: a current media record, at least one
    // shelved file, or a timer in the model. V5CoquilleEncoche then combines this set with the
    // active modules and the stored choice.
    std::set<V5ModuleDeLEncoche> avecContenu;
    if (mediaCourant()) avecContenu.insert(V5ModuleDeLEncoche::medias);
    if (V5FabriqueDeLEncoche::Etagere* etagere = m_fabrique.etagere(); etagere && etagere->nombreDeFichiers() > 0)
        avecContenu.insert(V5ModuleDeLEncoche::etagere);
    if (m_modele->minuteur()) avecContenu.insert(V5ModuleDeLEncoche::minuteur);
    const std::vector<V5ModuleDeLEncoche> actifs = m_modele->modules().actifs();
    const std::vector<V5ModuleDeLEncoche> offerts =
        V5CoquilleEncoche::visibles(actifs, avecContenu, m_moduleDeLaCoquille);
    return V5CoquilleEncoche::courant(m_moduleDeLaCoquille, offerts, actifs);
}
