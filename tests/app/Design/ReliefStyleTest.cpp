// The workbench relief: its two variants' strengths, which one "orvanel.theme" and the desktop give, the dome's
// geometry, and the plates drawn on the offscreen window, redrawn when the setting is written, letting clicks
// through to their content.

#include "Defaults/Defaults.h"
#include "Design/Lumeno.h"
#include "Design/ReliefStyle.h"
#include "MainWindow/WindowAppearance.h"
#include "Shell/V5DashboardRules.h"
#include "V5ControlViewsSupport.h"

#include <QQmlComponent>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <optional>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;

namespace {

// Each instance has a store of its own, so nothing written in one test or case reaches another.
// The order of the members matters: the folder must exist before its path is handed to the
// defaults, and it is removed only after they are destroyed.
struct Settings {
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
};

// Leaves out lowerFace and bevelDark, which the strengths test compares by itself. The index is
// printed on a mismatch to tell which of the three shadows differs.
void expectOpacities(const ReliefLook& look, double topLight, double bevelLight, std::array<double, 3> shadows,
                     const QColor& shade)
{
    EXPECT_DOUBLE_EQ(look.topLight, topLight);
    EXPECT_DOUBLE_EQ(look.bevelLight, bevelLight);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(look.shadows[i].opacity, shadows[i]) << i;
    EXPECT_EQ(look.shade, shade);
}

// The light variant's shade. Its bevelDark has the same three components with an alpha of 0.1.
// QColor keeps components as 16-bit integers, so equal floats compare equal after the conversion.
const QColor kBrown = QColor::fromRgbF(0.255f, 0.235f, 0.205f);

TEST(ReliefLook, DarkAndLightStrengths)
{
    const ReliefLook dark = ReliefLook::of(true);
    expectOpacities(dark, 0.12, 0.14, {0.4, 0.5, 0.4}, Qt::black);
    EXPECT_DOUBLE_EQ(dark.lowerFace, 0.2);
    EXPECT_EQ(dark.bevelDark, QColor::fromRgbF(0, 0, 0, 0.34f));

    const ReliefLook light = ReliefLook::of(false);
    expectOpacities(light, 0.65, 0.55, {0.07, 0.1, 0.07}, kBrown);
    EXPECT_DOUBLE_EQ(light.lowerFace, 0.045);
    EXPECT_EQ(light.bevelDark, QColor::fromRgbF(0.255f, 0.235f, 0.205f, 0.1f));

    // Contact, body, ambient: blur and drop are the same in both.
    for (const ReliefLook& look : {dark, light}) {
        EXPECT_EQ(look.shadows[0].blur, 2.5);
        EXPECT_EQ(look.shadows[0].y, 3);
        EXPECT_EQ(look.shadows[1].blur, 17);
        EXPECT_EQ(look.shadows[1].y, 16);
        EXPECT_EQ(look.shadows[2].blur, 29);
        EXPECT_EQ(look.shadows[2].y, 30);
    }
}

// Only the numbers 1 and 2 decide here; the other values in the table leave the choice to the
// desktop. Each case is followed through to the look, so the flag and the strengths are checked
// together.
TEST(ReliefLook, TheThemeSettingPicksTheVariantElseTheDesktopDoes)
{
    struct Case {
        const char* name;
        // Without a value the key is never written, which is a different case from a stored 0.
        std::optional<nlohmann::json> theme;
        bool desktopIsDark;
        bool dark;
    };
    // The stored type counts as well as the value: the number 2 forces dark on a light desktop,
    // while the text "2" gives light there. The number 5 is tried on both desktops, so a fixed
    // answer could not pass.
    const Case cases[] = {
        {"2 on a light desktop", 2, false, true},
        {"1 on a dark desktop", 1, true, false},
        {"absent, light", std::nullopt, false, false},
        {"absent, dark", std::nullopt, true, true},
        {"0 follows", 0, true, true},
        {"5 follows", 5, true, true},
        {"5 follows, light", 5, false, false},
        {"text follows", "sombre", true, true},
        {"text 2 follows", "2", false, false},
    };
    for (const Case& c : cases) {
        // Made anew for each case; otherwise a theme written by an earlier one would still be
        // there for the "absent" cases.
        Settings settings;
        if (c.theme) settings.defaults.setValue(V5DashboardRules::kThemeKey, *c.theme);
        const bool dark = V5DashboardRules::isDark(settings.defaults, c.desktopIsDark);
        EXPECT_EQ(dark, c.dark) << c.name;
        if (c.dark)
            expectOpacities(ReliefLook::of(dark), 0.12, 0.14, {0.4, 0.5, 0.4}, Qt::black);
        else
            expectOpacities(ReliefLook::of(dark), 0.65, 0.55, {0.07, 0.1, 0.07}, kBrown);
    }
}

// The bound on the margin is integer arithmetic: 3 * 29 / 2 is 43, so shadowExtent() must be at
// least 73.
TEST(ReliefGeometry, TheDomeEndsAtNinetyFivePercentOfTheDiagonal)
{
    // The diagonal of 300 by 400 is 500, and 0.95 * 500 = 475.
    EXPECT_DOUBLE_EQ(ReliefGeometry::domeEndRadius({300, 400}), 475);
    // Half the width across and 60 above the top edge, so the centre lies outside the plate.
    EXPECT_EQ(ReliefGeometry::domeCentre({300, 400}), QPointF(150, -60));
    EXPECT_DOUBLE_EQ(ReliefGeometry::domeEndRadius({0, 0}), 0);
    // The ambient shadow's blur and drop fit inside the painted margin.
    EXPECT_GE(ReliefGeometry::shadowExtent(), 30 + 3 * 29 / 2);
}

// ---- Drawn ----------------------------------------------------------------------------------------------------

// Three plates of radius 7, 14 and 15 on the paper ground, dark when the window's appearance is.
const QByteArray kPlates = R"(
    import QtQuick
    import Orvanel
    Window {
        id: w
        width: 760; height: 300
        required property QtObject appearance
        readonly property bool dark: w.appearance.isDark
        color: Lumeno.palette(w.dark).paper
        property int clicks: 0
        Row {
            x: 40; y: 40
            spacing: 60
            Repeater {
                model: [7, 14, 15]
                delegate: ReliefStyle {
                    required property real modelData
                    objectName: "relief" + modelData
                    width: 180; height: 140
                    radius: modelData
                    isDark: w.dark
                    MouseArea {
                        objectName: "content" + parent.radius
                        anchors.fill: parent
                        onClicked: w.clicks += 1
                    }
                }
            }
        }
    })";

// Loads the plates and shows their window. The caller owns the result and must let it go before
// the engine in `qml`, so declare the harness first. `appearance` is a required property: it has
// to be given at creation, and it must outlive the window whose bindings read it. A failed load
// returns null, and the callers then print the harness's errors.
std::unique_ptr<QObject> plates(QmlHarness& qml, QObject* appearance)
{
    QQmlComponent component(&qml.engine());
    component.setData(kPlates, QUrl(u"reliefs.qml"_s));
    std::unique_ptr<QObject> window(
        component.createWithInitialProperties({{"appearance", QVariant::fromValue(appearance)}}));
    // The cast of a null object is null too, so a failed load skips the showing.
    if (auto* quick = qobject_cast<QQuickWindow*>(window.get())) {
        quick->show();
        (void)QTest::qWaitForWindowExposed(quick);
    }
    return window;
}

// Compares channel by channel and ignores alpha. With a tolerance of 8, a red of 100 matches 108
// but not 109, however close the other two channels are.
bool nearRelief(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST(ReliefStyleView, PlatesOfRadius7_14And15InBothVariants)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        Settings settings;
        // Written before the appearance is built, since nothing in this test connects later
        // changes to it. Both variants are set explicitly, so the desktop has no say.
        settings.defaults.setWholeNumber(V5DashboardRules::kThemeKey, dark ? 2 : 1);
        WindowAppearance appearance(settings.defaults, nullptr);
        QmlHarness qml;
        const auto window = plates(qml, &appearance);
        ASSERT_TRUE(window) << qml.errors().toStdString();
        const QImage image = grab(qobject_cast<QQuickWindow*>(window.get()));
        const QColor ground = Workbench::paper().resolved(dark);
        for (const int radius : {7, 14, 15}) {
            SCOPED_TRACE(radius);
            // The name is built as in the delegate, "relief" followed by the radius.
            QQuickItem* plate = item(window.get(), u"relief"_s + QString::number(radius));
            ASSERT_TRUE(plate);
            // The plates stand 240 apart, at x = 40, 280 and 520, all at y = 40. The offsets
            // sampled below, from -30 to 190, therefore fall on rows 10 to 230 of a window 300
            // high.
            const QPointF origin = plate->mapToScene(QPointF());
            // The dome: lit near the top centre, toward reliefBottom at the foot (the lower face darkens it).
            const QColor top = pixelAt(image, origin + QPointF(90, 20));
            const QColor foot = pixelAt(image, origin + QPointF(90, 130));
            EXPECT_TRUE(nearRelief(top, Workbench::reliefTop().resolved(dark), 8)) << top.name().toStdString();
            EXPECT_LT(foot.lightness(), top.lightness());
            // The corner outside the rounded outline is not the plate's.
            const QColor corner = pixelAt(image, origin + QPointF(0.5, 0.5));
            // At radius 7 the point is 6.5 * 1.414 = 9.2 from the arc's centre, and at radius 15
            // it is 20.5, so it is outside the outline for all three plates.
            EXPECT_FALSE(nearRelief(corner, top, 3)) << corner.name().toStdString();
            // Shadows fall below the plate, darker than the ground, fading with distance.
            const QColor below = pixelAt(image, origin + QPointF(90, 146));
            // The plate is 140 high, so the two samples are 6 and 50 below its lower edge.
            const QColor further = pixelAt(image, origin + QPointF(90, 190));
            EXPECT_LT(below.lightness(), ground.lightness());
            EXPECT_LT(below.lightness(), further.lightness());
            // The shadows all drop downwards, so the ground 30 above the plate keeps its colour to
            // within 2.
            EXPECT_TRUE(nearRelief(pixelAt(image, origin + QPointF(90, -30)), ground, 2));
        }
        // A larger radius rounds more of the corner.
        const auto cornerOf = [&](int radius) {
            // The point (2, 2) is 7.07 from the arc's centre at radius 7, right at the edge, but
            // 18.4 at radius 15, well outside it.
            return pixelAt(image, item(window.get(), u"relief"_s + QString::number(radius))->mapToScene(QPointF(2, 2)));
        };
        EXPECT_NE(cornerOf(7), cornerOf(15));
        expectNoWarnings(qml);
    }
}

TEST(ReliefStyleView, WritingTheThemeRedrawsEveryReliefAtOnce)
{
    Settings settings;
    WindowAppearance appearance(settings.defaults, nullptr);  // a light desktop
    // The delegate's observer reads the theme again on a change.
    QObject::connect(&settings.defaults, &Defaults::changed, &appearance, &WindowAppearance::apply);
    QmlHarness qml;
    const auto window = plates(qml, &appearance);
    ASSERT_TRUE(window) << qml.errors().toStdString();
    auto* quick = qobject_cast<QQuickWindow*>(window.get());
    // The search starts from each plate, because the name "reliefUnder" occurs once in every one
    // of them.
    const auto unders = [&] {
        std::vector<QQuickItem*> found;
        for (const int radius : {7, 14, 15})
            found.push_back(item(item(window.get(), u"relief"_s + QString::number(radius)), u"reliefUnder"_s));
        return found;
    };
    for (QQuickItem* under : unders()) EXPECT_FALSE(under->property("isDark").toBool());
    // Taken before the theme is written, to be compared with the dark picture further down.
    const QImage light = grab(quick);

    // No events are processed between this write and the checks, so the change must have reached
    // the items by the time the call returns.
    settings.defaults.setWholeNumber(V5DashboardRules::kThemeKey, 2);
    for (QQuickItem* under : unders()) EXPECT_TRUE(under->property("isDark").toBool());
    for (QQuickItem* over : {item(item(window.get(), u"relief7"_s), u"reliefOver"_s),
                             item(item(window.get(), u"relief15"_s), u"reliefOver"_s)})
        EXPECT_TRUE(over->property("isDark").toBool());
    const QImage dark = grab(quick);
    for (const int radius : {7, 14, 15}) {
        // A change of theme moves nothing, so one point serves both pictures.
        const QPointF top = item(window.get(), u"relief"_s + QString::number(radius))->mapToScene(QPointF(90, 20));
        EXPECT_TRUE(nearRelief(pixelAt(dark, top), Workbench::reliefTop().resolved(true), 8)) << radius;
        EXPECT_TRUE(nearRelief(pixelAt(light, top), Workbench::reliefTop().resolved(false), 8)) << radius;
    }

    // Replaces the stored 2, so the plates must go back to light and not keep the last variant.
    settings.defaults.setString(V5DashboardRules::kThemeKey, "sombre");  // text follows the light desktop
    for (QQuickItem* under : unders()) EXPECT_FALSE(under->property("isDark").toBool());
    expectNoWarnings(qml);
}

// The bevel is drawn over the content, so it must not accept the mouse itself.
TEST(ReliefStyleView, AClickOverTheBevelReachesTheContent)
{
    Settings settings;
    WindowAppearance appearance(settings.defaults, nullptr);
    QmlHarness qml;
    const auto window = plates(qml, &appearance);
    ASSERT_TRUE(window) << qml.errors().toStdString();
    auto* quick = qobject_cast<QQuickWindow*>(window.get());
    QQuickItem* plate = item(window.get(), u"relief15"_s);
    // On the bevel (the 1.2-point band inside the outline), top and bottom, and in the middle.
    for (const QPointF at : {QPointF(90, 0.6), QPointF(90, 139.4), QPointF(0.6, 70), QPointF(90, 70)})
        QTest::mouseClick(quick, Qt::LeftButton, {}, plate->mapToScene(at).toPoint());
    // One for each point: a click lost on the bevel would leave the count short.
    EXPECT_EQ(window->property("clicks").toInt(), 4);
    expectNoWarnings(qml);
}

}  // namespace
