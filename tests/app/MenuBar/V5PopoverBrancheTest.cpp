// The menu-bar popover's content from the window's verdict, a sample and process groups; its routes; and the top
// consumers' sampler on a scripted reading, a held worker and a clock the test moves.

#include "V5PopoverBranche.h"

#include "Defaults/Defaults.h"
#include "Trace/V5Trace.h"
#include "ManualClock.h"
#include "TempHome.h"
#include "VerdictDeTest.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

using namespace Qt::StringLiterals;

namespace {

// Checks the popover in two halves. In the first, plain functions build a machine sample, process
// groups and a score, pass them through verdictDe and V5PopoverBranche::contenu, and compare the
// resulting rows as short name=value strings. In the second, a fixture drives
// V5ConsommateursDuPopover without threads or real time: the work it hands out waits in a list
// until the test runs it, and its pause elapses only when the test advances the manual clock. Both
// halves share this fixed instant, so the age of a sample is exact and does not depend on when the
// tests run.
const Date kMaintenant = Date::fromUnix(1'700'000'000);

// A plausible machine that the tests then alter where they need to. Used and free disk space add
// up to the total (200 + 300 = 500 Go), so nothing is held back by the file system, and the
// battery keeps its default state, which gives no battery row.
SystemMetrics echantillon()
{
    SystemMetrics m;
    m.timestamp = kMaintenant;
    m.cpu.overallPercent = 42.4;
    m.memory.totalBytes = 16ull << 30;
    m.memory.usedBytes = 8ull << 30;
    m.disk.totalBytes = 500'000'000'000;
    m.disk.usedBytes = 200'000'000'000;
    m.disk.freeBytes = 300'000'000'000;
    m.thermal.tempMaxC = 55;
    return m;
}

// A single child process carries the whole load, so the group's share and memory are just the
// figures passed in. The zero default for memory suits the tests that look only at the processor
// row.
ProcessGroup groupe(const char* nom, double cpu, std::uint64_t ram = 0)
{
    ProcessGroup g;
    g.displayName = QString::fromUtf8(nom);
    SystemProcess p;
    p.cpuPercent = cpu;
    p.ramBytes = ram;
    g.children.push_back(p);
    return g;
}

// The sub-scores stay at 100 whatever the overall figure is, so a test can place the overall score
// in any band on its own.
HealthScore note(std::int64_t overall)
{
    HealthScore score;
    score.overall = overall;
    score.cpuScore = score.memoryScore = score.diskScore = score.thermalScore = 100;
    return score;
}

// The score and the sample go into the verdict, and the same sample goes on to the rows, both
// judged at kMaintenant. One processor is the default, so a group's CPU figure reads unchanged as
// a share of the machine, up to 100 %.
V5ContenuDuPopover contenu(const std::optional<HealthScore>& score, const std::optional<SystemMetrics>& mesures,
                           const std::vector<ProcessGroup>& groupes = {}, int processeurs = 1)
{
    return V5PopoverBranche::contenu(verdictDe(score, mesures, kMaintenant), mesures, groupes, kMaintenant,
                                     processeurs);
}

// The row of that id; an empty one (no id, no lines) when there is none.
V5ModuleDuPopover rangee(const V5ContenuDuPopover& c, const char* id)
{
    for (const V5ModuleDuPopover& m : c.modules)
        if (m.id == QLatin1String(id)) return m;
    return {};
}

// Flattens the lines so that one comparison covers names, values, order and count. A line without
// a value keeps its sign, as in "Sur secteur=", so a missing value is not mistaken for a missing
// line.
QStringList noms(const std::vector<V5LigneDuPopover>& lignes)
{
    QStringList tous;
    for (const V5LigneDuPopover& l : lignes) tous << l.nom + u'=' + l.valeur;
    return tous;
}

// The header is the window's verdict as given: its score, its status and its title, even where the score's own band
// would say otherwise (a review held at 85, a calm band held at 40), and the score drawn in the window's tone.
TEST(V5PopoverBranche, TheHeaderIsTheWindowsVerdict)
{
    struct Cas {
        const char* nom;
        std::optional<std::int64_t> overall;
        V5Status statut;
        QString titre;
        std::uint32_t couleur;  // of the score, dark
    };
    const std::vector<Cas> cas{
        {"calm", 94, V5Status::ok, u"Rien à signaler"_s, 0x51D79C},
        {"review held", 85, V5Status::warning, u"Processeur très sollicité"_s, 0xF3A627},
        {"calm band held", 40, V5Status::ok, u"Mémoire sous pression"_s, 0x51D79C},
        {"critical", 30, V5Status::critical, u"À traiter maintenant"_s, 0xFF6C61},
        {"stale", 88, V5Status::stale, u"En attente d’un relevé"_s, 0xB0B5BF},
        {"no score", std::nullopt, V5Status::progress, u"Mesure en cours"_s, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        V5VerdictDuScore verdict;
        if (c.overall) verdict.score = note(*c.overall);
        verdict.statut = c.statut;
        verdict.titre = c.titre;
        // The verdict is filled in by hand instead of through verdictDe, so that status and score
        // can disagree: 85 with a warning, 40 with ok. No sample is passed, hence the empty rows
        // expected below.
        const V5ContenuDuPopover r = V5PopoverBranche::contenu(verdict, std::nullopt, {}, kMaintenant, 1);
        EXPECT_EQ(r.note, c.overall ? std::optional<int>(int(*c.overall)) : std::nullopt);
        EXPECT_EQ(r.severite, c.statut);
        EXPECT_EQ(r.verdict, c.titre);
        EXPECT_TRUE(r.modules.empty());
        const QColor couleur = V5PopoverDeLaBarre::pourLaVue(r).value(u"couleurDeLaNote"_s).value<QColor>();
        // The case without a score is skipped, so the 0 in its colour column is never compared.
        // The mask drops the alpha byte that QColor::rgb() carries above the three colour bytes.
        if (c.overall) { EXPECT_EQ(couleur.rgb() & 0xFFFFFF, c.couleur); }
    }
}

// A sample counts as fresh up to and including 10 s of age; at 11 s all the rows go, rather than
// showing old figures. A timestamp 30 s ahead of the clock still counts as fresh, so a clock that
// has been set back does not empty the popover.
TEST(V5PopoverBranche, RowsOnlyForAFreshSample)
{
    struct Cas {
        const char* label;
        double age;  // seconds before now
        std::size_t rangees;
    };
    const std::vector<Cas> cas{{"10 s", 10, 5}, {"11 s", 11, 0}, {"future", -30, 5}, {"now", 0, 5}};
    for (const Cas& c : cas) {
        SystemMetrics m = echantillon();
        // The age is subtracted, so -30 puts the sample half a minute in the future.
        m.timestamp = Date(kMaintenant.secondsSinceReference() - c.age);
        EXPECT_EQ(contenu(note(90), m).modules.size(), c.rangees) << c.label;
    }
    SystemMetrics avecBatterie = echantillon();
    avecBatterie.battery.isPresent = true;
    const V5ContenuDuPopover r = contenu(note(90), avecBatterie);
    QStringList ids;
    for (const auto& m : r.modules) ids << m.id;
    // The order is part of the check: the battery comes last, and its presence makes six rows out
    // of five.
    EXPECT_EQ(ids, (QStringList{u"cpu"_s, u"mem"_s, u"disque"_s, u"reseau"_s, u"temp"_s, u"batterie"_s}));
}

// A share under half a percent is left out: 0.4 would read 0 %, while 0.5 reads 1 % and stays. The
// rest runs from the highest down and stops at three, so W is cut from four equal groups. An empty
// list of groups means that no reading has come yet, and it reads differently from a list in which
// nothing reaches the threshold.
TEST(V5PopoverBranche, TheTopConsumers)
{
    struct Cas {
        const char* label;
        std::vector<ProcessGroup> groupes;
        QStringList processeur;
    };
    const std::vector<Cas> cas{
        {"above the threshold, highest first",
         {groupe("A", 40), groupe("B", 0.4), groupe("C", 0.3), groupe("D", 12)},
         {u"A=40 %"_s, u"D=12 %"_s}},
        {"nothing active",
         {groupe("A", 0.4), groupe("B", 0.3), groupe("C", 0.2), groupe("D", 0.1)},
         {u"Rien d’actif="_s}},
        {"half rounds up", {groupe("A", 0.5)}, {u"A=1 %"_s}},
        {"equal shares keep the grouping's order",
         {groupe("Z", 5), groupe("Y", 5), groupe("X", 5), groupe("W", 5)},
         {u"Z=5 %"_s, u"Y=5 %"_s, u"X=5 %"_s}},
        {"no groups", {}, {u"Mesure en cours="_s}},
        {"a name as typed", {groupe("<b>gras</b>", 3)}, {u"<b>gras</b>=3 %"_s}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(noms(rangee(contenu(note(90), echantillon(), c.groupes), "cpu").lignes), c.processeur) << c.label;

    // Four groups compete for three places and two of them are equal: b and d keep their given
    // order, c follows and a is cut. Sizes read in decimal units, 5'000'000 bytes as 5 Mo and
    // 2'000 bytes as 2 Ko.
    const std::vector<ProcessGroup> memoires{groupe("a", 0, 1'000), groupe("b", 0, 5'000'000), groupe("c", 0, 2'000),
                                             groupe("d", 0, 5'000'000)};
    EXPECT_EQ(noms(rangee(contenu(note(90), echantillon(), memoires), "mem").lignes),
              (QStringList{u"b=5 Mo"_s, u"d=5 Mo"_s, u"c=2 Ko"_s}));
    EXPECT_EQ(noms(rangee(contenu(note(90), echantillon(), {}), "mem").lignes), QStringList{u"Mesure en cours="_s});
}

// The row's figure is the whole machine's; its consumers are counted the same way, never as a share of one
// processor beside it (a program keeping one of eight processors busy is 13 % of the machine, not 101 %).
TEST(V5PopoverBranche, TheConsumersAreSharesOfTheWholeMachineLikeTheRow)
{
    SystemMetrics m = echantillon();
    m.cpu.overallPercent = 14;
    const std::vector<ProcessGroup> groupes{groupe("OrvanelAgent", 101), groupe("Navigateur", 12),
                                            groupe("Terminal", 3)};
    // On eight processors 101 / 8 = 12.6 reads 13 %, 12 / 8 = 1.5 reads 2 %, and 3 / 8 = 0.375 is
    // dropped by the same half-percent threshold as any other share.
    const V5ModuleDuPopover huit = rangee(contenu(note(90), m, groupes, 8), "cpu");
    EXPECT_EQ(huit.valeur, u"14"_s);
    EXPECT_EQ(noms(huit.lignes), (QStringList{u"OrvanelAgent=13 %"_s, u"Navigateur=2 %"_s}))
        << "3 % of one processor is under half a percent of eight";
    EXPECT_EQ(noms(rangee(contenu(note(90), m, groupes, 1), "cpu").lignes),
              (QStringList{u"OrvanelAgent=100 %"_s, u"Navigateur=12 %"_s, u"Terminal=3 %"_s}))
        << "one processor: the machine's share is kept within 100 %";
    EXPECT_EQ(noms(rangee(contenu(note(90), m, groupes, 0), "cpu").lignes),
              noms(rangee(contenu(note(90), m, groupes, 1), "cpu").lignes))
        << "no processor count reads as one";
}

TEST(V5PopoverBranche, TheMeasureRows)
{
    SystemMetrics m = echantillon();
    const V5ModuleDuPopover cpu = rangee(contenu(note(90), m), "cpu");
    EXPECT_EQ(std::tie(cpu.titre, cpu.valeur, cpu.unite), std::tuple(u"Processeur"_s, u"42"_s, u"%"_s));
    EXPECT_EQ(cpu.page, u"Processus"_s);
    // Severity follows the unrounded load, with inclusive bounds at 70 and 90: 89.9 is still a
    // warning although it would round to 90, and 90 itself is critical.
    for (const auto& [charge, statut] : std::vector<std::pair<double, V5Status>>{
             {89.9, V5Status::warning}, {90, V5Status::critical}, {69.9, V5Status::ok}, {70, V5Status::warning}}) {
        m.cpu.overallPercent = charge;
        EXPECT_EQ(rangee(contenu(note(90), m), "cpu").severite, statut) << charge;
    }

    // A memory total of 0 reads 0 %.
    m = echantillon();
    m.memory.totalBytes = 0;
    EXPECT_EQ(rangee(contenu(note(90), m), "mem").severite, V5Status::ok);
    // The figure shown is the used amount in binary units (8 << 30 bytes reads 8,0), so it
    // survives a total of 0. Only the share, and with it the severity, needs the total.
    EXPECT_EQ(rangee(contenu(note(90), m), "mem").valeur, u"8,0"_s);

    // The disk: free space, used share; a total of 0 is ok with "0 % de 0 Ko".
    m = echantillon();
    V5ModuleDuPopover disque = rangee(contenu(note(90), m), "disque");
    EXPECT_EQ(std::tie(disque.valeur, disque.unite), std::tuple(u"300"_s, u"Go libres"_s));
    EXPECT_EQ(noms(disque.lignes), QStringList{u"Utilisé=40 % de 500 Go"_s});
    EXPECT_EQ(disque.page, u"Stockage"_s);
    m.disk = {};
    disque = rangee(contenu(note(90), m), "disque");
    EXPECT_EQ(disque.severite, V5Status::ok);
    EXPECT_EQ(noms(disque.lignes), QStringList{u"Utilisé=0 % de 0 Ko"_s});
    // This system's /, 168 Go of it kept by the file system: df's 23 %, of the 103 Go a user can fill.
    m.disk = {.totalBytes = 270'553'174'016, .usedBytes = 23'195'803'648, .freeBytes = 79'549'476'864};
    disque = rangee(contenu(note(90), m), "disque");
    EXPECT_EQ(noms(disque.lignes), QStringList{u"Utilisé=23 % de 103 Go utilisables"_s});

    // The network.
    m = echantillon();
    m.network.downloadBytesPerSec = 2'400'000;
    m.network.uploadBytesPerSec = 1'500.7;
    // The headline figure is the download rate; the upload appears only in the detail lines, where
    // 1'500.7 bytes per second rounds to 2 Ko/s. Traffic is not judged, so the severity stays
    // unknown however high the rate.
    const V5ModuleDuPopover reseau = rangee(contenu(note(90), m), "reseau");
    EXPECT_EQ(std::tie(reseau.valeur, reseau.unite, reseau.severite), std::tuple(u"2"_s, u"Mo/s"_s, V5Status::unknown));
    EXPECT_EQ(noms(reseau.lignes), (QStringList{u"Réception=2 Mo/s"_s, u"Envoi=2 Ko/s"_s}));
    EXPECT_EQ(reseau.page, std::nullopt);

    // The temperature, and the fan when there is one.
    struct Chaleur {
        double t;
        std::optional<double> ventilateur;
        const char* valeur;
        const char* unite;
        V5Status statut;
        QStringList lignes;
    };
    // A temperature of 0 stands for no reading: a dash, an empty unit and an unknown status. The
    // status follows the exact value, so 79.9 reads 80 and is still ok, while 80.0 is a warning.
    // The fan line appears only when a speed is given, and the graphics line appears in each case.
    const std::vector<Chaleur> chaleurs{
        {0, std::nullopt, "—", "", V5Status::unknown, {u"Processeur graphique=12 %"_s}},
        {80.0, 2400.4, "80", "°C", V5Status::warning, {u"Processeur graphique=12 %"_s, u"Ventilateur=2400 tr/min"_s}},
        {95, std::nullopt, "95", "°C", V5Status::critical, {u"Processeur graphique=12 %"_s}},
        {79.9, std::nullopt, "80", "°C", V5Status::ok, {u"Processeur graphique=12 %"_s}},
    };
    for (const Chaleur& c : chaleurs) {
        m = echantillon();
        m.thermal.tempMaxC = c.t;
        m.thermal.gpuPercent = 12.2;
        m.thermal.fanRPM = c.ventilateur;
        const V5ModuleDuPopover temp = rangee(contenu(note(90), m), "temp");
        EXPECT_EQ(temp.valeur, QString::fromUtf8(c.valeur)) << c.t;
        EXPECT_EQ(temp.unite, QString::fromUtf8(c.unite)) << c.t;
        EXPECT_EQ(temp.severite, c.statut) << c.t;
        EXPECT_EQ(noms(temp.lignes), c.lignes) << c.t;
        EXPECT_EQ(temp.page, u"Aperçu"_s);
    }
}

// The charge thresholds count only off the mains: 5 % on mains is ok, while on battery 20 % is a
// warning and 10 % is critical. The remaining time shows only on battery and above zero, 125
// minutes as 2 h 05; the 30 minutes given on mains are left out. The bolder energy icon goes with
// charging, not with merely being plugged in. A health of 90.5 reads 91 %.
TEST(V5PopoverBranche, TheBatteryRow)
{
    struct Cas {
        const char* label;
        bool charge, secteur;
        double pourcent;
        std::optional<std::int64_t> minutes;
        V5Status statut;
        V5Icon icone;
        QStringList lignes;
    };
    const std::vector<Cas> cas{
        {"on mains at 5 %",
         false,
         true,
         5,
         30,
         V5Status::ok,
         V5Icon::measureBattery,
         {u"Sur secteur="_s, u"Capacité=91 %"_s}},
        {"125 minutes on battery",
         false,
         false,
         50,
         125,
         V5Status::ok,
         V5Icon::measureBattery,
         {u"Sur batterie="_s, u"Autonomie=2 h 05"_s, u"Capacité=91 %"_s}},
        {"0 minutes left",
         false,
         false,
         50,
         0,
         V5Status::ok,
         V5Icon::measureBattery,
         {u"Sur batterie="_s, u"Capacité=91 %"_s}},
        {"charging",
         true,
         true,
         15,
         std::nullopt,
         V5Status::ok,
         V5Icon::measureEnergy,
         {u"En charge="_s, u"Capacité=91 %"_s}},
        {"low",
         false,
         false,
         20,
         std::nullopt,
         V5Status::warning,
         V5Icon::measureBattery,
         {u"Sur batterie="_s, u"Capacité=91 %"_s}},
        {"very low",
         false,
         false,
         10,
         std::nullopt,
         V5Status::critical,
         V5Icon::measureBattery,
         {u"Sur batterie="_s, u"Capacité=91 %"_s}},
    };
    for (const Cas& c : cas) {
        SystemMetrics m = echantillon();
        m.battery = {};
        m.battery.isPresent = true;
        m.battery.isCharging = c.charge;
        m.battery.isPluggedIn = c.secteur;
        m.battery.chargePercent = c.pourcent;
        m.battery.timeRemainingMinutes = c.minutes;
        m.battery.healthPercent = 90.5;
        const V5ModuleDuPopover b = rangee(contenu(note(90), m), "batterie");
        // rangee answers a missing row with an empty one, so the id is checked first and ends the
        // test; otherwise the comparisons below would run on default values.
        ASSERT_EQ(b.id, u"batterie"_s) << c.label;
        EXPECT_EQ(b.severite, c.statut) << c.label;
        EXPECT_EQ(b.icone, c.icone) << c.label;
        EXPECT_EQ(noms(b.lignes), c.lignes) << c.label;
        EXPECT_EQ(b.page, std::nullopt);
    }
}

// An unknown page name still closes the popover and then opens the window without a page, the same
// two calls as ouvrirOrvanel. The calls are compared as one list, so an extra call or a swapped
// pair fails as much as a missing one. Réseau has a row in the popover but is not a page name.
TEST(V5PopoverBranche, PageNamesAndRoutesCloseFirst)
{
    EXPECT_EQ(V5PopoverBranche::pages(u"Processus"_s), OrvanelModule::processes);
    EXPECT_EQ(V5PopoverBranche::pages(u"Stockage"_s), OrvanelModule::storage);
    EXPECT_EQ(V5PopoverBranche::pages(u"Aperçu"_s), OrvanelModule::overview);
    EXPECT_EQ(V5PopoverBranche::pages(u"Réseau"_s), std::nullopt);

    ManualClock horloge(kMaintenant);
    // The reading is empty and the worker discards what it is given: the routes need a sampler to
    // exist, not to run.
    V5ConsommateursDuPopover consommateurs([] { return V5ConsommateursDuPopover::Releve{}; },
                                           [](std::function<void()>) {}, horloge);
    QStringList appels;
    V5PopoverBranche branche(
        nullptr, nullptr, consommateurs, [&] { appels << u"fermer"_s; },
        [&](std::optional<OrvanelModule> page) { appels << (page ? OrvanelModules::rawValue(*page) : u"aucune"_s); },
        horloge);
    branche.setQuitter([&] { appels << u"quitter"_s; });
    branche.ouvrirPage(u"Stockage"_s);
    branche.ouvrirPage(u"Inconnue"_s);
    branche.ouvrirOrvanel();
    branche.quitter();
    EXPECT_EQ(appels, (QStringList{u"fermer"_s, OrvanelModules::rawValue(OrvanelModule::storage), u"fermer"_s,
                                   u"aucune"_s, u"fermer"_s, u"aucune"_s, u"fermer"_s, u"quitter"_s}));
    // No agent: no score, no rows.
    EXPECT_EQ(branche.contenu().note, std::nullopt);
    EXPECT_TRUE(branche.contenu().modules.empty());
}

// --- The sampler.

std::string lireLeFichier(const std::filesystem::path& chemin)
{
    // A file that does not exist gives an empty string. The trace test relies on this when it
    // expects no text before the switch is first turned on.
    std::ifstream in(chemin, std::ios::binary);
    std::stringstream texte;
    texte << in.rdbuf();
    return texte.str();
}

// Keeps the sampler's surroundings under the test's control: work is queued instead of run, time
// moves only through avancer, and the settings and the trace live in a temporary home. The order
// of the members matters, since the settings take their folder from home, and the sampler's
// closures and clock reference use members declared above it.
class Consommateurs : public testing::Test {
protected:
    // The trace looks up its switch in these settings, so it has to be pointed at them before a
    // test changes the switch.
    void SetUp() override { V5Trace::suivre(*reglages); }
    // Runs the held reading and delivers it to the main thread.
    void finirLaLecture()
    {
        ASSERT_FALSE(enAttente.empty());
        // Taken out of the list before it runs, so that work queued in the meantime cannot move or
        // overwrite the entry being executed.
        std::function<void()> travail = std::move(enAttente.front());
        enAttente.erase(enAttente.begin());
        travail();
        // Without these two calls a finished reading would stay posted, and the groups would not
        // change before the test looks at them.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    void avancer(double secondes)
    {
        // Events are handled straight after the clock moves, so that a reading that has fallen due
        // is already in enAttente when this returns.
        horloge.advance(std::chrono::duration<double>(secondes));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    std::string trace() { return lireLeFichier(home.home() / "orvanel-hud.log"); }

    TempHome home;
    std::unique_ptr<Defaults> reglages = std::make_unique<Defaults>(Defaults::kStandardSuite, home.configHome());
    ManualClock horloge{kMaintenant};
    int lectures = 0;
    std::vector<std::function<void()>> enAttente;
    V5ConsommateursDuPopover consommateurs{
        [this] {
            // The count is written into the result: reading 2 gives one group at 2 % and 20
            // processes. A test can therefore tell which reading was published, and a reading that
            // is dropped still uses up its number.
            ++lectures;
            return V5ConsommateursDuPopover::Releve{{groupe("g", double(lectures))}, std::size_t(lectures) * 10, 4};
        },
        [this](std::function<void()> travail) { enAttente.push_back(std::move(travail)); }, horloge};
};

// The second demarrer adds nothing while a reading is held, so one entry waits and not two. After
// the publication the list is still empty at 1.9 s, and the next reading is queued once the clock
// has moved 2.0 s.
TEST_F(Consommateurs, StartsOnceAndWaitsTwoSecondsAfterPublishing)
{
    int publications = 0;
    QObject::connect(&consommateurs, &V5ConsommateursDuPopover::groupesChanged, [&] { ++publications; });
    consommateurs.demarrer();
    consommateurs.demarrer();
    EXPECT_EQ(enAttente.size(), 1u);
    finirLaLecture();
    EXPECT_EQ(publications, 1);
    ASSERT_EQ(consommateurs.groupes().size(), 1u);
    EXPECT_EQ(consommateurs.processeurs(), 4) << "the reading's processors come with its groups";

    avancer(1.9);
    EXPECT_TRUE(enAttente.empty());
    avancer(0.1);
    ASSERT_EQ(enAttente.size(), 1u);
    finirLaLecture();
    EXPECT_EQ(publications, 2);
    EXPECT_EQ(consommateurs.groupes().front().children.front().cpuPercent, 2);
}

// A reading already handed to the worker cannot be called back, so its result is dropped on
// arrival. Reading 2 ends after the stop and the group still shows 1. After the restart the group
// shows 3, not 2, because the dropped reading did run and took its number.
TEST_F(Consommateurs, StoppingDropsAReadingUnderWayAndKeepsTheGroups)
{
    consommateurs.demarrer();
    finirLaLecture();
    avancer(2);
    ASSERT_EQ(enAttente.size(), 1u);
    consommateurs.arreter();
    EXPECT_FALSE(consommateurs.enCours());
    finirLaLecture();  // ends after the stop: nothing published
    EXPECT_EQ(consommateurs.groupes().front().children.front().cpuPercent, 1);
    avancer(10);
    EXPECT_TRUE(enAttente.empty());

    // Stopped during the pause: the pause ends nothing either.
    consommateurs.demarrer();
    finirLaLecture();
    consommateurs.arreter();
    avancer(5);
    EXPECT_TRUE(enAttente.empty());
    EXPECT_EQ(consommateurs.groupes().front().children.front().cpuPercent, 3);
}

// Three runs, with the switch off, on and off again. Only the second may write, and its reading
// carries 20 processes, so the number in the expected line also tells which run wrote it; the
// others would have written 10 or 30.
TEST_F(Consommateurs, TraceLinesOnlyWhileTheSwitchIsOn)
{
    consommateurs.demarrer();
    finirLaLecture();
    consommateurs.arreter();
    EXPECT_EQ(trace(), "");

    reglages->setBool(V5Trace::kCle, true);
    consommateurs.demarrer();
    finirLaLecture();
    consommateurs.arreter();
    consommateurs.arreter();  // a second stop writes nothing
    reglages->setBool(V5Trace::kCle, false);
    consommateurs.demarrer();
    finirLaLecture();
    consommateurs.arreter();

    // regex_match needs the whole text to match, so a single extra line, such as one from the
    // second stop, fails the test.
    const std::string lignes = trace();
    const std::regex attendu(R"(\d\d:\d\d:\d\d\.\d{3} popover relevé des consommateurs \(20 processus\)\n)"
                             R"(\d\d:\d\d:\d\d\.\d{3} popover fermé — relevé arrêté\n)");
    EXPECT_TRUE(std::regex_match(lignes, attendu)) << lignes;
}

}  // namespace
