// The expanded notch's module shell without its views: which modules the dock offers, draws empty and opens, the
// header's title, context line and button per module and step, and the navigation with the desk's edit mode through
// every event of its step table, with the controller told each change of "something to undo".

#include "HUD/Panel/Views/Modules/V5CoquilleDeLaSurface.h"

#include "Defaults/Defaults.h"
#include "HUD/Agenda/V5Calendrier.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using M = V5ModuleDeLEncoche;
namespace S = V5CoquilleDeLaSurface;

namespace {

// U+202F is the narrow no-break space. The weather expectations place it between the number and
// the degree sign, so an ordinary space there would make the comparison fail.
const QString kFine = QString(QChar(0x202F));
const Date kMaintenant = Date::fromUnix(1'780'000'000);

// The zone, first weekday and locale are fixed here, so the French texts expected below don't
// depend on the settings of the machine running the tests.
V5Calendrier paris()
{
    return V5Calendrier{.zone = QTimeZone("Europe/Paris"), .premierJourDeLaSemaine = 2, .locale = QLocale(u"fr_FR"_s)};
}

class ModuleShell : public testing::Test {
protected:
    // Computed afresh from `surface` and `reglages` on each call. A test changes one of them and
    // calls again; a result kept in a variable still describes the earlier state.
    S::Modules modules() const { return S::modules(surface, reglages); }
    QString contexte(M m) const { return S::contexteDuModule(m, surface, kMaintenant, paris()); }
    // Writes the comma-separated names of the removed modules under the key that the module choice
    // reads. The whole list is written each time, so names left out of a later call are offered
    // again.
    void retirer(const QString& liste) { reglages.setString(V5ChoixDesModules::kCle, liste.toStdString()); }

    // Declared before `reglages`, whose initializer reads the folder's path. Members are built in
    // declaration order and destroyed in reverse, so the folder also outlives the settings stored
    // in it.
    QTemporaryDir dossier;
    Defaults reglages{Defaults::kStandardSuite, dossier.path().toStdString()};
    V5HudSurfaceView surface;
};

bool contient(const std::vector<M>& liste, M m) { return std::find(liste.begin(), liste.end(), m) != liste.end(); }

}  // namespace

TEST_F(ModuleShell, TheDockOffersTheActiveModulesAndDrawsThoseWithoutContentEmpty)
{
    S::Modules m = modules();
    EXPECT_FALSE(contient(m.actifs, M::minuteur));
    EXPECT_TRUE(contient(m.actifs, M::bienEtre));  // its button is the way to the eye-rest rhythm
    // Nothing playing: media stays in the dock, drawn empty, and is not picked.
    EXPECT_TRUE(contient(m.actifs, M::medias));
    // The comparison is with the whole set, so it also proves that no other active module is drawn
    // empty on a default surface.
    EXPECT_EQ(m.sansContenu, std::set<M>{M::medias});
    EXPECT_EQ(m.courant, M::tableauDeBord);
    // The shelf counts as having content even empty, unless removed.
    EXPECT_TRUE(S::contenusDisponibles(surface).count(M::etagere));
    // `m` is still the result taken at the top of the test, before the surface changes below.
    EXPECT_FALSE(m.sansContenu.count(M::etagere));
    // The list given here holds removed modules: naming the shelf takes away the content it
    // otherwise counts as having.
    surface.presentation.modules = V5ChoixDesModules({M::etagere});
    EXPECT_FALSE(S::contenusDisponibles(surface).count(M::etagere));

    // A default-constructed media is enough to count as content; no title or player is needed.
    surface.media = V5Media{};
    surface.minuteur = V5Minuteur{kMaintenant, 60, std::nullopt};
    // The shelf is still removed at this point, which is why it is missing from the expected set.
    EXPECT_EQ(S::contenusDisponibles(surface), (std::set<M>{M::medias, M::minuteur}));
    // Lifts the removal. The media set above is still there, so the one module that was drawn
    // empty at the start now has content.
    surface.presentation.modules = {};
    EXPECT_TRUE(modules().sansContenu.empty());
}

TEST_F(ModuleShell, WhatOpensForTheUsersChoiceAndWish)
{
    // One row gives the removed modules as stored in the settings, the module wished for if there
    // is one, and the module that must open. With no wish the dashboard opens, even when every
    // name in the list is removed. The name `inconnu` matches no module and must not disturb the
    // reading.
    struct Cas {
        const char* nom;
        QString retires;
        std::optional<M> souhaite;
        M courant;
        bool dernierVisible;  // the wish appended at the end
    } const cas[] = {
        {"every module removed, none wished",
         u"moniteur,medias,calendrier,taches,concentration,notifications,meteo,etagere,minuteur,tempsDEcran,"
         u"bienEtre,appareils,chouette,accrochage,inconnu"_s,
         std::nullopt, M::tableauDeBord, false},
        {"media wished with nothing playing", {}, M::medias, M::medias, true},
        {"timer wished, never in the dock", {}, M::minuteur, M::minuteur, true},
        {"an active module wished", {}, M::meteo, M::meteo, false},
        {"a removed module wished", u"meteo"_s, M::meteo, M::meteo, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Both inputs are written for every row, so the long removal list of the first row does
        // not reach the second.
        retirer(c.retires);
        surface.moduleCourant = c.souhaite;
        const S::Modules m = modules();
        EXPECT_EQ(m.courant, c.courant);
        // A wish that is not among the active modules is still shown, as the last visible one.
        // Rows marked false make no claim about the last place.
        if (c.dernierVisible) { EXPECT_EQ(m.visibles.back(), c.courant); }
        // A wished module is never drawn empty.
        EXPECT_FALSE(m.sansContenu.count(c.courant));
    }
    // The timer is left out of this list on purpose of the check below: though not removed, it
    // must not appear among the active modules. Only the dashboard, which no removal takes away,
    // remains.
    retirer(u"moniteur,medias,calendrier,taches,concentration,notifications,meteo,etagere,tempsDEcran,bienEtre,"
            u"appareils,"
            u"chouette,accrochage"_s);
    // The last row left a wish for the weather; clearing it leaves the removals as the only input.
    surface.moduleCourant.reset();
    EXPECT_EQ(modules().actifs, std::vector<M>{M::tableauDeBord});
}

TEST_F(ModuleShell, TheDetailsTitleByItsIdElseTheModules)
{
    // The angle brackets are part of the event's title. The title must come back character for
    // character, neither stripped nor turned into markup.
    surface.agendaCalendrier.evenements = {
        {u"e1"_s, u"<b>Dîner</b>"_s, kMaintenant, Date::fromUnix(kMaintenant.toUnix() + 3600), false, {}, {}}};
    surface.agendaTaches.taches = {{u"t1"_s, u"Pain"_s, {}, false, {}}};
    // The notification supplies its own identifier through `id()`, so the lookups below ask for it
    // instead of spelling it out.
    const V5Notification n{u"org.exemple.Courrier"_s, u"Nouveau message"_s, {}, {}, Date::fromUnix(1'700'000'000)};
    surface.notifications = V5EtatDesNotifications::avecReleve({{n}, 0, {n}});
    const auto detail = [](const QString& id) { return V5EtapeDeNavigation::detail(id); };
    EXPECT_EQ(S::titreDuDetail(M::calendrier, surface, detail(u"e1"_s)), u"<b>Dîner</b>"_s);
    EXPECT_EQ(S::titreDuDetail(M::taches, surface, detail(u"t1"_s)), u"Pain"_s);
    EXPECT_EQ(S::titreDuDetail(M::notifications, surface, detail(n.id())), u"Nouveau message"_s);
    // An identifier is looked up among the items of the given module only: `t1` exists, but as a
    // task, so the calendar finds no title for it.
    EXPECT_FALSE(S::titreDuDetail(M::calendrier, surface, detail(u"t1"_s)));
    // The weather has no items to open, so even an identifier known to the calendar gives nothing.
    EXPECT_FALSE(S::titreDuDetail(M::meteo, surface, detail(u"e1"_s)));
    EXPECT_FALSE(S::titreDuDetail(M::calendrier, surface, V5EtapeDeNavigation::liste()));
    // Refused access replaces the reading, and the identifier that matched a moment ago no longer
    // finds a title.
    surface.notifications = V5EtatDesNotifications::accesRefuse();
    EXPECT_FALSE(S::titreDuDetail(M::notifications, surface, detail(n.id())));

    // At a detail: its title, no context, no button, a back control; an unmatched id keeps the module's title.
    surface.agendaCalendrier.acces = V5AccesAgenda::accorde;
    // Together with the access granted above, this gives the calendar a button at the list step.
    // Its absence at the detail is therefore due to the step, not to missing data.
    surface.applicationDuCalendrier = u"Agenda"_s;
    S::EnTete e = S::enTete(M::calendrier, surface, detail(u"e1"_s), false, kMaintenant, paris());
    EXPECT_EQ(e.titre, u"<b>Dîner</b>"_s);
    EXPECT_TRUE(e.contexte.isEmpty());
    EXPECT_FALSE(e.action);
    EXPECT_TRUE(e.retour);
    e = S::enTete(M::calendrier, surface, detail(u"inconnu"_s), false, kMaintenant, paris());
    EXPECT_EQ(e.titre, u"Calendrier"_s);
    e = S::enTete(M::calendrier, surface, V5EtapeDeNavigation::liste(), false, kMaintenant, paris());
    EXPECT_EQ(e.titre, u"Calendrier"_s);
    EXPECT_FALSE(e.retour);
    // The label joins a fixed verb and the installed application's name: `Agenda` gives `Ouvrir
    // Agenda`.
    EXPECT_EQ(e.action->titre, u"Ouvrir Agenda"_s);
}

TEST_F(ModuleShell, ContextLines)
{
    const auto appareil = [](bool connecte) { return V5Appareil(u"Clavier"_s, connecte, {}); };
    // Connected devices alone are counted: one of these two gives 1 and the singular, and three of
    // the four below give 3 and the plural.
    surface.appareilsBluetooth = {appareil(true), appareil(false)};
    EXPECT_EQ(contexte(M::appareils), u"1 connecté"_s);
    surface.appareilsBluetooth = {appareil(true), appareil(true), appareil(false), appareil(true)};
    EXPECT_EQ(contexte(M::appareils), u"3 connectés"_s);
    surface.appareilsBluetooth = {appareil(false)};
    // With no device connected the line is empty rather than a count of zero. The empty shelf
    // below follows the same rule.
    EXPECT_EQ(contexte(M::appareils), QString());

    EXPECT_EQ(contexte(M::etagere), QString());
    surface.fichiers = {{u"/a"_s, kMaintenant}};
    EXPECT_EQ(contexte(M::etagere), u"1 fichier"_s);
    surface.fichiers.append({u"/b"_s, kMaintenant});
    EXPECT_EQ(contexte(M::etagere), u"2 fichiers"_s);

    // One critical vital counts as one thing to watch while the verdict is a warning. The same
    // vital stays in place for the calm verdict below, so the verdict alone silences the line.
    surface.vitaux = {V5HudVital{u"Mémoire"_s, u"93"_s, u"%"_s, 0.93, V5Status::critical, V5Icon::measureMemory}};
    surface.verdict.statut = V5Status::warning;
    EXPECT_EQ(contexte(M::moniteur), u"1 à surveiller"_s);
    // Beside the window's calm verdict the header asks for nothing.
    surface.verdict.statut = V5Status::ok;
    EXPECT_EQ(contexte(M::moniteur), QString());
    EXPECT_EQ(contexte(M::concentration), QString());
    surface.pomodoro = V5Pomodoro{kMaintenant, {}, std::nullopt};
    // The expected text is asked of the pomodoro at the same instant that `contexte()` passes, so
    // the wording is not repeated here.
    EXPECT_EQ(contexte(M::concentration), surface.pomodoro->instant(kMaintenant).texte());
    // Without access the agenda says nothing.
    surface.agendaTaches.taches = {{u"t1"_s, u"Pain"_s, {}, false, {}}};
    // A task is present, so the empty line comes from the refused access and not from an empty
    // list.
    surface.agendaTaches.acces = V5AccesAgenda::refuse;
    EXPECT_EQ(contexte(M::taches), QString());
    EXPECT_EQ(contexte(M::tableauDeBord), QString());
}

TEST_F(ModuleShell, TheWeatherContextOnlyForAFreshReading)
{
    // Fills in a town and a temperature; the other fields keep their defaults.
    const auto releve = [](double t) {
        V5ReleveMeteo r;
        r.ville = u"Brest"_s;
        r.temperature = t;
        return r;
    };
    // Halves round away from zero: 12.5 gives 13 and -0.5 gives -1. -0.4 rounds to zero and must
    // print without a minus sign. A temperature that is not a number gives an empty line, and so
    // does an offline reading, though it carries the same 12.5 as the first row.
    const std::pair<V5EtatMeteo, QString> cas[] = {
        {V5EtatMeteo::avecReleve(releve(12.5)), u"13"_s + kFine + u"°C"_s},
        {V5EtatMeteo::avecReleve(releve(-0.5)), u"-1"_s + kFine + u"°C"_s},
        {V5EtatMeteo::avecReleve(releve(-0.4)), u"0"_s + kFine + u"°C"_s},
        {V5EtatMeteo::avecReleve(releve(std::nan(""))), QString()},
        {V5EtatMeteo::horsLigne(releve(12.5)), QString()},
        {V5EtatMeteo::enAttente(), QString()},
        {V5EtatMeteo::eteinte(), QString()},
        {V5EtatMeteo::sansVille(), QString()},
    };
    for (const auto& [etat, attendu] : cas) {
        surface.meteoEtat = etat;
        EXPECT_EQ(contexte(M::meteo), attendu) << int(etat.cas);
    }
}

TEST_F(ModuleShell, TheHeadersButtonPerModule)
{
    using F = S::Action::Effet;
    // The button toggles: both labels carry the same effect, and the composition flag changes the
    // text and the action's second field.
    EXPECT_EQ(S::actionDuModule(M::tableauDeBord, surface, false),
              (S::Action{u"Composer"_s, false, F::basculerLaComposition}));
    EXPECT_EQ(S::actionDuModule(M::tableauDeBord, surface, true),
              (S::Action{u"Terminé"_s, true, F::basculerLaComposition}));
    EXPECT_EQ(S::actionDuModule(M::moniteur, surface, false), (S::Action{u"Voir l’Aperçu"_s, false, F::etiquette}));
    EXPECT_EQ(S::actionDuModule(M::etagere, surface, false), (S::Action{u"Voir Stockage"_s, false, F::etiquette}));
    // One file turns the shelf's button from the link to storage into the one that empties the
    // shelf.
    surface.fichiers = {{u"/a"_s, kMaintenant}};
    EXPECT_EQ(S::actionDuModule(M::etagere, surface, false), (S::Action{u"Tout retirer"_s, false, F::etiquette}));
    // No page shows screen time: its module offers no link to one.
    EXPECT_FALSE(S::actionDuModule(M::tempsDEcran, surface, false));
    // With the agenda's default access there is no button. It takes both granted access and a
    // known application name, which the steps below add one after the other.
    EXPECT_FALSE(S::actionDuModule(M::calendrier, surface, false));
    EXPECT_FALSE(S::actionDuModule(M::taches, surface, false));
    surface.agendaCalendrier.acces = V5AccesAgenda::accorde;
    surface.agendaTaches.acces = V5AccesAgenda::accorde;
    // Read but with no calendar or reminders application installed: nothing to open, no button.
    EXPECT_FALSE(S::actionDuModule(M::calendrier, surface, false));
    EXPECT_FALSE(S::actionDuModule(M::taches, surface, false));
    surface.applicationDuCalendrier = u"Agenda"_s;
    surface.applicationDesTaches = u"Evolution"_s;
    EXPECT_EQ(S::actionDuModule(M::calendrier, surface, false), (S::Action{u"Ouvrir Agenda"_s, false, F::calendrier}));
    EXPECT_EQ(S::actionDuModule(M::taches, surface, false), (S::Action{u"Ouvrir Evolution"_s, false, F::taches}));
    // Access, application names and a file are still set from the steps above; none of them gives
    // these modules a button.
    for (const M m : {M::medias, M::meteo, M::minuteur, M::appareils, M::chouette, M::notifications})
        EXPECT_FALSE(S::actionDuModule(m, surface, false)) << int(m);
}

namespace {
// Drives the navigation and reads the result in the shared view state. `annonces` collects each
// value the navigation sends to its callback, in order.
class ShellNavigation : public testing::Test {
protected:
    // A toggle, not a setter: called while composing, it ends the composition.
    void composer() { navigation.basculerLaComposition(); }
    bool auDetail() const { return etat.navigation.etape.cas == V5EtapeDeNavigation::Cas::detail; }

    // The order of these members matters. The settings need the folder, the view state needs the
    // settings, and the navigation works on the view state and reports into `annonces`, so it
    // comes last and is destroyed first.
    QTemporaryDir dossier;
    Defaults reglages{Defaults::kStandardSuite, dossier.path().toStdString()};
    V5EtatDeLaSurface etat{reglages};
    std::vector<bool> annonces;
    V5NavigationDeLaCoquille navigation{etat, [this](bool possible) { annonces.push_back(possible); }};
};
}  // namespace

TEST_F(ShellNavigation, EachEventReturnsToTheListAndEndsTheCompositionWhereTheTableSays)
{
    // Each event is sent from a detail while composing. All of them must return to the list; the
    // flag says whether the composition ends too.
    struct Cas {
        const char* nom;
        std::function<void(V5NavigationDeLaCoquille&)> evenement;
        bool finitLaComposition;
    };
    const Cas cas[] = {
        {"header back control", [](V5NavigationDeLaCoquille& n) { n.retour(); }, false},
        {"dock choice", [](V5NavigationDeLaCoquille& n) { n.choisir(M::meteo, {}); }, false},
        {"module change", [](V5NavigationDeLaCoquille& n) { n.observer(M::meteo, V5HudGeste::ouvert, 0); }, true},
        {"panel at rest", [](V5NavigationDeLaCoquille& n) { n.observer(M::calendrier, V5HudGeste::repos, 0); }, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Puts the module back to the calendar after a row that moved it. This must come before
        // the detail opens, since a module change would close the detail and end the composition.
        navigation.observer(M::calendrier, V5HudGeste::ouvert, 0);
        navigation.ouvrir(u"e1"_s);
        if (!etat.enComposition) composer();
        // Without a detail open, the check after the event would pass for an event that does
        // nothing.
        ASSERT_TRUE(auDetail());
        c.evenement(navigation);
        EXPECT_FALSE(auDetail());
        EXPECT_EQ(etat.enComposition, !c.finitLaComposition);
        // A composition that outlived the event is ended here, so the next row starts without one.
        if (etat.enComposition) composer();
    }
}

TEST_F(ShellNavigation, ABackRequestUndoesOneThing)
{
    // The last argument is a running count of back requests. This first call records 0 as the
    // starting point.
    navigation.observer(M::tableauDeBord, V5HudGeste::ouvert, 0);
    composer();
    navigation.ouvrir(u"e1"_s);
    // The count goes from 0 to 1, which is one request. It closes the detail and leaves the
    // composition for the next one.
    navigation.observer(M::tableauDeBord, V5HudGeste::ouvert, 1);
    EXPECT_FALSE(auDetail());
    EXPECT_TRUE(etat.enComposition);  // at a detail, only the detail goes
    navigation.observer(M::tableauDeBord, V5HudGeste::ouvert, 1);
    EXPECT_TRUE(etat.enComposition);  // no new request
    // From 1 to 2: a second request, with no detail left, ends the composition.
    navigation.observer(M::tableauDeBord, V5HudGeste::ouvert, 2);
    EXPECT_FALSE(etat.enComposition);

    // A detail opened over another replaces it.
    navigation.ouvrir(u"e1"_s);
    navigation.ouvrir(u"e2"_s);
    EXPECT_EQ(etat.navigation.etape, V5EtapeDeNavigation::detail(u"e2"_s));
    // Details are not stacked: a single step back from `e2` leads to the list and not to `e1`.
    navigation.retour();
    EXPECT_EQ(etat.navigation.etape, V5EtapeDeNavigation::liste());
}

TEST_F(ShellNavigation, TheControllerHearsEveryChangeOfSomethingToUndoAndNothingAtStart)
{
    // The first placement only records, whatever it carries.
    navigation.observer(M::calendrier, V5HudGeste::repos, 5);
    // The count of 5 is taken as the starting point, not as five requests.
    EXPECT_TRUE(annonces.empty());
    navigation.ouvrir(u"e1"_s);
    navigation.ouvrir(u"e2"_s);  // still at a detail: nothing new
    composer();                  // composing too: still something to undo
    navigation.retour();         // composing remains
    composer();
    // Five calls, two announcements: the callback runs when the answer changes, at the first
    // detail and when the composition, the last thing to undo, ends.
    EXPECT_EQ(annonces, (std::vector<bool>{true, false}));
    composer();
    // The count stays at 5, so no back request is involved: the module change alone ends the
    // composition.
    navigation.observer(M::meteo, V5HudGeste::ouvert, 5);
    EXPECT_EQ(annonces, (std::vector<bool>{true, false, true, false}));

    // A change made elsewhere on the view state is heard once checked.
    etat.enComposition = true;
    navigation.verifier();
    // The first check compares the state with what was last announced and reports true; this one
    // finds the same answer and stays silent.
    navigation.verifier();
    EXPECT_EQ(annonces, (std::vector<bool>{true, false, true, false, true}));
}
