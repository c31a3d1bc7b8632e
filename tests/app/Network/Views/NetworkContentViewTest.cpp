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

QString hostWindow()
{
    return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Network/Views/NetworkHostWindow.qml");
}

void collect(QQuickItem* root, QList<QQuickItem*>& items)
{
    for (QQuickItem* child : root->childItems()) {
        items << child;
        collect(child, items);
    }
}

QQuickItem* findItem(QQuickWindow* view, const QString& name)
{
    QList<QQuickItem*> items;
    collect(view->contentItem(), items);
    for (QQuickItem* item : items)
        if (item->objectName() == name) return item;
    return nullptr;
}

void clickItem(QQuickWindow* view, QQuickItem* item)
{
    (void)view->grabWindow();  // lays the items out where they show
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

void saveShot(const QImage& image, const std::string& name)
{
    if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
        QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) / name);
}

// The page in a window, with the appearance given to the window's items.
struct ShownPage {
    QmlHarness qml;
    std::unique_ptr<QObject> created;
    QQuickWindow* view = nullptr;

    ShownPage(NetworkHost& host, bool isDark, int width = 900, int height = 760)
    {
        created = qml.create(hostWindow(), {{"host", QVariant::fromValue<QObject*>(&host)}, {"isDark", isDark}});
        view = qobject_cast<QQuickWindow*>(created.get());
        if (!view) return;
        view->resize(width, height);
        if (!QTest::qWaitForWindowExposed(view)) view = nullptr;
        QCoreApplication::processEvents();
    }
    ~ShownPage() { created.reset(); }
    QQuickItem* item(const QString& name) const { return findItem(view, name); }
    bool shows(const QString& text) const { return QmlHarness::showsText(view, text); }
    NetworkContentPage* page() const
    {
        return qvariant_cast<NetworkContentPage*>(item(u"networkContent"_s)->property("page"));
    }
    // Lets the loader's fade end.
    bool loaderGone() const
    {
        return QTest::qWaitFor([&] { return !item(u"pageLoaderLayer"_s)->isVisible(); }, 3000);
    }
};

TEST(NetworkContentView, LoadingThenLoadedTheSameInBothAppearances)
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
        EXPECT_TRUE(p.shows(u"↑ 0 B/s"_s));
        EXPECT_TRUE(p.shows(u"↓ 0 B/s"_s));
        EXPECT_TRUE(p.shows(u"Upload"_s));
        EXPECT_TRUE(p.shows(u"Download"_s));
        EXPECT_TRUE(p.shows(u"Hors ligne"_s));
        EXPECT_TRUE(p.shows(u"Complet"_s));
        // The chart told the page its width: 30 slots of 2-point stubs.
        EXPECT_GT(p.page()->chartWidth(), 0);
        loaded[isDark] = p.qml.render(p.view);
        saveShot(loaded[isDark], prefix + "-loaded.png");
        EXPECT_TRUE(v5QmlWarnings(p.qml).isEmpty()) << p.qml.errors().toStdString();
    }
    EXPECT_EQ(loaded[0].convertToFormat(QImage::Format_ARGB32), loaded[1].convertToFormat(QImage::Format_ARGB32));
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

    f.monitors[0]->deliver(true);
    EXPECT_EQ(label->property("text").toString(), u"Wi-Fi connecté"_s);
    EXPECT_EQ(label->property("color").value<QColor>(), QColor::fromRgb(0x2A7A5A));
    EXPECT_EQ(p.item(u"linkDot"_s)->property("color").value<QColor>(), QColor::fromRgb(0x2A7A5A));
    saveShot(p.qml.render(p.view), "network-online.png");
    EXPECT_TRUE(v5QmlWarnings(p.qml).isEmpty()) << p.qml.errors().toStdString();
}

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
    for (int i = 0; i < 8; ++i) {
        f.clock.advance(1s);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(p.shows(u"0:08"_s));
    EXPECT_FALSE(p.item(u"loaderSlow"_s)->isVisible());
    saveShot(p.qml.render(p.view), "network-loader-8s.png");
    f.clock.advance(1s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.shows(u"0:09"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.item(u"loaderSlow"_s)->opacity() == 1; }, 2000));
    saveShot(p.qml.render(p.view), "network-loader-9s.png");
    EXPECT_TRUE(v5QmlWarnings(p.qml).isEmpty()) << p.qml.errors().toStdString();
}

TEST(NetworkContentView, TheFirstGenerationWindowShowsItInItsNetworkPlace)
{
    NetworkPageFixture f;
    UiNotificationCenter notifications;
    f.defaults.setString("orvanel.debug.initialModule", "nav.network");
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
        QString signalLabel;
        int litBars;
        QColor lit;
    };
    const QColor grey = QColor::fromRgb(OrvanelColors::vCBorder);
    const Case cases[] = {
        {"wifi",
         {u"192.168.1.31"_s, u"Maison"_s, 3},
         u"192.168.1.1"_s,
         u"Bon"_s,
         3,
         QColor::fromRgb(OrvanelColors::vCOk)},
        {"ethernet", {u"192.168.1.20"_s, u"Wi-Fi"_s, 0}, u"fe80::1%enp3s0"_s, u"—"_s, 0, grey},
        {"nothing", NetworkLocalInfo{}, std::nullopt, u"—"_s, 0, grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetworkPageFixture f;
        f.probes->local = c.local;
        f.probes->dns = c.dns;
        ShownPage p(*f.host, false);
        ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
        f.lsofJobs.runAll();
        f.probeJobs.runAll();
        QCoreApplication::processEvents();
        ASSERT_TRUE(p.loaderGone());

        EXPECT_TRUE(p.shows(u"CONNEXION"_s) || p.shows(u"Connexion"_s));
        EXPECT_EQ(p.item(u"ssid"_s)->property("text").toString(), c.local.ssid);
        EXPECT_EQ(p.item(u"infoValue:IP locale"_s)->property("text").toString(), c.local.localIP);
        EXPECT_EQ(p.item(u"infoValue:IP publique"_s)->property("text").toString(), u"—"_s);
        EXPECT_EQ(p.item(u"infoValue:DNS"_s)->property("text").toString(), c.dns.value_or(u"—"_s));
        EXPECT_EQ(p.item(u"signalLabel"_s)->property("text").toString(), c.signalLabel);

        QList<QQuickItem*> bars;
        collect(p.item(u"signalBars"_s), bars);
        bars.removeIf([](QQuickItem* item) { return item->objectName() != u"signalBar"_s; });
        ASSERT_EQ(bars.size(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(bars[i]->height(), 5 * (i + 1) + 4) << i;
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
    ShownPage p(*f.host, false, 560);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    f.lsofJobs.runAll();
    f.probeJobs.runAll();
    QCoreApplication::processEvents();
    ASSERT_TRUE(p.loaderGone());
    QQuickItem* dns = p.item(u"infoValue:DNS"_s);
    EXPECT_EQ(dns->property("text").toString(), *f.probes->dns);
    EXPECT_EQ(dns->property("elide").toInt(), Qt::ElideMiddle);
    EXPECT_TRUE(dns->property("truncated").toBool());
    // The value stays left of the signal column.
    const QQuickItem* label = p.item(u"signalLabel"_s);
    EXPECT_LT(dns->mapToScene(QPointF(dns->width(), 0)).x(), label->mapToScene(QPointF(0, 0)).x());
    saveShot(p.qml.render(p.view), "network-link-long-dns.png");
    EXPECT_TRUE(v5QmlWarnings(p.qml).isEmpty()) << p.qml.errors().toStdString();
}

// ---- With the agent's samples ---------------------------------------------------------------------------------

SystemMetrics sampleWith(double up, double down)
{
    SystemMetrics m = fullSample();
    m.network.uploadBytesPerSec = up;
    m.network.downloadBytesPerSec = down;
    return m;
}

TEST(NetworkContentView, TheThroughputCardFollowsTheAgentsSamples)
{
    TempHome home;
    ScriptedAgentService service;
    service.setBytesReply(AgentSelector::currentMetrics, *StrictJson::encode(sampleWith(2'300'000, 999)));
    AgentServerRunner server(service, AgentEndpoint::socketPath());
    ASSERT_TRUE(server.isListening());
    Defaults clientDefaults(Defaults::kStandardSuite, home.configHome() / "client");
    AgentConnection::Options options;
    options.socketPath = AgentEndpoint::socketPath();
    options.pollInterval = 20ms;
    options.processRules = ProcessSampleRules{};
    ManualClock clientClock;
    AgentConnection client(clientDefaults, clientClock, options);

    NetworkPageFixture f(&client);
    ShownPage p(*f.host, false);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    f.lsofJobs.runAll();
    ASSERT_TRUE(p.loaderGone());
    client.connect();
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.shows(u"↑ 2.3 MB/s"_s); }, 10'000));
    EXPECT_TRUE(p.shows(u"↓ 999 B/s"_s));
    // Absent then present: the first sample is recorded.
    ASSERT_EQ(p.page()->history().upload.back(), 2'300'000);
    EXPECT_EQ(p.page()->history().download.back(), 999);
    EXPECT_DOUBLE_EQ(p.page()->throughput().bars.back().uploadHeight, 56);

    // A sample with the same upload rate moves nothing; another rate moves the chart by one slot.
    service.setBytesReply(AgentSelector::currentMetrics, *StrictJson::encode(sampleWith(2'300'000, 50'000)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.shows(u"↓ 50 KB/s"_s); }, 10'000));
    EXPECT_EQ(p.page()->history().upload[28], 0);
    service.setBytesReply(AgentSelector::currentMetrics, *StrictJson::encode(sampleWith(1'150'000, 50'000)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.shows(u"↑ 1.1 MB/s"_s); }, 10'000));
    EXPECT_EQ(p.page()->history().upload[28], 2'300'000);
    EXPECT_EQ(p.page()->history().upload[29], 1'150'000);
    EXPECT_DOUBLE_EQ(p.page()->throughput().bars.back().uploadHeight, 28);
    saveShot(p.qml.render(p.view), "network-samples.png");
    EXPECT_TRUE(v5QmlWarnings(p.qml).isEmpty()) << p.qml.errors().toStdString();
}

}  // namespace
