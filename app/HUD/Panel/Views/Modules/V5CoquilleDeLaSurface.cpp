/*
 * Works out what the shell draws around the current module, and moves between a module's list, an
 * item's detail and the desk's edit mode. The free functions read a surface view and build from it
 * the module sets and the header: title, context text and one optional action. The navigation
 * class changes the shared view state instead, emitting its change signal first and only then
 * reporting whether a back gesture is possible. It has to be fed the current module, gesture and
 * back-request number through its observing method, because it acts on differences between two
 * calls.
 */
#include "V5CoquilleDeLaSurface.h"

#include "Design/V5/V5Format.h"
#include "HUD/Agenda/V5Agenda.h"
#include "HUD/Agenda/V5Calendrier.h"
#include "HUD/Media/V5MediaProgression.h"
#include "HUD/Media/V5ModuleMedias.h"
#include "HUD/Monitor/V5ModuleApercu.h"
#include "HUD/State/V5CoquilleEncoche.h"
#include "HUD/State/V5EtiquettesDeLEncoche.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace V5CoquilleDeLaSurface {

using M = V5ModuleDeLEncoche;

std::set<M> contenusDisponibles(const V5HudSurfaceView& s)
{
    std::set<M> contenu;
    if (s.media) contenu.insert(M::medias);
    if (!s.presentation.modules.retires().count(M::etagere)) contenu.insert(M::etagere);
    if (s.minuteur) contenu.insert(M::minuteur);
    return contenu;
}

Modules modules(const V5HudSurfaceView& s, const Defaults& reglages)
{
    Modules m;
    m.actifs = V5ChoixDesModules::lire(reglages).actifs();
    m.visibles = V5CoquilleEncoche::visibles(m.actifs, contenusDisponibles(s), s.moduleCourant);
    m.courant = V5CoquilleEncoche::courant(s.moduleCourant, m.visibles, m.actifs);
    // The active modules missing from the visible ones land here, so the two sets never overlap.
    for (const M module : m.actifs)
        if (std::find(m.visibles.begin(), m.visibles.end(), module) == m.visibles.end()) m.sansContenu.insert(module);
    return m;
}

std::optional<QString> titreDuDetail(M module, const V5HudSurfaceView& s, const V5EtapeDeNavigation& etape)
{
    // Nothing is returned outside a detail, and also when the id no longer matches an item, for
    // example after the opened event has left the agenda. The header then falls back on the
    // module's own title.
    if (etape.cas != V5EtapeDeNavigation::Cas::detail) return std::nullopt;
    const QString& id = etape.id;
    switch (module) {
    case M::calendrier:
        for (const V5EvenementDAgenda& e : s.agendaCalendrier.evenements)
            if (e.id == id) return e.titre;
        break;
    case M::taches:
        for (const V5TacheDAgenda& t : s.agendaTaches.taches)
            if (t.id == id) return t.titre;
        break;
    case M::notifications:
        if (s.notifications.cas != V5EtatDesNotifications::Cas::releve) break;
        for (const V5Notification& n : s.notifications.releve.lignes)
            if (n.id() == id) return n.titre;
        break;
    default: break;
    }
    return std::nullopt;
}

QString contexteMeteo(const V5EtatMeteo& etat)
{
    // A missing reading or a NaN or infinite temperature gives an empty context, so no broken
    // number reaches the header. The U+202F below is a narrow no-break space, which keeps the
    // number and its unit on one line.
    if (etat.cas != V5EtatMeteo::Cas::releve || !etat.releve || !std::isfinite(etat.releve->temperature)) return {};
    return V5Format::wholeNumber(etat.releve->temperature) + QChar(0x202F) + u"°C"_s;
}

namespace {
QString compte(std::int64_t n, const QString& un, const QString& plusieurs)
{
    // Zero gives an empty text rather than a count: 0 files show nothing, 1 gives "1 fichier", 3
    // gives "3 fichiers".
    if (n <= 0) return {};
    return n == 1 ? u"1 "_s + un : QString::number(n) + u' ' + plusieurs;
}
}  // namespace

QString contexteDuModule(M module, const V5HudSurfaceView& s, Date maintenant, const V5Calendrier& calendrier)
{
    switch (module) {
    case M::moniteur: return V5ModuleApercu::aSurveiller(s.vitaux, s.verdict.statut);
    case M::medias: {
        if (!s.media) return {};
        QStringList parties;
        if (const std::optional<QString> source = V5ModuleMedias::nomDeLaSource(*s.media)) parties << *source;
        // The position is shown only when the duration is known; otherwise the source name stands
        // alone. Joining a list leaves no stray separator when either part is absent.
        if (s.media->duree)
            if (const std::optional<double> position = s.media->position(maintenant))
                parties << V5MediaProgression::minutes(*position);
        return parties.join(u" · "_s);
    }
    case M::calendrier:
        if (s.agendaCalendrier.acces != V5AccesAgenda::accorde) return {};
        return V5Agenda::contexteDuCalendrier(s.agendaCalendrier.evenements, maintenant, calendrier);
    case M::taches:
        if (s.agendaTaches.acces != V5AccesAgenda::accorde) return {};
        return V5Agenda::contexteDesTaches(s.agendaTaches.taches, maintenant);
    case M::concentration: return s.pomodoro ? s.pomodoro->instant(maintenant).texte() : QString();
    case M::meteo: return contexteMeteo(s.meteoEtat);
    case M::etagere: return compte(s.fichiers.size(), u"fichier"_s, u"fichiers"_s);
    case M::appareils:
        return compte(std::count_if(s.appareilsBluetooth.begin(), s.appareilsBluetooth.end(),
                                    [](const V5Appareil& a) { return a.connecte(); }),
                      u"connecté"_s, u"connectés"_s);
    default: return {};
    }
}

std::optional<Action> actionDuModule(M module, const V5HudSurfaceView& s, bool enComposition)
{
    namespace E = V5EtiquettesDeLEncoche;
    using F = Action::Effet;
    switch (module) {
    case M::tableauDeBord:
        return Action{enComposition ? u"Terminé"_s : u"Composer"_s, enComposition, F::basculerLaComposition};
    case M::moniteur: return Action{E::texte(E::kVoirLApercu), false, F::etiquette};
    // The desktop's own calendar or reminders application, by its name; none installed: no button.
    case M::calendrier:
        if (s.agendaCalendrier.acces != V5AccesAgenda::accorde || !s.applicationDuCalendrier) return std::nullopt;
        return Action{u"Ouvrir "_s + *s.applicationDuCalendrier, false, F::calendrier};
    case M::taches:
        if (s.agendaTaches.acces != V5AccesAgenda::accorde || !s.applicationDesTaches) return std::nullopt;
        return Action{u"Ouvrir "_s + *s.applicationDesTaches, false, F::taches};
    case M::etagere:
        // Both labels carry the same effect, so the text alone tells the empty shelf from the
        // filled one.
        return Action{E::texte(s.fichiers.isEmpty() ? E::kVoirStockage : E::kToutRetirer), false, F::etiquette};
    // No page of the window shows screen time: the module links to none.
    case M::tempsDEcran: return std::nullopt;
    default: return std::nullopt;
    }
}

EnTete enTete(M courant, const V5HudSurfaceView& s, const V5EtapeDeNavigation& etape, bool enComposition,
              Date maintenant, const V5Calendrier& calendrier)
{
    EnTete e;
    e.glyphe = V5ModulesDeLEncoche::glyphe(courant);
    // A detail's header returns early with the back button and neither context nor action, since
    // those describe the whole module.
    if (etape.cas == V5EtapeDeNavigation::Cas::detail) {
        e.titre = titreDuDetail(courant, s, etape).value_or(V5ModulesDeLEncoche::titre(courant));
        e.retour = true;
        return e;
    }
    e.titre = V5ModulesDeLEncoche::titre(courant);
    e.contexte = contexteDuModule(courant, s, maintenant, calendrier);
    e.action = actionDuModule(courant, s, enComposition);
    return e;
}

}  // namespace V5CoquilleDeLaSurface

// The state is held by reference and must outlive this object. The starting value is read through
// it, so m_etat must be declared before m_dernier. The callback is not told this first value, only
// later changes.
V5NavigationDeLaCoquille::V5NavigationDeLaCoquille(V5EtatDeLaSurface& etat, std::function<void(bool)> surRetourPossible)
    : m_etat(etat), m_surRetourPossible(std::move(surRetourPossible)), m_dernier(retourPossible())
{}

bool V5NavigationDeLaCoquille::retourPossible() const
{
    return m_etat.navigation.etape.cas == V5EtapeDeNavigation::Cas::detail || m_etat.enComposition;
}

void V5NavigationDeLaCoquille::verifier()
{
    const bool possible = retourPossible();
    if (possible == m_dernier) return;
    // Stored before the callback runs, so a nested call from it compares with the new value and
    // does not report the same change again.
    m_dernier = possible;
    if (m_surRetourPossible) m_surRetourPossible(possible);
}

void V5NavigationDeLaCoquille::revenirALaListe(bool finirLaComposition)
{
    // Compared before the state is overwritten, so a reset that changes nothing emits no signal.
    // Leaving a detail with the edit mode kept on does emit, but the back gesture stays possible
    // and the callback stays quiet.
    const bool change =
        m_etat.navigation.etape.cas != V5EtapeDeNavigation::Cas::liste || (finirLaComposition && m_etat.enComposition);
    m_etat.navigation = V5PileDeNavigation{V5EtapeDeNavigation::liste()};
    if (finirLaComposition) m_etat.enComposition = false;
    if (change) emit m_etat.changed();
    verifier();
}

void V5NavigationDeLaCoquille::observer(V5ModuleDeLEncoche courant, V5HudGeste geste, std::int64_t demandeDeRetour)
{
    const Vu vu{courant, geste, demandeDeRetour};
    // The first call only records a baseline; without it, opening the surface would count as a
    // change and reset the navigation.
    if (!m_vu) {
        m_vu = vu;
        return;
    }
    const Vu avant = *m_vu;
    // Updated before any reset, so a listener that calls back in here is compared with the current
    // values.
    m_vu = vu;
    if (courant != avant.courant) revenirALaListe(true);
    if (geste != avant.geste && geste == V5HudGeste::repos) revenirALaListe(true);
    // Only a difference counts, not its size: going from 4 to 6 between two calls is one back
    // request.
    if (demandeDeRetour != avant.demandeDeRetour) {
        // One back request undoes one thing: the detail first, then the edit mode.
        if (m_etat.navigation.etape.cas == V5EtapeDeNavigation::Cas::liste) {
            if (m_etat.enComposition) {
                m_etat.enComposition = false;
                emit m_etat.changed();
            }
            verifier();
        } else {
            revenirALaListe(false);
        }
    }
}

void V5NavigationDeLaCoquille::retour() { revenirALaListe(false); }

void V5NavigationDeLaCoquille::choisir(V5ModuleDeLEncoche module,
                                       const std::function<void(V5ModuleDeLEncoche)>& surModule)
{
    // The list is restored before the callback, which therefore sees no leftover detail from the
    // previous module. The edit mode survives this step and ends once the observing method sees a
    // different module.
    revenirALaListe(false);
    if (surModule) surModule(module);
}

void V5NavigationDeLaCoquille::ouvrir(const QString& id)
{
    // An empty id is ignored. Any other replaces the whole stack, so opening a second detail from
    // a first still goes back straight to the list.
    if (id.isEmpty()) return;
    m_etat.navigation = V5PileDeNavigation{V5EtapeDeNavigation::detail(id)};
    emit m_etat.changed();
    verifier();
}

void V5NavigationDeLaCoquille::basculerLaComposition()
{
    m_etat.enComposition = !m_etat.enComposition;
    emit m_etat.changed();
    verifier();
}
