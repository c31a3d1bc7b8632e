/*
 * Chooses, for one module of the notch, the view to load, the values it starts with and the
 * callbacks it may call. Values are read from the surface and the context while wiring, whereas
 * callbacks run later and reach the action bundle, the shell's state or the launcher themselves.
 * Callbacks that change the state do so before announcing it. Arguments arrive from the views as
 * loose variants, so small helpers turn missing or out-of-range ones into harmless values. The
 * desk's data and the face of the concentration module are derived here too.
 */
#include "V5ContenuDuModule.h"

#include "Clock.h"
#include "Defaults/Defaults.h"
#include "Design/V5/V5Icon.h"
#include "Desktop/ApplicationLauncher.h"
#include "HUD/Agenda/V5Calendrier.h"
#include "HUD/Desk/Views/V5GrilleDuBureau.h"
#include "HUD/Monitor/V5ModuleApercu.h"
#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "HUD/State/V5EtiquettesDeLEncoche.h"
#include "HUD/Panel/Views/Cards/V5FaceDuMinuteur.h"

#include <QObject>
#include <QPointer>

#include <array>

using namespace Qt::StringLiterals;

// Looks the callback up by name and runs it. A name the module did not wire gives an invalid
// variant instead of an error, so a view may call one without knowing which module it serves.
QVariant V5CablageDuModule::rappeler(const QString& nom, const QVariantList& arguments) const
{
    const auto rappel = rappels.constFind(nom);
    return rappel == rappels.constEnd() ? QVariant() : (*rappel)(arguments);
}

namespace V5ContenuDuModule {

V5EntreesDuBureau entreesDuBureau(const V5HudSurfaceView& s)
{
    V5EntreesDuBureau e;
    e.media = s.media;
    e.minuteur = s.minuteur;
    // The count is that of the file list itself, not the presentation's own count of files.
    e.fichiersPoses = s.fichiers.size();
    e.processeur = s.presentation.processeur;
    e.memoire = s.presentation.memoire;
    e.vitaux = s.vitaux;
    e.volume = s.volume;
    e.sorties = s.sorties;
    e.journee = s.tempsDEcran;
    e.pomodoro = s.pomodoro;
    e.bienEtre = s.bienEtre;
    e.calendrier = s.agendaCalendrier;
    e.taches = s.agendaTaches;
    e.meteo = s.meteoEtat;
    e.batterie = s.batterie;
    return e;
}

V5DonneesDuBureau donneesDuBureau(const V5HudSurfaceView& surface, const Clock& horloge, const V5Calendrier& calendrier)
{
    return V5DonneesDuBureauRegles::construire(entreesDuBureau(surface), horloge, calendrier);
}

// Gives the level to ask for when the sound button is pressed. An unknown volume, or one up to
// 0.001, counts as muted and gives 0.4; 0.65 gives 0. The level before muting is not remembered,
// so coming back always lands on 0.4.
double volumeApresSourdine(std::optional<double> volume) { return !volume || *volume <= 0.001 ? 0.4 : 0; }

FaceDeConcentration faceDeConcentration(const V5HudSurfaceView& surface, Date tic)
{
    // A session wins over a countdown when both exist, so the countdown is looked at only without
    // one.
    if (surface.pomodoro) return FaceDeConcentration::seance;
    if (!surface.minuteur) return FaceDeConcentration::depart;
    // A paused countdown falls on the running face, since only the finished state is singled out.
    return V5FaceDuMinuteur::etat(surface.minuteur, tic) == V5FaceDuMinuteur::Etat::termine
               ? FaceDeConcentration::termine
               : FaceDeConcentration::enCours;
}

// The third text is the gesture's identifier, which the media module's callback compares with the
// one the view sends back. It is a key, not a label.
EtatVideDesMedias etatVideDesMedias()
{
    return {u"Rien ne joue."_s, u"Lancez un morceau : la pochette, le titre et les commandes arrivent ici."_s,
            u"musique"_s, u"Musique"_s};
}

namespace {

using Rappel = V5CablageDuModule::Rappel;

// A missing argument becomes an invalid variant, which then converts to an empty text, 0 or false.
// The callbacks can therefore read their arguments without counting them.
QVariant argument(const QVariantList& a, int i) { return i < a.size() ? a.at(i) : QVariant(); }

// An absent value stays an invalid variant, so a view can tell an unknown volume from a volume of
// 0.
QVariant optionnel(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

QVariantList vitauxVus(const QList<V5HudVital>& vitaux)
{
    QVariantList liste;
    for (const V5HudVital& v : vitaux) {
        QVariantMap carte{{u"titre"_s, v.titre},
                          {u"valeur"_s, v.valeur},
                          {u"unite"_s, v.unite},
                          {u"severite"_s, int(v.severite)},
                          {u"icone"_s, int(v.icone)}};
        // Without a measure the key is left out altogether, instead of being sent as 0, which
        // would read as an empty gauge.
        if (v.fraction) carte.insert(u"fraction"_s, *v.fraction);
        liste << carte;
    }
    return liste;
}

QVariantList fichiersVus(const QList<V5FichierPose>& fichiers)
{
    QVariantList liste;
    for (const V5FichierPose& f : fichiers)
        liste.append(QVariantMap{{u"chemin"_s, f.chemin}, {u"poseLe"_s, f.poseLe.toUnix()}});
    return liste;
}

QVariantList appareilsVus(const std::vector<V5AppareilAirPlay>& appareils)
{
    QVariantList liste;
    for (const V5AppareilAirPlay& a : appareils)
        liste.append(QVariantMap{
            {u"nom"_s, a.nom}, {u"sorte"_s, a.sorte}, {u"choisi"_s, a.choisi}, {u"disponible"_s, a.disponible}});
    return liste;
}

// A number the views hand, below `fin`; a text never counts, even one of digits.
std::optional<int> numero(const QVariant& v, int fin)
{
    bool estUnNombre = false;
    const int n = v.toInt(&estUnNombre);
    // The type is tested as well because toInt() also succeeds on a text such as "3". With `fin`
    // at 5, the numbers 0 to 4 pass, while 5 and -1 give none.
    if (!estUnNombre || v.typeId() == QMetaType::QString || n < 0 || n >= fin) return std::nullopt;
    return n;
}

QString zone(const QVariant& v)
{
    // The views hand a zone by its index in the catalogue, or by its case name.
    bool estUnNombre = false;
    const int i = v.toInt(&estUnNombre);
    if (estUnNombre && v.typeId() != QMetaType::QString) {
        // Checked before the cast to an unsigned index, where -1 would become a huge number. An
        // index outside the catalogue gives an empty name.
        if (i < 0 || i >= int(V5ZonesDAccrochage::toutes.size())) return {};
        return V5ZonesDAccrochage::rawValue(V5ZonesDAccrochage::toutes[std::size_t(i)]);
    }
    // A text goes through unchanged, even one of digits: "2" is taken as a name and not as the
    // third zone.
    return v.toString();
}

}  // namespace

V5CablageDuModule cablage(V5ModuleDeLEncoche module, const Contexte& c)
{
    // Read only while wiring. The callbacks copy what they need from it, because the surface may
    // be gone when they run.
    const V5HudSurfaceView& s = c.surface;
    // Callbacks outlive this call in the views; they reach the bundle through a guarded pointer.
    const QPointer<V5ActionsDeLEncoche> actions = s.actions;
    // Wraps an action in the common callback form: it runs if the bundle still exists and does
    // nothing otherwise. Its answer is always an invalid variant, so a callback that must return
    // something is written out by hand below.
    const auto avec = [actions](auto appel) -> Rappel {
        return [actions, appel](const QVariantList& a) -> QVariant {
            if (actions) appel(*actions, a);
            return {};
        };
    };
    // The state, the settings and the launcher are captured as plain addresses, without the guard
    // the bundle has. Whoever supplies the context must keep these three alive for as long as the
    // views can call back.
    V5EtatDeLaSurface* etat = &c.etat;
    Defaults* reglages = &c.reglages;
    ApplicationLauncher* lanceur = &c.lanceur;
    const std::function<void()> surChangement = c.surChangement;
    // Announces a change of state: first the signal, then the context's own callback when there is
    // one. Callers must write the new value before calling it, or the listeners would read the old
    // one.
    const auto changer = [etat, surChangement] {
        emit etat->changed();
        if (surChangement) surChangement();
    };

    V5CablageDuModule r;
    using M = V5ModuleDeLEncoche;
    switch (module) {
    case M::tableauDeBord: {
        r.vue = u"V5ModuleBureau"_s;
        // The designated slot and the slot under a drag are the view's own.
        r.membres = {{u"emplacements"_s, V5ModuleBureau::versQml(c.etat.bureau)},
                     {u"donnees"_s, QVariant::fromValue(c.modeles.bureau)},
                     {u"enComposition"_s, c.etat.enComposition}};
        // Builds a callback that edits the desk. `changement` receives the composition as it is at
        // the time of the call, not at wiring, and returns the new one, or none to leave
        // everything untouched. A new one goes to the state and to the settings before it is
        // announced, so a listener finds the same composition in both.
        const auto edition = [etat, reglages, surChangement](auto changement) -> Rappel {
            return [etat, reglages, surChangement, changement](const QVariantList& a) -> QVariant {
                const std::optional<V5CompositionDuBureau> nouveau = changement(etat->bureau, a);
                if (!nouveau) return {};
                etat->bureau = *nouveau;
                nouveau->ecrire(*reglages);
                emit etat->changed();
                if (surChangement) surChangement();
                return {};
            };
        };
        r.rappels = {
            {u"surOuvrir"_s,
             [actions, etat, changer](const QVariantList& a) -> QVariant {
                 // The range has to be checked before the number is cast to a module further down;
                 // a bad one leaves the navigation alone.
                 const auto n = numero(argument(a, 0), int(V5ModulesDeLEncoche::tous.size()));
                 if (!n) return {};
                 // Goes back to the list first, so that the module being opened does not start on
                 // a detail left open in another one. The reset is announced before the bundle is
                 // told to switch.
                 etat->navigation = V5PileDeNavigation{V5EtapeDeNavigation::liste()};
                 changer();
                 if (actions) actions->surModule(V5ModuleDeLEncoche(*n));
                 return {};
             }},
            {u"surPoser"_s, edition([](const V5CompositionDuBureau& b, const QVariantList& a) {
                 // Two filters: the number must lie in the catalogue, and it must then name a
                 // widget. If either fails, none is returned and `edition` neither writes nor
                 // announces. The second argument is the slot, read as 0 when missing.
                 const auto n = numero(argument(a, 0), int(V5WidgetsDeBureau::tous().size()));
                 const auto w = n ? V5ModuleBureau::widgetDe(*n) : std::nullopt;
                 return w ? std::optional(b.posant(*w, argument(a, 1).toLongLong())) : std::nullopt;
             })},
            {u"surRetirer"_s, edition([](const V5CompositionDuBureau& b, const QVariantList& a) {
                 // Always returns a composition, so each call writes the settings and announces a
                 // change, even if nothing was removed.
                 return std::optional(b.retirant(argument(a, 0).toLongLong()));
             })},
            {u"surDeplacer"_s, edition([](const V5CompositionDuBureau& b, const QVariantList& a) {
                 return std::optional(b.deplacant(argument(a, 0).toLongLong(), argument(a, 1).toLongLong()));
             })},
            {u"surMedia"_s,
             avec([](V5ActionsDeLEncoche& x, const QVariantList& a) { x.media(argument(a, 0).toString()); })},
            {u"surPauseMinuteur"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList&) { x.surPause(); })},
            {u"surArretMinuteur"_s,
             avec([](V5ActionsDeLEncoche& x, const QVariantList&) { x.surMinuteur(std::nullopt); })},
            {u"surCouperLeSon"_s, avec([volume = s.volume](V5ActionsDeLEncoche& x, const QVariantList&) {
                 // The volume is the one copied at wiring, not read at the press. A wiring made at
                 // 0.5 keeps asking for 0 until the module is wired again with the new volume.
                 x.surVolume(volumeApresSourdine(volume));
             })},
            {u"surChouette"_s,
             avec([](V5ActionsDeLEncoche& x, const QVariantList& a) { x.chouette(argument(a, 0).toString()); })},
            {u"surComposer"_s,
             [etat, changer](const QVariantList&) -> QVariant {
                 // Composition is only switched on here; nothing in this table switches it off.
                 etat->enComposition = true;
                 changer();
                 return {};
             }},
        };
        break;
    }
    case M::moniteur: {
        r.vue = u"V5ModuleApercu"_s;
        // Severities and icons cross to the view as integers, so their enumerators' numbers are
        // part of what the view relies on. `pourquoiRien` singles out the lack of an answer; any
        // other wait reads as the first measure.
        r.membres = {{u"sante"_s, V5ModuleApercu::carteDeSante(s.verdict.score)},
                     {u"severite"_s, int(s.verdict.statut)},
                     {u"avis"_s, V5ModuleApercu::carteDAvis(V5ModuleApercu::Avis::de(s.verdict))},
                     {u"vitaux"_s, vitauxVus(s.vitaux)},
                     {u"pourquoiRien"_s, s.presentation.attente == V5HudAttente::aucuneReponse ? u"aucuneReponse"_s
                                                                                               : u"premiereMesure"_s}};
        r.rappels = {{u"surOuvrir"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList&) {
                          // The action is named by its label's text. Taking it from the shared
                          // constant keeps this call in step when the label changes.
                          x.surAction(V5EtiquettesDeLEncoche::texte(V5EtiquettesDeLEncoche::kVoirLApercu));
                      })},
                     {u"surProcessus"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList&) { x.surProcessus(); })}};
        break;
    }
    case M::medias: {
        // The module has two different views, and the choice is made at wiring. When media starts
        // or stops, the module has to be wired again to change from one to the other.
        if (s.media) {
            r.vue = u"V5ModuleMedias"_s;
            const std::optional<V5SortieAudio> sortie = V5HudView::sortieEnService(s.sorties);
            // The repeat mode's name is found by the enumerator's number, so its values must run
            // 0, 1, 2 in the order none, one, all; a fourth would read past the array. An unknown
            // repeat, shuffle, volume or output goes out as an invalid variant, distinct from off
            // or 0.
            r.membres = {{u"media"_s, true},
                         {u"cote"_s, 148},
                         {u"pave"_s, u"croix"_s},
                         {u"rythme"_s, 12},
                         {u"ecartDesBandes"_s, 32},
                         {u"hauteurDeLaBandeHaute"_s, 160},
                         {u"hauteurDeLaBandeBasse"_s, 64},
                         {u"volume"_s, optionnel(s.volume)},
                         {u"repetition"_s,
                          s.repetition
                              ? QVariant(QString::fromLatin1(std::array{"aucune", "une", "toutes"}[int(*s.repetition)]))
                              : QVariant()},
                         {u"aleatoire"_s, s.aleatoire ? QVariant(*s.aleatoire) : QVariant()},
                         {u"appareils"_s, appareilsVus(s.appareils)},
                         {u"sortieEnService"_s, sortie ? QVariant(QString::fromStdString(sortie->nom)) : QVariant()}};
            r.rappels = {
                {u"surGeste"_s,
                 avec([](V5ActionsDeLEncoche& x, const QVariantList& a) { x.media(argument(a, 0).toString()); })},
                {u"surRepetition"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList&) { x.surRepetition(); })},
                {u"surAleatoire"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList&) { x.surAleatoire(); })},
                {u"surPosition"_s,
                 avec([](V5ActionsDeLEncoche& x, const QVariantList& a) { x.surPosition(argument(a, 0).toDouble()); })},
                {u"surVolume"_s,
                 avec([](V5ActionsDeLEncoche& x, const QVariantList& a) { x.surVolume(argument(a, 0).toDouble()); })},
                {u"surAppareil"_s,
                 avec([](V5ActionsDeLEncoche& x, const QVariantList& a) { x.appareil(argument(a, 0).toMap()); })},
                {u"surSource"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList&) { x.surSource(); })},
            };
        } else {
            r.vue = u"V5EtatVide"_s;
            const EtatVideDesMedias vide = etatVideDesMedias();
            // The button opens the desktop's default music player; without one there is no button.
            const bool unLecteur = lanceur->entryFor(QString::fromLatin1(kIdentifiantDeLaMusique)).has_value();
            QVariantList gestes;
            if (unLecteur)
                gestes << QVariantMap{
                    {u"id"_s, vide.idDuGeste}, {u"titre"_s, vide.titreDuGeste}, {u"secondaire"_s, false}};
            r.membres = {{u"glyphe"_s, int(V5Icon::actionMusic)},
                         {u"mot"_s, vide.mot},
                         {u"precision"_s, vide.precision},
                         {u"gestes"_s, gestes},
                         {u"compact"_s, false},
                         {u"enCours"_s, false}};
            // Wired under the same condition as the button. Without a player the table stays
            // empty, and rappeler() answers any call with an invalid variant.
            if (unLecteur)
                r.rappels = {{u"geste"_s, [lanceur, id = vide.idDuGeste](const QVariantList& a) -> QVariant {
                                  // Only the identifier given to the button above opens the
                                  // player; any other gesture is ignored.
                                  if (argument(a, 0).toString() == id)
                                      lanceur->openWith(QString::fromLatin1(kIdentifiantDeLaMusique), {});
                                  return {};
                              }}};
        }
        break;
    }
    case M::calendrier: {
        r.vue = u"V5ModuleCalendrier"_s;
        const V5EtapeDeNavigation& etape = c.etat.navigation.etape;
        // `ouvert` holds an event's identifier only while the navigation stands on a detail, the
        // step surOuvrir sets below. The other domain's access is the tasks' one here, and the
        // calendar's in the tasks module, so each can offer to grant both.
        r.membres = {{u"etat"_s, QVariant::fromValue(c.modeles.calendrier)},
                     {u"maintenant"_s, c.maintenant.secondsSinceReference()},
                     {u"ouvert"_s, etape.cas == V5EtapeDeNavigation::Cas::detail ? QVariant(etape.id) : QVariant()},
                     {u"autreDomaineAAccorder"_s, s.agendaTaches.acces == V5AccesAgenda::aDemander},
                     {u"jourChoisi"_s, QVariant()}};
        r.rappels = {
            {u"surAutoriser"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList&) { x.surAutoriserAgenda(); })},
            {u"surOuvrirLesReglages"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList&) {
                 x.surAgendaReglages(V5DomaineDAgenda::calendrier);
             })},
            {u"surOuvrir"_s,
             [etat, changer](const QVariantList& a) -> QVariant {
                 const QString id = argument(a, 0).toString();
                 // An empty identifier also covers a call without arguments; it leaves the
                 // navigation as it is.
                 if (id.isEmpty()) return {};
                 // Replaces the whole stack rather than adding to it, so opening a second event
                 // does not pile up on the first.
                 etat->navigation = V5PileDeNavigation{V5EtapeDeNavigation::detail(id)};
                 changer();
                 return {};
             }},
        };
        break;
    }
    case M::taches:
        r.vue = u"V5ModuleTaches"_s;
        // Mirrors the calendar module: its own state comes from the tasks model, while the access
        // still to be granted is read from the calendar's side.
        r.membres = {{u"etat"_s, QVariant::fromValue(c.modeles.taches)},
                     {u"maintenant"_s, c.maintenant.secondsSinceReference()},
                     {u"autreDomaineAAccorder"_s, s.agendaCalendrier.acces == V5AccesAgenda::aDemander},
                     {u"collection"_s, 0}};
        r.rappels = {
            {u"surAutoriser"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList&) { x.surAutoriserAgenda(); })},
            {u"surOuvrirLesReglages"_s,
             avec([](V5ActionsDeLEncoche& x, const QVariantList&) { x.surAgendaReglages(V5DomaineDAgenda::taches); })},
            {u"surCocher"_s,
             avec([](V5ActionsDeLEncoche& x, const QVariantList& a) { x.cocherTache(argument(a, 0).toString()); })},
        };
        break;
    case M::concentration: {
        r.vue = u"V5ModuleConcentration"_s;
        QVariantList durees;
        for (const double d : s.dureesDuMinuteur.valeurs()) durees.append(d);
        const V5PomodoroReglage& perso = s.reglagePersoDeConcentration;
        // The method crosses as its raw name, and surMethode takes a text back. The custom
        // settings cross as a map of four keys, the very ones surReglagePerso reads below, so a
        // key renamed here must be renamed there.
        r.membres = {
            {u"seance"_s, QVariant::fromValue(c.modeles.seance)},
            {u"horloge"_s, QVariant::fromValue(c.modeles.horloge)},
            {u"methode"_s, QString::fromUtf8(V5MethodesDeConcentration::rawValue(s.methodeDeConcentration).data())},
            {u"dureesDuMinuteur"_s, durees},
            {u"sonActif"_s, s.sonDeConcentration},
            {u"reglagePersoDeConcentration"_s, QVariantMap{{u"travail"_s, perso.travail},
                                                           {u"pauseCourte"_s, perso.pauseCourte},
                                                           {u"pauseLongue"_s, perso.pauseLongue},
                                                           {u"avantLaLongue"_s, perso.avantLaLongue}}},
            {u"departChoisi"_s, QVariant()}};
        // One table serves the running session, the start view and the countdown's faces, so their
        // names must not clash: surPause is the session's pause and surPauseMinuteur the
        // countdown's.
        r.rappels = {
            // The running session's.
            {u"surDemarrer"_s,
             avec([](V5ActionsDeLEncoche& x, const QVariantList&) { x.surPomodoro(V5PomodoroGeste::demarrer); })},
            {u"surPause"_s,
             avec([](V5ActionsDeLEncoche& x, const QVariantList&) { x.surPomodoro(V5PomodoroGeste::pause); })},
            {u"surArreter"_s,
             avec([](V5ActionsDeLEncoche& x, const QVariantList&) { x.surPomodoro(V5PomodoroGeste::arreter); })},
            {u"surReglagePerso"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList& a) {
                 // A key missing from the map reads as 0 and is passed on as such. The first three
                 // values are read as decimals, the last as a whole number.
                 const QVariantMap m = argument(a, 0).toMap();
                 x.reglagePersoDeConcentration(m.value(u"travail"_s).toDouble(), m.value(u"pauseCourte"_s).toDouble(),
                                               m.value(u"pauseLongue"_s).toDouble(),
                                               m.value(u"avantLaLongue"_s).toInt());
             })},
            {u"surSuite"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList&) { x.surSuiteDeConcentration(); })},
            // Shared by the session and the start view.
            {u"surMethode"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList& a) {
                 x.methodeDeConcentration(argument(a, 0).toString());
             })},
            {u"surSon"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList& a) {
                 x.surSonDeConcentration(argument(a, 0).toBool());
             })},
            // The start view's.
            {u"surDepart"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList& a) {
                 x.departDeConcentration(argument(a, 0).toMap());
             })},
            {u"surMinuteur"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList& a) { x.minuteur(argument(a, 0)); })},
            {u"surSaisie"_s,
             avec([](V5ActionsDeLEncoche& x, const QVariantList& a) { x.surSaisie(argument(a, 0).toBool()); })},
            // The countdown's faces.
            {u"surRallonge"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList& a) {
                 x.surRallongeDuMinuteur(argument(a, 0).toDouble());
             })},
            {u"surPauseMinuteur"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList&) { x.surPause(); })},
        };
        break;
    }
    case M::notifications:
        r.vue = u"V5ModuleNotifications"_s;
        r.membres = {{u"etat"_s, QVariant::fromValue(c.modeles.notifications)},
                     {u"survolee"_s, QVariant()},
                     {u"deploye"_s, false}};
        r.rappels = {
            {u"surOuvrirLApplication"_s,
             [lanceur](const QVariantList& a) -> QVariant {
                 // Goes straight to the launcher, so it works even when the action bundle is gone,
                 // unlike its neighbours here.
                 lanceur->openWith(argument(a, 0).toString(), {});
                 return {};
             }},
            {u"iconeDeLApplication"_s,
             [actions](const QVariantList& a) -> QVariant {
                 // Returns a value, so it cannot use `avec`, which drops the result. Without the
                 // bundle the view receives an invalid variant and has to cope with having no
                 // icon.
                 return actions ? actions->iconeDApplication(argument(a, 0).toString()) : QVariant();
             }},
            {u"nomDeLApplication"_s,
             [actions](const QVariantList& a) -> QVariant {
                 return actions ? QVariant(actions->nomDApplication(argument(a, 0).toString())) : QVariant();
             }},
            {u"surOuvrirConfidentialite"_s,
             avec([](V5ActionsDeLEncoche& x, const QVariantList&) { x.surOuvrirConfidentialite(); })},
        };
        break;
    case M::meteo:
        r.vue = u"V5ModuleMeteo"_s;
        r.membres = {
            {u"etat"_s, QVariant::fromValue(c.modeles.meteo)}, {u"saisie"_s, QString()}, {u"saisieActive"_s, false}};
        r.rappels = {
            {u"surActiver"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList&) { x.surMeteoActiver(); })},
            {u"surEteindre"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList&) { x.surMeteoEteindre(); })},
            {u"surChercher"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList& a) {
                 x.surMeteoChercher(argument(a, 0).toString());
             })},
            {u"surChoisir"_s,
             avec([](V5ActionsDeLEncoche& x, const QVariantList& a) { x.meteoChoisir(argument(a, 0).toMap()); })},
            {u"surChangerDeVille"_s,
             avec([](V5ActionsDeLEncoche& x, const QVariantList&) { x.surMeteoChangerDeVille(); })},
            {u"surReessayer"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList&) { x.surMeteoReessayer(); })},
            {u"surSaisie"_s,
             avec([](V5ActionsDeLEncoche& x, const QVariantList& a) { x.surSaisie(argument(a, 0).toBool()); })},
        };
        break;
    case M::etagere:
        r.vue = u"V5ModuleEtagere"_s;
        // The weight and the reveal flag are asked from the bundle at wiring, for the files of
        // this surface; they do not follow later changes by themselves. Without a bundle they are
        // 0 and false.
        r.membres = {{u"fichiers"_s, fichiersVus(s.fichiers)},
                     {u"depotEnCours"_s, s.presentation.depotEnCours},
                     {u"poidsTotal"_s, s.actions ? qint64(s.actions->poidsDeLEtagere(s.fichiers)) : qint64(0)},
                     {u"revelable"_s, s.actions && s.actions->revelable()}};
        r.rappels = {
            {u"icone"_s,
             [actions](const QVariantList& a) -> QVariant {
                 // Tested by hand because the icon has to be returned. The second argument, a
                 // decimal, is 0 when the view leaves it out.
                 if (!actions) return {};
                 return actions->iconeDuFichier(argument(a, 0).toMap(), argument(a, 1).toDouble());
             }},
            {u"surFichier"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList& a) {
                 x.fichier(argument(a, 0).toMap(), argument(a, 1).toString());
             })},
        };
        break;
    case M::minuteur:
        r.vue = u"V5FaceDuMinuteur"_s;
        r.membres = {};
        // Here surPause acts on the countdown, whereas the concentration module gives that name to
        // the session's pause. A view moved from one module to the other would act on the wrong
        // one.
        r.rappels = {
            {u"surMinuteur"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList& a) { x.minuteur(argument(a, 0)); })},
            {u"surRallonge"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList& a) {
                 x.surRallongeDuMinuteur(argument(a, 0).toDouble());
             })},
            {u"surPause"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList&) { x.surPause(); })},
        };
        break;
    case M::tempsDEcran:
        r.vue = u"V5ModuleTempsDEcran"_s;
        // Yesterday's total is left invalid when unknown, so that a comparison with today is not
        // made against 0.
        r.membres = {{u"journee"_s, QVariant::fromValue(c.modeles.tempsDEcran)},
                     {u"totalDHier"_s, optionnel(s.tempsDEcranHier)}};
        // The statistics page is the header's "Voir Statistiques".
        r.rappels = {{u"surOuvrir"_s, [](const QVariantList&) -> QVariant { return {}; }},
                     {u"iconeDeLApplication"_s, [actions](const QVariantList& a) -> QVariant {
                          return actions ? actions->iconeDApplication(argument(a, 0).toString()) : QVariant();
                      }}};
        break;
    case M::bienEtre: {
        r.vue = u"V5ModuleBienEtre"_s;
        // The same session model and clock as in the concentration module; only the first one's
        // name differs for this view.
        r.membres = {{u"bienEtre"_s, QVariant::fromValue(c.modeles.seance)},
                     {u"horloge"_s, QVariant::fromValue(c.modeles.horloge)}};
        // Holds `avec` by reference, which is enough because it is used only within this case. The
        // callback it returns keeps its own copy of the gesture and of the guarded pointer.
        const auto geste = [&avec](V5BienEtreGeste g) {
            return avec([g](V5ActionsDeLEncoche& x, const QVariantList&) { x.surBienEtre(g); });
        };
        r.rappels = {{u"surDemarrer"_s, geste(V5BienEtreGeste::demarrer)},
                     {u"surPauseMaintenant"_s, geste(V5BienEtreGeste::pauseMaintenant)},
                     {u"surRepartir"_s, geste(V5BienEtreGeste::repartir)},
                     {u"surArreter"_s, geste(V5BienEtreGeste::arreter)}};
        break;
    }
    case M::appareils:
        r.vue = u"V5ModuleAppareils"_s;
        // No callbacks: whatever name this view calls, rappeler() answers with an invalid variant.
        r.membres = {{u"appareils"_s, QVariant::fromValue(c.modeles.appareils)}};
        break;
    case M::chouette:
        r.vue = u"V5ModuleChouette"_s;
        r.membres = {{u"atelier"_s, QVariant::fromValue(c.modeles.atelier)},
                     {u"module"_s, QVariant::fromValue(c.modeles.chouette)},
                     {u"surLaCible"_s, false}};
        // The clipboard is read when the view asks, not at wiring, so the view gets its content at
        // that moment.
        r.rappels = {{u"lirePressePapiers"_s, [actions](const QVariantList&) -> QVariant {
                          return actions ? actions->pressePapiers() : QVariant();
                      }}};
        break;
    case M::accrochage:
        r.vue = u"V5ModuleAccrochage"_s;
        r.membres = {{u"etat"_s, QVariant::fromValue(c.modeles.accrochage)}, {u"visee"_s, QVariant()}};
        // Both snapping callbacks pass the zone through zone(), so a view may send an index or a
        // name. An index outside the catalogue is still handed on, as an empty name, for the
        // bundle to deal with.
        r.rappels = {
            {u"surAccrocher"_s,
             avec([](V5ActionsDeLEncoche& x, const QVariantList& a) { x.accrocher(zone(argument(a, 0))); })},
            {u"surDemander"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList&) { x.surDemanderAccessibilite(); })},
            {u"surAccrocherApplication"_s, avec([](V5ActionsDeLEncoche& x, const QVariantList& a) {
                 x.accrocherApplication(zone(argument(a, 0)), argument(a, 1).toInt());
             })},
        };
        break;
    }
    return r;
}

}  // namespace V5ContenuDuModule
