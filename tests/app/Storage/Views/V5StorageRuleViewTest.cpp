// The disk rule and the safety dots on the offscreen window: each form rendered light and dark without a QML
// warning, and the pointer's focus on segments and legend entries (dimming, the box above the families tier,
// leaving, Reduce Motion). Pictures for review go to ORVANEL_SHOTS_DIR when it is set.

#include "Storage/Views/V5StorageBand.h"
#include "Storage/Views/V5StorageRuleLooks.h"
#include "V5ControlViewsSupport.h"

#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;

namespace {

// Loads a QML host window, feeds it bands and volume sizes, and reads the resulting items back by
// object name. Each test builds its own Rule, opens it, then changes properties or moves the
// pointer and lets the scene settle before checking. Tests that depend on motion fix the motion
// setting, and where needed the animation clock, before opening the window. Expected widths follow
// from a rule 600 wide and a volume of 500 GB. The check for QML warnings comes last where it is
// made, so it covers everything the test did.
constexpr std::int64_t G = 1'000'000'000;

QString hostUrl()
{
    // The literals join at compile time, so the source directory is fixed in the binary and the
    // QML host must still be there when the tests run.
    return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Storage/Views/StorageRuleHost.qml");
}

V5StorageBand band(const char* id, const QString& label, std::int64_t bytes, int rang)
{
    V5StorageBand b;
    b.id = QString::fromLatin1(id);
    b.label = label;
    b.bytes = bytes;
    b.rang = rang;
    // All named bands share one tone: these tests look at widths, opacities and texts, not at the
    // colour of a segment.
    b.tone = V5Tone{0x6F6A21, 0xB5AD4C};
    return b;
}

// Four families, one with tallies and parts, a name that looks like markup, then the system's share.
QList<V5StorageBand> familyBands(bool overlap = false)
{
    // The five bands add up to 120 + 60 + 30 + 20 + 70 = 300 GB, the used size that Rule::open
    // sets, so the families fill exactly the used part. Change one and the other must follow.
    V5StorageBand media = band("media", u"Photos, vidéos, musique"_s, 120 * G, 0);
    media.kinds = {{StorageFileKind::video, 80 * G, 12}, {StorageFileKind::image, 30 * G, 4000}};
    // The tags belong to the folder's name. The boxOpen case looks for them as visible text, which
    // fails if the box treats the name as rich text.
    media.parts = {{"Vidéos", 80 * G, "/home/al/Vidéos", true}, {"<b>Images</b>", 40 * G, "/home/al/Images", true}};
    QList<V5StorageBand> bands{media, band("docs", u"Documents et Bureau"_s, 60 * G, 1),
                               band("apps", u"Applications"_s, 30 * G, 2),
                               band("library", u"Données d’applications"_s, 20 * G, 3)};
    V5StorageBand system;
    system.id = u"unnamed"_s;
    system.label = u"Système"_s;
    system.kind = V5StorageBand::Kind::unnamed;
    system.bytes = 70 * G;
    bands << system;
    // Halving drawnBytes makes it differ from bytes, which is what brings up the overlap note. The
    // unnamed band keeps its size because it is not a measured folder.
    if (overlap)
        for (V5StorageBand& b : bands)
            if (b.kind == V5StorageBand::Kind::named) b.drawnBytes = b.bytes / 2;
    return bands;
}

// Members are destroyed in reverse order, so the host goes before the harness that created it. The
// window pointer owns nothing: it is the host itself seen as a window, and becomes invalid with
// it.
struct Rule {
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;

    // If the host cannot be created or is not a window, the pointer stays null and nothing is
    // settled. Tests therefore assert on it, printing the QML errors, before they touch an item.
    void open(bool isDark, QVariantMap properties = {})
    {
        // These inserts replace whatever the caller passed under the same names; only the bands
        // can be chosen. A test that needs other sizes has to set them on the host after opening.
        // Sizes travel as doubles because 500 billion does not fit a 32-bit integer.
        properties.insert(u"isDark"_s, isDark);
        properties.insert(u"total"_s, double(500 * G));
        properties.insert(u"used"_s, double(300 * G));
        properties.insert(u"free"_s, double(200 * G));
        properties.insert(u"recoverable"_s, double(12 * G));
        if (!properties.contains(u"bands"_s)) properties.insert(u"bands"_s, QVariant::fromValue(familyBands()));
        host = qml.create(hostUrl(), properties);
        window = qobject_cast<QQuickWindow*>(host.get());
        if (window) settle();
    }
    void settle()
    {
        // Handling one event can post another, such as a deferred update, so a single pass may
        // stop halfway. The grab then forces a frame, which brings layout and polish up to date
        // before geometry is read.
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        window->grabWindow();
    }
    QQuickItem* named(const QString& name) const { return item(window, name); }
    QObject* rule() const { return find(window, u"rule"_s); }
    void hover(const QString& name)
    {
        // The target is the item's centre at the time of the call, so the layout must have settled
        // already. Settling again delivers the move and lets the bindings on the focus react.
        QTest::mouseMove(window, centreOf(named(name)));
        settle();
    }
    void shoot(const QString& name)
    {
        const QByteArray dir = qgetenv("ORVANEL_SHOTS_DIR");
        if (dir.isEmpty()) return;
        QmlHarness::writePng(grab(window),
                             std::filesystem::path(dir.toStdString()) /
                                 (name.toStdString() + "@" + std::to_string(int(window->devicePixelRatio())) + ".png"));
    }
};

// ---- Rendering --------------------------------------------------------------------------------------------------

struct RenderCase {
    const char* name;
    bool overlap;
    bool progress;
    // Stands for a disk with no figures yet: sizes of 0 and no bands.
    bool noSample;
    bool boxOpen;
    std::vector<QString> texts;  // shown
    std::vector<QString> absent;
};

const RenderCase kRenderCases[] = {
    {"bothBandKinds",
     false,
     false,
     false,
     false,
     {u"CE QUE LE DISQUE CONTIENT — occupé, puis libre"_s, u"DE QUOI L'OCCUPÉ EST FAIT"_s,
      u"12 Go récupérables sans risque"_s, u"Photos, vidéos, musique"_s, u"Système"_s},
     {u"Mesure des dossiers"_s}},
    {"overlapNote",
     true,
     false,
     false,
     false,
     {u"Les dossiers mesurés pèsent ensemble plus que ce que le disque déclare occupé : certains fichiers "
      u"appartiennent à deux endroits à la fois. Les proportions ci-dessus restent justes, leur somme non."_s},
     {}},
    {"measurementRunning",
     false,
     true,
     false,
     false,
     {u"Mesure de Données d’applications"_s, u"La composition va encore changer."_s},
     {}},
    {"noSample", false, false, true, false, {u"DE QUOI L'OCCUPÉ EST FAIT"_s}, {u"12 Go récupérables sans risque"_s}},
    {"boxOpen", false, false, false, true, {u"Vidéos"_s, u"<b>Images</b>"_s, u"Principaux dossiers"_s}, {}},
};

class StorageRuleRender : public testing::TestWithParam<std::tuple<RenderCase, bool>> {};

TEST_P(StorageRuleRender, DrawsWithoutWarning)
{
    // Five forms, each in light and dark, make ten tests, and all go through the same steps with
    // only the flags choosing the extra ones.
    const auto& [c, isDark] = GetParam();
    MotionSetting motion(true);  // the box shows at once
    Rule rule;
    QVariantMap properties;
    properties.insert(u"bands"_s, QVariant::fromValue(familyBands(c.overlap)));
    if (c.progress)
        properties.insert(u"progress"_s, QVariant::fromValue(V5LoadProgress{
                                             .done = 3, .total = 7, .current = u"Données d’applications"_s}));
    rule.open(isDark, properties);
    ASSERT_TRUE(rule.window) << rule.qml.errors().toStdString();
    if (c.noSample) {
        // Rule::open fixes the sizes, so the missing sample is made afterwards on the live window.
        // This also checks that the rule can go from figures back to none: no used part, no
        // bracket, no warning.
        rule.host->setProperty("total", 0.0);
        rule.host->setProperty("used", 0.0);
        rule.host->setProperty("free", 0.0);
        rule.host->setProperty("bands", QVariant::fromValue(QList<V5StorageBand>{}));
        rule.settle();
        EXPECT_DOUBLE_EQ(rule.named(u"usedPart"_s)->width(), 0);
        EXPECT_FALSE(rule.named(u"bracket"_s)->isVisible());
    }
    if (c.boxOpen) {
        // Sets the focus directly instead of moving the pointer, so this case depends on the box
        // alone and not on hover handling.
        rule.rule()->setProperty("focused", u"media"_s);
        rule.settle();
        EXPECT_TRUE(rule.named(u"hoverBox"_s)->isVisible());
    }
    for (const QString& text : c.texts) EXPECT_TRUE(QmlHarness::showsText(rule.window, text)) << text.toStdString();
    // A text counts as absent if no item carries it or if its item is hidden, since QML often
    // keeps an item and only switches its visibility.
    for (const QString& text : c.absent) {
        QQuickItem* shown = textItem(rule.window->contentItem(), text);
        EXPECT_TRUE(!shown || !shown->isVisible()) << text.toStdString();
    }
    // Progress hides both notes.
    if (c.progress) { EXPECT_FALSE(rule.named(u"unnamedNote"_s)->isVisible()); }
    EXPECT_FALSE(rule.qml.render(rule.window).isNull());
    rule.shoot(QString::fromLatin1(c.name) + (isDark ? u"-dark"_s : u"-light"_s));
    expectNoWarnings(rule.qml);
}

INSTANTIATE_TEST_SUITE_P(Forms, StorageRuleRender, testing::Combine(testing::ValuesIn(kRenderCases), testing::Bool()),
                         [](const auto& info) {
                             // Gives names such as overlapNoteDark. Both parts are needed, because
                             // each form appears twice.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Dark" : "Light");
                         });

// 200 Go of the 500 Go volume kept by the file system: the rule is drawn against the 300 Go a user can fill (half
// of it used, as df says 50 %), and the reserve is named in words rather than drawn as used or free.
TEST(StorageRuleGeometry, TheFileSystemsReserveIsNamedNotDrawn)
{
    Rule rule;
    // Used and free start at 300 + 200 = 500 GB, the whole volume, so there is no reserve yet.
    rule.open(false);
    ASSERT_TRUE(rule.window) << rule.qml.errors().toStdString();
    EXPECT_FALSE(rule.named(u"reserveNote"_s)->isVisible()) << "no reserve, no note";
    // The total stays at 500 GB, so the reserve is what used and free leave over. Between the two
    // writes it passes through 500 − 150 − 200 = 150 GB, so the checks wait until both are in and
    // settled.
    rule.host->setProperty("used", double(150 * G));
    rule.host->setProperty("free", double(150 * G));
    rule.settle();
    EXPECT_DOUBLE_EQ(rule.named(u"usedPart"_s)->width(), 300);  // 600 × 150 ÷ 300
    QQuickItem* note = rule.named(u"reserveNote"_s);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->property("text").toString().startsWith(u"Le système de fichiers garde en plus 200 Go"_s));
    expectNoWarnings(rule.qml);
}

TEST(StorageRuleGeometry, TiersSitWhereTheRulesSay)
{
    Rule rule;
    rule.open(false);
    ASSERT_TRUE(rule.window) << rule.qml.errors().toStdString();
    QQuickItem* tiers = rule.named(u"tiers"_s);
    EXPECT_DOUBLE_EQ(tiers->height(), 124);
    // The detail box is placed by its bottom edge and can reach above the top of the tiers.
    // Clipping here would cut it off.
    EXPECT_FALSE(tiers->clip());
    EXPECT_DOUBLE_EQ(rule.named(u"usedPart"_s)->width(), 360);  // 600 × 300 ÷ 500
    EXPECT_DOUBLE_EQ(rule.named(u"boundary"_s)->x(), 360);
    QQuickItem* families = rule.named(u"familiesTier"_s);
    // The position is mapped into the tiers' coordinates, so the check holds however deeply the
    // families tier is nested.
    EXPECT_DOUBLE_EQ(families->mapToItem(tiers, QPointF(0, 0)).y(), 110);
    // Segments are measured against the whole volume, not the used part: 600 × 120 ÷ 500 = 144 and
    // 600 × 70 ÷ 500 = 84. All five together come to 360, the width of the used part.
    EXPECT_DOUBLE_EQ(rule.named(u"segment:media"_s)->width(), 144);
    EXPECT_DOUBLE_EQ(rule.named(u"segment:unnamed"_s)->width(), 84);
    // Accessible.name is an attached property, which a plain property lookup by that name does not
    // reach, so it is evaluated as a QML expression on the item.
    EXPECT_EQ(rule.qml.evaluate(rule.named(u"diskTier"_s), u"Accessible.name"_s).toString(),
              u"Disque : 300 Go utilisés, 200 Go libres"_s);
    EXPECT_EQ(rule.qml.evaluate(rule.named(u"bracketTier"_s), u"Accessible.name"_s).toString(),
              u"12 Go récupérables sans risque"_s);
    EXPECT_EQ(rule.qml.evaluate(rule.named(u"segment:media"_s), u"Accessible.name"_s).toString(),
              u"Photos, vidéos, musique, 120 Go"_s);
    expectNoWarnings(rule.qml);
}

// ---- Pointer ----------------------------------------------------------------------------------------------------

class StorageRulePointer : public testing::TestWithParam<bool> {};  // Reduce Motion

// One pointer path in a single window: a segment, its neighbour, a legend entry, then outside.
// Each step starts from the focus the previous one left, so the steps cannot be reordered on their
// own.
TEST_P(StorageRulePointer, SegmentAndLegendFocusTheirBand)
{
    const bool reduce = GetParam();
    MotionSetting motion(reduce);
    // Must exist before the window opens, so that fades advance only when the test steps them and
    // the halfway check does not depend on the machine's speed.
    SteppedAnimations animations;
    Rule rule;
    rule.open(false);
    ASSERT_TRUE(rule.window) << rule.qml.errors().toStdString();
    const QStringList ids{u"media"_s, u"docs"_s, u"apps"_s, u"library"_s, u"unnamed"_s};
    // Reads the segments afresh at each call, keyed by id, so one failing band is named in the
    // message.
    auto opacities = [&] {
        std::map<QString, double> out;
        for (const QString& id : ids) out[id] = rule.named(u"segment:"_s + id)->opacity();
        return out;
    };
    auto finish = [&] {
        // The step of 400 is long enough for the fades to reach their exact end values. With
        // Reduce Motion nothing is stepped, so the same checks then demand that the change is
        // immediate.
        if (!reduce) animations.step(400);
        rule.settle();
    };

    rule.hover(u"segment:docs"_s);
    EXPECT_EQ(rule.rule()->property("focused").toString(), u"docs"_s);
    if (!reduce) {
        // Under way: the fade has started but not ended.
        animations.step(50);
        // After a step of 50 the neighbour must lie strictly between its two end values. A jump
        // straight to 0.35 or a fade that never starts would both fail here.
        const double midway = rule.named(u"segment:media"_s)->opacity();
        EXPECT_GT(midway, 0.35);
        EXPECT_LT(midway, 1);
    }
    finish();
    for (const auto& [id, opacity] : opacities())
        EXPECT_DOUBLE_EQ(opacity, id == u"docs"_s ? 1 : 0.35) << id.toStdString();
    // The box is one item reused for every band, so this pointer serves to the end of the test
    // while its content and opacity change.
    QQuickItem* box = rule.named(u"hoverBox"_s);
    EXPECT_DOUBLE_EQ(box->opacity(), 1);
    EXPECT_TRUE(QmlHarness::showsText(box, u"Documents et Bureau"_s));
    // The box must end at or above 98, the families tier at 110 less a gap of 12. The small
    // tolerance absorbs rounding in the sum.
    EXPECT_LE(box->y() + box->height(), 110 - 12 + 1e-9);  // rests above the families tier
    for (const QString& id : ids) EXPECT_DOUBLE_EQ(rule.named(u"legend:"_s + id)->opacity(), 1);

    // Straight into the neighbour: the newer focus stays.
    rule.hover(u"segment:apps"_s);
    // Checked without finishing the fade: the focus changes with the pointer, not with the
    // animation. Clearing it when docs is left must not wipe out the id that apps has just set.
    EXPECT_EQ(rule.rule()->property("focused").toString(), u"apps"_s);

    // A legend entry focuses its band alike; no legend entry is ever dimmed.
    rule.hover(u"legend:unnamed"_s);
    finish();
    EXPECT_EQ(rule.rule()->property("focused").toString(), u"unnamed"_s);
    for (const auto& [id, opacity] : opacities())
        EXPECT_DOUBLE_EQ(opacity, id == u"unnamed"_s ? 1 : 0.35) << id.toStdString();
    for (const QString& id : ids) EXPECT_DOUBLE_EQ(rule.named(u"legend:"_s + id)->opacity(), 1);
    EXPECT_TRUE(QmlHarness::showsText(box, u"Système"_s));

    // Leaving clears.
    QTest::mouseMove(rule.window, QPoint(rule.window->width() - 2, 2));
    rule.settle();
    // The focus is already gone before finish() runs; only the opacities of the segments and the
    // box need the remaining animation time.
    EXPECT_EQ(rule.rule()->property("focused").toString(), QString());
    finish();
    for (const auto& [id, opacity] : opacities()) EXPECT_DOUBLE_EQ(opacity, 1) << id.toStdString();
    EXPECT_DOUBLE_EQ(box->opacity(), 0);
    expectNoWarnings(rule.qml);
}

INSTANTIATE_TEST_SUITE_P(Motion, StorageRulePointer, testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("ReduceMotion") : "Animated"; });

TEST(StorageRulePointer, ReduceMotionChangesAtOnce)
{
    // Here the dark form is used, and the values are read straight after the hover. A change that
    // still went through an animation would remain at its starting value, since the clock stands
    // still.
    MotionSetting motion(true);
    SteppedAnimations animations;  // never stepped: only an immediate change can show
    Rule rule;
    rule.open(true);
    ASSERT_TRUE(rule.window) << rule.qml.errors().toStdString();
    rule.hover(u"segment:media"_s);
    EXPECT_DOUBLE_EQ(rule.named(u"segment:docs"_s)->opacity(), 0.35);
    EXPECT_DOUBLE_EQ(rule.named(u"hoverBox"_s)->opacity(), 1);
}

TEST(StorageSafetyDotView, OnlyTheReviewDotIsFaded)
{
    Rule rule;
    rule.open(false);
    ASSERT_TRUE(rule.window) << rule.qml.errors().toStdString();
    EXPECT_DOUBLE_EQ(rule.named(u"dot:safe"_s)->width(), 7);
    // The translucency is carried by the inner fill item, so it is looked up inside each dot. The
    // 0.9 is the alpha that V5SafetyDot::fill gives the review colour.
    EXPECT_DOUBLE_EQ(item(rule.named(u"dot:safe"_s), u"dotFill"_s)->opacity(), 1);
    EXPECT_DOUBLE_EQ(item(rule.named(u"dot:review"_s), u"dotFill"_s)->opacity(), 0.9);
    EXPECT_DOUBLE_EQ(item(rule.named(u"dot:delicate"_s), u"dotFill"_s)->opacity(), 1);
    // Asks the looks object directly, by name and with a dark flag. The expected colours are the
    // light value of delicate and the dark value of safe, so both sides of the flag are covered.
    const V5SafetyDotLook look = V5StorageRuleLooks::safetyDot(u"delicate"_s, false);
    EXPECT_EQ(look.accessibleName, u"Sûreté : À garder"_s);
    EXPECT_EQ(look.fill, QColor(0xDD, 0x8A, 0x13));
    EXPECT_EQ(V5StorageRuleLooks::safetyDot(u"safe"_s, true).fill, QColor(0x51, 0xD7, 0x9C));
    expectNoWarnings(rule.qml);
}

}  // namespace
