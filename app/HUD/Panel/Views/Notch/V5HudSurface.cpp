/*
 * Turns the panel's current value into what the QML view draws, and sends the user's gestures back
 * out. A placement replaces the whole value, feeds the module models, then emits the change
 * signals; bindings answer by calling the getters, which compute plain maps afresh from that
 * value, the view state and the clock. Module wirings are the exception, cached under a content
 * revision that placements and view state changes both advance. Gestures either change the
 * navigation here or go to the placement's action bundle, and do nothing when there is none. Two
 * self-renewing timers keep the running times and the resting band moving.
 */
#include "V5HudSurface.h"

#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "HUD/Pieces/V5EncreCoquille.h"
#include "HUD/State/V5EtiquettesDeLEncoche.h"
#include "HUD/Panel/V5ProfilOrvanel.h"
#include "HUD/Panel/Views/Notch/V5BandeDeRepos.h"
#include "HUD/Panel/Views/Notch/V5BandeauDIdentite.h"
#include "HUD/Panel/Views/Alerts/V5CarteDAlerte.h"
#include "HUD/Panel/Views/Cards/V5CarteMac.h"
#include "HUD/Panel/Views/Cards/V5FaceDuMinuteur.h"
#include "HUD/Media/V5ModuleMedias.h"
#include "HUD/Agenda/Views/V5ModeleDAgenda.h"
#include "HUD/Agenda/V5Calendrier.h"
#include "HUD/Desk/Views/V5ModeleDuBureau.h"
#include "HUD/Notifications/Views/V5ModeleDeNotifications.h"
#include "Dialogs/FileChooser.h"
#include "HUD/Owl/V5AtelierDeTexte.h"
#include "HUD/Owl/V5ModuleChouette.h"
#include "HUD/Panel/Views/Modules/V5ModelesDesModules.h"
#include "HUD/ScreenTime/Views/V5ModeleDeTempsDEcran.h"
#include "HUD/Weather/Views/V5ModeleDeMeteo.h"
#include "Design/OrvanelControls.h"
#include "Desktop/ApplicationLauncher.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Type.h"
#include "Design/V5/State/V5FeatureFlag.h"

#include <QMimeDatabase>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>

// The models, the view state and the clock handle are children of the surface, so QObject deletes
// them with it. The navigation works on the view state made here and must therefore be built after
// it. No value has been placed yet at this point, so the callbacks below look up the bundle and
// the profile when they run instead of capturing them.
V5HudSurface::V5HudSurface(Defaults& reglages, QObject* parent, const Clock& horloge)
    : QObject(parent), m_reglages(reglages), m_horloge(horloge),
      m_coquilleActive(V5FeatureFlag::coquilleEstActive(reglages)), m_etat(new V5EtatDeLaSurface(reglages, this)),
      m_lanceur(&GioApplicationLauncher::system()), m_poigneeDHorloge(new OrvanelClockHandle(horloge, this)),
      m_bureau(new V5ModeleDuBureau(this)), m_calendrier(new V5ModeleDAgenda(this)),
      m_taches(new V5ModeleDAgenda(this)), m_meteo(new V5ModeleDeMeteo(this)),
      m_notifications(new V5ModeleDeNotifications(this)), m_tempsDEcran(new V5ModeleDeTempsDEcran(this)),
      m_appareils(new V5ModeleDAppareils(this)), m_accrochage(new V5ModeleDAccrochage(this)),
      m_seance(new V5ModeleDeSeance(this)), m_navigation(*m_etat, [this](bool possible) {
          // Read at the time of the call, so a return gesture reaches the bundle of the latest
          // placement, and is dropped before the first one.
          if (m_valeur.actions) m_valeur.actions->surRetourPossible(possible);
      })
{
    m_meteo->setHorloge(horloge);
    m_notifications->setHorloge(horloge);
    // The pointer is already set; the call is for its other effect, giving the notifications model
    // its test of which applications can be opened.
    setLanceur(*m_lanceur);
    // The order matters: the navigation settles first, then the revision moves, then the signals
    // go out. A binding that asks for a module's content during the signal must find the old
    // wiring already out of date, or it would show the previous state.
    connect(m_etat, &V5EtatDeLaSurface::changed, this, [this] {
        m_navigation.verifier();
        ++m_revisionDuContenu;
        emit contenuChanged();
        emit coquilleChanged();
    });
    // The photo drop writes its progress into the view state and leaves the actual change to the
    // profile of the moment, which the lambda looks up when a file arrives.
    m_depotDePhoto = new V5DepotDePhoto(
        *m_etat,
        [this](const std::filesystem::path& fichier, std::function<void(bool)> reponse) {
            if (m_valeur.profil) m_valeur.profil->changerLaPhoto(fichier, std::move(reponse));
        },
        horloge, this);
    // The portrait's ring and wording depend on two view state flags, the hover of a drop and the
    // refused photo, so a view state change refreshes it as well as a change of profile.
    connect(m_etat, &V5EtatDeLaSurface::changed, this, &V5HudSurface::portraitChanged);
}

// The view is also a QObject child, but children are deleted in the base destructor, after this
// class's members are gone. Deleting it here comes before that; when no view was installed the
// pointer is null and nothing happens.
V5HudSurface::~V5HudSurface()
{
    // The view goes while what its bindings read still exists.
    delete m_vue;
}

// Everything that reads the new value comes after the move, and the signals come after the models,
// flag and dates are up to date, because bindings may call the getters from inside an emit.
void V5HudSurface::placer(V5HudSurfaceView valeur)
{
    // Compared before the old value is overwritten. An unchanged profile keeps its connections, so
    // repeated placements do not stack duplicates that would refresh the portrait several times
    // per change; a replaced one is cut off entirely from this surface.
    if (m_valeur.profil != valeur.profil) {
        if (m_valeur.profil) disconnect(m_valeur.profil, nullptr, this, nullptr);
        if (valeur.profil) {
            connect(valeur.profil, &V5ProfilOrvanel::nomChanged, this, &V5HudSurface::portraitChanged);
            connect(valeur.profil, &V5ProfilOrvanel::photoChanged, this, &V5HudSurface::portraitChanged);
        }
    }
    // The argument is emptied by this move: code below must read the member, not the parameter.
    m_valeur = std::move(valeur);
    ++m_revisionDuContenu;  // the cached wiring goes with the value it was made from
    // Read once per placement and kept, so the band, the unfolded part and the timer's title agree
    // with one another until the next placement even if the setting changes in between.
    m_coquilleActive = V5FeatureFlag::coquilleEstActive(m_reglages);
    // A placement shows the band as of now, without waiting for the next beat to move its date.
    m_dateDeLaBande = m_horloge.wallNow();
    nourrirLesModeles();
    // Runs once the value and the models are in place: if the navigation changes the view state
    // here, the handler connected in the constructor runs at once and reads both.
    m_navigation.observer(V5CoquilleDeLaSurface::modules(m_valeur, m_reglages).courant, m_valeur.presentation.geste,
                          m_valeur.presentation.demandeDeRetour);
    // Needs the shell flag refreshed above, since the flag takes part in deciding whether the band
    // shows activities.
    armerLaBande();
    emit placee();
    emit contenuChanged();
    emit coquilleChanged();
    emit portraitChanged();
    emit reposChanged();
    emit ticChanged();
    // Does nothing if a tick is already pending, so frequent placements neither add timers nor
    // push the next tick back.
    armerLeTic();
}

// Hands the models their share of the value. They are kept from one placement to the next and
// given new data, so the wiring and the view can hold on to the same objects.
void V5HudSurface::nourrirLesModeles()
{
    const V5HudSurfaceView& v = m_valeur;
    m_bureau->setDonnees(donneesDuBureau());
    m_calendrier->setEtat(v.agendaCalendrier);
    m_taches->setEtat(v.agendaTaches);
    m_meteo->setEtat(v.meteoEtat);
    m_meteo->setVille(v.meteoVille);
    m_meteo->setCandidates(v.meteoCandidates);
    m_meteo->setCherche(v.meteoCherche);
    m_meteo->setRechercheEchouee(v.meteoRechercheEchouee);
    m_notifications->setEtat(v.notifications);
    m_tempsDEcran->setJournee(v.tempsDEcran);
    m_tempsDEcran->setTotalDHier(v.tempsDEcranHier);
    // The name and icon lookups belong to the bundle. A placement without one leaves the models
    // with the lookups they were given before.
    if (v.actions) {
        m_notifications->setNomDeLApplication(v.actions->nomDeLApplication);
        m_notifications->setIconeDeLApplication(v.actions->iconeDeLApplication);
        m_tempsDEcran->setIconeDeLApplication(v.actions->iconeDeLApplication);
    }
    m_appareils->setAppareils(v.appareilsBluetooth);
    m_accrochage->setEtat(v.accrochage, v.applicationsRangeables);
    m_seance->setPomodoro(v.pomodoro);
    m_seance->setBienEtre(v.bienEtre);
}

// The launcher is kept by address and must outlive its use here. The test given to the model goes
// through the member, so it follows a later change of launcher.
void V5HudSurface::setLanceur(ApplicationLauncher& lanceur)
{
    m_lanceur = &lanceur;
    // A notification offers to open its application only where this launcher would start one.
    m_notifications->setOuvrable(
        [this](const QString& identifiant) { return m_lanceur->entryFor(identifiant).has_value(); });
}

// The workshop and the owl module are left unset here; the wiring adds them for the one module
// that needs them.
V5ModelesDuContenu V5HudSurface::modeles() const
{
    V5ModelesDuContenu m;
    m.bureau = m_bureau;
    m.calendrier = m_calendrier;
    m.taches = m_taches;
    m.meteo = m_meteo;
    m.notifications = m_notifications;
    m.tempsDEcran = m_tempsDEcran;
    m.appareils = m_appareils;
    m.accrochage = m_accrochage;
    m.seance = m_seance;
    m.horloge = m_poigneeDHorloge;
    return m;
}

V5DonneesDuBureau V5HudSurface::donneesDuBureau() const
{
    return V5ContenuDuModule::donneesDuBureau(m_valeur, m_horloge, V5Calendrier::deLUtilisateur());
}

// Builds a wiring from scratch. Getters go through the cached version below, as this one gathers
// every model and reads the clock on each call.
V5CablageDuModule V5HudSurface::cablage(V5ModuleDeLEncoche module) const
{
    V5ModelesDuContenu m = modeles();
    // The shared workshop is made at its first use only.
    if (module == V5ModuleDeLEncoche::chouette) {
        m.atelier = &V5AtelierDeTexte::partage();
        m.chouette = moduleChouette();
    }
    // The time is read once for the whole context, so a wiring served from the cache was built
    // with the time of its making, not that of the request.
    const V5ContenuDuModule::Contexte contexte{m_valeur, *m_etat, m_reglages, *m_lanceur, m, m_horloge.wallNow(), {}};
    return V5ContenuDuModule::cablage(module, contexte);
}

namespace {

// The owl module's chooser: the one the controller's bundle of the current placement offers.
class ChoixParLesActions final : public FileChooser {
public:
    // Keeps a reference to the surface's own value, not a copy. Placements assign into that same
    // object, so a chooser made once still finds the current bundle.
    explicit ChoixParLesActions(const V5HudSurfaceView& valeur) : m_valeur(valeur) {}
    void chooseFile(const OpenFileRequest& demande, Handler fin) override
    {
        // Answers at once with no file, so whoever asked gets a reply instead of waiting for a
        // dialog that will not open.
        if (!m_valeur.actions) {
            fin(std::nullopt);
            return;
        }
        m_valeur.actions->choisirUnDocument(demande, std::move(fin));
    }
    // Choosing a folder is not offered through this chooser: the request is answered straight away
    // with no choice.
    void chooseFolder(const OpenFolderRequest&, Handler fin) override { fin(std::nullopt); }

private:
    const V5HudSurfaceView& m_valeur;
};

}  // namespace

// Made at the first request and kept, so the owl module's state survives the rebuilding of its
// wiring. The getter is const because the wiring getters are; the surface is still needed as a
// mutable parent to own the new object.
V5ModuleChouette* V5HudSurface::moduleChouette() const
{
    if (m_chouette) return m_chouette;
    m_choixDeDocument = std::make_unique<ChoixParLesActions>(m_valeur);
    // The address of the member stays the same across placements, so both callbacks below see the
    // bundle of the moment. With no bundle, the clipboard reads as absent.
    const V5HudSurfaceView* valeur = &m_valeur;
    m_chouette = new V5ModuleChouette(
        V5AtelierDeTexte::partage(), *m_choixDeDocument,
        [valeur] {
            if (valeur->actions) valeur->actions->surFenetreDeTexte();
        },
        [valeur] { return valeur->actions ? valeur->actions->lirePressePapiers() : std::optional<QString>(); },
        const_cast<V5HudSurface*>(this));
    return m_chouette;
}

// The reference returned points into the cache and holds until this module's entry is rebuilt.
// Copy what is needed before running anything that may advance the revision.
const V5CablageDuModule& V5HudSurface::cablageEnCache(V5ModuleDeLEncoche module) const
{
    // One wiring per module and content revision: a view asking for a tile's icon does not rebuild the module.
    std::optional<std::pair<int, V5CablageDuModule>>& entree = m_cablages[std::size_t(module)];
    // Built at revision 7, an entry is served as is while the revision is 7; after a placement
    // makes it 8, the next request finds 7 against 8 and rebuilds that module alone. The timer's
    // ticks do not move the revision, so they do not cause rebuilding.
    if (!entree || entree->first != m_revisionDuContenu) entree.emplace(m_revisionDuContenu, cablage(module));
    return entree->second;
}

QVariantMap V5HudSurface::contenuDe(int module) const
{
    // The number comes from the view and becomes both an enum value and an array index, so it is
    // checked first: -1, or the number of modules itself, gives an empty map.
    if (module < 0 || module >= int(V5ModulesDeLEncoche::tous.size())) return {};
    const V5CablageDuModule& c = cablageEnCache(V5ModuleDeLEncoche(module));
    return {{QStringLiteral("module"), module}, {QStringLiteral("vue"), c.vue}, {QStringLiteral("membres"), c.membres}};
}

// The way back from a module body: the view names a callback of the wiring and passes its
// arguments. An unknown name, like a module out of range, gives an invalid value and runs nothing.
QVariant V5HudSurface::rappeler(int module, const QString& nom, const QVariantList& arguments)
{
    if (module < 0 || module >= int(V5ModulesDeLEncoche::tous.size())) return {};
    // A copy: the callback may change the view state, which replaces the cached wiring while it runs.
    const QMap<QString, V5CablageDuModule::Rappel> rappels = cablageEnCache(V5ModuleDeLEncoche(module)).rappels;
    const auto rappel = rappels.constFind(nom);
    if (rappel == rappels.constEnd()) return {};
    const V5CablageDuModule::Rappel appel = *rappel;
    return appel(arguments);
}

// Computed on each read, with the header following the current module, the navigation step and the
// composition flag. Enums cross as integers. An absent action is an invalid value, while an absent
// pinned activity is an empty string, so the view tests the two differently.
QVariantMap V5HudSurface::coquille() const
{
    namespace C = V5CoquilleDeLaSurface;
    const C::Modules m = C::modules(m_valeur, m_reglages);
    const C::EnTete e = C::enTete(m.courant, m_valeur, m_etat->navigation.etape, m_etat->enComposition,
                                  m_horloge.wallNow(), V5Calendrier::deLUtilisateur());
    QVariantList modules;
    for (const V5ModuleDeLEncoche x : m.actifs) modules.append(int(x));
    QVariantList sansContenu;
    for (const V5ModuleDeLEncoche x : m.sansContenu) sansContenu.append(int(x));
    // The height goes with the size remembered for the current module: 132 when that module is
    // folded, 236 otherwise. Switching modules can therefore change the height.
    const bool replie = m_etat->ampleurs.ampleur(m.courant) == V5AmpleurDuModule::replie;
    const std::optional<V5BandeReduite::Activite> epinglee = m_valeur.rotation.epinglee;
    return {{QStringLiteral("modules"), modules},
            {QStringLiteral("sansContenu"), sansContenu},
            {QStringLiteral("courant"), int(m.courant)},
            {QStringLiteral("glyphe"), int(e.glyphe)},
            {QStringLiteral("titre"), e.titre},
            {QStringLiteral("contexte"), e.contexte},
            {QStringLiteral("action"), e.action ? QVariant(QVariantMap{{QStringLiteral("titre"), e.action->titre},
                                                                       {QStringLiteral("plein"), e.action->plein}})
                                                : QVariant()},
            {QStringLiteral("retour"), e.retour},
            {QStringLiteral("replie"), replie},
            {QStringLiteral("hauteurDuContenu"), replie ? 132 : 236},
            {QStringLiteral("epinglee"), epinglee ? V5BandeReduite::rawValue(*epinglee) : QString()}};
}

QVariantMap V5HudSurface::depot() const
{
    const V5HudPresentation& p = m_valeur.presentation;
    QVariantList rangees;
    // Rows are worked out in the drop state alone; in the other states the list stays empty while
    // the remaining keys are still filled.
    if (p.etat() == V5HudEtat::depot)
        for (const auto& rangee : V5Depot::rangees(p.lotDepose, p.depotDeveloppe)) {
            QVariantList ligne;
            for (const V5ActionDeDepot a : rangee) ligne.append(int(a));
            // Wrapped in a QVariant on purpose: appending one list to another joins their items.
            // Rows of 2 and 1 actions would otherwise arrive as one flat list of 3 numbers.
            rangees.append(QVariant(ligne));
        }
    return {{QStringLiteral("rangees"), rangees},
            {QStringLiteral("contexte"), V5Depot::contexte(p.lotDepose)},
            {QStringLiteral("aUneSuite"), p.depotAUneSuite()},
            {QStringLiteral("reste"), qint64(p.depotResteACacher())}};
}

// The navigation decides what the choice does and is given the means to announce it. The lambda
// holds its own copy of the bundle handle, so it does not depend on the value still being the same
// when it runs.
void V5HudSurface::choisirLeModule(int module)
{
    if (module < 0 || module >= int(V5ModulesDeLEncoche::tous.size())) return;
    m_navigation.choisir(V5ModuleDeLEncoche(module), [actions = m_valeur.actions](V5ModuleDeLEncoche m) {
        if (actions) actions->surModule(m);
    });
}

// The view sends no action, just the press: the action is worked out again from the current module
// and composition flag, so a press is judged on the present state and not on what was drawn
// earlier.
void V5HudSurface::actionDeLEnTete()
{
    namespace C = V5CoquilleDeLaSurface;
    const V5ModuleDeLEncoche courant = C::modules(m_valeur, m_reglages).courant;
    // The header's action belongs to the list step; in a detail or any other step the press is
    // ignored.
    if (m_etat->navigation.etape.cas != V5EtapeDeNavigation::Cas::liste) return;
    const std::optional<C::Action> action = C::actionDuModule(courant, m_valeur, m_etat->enComposition);
    if (!action) return;
    switch (action->effet) {
    // The one effect handled inside the surface; the others leave through the bundle.
    case C::Action::Effet::basculerLaComposition: m_navigation.basculerLaComposition(); return;
    // The title shown on the button is also what identifies the action to the bundle, so changing
    // its wording changes what the receiver gets.
    case C::Action::Effet::etiquette:
        if (m_valeur.actions) m_valeur.actions->surAction(action->titre);
        return;
    case C::Action::Effet::calendrier:
        if (m_valeur.actions) m_valeur.actions->surAgendaApplication(V5DomaineDAgenda::calendrier);
        return;
    case C::Action::Effet::taches:
        if (m_valeur.actions) m_valeur.actions->surAgendaApplication(V5DomaineDAgenda::taches);
        return;
    }
}

bool V5HudSurface::lacherSur(int destination, const QList<QUrl>& urls, QObject* depuis)
{
    // Checked against the number of drop destinations before the cast, so a stray index from the
    // view refuses the drop instead of making an enum value that does not exist.
    if (destination < 0 || destination >= int(V5Depot::toutes().size())) return false;
    const auto action = V5ActionDeDepot(destination);
    // A guarded pointer: if the item the drop came from is destroyed before the files are handed
    // on, the receiver gets null and not a dangling address.
    QPointer<QObject> origine = depuis;
    return V5HudView::recevoir(urls, [actions = m_valeur.actions, action, origine](const QList<QUrl>& fichiers) {
        if (actions) actions->surDestination(action, fichiers, origine.data());
    });
}

void V5HudSurface::developperLeDepot()
{
    if (m_valeur.actions) m_valeur.actions->surDevelopper();
}

void V5HudSurface::ouvrirOrvanel()
{
    if (m_valeur.actions) m_valeur.actions->surOuvrirOrvanel();
}

void V5HudSurface::epingler(const QString& activite)
{
    if (m_valeur.actions) m_valeur.actions->epinglerDansLaBande(activite);
}

V5ContenuDuModule::FaceDeConcentration V5HudSurface::faceDeConcentration() const
{
    return V5ContenuDuModule::faceDeConcentration(m_valeur, m_horloge.wallNow());
}

QString V5HudSurface::faceDeConcentrationVue() const
{
    // Indexed by the enum's value, so the names must stay in the order of the enum's cases, and a
    // new case needs a new name here.
    static const char* const kFaces[] = {"seance", "depart", "enCours", "termine"};
    return QString::fromLatin1(kFaces[int(faceDeConcentration())]);
}

// Decides whether the shared tick is worth running. A timer needs it in every state, as it counts
// down at rest too; media and focus sessions need it while the panel is out of its resting state.
bool V5HudSurface::aBesoinDuTic() const
{
    if (m_valeur.minuteur) return true;
    // The open module's header counts with its body: the position of what plays, a focus session's time left.
    return m_valeur.presentation.etat() != V5HudEtat::repos && (m_valeur.media || m_valeur.pomodoro);
}

// Arms a single call that renews itself for as long as something on show is counting. The flag
// keeps it to one pending call however often this is invoked.
void V5HudSurface::armerLeTic()
{
    if (m_ticArme || !aBesoinDuTic()) return;
    m_ticArme = true;
    // On the panel's tick dates, as the band, the module bodies and the floating windows.
    const double attente = V5BandeDeRepos::prochainTic(m_horloge.wallNow()).secondsSinceReference() -
                           m_horloge.wallNow().secondsSinceReference();
    // Rounded up to whole milliseconds, so the call is not asked for before its tick: a wait of
    // 0.2504 s becomes 251 ms, where 250 would wake just short and aim at the same tick again. A
    // tick already passed gives 0, not a negative delay.
    const auto delai = std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(std::max(attente, 0.0) * 1000)));
    m_horloge.callAfter(delai, this, [this] {
        // Cleared before anything else, or the renewal below would take itself for a duplicate and
        // the ticking would stop.
        m_ticArme = false;
        // The need may have gone during the wait, for instance if the panel returned to rest. The
        // chain then ends here, and the next placement that needs it starts another.
        if (!aBesoinDuTic()) return;
        emit ticChanged();
        emit coquilleChanged();
        armerLeTic();
    });
}

// Starts or stops the resting band's beat, which is separate from the tick above because it runs
// for a band showing activities at rest. The small object is both the mark that a beat is running
// and the context of its pending call.
void V5HudSurface::armerLaBande()
{
    const bool active = m_valeur.presentation.etat() == V5HudEtat::repos &&
                        V5BandeDeRepos::repos(m_valeur, m_coquilleActive) == V5BandeDeRepos::Repos::activites;
    if (!active) {
        m_ticDeLaBande.reset();
        return;
    }
    // Already beating: starting again would run two chains side by side, each redrawing the band.
    if (m_ticDeLaBande) return;
    m_ticDeLaBande = std::make_unique<QObject>();
    battreLaBande(V5BandeDeRepos::prochainTic(m_horloge.wallNow()));
}

// Waits for the given date, redraws, then calls itself for the next one. The delay is rounded up
// and kept at zero or more, as for the other tick.
void V5HudSurface::battreLaBande(Date tic)
{
    const double attente = tic.secondsSinceReference() - m_horloge.wallNow().secondsSinceReference();
    const auto delai = std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(std::max(attente, 0.0) * 1000)));
    m_horloge.callAfter(delai, m_ticDeLaBande.get(), [this, tic] {
        // The band is drawn for the date that was due, not for the moment of waking: a beat due at
        // second 30 and delivered at 30.02 shows 30, so lateness in delivery does not show in the
        // figures.
        m_dateDeLaBande = tic;
        emit reposChanged();
        // The next tick from the clock's own reading: a tick late by a sleep is not made up.
        battreLaBande(V5BandeDeRepos::prochainTic(std::max(tic, m_horloge.wallNow())));
    });
}

void V5HudSurface::ouvrirLEncoche()
{
    if (m_valeur.actions) m_valeur.actions->surOuvrirLEncoche();
}

namespace {

// Colours reach the view already resolved, always in their dark variant, so the QML side has no
// appearance to choose.
QColor sombre(V5DynColor couleur) { return couleur.resolved(true); }

QVariantMap marges(const V5BandeDeRepos::Marges& m)
{
    return {{QStringLiteral("avant"), m.avant}, {QStringLiteral("apres"), m.apres}};
}

// The symbol and tint come from the ornament itself, the sizes and glow from the measuring done
// for the given side length.
QVariantMap organe(const V5BandeReduite::Ornement& ornement, double cote)
{
    const V5BandeDeRepos::Organe o = V5BandeDeRepos::organeDeMesure(ornement, cote);
    return {{QStringLiteral("icone"), o.icone},
            {QStringLiteral("symbole"), int(ornement.icone)},
            {QStringLiteral("etiquette"), o.etiquette},
            {QStringLiteral("cote"), o.cote},
            {QStringLiteral("glyphe"), o.glyphe},
            {QStringLiteral("lueur"), o.lueur},
            {QStringLiteral("teinte"), sombre(V5HudView::teinte(ornement.severite))}};
}

// These strings are what the view compares against, so they must change together with it. With no
// default branch, a compiler can warn when a new case is left out; the empty string covers a value
// outside the enum.
QString nomDeLOrnement(V5BandeReduite::Ornement::Cas cas)
{
    switch (cas) {
    case V5BandeReduite::Ornement::Cas::aucun: return QStringLiteral("aucun");
    case V5BandeReduite::Ornement::Cas::pochette: return QStringLiteral("pochette");
    case V5BandeReduite::Ornement::Cas::visualiseur: return QStringLiteral("visualiseur");
    case V5BandeReduite::Ornement::Cas::organe: return QStringLiteral("organe");
    }
    return {};
}

// A missing width limit is sent as -1, which no real width can be, so the view must test for a
// negative number before using it.
QVariantMap mot(const V5BandeDeRepos::Mot& m)
{
    return {{QStringLiteral("texte"), m.texte},
            {QStringLiteral("teinte"), sombre(m.teinte)},
            {QStringLiteral("opacite"), m.opacite},
            {QStringLiteral("taille"), m.taille},
            {QStringLiteral("poids"), int(m.poids)},
            {QStringLiteral("borne"), m.borne.value_or(-1)},
            {QStringLiteral("largeurDuTexte"), m.largeurDuTexte},
            {QStringLiteral("defile"), m.defile},
            {QStringLiteral("largeurMinimale"), m.largeurMinimale}};
}

QString nomDuFlanc(V5BandeDeRepos::FlancHistorique::Cas cas)
{
    using C = V5BandeDeRepos::FlancHistorique::Cas;
    switch (cas) {
    case C::media: return QStringLiteral("media");
    case C::visualiseur: return QStringLiteral("visualiseur");
    case C::memoire: return QStringLiteral("memoire");
    case C::processeur: return QStringLiteral("processeur");
    case C::batterie: return QStringLiteral("batterie");
    case C::attente: return QStringLiteral("attente");
    case C::vide: return QStringLiteral("vide");
    }
    return {};
}

// One flank of the band without activities. Every flank has a tint, but it comes from the
// measure's severity when there is a measure and from the flank's own level otherwise.
QVariantMap flancHistorique(const V5HudSurfaceView& vue, bool gauche)
{
    const V5BandeDeRepos::FlancHistorique f = V5BandeDeRepos::flanc(vue, gauche);
    QVariantMap m = marges(f.marges);
    m.insert(QStringLiteral("cas"), nomDuFlanc(f.cas));
    m.insert(QStringLiteral("titre"), f.titre);
    m.insert(QStringLiteral("symbole"), int(f.icone));
    m.insert(QStringLiteral("etiquette"), f.etiquette);
    m.insert(QStringLiteral("texte"), f.texte);
    // The value, unit and icon label exist in the map for a measure alone; the view must go by the
    // case before reading them. The label knows two measures: the processor icon gives its name,
    // and any other icon is read out as memory.
    if (f.mesure) {
        m.insert(QStringLiteral("valeur"), f.mesure->valeur);
        m.insert(QStringLiteral("unite"), f.mesure->unite.value_or(QString()));
        m.insert(QStringLiteral("teinte"), sombre(V5HudView::teinte(f.mesure->severite)));
        m.insert(QStringLiteral("etiquetteDeLIcone"),
                 f.icone == V5Icon::measureCPU ? QStringLiteral("Processeur") : QStringLiteral("Mémoire"));
    } else {
        m.insert(QStringLiteral("teinte"), sombre(V5HudView::teinte(f.niveau)));
    }
    m.insert(QStringLiteral("largeurMinimale"), V5BandeDeRepos::largeurMinimaleDeMesure());
    return m;
}

// Gives one of two shapes, told apart by the "cas" key: a figure paired with its organ for a
// measure, or an ornament with an optional word for the rest. The keys of the two differ, so the
// view must look at the case first.
QVariantMap flancDActivite(const V5HudSurfaceView& vue, const V5BandeReduite::Affiche& affiche, bool gauche,
                           bool miroir)
{
    if (affiche.contenu.cas == V5BandeReduite::Contenu::Cas::mesure) {
        // One activity carries two severities, the first for the left flank and the second for the
        // right, so the two sides can differ in colour.
        const V5Status niveau = gauche ? affiche.contenu.severite : affiche.contenu.severiteSeconde;
        const V5BandeDeRepos::Paire p = V5BandeDeRepos::paireDeMesure(affiche, gauche, miroir, niveau);
        QVariantMap m = marges(p.marges);
        m.insert(QStringLiteral("cas"), QStringLiteral("paire"));
        m.insert(QStringLiteral("texte"), p.texte);
        m.insert(QStringLiteral("taille"), p.taille);
        m.insert(QStringLiteral("largeur"), p.largeur);
        m.insert(QStringLiteral("espacement"), p.espacement);
        m.insert(QStringLiteral("figureDAbord"), p.figureDAbord);
        m.insert(QStringLiteral("opacite"), p.opacite);
        m.insert(QStringLiteral("teinte"), sombre(V5HudView::teinte(p.severite)));
        m.insert(QStringLiteral("organe"), organe(p.ornement, p.coteDeLOrgane));
        return m;
    }
    const V5BandeDeRepos::ContenuDeFlanc c = V5BandeDeRepos::contenuDeBande(vue, affiche, gauche);
    QVariantMap m = marges(c.marges);
    m.insert(QStringLiteral("cas"), QStringLiteral("contenu"));
    m.insert(QStringLiteral("barresSeules"), c.barresSeules);
    m.insert(QStringLiteral("ornement"), nomDeLOrnement(c.ornement.cas));
    m.insert(QStringLiteral("organe"), organe(c.ornement, 15));
    // Without a word the key is present but holds an invalid value, which the view can test
    // directly.
    m.insert(QStringLiteral("mot"), c.mot ? QVariant(mot(*c.mot)) : QVariant());
    return m;
}

}  // namespace

QVariantMap V5HudSurface::repos() const
{
    const V5HudSurfaceView& v = m_valeur;
    const V5BandeDeRepos::Repos choix = V5BandeDeRepos::repos(v, m_coquilleActive);
    const V5BandeDeRepos::Cadrage c = V5BandeDeRepos::cadrage(v);
    // These keys are present whatever the band shows. A height of -1 means that none is imposed,
    // and media counts as playing when its speed is above 0, so a paused track gives false while
    // its title is still sent.
    QVariantMap m{{QStringLiteral("creux"), v.creux},
                  {QStringLiteral("enHaut"), c.enHaut},
                  {QStringLiteral("hauteur"), c.hauteur.value_or(-1)},
                  {QStringLiteral("flancGauche"), v.flancGauche},
                  {QStringLiteral("flancDroit"), v.flancDroit},
                  {QStringLiteral("aUneEncoche"), v.presentation.aUneEncoche},
                  {QStringLiteral("indice"), QString::fromUtf16(V5BandeDeRepos::kIndice)},
                  {QStringLiteral("joue"), v.media && v.media->vitesse > 0},
                  {QStringLiteral("titreDuMedia"), v.media ? v.media->titre : QString()}};
    switch (choix) {
    // An effaced band carries no flanks: the left and right keys are absent in this case.
    case V5BandeDeRepos::Repos::effacee: m.insert(QStringLiteral("choix"), QStringLiteral("effacee")); break;
    case V5BandeDeRepos::Repos::historique:
        m.insert(QStringLiteral("choix"), QStringLiteral("historique"));
        m.insert(QStringLiteral("gauche"), flancHistorique(v, true));
        m.insert(QStringLiteral("droite"), flancHistorique(v, false));
        break;
    case V5BandeDeRepos::Repos::activites: {
        m.insert(QStringLiteral("choix"), QStringLiteral("activites"));
        // Taken at the band's own date, not the clock's, and once for both flanks. The two sides
        // thus show the same activity, and reading again between beats gives the same picture.
        const V5BandeReduite::Affiche affiche = V5BandeDeRepos::afficheDeLaBande(v, m_dateDeLaBande);
        m.insert(QStringLiteral("gauche"), flancDActivite(v, affiche, true, false));
        // The left flank keeps its natural order; the right one is mirrored when the screen has a
        // notch.
        m.insert(QStringLiteral("droite"), flancDActivite(v, affiche, false, v.presentation.aUneEncoche));
        break;
    }
    }
    return m;
}

// Creates the view once and fits it to the window. On failure the errors are logged and null is
// returned with nothing kept, so a later call tries again.
QQuickItem* V5HudSurface::installerDans(QQuickWindow& fenetre, QQmlEngine& moteur)
{
    // A second call returns the existing view and ignores its arguments, so the view stays in the
    // window it was first given.
    if (m_vue) return m_vue;
    QQmlComponent composant(&moteur, QUrl(QStringLiteral("qrc:/Orvanel/HUD/Panel/Views/Notch/V5HudView.qml")));
    // The surface is passed as an initial property so that it is there when the bindings are first
    // evaluated; set afterwards, they would first run against null.
    QObject* objet = composant.createWithInitialProperties({{QStringLiteral("surface"), QVariant::fromValue(this)}});
    auto* vue = qobject_cast<QQuickItem*>(objet);
    // Covers both a component that failed to load and a root object that is not a visual item. In
    // the first case the object is null, and deleting it does nothing.
    if (!vue) {
        for (const QQmlError& erreur : composant.errors()) qWarning("%s", qPrintable(erreur.toString()));
        delete objet;
        return nullptr;
    }
    // Two different parents: the QObject one ties the view's lifetime to the surface, the item one
    // places it in the window's scene.
    vue->setParent(this);
    vue->setParentItem(fenetre.contentItem());
    // Set by hand once, because the connections below report later changes and not the current
    // size. Both use the view as context, so they end when it is deleted.
    vue->setSize(fenetre.contentItem()->size());
    QObject::connect(fenetre.contentItem(), &QQuickItem::widthChanged, vue,
                     [vue, contenu = fenetre.contentItem()] { vue->setWidth(contenu->width()); });
    QObject::connect(fenetre.contentItem(), &QQuickItem::heightChanged, vue,
                     [vue, contenu = fenetre.contentItem()] { vue->setHeight(contenu->height()); });
    m_vue = vue;
    return m_vue;
}

void V5HudSurface::survoler(bool entre)
{
    if (m_surSurvol) m_surSurvol(entre);
}

// The body's width plus the flare on its two sides: with a body of 300 and a flare of 10, the
// result would be 320. The height below takes no such addition.
double V5HudSurface::largeur() const
{
    const V5HudEtat e = m_valeur.presentation.etat();
    return V5HudView::tailleCourante(e, m_valeur.tailleRepos, m_valeur.tailleDeploye).width() +
           2 * V5HudView::kEvasement;
}

double V5HudSurface::hauteur() const
{
    const V5HudEtat e = m_valeur.presentation.etat();
    return V5HudView::tailleCourante(e, m_valeur.tailleRepos, m_valeur.tailleDeploye).height();
}

double V5HudSurface::rayonBas() const { return V5HudView::rayonBas(m_valeur.presentation.etat()); }

QColor V5HudSurface::lueur() const
{
    if (m_valeur.presentation.etat() == V5HudEtat::repos) return Qt::transparent;
    // The panel is dark whatever the desktop's appearance.
    QColor couleur = V5HudView::teinte(m_valeur.presentation.severite()).resolved(true);
    // The strength multiplies the tint's own opacity instead of replacing it: a tint at 0.5 with a
    // strength of 0.4 glows at 0.2.
    couleur.setAlphaF(float(couleur.alphaF() * V5HudView::forceDeLaLueur(m_valeur.presentation)));
    return couleur;
}

bool V5HudSurface::reflet() const { return m_valeur.presentation.etat() != V5HudEtat::repos; }

// Names what the view unfolds, from the state and the shell flag kept since the last placement. An
// empty string means that nothing is unfolded.
QString V5HudSurface::deplie() const
{
    switch (V5HudView::deplie(m_valeur.presentation.etat(), m_coquilleActive)) {
    case V5DeplieDeLaSurface::aucun: return {};
    case V5DeplieDeLaSurface::alerteDansLaCoquille: return QStringLiteral("alerteDansLaCoquille");
    case V5DeplieDeLaSurface::pileHistorique: return QStringLiteral("pileHistorique");
    case V5DeplieDeLaSurface::panneauDeDepot: return QStringLiteral("panneauDeDepot");
    case V5DeplieDeLaSurface::coquille: return QStringLiteral("coquille");
    }
    return {};
}

QObject* V5HudSurface::actions() const { return m_valeur.actions.data(); }

QObject* V5HudSurface::etatDeVue() const { return m_etat; }

// Starts fast and slows to its end, as the first control point sits on the start and the second is
// level with the end. Halfway along the curve's parameter, the time is 0.34 and the progress 0.5,
// so half the width is covered in about a third of the duration.
QEasingCurve V5HudSurface::courbeDeLaLargeur()
{
    QEasingCurve courbe(QEasingCurve::BezierSpline);
    courbe.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return courbe;
}

// Seconds to whole milliseconds, as QML durations want. Rounding rather than cutting keeps a
// product that falls just below a whole number from losing a millisecond.
int V5HudSurface::dureeDeLaLargeur() { return int(std::lround(V5HudView::kDureeDeLaLargeur * 1000)); }

// Qt takes a plain function pointer here, so the spring must stay a function without captured
// state. It is called with the elapsed share of the duration, from 0 to 1.
QEasingCurve V5HudSurface::courbeDuRessort()
{
    QEasingCurve courbe;
    courbe.setCustomType(&V5HudView::courbeDuRessort);
    return courbe;
}

int V5HudSurface::dureeDuRessort() { return int(std::lround(V5HudView::kDureeDuRessort * 1000)); }

int V5HudSurface::attenteDuDeplie() { return int(std::lround(V5HudView::kAttenteDuDeplie * 1000)); }

int V5HudSurface::fonduDuDeplie() { return int(std::lround(V5HudView::kFonduDuDeplie * 1000)); }

// A drop on the panel as a whole, with no destination chosen yet. The result tells the view
// whether the drop was taken.
bool V5HudSurface::recevoir(const QList<QUrl>& urls)
{
    return V5HudView::recevoir(urls, [actions = m_valeur.actions](const QList<QUrl>& fichiers) {
        if (actions) actions->surDepot(fichiers);
    });
}

namespace {
QVariantMap enCarte(const V5BandeauDIdentite::Flux& flux)
{
    return {{QStringLiteral("chiffre"), flux.chiffre}, {QStringLiteral("unite"), flux.unite}};
}
}  // namespace

QVariantMap V5HudSurface::bandeau() const
{
    const V5BandeauDIdentite::Mesures m = V5BandeauDIdentite::mesures(m_valeur);
    // A negative half width, which the view could not lay out, becomes 0. An exact gap of -1 means
    // that there is none, and the minimal gap is sent for that case.
    QVariantMap carte{{QStringLiteral("demi"), std::max(m.demi, 0.0)},
                      {QStringLiteral("ecart"), m.ecartExact.value_or(-1)},
                      {QStringLiteral("ecartMinimal"), V5BandeauDIdentite::kCreuxSansEncoche},
                      {QStringLiteral("montreLeNom"), m.montreLeNom},
                      {QStringLiteral("montreLeDebit"), m.montreLeDebit}};
    // The download, upload and label keys exist when a network reading does; without one the view
    // must not expect them.
    if (m_valeur.reseau) {
        carte.insert(QStringLiteral("descente"),
                     enCarte(V5BandeauDIdentite::flux(V5DebitReseau::mots(m_valeur.reseau->descente))));
        carte.insert(QStringLiteral("montee"),
                     enCarte(V5BandeauDIdentite::flux(V5DebitReseau::mots(m_valeur.reseau->montee))));
        carte.insert(QStringLiteral("libelleDuDebit"), V5BandeauDIdentite::libelleDuDebit(*m_valeur.reseau));
    }
    return carte;
}

QVariantMap V5HudSurface::portrait() const
{
    using namespace V5BandeauDIdentite;
    // The look of the portrait follows from two view state flags, so the ring, its thickness, the
    // help and the label are all derived from one state and cannot disagree.
    const EtatDuPortrait etat = etatDuPortrait(m_etat->depotDePhoto, m_etat->photoRefusee);
    // Without a profile the name is empty, and the labels are still built from it.
    const QString nom = m_valeur.profil ? m_valeur.profil->nom() : QString();
    return {{QStringLiteral("etat"), int(etat)},
            {QStringLiteral("anneau"), anneau(etat)},
            {QStringLiteral("epaisseur"), epaisseurDeLAnneau(etat)},
            {QStringLiteral("aide"), aideDuPortrait(etat)},
            {QStringLiteral("libelle"), libelleDuPortrait(etat, nom)},
            {QStringLiteral("profil"), QStringLiteral("Profil de ") + nom},
            {QStringLiteral("aUnePhoto"), m_valeur.profil && !m_valeur.profil->photo().isNull()}};
}

QObject* V5HudSurface::profil() const { return m_valeur.profil.data(); }

QVariantMap V5HudSurface::carteMac() const
{
    const V5CarteMac::Carte c = V5CarteMac::carte(m_valeur);
    // Copied number by number into a variant list, which QML reads as an array.
    QVariantList metre;
    for (double f : c.metre) metre.append(f);
    return {{QStringLiteral("score"), c.score},
            {QStringLiteral("metre"), metre},
            {QStringLiteral("point"), c.pointDeFraicheur},
            {QStringLiteral("motDuPoint"), c.motDuPoint},
            {QStringLiteral("couleurDuPoint"), V5Color::dyn(0xDD8A13, 0xF3A627).resolved(true)},
            {QStringLiteral("largeur"), c.largeur.value_or(-1)},
            {QStringLiteral("teinte"), V5HudView::teinte(c.niveau).resolved(true)}};
}

// One entry per vital, in the value's own order. An arc of -1 stands for no arc at all, which
// keeps 0 free for a reading of zero.
QVariantList V5HudSurface::instruments() const
{
    QVariantList liste;
    for (const V5HudVital& vital : m_valeur.vitaux) {
        const V5CarteMac::Instrument i = V5CarteMac::instrument(vital);
        liste.append(QVariantMap{{QStringLiteral("titre"), i.titre},
                                 {QStringLiteral("valeur"), i.valeur},
                                 {QStringLiteral("unite"), i.unite},
                                 {QStringLiteral("arc"), i.arc.value_or(-1)},
                                 {QStringLiteral("couleurArc"), i.couleurArc.resolved(true)},
                                 {QStringLiteral("teinteDeLIcone"), i.teinteDeLIcone.resolved(true)},
                                 {QStringLiteral("icone"), int(i.icone)},
                                 {QStringLiteral("valeurAccessible"), i.valeurAccessible}});
    }
    return liste;
}

// The tiles carry the file's path and the time it was put down, as Unix time, since the date type
// itself is not handed to QML.
QVariantMap V5HudSurface::etagere() const
{
    const V5CarteMac::Etagere e = V5CarteMac::etagere(m_valeur);
    QVariantList tuiles;
    for (const V5FichierPose& f : e.tuiles)
        tuiles.append(QVariantMap{{QStringLiteral("chemin"), f.chemin}, {QStringLiteral("poseLe"), f.poseLe.toUnix()}});
    return {{QStringLiteral("vide"), e.vide},
            {QStringLiteral("tuiles"), tuiles},
            {QStringLiteral("boutonRetirer"), e.boutonRetirer},
            {QStringLiteral("vif"), e.vif}};
}

QString V5HudSurface::etiquetteVoirLApercu()
{
    return V5EtiquettesDeLEncoche::texte(V5EtiquettesDeLEncoche::kVoirLApercu);
}

QString V5HudSurface::etiquetteToutRetirer()
{
    return V5EtiquettesDeLEncoche::texte(V5EtiquettesDeLEncoche::kToutRetirer);
}

namespace {
// An absent value becomes an invalid QVariant, which QML sees as undefined. An unknown duration
// thus stays distinct from one of 0, and an unknown artist from an empty name.
QVariant optionnel(const std::optional<QString>& texte) { return texte ? QVariant(*texte) : QVariant(); }
QVariant optionnel(const std::optional<double>& nombre) { return nombre ? QVariant(*nombre) : QVariant(); }

QVariantMap enCarte(const V5FaceDuMinuteur::Pastille& p)
{
    return {{QStringLiteral("texte"), p.texte},
            {QStringLiteral("libelle"), p.libelle},
            {QStringLiteral("secondes"), optionnel(p.secondes)}};
}
}  // namespace

QVariantMap V5HudSurface::colonne() const
{
    const V5ColonneDeCartes::Colonne c = V5ColonneDeCartes::colonne(m_valeur);
    return {{QStringLiteral("alerteSeule"), c.alerteSeule},
            {QStringLiteral("hauteurDeLAlerte"), V5ColonneDeCartes::kHauteurDeLAlerte},
            {QStringLiteral("hauteurDeLaRangee"), V5ColonneDeCartes::kHauteurDeLaRangee},
            {QStringLiteral("carteMedia"), c.carteMedia},
            {QStringLiteral("fichiers"), c.fichiers.value_or(-1)},
            {QStringLiteral("bandeDuMinuteur"), c.bandeDuMinuteur},
            {QStringLiteral("hauteurDeLaBande"), V5ColonneDeCartes::kHauteurDeLaBande}};
}

// Built in two parts: what the buttons need is always there, then the alert's own details when
// there is one.
QVariantMap V5HudSurface::carteDAlerte() const
{
    const V5HudPresentation& p = m_valeur.presentation;
    QVariantMap carte{{QStringLiteral("presente"), p.alerte.has_value()},
                      {QStringLiteral("actions"), p.actions()},
                      {QStringLiteral("clef"), V5EtiquettesDeLEncoche::texte(V5EtiquettesDeLEncoche::kExaminer)},
                      {QStringLiteral("glyphe"), int(V5CarteDAlerte::glypheDeSeverite(p))},
                      {QStringLiteral("teinteDesBoutons"), V5HudView::teinte(p.severite()).resolved(true)}};
    // The key button and the plain one share the severity's tint but not their look, so the same
    // keys are filled twice under two names.
    for (const bool clef : {true, false}) {
        const V5CarteDAlerte::LookDuBouton l = V5CarteDAlerte::look(clef, V5HudView::teinte(p.severite()));
        carte.insert(clef ? QStringLiteral("boutonClef") : QStringLiteral("bouton"),
                     QVariantMap{{QStringLiteral("gras"), l.gras},
                                 {QStringLiteral("texte"), l.texte.resolved(true)},
                                 {QStringLiteral("fond"), l.fond.resolved(true)},
                                 {QStringLiteral("contour"), l.contour.resolved(true)}});
    }
    // Without an alert the map stops here, with "presente" false; the cause, measure, arc and
    // freshness keys are absent, so the view must test that key first.
    if (!p.alerte) return carte;
    const V5HudAlerte& a = *p.alerte;
    // Looked up among the current vitals, so it can be missing; the arc is then sent as -1 and is
    // not to be drawn.
    const std::optional<double> f = V5CarteDAlerte::fraction(a, m_valeur.vitaux);
    const bool fraiche = V5CarteDAlerte::estFraiche(a, m_horloge.wallNow());
    carte.insert({{QStringLiteral("cause"), a.cause},
                  {QStringLiteral("mesure"), a.mesure},
                  {QStringLiteral("arc"), f ? V5CarteDAlerte::finDeLArc(*f) : -1.0},
                  {QStringLiteral("teinte"), V5HudView::teinte(a.severite).resolved(true)},
                  {QStringLiteral("fraiche"), fraiche},
                  {QStringLiteral("couleurDuPoint"), V5CarteDAlerte::couleurDuPoint(fraiche).resolved(true)},
                  {QStringLiteral("motDuPoint"), V5CarteDAlerte::motDuPoint(fraiche)},
                  {QStringLiteral("autres"), V5CarteDAlerte::autres(a.autres)},
                  {QStringLiteral("libelleDesAutres"), V5CarteDAlerte::libelleDesAutres(a.autres)}});
    return carte;
}

QVariantMap V5HudSurface::signalDAlerte() const
{
    const V5HudPresentation& p = m_valeur.presentation;
    // The lines below read the alert without testing it, so this check must stay false whenever
    // there is none. A hidden signal has no other key than "visible".
    if (!V5CarteDAlerte::signalVisible(p)) return {{QStringLiteral("visible"), false}};
    return {{QStringLiteral("visible"), true},
            {QStringLiteral("glyphe"), int(V5Icon::statusCritical)},
            {QStringLiteral("teinte"), V5HudView::teinte(p.alerte->severite).resolved(true)},
            {QStringLiteral("libelle"), V5CarteDAlerte::libelleDuSignal(*p.alerte)},
            {QStringLiteral("etiquette"), V5EtiquettesDeLEncoche::texte(V5EtiquettesDeLEncoche::kVoirLAlerte)}};
}

QVariantMap V5HudSurface::carteMedia() const
{
    // With nothing playing the map is empty, without even a title.
    if (!m_valeur.media) return {};
    const V5Media& m = *m_valeur.media;
    // Position, date of reading and speed are sent as they were taken, so the view can work out
    // the present position between two placements. Unknown values stay invalid and are not
    // replaced by zeros.
    QVariantMap carte{
        {QStringLiteral("titre"), m.titre},
        {QStringLiteral("artiste"), optionnel(m.artiste)},
        {QStringLiteral("album"), optionnel(m.album)},
        {QStringLiteral("duree"), optionnel(m.duree)},
        {QStringLiteral("positionRelevee"), optionnel(m.positionRelevee)},
        {QStringLiteral("releveA"), m.releveA ? QVariant(m.releveA->secondsSinceReference()) : QVariant()},
        {QStringLiteral("vitesse"), m.vitesse},
        {QStringLiteral("pochette"), m.pochette ? QVariant(*m.pochette) : QVariant()},
        {QStringLiteral("source"), m.source.value_or(QString())},
        {QStringLiteral("volume"), optionnel(m_valeur.volume)},
        {QStringLiteral("aleatoire"), m_valeur.aleatoire ? QVariant(*m_valeur.aleatoire) : QVariant()}};
    // The name is picked by the enum's value, so the three names must follow its order. The key is
    // absent when the repeat mode is unknown, unlike the shuffle key, which is then present but
    // invalid.
    if (m_valeur.repetition)
        carte.insert(QStringLiteral("repetition"),
                     QString::fromLatin1(std::array{"aucune", "une", "toutes"}[int(*m_valeur.repetition)]));
    // The card's wash: the track's tint, else the faint ink.
    carte.insert(QStringLiteral("accent"),
                 m.teinte ? QColor::fromRgbF(float(m.teinte->r), float(m.teinte->v), float(m.teinte->b))
                          : V5EncreCoquille::faible.resolved(true));
    // The raw components are added when the track has a tint; the accent above is always there
    // because it has a fallback.
    if (m.teinte)
        carte.insert(QStringLiteral("teinte"), QVariantMap{{QStringLiteral("r"), m.teinte->r},
                                                           {QStringLiteral("v"), m.teinte->v},
                                                           {QStringLiteral("b"), m.teinte->b}});
    // Absent when no audio output is found in service.
    if (const std::optional<V5SortieAudio> sortie = V5HudView::sortieEnService(m_valeur.sorties))
        carte.insert(QStringLiteral("sortieEnService"), QString::fromStdString(sortie->nom));
    return carte;
}

QVariantMap V5HudSurface::faceDuMinuteur() const
{
    // The remaining time is worked out from the clock at each read, so this face stays right only
    // by being read again on the tick.
    const V5FaceDuMinuteur::Face f = V5FaceDuMinuteur::face(m_valeur.minuteur, m_horloge.wallNow());
    QVariantList rallonges;
    for (const V5FaceDuMinuteur::Pastille& p : f.rallonges) rallonges.append(enCarte(p));
    // Indexed by the enum's value: these names must keep the order of the timer's states.
    static const char* const kEtats[] = {"repos", "enCours", "enPause", "termine"};
    return {{QStringLiteral("etat"), QString::fromLatin1(kEtats[int(f.etat)])},
            {QStringLiteral("restant"), f.restant},
            {QStringLiteral("progres"), f.progres},
            {QStringLiteral("estompe"), f.estompe},
            {QStringLiteral("iconeDEtat"), int(f.iconeDEtat)},
            {QStringLiteral("ligneDEtat"), f.ligneDEtat},
            {QStringLiteral("demande"), f.demande},
            {QStringLiteral("iconeDemande"), int(V5Icon::actionPomodoro)},
            {QStringLiteral("rallonges"), rallonges},
            {QStringLiteral("pause"), enCarte(f.pause)},
            {QStringLiteral("arret"), enCarte(f.arret)},
            {QStringLiteral("daccord"), enCarte(V5FaceDuMinuteur::daccord())}};
}

QVariantList V5HudSurface::preselections() const
{
    QVariantList liste;
    for (const V5FaceDuMinuteur::Pastille& p : V5FaceDuMinuteur::preselections(m_valeur.dureesDuMinuteur))
        liste.append(enCarte(p));
    return liste;
}

// The title depends on the shell flag; when the timer is to show none, an empty string is
// returned.
QString V5HudSurface::titreDuMinuteur() const { return V5FaceDuMinuteur::titre(m_coquilleActive).value_or(QString()); }

bool V5HudSurface::recevoirUnePhoto(const QList<QUrl>& urls, bool aDesDonnees)
{
    return m_depotDePhoto->recevoir(urls, aDesDonnees);
}

// Decides whether a drag can become a photo. Image data carried by the drag is enough by itself;
// failing that, the first address alone counts, so a picture followed by a text file is accepted
// and the reverse is refused.
bool V5HudSurfaceLooks::estUneImageStatique(const QList<QUrl>& urls, bool aDesDonneesImage)
{
    if (aDesDonneesImage) return true;
    if (urls.isEmpty()) return false;
    const QUrl& premier = urls.first();
    // An address that is not a local file is refused without trying to fetch it.
    if (!premier.isLocalFile()) return false;
    // The type comes from Qt's MIME database, which can look at the content as well as the name,
    // so the file may be read here.
    return QMimeDatabase().mimeTypeForFile(premier.toLocalFile()).name().startsWith(QStringLiteral("image/"));
}

// The weight arrives as an integer from QML and is cast to Qt's scale, where 400 is normal and 700
// bold.
QFont V5HudSurfaceLooks::police(double points, int poids) const
{
    return v5FontAtPixels(QString::fromLatin1(V5Type::kTextFamily), points, QFont::Weight(poids));
}

// The factor 1.2 undoes that margin: asked for 20, the font is set at 24, and five sixths of 24
// gives a glyph of about 20.
QFont V5HudSurfaceLooks::symboles(double points) const
{
    // The icon font's glyphs fill about five sixths of their em.
    return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), points * 1.2, QFont::Normal);
}

QString V5HudSurfaceLooks::symbole(const QString& nom) const { return V5Symbols::text(nom); }

bool V5HudSurfaceLooks::estUneImage(const QList<QUrl>& urls, bool aDesDonneesImage) const
{
    return estUneImageStatique(urls, aDesDonneesImage);
}

void V5HudSurface::viserLePortrait(bool vise)
{
    // Drag events repeat while the pointer stays over the portrait. Stopping when nothing changed
    // matters because the signal below makes the shell, the portrait and the module wirings all
    // out of date.
    if (m_etat->depotDePhoto == vise) return;
    // The flag is a plain field that announces nothing by itself, so the state's signal has to be
    // emitted by hand after writing it.
    m_etat->depotDePhoto = vise;
    emit m_etat->changed();
}

#include "moc_V5HudSurface.cpp"
