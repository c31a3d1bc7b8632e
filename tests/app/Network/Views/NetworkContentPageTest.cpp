// The network page's own state without a window, over the real connection-list model: its initial values, the
// detail level kept in the settings, what coming on screen starts and leaving stops, the link probes, and the
// throughput card without a sample.

#include "Design/V5/V5Icon.h"
#include "NetworkPageFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace network_test;
using Card = NetworkPageRules::Card;

namespace {

constexpr const char* kCachedEntry = R"({"timestamp":1699999990,"payload":{"connections":[
    {"id":"80-17.1.1.1:443-TCP","app":"Safari","processName":"Safari","pid":"80","remoteIP":"17.1.1.1",
     "remotePort":443,"proto":"TCP","status":"established"}]}})";

TEST(NetworkContentPage, StartsFromItsInitialValues)
{
    NetworkPageFixture f;
    const auto page = f.page();
    EXPECT_EQ(page->history().upload, QList<double>(30, 0.0));
    EXPECT_EQ(page->history().download, QList<double>(30, 0.0));
    EXPECT_EQ(page->ssid(), u"Wi-Fi"_s);
    EXPECT_EQ(page->localIP(), u"—"_s);
    EXPECT_EQ(page->publicIP(), u"—"_s);
    EXPECT_EQ(page->dnsServer(), u"—"_s);
    EXPECT_EQ(page->signalStrength(), 0);
    EXPECT_FALSE(page->isOnline());
    EXPECT_FALSE(page->expertMode());
    EXPECT_FALSE(page->isOnScreen());
    EXPECT_EQ(page->topBar().title, u"Réseau"_s);
    EXPECT_EQ(page->topBar().subtitle, u"Ton trafic, ce qui parle dehors, et la qualité de ton lien."_s);
    EXPECT_EQ(page->topBar().indicatorLabel, u"Hors ligne"_s);
    EXPECT_EQ(page->loaderCaption(), u"Analyse du trafic réseau en cours…"_s);
    // Nothing runs before the page comes on screen.
    EXPECT_EQ(f.lsofJobs.pending(), 0u);
    EXPECT_EQ(f.probeJobs.pending(), 0u);
    EXPECT_TRUE(f.monitors.empty());
}

TEST(NetworkContentPage, ExpertModeReadsOnlyAStoredBoolean)
{
    NetworkPageFixture f;
    const auto page = f.page();
    f.defaults.setBool("orvanel.expertMode", true);
    EXPECT_TRUE(page->expertMode());
    f.defaults.setString("orvanel.expertMode", "true");
    EXPECT_FALSE(page->expertMode());
    f.defaults.setWholeNumber("orvanel.expertMode", 1);
    EXPECT_FALSE(page->expertMode());
    f.defaults.remove("orvanel.expertMode");
    EXPECT_FALSE(page->expertMode());
}

TEST(NetworkContentPage, CompletSwitchesTheCardsAndEveryPageFollowsTheSetting)
{
    NetworkPageFixture f;
    const auto page = f.page();
    const auto other = f.page();
    QSignalSpy otherFollows(other.get(), &NetworkContentPage::expertModeChanged);
    EXPECT_EQ(page->cards(),
              (QList<Card>{Card::link, Card::throughput, Card::narrative, Card::connectionsByApplication}));

    page->toggleExpertMode();
    EXPECT_EQ(f.defaults.boolValue("orvanel.expertMode"), true);
    EXPECT_TRUE(page->expertMode());
    EXPECT_FALSE(page->showsNarrative());
    EXPECT_EQ(page->cards(), (QList<Card>{Card::link, Card::throughput, Card::expertTable}));
    EXPECT_EQ(page->topBar().detailGlyph, V5Symbols::text(u"checkmark.circle.fill"));
    EXPECT_EQ(page->topBar().detailBackground, QColor::fromRgbF(58 / 255.0f, 106 / 255.0f, 170 / 255.0f, 0.1f));
    EXPECT_TRUE(other->expertMode());
    EXPECT_GE(otherFollows.count(), 1);

    // A page made later, as after a relaunch, reads the stored level.
    const auto later = f.page();
    EXPECT_TRUE(later->expertMode());

    later->toggleExpertMode();
    EXPECT_EQ(f.defaults.boolValue("orvanel.expertMode"), false);
    EXPECT_TRUE(page->showsNarrative());
    EXPECT_EQ(page->topBar().detailBackground.alpha(), 0);
}

TEST(NetworkContentPage, ACachedListStaysUnderTheLoaderUntilTheFirstProbeEnds)
{
    NetworkPageFixture f;
    f.writeCacheEntry(kCachedEntry);
    f.make();
    f.lsof->reply(kLsofArgv, kTwoSockets);
    ASSERT_FALSE(f.model->isLoading());
    ASSERT_EQ(f.model->connections().size(), 1);

    const auto page = f.page();
    QSignalSpy loading(page.get(), &NetworkContentPage::isLoadingChanged);
    page->appear();
    EXPECT_TRUE(page->isLoading());
    EXPECT_EQ(f.model->connections().size(), 1);
    f.lsofJobs.runAll();
    EXPECT_FALSE(page->isLoading());
    EXPECT_EQ(f.model->connections().size(), 2);
    EXPECT_EQ(loading.count(), 2);
}

TEST(NetworkContentPage, LeavingStopsTheRefreshAndComingBackProbesAtOnceUnderTheLoader)
{
    NetworkPageFixture f;
    auto page = f.page();
    page->appear();
    f.lsofJobs.runAll();
    ASSERT_TRUE(f.model->isMonitoring());

    page.reset();  // the window shows another page
    EXPECT_FALSE(f.model->isMonitoring());
    f.tick();
    f.tick();
    EXPECT_EQ(f.lsofJobs.pending(), 0u);

    const auto again = f.page();
    again->appear();
    EXPECT_TRUE(again->isLoading());
    EXPECT_EQ(f.lsofJobs.pending(), 1u);
    EXPECT_EQ(f.lsof->calls().size(), 1u);  // the held probe has not run yet
}

TEST(NetworkContentPage, ComingOnScreenStartsThePathMonitorAndTheLinkProbesOnce)
{
    NetworkPageFixture f;
    f.probes->local = NetworkLocalInfo{.localIP = u"192.168.1.20"_s, .ssid = u"Maison"_s, .signalStrength = 3};
    f.probes->dns = u"fe80::1%wlan0"_s;
    const auto page = f.page();
    QSignalSpy link(page.get(), &NetworkContentPage::linkChanged);
    page->appear();
    page->appear();  // already on screen: nothing more

    ASSERT_EQ(f.monitors.size(), 1u);
    EXPECT_TRUE(f.monitorRecords[0]->started);
    EXPECT_EQ(f.probeJobs.pending(), 2u);
    f.monitors[0]->deliver(true);
    EXPECT_TRUE(page->isOnline());
    EXPECT_EQ(page->topBar().indicatorLabel, u"Wi-Fi connecté"_s);

    f.probeJobs.run(0);  // address, name and signal
    EXPECT_EQ(page->localIP(), u"192.168.1.20"_s);
    EXPECT_EQ(page->ssid(), u"Maison"_s);
    EXPECT_EQ(page->signalStrength(), 3);
    EXPECT_EQ(page->dnsServer(), u"—"_s);
    f.probeJobs.run(0);
    EXPECT_EQ(page->dnsServer(), u"fe80::1%wlan0"_s);
    EXPECT_EQ(f.probes->localCalls, 1);
    EXPECT_EQ(f.probes->dnsCalls, 1);

    // Nothing refreshes the link while the page stays; leaving cancels the monitor, whose updates then stop.
    f.tick();
    EXPECT_EQ(f.probeJobs.pending(), 0u);
    page->leave();
    EXPECT_TRUE(f.monitorRecords[0]->cancelled);
    EXPECT_TRUE(f.monitors[0].isNull());  // the page let it go
    EXPECT_FALSE(f.model->isMonitoring());
}

TEST(NetworkContentPage, ANewAppearanceTakesANewMonitor)
{
    NetworkPageFixture f;
    auto page = f.page();
    page->appear();
    page.reset();
    const auto again = f.page();
    again->appear();
    ASSERT_EQ(f.monitors.size(), 2u);
    EXPECT_TRUE(f.monitorRecords[0]->cancelled);
    EXPECT_TRUE(f.monitorRecords[1]->started);
    EXPECT_FALSE(f.monitorRecords[1]->cancelled);
    EXPECT_FALSE(again->isOnline());
}

TEST(NetworkContentPage, AProbeEndingAfterThePageLeftWritesNowhere)
{
    NetworkPageFixture f;
    f.probes->dns = u"192.168.1.1"_s;
    auto page = f.page();
    page->appear();
    page.reset();
    f.probeJobs.runAll();
    EXPECT_EQ(f.probes->localCalls, 1);
    EXPECT_EQ(f.probes->dnsCalls, 1);
}

TEST(NetworkContentPage, WithoutASampleTheCardReadsZeroAndTheRestWorks)
{
    NetworkPageFixture f;
    f.lsof->reply(kLsofArgv, kOneSocket);
    const auto page = f.page();
    page->setChartWidth(600);
    page->appear();
    f.lsofJobs.runAll();

    const NetworkThroughputLook look = page->throughput();
    EXPECT_EQ(look.uploadText, u"↑ 0 B/s"_s);
    EXPECT_EQ(look.downloadText, u"↓ 0 B/s"_s);
    EXPECT_DOUBLE_EQ(look.barWidth, 9);
    ASSERT_EQ(look.bars.size(), 30);
    for (const NetworkBarLook& bar : look.bars) {
        EXPECT_DOUBLE_EQ(bar.uploadHeight, 2);
        EXPECT_DOUBLE_EQ(bar.downloadHeight, 2);
    }
    EXPECT_FALSE(page->isLoading());
    EXPECT_EQ(f.model->connections().size(), 1);
}

}  // namespace
