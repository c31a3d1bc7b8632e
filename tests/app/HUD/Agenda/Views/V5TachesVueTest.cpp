// The reminders module's values without a window, at a fixed instant in Europe/Paris: the tabs and their counts,
// the figure left to do, and each reminder's check, title and trailing text, through ticking and unticking.

#include "HUD/Pieces/V5EncreCoquille.h"
#include "Views/V5TachesVue.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using C = V5CollectionDeTaches;

namespace {

// Pins the zone, the first day of the week and the locale, so that day boundaries and texts such
// as "20 déc." don't depend on the settings of the machine running the tests.
V5Calendrier paris()
{
    return V5Calendrier{.zone = QTimeZone("Europe/Paris"), .premierJourDeLaSemaine = 2, .locale = QLocale(u"fr_FR"_s)};
}

// Turns Paris wall-clock time into a Date. Hour and minute default to 0, so aParis(2025, 12, 18)
// is the midnight that opens the 18th.
Date aParis(int annee, int mois, int jour, int heure = 0, int minute = 0)
{
    return V5Calendrier::depuis(QDateTime(QDate(annee, mois, jour), QTime(heure, minute), QTimeZone("Europe/Paris")));
}

// Wednesday 17 December 2025, 10:00 in Paris.
const Date kMaintenant = aParis(2025, 12, 17, 10);

// The title is built from the identifier, so tache(u"sans"_s, ...) is titled "Tâche sans" and a
// test can work out the expected spoken label from the row's id. The due date has no default: an
// undated reminder must say std::nullopt.
V5TacheDAgenda tache(QString id, std::optional<Date> echeance, bool terminee = false,
                     std::optional<V5TeinteDeCalendrier> teinte = std::nullopt)
{
    return {.id = id, .titre = u"Tâche "_s + id, .echeance = echeance, .terminee = terminee, .teinte = teinte};
}

// Reduces rows to their identifiers, so one comparison checks both which reminders are listed and
// in what order.
QStringList ids(const std::vector<V5TachesVue::Ligne>& lignes)
{
    QStringList out;
    for (const auto& l : lignes) out << l.id;
    return out;
}

// Counts come out in tab order: to do, overdue, done, all.
std::vector<std::int64_t> comptes(const std::vector<V5TachesVue::Bouton>& boutons)
{
    std::vector<std::int64_t> out;
    for (const auto& b : boutons) out.push_back(b.compte);
    return out;
}

// An overdue one, one due today, tomorrow, later, and one without a date.
std::vector<V5TacheDAgenda> semaine()
{
    // Deliberately out of due order, undated first and overdue last, so a list that merely kept
    // the source's order would fail. Positions matter too: the ticking test changes element 2,
    // "demain".
    return {tache(u"sans"_s, std::nullopt), tache(u"plusTard"_s, aParis(2025, 12, 20, 9)),
            tache(u"demain"_s, aParis(2025, 12, 18, 9)), tache(u"aujourdhui"_s, aParis(2025, 12, 17, 18)),
            tache(u"retard"_s, aParis(2025, 12, 16, 18))};
}

}  // namespace

TEST(V5TachesVue, TabsInOrderWithTheirNamesIconsAndEmptyLines)
{
    // Row i is compared with onglets()[i], so the order of the tabs is checked along with their
    // contents. The other tests rely on that order when they index the buttons.
    struct Case {
        C collection;
        const char* nom;
        V5Icon icone;
        const char* vide;
    } const cases[] = {
        {C::aFaire, "À faire", V5Icon::actionCheckAll, "Aucune tâche en attente."},
        {C::enRetard, "En retard", V5Icon::statusWarning, "Rien en retard."},
        {C::faites, "Faites", V5Icon::statusOK, "Rien de fait aujourd’hui."},
        {C::toutes, "Toutes", V5Icon::contentList, "Aucune tâche."},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const V5TachesVue::Onglet& o = V5TachesVue::onglets()[i];
        EXPECT_EQ(o.collection, cases[i].collection);
        EXPECT_EQ(o.nom, QString::fromUtf8(cases[i].nom));
        EXPECT_EQ(o.icone, cases[i].icone);
        EXPECT_EQ(o.vide, QString::fromUtf8(cases[i].vide));
    }
}

TEST(V5TachesVue, NoReminderAtAll)
{
    const auto boutons = V5TachesVue::boutons({}, kMaintenant, C::aFaire);
    EXPECT_EQ(V5TachesVue::resteAFaire({}, kMaintenant), 0);
    EXPECT_EQ(comptes(boutons), (std::vector<std::int64_t>{0, 0, 0, 0}));
    // The overdue tab is included: at a count of 0 it keeps the faint ink and doesn't turn amber.
    for (const auto& b : boutons) EXPECT_EQ(b.couleurDuCompte, V5EncreCoquille::faible);
    EXPECT_TRUE(V5TachesVue::liste(C::aFaire, {}, kMaintenant, {}, paris()).empty());
}

TEST(V5TachesVue, OverdueFirstThenByDueDateAndUndatedLast)
{
    // The kept set is empty and nothing is ticked, so this result shows the sort alone.
    const auto lignes = V5TachesVue::liste(C::aFaire, semaine(), kMaintenant, {}, paris());
    EXPECT_EQ(ids(lignes), QStringList({u"retard"_s, u"aujourdhui"_s, u"demain"_s, u"plusTard"_s, u"sans"_s}));
    // Expectations by position in the sorted list, from "retard" to "sans". Being overdue changes
    // three things at once: semi-bold title in strong ink, amber trailing text, amber ring.
    struct Case {
        const char* droite;
        bool semiGras;
        V5DynColor titre;
        V5DynColor droiteCouleur;
        V5DynColor cercle;
    } const cases[] = {
        {"en retard", true, V5EncreCoquille::forte, V5TachesVue::kAmbre, V5TachesVue::kAmbre},
        {"aujourd’hui", false, V5EncreCoquille::moyenne, V5EncreCoquille::faible, V5EncreCoquille::faible},
        {"demain", false, V5EncreCoquille::moyenne, V5EncreCoquille::faible, V5EncreCoquille::faible},
        {"20 déc.", false, V5EncreCoquille::moyenne, V5EncreCoquille::faible, V5EncreCoquille::faible},
        {"", false, V5EncreCoquille::moyenne, V5DynColor{}, V5EncreCoquille::faible},
    };
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        // Names the reminder in any failure of this pass, since the index alone says little.
        SCOPED_TRACE(lignes[i].id.toStdString());
        EXPECT_EQ(lignes[i].droite, QString::fromUtf8(cases[i].droite));
        EXPECT_EQ(lignes[i].titreSemiGras, cases[i].semiGras);
        EXPECT_EQ(lignes[i].couleurDuTitre, cases[i].titre);
        // The undated row has no trailing text, so its colour is not compared; the empty
        // V5DynColor in the table only fills the column.
        if (!lignes[i].droite.isEmpty()) { EXPECT_EQ(lignes[i].couleurDeDroite, cases[i].droiteCouleur); }
        EXPECT_EQ(lignes[i].couleurDeLaCase, cases[i].cercle);
        EXPECT_EQ(lignes[i].symbole, u"circle"_s);
        EXPECT_FALSE(lignes[i].barre);
        // The spoken label carries the action and the title, while the help text below names the
        // action alone.
        EXPECT_EQ(lignes[i].mot, u"Terminer : Tâche "_s + lignes[i].id);
        EXPECT_EQ(lignes[i].aide, u"Marquer comme terminée"_s);
    }
    const auto boutons = V5TachesVue::boutons(semaine(), kMaintenant, C::aFaire);
    // The tabs overlap: "retard" is counted under to do, under overdue and under all, so the
    // counts don't add up to the number of reminders.
    EXPECT_EQ(comptes(boutons), (std::vector<std::int64_t>{5, 1, 0, 5}));
    EXPECT_EQ(boutons[1].couleurDuCompte, V5TachesVue::kAmbre);  // only the overdue tab, only above 0
    EXPECT_EQ(boutons[0].couleurDuCompte, V5EncreCoquille::faible);
}

TEST(V5TachesVue, OverdueIsJudgedAtTheModulesInstant)
{
    // Due at exactly 10:00. The comparison is strict: at 10:00 the row is not late, at 10:01 it
    // is.
    const V5TacheDAgenda t = tache(u"t"_s, aParis(2025, 12, 17, 10));
    EXPECT_FALSE(V5TachesVue::ligne(t, aParis(2025, 12, 17, 10), paris()).retard);  // due now is not late yet
    EXPECT_TRUE(V5TachesVue::ligne(t, aParis(2025, 12, 17, 10, 1), paris()).retard);
    // Without a due date there is nothing to be late for, whatever the instant.
    EXPECT_FALSE(V5TachesVue::ligne(tache(u"s"_s, std::nullopt), kMaintenant, paris()).retard);
}

TEST(V5TachesVue, ATickedOneStaysDrawnDoneWhileTheFigureAndTheToDoTabBothDrop)
{
    std::vector<V5TacheDAgenda> taches = semaine();
    taches[2].terminee = true;  // "demain", just ticked and kept by the source
    // Identifiers of ticked reminders that the to-do list must go on showing for now. The set is
    // passed to liste() and not to resteAFaire() or boutons(), which is why the row can stay while
    // the counts drop.
    const QSet<QString> gardees{u"demain"_s};
    // Five reminders less the ticked one; being kept on screen doesn't make it count as left to
    // do.
    EXPECT_EQ(V5TachesVue::resteAFaire(taches, kMaintenant), 4);

    // The kept row holds its place by due date, third, instead of moving to the end, so the list
    // doesn't shift under the pointer.
    const auto lignes = V5TachesVue::liste(C::aFaire, taches, kMaintenant, gardees, paris());
    EXPECT_EQ(ids(lignes), QStringList({u"retard"_s, u"aujourdhui"_s, u"demain"_s, u"plusTard"_s, u"sans"_s}));
    const V5TachesVue::Ligne& faite = lignes[2];
    EXPECT_EQ(faite.symbole, u"checkmark.circle.fill"_s);
    EXPECT_EQ(faite.couleurDeLaCase, V5TachesVue::kVertFait);
    EXPECT_TRUE(faite.barre);
    EXPECT_EQ(faite.couleurDuTitre, V5EncreCoquille::faible);
    EXPECT_EQ(faite.droite, u"faite"_s);
    EXPECT_EQ(faite.mot, u"Remettre à faire : Tâche demain"_s);
    EXPECT_EQ(faite.aide, u"Remettre à faire"_s);
    // One count beside the figure: the row stays drawn, but "À faire" says what is left to do.
    EXPECT_EQ(comptes(V5TachesVue::boutons(taches, kMaintenant, C::aFaire)), (std::vector<std::int64_t>{4, 1, 1, 5}));

    // Gone from the source's kept set: it leaves the to-do tab.
    EXPECT_EQ(ids(V5TachesVue::liste(C::aFaire, taches, kMaintenant, {}, paris())),
              QStringList({u"retard"_s, u"aujourdhui"_s, u"plusTard"_s, u"sans"_s}));
    // "Toutes": the open ones in to-do order, then the done ones.
    EXPECT_EQ(ids(V5TachesVue::liste(C::toutes, taches, kMaintenant, {}, paris())),
              QStringList({u"retard"_s, u"aujourdhui"_s, u"plusTard"_s, u"sans"_s, u"demain"_s}));

    // Unticked: open again, back in place by due date, and gone from "Faites" at once.
    taches[2].terminee = false;
    // The kept set is empty here: being open is enough to bring the reminder back.
    EXPECT_EQ(ids(V5TachesVue::liste(C::aFaire, taches, kMaintenant, {}, paris())),
              QStringList({u"retard"_s, u"aujourdhui"_s, u"demain"_s, u"plusTard"_s, u"sans"_s}));
    EXPECT_TRUE(V5TachesVue::liste(C::faites, taches, kMaintenant, {}, paris()).empty());
}

TEST(V5TachesVue, TheListColourRingsOnlyAnOpenReminderNotOverdue)
{
    const V5TeinteDeCalendrier violet{0.5, 0.25, 1};
    // The tint's components run from 0 to 1 and are rounded to 8 bits: 0.5 × 255 = 127.5 gives
    // 128, 0.25 × 255 = 63.75 gives 64, and 1 gives 255.
    const QColor attendu(128, 64, 255);
    struct Case {
        const char* nom;
        V5TacheDAgenda tache;
        // Empty means any colour but the list's. The exact overdue amber and done green are
        // checked by the tests above.
        std::optional<QColor> couleur;  // the list colour, else another
    } const cases[] = {
        {"open", tache(u"o"_s, aParis(2025, 12, 18), false, violet), attendu},
        {"undated", tache(u"u"_s, std::nullopt, false, violet), attendu},
        {"overdue", tache(u"r"_s, aParis(2025, 12, 16), false, violet), std::nullopt},
        {"done", tache(u"d"_s, aParis(2025, 12, 18), true, violet), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        // couleurDeLaCase is a V5DynColor; resolving it gives a plain QColor that can be compared
        // with the expected one.
        const QColor cercle = V5TachesVue::ligne(c.tache, kMaintenant, paris()).couleurDeLaCase.resolved(true);
        if (c.couleur)
            EXPECT_EQ(cercle, *c.couleur);
        else
            EXPECT_NE(cercle, attendu);
    }
}

TEST(V5TachesVue, AThousandOpenRemindersListNinetyNineAndCountThemAll)
{
    std::vector<V5TacheDAgenda> taches;
    // Identifiers are padded to four digits, t0000 to t0999. All are undated, so no due date plays
    // a part in the list.
    for (int i = 0; i < 1000; ++i) taches.push_back(tache(u"t%1"_s.arg(i, 4, 10, QChar(u'0')), std::nullopt));
    EXPECT_EQ(V5TachesVue::resteAFaire(taches, kMaintenant), 1000);
    // The cap applies to the rows alone; the figure above and the tab's count below stay at 1000.
    EXPECT_EQ(V5TachesVue::liste(C::aFaire, taches, kMaintenant, {}, paris()).size(), 99u);
    // Choosing the last tab lets the same buttons show both styles: index 3 is selected, index 0
    // is not.
    const auto boutons = V5TachesVue::boutons(taches, kMaintenant, C::toutes);
    EXPECT_EQ(boutons[0].mot, u"À faire, 1000"_s) << "the tab counts what it holds, like the figure";
    EXPECT_TRUE(boutons[3].choisi);
    EXPECT_TRUE(boutons[3].nomSemiGras && boutons[3].fond);
    EXPECT_EQ(boutons[3].encreDuNom, V5EncreCoquille::forte);
    EXPECT_FALSE(boutons[0].choisi || boutons[0].fond || boutons[0].nomSemiGras);
    EXPECT_EQ(boutons[0].encreDuNom, V5EncreCoquille::moyenne);
}

TEST(V5TachesVue, KeptIdentifiersOfGoneRemindersDrawNothingAndTitlesStayAsTyped)
{
    std::vector<V5TacheDAgenda> taches{tache(u"a"_s, std::nullopt)};
    taches[0].titre = u"<i>Acheter</i> du pain & du lait"_s;
    // "parti" matches no reminder. The kept set can hold back a reminder that is in the source's
    // list, but can't create a row by itself.
    const auto lignes = V5TachesVue::liste(C::aFaire, taches, kMaintenant, {u"parti"_s}, paris());
    EXPECT_EQ(ids(lignes), QStringList({u"a"_s}));
    // Characters that look like markup pass through unescaped, both in the title and in the spoken
    // label, so whatever draws them has to treat them as plain text.
    EXPECT_EQ(lignes[0].titre, u"<i>Acheter</i> du pain & du lait"_s);
    EXPECT_EQ(lignes[0].mot, u"Terminer : <i>Acheter</i> du pain & du lait"_s);
}
