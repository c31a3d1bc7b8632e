// The reminders module on the offscreen window, in Europe/Paris at a fixed instant: each tab with and without
// entries, the access frame's invitation and refusal, a tab tap and a check tap. Pictures go to ORVANEL_SHOTS_DIR
// when it is set.

#include "HUD/Panel/Views/Pieces/V5HudLooks.h"
#include "V5ModeleDAgenda.h"

#include "V5ModuleScenes.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The fixture installs this for each test. The due labels, such as "demain" or "12 janv.", depend
// on its zone and language.
V5Calendrier parisTaches()
{
    return V5Calendrier{.zone = QTimeZone("Europe/Paris"), .premierJourDeLaSemaine = 2, .locale = QLocale(u"fr_FR"_s)};
}

// Takes Paris wall time, so the due hours below mean the same on any machine: 17:00 on 17 December
// is 16:00 UTC.
Date aParisTaches(int annee, int mois, int jour, int heure = 0, int minute = 0)
{
    return V5Calendrier::depuis(QDateTime(QDate(annee, mois, jour), QTime(heure, minute), QTimeZone("Europe/Paris")));
}

// The instant each scene receives as "maintenant". It is built before main runs and uses its own
// explicit zone, so it does not depend on the calendar that SetUp installs later.
const Date kMaintenant = aParisTaches(2025, 12, 17, 10);

// A task without a due date is given as nullopt, which is how "Rendre le livre" gets no date.
V5TacheDAgenda tache(QString id, QString titre, std::optional<Date> echeance, bool terminee = false)
{
    return {.id = std::move(id),
            .titre = std::move(titre),
            .echeance = echeance,
            .terminee = terminee,
            .teinte = V5TeinteDeCalendrier{0.55, 0.35, 0.95}};
}

// Seen from 10:00 on the 17th: late since yesterday, due today at 17:00, due tomorrow, due in
// January, undated, and done. That makes five open tasks and one done. The last has a past date
// too, but being done it belongs under "Faites". Tests rely on these counts and on "rapport" being
// at index 1.
std::vector<V5TacheDAgenda> liste()
{
    return {tache(u"pain"_s, u"Acheter du <b>pain</b>"_s, aParisTaches(2025, 12, 16, 18)),
            tache(u"rapport"_s, u"Relire le rapport"_s, aParisTaches(2025, 12, 17, 17)),
            tache(u"velo"_s, u"Réparer le vélo"_s, aParisTaches(2025, 12, 18, 9)),
            tache(u"impots"_s, u"Déclaration"_s, aParisTaches(2026, 1, 12, 9)),
            tache(u"livre"_s, u"Rendre le livre"_s, std::nullopt),
            tache(u"plantes"_s, u"Arroser les plantes"_s, aParisTaches(2025, 12, 15, 9), true)};
}

// Unlike the calendar's fixture this one has no clock: time is a plain number given to the scene,
// and it stays fixed for the whole test.
class RemindersModule : public V5SceneDeModule {
protected:
    void SetUp() override { V5Calendrier::remplacerCeluiDeLUtilisateur(parisTaches()); }
    void TearDown() override
    {
        // The scene is torn down before the calendar is restored, so the base teardown still runs
        // under Paris settings.
        V5SceneDeModule::TearDown();
        V5Calendrier::remplacerCeluiDeLUtilisateur(std::nullopt);
    }

    // gardees holds the ids of tasks ticked but still kept in place; they reach the module as
    // cocheesEnAttente.
    void creer(V5AccesAgenda acces, std::vector<V5TacheDAgenda> taches, QSet<QString> gardees = {}, bool sombre = true)
    {
        modele.setEtat({.acces = acces, .taches = std::move(taches), .cocheesEnAttente = std::move(gardees)});
        // The check callback records the id and leaves the model alone, so any change in the list
        // after a tap has to come from a later setEtat. autreDomaineAAccorder is fixed to true,
        // which the invitation's wording depends on.
        ouvrirLaScene(QByteArrayLiteral(R"(
import QtQuick
import Orvanel
Window {
    id: fenetre
    required property V5ModeleDAgenda etat
    required property real maintenant
    property bool sombre
    property var cochees: []
    width: 680; height: 240; color: "black"
    V5Env.v5IsDark: fenetre.sombre
    V5ModuleTaches {
        objectName: "module"
        x: 16; y: 10; width: 648; height: 220
        etat: fenetre.etat
        maintenant: fenetre.maintenant
        autreDomaineAAccorder: true
        onSurCocher: (id) => fenetre.cochees = fenetre.cochees.concat([id])
    }
}
)"),
                      u"taches.qml"_s,
                      {{u"etat"_s, QVariant::fromValue(&modele)},
                       {u"maintenant"_s, kMaintenant.secondsSinceReference()},
                       {u"sombre"_s, sombre}});
    }
    // The object name carries the enumerator's number, so "Faites", whose value is 2, is
    // "onglet_2". Renumbering the enum changes which tab is found.
    QQuickItem* onglet(V5CollectionDeTaches c) { return trouverDansLaScene(module, u"onglet_%1"_s.arg(int(c))); }
    // Returns the texts on screen and hides the free function of the same name. Inside a test,
    // liste() is what is shown and ::liste() is the input data; dropping the colons changes the
    // meaning.
    QStringList liste() { return textesVisibles(trouverDansLaScene(module, u"listeDesTaches"_s)); }
    // The base call must stay qualified, or this method would call itself.
    void photo(const std::string& nom) { V5SceneDeModule::photo("taches-" + nom); }

    V5ModeleDAgenda modele;
};

}  // namespace

// Each tab is opened twice per theme, once with the six tasks and once with none. The lists are
// checked for the texts they must contain; extra entries do not fail the test.
TEST_F(RemindersModule, EachTabWithEntriesThenEmpty)
{
    using C = V5CollectionDeTaches;
    struct Case {
        const char* nom;
        C collection;
        QStringList avec;   // shown with the list
        QStringList vides;  // shown once there is nothing left
    } const cases[] = {
        {"todo",
         C::aFaire,
         {u"Acheter du <b>pain</b>"_s, u"en retard"_s, u"aujourd’hui"_s, u"demain"_s, u"12 janv."_s},
         {u"Aucune tâche en attente."_s}},
        {"overdue", C::enRetard, {u"Acheter du <b>pain</b>"_s, u"en retard"_s}, {u"Rien en retard."_s}},
        {"done", C::faites, {u"Arroser les plantes"_s, u"faite"_s}, {u"Rien de fait aujourd’hui."_s}},
        {"all", C::toutes, {u"Rendre le livre"_s, u"Arroser les plantes"_s}, {u"Aucune tâche."_s}},
    };
    for (const bool sombre : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.nom) + (sombre ? " dark" : " light"));
            creer(V5AccesAgenda::accorde, ::liste(), {}, sombre);
            cliquer(onglet(c.collection));
            for (const QString& t : c.avec) EXPECT_TRUE(liste().contains(t)) << t.toStdString();
            photo(std::string(c.nom) + (sombre ? "-dark" : "-light"));
            creer(V5AccesAgenda::accorde, {}, {}, sombre);
            // The scene has just been opened again and starts on "À faire", so the tab must be
            // chosen a second time.
            cliquer(onglet(c.collection));
            for (const QString& t : c.vides) EXPECT_TRUE(liste().contains(t)) << t.toStdString();
            photo(std::string(c.nom) + "-empty" + (sombre ? "-dark" : "-light"));
        }
    }
    sansAvertissement();
}

TEST_F(RemindersModule, FigureCountsAndTheOverdueCountInAmber)
{
    creer(V5AccesAgenda::accorde, ::liste());
    // Six tasks less the one already done. The undated task counts as well.
    EXPECT_TRUE(textesVisibles(trouverDansLaScene(module, u"figure"_s)).contains(u"5"_s));
    // Resolved for the dark theme, because creer opens a dark scene unless told otherwise; the
    // light variant could be another colour.
    const QColor ambre = V5TachesVue::kAmbre.resolved(true);
    QQuickItem* retard = onglet(V5CollectionDeTaches::enRetard);
    EXPECT_EQ(trouverDansLaScene(retard, u"compte"_s)->property("color").value<QColor>(), ambre);
    EXPECT_NE(trouverDansLaScene(onglet(V5CollectionDeTaches::faites), u"compte"_s)->property("color").value<QColor>(),
              ambre);
    // The first row is the overdue one, its title as typed.
    QQuickItem* pain = trouverDansLaScene(module, u"tache_pain"_s);
    ASSERT_TRUE(pain);
    EXPECT_EQ(trouverDansLaScene(pain, u"titre"_s)->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(trouverDansLaScene(pain, u"titre"_s)->property("text").toString(), u"Acheter du <b>pain</b>"_s);
    EXPECT_EQ(trouverDansLaScene(pain, u"symbole"_s)->property("color").value<QColor>(), ambre);
    QQuickItem* caseDuPain = trouverDansLaScene(pain, u"case"_s);
    // The box is announced with the task's title, markup characters included, so that boxes in
    // different rows can be told apart by ear.
    EXPECT_EQ(qml.evaluate(caseDuPain, u"Accessible.name"_s).toString(), u"Terminer : Acheter du <b>pain</b>"_s);
    EXPECT_EQ(caseDuPain->property("aide").toString(), u"Marquer comme terminée"_s);
    sansAvertissement();
}

TEST_F(RemindersModule, ATabTapSelectsItAlone)
{
    creer(V5AccesAgenda::accorde, ::liste());
    // Collects the number of each tab that reports itself selected. Comparing the whole list
    // proves that the expected tab is selected and that the other three are not.
    const auto selectionnes = [&] {
        QList<int> out;
        for (int c = 0; c < 4; ++c)
            if (qml.evaluate(onglet(V5CollectionDeTaches(c)), u"Accessible.selected"_s).toBool()) out << c;
        return out;
    };
    EXPECT_EQ(selectionnes(), QList<int>({0}));  // "À faire" at creation
    cliquer(onglet(V5CollectionDeTaches::faites));
    EXPECT_EQ(selectionnes(), QList<int>({2}));
    EXPECT_EQ(qml.evaluate(onglet(V5CollectionDeTaches::faites), u"Accessible.name"_s).toString(), u"Faites, 1"_s);
    EXPECT_EQ(qml.evaluate(onglet(V5CollectionDeTaches::faites), u"Accessible.role"_s).toInt(),
              int(QAccessible::Button));
    sansAvertissement();
}

TEST_F(RemindersModule, ACheckTapOnlyCallsBackUntilTheStorePublishes)
{
    creer(V5AccesAgenda::accorde, ::liste());
    const QStringList avant = liste();
    // Looked up in two steps, row first, because the rows use the same object name "case" for
    // their box.
    cliquer(trouverDansLaScene(trouverDansLaScene(module, u"tache_rapport"_s), u"case"_s));
    EXPECT_EQ(fenetre->property("cochees").toStringList(), QStringList({u"rapport"_s}));
    EXPECT_EQ(liste(), avant);  // nothing moved
    EXPECT_TRUE(textesVisibles(trouverDansLaScene(module, u"figure"_s)).contains(u"5"_s));

    // The store publishes it done and kept: drawn done in place, the figure drops, "Faites" counts it.
    std::vector<V5TacheDAgenda> apres = ::liste();
    // Index 1 is "rapport" in ::liste(), the task tapped above.
    apres[1].terminee = true;
    // Both parts are needed: terminee marks the task done, and its id in cocheesEnAttente keeps
    // the row in "À faire", where the checks below look for it.
    modele.setEtat({.acces = V5AccesAgenda::accorde, .taches = apres, .cocheesEnAttente = {u"rapport"_s}});
    QCoreApplication::processEvents();
    // The row is looked up after the new state is applied, as the earlier one may have been
    // replaced.
    QQuickItem* rapport = trouverDansLaScene(module, u"tache_rapport"_s);
    ASSERT_TRUE(rapport);
    EXPECT_TRUE(trouverDansLaScene(rapport, u"titre"_s)->property("font").value<QFont>().strikeOut());
    EXPECT_EQ(trouverDansLaScene(rapport, u"droite"_s)->property("text").toString(), u"faite"_s);
    EXPECT_EQ(trouverDansLaScene(rapport, u"symbole"_s)->property("color").value<QColor>(),
              V5TachesVue::kVertFait.resolved(true));
    // Five open tasks less the one just done give 4, and "Faites" goes from 1 to 2: the plants and
    // the report. The kept row is therefore counted as done even while it sits among the open
    // ones.
    EXPECT_TRUE(textesVisibles(trouverDansLaScene(module, u"figure"_s)).contains(u"4"_s));
    EXPECT_EQ(qml.evaluate(onglet(V5CollectionDeTaches::faites), u"Accessible.name"_s).toString(), u"Faites, 2"_s);
    photo("ticked");
    sansAvertissement();
}

// The tasks are supplied in both states, so their absence from the screen shows that access
// decides it, not an empty list.
TEST_F(RemindersModule, InvitationAndRefusal)
{
    for (const auto acces : {V5AccesAgenda::aDemander, V5AccesAgenda::refuse}) {
        creer(acces, ::liste());
        const QStringList montres = textesVisibles(module);
        EXPECT_FALSE(montres.contains(u"Relire le rapport"_s));
        if (acces == V5AccesAgenda::aDemander) {
            EXPECT_TRUE(montres.contains(u"Vos rappels dans l’encoche, et de quoi les cocher."_s));
            EXPECT_TRUE(montres.contains(
                u"Linux demandera l’accès aux Rappels, puis au Calendrier. Rien ne quitte votre ordinateur."_s));
            photo("invitation");
        } else {
            EXPECT_TRUE(montres.contains(u"Orvanel n’a pas accès à vos rappels."_s));
            photo("refusal");
        }
    }
    sansAvertissement();
}
