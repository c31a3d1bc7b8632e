// The complete perspective on the offscreen window, light and dark: its full and compact forms before and after a
// scan, the counts following the search as it is typed, the arrows moving the selection and scrolling the register
// (Reduce Motion forced: no animation), and the report whose body alone scrolls over a see-through scrim; without a
// QML warning.

#include "Design/V5/V5Color.h"
#include "Design/V5/V5MotionValues.h"
#include "ListRowsCut.h"
#include "V5SecurityViewSupport.h"

#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace V5SecurityTest;
using V5ControlTest::centreOf;

namespace {

// Forty applications allowed the camera: enough rows to scroll and enough report to scroll.
PrivacyTCCLedger::Ledger manyGrants()
{
    PrivacyTCCLedger::Ledger ledger{.isReadable = true};
    for (int i = 0; i < 40; ++i)
        ledger.grants.push_back(TCCGrant{.client = u"org.exemple.app%1"_s.arg(i, 2, 10, QChar(u'0')),
                                         .accesses = {{TCCService::camera, TCCAuthValue::granted}}});
    return ledger;
}

class CompleteView : public testing::TestWithParam<bool>, public ViewFixture {
protected:
    CompleteView()
    {
        V5MotionValues::instance()->setReduce(true);
        shell.setExpertMode(true);
        probes->answer({.checks = checks({{HygieneCheck::ID::firewall, HygieneCheck::State::attention}}),
                        .ledger = manyGrants(),
                        .ports = {.readable = true}});
    }
    ~CompleteView() override { V5MotionValues::instance()->setReduce(false); }
    void click(const QString& name)
    {
        QQuickItem* target = named(name);
        ASSERT_TRUE(target) << name.toStdString();
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(target));
        settleViews();
    }
};

}  // namespace

TEST_P(CompleteView, FullAndCompactFormsBeforeAndAfterAScan)
{
    bool first = true;  // the second showing has the first one's scan
    for (const QSize size : {QSize(1180, 760), QSize(900, 760)}) {
        SCOPED_TRACE(size.width());
        const bool full = size.width() - 64 >= 860;
        const std::string form = full ? "full-" : "compact-";
        probes->hold("protections");
        model.scan();  // the page shown during a check starts no other
        probes->waitUntilHeld();
        open(GetParam(), size);
        settleViews();
        EXPECT_TRUE(named(full ? u"completeFull"_s : u"completeCompact"_s));
        EXPECT_EQ(named(u"registerLoading"_s)->isVisible(), first);
        EXPECT_EQ(named(u"openReport"_s)->isEnabled(), !first);
        EXPECT_TRUE(shows(u"Analyse en cours…"_s));
        picture("complete-" + form + "scanning-" + appearance(GetParam()));
        probes->release();
        finishAndSettle();
        EXPECT_TRUE(named(u"registerList"_s)->isVisible());
        EXPECT_TRUE(named(u"openReport"_s)->isEnabled());
        EXPECT_TRUE(shows(u"Tous 41"_s));
        picture("complete-" + form + "scanned-" + appearance(GetParam()));
        EXPECT_THAT(qml.warnings(), testing::IsEmpty());
        host.reset();
        first = false;
    }
}

// The page at the window's least size (992 x 522 once the shell's bars and collapsed sidebar are taken): still the
// full form, and the page itself does not scroll. Under the workbench the register and the inspector share the
// height left; the register's list and the inspector's explanation scroll their own contents, the inspector's
// header and gesture staying in view.
TEST_P(CompleteView, AtTheLeastSizeTheListsScrollAndThePageDoesNot)
{
    open(GetParam(), QSize(992, 522));
    finishAndSettle();
    QQuickItem* inspector = named(u"fullInspector"_s);
    QQuickItem* registerList = named(u"registerList"_s);
    QQuickItem* explanation = named(u"inspectorExplanation"_s);
    QQuickItem* action = named(u"inspectorAction"_s);
    ASSERT_TRUE(named(u"completeFull"_s) && inspector && registerList && explanation && action);
    const auto inScene = [](QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    const QRectF inspectorRect = inScene(inspector);
    const QRectF listRect = inScene(registerList);
    // The inspector ends 32 + 86 above the window's foot, the register's list inside its card 32 above it.
    EXPECT_DOUBLE_EQ(inspectorRect.bottom(), 522 - 32 - 86);
    EXPECT_LE(listRect.bottom(), 522 - 32);
    EXPECT_GT(registerList->property("contentHeight").toDouble(), registerList->height());  // forty-one rows
    EXPECT_FALSE(inspectorRect.intersects(listRect));
    // The explanation scrolls between the header and the gesture, which both stay inside the inspector.
    const QRectF explanationRect = inScene(explanation);
    const QRectF actionRect = inScene(action);
    EXPECT_GT(explanation->height(), 0);
    EXPECT_LE(explanationRect.bottom(), actionRect.top());
    EXPECT_LE(actionRect.bottom(), inspectorRect.bottom());
    picture(std::string("complete-least-size-") + appearance(GetParam()));
    EXPECT_THAT(qml.warnings(), testing::IsEmpty());
}

// However high the window, the register's list shows whole rows, at rest and scrolled to its end; the rows it
// leaves out stay below, reached by scrolling.
TEST_P(CompleteView, TheRegisterCutsNoRowInTwo)
{
    for (const QSize size : {QSize(992, 522), QSize(992, 540), QSize(1336, 782)}) {
        SCOPED_TRACE(size.height());
        open(GetParam(), size);
        finishAndSettle();
        QQuickItem* list = named(u"registerList"_s);
        ASSERT_TRUE(list && list->isVisible());
        EXPECT_GT(list->property("contentHeight").toDouble(), list->height());  // forty-one rows
        EXPECT_EQ(rowsCutByTheEdge(list), 0);
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        settleViews();
        EXPECT_GT(list->property("contentY").toDouble(), 0);
        EXPECT_EQ(rowsCutByTheEdge(list), 0);
        EXPECT_THAT(qml.warnings(), testing::IsEmpty());
        host.reset();
    }
}

// The report at the window's least height: the whole sheet inside the window, its body scrolling the rest.
TEST_P(CompleteView, AtTheLeastHeightTheReportStaysInsideTheWindow)
{
    open(GetParam(), QSize(1064, 620));
    finishAndSettle();
    page()->openReport();
    settleViews();
    QObject* sheet = V5ControlTest::find(host.get(), u"reportSheet"_s);
    ASSERT_TRUE(sheet && sheet->property("visible").toBool());
    auto* content = sheet->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(content, nullptr);
    QQuickItem* frame = content->parentItem();
    const QRectF shown = frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height()));
    EXPECT_GE(shown.top(), 0);
    EXPECT_LE(shown.bottom(), window->height());
    QQuickItem* close = named(u"reportClose"_s);
    ASSERT_NE(close, nullptr);
    EXPECT_LE(close->mapToScene(QPointF(0, close->height())).y(), window->height());
    EXPECT_THAT(qml.warnings(), testing::IsEmpty());
}

TEST_P(CompleteView, TypingSearchesArrowsMoveAndScroll)
{
    open(GetParam());
    finishAndSettle();
    V5SecurityContent* page = this->page();
    click(u"search"_s);
    for (const char letter : std::string("firewall")) QTest::keyClick(window, letter);
    settleViews();
    EXPECT_EQ(page->search(), u"firewall"_s);
    EXPECT_TRUE(shows(u"Tous 1"_s));
    EXPECT_TRUE(shows(u"Protections 1"_s));
    page->setSearch(QString());
    settleViews();
    EXPECT_TRUE(shows(u"Tous 41"_s));

    QQuickItem* list = named(u"registerList"_s);
    ASSERT_TRUE(list);
    list->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_Down);
    settleViews();
    const QString first = page->completeForView()[u"rows"_s].toList()[0].toMap()[u"id"_s].toString();
    EXPECT_EQ(page->selectedID(), first);
    EXPECT_EQ(list->property("contentY").toReal(), 0);
    for (int i = 0; i < 25; ++i) QTest::keyClick(window, Qt::Key_Down);
    settleViews();
    EXPECT_EQ(page->completeForView()[u"selectedIndex"_s].toInt(), 25);
    EXPECT_GT(list->property("contentY").toReal(), 0);  // at once: no animation under Reduce Motion
    QTest::keyClick(window, Qt::Key_Left);              // nothing
    settleViews();
    EXPECT_EQ(page->completeForView()[u"selectedIndex"_s].toInt(), 25);
    EXPECT_THAT(qml.warnings(), testing::IsEmpty());
}

TEST_P(CompleteView, TheReportsBodyScrollsAloneAndClosingKeepsTheView)
{
    open(GetParam());
    finishAndSettle();
    V5SecurityContent* page = this->page();
    page->setSearch(u"app"_s);
    page->setFilterTag(u"macOSProtections"_s);
    page->setSelectedID(u"tcc:org.exemple.app03"_s);
    // A corner far from the sheet: the page shows through the scrim, darkened by a third, never blacked out.
    const QPoint corner(4, window->height() - 4);
    const QColor bare = window->grabWindow().pixelColor(corner * window->devicePixelRatio());
    click(u"openReport"_s);
    EXPECT_TRUE(popupShown(u"reportSheet"_s));
    const QColor dimmed = window->grabWindow().pixelColor(corner * window->devicePixelRatio());
    const double kept = 1 - V5SecurityLooks::sizes()[u"scrimOpacity"_s].toDouble();
    for (const auto& [before, after] :
         {std::pair{bare.red(), dimmed.red()}, {bare.green(), dimmed.green()}, {bare.blue(), dimmed.blue()}})
        EXPECT_NEAR(after, before * kept, 3) << bare.name().toStdString() << " → " << dimmed.name().toStdString();
    QQuickItem* body = named(u"reportBody"_s);
    ASSERT_TRUE(body);
    const qreal contentHeight = body->property("contentHeight").toReal();
    EXPECT_EQ(body->height(), 340);
    EXPECT_GT(contentHeight, body->height());
    picture(std::string("report-") + appearance(GetParam()));
    const QPointF eyebrow = named(u"reportEyebrow"_s)->mapToScene({0, 0});
    const QPointF close = named(u"reportClose"_s)->mapToScene({0, 0});
    body->setProperty("contentY", contentHeight - body->height());
    settleViews();
    EXPECT_EQ(named(u"reportEyebrow"_s)->mapToScene({0, 0}), eyebrow);
    EXPECT_EQ(named(u"reportClose"_s)->mapToScene({0, 0}), close);
    picture(std::string("report-scrolled-") + appearance(GetParam()));

    click(u"reportClose"_s);
    EXPECT_FALSE(popupShown(u"reportSheet"_s));
    EXPECT_EQ(page->search(), u"app"_s);
    EXPECT_EQ(page->filterTag(), u"macOSProtections"_s);
    EXPECT_EQ(page->selectedID(), u"tcc:org.exemple.app03"_s);
    EXPECT_THAT(qml.warnings(), testing::IsEmpty());
}

// The report's standing words in colour stay readable on the sheet in both appearances; the others are the
// secondary ink.
TEST(V5SecurityLooksWords, StandingWordsReadableOnBothSurfaces)
{
    for (const char* standing : {"conform", "review", "exposed"}) {
        SCOPED_TRACE(standing);
        for (const auto& [isDark, surface] : {std::pair{false, 0xF8F7F3u}, std::pair{true, 0x15181Fu}}) {
            const QColor ink = V5SecurityLooks::standingInk(QString::fromLatin1(standing), isDark);
            const double ratio = V5Color::contrastRatio(V5Color::relativeLuminance(ink.rgb() & 0xFFFFFF),
                                                        V5Color::relativeLuminance(surface));
            EXPECT_GE(ratio, 4.5) << (isDark ? "dark" : "light");
        }
    }
    for (const bool isDark : {false, true})
        EXPECT_EQ(V5SecurityLooks::standingInk(u"listed"_s, isDark),
                  V5SecurityLooks::standingInk(u"unknown"_s, isDark));
}

INSTANTIATE_TEST_SUITE_P(Appearances, CompleteView, testing::Values(false, true),
                         [](const auto& info) { return std::string(appearance(info.param)); });
