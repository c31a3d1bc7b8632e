// The network page drawn on the offscreen window over the real connection-list model, a replayed lsof, a manual
// clock and, for the throughput card, the real client of a scripted agent: loading and loaded, online and offline,
// "Complet" on and off, the loader before and after 8 seconds, and the same pixels whatever the appearance (the
// first-generation palette is fixed). Pictures for review go to ORVANEL_SHOTS_DIR when it is set.

#include "AgentServerRunner.h"
#include "Dashboard/Dashboard.h"
#include "Design/Lumeno.h"
#include "Ipc/AgentEndpoint.h"
#include "Json/Json.h"
#include "Design/V5/V5Icon.h"
#include "NetworkPageFixture.h"
#include "Notifications/UiNotificationCenter.h"
#include "QmlHarness.h"
#include "SampleRecords.h"
#include "ScriptedAgentService.h"
#include "TempHome.h"
#include "V5QmlWarnings.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace network_test;

namespace {

// The build supplies the source folder as a string literal, joined to the path at compile time, so
// the window is loaded straight from the source tree.
QString hostWindow()
{
    return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Network/Views/NetworkHostWindow.qml");
}

// Walks the visual tree depth first, each parent before its children, and leaves the root itself
// out. It follows childItems() and not QObject ownership, so items are found by where they are
// drawn, whoever owns them.
void collect(QQuickItem* root, QList<QQuickItem*>& items)
{
    for (QQuickItem* child : root->childItems()) {
        items << child;
        collect(child, items);
    }
}

// Returns the first match in tree order, or null. Hidden items are found too, which is why callers
// check isVisible() separately, and several tests rely on the null result to show that an item has
// been destroyed.
QQuickItem* findItem(QQuickWindow* view, const QString& name)
{
    QList<QQuickItem*> items;
    collect(view->contentItem(), items);
    for (QQuickItem* item : items)
        if (item->objectName() == name) return item;
    return nullptr;
}

// Clicks the middle of the item through the window, as a user would, so anything lying on top of
// it receives the click instead. The item must not be null and must lie inside the window: nothing
// is scrolled into view.
void clickItem(QQuickWindow* view, QQuickItem* item)
{
    (void)view->grabWindow();  // lays the items out where they show
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

void saveShot(const QImage& image, const std::string& name)
{
    // Without the variable, or with an empty one, no file is written; the checks themselves never
    // depend on the pictures.
    if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
        QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) / name);
}

// The page in a window, with the appearance given to the window's items.
struct ShownPage {
    QmlHarness qml;
    // Owns the window; the view below is only a pointer into it and must not be used once this is
    // reset.
    std::unique_ptr<QObject> created;
    QQuickWindow* view = nullptr;

    // On any failure the view is left null instead of throwing, since a constructor cannot use the
    // ASSERT macros. Each test must therefore check the view before calling any of the helpers,
    // which use it unchecked.
    ShownPage(NetworkHost& host, bool isDark, int width = 900, int height = 760)
    {
        created = qml.create(hostWindow(), {{"host", QVariant::fromValue<QObject*>(&host)}, {"isDark", isDark}});
        view = qobject_cast<QQuickWindow*>(created.get());
        if (!view) return;
        view->resize(width, height);
        // A window that is never exposed is treated like one that failed to load, because its
        // sizes and visibility could not be relied on.
        if (!QTest::qWaitForWindowExposed(view)) view = nullptr;
        QCoreApplication::processEvents();
    }
    // The window goes while the QML harness is still alive, and the page leaves the screen with
    // it, so the same fixture can show another one afterwards.
    ~ShownPage() { created.reset(); }
    QQuickItem* item(const QString& name) const { return findItem(view, name); }
    bool shows(const QString& text) const { return QmlHarness::showsText(view, text); }
    NetworkContentPage* page() const
    {
        // The page object is created by the QML side; the test reaches it through the item's
        // property, so that both act on the same instance.
        return qvariant_cast<NetworkContentPage*>(item(u"networkContent"_s)->property("page"));
    }
    // Lets the loader's fade end.
    bool loaderGone() const
    {
        // The layer is hidden only once its fade has finished, in real time and not on the manual
        // clock. The probe must have ended first, otherwise this gives up after three seconds and
        // returns false.
        return QTest::qWaitFor([&] { return !item(u"pageLoaderLayer"_s)->isVisible(); }, 3000);
    }
};

// One fixture serves both appearances. Each pass opens a new window, so its page appears anew and
// the loader is up again although the model already holds the first pass's list.
TEST(NetworkContentView, LoadingThenLoadedInEachAppearance)
{
    NetworkPageFixture f;
    f.lsof->reply(kLsofArgv, kTwoSockets);
    QImage loaded[2];
    for (const bool isDark : {false, true}) {
        ShownPage p(*f.host, isDark);
        ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
        const std::string prefix = isDark ? "network-dark" : "network-light";

        EXPECT_TRUE(p.page()->isOnScreen());
        EXPECT_TRUE(p.item(u"pageLoaderLayer"_s)->isVisible());
        EXPECT_TRUE(p.shows(u"Analyse du trafic réseau en cours…"_s));
        EXPECT_TRUE(p.shows(u"0:00"_s));
        EXPECT_TRUE(p.shows(u"Réseau"_s));
        EXPECT_TRUE(p.shows(u"Ton trafic, ce qui parle dehors, et la qualité de ton lien."_s));
        saveShot(p.qml.render(p.view), prefix + "-loading.png");

        f.lsofJobs.runAll();
        ASSERT_TRUE(p.loaderGone());
        EXPECT_EQ(p.item(u"pageLoader"_s), nullptr);  // gone with its clock
        EXPECT_TRUE(p.shows(u"Débit temps réel · 60s"_s));
        EXPECT_TRUE(p.shows(u"↑ 0 o/s"_s));
        EXPECT_TRUE(p.shows(u"↓ 0 o/s"_s));
        EXPECT_TRUE(p.shows(u"Envoi"_s));
        EXPECT_TRUE(p.shows(u"Réception"_s));
        EXPECT_TRUE(p.shows(u"Hors ligne"_s));
        EXPECT_TRUE(p.shows(u"Complet"_s));
        // The chart told the page its width: 30 slots of 2-point stubs.
        EXPECT_GT(p.page()->chartWidth(), 0);
        // The appearance is the index: false stores the light picture at 0, true the dark one at
        // 1.
        loaded[isDark] = p.qml.render(p.view);
        saveShot(loaded[isDark], prefix + "-loaded.png");
        EXPECT_TRUE(v5QmlWarnings(p.qml).isEmpty()) << p.qml.errors().toStdString();
    }
    // The page follows the window: its ground and its cards are dark in a dark window, light in a light one.
    for (const bool isDark : {false, true}) {
        const QImage& image = loaded[isDark];
        // Four pixels in from the bottom right corner lies the page's ground, and the middle falls
        // on a card. Lightness runs from 0 to 255, so 128 splits dark from light.
        EXPECT_EQ(image.pixelColor(image.width() - 4, image.height() - 4).lightness() < 128, isDark);
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2).lightness() < 128, isDark);
    }
}

TEST(NetworkContentView, OnlineShowsTheGreenLabelAndOfflineTheMutedOne)
{
    NetworkPageFixture f;
    ShownPage p(*f.host, false);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    f.lsofJobs.runAll();
    ASSERT_TRUE(p.loaderGone());
    ASSERT_EQ(f.monitors.size(), 1u);

    QQuickItem* label = p.item(u"linkLabel"_s);
    EXPECT_EQ(label->property("text").toString(), u"Hors ligne"_s);
    EXPECT_EQ(label->property("color").value<QColor>(), QColor::fromRgb(0x6B7280));
    EXPECT_EQ(p.item(u"linkDot"_s)->property("color").value<QColor>(), QColor::fromRgb(0x8A96A8));
    saveShot(p.qml.render(p.view), "network-offline.png");

    // The label is read right after the delivery, without a turn of the event loop, so the change
    // must reach the binding synchronously.
    f.monitors[0]->deliver(true);
    EXPECT_EQ(label->property("text").toString(), u"Connecté"_s);
    // A wired machine: the probe names its link.
    f.probes->local.link = NetworkLocalInfo::Link::ethernet;
    // The probes were queued when the window appeared but have not run yet, so the link set just
    // above is the one they report.
    f.probeJobs.runAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(label->property("text").toString(), u"Ethernet connecté"_s);
    EXPECT_EQ(label->property("color").value<QColor>(), QColor::fromRgb(0x2A7A5A));
    EXPECT_EQ(p.item(u"linkDot"_s)->property("color").value<QColor>(), QColor::fromRgb(0x2A7A5A));
    saveShot(p.qml.render(p.view), "network-online.png");
    EXPECT_TRUE(v5QmlWarnings(p.qml).isEmpty()) << p.qml.errors().toStdString();
}

// The slots are looked up and then asked whether they are visible, so all three exist in both
// modes and the switch only shows or hides them. A real click is used, to cover the path from the
// button to the stored setting.
TEST(NetworkContentView, CompletHidesTheNarrativeAndSwapsTheConnectionsSlot)
{
    NetworkPageFixture f;
    ShownPage p(*f.host, false);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    f.lsofJobs.runAll();
    ASSERT_TRUE(p.loaderGone());
    EXPECT_TRUE(p.item(u"narrativeCardSlot"_s)->isVisible());
    EXPECT_TRUE(p.item(u"connectionsByApplicationSlot"_s)->isVisible());
    EXPECT_FALSE(p.item(u"expertConnectionsSlot"_s)->isVisible());

    clickItem(p.view, p.item(u"detailSwitch"_s));
    EXPECT_EQ(f.defaults.boolValue("orvanel.expertMode"), true);
    EXPECT_FALSE(p.item(u"narrativeCardSlot"_s)->isVisible());
    EXPECT_FALSE(p.item(u"connectionsByApplicationSlot"_s)->isVisible());
    EXPECT_TRUE(p.item(u"expertConnectionsSlot"_s)->isVisible());
    EXPECT_EQ(p.item(u"detailSymbol"_s)->property("text").toString(), V5Symbols::text(u"checkmark.circle.fill"));
    saveShot(p.qml.render(p.view), "network-complet-on.png");

    clickItem(p.view, p.item(u"detailSwitch"_s));
    EXPECT_EQ(f.defaults.boolValue("orvanel.expertMode"), false);
    EXPECT_TRUE(p.item(u"narrativeCardSlot"_s)->isVisible());
    EXPECT_FALSE(p.item(u"expertConnectionsSlot"_s)->isVisible());
    saveShot(p.qml.render(p.view), "network-complet-off.png");
    EXPECT_TRUE(v5QmlWarnings(p.qml).isEmpty()) << p.qml.errors().toStdString();
}

TEST(NetworkContentView, TheLoaderSaysTheScanIsSlowAfterEightSeconds)
{
    NetworkPageFixture f;
    ShownPage p(*f.host, false);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    ASSERT_TRUE(p.item(u"pageLoader"_s));
    // The lsof job is never run, so the loader stays up. The clock moves one second at a time,
    // with events handled after each step, so that the loader can count every second.
    for (int i = 0; i < 8; ++i) {
        f.clock.advance(1s);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(p.shows(u"0:08"_s));
    // The limit is exclusive: at 8 seconds the notice is still hidden, and the ninth brings it in.
    EXPECT_FALSE(p.item(u"loaderSlow"_s)->isVisible());
    saveShot(p.qml.render(p.view), "network-loader-8s.png");
    f.clock.advance(1s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.shows(u"0:09"_s));
    // The notice fades in with a real-time animation that the manual clock does not drive, hence
    // the wait for full opacity.
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.item(u"loaderSlow"_s)->opacity() == 1; }, 2000));
    saveShot(p.qml.render(p.view), "network-loader-9s.png");
    EXPECT_TRUE(v5QmlWarnings(p.qml).isEmpty()) << p.qml.errors().toStdString();
}

TEST(NetworkContentView, TheFirstGenerationWindowShowsItInItsNetworkPlace)
{
    NetworkPageFixture f;
    UiNotificationCenter notifications;
    // Set before the dashboard is built, so that it opens on the network page without any click.
    f.defaults.setString("orvanel.debug.initialModule", "nav.network");
    // The dashboard is given pointers to the settings, notifications, model and clock. It is
    // declared after all of them, and the window after it, so that destruction runs in the safe
    // order.
    Dashboard dashboard(Dashboard::Setup{
        .defaults = &f.defaults, .notifications = &notifications, .network = f.model.get(), .clock = &f.clock});
    QmlHarness qml;
    const auto created =
        qml.create(QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Dashboard/DashboardHost.qml"),
                   {{"dashboard", QVariant::fromValue<QObject*>(&dashboard)}});
    auto* view = qobject_cast<QQuickWindow*>(created.get());
    ASSERT_TRUE(view && QTest::qWaitForWindowExposed(view)) << qml.errors().toStdString();

    EXPECT_NE(findItem(view, u"NetworkContentView"_s), nullptr);
    EXPECT_TRUE(f.model->isMonitoring());
    EXPECT_EQ(f.lsofJobs.pending(), 1u);
    EXPECT_TRUE(QmlHarness::showsText(view, u"Analyse du trafic réseau en cours…"_s));

    dashboard.setSelection(u"nav.overview"_s);
    QCoreApplication::processEvents();
    // Here the page is destroyed and not just hidden, which is what stops the monitoring.
    EXPECT_EQ(findItem(view, u"NetworkContentView"_s), nullptr);
    EXPECT_FALSE(f.model->isMonitoring());
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
}

TEST(NetworkContentView, TheLinkCardOnWifiOnEthernetOnlyAndKnowingNothing)
{
    struct Case {
        const char* name;
        NetworkLocalInfo local;
        std::optional<QString> dns;
        QString signalLabel;  // empty: no signal shown
        int litBars;
        QColor lit;
    };
    // Also the colour of an unlit bar, so the cases without a lit bar can name it as their lit
    // colour without affecting the result.
    const QColor grey = QColor::fromRgb(OrvanelColors::vCBorder);
    const Case cases[] = {
        {"wifi",
         {.localIP = u"192.168.1.31"_s,
          .ssid = u"Maison"_s,
          .link = NetworkLocalInfo::Link::wifi,
          .throughVPN = false,
          .signalStrength = 3},
         u"192.168.1.1"_s,
         u"Bon"_s,
         3,
         QColor::fromRgb(OrvanelColors::vCOk)},
        {"ethernet",
         {.localIP = u"192.168.1.20"_s,
          .ssid = u"Ethernet"_s,
          .link = NetworkLocalInfo::Link::ethernet,
          .throughVPN = false,
          .signalStrength = 0},
         u"fe80::1%enp3s0"_s,
         QString(),
         0,
         grey},
        {"nothing", NetworkLocalInfo{}, std::nullopt, u"—"_s, 0, grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case: the link probes run once per appearance, and no value may
        // carry over from the previous case.
        NetworkPageFixture f;
        f.probes->local = c.local;
        f.probes->dns = c.dns;
        ShownPage p(*f.host, false);
        ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
        f.lsofJobs.runAll();
        f.probeJobs.runAll();
        QCoreApplication::processEvents();
        ASSERT_TRUE(p.loaderGone());

        // Either spelling passes, so the test does not fix whether the capitals are in the text or
        // come from the font.
        EXPECT_TRUE(p.shows(u"CONNEXION"_s) || p.shows(u"Connexion"_s));
        EXPECT_EQ(p.item(u"ssid"_s)->property("text").toString(), c.local.ssid);
        EXPECT_EQ(p.item(u"infoValue:IP locale"_s)->property("text").toString(), c.local.localIP);
        EXPECT_EQ(p.item(u"infoValue:IP publique"_s)->property("text").toString(), u"—"_s);
        // A resolver that could not be read is shown as a dash, like the other unknown values.
        EXPECT_EQ(p.item(u"infoValue:DNS"_s)->property("text").toString(), c.dns.value_or(u"—"_s));
        // A wired link has no radio signal: neither bars nor their label.
        EXPECT_EQ(p.item(u"signalLabel"_s)->isVisible(), !c.signalLabel.isEmpty());
        EXPECT_EQ(p.item(u"signalBars"_s)->isVisible(), !c.signalLabel.isEmpty());
        // The wired case ends here, since there is no signal text and no bar to check.
        if (c.signalLabel.isEmpty()) {
            saveShot(p.qml.render(p.view), std::string("network-link-") + c.name + ".png");
            EXPECT_TRUE(v5QmlWarnings(p.qml).isEmpty()) << p.qml.errors().toStdString();
            continue;
        }
        EXPECT_EQ(p.item(u"signalLabel"_s)->property("text").toString(), c.signalLabel);

        QList<QQuickItem*> bars;
        collect(p.item(u"signalBars"_s), bars);
        // The walk also returns whatever else lies inside the signal item; only the bars
        // themselves are kept, in tree order.
        bars.removeIf([](QQuickItem* item) { return item->objectName() != u"signalBar"_s; });
        ASSERT_EQ(bars.size(), 4);
        for (int i = 0; i < 4; ++i) {
            // The four heights are 9, 14, 19 and 24.
            EXPECT_EQ(bars[i]->height(), 5 * (i + 1) + 4) << i;
            // With a strength of 3, bars 0 to 2 take the lit colour and bar 3 stays grey.
            EXPECT_EQ(bars[i]->property("fill").value<QColor>(), i < c.litBars ? c.lit : grey) << i;
            EXPECT_EQ(bars[i]->y() + bars[i]->height(), bars[3]->y() + bars[3]->height()) << i;  // on one baseline
        }
        saveShot(p.qml.render(p.view), std::string("network-link-") + c.name + ".png");
        EXPECT_TRUE(v5QmlWarnings(p.qml).isEmpty()) << p.qml.errors().toStdString();
    }
}

TEST(NetworkContentView, ALongDnsValueIsShortenedInTheMiddle)
{
    NetworkPageFixture f;
    f.probes->dns = u"2001:0db8:85a3:0000:0000:8a2e:0370:7334%enxa0cec8d1e2f3-very-long-interface-name"_s;
    // Narrower than the usual 900, so that the long value cannot fit on its line.
    ShownPage p(*f.host, false, 560);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    f.lsofJobs.runAll();
    f.probeJobs.runAll();
    QCoreApplication::processEvents();
    ASSERT_TRUE(p.loaderGone());
    QQuickItem* dns = p.item(u"infoValue:DNS"_s);
    // Shortening affects only what is drawn: the text property still holds the full value. The
    // truncated flag is what proves that the line was really cut.
    EXPECT_EQ(dns->property("text").toString(), *f.probes->dns);
    EXPECT_EQ(dns->property("elide").toInt(), Qt::ElideMiddle);
    EXPECT_TRUE(dns->property("truncated").toBool());
    // The value stays left of the signal column.
    const QQuickItem* label = p.item(u"signalLabel"_s);
    // The right edge of one item is compared with the left edge of another, so both are mapped to
    // scene coordinates; their own x values may have different origins.
    EXPECT_LT(dns->mapToScene(QPointF(dns->width(), 0)).x(), label->mapToScene(QPointF(0, 0)).x());
    saveShot(p.qml.render(p.view), "network-link-long-dns.png");
    EXPECT_TRUE(v5QmlWarnings(p.qml).isEmpty()) << p.qml.errors().toStdString();
}

// ---- With the agent's samples ---------------------------------------------------------------------------------

SystemMetrics sampleWith(double up, double down)
{
    // Starts from a complete sample and replaces the two rates alone, so that the other fields
    // stay the same from one reply to the next.
    SystemMetrics m = fullSample();
    m.network.uploadBytesPerSec = up;
    m.network.downloadBytesPerSec = down;
    return m;
}

TEST(NetworkContentView, TheThroughputCardFollowsTheAgentsSamples)
{
    // Declared first, so it is removed last, after the client whose settings are stored under it.
    TempHome home;
    ScriptedAgentService service;
    // Set before the server starts, so that the very first poll already gets a sample.
    service.setBytesReply(AgentSelector::currentMetrics, *StrictJson::encode(sampleWith(2'300'000, 999)));
    AgentServerRunner server(service, AgentEndpoint::socketPath());
    ASSERT_TRUE(server.isListening());
    Defaults clientDefaults(Defaults::kStandardSuite, home.configHome() / "client");
    AgentConnection::Options options;
    options.socketPath = AgentEndpoint::socketPath();
    // A short interval keeps the test quick: a changed reply should be picked up long before the
    // ten-second waits below run out.
    options.pollInterval = 20ms;
    options.processRules = ProcessSampleRules{};
    ManualClock clientClock;
    AgentConnection client(clientDefaults, clientClock, options);

    // The client is declared before the fixture that borrows its address, so it outlives the page
    // reading from it.
    NetworkPageFixture f(&client);
    ShownPage p(*f.host, false);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    f.lsofJobs.runAll();
    ASSERT_TRUE(p.loaderGone());
    // Connecting only now means that the page has first been drawn without any sample, so the
    // first one is seen as a change.
    client.connect();
    // Units are decimal with a comma: 2 300 000 bytes read as 2,3 Mo/s, while 999 stays below the
    // first step and is shown in plain bytes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.shows(u"↑ 2,3 Mo/s"_s); }, 10'000));
    EXPECT_TRUE(p.shows(u"↓ 999 o/s"_s));
    // Absent then present: the first sample is recorded.
    ASSERT_EQ(p.page()->history().upload.back(), 2'300'000);
    EXPECT_EQ(p.page()->history().download.back(), 999);
    // This is the only rate that is not zero, so it sets the scale and its bar takes the full
    // height of 56.
    EXPECT_DOUBLE_EQ(p.page()->throughput().bars.back().uploadHeight, 56);

    // A sample with the same upload rate moves nothing; another rate moves the chart by one slot.
    service.setBytesReply(AgentSelector::currentMetrics, *StrictJson::encode(sampleWith(2'300'000, 50'000)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.shows(u"↓ 50 Ko/s"_s); }, 10'000));
    // The download text has changed but the history has not moved: slot 28, just before the
    // newest, is still the initial zero.
    EXPECT_EQ(p.page()->history().upload[28], 0);
    service.setBytesReply(AgentSelector::currentMetrics, *StrictJson::encode(sampleWith(1'150'000, 50'000)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.shows(u"↑ 1,1 Mo/s"_s); }, 10'000));
    // Now the chart has moved by one: the old rate sits in slot 28 and the new one in slot 29.
    EXPECT_EQ(p.page()->history().upload[28], 2'300'000);
    EXPECT_EQ(p.page()->history().upload[29], 1'150'000);
    // Half the largest rate gives half the height: 1 150 000 / 2 300 000 × 56 = 28.
    EXPECT_DOUBLE_EQ(p.page()->throughput().bars.back().uploadHeight, 28);
    saveShot(p.qml.render(p.view), "network-samples.png");
    EXPECT_TRUE(v5QmlWarnings(p.qml).isEmpty()) << p.qml.errors().toStdString();
}

// 80 sockets of 12 programs, one without a command name, on encrypted, clear and unjudged ports.
std::string eightySockets()
{
    // Read in parallel with the ports below, so a program added or moved in one array needs the
    // same change in the other. The empty name is at index 9, which makes its process id 1009.
    const char* names[] = {"firefox",   "thunderbird",    "curl",    "Discord", "signal-desktop", "ssh",
                           "syncthing", "NetworkManager", "spotify", "",        "python3",        "code"};
    const int ports[] = {443, 993, 80, 443, 443, 22, 22000, 443, 4070, 8080, 5228, 443};
    std::string out;
    int made = 0;
    for (int program = 0; program < 12 && made < 80; ++program) {
        // 21 sockets for the first program, 9 for each of the next three and 4 for each of the
        // other eight: 21 + 27 + 32 = 80. The limit of 80 is thus reached exactly, without cutting
        // a program short.
        const int count = program == 0 ? 21 : program < 4 ? 9 : 4;
        // lsof's field output: one p line with the process id and one c line with its command,
        // followed by a protocol line and an address line for every socket.
        out += "p" + std::to_string(1000 + program) + "\nc" + names[program] + "\n";
        for (int i = 0; i < count && made < 80; ++i, ++made) {
            out += "PTCP\nn192.168.1.20:" + std::to_string(40000 + made) + "->" + "93.184." + std::to_string(program) +
                   "." + std::to_string(i + 1) + ":" + std::to_string(ports[program]) + "\n";
        }
    }
    return out;
}

TEST(NetworkContentView, TheConnectionsAndNarrativeCardsLoadingEmptyAndOverEightyConnections)
{
    NetworkPageFixture f;
    f.lsof->reply(kLsofArgv, "");
    QImage full[2];
    for (const bool isDark : {false, true}) {
        const std::string prefix = isDark ? "network-cards-dark" : "network-cards-light";
        // Very tall, because clickItem() does not scroll and the opened group alone adds 21 rows.
        ShownPage p(*f.host, isDark, 900, 2400);
        ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
        EXPECT_TRUE(p.shows(u"Capture en cours…"_s));
        EXPECT_TRUE(p.shows(u"APPLICATIONS CONNECTÉES"_s) || p.shows(u"Applications connectées"_s));
        saveShot(p.qml.render(p.view), prefix + "-loading.png");

        f.lsof->reply(kLsofArgv, "");
        f.lsofJobs.runAll();
        ASSERT_TRUE(p.loaderGone());
        EXPECT_TRUE(p.shows(u"0 app · 0 connexion"_s));
        EXPECT_TRUE(p.shows(u"Aucune connexion active"_s));
        EXPECT_TRUE(p.shows(u"Ton ordinateur n'envoie rien sur le réseau."_s));
        saveShot(p.qml.render(p.view), prefix + "-empty.png");

        f.lsof->reply(kLsofArgv, eightySockets());
        f.tick();
        f.lsofJobs.runAll();
        // On failure the message gives the count shown and the number of lsof runs, which tells a
        // refresh that never ran from one that was not drawn.
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.shows(u"12 apps · 80 connexions"_s); }, 3000))
            << p.page()->connectionsByApplication().count.toStdString() << f.lsof->calls().size();
        EXPECT_TRUE(p.shows(u"21 connexions"_s));
        // A program without a command name is listed under its process id.
        EXPECT_TRUE(p.shows(u"PID 1009"_s));
        // Only curl's port 80 counts as clear. The nameless program's 8080 does not, or the
        // sentence would speak of two applications.
        EXPECT_TRUE(p.shows(u"Une app transmet en clair."_s));
        EXPECT_TRUE(p.shows(u"80 connexions sortantes vers 12 applications. ⚠ curl transmet sur un port non chiffré "
                            u"— tes données peuvent être lues sur le réseau local."_s));

        // The first group opens on a click of its row, listing its 21 addresses; an address row does nothing.
        QList<QQuickItem*> buttons;
        collect(p.view->contentItem(), buttons);
        buttons.removeIf([](QQuickItem* item) { return item->objectName() != u"groupButton"_s; });
        ASSERT_EQ(buttons.size(), 12);
        clickItem(p.view, buttons.first());
        // This also holds in the second pass: the open groups belong to the page, so a new window
        // starts with all of them closed. If they were kept, the click would close firefox
        // instead.
        ASSERT_EQ(p.page()->expandedApps(), (QSet<QString>{u"firefox"_s}));
        (void)p.view->grabWindow();
        QList<QQuickItem*> rows;
        collect(p.view->contentItem(), rows);
        // Rows that exist but are hidden are left out, so only the opened group's rows are
        // counted.
        rows.removeIf([](QQuickItem* item) { return item->objectName() != u"addressRow"_s || !item->isVisible(); });
        ASSERT_EQ(rows.size(), 21);
        EXPECT_TRUE(p.shows(u"93.184.0.1"_s));
        clickItem(p.view, rows.first());
        EXPECT_EQ(p.page()->expandedApps(), (QSet<QString>{u"firefox"_s}));
        full[isDark] = p.qml.render(p.view);
        saveShot(full[isDark], prefix + "-eighty.png");
        EXPECT_TRUE(v5QmlWarnings(p.qml).isEmpty()) << p.qml.errors().toStdString();
        // The next window must start from an empty capture again, not from these eighty sockets.
        f.lsof->reply(kLsofArgv, "");
    }
    // Both pictures are brought to one format first, so that a difference can only come from the
    // pixels.
    EXPECT_NE(full[0].convertToFormat(QImage::Format_ARGB32), full[1].convertToFormat(QImage::Format_ARGB32));
}

// Sends one key click per byte, so the text must be plain ASCII. The keys go to whichever item has
// the focus, and the caller gives the event loop its turn afterwards.
void typeText(QQuickWindow* view, const char* text)
{
    for (const char* c = text; *c; ++c) QTest::keyClick(view, *c);
}

TEST(NetworkContentView, TheExpertTableLoadingFilteredAtEachKeystrokeAndEmpty)
{
    NetworkPageFixture f;
    // Stored before the window is created, so that the page opens directly on the table.
    f.defaults.setBool("orvanel.expertMode", true);
    f.lsof->reply(kLsofArgv, eightySockets());
    ShownPage p(*f.host, false, 900, 1400);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    EXPECT_TRUE(p.item(u"expertConnectionsSlot"_s)->isVisible());
    EXPECT_TRUE(p.item(u"expertLoading"_s)->isVisible());
    EXPECT_TRUE(p.shows(u"Capture des connexions réseau…"_s));
    saveShot(p.qml.render(p.view), "network-table-loading.png");

    f.lsofJobs.runAll();
    ASSERT_TRUE(p.loaderGone());
    EXPECT_FALSE(p.item(u"expertLoading"_s)->isVisible());
    EXPECT_EQ(p.item(u"expertCount"_s)->property("text").toString(), u"80"_s);

    // Each keystroke narrows the table.
    QQuickItem* field = p.item(u"filterField"_s);
    ASSERT_NE(field, nullptr);
    clickItem(p.view, field);
    // Focus is also set explicitly, so that typing does not depend on what the click alone does.
    field->forceActiveFocus();
    QTest::keyClick(p.view, Qt::Key_C);
    QCoreApplication::processEvents();
    EXPECT_EQ(p.page()->filterText(), u"c"_s);
    // Several programs have a "c" in their name, so the count after one letter must differ from
    // curl's 9. An equal count would mean that the check cannot show the table narrowing letter by
    // letter.
    const QString afterOne = p.item(u"expertCount"_s)->property("text").toString();
    typeText(p.view, "url");
    QCoreApplication::processEvents();
    EXPECT_EQ(p.page()->filterText(), u"curl"_s);
    EXPECT_EQ(p.item(u"expertCount"_s)->property("text").toString(), u"9"_s);
    EXPECT_NE(afterOne, u"9"_s);
    saveShot(p.qml.render(p.view), "network-table-filtered.png");

    // A row opens the inspector on its connection; another row, the other one.
    QList<QQuickItem*> rows;
    // These pointers are used again for the second row further down. The filter and the list must
    // not change in between, since the table could then rebuild its rows and leave the pointers
    // dangling.
    collect(p.view->contentItem(), rows);
    rows.removeIf([](QQuickItem* item) { return item->objectName() != u"connectionRow"_s; });
    ASSERT_EQ(rows.size(), 9);
    clickItem(p.view, rows[0]);
    ASSERT_TRUE(p.page()->inspecting());
    EXPECT_EQ(p.page()->inspectedConnection()->remoteIP, u"93.184.2.1"_s);
    // The sheet's content exists only while it is open, so the test waits for it to be created,
    // and after closing waits for it to be gone. Without that second wait, the next lookup could
    // find the outgoing sheet and read the old address.
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.item(u"inspectorDestination"_s) != nullptr; }, 3000));
    EXPECT_EQ(p.item(u"inspectorDestination"_s)->property("text").toString(), u"→ 93.184.2.1:80"_s);
    clickItem(p.view, p.item(u"inspectorClose"_s));  // "Fermer"
    EXPECT_FALSE(p.page()->inspecting());
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.item(u"inspectorDestination"_s) == nullptr; }, 3000));
    clickItem(p.view, rows[1]);
    ASSERT_TRUE(p.page()->inspecting());
    EXPECT_EQ(p.page()->inspectedConnection()->remoteIP, u"93.184.2.2"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.item(u"inspectorDestination"_s) != nullptr; }, 3000));
    EXPECT_EQ(p.item(u"inspectorDestination"_s)->property("text").toString(), u"→ 93.184.2.2:80"_s);
    // Escape closes it too.
    QTest::keyClick(p.view, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(p.page()->inspecting());

    clickItem(p.view, field);
    field->forceActiveFocus();
    // Typed after the "curl" still in the field. The message repeats the filter as typed, capitals
    // included.
    typeText(p.view, "ZZ");
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.shows(u"Aucun résultat pour « curlZZ »"_s));
    EXPECT_EQ(p.item(u"expertCount"_s)->property("text").toString(), u"0"_s);
    saveShot(p.qml.render(p.view), "network-table-no-result.png");

    // Cleared first, so that the message seen next can only come from the empty capture and not
    // from a filter without matches.
    p.page()->setFilterText({});
    f.lsof->reply(kLsofArgv, "");
    f.tick();
    f.lsofJobs.runAll();
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.shows(u"Aucune connexion active"_s); }, 3000));
    saveShot(p.qml.render(p.view), "network-table-empty.png");
    EXPECT_TRUE(v5QmlWarnings(p.qml).isEmpty()) << p.qml.errors().toStdString();
}

}  // namespace

namespace {

// Like findItem(), but skips hidden items and goes on looking. An item also counts as hidden when
// a parent is, so this tells which state the sheet is showing even if the others exist alongside
// it.
QQuickItem* visibleItem(QQuickWindow* view, const QString& name)
{
    QList<QQuickItem*> items;
    collect(view->contentItem(), items);
    for (QQuickItem* item : items)
        if (item->objectName() == name && item->isVisible()) return item;
    return nullptr;
}

TEST(NetworkContentView, TheInspectorSheetInItsFourStatesAndTheKnownForm)
{
    NetworkPageFixture f;
    f.defaults.setBool("orvanel.expertMode", true);
    // Two processes: an unknown program on a port that is not judged, and a system resolver over
    // UDP. The first leads to the question for the assistant, the second to the built-in
    // description.
    f.lsof->reply(kLsofArgv, "p321\ncmon-outil\nPTCP\nn192.168.1.20:50003->93.184.216.34:5228\n"
                             "p700\ncsystemd-resolve\nPUDP\nn192.168.1.20:50004->93.184.216.35:53\n");
    // The path is made long on purpose, so that the sheet has to shorten it.
    f.writeProcess(321, "/home/anne/.local/share/flatpak/app/org.exemple.Outil/x86_64/stable/active/files/bin/"
                        "un-programme-au-nom-vraiment-tres-long-pour-la-colonne");
    f.runtime->current = {.hasContext = true, .dejaCharge = true};
    ShownPage p(*f.host, false, 900, 760);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    f.lsofJobs.runAll();
    // The link probes are run now, so that the only job left to run later is the one that opening
    // the sheet adds.
    f.probeJobs.runAll();
    ASSERT_TRUE(p.loaderGone());

    QList<QQuickItem*> rows;
    collect(p.view->contentItem(), rows);
    rows.removeIf([](QQuickItem* item) { return item->objectName() != u"connectionRow"_s; });
    ASSERT_EQ(rows.size(), 2);
    clickItem(p.view, rows[0]);  // mon-outil, first by name
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleItem(p.view, u"askIdle"_s) != nullptr; }, 3000));
    EXPECT_TRUE(p.shows(u"mon-outil"_s));
    EXPECT_TRUE(p.shows(u"Process inconnu du catalogue local."_s));
    EXPECT_TRUE(p.shows(u"Demander à Orvanel AI"_s));
    EXPECT_TRUE(p.shows(u"Inconnu (port non standard)"_s));
    EXPECT_TRUE(p.shows(u"Établie"_s));
    f.probeJobs.runAll();  // the executable's read
    QList<QQuickItem*> values;
    collect(p.view->contentItem(), values);
    values.removeIf([](QQuickItem* item) { return item->objectName() != u"inspectorValue"_s; });
    ASSERT_EQ(values.size(), 7);
    // The path is the second of the seven values. It is cut in the middle, so both its start and
    // its last letters must survive around the ellipsis, on two lines at most.
    const QString shownPath = values[1]->property("text").toString();
    EXPECT_TRUE(shownPath.startsWith(u"/home/anne/"_s)) << shownPath.toStdString();
    EXPECT_TRUE(shownPath.endsWith(u"-colonne"_s)) << shownPath.toStdString();
    EXPECT_TRUE(shownPath.contains(u'…')) << shownPath.toStdString();
    EXPECT_LE(values[1]->property("lineCount").toInt(), 2);
    saveShot(p.qml.render(p.view), "network-inspector-idle.png");

    clickItem(p.view, visibleItem(p.view, u"askButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleItem(p.view, u"askLoading"_s) != nullptr; }, 3000));
    EXPECT_TRUE(p.shows(u"Analyse locale par Qwen3…"_s));
    EXPECT_NE(p.item(u"thinkingIndicator"_s), nullptr);
    saveShot(p.qml.render(p.view), "network-inspector-loading.png");

    // The scripted runtime keeps the request until the test answers it, which is what lets the
    // loading state be observed and drawn.
    ASSERT_EQ(f.runtime->completions.size(), 1u);
    // An answer made only of white space counts as a failure and not as an empty explanation.
    f.runtime->answer(u" \n"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleItem(p.view, u"askFailed"_s) != nullptr; }, 3000));
    EXPECT_TRUE(p.shows(u"L'assistant local n'a pas pu répondre. Réessaie dans un instant."_s));
    saveShot(p.qml.render(p.view), "network-inspector-failed.png");

    clickItem(p.view, visibleItem(p.view, u"retryButton"_s));
    // One request again, not two: the answered one has left the list, and the retry has sent a
    // single new one.
    ASSERT_EQ(f.runtime->completions.size(), 1u);
    f.runtime->answer(u"Un outil installé par l’utilisateur, qui parle à un serveur web ; rien d’inquiétant."_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleItem(p.view, u"askDone"_s) != nullptr; }, 3000));
    EXPECT_TRUE(p.shows(u"Un outil installé par l’utilisateur, qui parle à un serveur web ; rien d’inquiétant."_s));
    // Once an answer is shown, there is nothing left to ask.
    EXPECT_EQ(visibleItem(p.view, u"askButton"_s), nullptr);
    saveShot(p.qml.render(p.view), "network-inspector-done.png");

    QTest::keyClick(p.view, Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_FALSE(p.page()->inspecting());
    clickItem(p.view, rows[1]);  // systemd-resolve: a system service, whatever its address
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleItem(p.view, u"aboutKnown"_s) != nullptr; }, 3000));
    EXPECT_TRUE(p.shows(u"Service système Linux"_s));
    EXPECT_TRUE(p.shows(u"Résolution des noms de domaine (DNS) du système."_s));
    EXPECT_TRUE(p.shows(u"→ 93.184.216.35:53"_s));
    // A program found in the local catalogue gets its description at once, so the question is not
    // offered.
    EXPECT_EQ(visibleItem(p.view, u"askIdle"_s), nullptr);
    EXPECT_EQ(visibleItem(p.view, u"aboutSymbol"_s)->property("color").value<QColor>(),
              QColor::fromRgb(OrvanelColors::vCAccent));
    saveShot(p.qml.render(p.view), "network-inspector-known.png");
    EXPECT_TRUE(v5QmlWarnings(p.qml).isEmpty()) << p.qml.errors().toStdString();
}

}  // namespace
