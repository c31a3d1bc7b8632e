/*
 * Exercises the values a HUD presentation derives from its plain fields: its state, waiting word,
 * glow level and hidden drop actions, along with memory formatting, the choice of a temperature
 * vital and equality. Most suites are tables whose cases carry a function that edits a
 * presentation; the test body applies it, then reads the derived result. State and glow cases
 * start from a default presentation, equality cases from a filled one. Only the memory suite
 * touches process-wide state, the locale, and an object's lifetime bounds that change.
 */
#include "HUD/State/V5HudPresentation.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using Modif = std::function<void(V5HudPresentation&)>;

// The texts are the same on each call, so two alerts of equal level compare equal. The equality
// suite relies on this when it builds its base twice.
V5HudAlerte alerte(V5Status severite = V5Status::critical)
{
    V5HudAlerte a;
    a.cause = QStringLiteral("Mémoire saturée");
    a.mesure = QStringLiteral("95 %");
    a.fraicheur = QStringLiteral("à l’instant");
    a.severite = severite;
    return a;
}

// Name and extension are passed separately and nothing here checks that they agree. The remaining
// fields are the same for each file, so batches differ only by these two.
V5FichierDepose fichier(const char* nom, const char* extension)
{
    return {QString::fromUtf8(nom), QString::fromUtf8(extension), false, false, 1024};
}

// ---- etat ----

struct EtatCase {
    // Becomes part of the test's name, so it must be unique within the suite and hold only
    // letters, digits or underscores, as GoogleTest requires.
    const char* nom;
    Modif modif;
    V5HudEtat attendu;
};

class Etat : public ::testing::TestWithParam<EtatCase> {};

// The order of precedence is what the table pins down. A drag in progress decides first, then an
// alert that is not held back, and last the gesture, where both hover and open give the expanded
// state.
TEST_P(Etat, DragThenAlertUnlessHeldBackThenGesture)
{
    V5HudPresentation p;
    GetParam().modif(p);
    EXPECT_EQ(p.etat(), GetParam().attendu);
}

// Returns an edit to be run later, when the test body has its presentation. The captures are by
// value because the parameters are gone by then.
const auto avecAlerte = [](V5HudGeste geste, bool discrete, bool repliee) -> Modif {
    return [=](V5HudPresentation& p) {
        p.alerte = alerte();
        p.geste = geste;
        p.alerteDiscrete = discrete;
        p.alerteRepliee = repliee;
    };
};

// The two flags hold an alert back in opposite situations. alerteDiscrete hides it under hover or
// open but leaves it at rest; alerteRepliee hides it at rest and lets hover bring it back. With
// both set it shows in neither, so the result falls to the gesture alone: repos at rest, deplie
// under hover.
INSTANTIATE_TEST_SUITE_P(
    Cases, Etat,
    ::testing::Values(
        EtatCase{"restNothing", [](V5HudPresentation&) {}, V5HudEtat::repos},
        EtatCase{"hoverNothing", [](V5HudPresentation& p) { p.geste = V5HudGeste::survol; }, V5HudEtat::deplie},
        EtatCase{"openNothing", [](V5HudPresentation& p) { p.geste = V5HudGeste::ouvert; }, V5HudEtat::deplie},
        EtatCase{"emptyDragWithAlert",
                 [](V5HudPresentation& p) {
                     p.alerte = alerte();
                     // A drag outranks the alert even before any file is known, but the result is
                     // then only the expanded state.
                     p.depotEnCours = true;
                 },
                 V5HudEtat::deplie},
        EtatCase{"dragWithBatchAndAlert",
                 [](V5HudPresentation& p) {
                     p.alerte = alerte();
                     p.depotEnCours = true;
                     // A file in the batch is what turns the drag into depot. The next case shows
                     // that the batch counts for nothing once no drag is under way.
                     p.lotDepose = {fichier("a.png", "png")};
                 },
                 V5HudEtat::depot},
        EtatCase{"batchWithoutDragIgnored", [](V5HudPresentation& p) { p.lotDepose = {fichier("a.png", "png")}; },
                 V5HudEtat::repos},
        EtatCase{"alertAtRest", avecAlerte(V5HudGeste::repos, false, false), V5HudEtat::alerte},
        EtatCase{"alertHover", avecAlerte(V5HudGeste::survol, false, false), V5HudEtat::alerte},
        EtatCase{"alertOpen", avecAlerte(V5HudGeste::ouvert, false, false), V5HudEtat::alerte},
        EtatCase{"discreteHover", avecAlerte(V5HudGeste::survol, true, false), V5HudEtat::deplie},
        EtatCase{"discreteOpen", avecAlerte(V5HudGeste::ouvert, true, false), V5HudEtat::deplie},
        EtatCase{"discreteAtRest", avecAlerte(V5HudGeste::repos, true, false), V5HudEtat::alerte},
        EtatCase{"foldedAtRest", avecAlerte(V5HudGeste::repos, false, true), V5HudEtat::repos},
        EtatCase{"foldedHover", avecAlerte(V5HudGeste::survol, false, true), V5HudEtat::alerte},
        EtatCase{"bothFlagsAtRest", avecAlerte(V5HudGeste::repos, true, true), V5HudEtat::repos},
        EtatCase{"bothFlagsHover", avecAlerte(V5HudGeste::survol, true, true), V5HudEtat::deplie},
        // The owl's text window open: an alert at rest gives way to it; hovering the band still shows the card.
        EtatCase{"textWindowOpenAtRest",
                 [](V5HudPresentation& p) {
                     // Runs the shared edit at once on p, then adds the one flag the helper has no
                     // parameter for.
                     avecAlerte(V5HudGeste::repos, false, false)(p);
                     p.texteOuvert = true;
                 },
                 V5HudEtat::repos},
        EtatCase{"textWindowOpenHover",
                 [](V5HudPresentation& p) {
                     avecAlerte(V5HudGeste::survol, false, false)(p);
                     p.texteOuvert = true;
                 },
                 V5HudEtat::alerte},
        EtatCase{"textWindowOpenNoAlert", [](V5HudPresentation& p) { p.texteOuvert = true; }, V5HudEtat::repos}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(EtatValeurs, TheViewsReadZeroToThree)
{
    // The integers are pinned because inserting or moving an enumerator would shift them without
    // any compile error.
    EXPECT_EQ(static_cast<int>(V5HudEtat::repos), 0);
    EXPECT_EQ(static_cast<int>(V5HudEtat::deplie), 1);
    EXPECT_EQ(static_cast<int>(V5HudEtat::alerte), 2);
    EXPECT_EQ(static_cast<int>(V5HudEtat::depot), 3);
}

// ---- waiting word and glow ----

struct LueurCase {
    const char* nom;
    Modif modif;
    // Empty means no waiting word at all, which is the case as soon as there is a processor
    // measure.
    std::optional<QString> texteAttente;
    V5Status severite;
};

class Lueur : public ::testing::TestWithParam<LueurCase> {};

// The two results have different sources. The waiting word depends on the processor measure alone;
// the level comes from the alert if it is shown, else from the processor, else it is unknown.
TEST_P(Lueur, WaitingWordAndGlowLevel)
{
    V5HudPresentation p;
    GetParam().modif(p);
    EXPECT_EQ(p.texteAttente(), GetParam().texteAttente);
    EXPECT_EQ(p.severite(), GetParam().severite);
}

// Its warning level differs from both the unknown of an empty presentation and the critical of the
// alerts below, so the level read back tells which source won.
const V5HudMesure kProcesseur{QStringLiteral("42"), QStringLiteral("%"), V5Status::warning};

INSTANTIATE_TEST_SUITE_P(
    Cases, Lueur,
    ::testing::Values(
        LueurCase{"nothing", [](V5HudPresentation&) {}, QStringLiteral("PREMIÈRE MESURE EN COURS"), V5Status::unknown},
        LueurCase{"agentSilent", [](V5HudPresentation& p) { p.attente = V5HudAttente::aucuneReponse; },
                  QStringLiteral("EN ATTENTE DE MESURE"), V5Status::unknown},
        LueurCase{"memoryAloneStillWaits", [](V5HudPresentation& p) { p.memoire = V5HudMesure::memoire(1u << 30, 95); },
                  QStringLiteral("PREMIÈRE MESURE EN COURS"), V5Status::unknown},
        LueurCase{"processorEvenWhenSilent",
                  [](V5HudPresentation& p) {
                      // attente only chooses between the two waiting words, so it has no effect
                      // once a processor figure is present.
                      p.attente = V5HudAttente::aucuneReponse;
                      p.processeur = kProcesseur;
                  },
                  std::nullopt, V5Status::warning},
        LueurCase{"shownAlertColours",
                  [](V5HudPresentation& p) {
                      p.processeur = kProcesseur;
                      p.alerte = alerte(V5Status::critical);
                  },
                  std::nullopt, V5Status::critical},
        LueurCase{"heldBackAlertDoesNot",
                  [](V5HudPresentation& p) {
                      p.processeur = kProcesseur;
                      p.alerte = alerte(V5Status::critical);
                      // The gesture is still the default rest, where this flag hides the alert, so
                      // the level falls back from critical to the processor's warning.
                      p.alerteRepliee = true;
                  },
                  std::nullopt, V5Status::warning},
        LueurCase{"heldBackAlertWithoutProcessor",
                  [](V5HudPresentation& p) {
                      p.alerte = alerte(V5Status::critical);
                      // The hover is needed: at rest alerteDiscrete does not hold an alert back,
                      // and the level would be critical.
                      p.geste = V5HudGeste::survol;
                      p.alerteDiscrete = true;
                  },
                  QStringLiteral("PREMIÈRE MESURE EN COURS"), V5Status::unknown}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- the drop zone's hidden actions ----

struct DepotCase {
    const char* nom;
    std::vector<V5FichierDepose> lot;
    bool developpe;
    bool enCours;
    // How many destinations the batch is offered, whatever the row then shows.
    std::size_t offertes;
    bool aUneSuite;
    // What the folded row leaves out.
    std::int64_t cachees;
};

class Depot : public ::testing::TestWithParam<DepotCase> {};

TEST_P(Depot, FoldedRowHidesWhatItCannotShow)
{
    const DepotCase& c = GetParam();
    V5HudPresentation p;
    p.depotEnCours = c.enCours;
    p.lotDepose = c.lot;
    p.depotDeveloppe = c.developpe;
    // Stops the test if the batch does not offer the expected number, because the hidden count
    // below only has meaning relative to it.
    ASSERT_EQ(V5Depot::portees(c.lot).size(), c.offertes);
    EXPECT_EQ(p.depotAUneSuite(), c.aUneSuite);
    EXPECT_EQ(p.depotResteACacher(), c.cachees);
}

// An archive beside a plain file is shown only five of the six destinations every batch is offered (AirDrop has
// no counterpart here); one document is shown eight.
const std::vector<V5FichierDepose> kCinq = {fichier("a.zip", "zip"), fichier("b.bin", "bin")};
const std::vector<V5FichierDepose> kHuit = {fichier("rapport.pdf", "pdf")};

// The folded row has room for five. Five offered hide none, and eight hide 8 - 5 = 3. The count
// returns to zero when the row is developed, and also when no drag is under way, even though the
// row is still folded.
INSTANTIATE_TEST_SUITE_P(Cases, Depot,
                         ::testing::Values(DepotCase{"fiveNoneHidden", kCinq, false, true, 5, false, 0},
                                           DepotCase{"eightFolded", kHuit, false, true, 8, true, 3},
                                           DepotCase{"eightDeveloped", kHuit, true, true, 8, false, 0},
                                           DepotCase{"eightNoDrag", kHuit, false, false, 8, false, 0}),
                         [](const auto& info) { return std::string(info.param.nom); });

// ---- the temperature vital ----

V5HudVital vital(const char* titre, V5Icon icone, std::optional<double> fraction)
{
    // The reading and the level are the same for each vital, so a choice between them can rest
    // only on title, icon, gauge and position.
    return {QString::fromUtf8(titre), QStringLiteral("1"), QString(), fraction, V5Status::ok, icone};
}

TEST(Thermique, FirstTemperatureWithAGauge)
{
    // Each neighbour rules out a wrong rule. The processor has a gauge but is no temperature,
    // sensor A is a temperature without a gauge, and sensor C is higher but comes after B.
    const QList<V5HudVital> vitaux = {
        vital("Processeur", V5Icon::measureCPU, 0.5), vital("Capteur A", V5Icon::measureTemperature, std::nullopt),
        vital("Capteur B", V5Icon::measureTemperature, 0.7), vital("Capteur C", V5Icon::measureTemperature, 0.9)};
    ASSERT_TRUE(V5HudVitaux::thermique(vitaux));
    EXPECT_EQ(V5HudVitaux::thermique(vitaux)->titre, QStringLiteral("Capteur B"));
    // Keeps only the processor and sensor A. A temperature without a gauge is not used as a
    // fallback.
    EXPECT_EQ(V5HudVitaux::thermique(vitaux.mid(0, 2)), std::nullopt);
    EXPECT_EQ(V5HudVitaux::thermique({}), std::nullopt);
}

// ---- memory measure, whatever the process locale ----

// LC_ALL, the C library's locale and Qt's default for the life of the object. A French locale the system has not
// generated is compiled into a private folder, so the C library really writes a decimal comma.
class LocaleDuProcessus {
public:
    // setlocale with a null name only queries. Its answer is copied into a string at once, since
    // later setlocale calls may overwrite the C library's buffer. Both saved values are taken
    // before the body changes anything.
    explicit LocaleDuProcessus(const char* nom) : m_avant(std::setlocale(LC_ALL, nullptr)), m_qt(QLocale())
    {
        ::setenv("LC_ALL", nom, 1);
        // Compiling is tried only when the system refuses the name. The C locale always exists,
        // and without a valid folder there is nowhere to write.
        if (!std::setlocale(LC_ALL, nom) && std::string(nom) != "C" && m_dossier.isValid()) {
            const QString cible = m_dossier.path() + QLatin1Char('/') + QString::fromUtf8(nom);
            // Blocks until localedef has finished, so the result is on disk before the second
            // attempt. Its exit status is not read; a failure shows up later through virguleEnC.
            QProcess::execute(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("fr_FR"),
                                                            QStringLiteral("-f"), QStringLiteral("UTF-8"), cible});
            ::setenv("LOCPATH", m_dossier.path().toUtf8().constData(), 1);
            // This can succeed where the first call failed because LOCPATH now names the folder
            // holding the compiled locale. The variable must therefore be set before this call.
            std::setlocale(LC_ALL, nom);
        }
        // Drops the encoding: fr_FR.UTF-8 becomes fr_FR, and C, having no dot, is kept whole.
        QLocale::setDefault(QLocale(QString::fromUtf8(nom).section(u'.', 0, 0)));
    }
    // The body runs before the members are destroyed, so the saved values are still there to
    // restore, and the temporary folder disappears only after the C library has been switched away
    // from it.
    ~LocaleDuProcessus()
    {
        std::setlocale(LC_ALL, m_avant.c_str());
        ::unsetenv("LC_ALL");
        ::unsetenv("LOCPATH");
        QLocale::setDefault(m_qt);
    }
    // Asks the C library itself: printf takes its decimal mark from the current locale, so 0.5 is
    // written 0,5 under a working French locale and 0.5 under C.
    static bool virguleEnC()
    {
        char texte[16];
        std::snprintf(texte, sizeof texte, "%.1f", 0.5);
        return std::string(texte) == "0,5";
    }

private:
    std::string m_avant;
    QLocale m_qt;
    // Stays empty unless a locale has to be compiled, and deletes its content with the object.
    QTemporaryDir m_dossier;
};

struct MemoireCase {
    const char* nom;
    std::uint64_t octets;
    // Sets the level and nothing else: warning starts at exactly 82 and critical at exactly 92, so
    // 81.99 is ok and 91.9 a warning. A share that is not a number reaches neither and stays ok.
    double pourcent;
    // One decimal below ten, none from ten up. The choice looks at the unrounded amount: 9.96 is
    // below ten, so it keeps its decimal and reads 10,0, while an exact ten reads 10. A half
    // rounds up, 12.5 giving 13.
    const char* valeur;
    V5Status severite;
};

// The unit written Go counts 2^30 bytes, so 15 * kGio / 2 is exactly 7.5.
constexpr std::uint64_t kGio = 1ull << 30;

const MemoireCase kMemoire[] = {
    {"exactlyTen", 10 * kGio, 50, "10", V5Status::ok},
    {"justBelowTen", static_cast<std::uint64_t>(9.96 * double(kGio)), 50, "10,0", V5Status::ok},
    {"zero", 0, 0, "0,0", V5Status::ok},
    {"sevenAndAHalf", 15 * kGio / 2, 81.99, "7,5", V5Status::ok},
    {"roundsHalfUp", 25 * kGio / 2, 82, "13", V5Status::warning},
    {"justBelowCritical", 8 * kGio, 91.9, "8,0", V5Status::warning},
    {"critical", 8 * kGio, 92, "8,0", V5Status::critical},
    {"shareNotANumber", 8 * kGio, std::nan(""), "8,0", V5Status::ok},
};

class Memoire : public ::testing::TestWithParam<const char*> {};

// The same table must hold under both locales. Under C the comma cannot come from the process, and
// under French it must not change the result.
TEST_P(Memoire, GigabytesWithACommaAndLevelFromTheShare)
{
    // Needs a name: an unnamed temporary would restore the old locale at the end of this
    // statement, before the table is read.
    const LocaleDuProcessus locale(GetParam());
    if (std::string(GetParam()) != "C") {
        // An expectation rather than an assertion, so the table is still checked when the French
        // locale is not available.
        EXPECT_TRUE(LocaleDuProcessus::virguleEnC()) << "the French locale could not be set up here";
    }
    for (const MemoireCase& c : kMemoire) {
        const V5HudMesure mesure = V5HudMesure::memoire(c.octets, c.pourcent);
        EXPECT_EQ(mesure.valeur, QString::fromUtf8(c.valeur)) << c.nom;
        EXPECT_EQ(mesure.unite, QStringLiteral("Go")) << c.nom;
        EXPECT_EQ(mesure.severite, c.severite) << c.nom;
    }
}

// The locale's own name holds a dot and a hyphen, which GoogleTest does not accept in test names,
// hence the plain word.
INSTANTIATE_TEST_SUITE_P(Locales, Memoire, ::testing::Values("C", "fr_FR.UTF-8"),
                         [](const auto& info) { return std::string(info.param) == "C" ? "C" : "French"; });

// ---- equality ----

struct ChampCase {
    const char* champ;
    Modif modif;
};

class Egalite : public ::testing::TestWithParam<ChampCase> {};

// Optional fields that the cases reach into or reset are filled here, since alerte-> or batterie->
// on an empty one would be undefined. Fields left at their default are those a case sets to
// another value.
V5HudPresentation base()
{
    V5HudPresentation p;
    p.alerte = alerte();
    p.processeur = kProcesseur;
    p.memoire = V5HudMesure::memoire(8 * kGio, 50);
    p.placeAGauche = 120;
    // The matching case moves this by one microsecond, so the comparison must be exact and allow
    // no tolerance.
    p.attenteDepuis = Date(1000.0);
    // Two files with different names, so that swapping them gives a different batch and shows that
    // order counts.
    p.lotDepose = {fichier("a.png", "png"), fichier("b.png", "png")};
    p.batterie = V5HudBatterie{80, false, true, 95, 91, 300};
    p.modules = V5ChoixDesModules({V5ModuleDeLEncoche::meteo, V5ModuleDeLEncoche::medias});
    return p;
}

// Two separate builds are compared first. Without that, an equality that always failed would pass
// the second check for each field.
TEST_P(Egalite, EachFieldTakesPart)
{
    V5HudPresentation autre = base();
    EXPECT_EQ(autre, base());
    GetParam().modif(autre);
    EXPECT_NE(autre, base()) << GetParam().champ;
}

// Nothing ties this list to the struct, so a field added there goes unchecked until it gets a case
// here. Edits inside alerte, processeur and batterie show that their content is compared, not just
// their presence.
INSTANTIATE_TEST_SUITE_P(
    Champs, Egalite,
    ::testing::Values(ChampCase{"geste", [](V5HudPresentation& p) { p.geste = V5HudGeste::survol; }},
                      ChampCase{"alerte", [](V5HudPresentation& p) { p.alerte->autres = {QStringLiteral("Disque")}; }},
                      ChampCase{"processeur", [](V5HudPresentation& p) { p.processeur->unite.reset(); }},
                      ChampCase{"memoire", [](V5HudPresentation& p) { p.memoire.reset(); }},
                      ChampCase{"secondChiffreActif", [](V5HudPresentation& p) { p.secondChiffreActif = true; }},
                      ChampCase{"placeAGauche", [](V5HudPresentation& p) { p.placeAGauche.reset(); }},
                      ChampCase{"aUneEncoche", [](V5HudPresentation& p) { p.aUneEncoche = true; }},
                      ChampCase{"attente", [](V5HudPresentation& p) { p.attente = V5HudAttente::aucuneReponse; }},
                      ChampCase{"attenteDepuis", [](V5HudPresentation& p) { p.attenteDepuis = Date(1000.000001); }},
                      ChampCase{"aUnLecteur", [](V5HudPresentation& p) { p.aUnLecteur = true; }},
                      ChampCase{"fichiersPoses", [](V5HudPresentation& p) { p.fichiersPoses = 1; }},
                      ChampCase{"depotEnCours", [](V5HudPresentation& p) { p.depotEnCours = true; }},
                      ChampCase{"lotDeposeOrder",
                                [](V5HudPresentation& p) { std::swap(p.lotDepose[0], p.lotDepose[1]); }},
                      ChampCase{"depotDeveloppe", [](V5HudPresentation& p) { p.depotDeveloppe = true; }},
                      ChampCase{"batterie", [](V5HudPresentation& p) { p.batterie->minutesRestantes.reset(); }},
                      ChampCase{"modules", [](V5HudPresentation& p) { p.modules.basculer(V5ModuleDeLEncoche::meteo); }},
                      ChampCase{"etiquetteDIgnorer",
                                [](V5HudPresentation& p) { p.etiquetteDIgnorer = QStringLiteral("Ignorer 1 h"); }},
                      ChampCase{"alerteDiscrete", [](V5HudPresentation& p) { p.alerteDiscrete = true; }},
                      ChampCase{"alerteRepliee", [](V5HudPresentation& p) { p.alerteRepliee = true; }},
                      ChampCase{"demandeDeRetour", [](V5HudPresentation& p) { p.demandeDeRetour = 1; }},
                      ChampCase{"texteOuvert", [](V5HudPresentation& p) { p.texteOuvert = true; }}),
    [](const auto& info) { return std::string(info.param.champ); });

}  // namespace
