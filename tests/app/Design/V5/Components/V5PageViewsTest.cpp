/*
 * Builds QML page components through a QmlHarness, then checks their scene geometry, properties,
 * rendered pixels and reactions to the mouse. Views come either from a component's own URL or from
 * inline QML text, and the helpers then search the item tree for the parts to measure. Geometry is
 * compared in scene coordinates and pixels in device coordinates, so pixel checks scale by the
 * window's ratio. The banner tests add a V5AmorceModel over a Defaults store in a temporary
 * folder, so closing a banner can be followed from the click to the stored flag and back into a
 * new model.
 */
#include "Defaults/Defaults.h"
#include "Design/V5/Components/V5Amorce.h"
#include "Design/V5/Components/V5AmorceModel.h"
#include "Design/V5/Components/V5PageValues.h"
#include "Design/V5/V5Env.h"
#include "Design/V5/V5MotionValues.h"
#include "Design/V5/V5Type.h"
#include "QmlHarness.h"
#include "SteppedAnimations.h"
#include "V5QmlWarnings.h"

#include <QAbstractAnimation>
#include <QQmlComponent>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {
// The initial properties are set before the object completes, so its bindings first settle with
// the test's values. The component may go when this returns, because the caller owns the created
// object. When creation fails, each QML error is recorded as a test failure and the result is
// null, so callers assert on it before use.
std::unique_ptr<QObject> createInline(QmlHarness& qml, const QString& source, const QVariantMap& properties = {})
{
    QQmlComponent component(&qml.engine());
    component.setData(source.toUtf8(), QUrl(u"qrc:/v5pagetest/Inline.qml"_s));
    std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
    if (!object)
        for (const QQmlError& error : component.errors()) ADD_FAILURE() << error.toString().toStdString();
    return object;
}

// Depth first, a parent before its own children, and the first match wins. The root itself is not
// tested, only what lies below it. Hidden items are found too, which lets tests assert that
// something exists but is not visible.
QQuickItem* findItem(QQuickItem* root, const std::function<bool(QQuickItem*)>& matches)
{
    for (QQuickItem* child : root->childItems()) {
        if (matches(child)) return child;
        if (QQuickItem* found = findItem(child, matches)) return found;
    }
    return nullptr;
}

// Gives null when no descendant bears the name.
QQuickItem* byName(QQuickItem* root, const char* objectName)
{
    return findItem(root, [objectName](QQuickItem* item) { return item->objectName() == QLatin1String(objectName); });
}

// The whole text must match. An item without a `text` property reads as an empty string, so this
// is meant for non-empty texts.
QQuickItem* textItem(QQuickItem* root, const QString& text)
{
    return findItem(root, [&text](QQuickItem* item) { return item->property("text").toString() == text; });
}

// Matches on the class name in the meta-object, so subclasses count as well.
QQuickItem* ofType(QQuickItem* root, const char* className)
{
    return findItem(root, [className](QQuickItem* item) { return item->inherits(className); });
}

// The scene is that of the topmost item. The expected positions below are plain numbers because
// the view under test stands at the origin.
QRectF sceneRect(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// A colour at `alpha` over white, as the software renderer composes it (to within rounding).
QColor overWhite(QColor colour, double alpha)
{
    // For example a red of 152 at 0.10 gives 15.2 + 229.5 = 244.7, rounded to 245.
    const auto mix = [alpha](int channel) { return qRound(channel * alpha + 255 * (1 - alpha)); };
    return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

::testing::AssertionResult near(QColor actual, QColor expected, int tolerance = 2)
{
    // The channel that is furthest off decides, so one wrong channel cannot be averaged away by
    // two good ones. Alpha is not compared.
    const int worst = std::max({std::abs(actual.red() - expected.red()), std::abs(actual.green() - expected.green()),
                                std::abs(actual.blue() - expected.blue())});
    if (worst <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.name().toStdString() << " is not " << expected.name().toStdString();
}

// Shared ground for the view tests. A test keeps its views in local variables, so they are
// destroyed before TearDown runs and before the harness goes.
class V5PageViews : public testing::Test {
protected:
    // The faces must be there before any text is laid out, since heights and baselines depend on
    // them. A failure here is fatal and the test body does not run.
    void SetUp() override { ASSERT_TRUE(V5Type::installFaces()); }
    void TearDown() override
    {
        // Makes a QML warning fail the test even when its own expectations held.
        EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
    }
    QmlHarness qml;
};

// A header 900 wide whose one control is `control`.
QString headerWithControl(const QString& control)
{
    // The text is pasted in as a child of the header, so it must be a complete QML object. Giving
    // it an objectName lets byName find it afterwards.
    return u"import QtQuick\nimport Orvanel\nV5PageHeader {\n    width: 900\n    "_s + control + u"\n}\n"_s;
}
}  // namespace

TEST_F(V5PageViews, HeaderWithoutSubtitleKeepsItsMinimumHeightWithTheTitleAtTheBottom)
{
    // Only the title is given; subtitle, status and status text keep their empty defaults.
    const V5PageHeaderContent content{.title = u"Réglages"_s};
    const auto view = qml.create(u"qrc:/Orvanel/V5PageHeader.qml"_s, {{"header", QVariant::fromValue(content)}});
    ASSERT_TRUE(view) << qml.errors().toStdString();
    auto* header = qobject_cast<QQuickItem*>(view.get());
    // The row is at least 52 high, with 16 of space kept below it.
    EXPECT_DOUBLE_EQ(header->height(), 52 + 16);
    QQuickItem* title = textItem(header, u"Réglages"_s);
    ASSERT_NE(title, nullptr);
    // The title ends at 52, so it rests on the bottom of the row and the spare height is above it.
    EXPECT_NEAR(sceneRect(title).bottom(), 52, 0.01);
    EXPECT_EQ(title->property("color").value<QColor>(), QColor(0xF5, 0xF5, 0xF1));  // ink, dark by default
    EXPECT_FALSE(byName(header, "badge")->isVisible());
    EXPECT_FALSE(byName(header, "subtitle")->isVisible());
}

TEST_F(V5PageViews, HeaderShowsABadgeOnlyWithBothStatusAndWords)
{
    struct Case {
        std::optional<V5Status> status;
        std::optional<QString> words;
        bool showsBadge;
    };
    // The fourth combination, neither status nor words, is what the header test above this one
    // checks.
    const Case cases[] = {
        {V5Status::warning, u"À surveiller"_s, true},
        {V5Status::warning, std::nullopt, false},
        {std::nullopt, u"À surveiller"_s, false},
    };
    for (const Case& c : cases) {
        const V5PageHeaderContent content{.title = u"Sécurité"_s, .status = c.status, .statusText = c.words};
        const auto view = qml.create(u"qrc:/Orvanel/V5PageHeader.qml"_s, {{"header", QVariant::fromValue(content)}});
        ASSERT_TRUE(view) << qml.errors().toStdString();
        auto* header = qobject_cast<QQuickItem*>(view.get());
        QQuickItem* badge = byName(header, "badge");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->isVisible(), c.showsBadge);
        // Pixels are read only for the visible case. Rendering comes first because the window, and
        // with it the pixel ratio, is needed to place the sample.
        if (c.showsBadge) {
            const QImage image = qml.render(view.get());
            const qreal ratio = header->window()->devicePixelRatio();
            const QRectF box = sceneRect(badge);
            // The badge's sunken fill, beside the title, on the title's line.
            EXPECT_GT(box.left(), sceneRect(textItem(header, u"Sécurité"_s)).right());
            // Three in from the left edge, halfway down, falls on the fill before the words begin.
            // The scene position is multiplied by the ratio since the image is in device pixels.
            const QPoint inside((box.left() + 3) * ratio, box.center().y() * ratio);
            EXPECT_TRUE(near(image.pixelColor(inside), QColor(0x0E, 0x11, 0x16)));
        }
    }
}

TEST_F(V5PageViews, HeaderAlignsTheLastTextBaselineWithTheControlsAtTheTrailingEdge)
{
    const V5PageHeaderContent content{.title = u"Compte"_s, .subtitle = u"Ce qu’Orvanel garde de vous."_s};
    // The control's font is set to 26 pixels so that its box differs from the subtitle's: lining
    // up the tops or bottoms would not line up the baselines.
    const auto view = createInline(
        qml, headerWithControl(u"Text { objectName: \"control\"; text: \"Contrôle\"; font.pixelSize: 26 }"_s),
        {{"header", QVariant::fromValue(content)}});
    ASSERT_TRUE(view);
    auto* header = qobject_cast<QQuickItem*>(view.get());
    QQuickItem* control = byName(header, "control");
    QQuickItem* subtitle = textItem(header, u"Ce qu’Orvanel garde de vous."_s);
    QQuickItem* title = textItem(header, u"Compte"_s);
    ASSERT_TRUE(control && subtitle && title);
    EXPECT_TRUE(subtitle->isVisible());
    EXPECT_EQ(subtitle->property("color").value<QColor>(), QColor(0xB0, 0xB5, 0xBF));  // ink2
    // baselineOffset is counted from an item's own top, so the scene top is added before the two
    // items are compared.
    const double subtitleBaseline = sceneRect(subtitle).top() + subtitle->baselineOffset();
    const double controlBaseline = sceneRect(control).top() + control->baselineOffset();
    EXPECT_NEAR(subtitleBaseline, controlBaseline, 0.01);
    // The control ends flush with the header's 900 width, with no inset of its own.
    EXPECT_NEAR(sceneRect(control).right(), 900, 0.01);
    EXPECT_NEAR(sceneRect(subtitle).top() - sceneRect(title).bottom(), 4, 0.01);
    // The taller control reaches the bottom of the row; 16 of space stays below it.
    EXPECT_NEAR(header->height() - sceneRect(control).bottom(), 16, 0.01);
    // A lower bound only, because a tall control may push the row beyond its minimum of 52.
    EXPECT_GE(header->height(), 52 + 16);
}

TEST_F(V5PageViews, HeaderControlWithoutTextStandsOnTheBaseline)
{
    const V5PageHeaderContent content{.title = u"Compte"_s};
    // A plain Rectangle has a baselineOffset of 0. Aligned by that value it would hang below the
    // baseline, so the header has to use its bottom edge instead.
    const auto view =
        createInline(qml, headerWithControl(u"Rectangle { objectName: \"control\"; width: 40; height: 30 }"_s),
                     {{"header", QVariant::fromValue(content)}});
    ASSERT_TRUE(view);
    auto* header = qobject_cast<QQuickItem*>(view.get());
    QQuickItem* control = byName(header, "control");
    QQuickItem* title = textItem(header, u"Compte"_s);
    ASSERT_TRUE(control && title);
    EXPECT_NEAR(sceneRect(control).bottom(), sceneRect(title).top() + title->baselineOffset(), 0.01);
    // A control 30 high standing on the title's baseline fits in the minimum row, so the height
    // does not grow.
    EXPECT_DOUBLE_EQ(header->height(), 52 + 16);
}

TEST_F(V5PageViews, ScaffoldInsetsAndColumnWidth)
{
    // The blocks take 200 + 12 + 400 = 612 in a frame of 300, so the content has to scroll. Both
    // bind their width to columnWidth and therefore show what the scaffold works out.
    const QString source = uR"(
import QtQuick
import Orvanel
V5PageScaffold {
    id: scaffold
    width: 1100
    height: 300
    espacement: 12
    Rectangle { objectName: "first"; width: scaffold.columnWidth; height: 200 }
    Rectangle { objectName: "last"; width: scaffold.columnWidth; height: 400 }
}
)"_s;
    // `top` and `bottom` are the expected insets for the given `profil` and `reserveFAB`.
    struct Case {
        const char* name;
        int profil;
        bool reserveFAB;
        double top, bottom;
    };
    const Case cases[] = {
        {"monitoring_with_button", int(V5PageLooks::Profil::Monitoring), true, 32, 94},
        {"utility_without_button", int(V5PageLooks::Profil::Utilitaire), false, 12, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = createInline(qml, source, {{"profil", c.profil}, {"reserveFAB", c.reserveFAB}});
        ASSERT_TRUE(view);
        auto* scaffold = qobject_cast<QQuickItem*>(view.get());
        QQuickItem* first = byName(scaffold, "first");
        QQuickItem* last = byName(scaffold, "last");
        ASSERT_TRUE(first && last);
        // 1100 less a margin of 32 on each side.
        EXPECT_DOUBLE_EQ(first->width(), 1036);
        EXPECT_DOUBLE_EQ(sceneRect(first).left(), 32);
        EXPECT_DOUBLE_EQ(sceneRect(first).top(), c.top);
        EXPECT_DOUBLE_EQ(sceneRect(last).top() - sceneRect(first).bottom(), 12);
        // Scrolled to the end, the last block ends the bottom inset above the bottom of the frame.
        auto* flickable = scaffold->property("flickable").value<QQuickItem*>();
        ASSERT_NE(flickable, nullptr);
        // The content height less the visible height is the furthest scroll position, where the
        // bottom inset comes into view.
        flickable->setProperty("contentY", flickable->property("contentHeight").toDouble() - flickable->height());
        EXPECT_DOUBLE_EQ(scaffold->height() - scaffold->mapRectFromItem(last, last->boundingRect()).bottom(), c.bottom);
        // Narrower than its two margins, the column gets no width, never a negative one.
        scaffold->setWidth(40);
        // 40 - 2 * 32 would be -24, which has to be held at 0.
        EXPECT_DOUBLE_EQ(first->width(), 0);
    }
}

TEST_F(V5PageViews, RowPlacesBlocksSideBySideOrStacked)
{
    // The row hands out `widths` and the blocks bind to them, so a block is sized by the row but
    // keeps its own height.
    const QString source = uR"(
import QtQuick
import Orvanel
V5Row {
    id: row
    spans: [8, 4]
    Rectangle { objectName: "a"; width: row.widths[0]; height: 120 }
    Rectangle { objectName: "b"; width: row.widths[1]; height: 60 }
}
)"_s;
    struct Case {
        const char* name;
        double available;
        bool collapses;
        QRectF a, b;
    };
    // Side by side, the spans share what is left after a gap of 16: 1036 - 16 = 1020, of which
    // 8/12 is 680 and 4/12 is 340, and the second block starts at 680 + 16 = 696. Stacked, each
    // block takes the full width and the second starts at 120 + 16 = 136. With collapsing off, 416
    // leaves 400 to share, so the widths are 266.67 and 133.33.
    const Case cases[] = {
        {"side_by_side", 1036, true, {0, 0, 680, 120}, {696, 0, 340, 60}},
        {"stacked_below_820", 816, true, {0, 0, 816, 120}, {0, 136, 816, 60}},
        {"never_stacks_when_not_collapsing",
         416,
         false,
         {0, 0, 266.6666666666667, 120},
         {282.6666666666667, 0, 133.33333333333334, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = createInline(qml, source, {{"available", c.available}, {"collapses", c.collapses}});
        ASSERT_TRUE(view);
        auto* row = qobject_cast<QQuickItem*>(view.get());
        QQuickItem* a = byName(row, "a");
        QQuickItem* b = byName(row, "b");
        ASSERT_TRUE(a && b);
        for (const auto& [item, expected] : {std::pair{a, c.a}, std::pair{b, c.b}}) {
            // Heights are fixed in the QML text, so position and width are what the row decides.
            // The small tolerance is for widths in thirds.
            const QRectF actual(item->x(), item->y(), item->width(), item->height());
            EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
            EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
            EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
        }
    }
}

TEST_F(V5PageViews, BannerDrawsTheToneWithAHairlineAndWrapsUnderItself)
{
    const V5Tone tone = V5Accent::tone(V5Accent::Domain::startup);
    const QString texte = *V5Amorce::texte(V5Accent::Domain::startup);
    const auto view = qml.create(u"qrc:/Orvanel/V5AmorceView.qml"_s,
                                 {{"texte", texte}, {"tone", QVariant::fromValue(V5ToneValue{tone})}});
    ASSERT_TRUE(view) << qml.errors().toStdString();
    auto* banner = qobject_cast<QQuickItem*>(view.get());
    // Views start dark, as the header test shows, so the light appearance is set before any colour
    // is read.
    V5Env::of(banner)->setV5IsDark(false);
    // Narrow enough to wrap the sentence, which the line count below confirms. On a single line,
    // "at the top" and "centred" would be hard to tell apart.
    banner->setWidth(360);
    QQuickItem* sentence = textItem(banner, texte);
    QQuickItem* mark = ofType(banner, "V5BrandMark");
    QQuickItem* close = findItem(banner, [](QQuickItem* item) { return item->inherits("QQuickAbstractButton"); });
    ASSERT_TRUE(sentence && mark && close);
    EXPECT_GT(sentence->property("lineCount").toInt(), 1);
    // The text alone sets the height, with 24 of padding in total; the mark and the button do not
    // add to it.
    EXPECT_DOUBLE_EQ(banner->height(), sentence->height() + 24);
    // The mark (1 below the text's top) and the close button stay at the top of a wrapped text.
    EXPECT_DOUBLE_EQ(sceneRect(mark).top() - sceneRect(sentence).top(), 1);
    EXPECT_DOUBLE_EQ(sceneRect(close).top(), sceneRect(sentence).top());
    EXPECT_DOUBLE_EQ(sceneRect(mark).left(), 14);
    // The leading margin, the mark's width and the gap after it: 46.
    EXPECT_DOUBLE_EQ(sceneRect(sentence).left(), 14 + 20 + 12);
    EXPECT_DOUBLE_EQ(360 - sceneRect(close).right(), 14);
    EXPECT_DOUBLE_EQ(sceneRect(close).width(), 20);
    EXPECT_EQ(sentence->property("color").value<QColor>(), QColor(0x15, 0x17, 0x1A));  // ink, light

    const QImage image = qml.render(view.get());
    const qreal ratio = banner->window()->devicePixelRatio();
    // Later samples assume this scale. If the image had another size they would read the wrong
    // places, so the test stops here.
    ASSERT_EQ(image.width(), qRound(360 * ratio));
    // Halfway down, the left edge is straight, clear of the corners.
    const int middle = qRound(banner->height() / 2 * ratio);
    // One device pixel of border at the left edge, then the fill: the tone at 0.22 laid over the tone at 0.10, over
    // white, then the tone at 0.10 alone.
    EXPECT_TRUE(near(image.pixelColor(0, middle), overWhite(QColor(0x985600), 1 - (1 - 0.22) * (1 - 0.10))));
    // Over white this is about (245, 238, 230). The edge pixel before it combines to an alpha of 1
    // - 0.78 * 0.90 = 0.298, about (224, 205, 179), so the two stay well apart at a tolerance of
    // 2.
    EXPECT_TRUE(near(image.pixelColor(1, middle), overWhite(QColor(0x985600), 0.10)));
    // The brand mark is drawn: its lower face is the warm face colour, not the banner's fill.
    const QPointF face = sceneRect(mark).topLeft() + QPointF(6, 16);
    // Even with the wider tolerance of 12 the face cannot be confused with the fill: its blue is
    // 19, where the fill's is about 230.
    EXPECT_TRUE(near(image.pixelColor((face * ratio).toPoint()), QColor(0xDD8A13), 12));
    // The group's name puts a fixed introduction before the sentence, so the text is announced
    // with its purpose.
    EXPECT_EQ(qml.evaluate(banner, u"Accessible.name"_s).toString(), u"À propos de cette page : "_s + texte);
    EXPECT_FALSE(qml.evaluate(sentence, u"Accessible.ignored"_s).toBool());  // the group keeps its children
    EXPECT_EQ(qml.evaluate(close, u"Accessible.name"_s).toString(), u"Fermer cette présentation"_s);
    EXPECT_EQ(qml.evaluate(close, u"Accessible.description"_s).toString(), u"Ne plus afficher"_s);
}

TEST_F(V5PageViews, CloseButtonTakesTheClickThroughItsToolTipLayer)
{
    const auto view =
        qml.create(u"qrc:/Orvanel/V5AmorceView.qml"_s,
                   {{"texte", u"Ce qu’Orvanel garde de vous."_s},
                    {"tone", QVariant::fromValue(V5ToneValue{V5Accent::tone(V5Accent::Domain::account)})}});
    ASSERT_TRUE(view) << qml.errors().toStdString();
    auto* banner = qobject_cast<QQuickItem*>(view.get());
    banner->setWidth(480);
    qml.render(view.get());  // gives the banner a window
    QQuickItem* close = findItem(banner, [](QQuickItem* item) { return item->inherits("QQuickAbstractButton"); });
    // The banner has a `texte` property too, but findItem does not test the root it is given, so
    // this finds the layer inside the banner.
    QQuickItem* aide = findItem(banner, [](QQuickItem* item) { return item->property("texte").isValid(); });
    ASSERT_TRUE(close && aide);
    EXPECT_EQ(aide->property("texte").toString(), u"Ne plus afficher"_s);
    EXPECT_EQ(sceneRect(aide), sceneRect(close));  // laid over the whole button
    // The banner is held as a plain QQuickItem, so the signal is looked up by its name at run
    // time.
    QSignalSpy fermer(banner, SIGNAL(fermer()));
    const QPoint centre = sceneRect(close).center().toPoint();
    // Puts the pointer outside the button first, so that the next move is a real entry and sets
    // `hovered`.
    QTest::mouseMove(banner->window(), QPoint(2, 2));
    QTest::mouseMove(banner->window(), centre);
    EXPECT_TRUE(aide->property("hovered").toBool());  // the tool tip opens after the usual delay
    EXPECT_EQ(qml.evaluate(aide, u"ToolTip.text"_s).toString(), u"Ne plus afficher"_s);
    QTest::mouseClick(banner->window(), Qt::LeftButton, {}, centre);
    // The layer covers the button entirely and sees the hover, yet the press must still reach the
    // button beneath it.
    EXPECT_EQ(fermer.count(), 1);
    // Its corner counts too: the whole 20-point box is the hit shape.
    QTest::mouseClick(banner->window(), Qt::LeftButton, {}, sceneRect(close).topLeft().toPoint() + QPoint(1, 1));
    EXPECT_EQ(fermer.count(), 2);
    // Three to the left of the box is outside it, so the count stays at 2.
    QTest::mouseClick(banner->window(), Qt::LeftButton, {}, sceneRect(close).topLeft().toPoint() - QPoint(3, 0));
    EXPECT_EQ(fermer.count(), 2);
}

namespace {
// The inner rectangle fills the area that the modifier leaves to the page, so its top shows how
// far the banner pushes the content down. The model arrives through the `amorce` property at
// creation.
const QString kPageWithBanner = uR"(
import QtQuick
import Orvanel
V5AmorceModifier {
    width: 900
    height: 600
    Rectangle { objectName: "page"; anchors.fill: parent; color: "transparent" }
}
)"_s;

// Adds a store on disk of its own to the view fixture, so flags written by one test are not seen
// by another.
class V5AmorceViews : public V5PageViews {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from that function only, and this one goes on.
        // The test body is still skipped, since any fatal failure during set-up prevents it.
        V5PageViews::SetUp();
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override
    {
        // The setting lives in a shared instance that outlasts the test, so it is put back here,
        // where it also runs after a failed test.
        V5MotionValues::instance()->setReduce(false);
        V5PageViews::TearDown();
    }
    // Motion is set before the view exists, so its first state already follows it. The view
    // receives a bare pointer to the model, so the model has to outlive it; tests declare the
    // model first for that reason.
    std::unique_ptr<QObject> page(V5AmorceModel& model, bool reduceMotion)
    {
        V5MotionValues::instance()->setReduce(reduceMotion);
        return createInline(qml, kPageWithBanner, {{"amorce", QVariant::fromValue(&model)}});
    }
    // The banner is recognised by its `look` property, being the first item below the page that
    // has one.
    static QQuickItem* banner(QObject* page)
    {
        return findItem(qobject_cast<QQuickItem*>(page),
                        [](QQuickItem* item) { return item->property("look").isValid(); });
    }
    // The banner's parent is the item that is hidden, faded and collapsed, so visibility, opacity
    // and height are read there. It needs a banner to be present.
    static QQuickItem* slotOf(QObject* page) { return banner(page)->parentItem(); }
    // Declared before `defaults`, which takes its path while being built and is destroyed before
    // the folder is removed.
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
};
}  // namespace

TEST_F(V5AmorceViews, AFreshInstallationShowsEachPageItsOwnBanner)
{
    V5AmorceModel model(defaults);
    // With motion reduced, a change of page lands at once and the geometry can be read straight
    // after setDomaine.
    const auto view = page(model, true);
    ASSERT_TRUE(view);
    for (const V5Accent::Domain domaine : V5Accent::kAllDomains) {
        // One view serves the whole loop, so each turn also checks that a banner already on screen
        // takes the next page's text and colours.
        model.setDomaine(V5Accent::toString(domaine));
        SCOPED_TRACE(V5Accent::toString(domaine).toStdString());
        QQuickItem* bannerItem = banner(view.get());
        ASSERT_NE(bannerItem, nullptr);
        EXPECT_TRUE(slotOf(view.get())->isVisible());
        EXPECT_TRUE(QmlHarness::showsText(view.get(), *V5Amorce::texte(domaine)));
        QQuickItem* background = ofType(bannerItem, "V5Shape");
        ASSERT_NE(background, nullptr);
        // `true` asks for the dark colours, which is the appearance a view has when none is set.
        EXPECT_EQ(background->property("fill").value<QColor>(), V5Amorce::fill(V5Accent::tone(domaine), true));
        EXPECT_EQ(background->property("stroke").value<QColor>(), V5Amorce::border(V5Accent::tone(domaine), true));
        // 32 on each side of the page, 12 above.
        EXPECT_DOUBLE_EQ(sceneRect(bannerItem).left(), 32);
        EXPECT_DOUBLE_EQ(sceneRect(bannerItem).right(), 900 - 32);
        EXPECT_DOUBLE_EQ(sceneRect(bannerItem).top(), 12);
        // The page begins exactly where the banner ends, with no gap between them.
        EXPECT_DOUBLE_EQ(sceneRect(byName(qobject_cast<QQuickItem*>(view.get()), "page")).top(),
                         sceneRect(bannerItem).bottom());
    }
}

TEST_F(V5AmorceViews, ClosingWritesTheFlagAndUnderReduceMotionHidesAtOnce)
{
    V5AmorceModel model(defaults);
    model.setDomaine(u"processes"_s);
    const auto view = page(model, true);
    ASSERT_TRUE(view);
    // The click below needs a window, which rendering provides.
    qml.render(view.get());
    QQuickItem* close =
        findItem(banner(view.get()), [](QQuickItem* item) { return item->inherits("QQuickAbstractButton"); });
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close->window(), Qt::LeftButton, {}, sceneRect(close).center().toPoint());
    // The key ends in the page's raw value, so each page has a flag of its own.
    EXPECT_EQ(defaults.boolValue("orvanel.amorce.processes"), true);
    EXPECT_FALSE(model.showsBanner());
    EXPECT_FALSE(slotOf(view.get())->isVisible());
    EXPECT_DOUBLE_EQ(slotOf(view.get())->height(), 0);
    // The 12 above the banner goes with it, so the page returns to the very top.
    EXPECT_DOUBLE_EQ(sceneRect(byName(qobject_cast<QQuickItem*>(view.get()), "page")).top(), 0);
    // Another page keeps its banner; coming back to this one shows none.
    model.setDomaine(u"storage"_s);
    EXPECT_TRUE(slotOf(view.get())->isVisible());
    model.setDomaine(u"processes"_s);
    EXPECT_FALSE(slotOf(view.get())->isVisible());
    // A later launch reads the flag from the store.
    V5AmorceModel relaunched(defaults);
    // The second model shares nothing with the first but the store, so what it knows of the
    // closing comes from the written flag.
    relaunched.setDomaine(u"processes"_s);
    EXPECT_FALSE(relaunched.showsBanner());
    EXPECT_TRUE(relaunched.dejaVue());
}

TEST_F(V5AmorceViews, ClosingFadesTheBannerAndMovesTheContentUp)
{
    V5AmorceModel model(defaults);
    model.setDomaine(u"overview"_s);
    const auto view = page(model, false);
    ASSERT_TRUE(view);
    qml.render(view.get());
    // Takes over the animation clock before the banner is closed, so the fade advances only by the
    // steps given here.
    SteppedAnimations driver;
    QQuickItem* slot = slotOf(view.get());
    const double shownHeight = slot->height();
    model.fermer();
    EXPECT_EQ(defaults.boolValue("orvanel.amorce.overview"), true);  // written before the fade
    // Partway through, opacity and height must both lie strictly between their ends, which shows
    // that they move together.
    driver.step(150);
    EXPECT_GT(slot->opacity(), 0.0);
    EXPECT_LT(slot->opacity(), 1.0);
    EXPECT_GT(slot->height(), 0.0);
    EXPECT_LT(slot->height(), shownHeight);
    // That makes 350 in all, by which time both have reached zero.
    driver.step(200);
    EXPECT_DOUBLE_EQ(slot->opacity(), 0.0);
    EXPECT_DOUBLE_EQ(slot->height(), 0.0);
    // Choosing a page whose banner was seen does not fade: the banner is gone at once.
    model.setDomaine(u"security"_s);
    // No step was made since the page changed, so full opacity means the banner came back without
    // an animation.
    EXPECT_DOUBLE_EQ(slot->opacity(), 1.0);
    // The flag is written straight to the store behind the model's back; the model has to find it
    // when the page is chosen.
    V5Amorce::marquerVue(defaults, V5Accent::Domain::storage);
    model.setDomaine(u"storage"_s);
    EXPECT_DOUBLE_EQ(slot->opacity(), 0.0);
    EXPECT_DOUBLE_EQ(slot->height(), 0.0);
}

TEST(V5AmorceModel, UnknownPageShowsNothingAndCloseDoesNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Defaults defaults(Defaults::kStandardSuite, folder.path().toStdString());
    V5AmorceModel model(defaults);
    model.setDomaine(u"Overview"_s);  // raw values are exact
    EXPECT_FALSE(model.showsBanner());
    // An unknown value is not kept: the page reads back as empty.
    EXPECT_EQ(model.domaine(), QString());
    model.fermer();
    // Closing with no page chosen must leave the store without a single key.
    EXPECT_TRUE(defaults.keys().empty());
    QSignalSpy shows(&model, &V5AmorceModel::showsBannerChanged);
    model.setDomaine(u"account"_s);
    EXPECT_TRUE(model.showsBanner());
    // Going from no banner to a banner is one change and gives one signal.
    EXPECT_EQ(shows.count(), 1);
}
