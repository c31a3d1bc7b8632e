// The one verdict on every surface: a scripted agent behind the real client, the overview page as the window draws
// it, and around it the notch (its controller, its monitor's wiring and view model, its computer card), the tray
// item, its popover and the floating widget, all fed from the same client. For a table of scores and vitals, each
// surface shows the window's score, title and status colour, whatever a vital's own threshold says; a band change
// held by the window is held on every surface; an agent gone silent turns every surface stale together.

#include "AgentServerRunner.h"
#include "Defaults/Defaults.h"
#include "Desktop/ApplicationLauncher.h"
#include "FakeFabriqueDeLEncoche.h"
#include "FakeStatusArea.h"
#include "HUD/Monitor/V5ModuleApercu.h"
#include "HUD/Monitor/Views/V5ModuleApercuVue.h"
#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "HUD/Panel/V5HudPanelController.h"
#include "HUD/Panel/V5PopoverDeLaBarre.h"
#include "HUD/Panel/Views/Cards/V5CarteMac.h"
#include "HUD/Panel/Views/Modules/V5ContenuDuModule.h"
#include "Ipc/AgentEndpoint.h"
#include "Json/Json.h"
#include "ManualClock.h"
#include "MenuBar/FloatingWidgetModel.h"
#include "MenuBar/MenuBarManager.h"
#include "MenuBar/V5PopoverBranche.h"
#include "Notifications/UiNotificationCenter.h"
#include "Overview/V5OverviewModel.h"
#include "Overview/V5VerdictPartage.h"
#include "Overview/Views/V5OverviewPage.h"
#include "RunningProcesses/ProcessScanner.h"
#include "SampleRecords.h"
#include "ScriptedAgentService.h"
#include "Sensors/ThermalReader.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using S = AgentSelector;

namespace {

// 15 June 2024, 14:00 in Paris.
const Date kT = Date::fromUnix(1'718'452'800);

Date at(double seconds) { return Date(kT.secondsSinceReference() + seconds); }

HealthScore score(std::int64_t overall, double when, std::int64_t cpu = 90, std::int64_t memory = 90,
                  std::int64_t disk = 90, std::int64_t thermal = 90)
{
    HealthScore s;
    s.overall = overall;
    s.cpuScore = cpu;
    s.memoryScore = memory;
    s.diskScore = disk;
    s.batteryScore = 90;
    s.thermalScore = thermal;
    s.timestamp = at(when);
    return s;
}

// A laptop's sample: the processor and the memory as given, all else in range.
SystemMetrics sample(double when, double cpuPercent = 20, double memoryShare = 0.5,
                     MemoryMetrics::MemoryPressure pressure = MemoryMetrics::MemoryPressure::normal)
{
    SystemMetrics m = fullSample(8, at(when));
    m.cpu.overallPercent = cpuPercent;
    m.memory.usedBytes = std::uint64_t(double(m.memory.totalBytes) * memoryShare);
    m.memory.pressureLevel = pressure;
    m.thermal.tempAvgC = 52;
    m.thermal.tempMaxC = 60;
    m.thermal.pressure = ThermalPressure::nominal;
    m.disk.usedBytes = 200'000'000'000;
    m.disk.freeBytes = m.disk.totalBytes - m.disk.usedBytes;
    return m;
}

class NoApplications final : public ApplicationLauncher {
public:
    bool openWith(const QString&, const QStringList&) override { return false; }
    std::optional<ApplicationChoice> entryFor(const QString&) override { return std::nullopt; }
    std::vector<ApplicationChoice> applicationsFor(const QString&) override { return {}; }
    bool launch(const QString&, const QStringList&) override { return false; }
};

// What one surface shows of the verdict: the score's figure, the words beside it, and the score's colour on a dark
// ground (each surface around the window is dark).
struct Shown {
    QString figure;
    QString words;
    QRgb colour;
    friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& s, std::ostream* os)
{
    *os << '{' << s.figure.toStdString() << ", \"" << s.words.toStdString() << "\", #" << std::hex
        << (s.colour & 0xFFFFFF) << std::dec << '}';
}

class OneVerdict : public testing::Test {
protected:
    OneVerdict()
    {
        options.socketPath = AgentEndpoint::socketPath();
        options.pollInterval = 20ms;
        options.processRules = ProcessSampleRules{};
        client.emplace(defaults, clock, options, std::make_unique<ThermalReader>(TemperatureServiceFunctions{}),
                       std::make_shared<ProcessScanner>(SystemRoots{.proc = home.root() / "proc"}, systemClock()));
        model.emplace(&*client, clock);
        verdict.emplace(*client, *model, clock, roots);
        page.setClock(clock);
        page.setSystemRoots(roots);
        page.setConnection(&*client);
        page.setModel(&*model);

        notchFactory.ecransFaux.attached = {DesktopScreen{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)}};
        notch.emplace(defaults, clock, notchFactory);
        notch->setVerdict(&*verdict);

        MenuBarManager::Environnement tray;
        tray.zone = &statusArea;
        tray.reglages = &defaults;
        tray.sombre = [] { return true; };
        tray.horloge = &clock;
        tray.pause = [] { return 15.0; };
        tray.consommateurs = std::make_unique<V5ConsommateursDuPopover>(
            [] { return V5ConsommateursDuPopover::Releve{}; }, [](std::function<void()>) {}, clock);
        tray.verdict = &*verdict;
        menuBar.emplace(std::move(tray));
        popover.emplace(
            &*client, &*verdict, consumers, [] {}, [](std::optional<OrvanelModule>) {}, clock);
        widget.emplace(UiNotificationCenter::shared());
        widget->follow(&*client, &*verdict);
    }

    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        client->connect();
        menuBar->setup(*client);
        ASSERT_TRUE(menuBar->isShown());
        notch->afficher(*client);
    }

    // The agent answers `s` and `m` from now on; true once the client has the sample and has taken two answers of
    // the score (which it may hold in its band).
    bool answer(const HealthScore& s, const SystemMetrics& m)
    {
        service.setBytesReply(S::currentMetrics, *StrictJson::encode(m));
        service.setBytesReply(S::healthScore, *StrictJson::encode(s));
        const std::size_t before = scoresAsked();
        return QTest::qWaitFor(
            [&] {
                return client->metrics() && client->metrics()->timestamp == m.timestamp && client->score() &&
                       scoresAsked() >= before + 2;
            },
            10000);
    }
    std::size_t scoresAsked() const
    {
        std::size_t n = 0;
        for (const auto& call : service.calls()) n += call.selector == S::healthScore;
        return n;
    }

    // The window: its score console's figure, title and status, as the page gives them to its view.
    Shown window() const
    {
        const V5Reading reading = page.consoleReading().reading;
        const V5Tone tone = ::tone(V5Status(page.signatureStatus()));
        return {reading.isMeasured ? reading.value : u"—"_s, page.consoleTitle(), QColor::fromRgb(tone.dark).rgb()};
    }

    // The notch's monitor, wide: the placement the controller hands its window, wired as the module shell wires it,
    // read through the module's own view model; and its computer card's figure and tint.
    Shown monitor()
    {
        notch->replacerMaintenant(u"test"_s);
        const V5HudSurfaceView& surface = notchFactory.fenetre->surfaces.back();
        const V5ContenuDuModule::Contexte context{surface, surfaceState,    defaults, applications,
                                                  {},      clock.wallNow(), {}};
        const V5CablageDuModule wiring = V5ContenuDuModule::cablage(V5ModuleDeLEncoche::moniteur, context);
        V5ModuleApercuVue view;
        view.setSante(wiring.membres.value(u"sante"_s));
        view.setSeverite(wiring.membres.value(u"severite"_s).toInt());
        view.setAvis(wiring.membres.value(u"avis"_s));
        view.setVitaux(wiring.membres.value(u"vitaux"_s).toList());
        lastVitals = view.vitaux();
        return {view.chiffre(), view.libelleDeRole(), view.teinte().rgb()};
    }
    Shown computerCard()
    {
        notch->replacerMaintenant(u"test"_s);
        const V5CarteMac::Carte card = V5CarteMac::carte(notchFactory.fenetre->surfaces.back());
        return {card.score, QString(), V5ModuleApercu::teinte(card.niveau).resolved(true).rgb()};
    }
    // The tray item on a dark panel: its figure, the verdict in its tooltip, the score's colour.
    Shown trayItem() const
    {
        const QString tip = statusArea.vivants.front()->infobulle;
        const qsizetype dot = tip.indexOf(u" · "_s);
        return {menuBar->texte().trimmed(), dot < 0 ? QString() : tip.mid(dot + 3),
                menuBar->couleurDuScore(true).rgb()};
    }
    Shown popoverHeader() const
    {
        const QVariantMap shown = V5PopoverDeLaBarre::pourLaVue(popover->contenu());
        return {shown.value(u"note"_s).isValid() ? QString::number(shown.value(u"note"_s).toInt()) : u"—"_s,
                shown.value(u"verdict"_s).toString(), shown.value(u"couleurDeLaNote"_s).value<QColor>().rgb()};
    }
    Shown floatingWidget() const { return {widget->scoreText(), widget->badgeLabel(), widget->scoreColor().rgb()}; }

    // Every surface against the window, each given the time its signals take to reach it.
    void expectEverySurfaceShowsTheWindow(const Shown& expected)
    {
        const auto shows = [](const std::function<Shown()>& surface, const Shown& wanted) {
            (void)QTest::qWaitFor([&] { return surface() == wanted; }, 10000);
            EXPECT_EQ(surface(), wanted);
        };
        shows([this] { return window(); }, expected);
        shows([this] { return monitor(); }, expected);
        shows([this] { return computerCard(); }, {expected.figure, QString(), expected.colour});
        shows([this] { return trayItem(); }, expected);
        shows([this] { return popoverHeader(); }, expected);
        shows([this] { return floatingWidget(); }, {expected.figure, expected.words.toUpper(), expected.colour});
    }

    TempHome home;
    // Where the machine's battery and sensors are read: a laptop's, with a thermal zone.
    SystemRoots roots{.sys = home.root() / "sys"};
    ScriptedAgentService service;
    AgentServerRunner server{service, AgentEndpoint::socketPath()};
    Defaults defaults;
    ManualClock clock{kT};
    AgentConnection::Options options;
    std::optional<AgentConnection> client;
    std::optional<V5OverviewModel> model;
    std::optional<V5VerdictPartage> verdict;
    V5OverviewPage page;
    FakeFabriqueDeLEncoche notchFactory;
    std::optional<V5HudPanelController> notch;
    V5EtatDeLaSurface surfaceState{defaults};
    NoApplications applications;
    FakeStatusArea statusArea;
    V5ConsommateursDuPopover consumers{[] { return V5ConsommateursDuPopover::Releve{}; }, [](std::function<void()>) {},
                                       clock};
    std::optional<MenuBarManager> menuBar;
    std::optional<V5PopoverBranche> popover;
    std::optional<FloatingWidgetModel> widget;
    QVariantList lastVitals;
};

QRgb dark(std::uint32_t rgb) { return QColor::fromRgb(rgb).rgb(); }

}  // namespace

// The cases the machine was caught in: a hot processor beside a score in range, a score at 100, memory pressure
// under a critical score, a calm 85, a processor dimension pulling a calm 82 down.
TEST_F(OneVerdict, EverySurfaceShowsTheWindowsScoreTitleAndColour)
{
    struct Case {
        const char* name;
        HealthScore score;
        SystemMetrics sample;
        Shown expected;
    };
    const Case cases[] = {
        {"94 in range, the processor at 97 %",
         score(94, 0),
         sample(0, 97),
         {u"94"_s, u"Rien à signaler"_s, dark(0x51D79C)}},
        {"100", score(100, 40, 100, 100, 100, 100), sample(40), {u"100"_s, u"Rien à signaler"_s, dark(0x51D79C)}},
        {"30, memory under pressure",
         score(30, 80, 90, 20),
         sample(80, 20, 0.97, MemoryMetrics::MemoryPressure::warning),
         {u"30"_s, u"Mémoire sous pression"_s, dark(0xFF6C61)}},
        {"85 calm, the processor at 86 %",
         score(85, 120),
         sample(120, 86),
         {u"85"_s, u"Rien à signaler"_s, dark(0x51D79C)}},
        {"82 with the processor at 60, 92 % in use",
         score(82, 125, 60),
         sample(125, 92),
         {u"82"_s, u"Processeur très sollicité"_s, dark(0x51D79C)}},
        {"62 without a cause among the four",
         score(62, 170, 85, 85, 85, 85),
         sample(170),
         {u"62"_s, u"À regarder"_s, dark(0xF3A627)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.setWall(c.sample.timestamp);
        ASSERT_TRUE(answer(c.score, c.sample));
        expectEverySurfaceShowsTheWindow(c.expected);
    }
    // The notch's own vitals still say what each measure reads: the monitor's line is the verdict, not theirs.
    EXPECT_FALSE(lastVitals.isEmpty());
}

// A dip into another band lasting under 30 s reaches no surface; past 30 s it reaches them all at once.
TEST_F(OneVerdict, ABandChangeHeldByTheWindowIsHeldEverywhere)
{
    clock.setWall(at(0));
    ASSERT_TRUE(answer(score(88, 0), sample(0)));
    expectEverySurfaceShowsTheWindow({u"88"_s, u"Rien à signaler"_s, dark(0x51D79C)});

    clock.setWall(at(10));
    ASSERT_TRUE(answer(score(64, 10, 60), sample(10, 95)));
    expectEverySurfaceShowsTheWindow({u"88"_s, u"Rien à signaler"_s, dark(0x51D79C)});

    clock.setWall(at(30));
    ASSERT_TRUE(answer(score(64, 30, 60), sample(30, 95)));
    expectEverySurfaceShowsTheWindow({u"64"_s, u"Processeur très sollicité"_s, dark(0xF3A627)});
}

// The agent keeps answering its last sample: past 120 s every surface says the reading is old, with the window's
// words and grey, without a new sample to tell it.
TEST_F(OneVerdict, AnOldReadingTurnsEverySurfaceStale)
{
    clock.setWall(at(0));
    ASSERT_TRUE(answer(score(91, 0), sample(0)));
    expectEverySurfaceShowsTheWindow({u"91"_s, u"Rien à signaler"_s, dark(0x51D79C)});
    clock.advance(121s);
    page.tick();
    expectEverySurfaceShowsTheWindow({u"91"_s, u"En attente d’un relevé"_s, dark(0xB0B5BF)});
}
