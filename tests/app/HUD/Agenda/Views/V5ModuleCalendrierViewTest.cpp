// The calendar module on the offscreen window, in Europe/Paris on a clock the test moves: the access frame's
// three bodies, next events, a chosen day, the detail sheet, the grid's taps, and a module left open across
// midnight. Pictures go to ORVANEL_SHOTS_DIR when it is set.

#include "HUD/Panel/Views/Pieces/V5HudLooks.h"
#include "V5ModeleDAgenda.h"

#include "Design/OrvanelControls.h"
#include "ManualClock.h"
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

// Pins zone, week start and language, so the French texts, day boundaries and grid layout expected
// below do not depend on the settings of the machine running the tests.
V5Calendrier paris()
{
    return V5Calendrier{.zone = QTimeZone("Europe/Paris"), .premierJourDeLaSemaine = 2, .locale = QLocale(u"fr_FR"_s)};
}

// Reads the arguments as Paris wall time, whatever the machine's zone. In December Paris is one
// hour ahead of UTC, so aParis(2025, 12, 17, 10) is the instant 09:00 UTC. With the hour left out
// it gives the day's midnight, the form caseDu needs.
Date aParis(int annee, int mois, int jour, int heure = 0, int minute = 0)
{
    return V5Calendrier::depuis(QDateTime(QDate(annee, mois, jour), QTime(heure, minute), QTimeZone("Europe/Paris")));
}

// A place left out and an empty place are different inputs: nullopt for the first, a present but
// empty string for the second. NextEventsThenAChosenDayThenBack relies on the empty one.
V5EvenementDAgenda evenement(QString id, QString titre, Date debut, Date fin, bool journee = false,
                             std::optional<QString> lieu = std::nullopt)
{
    return {.id = std::move(id),
            .titre = std::move(titre),
            .debut = debut,
            .fin = fin,
            .journeeEntiere = journee,
            .lieu = std::move(lieu),
            .teinte = V5TeinteDeCalendrier{0.2, 0.6, 0.9}};
}

// Matches the whole text of one entry, not a part of it: with "demain 11:00" on screen, asking for
// "11:00" is false. The midnight test depends on this to tell the two apart.
bool montre(QQuickItem* racine, const QString& texte) { return textesVisibles(racine).contains(texte); }

// Each test gets its own clock, handle and model. The scene receives pointers to the last two, so
// a test changes what the module shows through setEtat or the clock, without opening it again.
class CalendarModule : public V5SceneDeModule {
protected:
    // This override is static state shared by the whole process, so TearDown has to clear it or
    // later tests would inherit the Paris calendar.
    void SetUp() override { V5Calendrier::remplacerCeluiDeLUtilisateur(paris()); }
    void TearDown() override
    {
        // The base teardown goes first, so whatever it still runs sees the same calendar as the
        // test did.
        V5SceneDeModule::TearDown();
        V5Calendrier::remplacerCeluiDeLUtilisateur(std::nullopt);
    }

    // The module in a black window of the panel's module size.
    void creer(V5AccesAgenda acces, std::vector<V5EvenementDAgenda> evenements, bool demande = false,
               const QString& ouvert = {}, bool autre = false, bool sombre = true)
    {
        // The state is set before the scene opens, so the module's first bindings already read it.
        // The whole state is replaced, and nothing from an earlier creer in the same test remains
        // in it.
        modele.setEtat({.acces = acces,
                        .demandeEnCours = demande,
                        .evenements = std::move(evenements),
                        .taches = {},
                        .cocheesEnAttente = {}});
        // The window stands in for the module's host and just records the callbacks. Its required
        // properties must be in the map below or creation fails. The ids are added with concat and
        // an assignment because an in-place push would not signal a change of the property. The
        // module is centred: 16 + 648 + 16 = 680 wide and 10 + 200 + 10 = 220 high.
        ouvrirLaScene(QByteArrayLiteral(R"(
import QtQuick
import Orvanel
Window {
    id: fenetre
    required property V5ModeleDAgenda etat
    required property OrvanelClockHandle horloge
    property string ouvert
    property bool autre
    property bool sombre
    property var ouverts: []
    property int autorisations: 0
    property int reglages: 0
    width: 680; height: 220; color: "black"
    V5Env.v5IsDark: fenetre.sombre
    V5ModuleCalendrier {
        objectName: "module"
        x: 16; y: 10; width: 648; height: 200
        etat: fenetre.etat
        horloge: fenetre.horloge
        ouvert: fenetre.ouvert
        autreDomaineAAccorder: fenetre.autre
        onSurOuvrir: (id) => fenetre.ouverts = fenetre.ouverts.concat([id])
        onSurAutoriser: fenetre.autorisations += 1
        onSurOuvrirLesReglages: fenetre.reglages += 1
    }
}
)"),
                      u"calendrier.qml"_s,
                      {{u"etat"_s, QVariant::fromValue(&modele)},
                       {u"horloge"_s, QVariant::fromValue(&poignee)},
                       {u"ouvert"_s, ouvert},
                       {u"autre"_s, autre},
                       {u"sombre"_s, sombre}});
    }
    // Invokes "triggered" by hand on the object named "cadence", so a test need not wait in real
    // time. The clock does not move here: advance it first, then call this.
    void tic()
    {
        QMetaObject::invokeMethod(module->findChild<QObject*>(u"cadence"_s), "triggered");
        QCoreApplication::processEvents();
    }
    // Finds a cell by its date, then uses its index in the view's list to build the object name.
    // The seconds are compared exactly, so jour must be a Paris midnight: 10:00 on the same day
    // would match nothing. Returns null when the grid on show does not hold that day.
    QQuickItem* caseDu(Date jour)
    {
        const QVariantList cases = module->property("vue").toMap().value(u"cases"_s).toList();
        for (int i = 0; i < cases.size(); ++i)
            if (cases[i].toMap().value(u"date"_s).toDouble() == jour.secondsSinceReference())
                return trouverDansLaScene(module, u"case_%1"_s.arg(i));
        return nullptr;
    }
    // Hides the base method of the same name, so the qualified call is required; without it this
    // would call itself forever. photo("next") is passed on as "calendrier-next".
    void photo(const std::string& nom) { V5SceneDeModule::photo("calendrier-" + nom); }

    // Wednesday 17 December 2025, 10:00 in Paris.
    ManualClock horloge{aParis(2025, 12, 17, 10)};
    // Built from horloge, which must stay declared above it: members are constructed in
    // declaration order and destroyed in reverse.
    OrvanelClockHandle poignee{horloge};
    V5ModeleDAgenda modele;
};

// Chosen around 10:00 on the 17th: one event under way, one twenty minutes off, one tomorrow, one
// all-day that ends at the next midnight, and a fifth to overflow the list of four. The order
// matters, since a test below removes the train by its index.
std::vector<V5EvenementDAgenda> semaine()
{
    return {
        evenement(u"standup"_s, u"Point d’équipe"_s, aParis(2025, 12, 17, 9, 45), aParis(2025, 12, 17, 10, 15), false,
                  u"Salle 2"_s),
        evenement(u"dej"_s, u"Déjeuner <b>Léa</b>"_s, aParis(2025, 12, 17, 10, 20), aParis(2025, 12, 17, 11), false,
                  u""_s),
        evenement(u"train"_s, u"Train pour Lyon"_s, aParis(2025, 12, 18, 8, 5), aParis(2025, 12, 18, 10)),
        evenement(u"conge"_s, u"Congé"_s, aParis(2025, 12, 22), aParis(2025, 12, 23), true),
        evenement(u"janvier"_s, u"Vœux"_s, aParis(2026, 1, 6, 18), aParis(2026, 1, 6, 20)),
    };
}

}  // namespace

// Runs each access state in both themes. The row's "visible" names the one body that must show,
// and "texte" is a sentence expected in it. The invitation row alone sets "autre", which is why
// its text also mentions the Rappels.
TEST_F(CalendarModule, EachBodyOfTheAccessFrame)
{
    struct Case {
        const char* nom;
        V5AccesAgenda acces;
        bool demande;
        bool autre;
        const char* visible;
        const char* texte;
    } const cases[] = {
        {"invitation", V5AccesAgenda::aDemander, false, true, "amorce",
         "Linux demandera l’accès au Calendrier, puis aux Rappels. Rien ne quitte votre ordinateur."},
        {"request", V5AccesAgenda::aDemander, true, false, "amorce", "En attente…"},
        {"refused", V5AccesAgenda::refuse, false, false, "refus", "Orvanel n’a pas accès à votre calendrier."},
        {"granted", V5AccesAgenda::accorde, false, false, "contenu", "Décembre 2025"},
    };
    for (const bool sombre : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.nom) + (sombre ? " dark" : " light"));
            // The events are passed in each state, even without access; otherwise the check that
            // they stay hidden would pass for lack of anything to show.
            creer(c.acces, semaine(), c.demande, {}, c.autre, sombre);
            // All three bodies are checked, so two showing at once fails as surely as none. strcmp
            // compares the characters; comparing the pointers would depend on how the literals are
            // stored.
            for (const char* corps : {"amorce", "refus", "contenu"})
                EXPECT_EQ(trouverDansLaScene(module, QString::fromLatin1(corps))->isVisible(),
                          std::strcmp(corps, c.visible) == 0)
                    << corps;
            EXPECT_TRUE(montre(module, QString::fromUtf8(c.texte)));
            // A refused store never shows the events.
            EXPECT_EQ(montre(module, u"Point d’équipe"_s), c.acces == V5AccesAgenda::accorde);
            photo(std::string(c.nom) + (sombre ? "-dark" : "-light"));
        }
    }
    sansAvertissement();
}

TEST_F(CalendarModule, TheInvitationButtonIgnoresTapsDuringARequestAndARefusalSaysWhereItChanges)
{
    creer(V5AccesAgenda::aDemander, {}, true);
    // Looked up once and clicked again after the state changes, so the test also needs the button
    // to be updated in place and not replaced.
    QQuickItem* autoriser = trouverDansLaScene(module, u"autoriser"_s);
    cliquer(autoriser);
    EXPECT_EQ(fenetre->property("autorisations").toInt(), 0);
    modele.setEtat({.acces = V5AccesAgenda::aDemander, .demandeEnCours = false});
    QCoreApplication::processEvents();
    EXPECT_TRUE(montre(module, u"Autoriser"_s));
    cliquer(autoriser);
    EXPECT_EQ(fenetre->property("autorisations").toInt(), 1);

    // Granted by the store while open: the content replaces the invitation with no new module.
    // Refused: where it changes, as a sentence; no settings pane gives it back, so no button either.
    modele.setEtat({.acces = V5AccesAgenda::refuse});
    QCoreApplication::processEvents();
    EXPECT_TRUE(montre(module, u"Cela se change dans les droits de vos fichiers d’agenda."_s));
    // The lookup must find no item at all; a hidden button would fail this.
    EXPECT_EQ(trouverDansLaScene(module, u"geste_reglages"_s), nullptr);
    sansAvertissement();
}

TEST_F(CalendarModule, NextEventsThenAChosenDayThenBack)
{
    creer(V5AccesAgenda::accorde, semaine());
    EXPECT_TRUE(trouverDansLaScene(module, u"prochains"_s)->isVisible());
    EXPECT_FALSE(trouverDansLaScene(module, u"journee"_s)->isVisible());
    QQuickItem* prochains = trouverDansLaScene(module, u"prochains"_s);
    // Four at most: the January event is not listed; the markup-holding title reads as typed.
    for (const QString& titre : {u"Point d’équipe"_s, u"Déjeuner <b>Léa</b>"_s, u"Train pour Lyon"_s, u"Congé"_s})
        EXPECT_TRUE(montre(prochains, titre)) << titre.toStdString();
    EXPECT_FALSE(montre(prochains, u"Vœux"_s));
    // The clock reads 10:00. The first event runs from 9:45 to 10:15, which leaves 15 minutes; the
    // lunch starts at 10:20, which gives the 20 on the next line.
    EXPECT_TRUE(montre(prochains, u"encore 15 min"_s));
    EXPECT_TRUE(montre(prochains, u"dans 20 min"_s));
    QQuickItem* dej = trouverDansLaScene(module, u"evenement_dej"_s);
    ASSERT_TRUE(dej);
    EXPECT_EQ(trouverDansLaScene(dej, u"titre"_s)->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_TRUE(trouverDansLaScene(dej, u"lieu"_s)->isVisible());  // an empty place keeps its slot
    // Accessible is an attached property, which QObject::property does not reach on the item, so
    // it is read by evaluating a QML expression in the item's context.
    EXPECT_EQ(qml.evaluate(dej, u"Accessible.name"_s).toString(), u"Déjeuner <b>Léa</b>"_s);
    EXPECT_EQ(qml.evaluate(dej, u"Accessible.role"_s).toInt(), int(QAccessible::Button));
    photo("next");

    // A tap on a row asks for its sheet, once.
    cliquer(dej);
    EXPECT_EQ(fenetre->property("ouverts").toStringList(), QStringList({u"dej"_s}));

    // Monday 22: one all-day event.
    cliquer(caseDu(aParis(2025, 12, 22)));
    EXPECT_FALSE(trouverDansLaScene(module, u"prochains"_s)->isVisible());
    // This pointer serves until the end of the test: the day view is shown and hidden, while the
    // grid's cells are replaced.
    QQuickItem* journee = trouverDansLaScene(module, u"journee"_s);
    EXPECT_TRUE(journee->isVisible());
    EXPECT_TRUE(montre(journee, u"lun. 22 déc."_s));
    EXPECT_TRUE(montre(journee, u"1 événement"_s));
    EXPECT_TRUE(montre(journee, u"—"_s));
    photo("chosen-day");
    // The same cell again: the next events come back.
    cliquer(caseDu(aParis(2025, 12, 22)));
    EXPECT_TRUE(trouverDansLaScene(module, u"prochains"_s)->isVisible());

    // An empty day: no count, the free-day lines; "Prochains" brings the list back.
    cliquer(caseDu(aParis(2025, 12, 24)));
    EXPECT_TRUE(montre(journee, u"Journée libre."_s));
    EXPECT_FALSE(trouverDansLaScene(journee, u"compte"_s)->isVisible());
    cliquer(trouverDansLaScene(module, u"revenirAuxProchains"_s));
    EXPECT_TRUE(trouverDansLaScene(module, u"prochains"_s)->isVisible());

    // Today chosen: the pill and the pale background together.
    cliquer(caseDu(aParis(2025, 12, 17)));
    // Every change of the values draws the cells anew: look the cell up again.
    QQuickItem* aujourdHui = caseDu(aParis(2025, 12, 17));
    EXPECT_TRUE(montre(journee, u"aujourd’hui"_s));
    EXPECT_TRUE(montre(journee, u"2 événements"_s));
    EXPECT_NE(trouverDansLaScene(aujourdHui, u"fond"_s)->property("fill").value<QColor>().alpha(), 0);
    EXPECT_EQ(trouverDansLaScene(aujourdHui, u"pilule"_s)->property("fill").value<QColor>(), V5HudLooks().forte());
    // The 17th holds the first two events of semaine(). The spoken form differs from the visible
    // count for a single event: "un événement" here, "1 événement" in the day view.
    EXPECT_EQ(qml.evaluate(aujourdHui, u"Accessible.name"_s).toString(), u"17, aujourd’hui, 2 événements"_s);
    EXPECT_TRUE(qml.evaluate(aujourdHui, u"Accessible.selected"_s).toBool());
    photo("today-chosen");
    // Rows of the day view open the sheet too.
    cliquer(trouverDansLaScene(journee, u"evenement_standup"_s));
    // Same window as before, so the first tap's id is still in the list, ahead of the new one.
    EXPECT_EQ(fenetre->property("ouverts").toStringList(), QStringList({u"dej"_s, u"standup"_s}));
    sansAvertissement();
}

TEST_F(CalendarModule, ThePreviousMonthsDayIsDimmerAndTheGridReadsAsOne)
{
    // Set before creer, so the module opens in November. 1 November 2025 is a Saturday, so the
    // week that holds it starts on Monday 27 October, a day of the previous month.
    horloge.setWall(aParis(2025, 11, 12, 10));
    creer(V5AccesAgenda::accorde, {});
    EXPECT_TRUE(montre(module, u"Votre agenda est libre."_s));
    QQuickItem* octobre = caseDu(aParis(2025, 10, 27));
    ASSERT_TRUE(octobre);
    const QColor dim = trouverDansLaScene(octobre, u"numero"_s)->property("color").value<QColor>();
    const QColor normal =
        trouverDansLaScene(caseDu(aParis(2025, 11, 3)), u"numero"_s)->property("color").value<QColor>();
    // Compares opacity with that of an ordinary November day, so the exact colours can change as
    // long as the order holds.
    EXPECT_LT(dim.alphaF(), normal.alphaF());
    cliquer(octobre);
    EXPECT_TRUE(montre(trouverDansLaScene(module, u"journee"_s), u"lun. 27 oct."_s));
    QQuickItem* grille = trouverDansLaScene(module, u"grilleDuMois"_s);
    EXPECT_EQ(qml.evaluate(grille, u"Accessible.name"_s).toString(), u"Grille du mois"_s);
    // The column headings are left out of the accessibility tree, while the grid carries a name of
    // its own.
    EXPECT_TRUE(qml.evaluate(trouverDansLaScene(grille, u"enTetes"_s), u"Accessible.ignored"_s).toBool());
    photo("previous-month-day");
    sansAvertissement();
}

TEST_F(CalendarModule, AnOpenEventShowsItsSheetAndADeletedOneTheContent)
{
    // The open id comes from outside the module, with no tap involved. The sheet then takes the
    // place of "corps".
    creer(V5AccesAgenda::accorde, semaine(), false, u"train"_s);
    EXPECT_TRUE(trouverDansLaScene(module, u"fiche"_s)->isVisible());
    EXPECT_FALSE(trouverDansLaScene(module, u"corps"_s)->isVisible());
    EXPECT_TRUE(montre(trouverDansLaScene(module, u"fiche"_s), u"demain 08:05"_s));
    photo("detail");
    // The event deleted from the calendar: the module's content, never an empty sheet.
    std::vector<V5EvenementDAgenda> sansLeTrain = semaine();
    // Index 2 is the train in semaine(); reordering that list would remove another event and leave
    // the sheet open.
    sansLeTrain.erase(sansLeTrain.begin() + 2);
    // The window's "ouvert" still says "train" after this, so the module itself has to cope with
    // an id that matches no event.
    modele.setEtat({.acces = V5AccesAgenda::accorde, .evenements = sansLeTrain});
    QCoreApplication::processEvents();
    EXPECT_FALSE(trouverDansLaScene(module, u"fiche"_s)->isVisible());
    EXPECT_TRUE(trouverDansLaScene(module, u"corps"_s)->isVisible());
    EXPECT_TRUE(montre(module, u"Décembre 2025"_s));
    sansAvertissement();
}

TEST_F(CalendarModule, LeftOpenAcrossMidnightItMovesOnByItself)
{
    // One minute before midnight, so the brunch on 1 January still counts as tomorrow when the
    // module opens.
    horloge.setWall(aParis(2025, 12, 31, 23, 59));
    creer(V5AccesAgenda::accorde,
          {evenement(u"brunch"_s, u"Brunch"_s, aParis(2026, 1, 1, 11), aParis(2026, 1, 1, 13))});
    EXPECT_TRUE(montre(module, u"Décembre 2025"_s));
    QQuickItem* prochains = trouverDansLaScene(module, u"prochains"_s);
    EXPECT_TRUE(montre(prochains, u"demain 11:00"_s));
    EXPECT_EQ(trouverDansLaScene(caseDu(aParis(2025, 12, 31)), u"pilule"_s)->property("fill").value<QColor>(),
              V5HudLooks().forte());

    // Two minutes on the clock, no new inputs: the next tick rebuilds everything at the new date.
    horloge.advance(std::chrono::minutes(2));
    // Moving the clock alone is not what this test relies on: the tick makes the module read the
    // time again, now 00:01 on 1 January.
    tic();
    EXPECT_TRUE(montre(module, u"Janvier 2026"_s));
    EXPECT_FALSE(montre(module, u"Décembre 2025"_s));
    EXPECT_TRUE(montre(prochains, u"11:00"_s));
    EXPECT_FALSE(montre(prochains, u"demain 11:00"_s));
    // The grid has moved to January, so the cell is looked up by its date after the tick.
    QQuickItem* premier = caseDu(aParis(2026, 1, 1));
    ASSERT_TRUE(premier);
    EXPECT_EQ(trouverDansLaScene(premier, u"pilule"_s)->property("fill").value<QColor>(), V5HudLooks().forte());
    EXPECT_EQ(qml.evaluate(premier, u"Accessible.name"_s).toString(), u"1, aujourd’hui, un événement"_s);
    sansAvertissement();
}
