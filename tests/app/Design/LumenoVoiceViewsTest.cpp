// The persona's voice cards: the regard card's tone and owl, its message kept as typed, and the shimmer sentence's
// band.

#include "Design/LumenoVoice.h"
#include "Design/V5/V5MotionValues.h"
#include "QmlHarness.h"
#include "V5InlineQml.h"
#include "V5QmlWarnings.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Accepts a null root and returns null, so lookups can be nested: if the card is missing, the
// inner search passes null on instead of failing inside. The outer result is still used directly.
QQuickItem* itemNamed(QQuickItem* root, const QString& name)
{
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = itemNamed(child, name)) return found;
    return nullptr;
}
}  // namespace

// Covers the rules behind the card without a scene: when the owl shows and with which mood, the
// wash of each tone, and the escaping of the message.
TEST(LumenoVoice, OwlRuleWashesAndTheMessageAsTyped)
{
    using T = LumenoVoice::Tone;
    // An empty `shows` means that the caller leaves the choice to the tone, and then the owl
    // appears for a proposal alone. A given value wins over the tone. The mood is empty while the
    // owl is hidden, and wide for a shown alert.
    struct Case {
        T tone;
        std::optional<bool> shows;
        bool shown;
        const char* mood;
    };
    const Case cases[] = {
        {T::proposal, true, true, "normal"},
        {T::confirm, true, true, "normal"},
        {T::alert, true, true, "wide"},
        {T::proposal, false, false, ""},
        {T::confirm, false, false, ""},
        {T::alert, false, false, ""},
        {T::proposal, std::nullopt, true, "normal"},
        {T::confirm, std::nullopt, false, ""},
        {T::alert, std::nullopt, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LumenoVoice::owlOf(c.tone, c.shows), (LumenoVoice::Owl{c.shown, QString::fromLatin1(c.mood)}))
            << int(c.tone) << c.shows.value_or(-1);
    EXPECT_EQ(LumenoVoice::washOf(T::proposal), u"amber"_s);
    EXPECT_EQ(LumenoVoice::washOf(T::confirm), u"good"_s);
    EXPECT_EQ(LumenoVoice::washOf(T::alert), u"alert"_s);
    // The text of a run is escaped first and wrapped in bold tags afterwards. The other way round
    // would escape the wrapping tags as well, and without escaping the typed tags would act as
    // markup.
    EXPECT_EQ(LumenoVoice::styledMessage({{u"Ferme "_s, false}, {u"<b>Firefox</b> & co"_s, true}}),
              u"Ferme <b>&lt;b&gt;Firefox&lt;/b&gt; &amp; co</b>"_s);
}

namespace {
// One test below turns reduce motion on in a shared singleton. Resetting it here also covers a
// test that an ASSERT ends early.
class VoiceCardsMotion : public testing::Test {
protected:
    void TearDown() override { V5MotionValues::instance()->setReduce(false); }
};
}  // namespace

TEST_F(VoiceCardsMotion, TheRegardCardAndTheShimmerInBothAppearances)
{
    // A fresh engine and scene for each appearance, so nothing carries over from the light pass to
    // the dark one.
    for (const bool isDark : {false, true}) {
        QmlHarness qml;
        const QByteArray dark = isDark ? "true" : "false";
        // The appearance is spliced in once, on the page, and the cards, the button and the
        // shimmer bind to it.
        const auto view = createInline(qml, R"(
            Item { id: page; width: 760; height: 520; property bool isDark: )" +
                                                dark + R"(
                Column { x: 20; y: 20; spacing: 12; width: 500
                    LumenoRegardCard { objectName: 'proposal'; width: 500; regardTone: 'proposal'; isDark: page.isDark
                        runs: [{text: 'Je peux fermer '}, {text: '<b>Firefox</b>', bold: true}, {text: ' pour toi.'}]
                        LumenoButtonStyle { text: 'Fermer'; variant: 'amber'; isDark: page.isDark } }
                    LumenoRegardCard { objectName: 'confirm'; width: 500; regardTone: 'confirm'; isDark: page.isDark
                        runs: [{text: 'Tout est en ordre.'}] }
                    LumenoRegardCard { objectName: 'alert'; width: 500; regardTone: 'alert'; showsOwl: true
                        isDark: page.isDark; runs: [{text: 'Le disque est presque plein.'}] }
                }
                Item { x: 540; y: 20; width: 200; height: 300
                    LumenoRegardCard { objectName: 'tall'; anchors.fill: parent; fillsHeight: true; regardTone: 'proposal'
                        isDark: page.isDark; runs: [{text: 'En haut.'}] } }
                LumenoShimmerText { objectName: 'shimmer'; x: 20; y: 420; text: "J'observe tes processus…"; isDark: page.isDark }
            })");
        ASSERT_TRUE(view) << qml.errors().toStdString();
        ASSERT_FALSE(qml.render(view.get()).isNull());
        QQuickItem* root = qobject_cast<QQuickItem*>(view.get());
        // The three cards cover the owl rule in the view: the proposal shows it by default, the
        // confirmation hides it by default, and the alert shows it because showsOwl is set.
        EXPECT_TRUE(itemNamed(itemNamed(root, u"proposal"_s), u"owl"_s)->isVisible());
        EXPECT_FALSE(itemNamed(itemNamed(root, u"confirm"_s), u"owl"_s)->isVisible());
        EXPECT_TRUE(itemNamed(itemNamed(root, u"alert"_s), u"owl"_s)->isVisible());
        EXPECT_EQ(itemNamed(itemNamed(root, u"alert"_s), u"owl"_s)->property("mood").toString(), u"wide"_s);
        EXPECT_EQ(itemNamed(root, u"alert"_s)->property("tone").toString(), u"alert"_s);
        // The bold run stays bold and shows its characters.
        EXPECT_EQ(itemNamed(itemNamed(root, u"proposal"_s), u"message"_s)->property("text").toString(),
                  u"Je peux fermer <b>&lt;b&gt;Firefox&lt;/b&gt;</b> pour toi."_s);
        // Filling a taller container, its content at the top.
        QQuickItem* tall = itemNamed(root, u"tall"_s);
        // The height comes from the 300-high parent, which the card is anchored to, and not from
        // its single line of text.
        EXPECT_EQ(tall->height(), 300);
        // A message centred in the 300-high card would start near 150, so a start above 40 shows
        // that the content stays at the top.
        EXPECT_LT(itemNamed(tall, u"message"_s)->mapToItem(tall, {0, 0}).y(), 40);
        expectWarningFree(qml);
    }
}

TEST_F(VoiceCardsMotion, TheShimmersBandShowsOnlyThroughTheLettersAndNotUnderReduceMotion)
{
    QmlHarness qml;
    // Black on a white ground makes every painted pixel measurable as grey, and 255 means that
    // nothing was drawn there.
    const auto view = createInline(qml, R"(
        Rectangle { width: 300; height: 60; color: 'white'
            LumenoShimmerBand { objectName: 'band'; x: 10; y: 10; width: 240; height: 24; text: 'JJJJJJJJJJJJJJJJ'
                font.pixelSize: 20; font.bold: true; color: 'black'; phase: 0 } })");
    ASSERT_TRUE(view) << qml.errors().toStdString();
    QQuickItem* band = itemNamed(qobject_cast<QQuickItem*>(view.get()), u"band"_s);
    // Moves the band to a phase, renders again and returns the darkest grey inside the item's box.
    // The box runs from 10 to 10 + 240 = 250 across and from 10 to 10 + 24 = 34 down, end values
    // excluded.
    const auto darkest = [&](double phase) {
        band->setProperty("phase", phase);
        const QImage image = qml.render(view.get());
        int least = 255;
        for (int y = 10; y < 34; ++y)
            for (int x = 10; x < 250; ++x) least = std::min(least, qGray(image.pixel(x, y)));
        return least;
    };
    // Phase 0 puts the band over the text, while -1 and 1 leave it outside on either side. The two
    // white results also show that the letters themselves are not drawn by the band.
    EXPECT_LT(darkest(0), 128);   // the band over the letters
    EXPECT_EQ(darkest(-1), 255);  // wholly before the text
    EXPECT_EQ(darkest(1), 255);   // wholly past it
    // Never outside the letters: the gap between two rows of text stays white.
    band->setProperty("phase", 0);
    // x = 5 is left of the item, which starts at x = 10, so this pixel shows that the band paints
    // nothing beyond the item's side.
    EXPECT_EQ(qGray(qml.render(view.get()).pixel(5, 30)), 255);

    // The flag is set before the second view is created, so the sentence starts under reduce
    // motion. Its band must then be hidden altogether, not merely at rest.
    V5MotionValues::instance()->setReduce(true);
    const auto still = createInline(qml, "LumenoShimmerText { text: 'Je relis la nuit dernière…' }");
    ASSERT_TRUE(still);
    EXPECT_FALSE(itemNamed(qobject_cast<QQuickItem*>(still.get()), u"band"_s)->isVisible());
    expectWarningFree(qml);
}
