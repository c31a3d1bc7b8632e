// The first-generation Applications page object over a real inventory model fed by a scripted scan, the real
// settings and a manual clock: what appearing does and in which order, the count handler (not at first display,
// not for a same-count reload), the refresh spin of 0.95 s with one load, the footer's words while loading, the
// detail level shared through the settings, the question to the assistant, and the cards' clicks.

#include "ApplicationsLumenoFixture.h"
#include "Design/V5/State/V5DashboardNotifications.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
namespace A = ApplicationsLumeno;
namespace fs = std::filesystem;

namespace {

// The fixture with a page object made over its host.
struct Page : ApplicationsLumenoFixture {
    std::unique_ptr<ApplicationsLumenoContent> page;

    explicit Page(std::vector<std::string> initial = {}) : ApplicationsLumenoFixture(std::move(initial))
    {
        page = std::make_unique<ApplicationsLumenoContent>();
        page->setHost(host.get());
    }
    ~Page()
    {
        page.reset();
        settle();
    }
};

}  // namespace

TEST(ApplicationsLumenoContent, AppearingLoadsRegistersTheSurfaceAndArmsTheCountHandler)
{
    Page p({"Alpha"});
    QSignalSpy appeared(p.page.get(), &ApplicationsLumenoContent::appeared);
    QSignalSpy counted(p.page.get(), &ApplicationsLumenoContent::countChanged);
    p.calls.clear();
    p.page->appear();
    EXPECT_EQ(p.calls, (std::vector<std::string>{"loadIfNeeded"}));
    EXPECT_EQ(p.surfaces.active, p.model.get());
    EXPECT_EQ(appeared.count(), 1);
    ASSERT_TRUE(p.settle());
    const qsizetype afterFirst = counted.count();
    ASSERT_EQ(p.model->apps().size(), 1u);

    // A reload of the same count runs nothing; one more application does.
    p.setImages({"Beta"});
    p.model->load(nullptr);
    ASSERT_TRUE(p.settle());
    EXPECT_EQ(p.model->apps().front().name, u"Beta"_s);
    EXPECT_EQ(counted.count(), afterFirst);
    p.setImages({"Beta", "Gamma"});
    p.model->load(nullptr);
    ASSERT_TRUE(p.settle());
    EXPECT_EQ(counted.count(), afterFirst + 1);
    EXPECT_EQ(p.page->countText(), u"2"_s);
}

TEST(ApplicationsLumenoContent, TwoRefreshesWithinTheSpinLoadOnce)
{
    Page p({"Alpha"});
    p.page->appear();
    ASSERT_TRUE(p.settle());
    const int before = p.scans;
    QSignalSpy ended(p.page.get(), &ApplicationsLumenoContent::refreshEnded);

    p.page->refresh();
    EXPECT_TRUE(p.page->refreshing());
    EXPECT_EQ(p.page->refreshText(), u"Actualisation…"_s);
    EXPECT_EQ(p.page->footerStatus(), u"actualisation…"_s);
    p.clock.advance(0.5s);
    p.page->refresh();
    ASSERT_TRUE(p.settle());
    EXPECT_EQ(p.scans, before + 1) << "the second press within 0.95 s is ignored";

    p.clock.advance(0.44s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.page->refreshing()) << "0.94 s";
    EXPECT_EQ(p.page->footerStatus(), u"actualisation…"_s) << "the spin lasts, whatever the load took";
    p.clock.advance(0.01s);
    QCoreApplication::processEvents();
    EXPECT_FALSE(p.page->refreshing());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(p.page->footerStatus(), u"inventaire tenu à jour en continu"_s);
    EXPECT_EQ(p.page->refreshText(), u"Actualiser"_s);

    p.page->refresh();
    ASSERT_TRUE(p.settle());
    EXPECT_EQ(p.scans, before + 2) << "a new spin once the last ended";
}

// On a machine whose applications all came with its distribution, the page opens on every application, not on an
// empty "Mes apps"; once the user picks a filter, a new list keeps it.
TEST(ApplicationsLumenoContent, OpensOnEveryApplicationWhenNoneIsTheUsers)
{
    Page p;
    for (const char* id : {"vim", "xterm"})
        p.extra.push_back(
            DesktopApplication{.kind = DesktopAppKind::package,
                               .bundleID = id,
                               .name = id,
                               .path = fs::path("/usr/share/applications") / (std::string(id) + ".desktop"),
                               .sizeBytes = 4096});
    p.page->appear();
    ASSERT_TRUE(p.settle());
    ASSERT_EQ(p.model->apps().size(), 2u);
    EXPECT_EQ(p.page->filter(), A::ListFilter::all);
    EXPECT_EQ(p.page->visibleApps().size(), 2u);

    p.page->setFilter(A::ListFilter::third);
    p.setImages({"Mien"});
    p.model->load(nullptr);
    ASSERT_TRUE(p.settle());
    EXPECT_EQ(p.page->filter(), A::ListFilter::third) << "the user's choice stays";
}

TEST(ApplicationsLumenoContent, AnEmptyIdleListAndAGoneSelection)
{
    Page p;
    p.page->appear();
    ASSERT_TRUE(p.settle());
    EXPECT_FALSE(p.page->showsLoader()) << "nothing loads: the page column";
    EXPECT_EQ(p.page->countText(), u"—"_s);
    EXPECT_EQ(p.page->footerText(), u"— apps · 0 o · 100 % local"_s);
    EXPECT_EQ(p.page->kpis().front().value, u"—"_s);

    p.setImages({"Alpha"});
    p.model->load(nullptr);
    ASSERT_TRUE(p.settle());
    const QString id = p.model->apps().front().id();
    p.page->setPageWidth(819.5);
    p.page->setSelectedIDText(id);
    EXPECT_TRUE(p.page->showsStackedInspector());
    EXPECT_FALSE(p.page->showsInspectorColumn());
    p.page->setPageWidth(820);
    EXPECT_TRUE(p.page->showsInspectorColumn());
    EXPECT_EQ(p.page->inspectorWidth(), 312);
    p.page->setPageWidth(1080);
    EXPECT_EQ(p.page->inspectorWidth(), 340);

    p.setImages({});
    p.model->load(nullptr);
    ASSERT_TRUE(p.settle());
    EXPECT_EQ(p.page->selectedIDText(), id) << "the selection is kept";
    EXPECT_FALSE(p.page->hasSelectedApp()) << "but shows no inspector";
    EXPECT_FALSE(p.page->showsInspectorColumn());
    EXPECT_FALSE(p.page->showsStackedInspector());
}

TEST(ApplicationsLumenoContent, DetailLevelQuestionAndCards)
{
    Page p({"Alpha"});
    p.page->appear();
    ASSERT_TRUE(p.settle());

    QSignalSpy changed(p.page.get(), &ApplicationsLumenoContent::expertModeChanged);
    p.page->chooseDetail(1);
    EXPECT_EQ(p.defaults.boolValue("orvanel.expertMode"), true);
    EXPECT_TRUE(p.page->expertMode());
    EXPECT_GE(changed.count(), 1);
    p.page->chooseDetail(0);
    EXPECT_EQ(p.defaults.boolValue("orvanel.expertMode"), false);

    std::vector<QString> asked;
    p.notifications.addObserver(V5DashboardNotifications::aiQuery, p.page.get(),
                                [&](const QVariant& value) { asked.push_back(value.toString()); });
    p.page->ask();
    QCoreApplication::processEvents();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front(), A::heroAskPrompt(0));

    // The headline's bold run is markup; card 4 and card 3 are inert while empty or unknown.
    EXPECT_EQ(p.page->heroHeadlineMarkup(), u"Ton parc a l'air <b>sain</b>"_s);
    p.page->applySort(static_cast<int>(A::SortKey::size));
    p.page->kpiClicked(3);
    p.page->kpiClicked(2);
    EXPECT_EQ(p.page->filter(), A::ListFilter::third);
    p.page->kpiClicked(0);
    EXPECT_EQ(p.page->filter(), A::ListFilter::all);
    p.page->kpiClicked(1);
    EXPECT_EQ(p.page->filter(), A::ListFilter::unused);
    EXPECT_EQ(p.page->sortIndex(), static_cast<int>(A::SortKey::lastUsed));
    EXPECT_FALSE(p.page->sortAsc()) << "the direction is kept";
}
