// The notifications module's values: each state's view and texts, the counts and caption, the rows shown, the
// expand control, the readable body, the elapsed time and a row built with the name lookup.

#include "V5NotificationsVue.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace N = V5ModuleNotifications;

namespace {
// Every age in these tests is measured from this fixed instant, never from the real clock, so the
// boundaries of the elapsed-time texts can be tested to the second.
const Date kMaintenant = Date::fromUnix(1'750'000'000);

// `ilYA` is an age in seconds before `kMaintenant`; a negative one puts the notification in the
// future. The body comes before the subtitle here, so a test can give a body alone.
V5Notification notification(const QString& application, const QString& titre, double ilYA = 300,
                            std::optional<QString> corps = std::nullopt,
                            std::optional<QString> sousTitre = std::nullopt)
{
    // The notification itself takes the subtitle before the body, the reverse of this helper's
    // parameters. Both are optional strings, so swapping them would still compile.
    return {application, titre, std::move(sousTitre), std::move(corps), Date::fromUnix(kMaintenant.toUnix() - ilYA)};
}

// `lignes` from `applications` (one title each), then `reste` more in `toutes`.
V5ReleveDesNotifications notificationsReleve(const QStringList& applications, std::int64_t reste)
{
    V5ReleveDesNotifications r;
    int i = 0;
    for (const QString& a : applications) {
        // Counted before use, so the first row is "Titre 1" and 60 seconds old, the second 120,
        // and so on.
        ++i;
        r.lignes.push_back(notification(a, u"Titre %1"_s.arg(i), 60.0 * i));
    }
    // `toutes` starts with the same rows as `lignes`, then the older ones follow. With three
    // applications and a rest of 9, `lignes` holds 3 rows and `toutes` 12.
    r.toutes = r.lignes;
    // The added rows all share one application that the tests never pass in `applications`, so any
    // rest above zero adds exactly one application to the expanded count. They start at one hour
    // old, behind the short lists used here.
    for (std::int64_t k = 0; k < reste; ++k)
        r.toutes.push_back(notification(u"org.example.autre"_s, u"Plus ancien %1"_s.arg(k), 3600.0 + k));
    r.reste = reste;
    return r;
}
}  // namespace

TEST(V5ModuleNotifications, EachStateHasItsViewAndWords)
{
    using V = N::Vue;
    EXPECT_EQ(N::vue(V5EtatDesNotifications::enAttente()), V::attente);
    EXPECT_EQ(N::vue(V5EtatDesNotifications::accesRefuse()), V::refus);
    EXPECT_EQ(N::vue(V5EtatDesNotifications::avecReleve(V5ReleveDesNotifications::vide())), V::vide);
    // An unavailable source shares the view of an empty reading. Only the words of `etatVide` tell
    // the two apart, which the checks on `nonSuivi` and `vide` below hold in place.
    EXPECT_EQ(N::vue(V5EtatDesNotifications::indisponible()), V::vide);
    EXPECT_EQ(N::vue(V5EtatDesNotifications::avecReleve(notificationsReleve({u"a"_s}, 0))), V::liste);

    // Dereferenced without a check: the four states read this way must each give a value. The list
    // state gives none, as the last line of this test expects.
    const N::EtatVide attente = *N::etatVide(V5EtatDesNotifications::enAttente());
    EXPECT_EQ(attente.glyphe, V5Icon::surfaceNotification);
    EXPECT_EQ(attente.mot, u"Relevé en cours…"_s);
    EXPECT_EQ(attente.precision,
              u"Orvanel relit le centre de notifications du système. Rien ne quitte cet ordinateur."_s);
    EXPECT_FALSE(attente.precision.contains(u"Mac"_s));
    EXPECT_TRUE(attente.gestes.empty());
    // Of the four states with words, waiting is the only one marked as in progress; the others are
    // settled and must not look busy.
    EXPECT_TRUE(attente.enCours);

    const N::EtatVide nonSuivi = *N::etatVide(V5EtatDesNotifications::indisponible());
    EXPECT_EQ(nonSuivi.mot, u"Les notifications ne peuvent pas être suivies ici."_s);
    EXPECT_TRUE(nonSuivi.gestes.empty());
    EXPECT_FALSE(nonSuivi.enCours);

    const N::EtatVide refus = *N::etatVide(V5EtatDesNotifications::accesRefuse());
    EXPECT_EQ(refus.glyphe, V5Icon::contentProtection);
    EXPECT_EQ(refus.mot, u"Les fichiers de ce relevé ne peuvent pas être lus."_s);
    EXPECT_TRUE(refus.gestes.empty());  // no settings pane to open here
    EXPECT_FALSE(refus.enCours);

    const N::EtatVide vide = *N::etatVide(V5EtatDesNotifications::avecReleve({}));
    EXPECT_EQ(vide.mot, u"Aucune notification en attente."_s);
    EXPECT_EQ(vide.precision, u"Celles qui se ferment ou expirent quittent ce relevé."_s);
    EXPECT_TRUE(vide.gestes.empty());
    EXPECT_FALSE(vide.enCours);
    // One row is enough to leave the empty state: the optional is then unset and the list is shown
    // in its place.
    EXPECT_FALSE(N::etatVide(V5EtatDesNotifications::avecReleve(notificationsReleve({u"a"_s}, 0))));
}

TEST(V5ModuleNotifications, FiguresCaptionAndControlFollowTheDigest)
{
    struct Cas {
        const char* nom;
        V5ReleveDesNotifications notificationsReleve;
        bool deploye;
        // The total, with the rows left out included: 3 lines and a rest of 9 give 12, folded or
        // expanded.
        std::int64_t figure;
        std::optional<QString> legende;
        // Unset when there is nothing to unfold and the list is folded. The label and the longer
        // sentence both change between one hidden row ("une autre") and several ("9 autres").
        std::optional<N::Controle> controle;
        // Folded, the number of `lignes`; expanded, the number of `toutes`. The row with 9 more
        // goes from 3 to 12.
        std::size_t montrees;
    } const cas[] = {
        {"one", notificationsReleve({u"a"_s}, 0), false, 1, u"1 application"_s, std::nullopt, 1},
        {"two apps, one more", notificationsReleve({u"a"_s, u"b"_s, u"a"_s}, 1), false, 4,
         u"2 applications parmi les plus récentes"_s,
         N::Controle{u"et une autre"_s, u"Voir l’autre notification"_s, u"chevron.down"_s}, 3},
        {"one app, nine more, folded", notificationsReleve({u"a"_s, u"a"_s, u"a"_s}, 9), false, 12,
         u"1 application parmi les plus récentes"_s,
         N::Controle{u"et 9 autres"_s, u"Voir les 9 autres notifications"_s, u"chevron.down"_s}, 3},
        // Expanded, the caption counts the applications of every row shown beside it, and none is left out.
        {"one app, nine more, expanded", notificationsReleve({u"a"_s, u"a"_s, u"a"_s}, 9), true, 12,
         u"2 applications"_s, N::Controle{u"Réduire"_s, u"Réduire la liste des notifications"_s, u"chevron.up"_s}, 12},
        // A new reading left no rest while expanded: the control stays to fold, the lines are shown.
        {"no rest, expanded", notificationsReleve({u"a"_s, u"b"_s}, 0), true, 2, u"2 applications"_s,
         N::Controle{u"Réduire"_s, u"Réduire la liste des notifications"_s, u"chevron.up"_s}, 2},
        {"empty", V5ReleveDesNotifications::vide(), false, 0, std::nullopt, std::nullopt, 0},
    };
    // `nombre` isn't told whether the list is expanded, unlike the three calls after it, so the
    // figure can't change when the user folds or unfolds.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(N::nombre(c.notificationsReleve), c.figure);
        EXPECT_EQ(N::legende(c.notificationsReleve, c.deploye), c.legende);
        EXPECT_EQ(N::controle(c.notificationsReleve, c.deploye), c.controle);
        EXPECT_EQ(N::montrees(c.notificationsReleve, c.deploye).size(), c.montrees);
    }
    const V5ReleveDesNotifications r = notificationsReleve({u"a"_s, u"b"_s, u"c"_s}, 9);
    // Folded, the distinct applications of `lignes` are counted: a, b and c. Expanded, the one
    // behind the nine older rows joins them, which makes 4.
    EXPECT_EQ(N::applications(r), 3);
    EXPECT_EQ(N::applications(r, true), 4);
    // Addresses are compared, not contents: `montrees` returns a reference to the digest's own
    // list. The digest must therefore outlive any use of the result.
    EXPECT_EQ(&N::montrees(r, true), &r.toutes);
    EXPECT_EQ(&N::montrees(r, false), &r.lignes);
}

TEST(V5ModuleNotifications, ReadableBodyFallsBackToTheSubtitle)
{
    struct Cas {
        const char* nom;
        // Either text is trimmed first, then passed over when it is blank or equal to the title.
        // The body is tried first, then the subtitle, and with neither left the result is unset.
        std::optional<QString> corps, sousTitre;
        std::optional<QString> lisible;
    } const cas[] = {
        {"body", u"  Le corps \n"_s, u"Sous-titre"_s, u"Le corps"_s},
        {"body equal to the title", u" Réunion "_s, u"À 10 h"_s, u"À 10 h"_s},
        {"blank body", u" \n\t"_s, u"À 10 h"_s, u"À 10 h"_s},
        {"no body", std::nullopt, u"À 10 h"_s, u"À 10 h"_s},
        {"both equal to the title", u"Réunion"_s, u"Réunion"_s, std::nullopt},
        {"both blank", u" "_s, u"\n"_s, std::nullopt},
        {"none", std::nullopt, std::nullopt, std::nullopt},
        {"markup kept as typed", u"<img src=\"http://x/y.png\">"_s, std::nullopt, u"<img src=\"http://x/y.png\">"_s},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The title is "Réunion" for every row, so " Réunion " as a body counts as a repeat once
        // trimmed and gives way to "À 10 h".
        EXPECT_EQ(N::corpsLisible(notification(u"a"_s, u"Réunion"_s, 0, c.corps, c.sousTitre)), c.lisible);
    }
}

TEST(V5ModuleNotifications, ElapsedTimeReadsLikeAReadingsAge)
{
    // Units are rounded down and change at their edges: 119 s is still "à l’instant" and 120 s is
    // 2 min, 47 h 59 min stays 47 h, and 48 h becomes 2 days. A time in the future also reads "à
    // l’instant".
    const std::pair<double, const char*> cas[] = {
        {119, "à l’instant"},          {-30, "à l’instant"},    {120, "il y a 2 min"},
        {59 * 60, "il y a 59 min"},    {60 * 60, "il y a 1 h"}, {(47 * 60 + 59) * 60, "il y a 47 h"},
        {48 * 3600, "il y a 2 jours"},
    };
    for (const auto& [ilYA, texte] : cas)
        EXPECT_EQ(N::ecoule(Date::fromUnix(kMaintenant.toUnix() - ilYA), kMaintenant), QString::fromUtf8(texte))
            << ilYA;
}

TEST(V5ModuleNotifications, RowNamesTheApplicationThroughTheLookup)
{
    const V5Notification n = notification(u"org.example.Courrier"_s, u"Nouveau message"_s, 600, u"Bonjour"_s);
    QStringList demandes;
    const N::Ligne l = N::ligne(
        n,
        [&](const QString& id) {
            // Records each identifier asked for, so the check below proves that the row makes one
            // lookup, with the full identifier.
            demandes << id;
            return V5NomDApplication::repli(id);
        },
        kMaintenant);
    EXPECT_EQ(demandes, QStringList{u"org.example.Courrier"_s});
    EXPECT_EQ(l.id, n.id());
    EXPECT_EQ(l.application, u"org.example.Courrier"_s);
    // The name comes from the lookup's answer, here the last part of "org.example.Courrier". The
    // row keeps the full identifier beside it in `application`, and `aide` is built with the name.
    EXPECT_EQ(l.nom, u"Courrier"_s);
    EXPECT_EQ(l.ecoule, u"il y a 10 min"_s);
    EXPECT_EQ(l.titre, u"Nouveau message"_s);
    EXPECT_EQ(l.corps, u"Bonjour"_s);
    EXPECT_EQ(l.aide, u"Ouvrir Courrier"_s);
    // No fourth argument was given to `N::ligne`, so the row has no means to know whether the
    // application is there and does not offer to open it.
    EXPECT_FALSE(l.ouvrable) << "nothing says this desktop has it";

    // The row offers to open its application only when the launcher names one for the identifier.
    for (const bool installee : {true, false}) {
        QStringList demandees;
        // The last argument answers whether the application is installed. `ouvrable` must follow
        // that answer both ways, and the question is asked once per row.
        const N::Ligne o = N::ligne(n, V5NomDApplication::repli, kMaintenant, [&](const QString& id) {
            demandees << id;
            return installee;
        });
        EXPECT_EQ(o.ouvrable, installee);
        EXPECT_EQ(demandees, QStringList{u"org.example.Courrier"_s});
    }
}
