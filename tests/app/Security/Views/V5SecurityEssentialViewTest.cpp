// The essential perspective on the offscreen window, light and dark, at three widths before and after a scan: a
// tab moves the stage, a tile opens its detail and "Refermer" closes it (Reduce Motion forced: every fold lands at
// once), and the rows of a detail are drawn; without a QML warning.

#include "Design/V5/V5Color.h"
#include "Design/V5/V5MotionValues.h"
#include "V5SecurityViewSupport.h"

#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace V5SecurityTest;
using V5ControlTest::centreOf;

namespace {

class EssentialView : public testing::TestWithParam<bool>, public ViewFixture {
protected:
    EssentialView()
    {
        V5MotionValues::instance()->setReduce(true);
        probes->answer({.checks = checks({{HygieneCheck::ID::firewall, HygieneCheck::State::attention},
                                          {HygieneCheck::ID::sip, HygieneCheck::State::unknown}}),
                        .ledger = {.grants = {TCCGrant{.client = u"org.exemple.visio"_s,
                                                       .accesses = {{TCCService::camera, TCCAuthValue::granted},
                                                                    {TCCService::microphone, TCCAuthValue::granted}}}},
                                   .isReadable = true},
                        .ports = {.readable = true}});
    }
    ~EssentialView() override { V5MotionValues::instance()->setReduce(false); }
    void click(QQuickItem* target)
    {
        ASSERT_TRUE(target);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(target));
        settleViews();
    }
    // Brings an item of the scrolling perspective into view before it is clicked.
    void reveal(QQuickItem* target)
    {
        QQuickItem* flick = named(u"essentialPerspective"_s);
        const qreal y = target->mapToItem(flick, QPointF(0, 0)).y();
        flick->setProperty("contentY", std::max(0.0, flick->property("contentY").toReal() + y - 80));
        settleViews();
    }
};

}  // namespace

TEST_P(EssentialView, ThreeWidthsBeforeAndAfterAScan)
{
    bool first = true;  // the later showings have the first one's scan
    for (const int width : {1180, 900, 700}) {
        SCOPED_TRACE(width);
        probes->hold("protections");
        model.scan();
        probes->waitUntilHeld();
        open(GetParam(), QSize(width, 900));
        EXPECT_EQ(named(u"signatureLoading"_s)->isVisible(), first);
        EXPECT_EQ(named(u"signatureBadge"_s)->property("text").toString(), u"analyse"_s);  // a check runs
        picture("essential-" + std::to_string(width) + "-scanning-" + appearance(GetParam()));
        probes->release();
        finishAndSettle();
        EXPECT_TRUE(named(u"signaturePanels"_s)->isVisible());
        EXPECT_TRUE(named(u"stage"_s)->isVisible());
        EXPECT_TRUE(named(u"tab-posture"_s));
        picture("essential-" + std::to_string(width) + "-scanned-" + appearance(GetParam()));
        EXPECT_THAT(qml.warnings(), testing::IsEmpty());
        host.reset();
        first = false;
    }
}

TEST_P(EssentialView, ATabMovesTheStageATileOpensItsDetail)
{
    open(GetParam(), QSize(1180, 900));
    finishAndSettle();
    V5SecurityContent* page = this->page();
    EXPECT_EQ(named(u"stageKicker"_s)->property("text").toString(), u"PROTECTIONS SYSTÈME · À EXAMINER"_s);
    EXPECT_TRUE(named(u"desk-check:firewall"_s));

    click(named(u"tab-privacy"_s));
    EXPECT_EQ(page->openedDomain(), V5SecurityDomain::privacy);
    EXPECT_TRUE(named(u"stageKicker"_s)->property("text").toString().startsWith(u"QUI PEUT VOUS VOIR"_s));

    QQuickItem* tile = nullptr;
    for (const QVariant& each : page->essentialForView()[u"stage"_s].toMap()[u"tiles"_s].toList())
        if (each.toMap()[u"hasDetail"_s].toBool()) tile = named(u"tile-"_s + each.toMap()[u"key"_s].toString());
    ASSERT_TRUE(tile);
    reveal(tile);
    click(tile);
    EXPECT_TRUE(page->openFact().has_value());
    EXPECT_TRUE(named(u"detailPanel"_s)->isVisible());
    EXPECT_EQ(named(u"detailPanel"_s)->opacity(), 1.0);  // at once under Reduce Motion
    picture(std::string("essential-detail-") + appearance(GetParam()));
    reveal(named(u"closeDetail"_s));
    click(named(u"closeDetail"_s));
    EXPECT_FALSE(page->openFact());
    EXPECT_FALSE(named(u"detailPanel"_s)->isVisible());
    EXPECT_THAT(qml.warnings(), testing::IsEmpty());
}

// "Vérifier une app…" is a live button: its label stands out from the coloured matter it lies on as much as a text
// must (4.5:1), so it does not read as a greyed one.
TEST_P(EssentialView, TheInspectButtonReadsAsLive)
{
    model.scan();
    finishScan();
    open(GetParam(), QSize(1064, 620));
    QQuickItem* button = named(u"actionBar-inspect"_s);
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    QQuickItem* label = V5ControlTest::item(button, u"actionBarLabel"_s);
    ASSERT_TRUE(label);
    const QImage shot = window->grabWindow();
    // The matter just left of the button, inside the bar.
    const QPointF beside = button->mapToScene(QPointF(-4, button->height() / 2));
    const QColor matter = shot.pixelColor(beside.toPoint() * shot.devicePixelRatio());
    const QColor ink = label->property("color").value<QColor>();
    const double ratio = V5Color::contrastRatio(V5Color::relativeLuminance(ink.rgb() & 0xFFFFFF),
                                                V5Color::relativeLuminance(matter.rgb() & 0xFFFFFF));
    EXPECT_GE(ratio, 4.5) << ink.name().toStdString() << " on " << matter.name().toStdString();
    picture(std::string("essential-inspect-") + appearance(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Appearances, EssentialView, testing::Values(false, true),
                         [](const auto& info) { return std::string(appearance(info.param)); });
