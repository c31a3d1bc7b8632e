// The network page's own state without a window, over the real connection-list model: its initial values, the
// detail level kept in the settings, what coming on screen starts and leaving stops, the link probes, and the
// throughput card without a sample.

#include "Design/Lumeno.h"
#include "Design/V5/V5Icon.h"
#include "NetworkPageFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace network_test;
using Card = NetworkPageRules::Card;

namespace {

// One stored Safari connection. The scripted probes return two, one or no sockets, so a test can
// tell from the count whether it is looking at the cached list or at a fresh capture.
constexpr const char* kCachedEntry = R"({"timestamp":1699999990,"payload":{"connections":[
    {"id":"80-17.1.1.1:443-TCP","app":"Safari","processName":"Safari","pid":"80","remoteIP":"17.1.1.1",
     "remotePort":443,"proto":"TCP","status":"established"}]}})";

TEST(NetworkContentPage, StartsFromItsInitialValues)
{
    NetworkPageFixture f;
    const auto page = f.page();
    // The history has its full 30 slots from the start, filled with zeros, so the chart has 30
    // bars to draw before any sample arrives.
    EXPECT_EQ(page->history().upload, QList<double>(30, 0.0));
    EXPECT_EQ(page->history().download, QList<double>(30, 0.0));
    EXPECT_EQ(page->ssid(), u"—"_s);  // no link is named before the probe has read one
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

// The same page object is asked after each change of the setting, so the value must be read live
// and not kept from construction. The string "true" and the number 1 both read as off: only a real
// boolean counts.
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

// Both pages share the fixture's settings, and the detail level lives there rather than in a page.
// Toggling one page must therefore change what the other reports and make it emit its signal.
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
    // QColor equality is exact, so the expected tint is built from float components, 58, 106 and
    // 170 out of 255, at one tenth opacity.
    EXPECT_EQ(page->topBar().detailBackground, QColor::fromRgbF(58 / 255.0f, 106 / 255.0f, 170 / 255.0f, 0.1f));
    EXPECT_TRUE(other->expertMode());
    // A lower bound: what matters is that the other page was told, not how many times.
    EXPECT_GE(otherFollows.count(), 1);

    // A page made later, as after a relaunch, reads the stored level.
    const auto later = f.page();
    EXPECT_TRUE(later->expertMode());

    // The toggle acts on the stored value, which is on at this point, so pressing it on the third
    // page switches the first one back as well.
    later->toggleExpertMode();
    EXPECT_EQ(f.defaults.boolValue("orvanel.expertMode"), false);
    EXPECT_TRUE(page->showsNarrative());
    EXPECT_EQ(page->topBar().detailBackground.alpha(), 0);
}

TEST(NetworkContentPage, ACachedListStaysUnderTheLoaderUntilTheFirstProbeEnds)
{
    NetworkPageFixture f;
    // The entry has to be on disk before make(), after which the model already holds the cached
    // row without any probe having run.
    f.writeCacheEntry(kCachedEntry);
    f.make();
    f.lsof->reply(kLsofArgv, kTwoSockets);
    ASSERT_FALSE(f.model->isLoading());
    ASSERT_EQ(f.model->connections().size(), 1);

    const auto page = f.page();
    QSignalSpy loading(page.get(), &NetworkContentPage::isLoadingChanged);
    page->appear();
    // Coming on screen raises the loader although a list is already there; the cached row stays in
    // the model until the queued probe replaces it.
    EXPECT_TRUE(page->isLoading());
    EXPECT_EQ(f.model->connections().size(), 1);
    f.lsofJobs.runAll();
    EXPECT_FALSE(page->isLoading());
    EXPECT_EQ(f.model->connections().size(), 2);
    // Exactly two changes: one when the loader goes up on appearing, one when the first probe
    // ends.
    EXPECT_EQ(loading.count(), 2);
}

TEST(NetworkContentPage, LeavingStopsTheRefreshAndComingBackProbesAtOnceUnderTheLoader)
{
    NetworkPageFixture f;
    auto page = f.page();
    page->appear();
    f.lsofJobs.runAll();
    ASSERT_TRUE(f.model->isMonitoring());

    // Destroying the page counts as leaving. The model belongs to the fixture and outlives it, so
    // the page must stop the monitoring on its way out.
    page.reset();  // the window shows another page
    EXPECT_FALSE(f.model->isMonitoring());
    // If the refresh were still alive, a tick would queue another lsof job; the queue must stay
    // empty after two of them.
    f.tick();
    f.tick();
    EXPECT_EQ(f.lsofJobs.pending(), 0u);

    const auto again = f.page();
    again->appear();
    EXPECT_TRUE(again->isLoading());
    // The new page queues its probe at once instead of waiting for the next tick. The call count
    // stays at 1 because a queued job does nothing until the test runs it.
    EXPECT_EQ(f.lsofJobs.pending(), 1u);
    EXPECT_EQ(f.lsof->calls().size(), 1u);  // the held probe has not run yet
}

TEST(NetworkContentPage, ComingOnScreenStartsThePathMonitorAndTheLinkProbesOnce)
{
    NetworkPageFixture f;
    // These values are handed out when the probe job runs, not when the page appears, so until
    // then the page keeps its dashes.
    f.probes->local = NetworkLocalInfo{.localIP = u"192.168.1.20"_s,
                                       .ssid = u"Maison"_s,
                                       .link = NetworkLocalInfo::Link::wifi,
                                       .throughVPN = false,
                                       .signalStrength = 3};
    f.probes->dns = u"fe80::1%wlan0"_s;
    const auto page = f.page();
    QSignalSpy link(page.get(), &NetworkContentPage::linkChanged);
    page->appear();
    page->appear();  // already on screen: nothing more

    ASSERT_EQ(f.monitors.size(), 1u);
    EXPECT_TRUE(f.monitorRecords[0]->started);
    EXPECT_EQ(f.probeJobs.pending(), 2u);
    // The path monitor only reports that there is a connection, hence the general label. The kind
    // of link is known once the local probe has run.
    f.monitors[0]->deliver(true);
    EXPECT_TRUE(page->isOnline());
    EXPECT_EQ(page->topBar().indicatorLabel, u"Connecté"_s);  // which link, the probe says

    // Jobs leave the queue as they run, so index 0 is the local probe here and the DNS probe at
    // the second call. Between the two, the DNS field must still show its dash.
    f.probeJobs.run(0);  // address, name and signal
    EXPECT_EQ(page->topBar().indicatorLabel, u"Wi-Fi connecté"_s);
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
    // The record is kept apart from the monitor it describes, so it can still be read once the
    // page has released the monitor.
    EXPECT_TRUE(f.monitorRecords[0]->cancelled);
    EXPECT_TRUE(f.monitors[0].isNull());  // the page let it go
    EXPECT_FALSE(f.model->isMonitoring());
}

// A monitor is never reused: each appearance gets its own, and the first one is cancelled when its
// page goes. Nothing has been delivered to the second, so the new page starts offline.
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

// The probe jobs outlive the page and run after its destruction, so their results must not be
// written through a dangling pointer. The counts only show that both probes really ran; the point
// of the test is that running them does no harm.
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
    // The width comes from the view in real use; here it is set by hand. 600 points over 30 slots
    // gives 20 a slot, of which one bar takes 9.
    page->setChartWidth(600);
    page->appear();
    f.lsofJobs.runAll();

    const NetworkThroughputLook look = page->throughput();
    EXPECT_EQ(look.uploadText, u"↑ 0 o/s"_s);
    EXPECT_EQ(look.downloadText, u"↓ 0 o/s"_s);
    EXPECT_DOUBLE_EQ(look.barWidth, 9);
    ASSERT_EQ(look.bars.size(), 30);
    for (const NetworkBarLook& bar : look.bars) {
        // A zero rate still draws a stub of 2 points, so the chart never looks empty.
        EXPECT_DOUBLE_EQ(bar.uploadHeight, 2);
        EXPECT_DOUBLE_EQ(bar.downloadHeight, 2);
    }
    EXPECT_FALSE(page->isLoading());
    EXPECT_EQ(f.model->connections().size(), 1);
}

}  // namespace

namespace {

QStringList groupNames(const NetworkConnectionsLook& look)
{
    QStringList names;
    for (const NetworkAppGroupLook& group : look.groups) names << group.name;
    return names;
}

// While the first probe is held, the count line and the narrative use the cached row, but the
// card's body shows only the capture message. Showing old groups there would pass them off as the
// current capture.
TEST(NetworkContentPage, TheConnectionsCardCountsACachedListButShowsOnlyTheCaptureUnderWay)
{
    NetworkPageFixture f;
    f.writeCacheEntry(kCachedEntry);
    f.make();
    f.lsof->reply(kLsofArgv, "");
    const auto page = f.page();
    QSignalSpy redraws(page.get(), &NetworkContentPage::connectionsByApplicationChanged);
    page->appear();
    NetworkConnectionsLook look = page->connectionsByApplication();
    EXPECT_EQ(look.count, u"1 app · 1 connexion"_s);
    EXPECT_EQ(look.body, u"capturing"_s);
    EXPECT_EQ(look.message, u"Capture en cours…"_s);
    EXPECT_TRUE(look.groups.isEmpty());
    // The narrative reads the cached list at once.
    EXPECT_EQ(page->narrative().sentence, u"Ton trafic est chiffré."_s);

    f.lsofJobs.runAll();
    look = page->connectionsByApplication();
    // At least one redraw for the start of the capture and one for its end.
    EXPECT_GE(redraws.count(), 2);
    // An lsof run that prints nothing is a valid result: it replaces the cached row with an empty
    // list rather than leaving the old one in place.
    EXPECT_EQ(look.count, u"0 app · 0 connexion"_s);
    EXPECT_EQ(look.body, u"empty"_s);
    EXPECT_EQ(look.message, u"Aucune connexion active"_s);
    EXPECT_EQ(page->narrative().symbol, u"wifi.slash"_s);
}

// The open groups are a set of program names held by the page, apart from the groups themselves. A
// name stays in the set when its program vanishes from a capture, so the group comes back open.
TEST(NetworkContentPage, AnOpenGroupStaysOpenWhileItsProgramIsAwayAndTheExpertSwitchKeepsIt)
{
    NetworkPageFixture f;
    f.lsof->reply(kLsofArgv, kTwoSockets);
    const auto page = f.page();
    page->appear();
    f.lsofJobs.runAll();
    NetworkConnectionsLook look = page->connectionsByApplication();
    // Plain character order would put "Safari" first, since capitals sort before small letters;
    // the groups are not sorted that way.
    ASSERT_EQ(groupNames(look), (QStringList{u"curl"_s, u"Safari"_s}));
    // A closed group carries no rows; they are filled in once it is opened.
    EXPECT_TRUE(look.groups[0].rows.isEmpty());

    page->toggleApp(u"curl"_s);
    look = page->connectionsByApplication();
    ASSERT_TRUE(look.groups[0].open);
    ASSERT_EQ(look.groups[0].rows.size(), 1);
    EXPECT_EQ(look.groups[0].rows[0].address, u"93.184.216.34"_s);
    EXPECT_EQ(look.groups[0].rows[0].port, u"80"_s);
    EXPECT_EQ(look.groups[0].rows[0].portColor, QColor::fromRgb(OrvanelColors::vCCrit));
    EXPECT_EQ(look.groups[0].rows[0].badge.text, u"⚠ En clair"_s);
    EXPECT_EQ(look.groups[0].chevron, V5Symbols::text(u"chevron.down"));
    EXPECT_EQ(look.groups[1].chevron, V5Symbols::text(u"chevron.right"));

    f.lsof->reply(kLsofArgv, kOneSocket);  // curl has gone
    // A tick only queues the refresh, and runAll then executes it. The reply must be set before
    // that, or the refresh would return the previous sockets.
    f.tick();
    f.lsofJobs.runAll();
    EXPECT_EQ(groupNames(page->connectionsByApplication()), (QStringList{u"thunderbird"_s}));
    // Two toggles return to the starting mode, passing through the other set of cards on the way;
    // neither may clear the open groups.
    page->toggleExpertMode();
    page->toggleExpertMode();

    f.lsof->reply(kLsofArgv, kTwoSockets);  // and is back
    f.tick();
    f.lsofJobs.runAll();
    look = page->connectionsByApplication();
    ASSERT_EQ(groupNames(look), (QStringList{u"curl"_s, u"Safari"_s}));
    EXPECT_TRUE(look.groups[0].open);
    EXPECT_FALSE(look.groups[1].open);
    EXPECT_EQ(page->expandedApps(), (QSet<QString>{u"curl"_s}));
    EXPECT_EQ(page->narrative().body, u"2 connexions sortantes vers 2 applications. ⚠ curl transmet sur un port non "
                                      u"chiffré — tes données peuvent être lues sur le réseau local."_s);
}

}  // namespace

namespace {

TEST(NetworkContentPage, TheExpertTableFiltersCountsWhileLoadingAndInspectsACopy)
{
    NetworkPageFixture f;
    f.writeCacheEntry(kCachedEntry);
    f.make();
    f.lsof->reply(kLsofArgv, kTwoSockets);
    const auto page = f.page();
    page->appear();
    // The filter ignores case, and it may be set while the capture is still under way.
    page->setFilterText(u"SAFARI"_s);
    NetworkTableLook look = page->expertTable();
    EXPECT_EQ(look.body, u"loading"_s);
    EXPECT_EQ(look.count, u"1"_s);  // the cached row, counted under the loading panel
    EXPECT_TRUE(look.rows.isEmpty());

    f.lsofJobs.runAll();
    look = page->expertTable();
    ASSERT_EQ(look.body, u"rows"_s);
    ASSERT_EQ(look.rows.size(), 1);
    EXPECT_EQ(look.rows[0].name, u"Safari"_s);
    EXPECT_EQ(look.rows[0].port, u"443"_s);
    EXPECT_EQ(look.rows[0].portColor, QColor::fromRgb(OrvanelColors::vCAccent));

    page->setFilterText(u"MAIL"_s);
    look = page->expertTable();
    EXPECT_EQ(look.count, u"0"_s);
    EXPECT_EQ(look.body, u"noResult"_s);
    EXPECT_EQ(look.message, u"Aucun résultat pour « MAIL »"_s);

    // The filter survives the switch to the grouped card and back, and never narrows it.
    page->toggleExpertMode();
    // Both connections are counted although the filter in force matches neither of them.
    EXPECT_EQ(page->connectionsByApplication().count, u"2 apps · 2 connexions"_s);
    page->toggleExpertMode();
    EXPECT_EQ(page->filterText(), u"MAIL"_s);

    // The filter has to be cleared before a row is picked: with "MAIL" in force the list is empty
    // and has no first element.
    page->setFilterText({});
    const QString curlId = page->filteredAndSortedConnections()[0].id;
    ASSERT_EQ(page->filteredAndSortedConnections()[0].processName, u"curl"_s);
    QSignalSpy inspected(page.get(), &NetworkContentPage::inspectedConnectionChanged);
    page->inspect(curlId);
    ASSERT_TRUE(page->inspectedConnection().has_value());
    EXPECT_EQ(page->inspectedConnection()->processName, u"curl"_s);
    // A refresh without that connection leaves the copy as it was.
    f.lsof->reply(kLsofArgv, kOneSocket);
    // From here curl is gone from the model, yet the inspector keeps showing its address, because
    // it holds a copy of the connection and not a reference into the list.
    f.tick();
    f.lsofJobs.runAll();
    EXPECT_EQ(page->inspectedConnection()->remoteIP, u"93.184.216.34"_s);
    page->closeInspector();
    EXPECT_FALSE(page->inspecting());
    page->inspect(curlId);  // no longer in the table
    EXPECT_FALSE(page->inspecting());
    // One change for opening and one for closing. Asking for an id that is not in the table
    // changes nothing and emits nothing.
    EXPECT_EQ(inspected.count(), 2);
}

}  // namespace
