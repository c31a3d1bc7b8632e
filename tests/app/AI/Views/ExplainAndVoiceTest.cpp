// The explain popover over a scripted engine, the explainable tile on the offscreen window, and the persona's voice
// cards: the regard card's tone and owl, its message kept as typed, and the shimmer sentence's band.

#include "AI/ExplainWithAI.h"
#include "AI/Views/ExplainPopoverModel.h"
#include "Design/LumenoVoice.h"
#include "Design/V5/State/V5DashboardNotifications.h"
#include "Design/V5/V5MotionValues.h"
#include "Notifications/UiNotificationCenter.h"
#include "QmlHarness.h"
#include "ScriptedAIEngine.h"
#include "V5InlineQml.h"
#include "V5QmlWarnings.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using C = ExplainPopoverModel::Content;

namespace {
// Walks the visual tree (childItems, not QObject children) depth first and gives the first match,
// the root itself included. A null root gives null, so in a nested call such as
// itemNamed(itemNamed(root, "proposal"), "owl") the inner miss carries through to the outer
// result. The inner call also limits the search to one card, which matters where several cards
// hold an item of the same name.
QQuickItem* itemNamed(QQuickItem* root, const QString& name)
{
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = itemNamed(child, name)) return found;
    return nullptr;
}
// Mapped to scene coordinates because the mouse calls below take positions relative to the window,
// not to the item's parent.
QPoint centreOf(const QQuickItem* item) { return item->mapToScene({item->width() / 2, item->height() / 2}).toPoint(); }
// The joined warnings are the failure message, so a failing run names them instead of only saying
// that the list is not empty. Called last in a test, so that it covers what the whole interaction
// produced.
void expectWarningFree(const QmlHarness& qml)
{
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}
}  // namespace

TEST(ExplainWithAI, TheQuestionNamesThisComputer)
{
    // Pins the full sentence, the decimal comma and the unit being passed through as given.
    EXPECT_EQ(ExplainWithAI::question(u"Mémoire"_s, u"12,4 Go"_s),
              u"Explique-moi : Mémoire est à 12,4 Go. Est-ce normal pour mon ordinateur, et que faire si besoin ? "
              u"Réponds en 2 phrases maximum, sans préambule."_s);
    // A value that ends in its own sign and space, "87 %", is still followed directly by the full
    // stop.
    EXPECT_TRUE(ExplainWithAI::question(u"CPU"_s, u"87 %"_s).startsWith(u"Explique-moi : CPU est à 87 %. "_s));
}

TEST(ExplainPopover, WhatTheAreaShowsForEachState)
{
    using K = AIEngineState::Kind;
    // The other two arguments are a running query and an answer "x", so these five kinds must win
    // over both: the engine's state is looked at before anything the query has produced.
    for (const K kind : {K::checkingSetup, K::insufficientSpace, K::downloading, K::paused, K::error})
        EXPECT_EQ(ExplainPopoverModel::contentOf({.kind = kind}, true, u"x"_s), C::notReady) << int(kind);
    // With the engine ready, a running query without an answer is what separates loading from
    // noAnswer; the same missing answer with no query running gives noAnswer two lines further
    // down.
    EXPECT_EQ(ExplainPopoverModel::contentOf({.kind = K::ready}, true, std::nullopt), C::loading);
    EXPECT_EQ(ExplainPopoverModel::contentOf({.kind = K::ready}, false, u"Tout va bien."_s), C::answered);
    // An answer made only of blanks and line breaks counts as no answer, so the area doesn't show
    // an empty text.
    EXPECT_EQ(ExplainPopoverModel::contentOf({.kind = K::ready}, false, u"  \n"_s), C::noAnswer);
    EXPECT_EQ(ExplainPopoverModel::contentOf({.kind = K::ready}, false, std::nullopt), C::noAnswer);
}

TEST(ExplainPopover, OneQueryPerOpeningAboutTheValueAsClicked)
{
    ScriptedAIEngine engine;
    // The prompt goes out together with the clicked value as a cited metric, which is read back
    // from contexts below.
    engine.expectsNoContext = false;
    UiNotificationCenter center;
    ExplainPopoverModel model;
    model.setEngine(&engine);
    model.setNotifications(&center);

    // Opening is what asks: loading is expected at once, without running the event loop, and
    // exactly one prompt has been recorded by then.
    model.open(u"Mémoire"_s, u"12,4 Go"_s);
    EXPECT_EQ(model.content(), C::loading);
    EXPECT_EQ(model.caption(), u"Mémoire · maintenant"_s);
    ASSERT_EQ(engine.prompts.size(), 1);
    EXPECT_EQ(engine.prompts[0], ExplainWithAI::question(u"Mémoire"_s, u"12,4 Go"_s));
    // contexts runs in step with prompts, so index 0 is the metric sent with the first question,
    // label and value just as they were clicked.
    EXPECT_EQ(engine.contexts[0], (std::vector<CitedMetric>{{u"Mémoire"_s, u"12,4 Go"_s}}));
    // Twenty repetitions make a text of about a thousand characters, long enough for a shortened
    // answer to differ from the original.
    const QString longAnswer = QString(u"Une phrase assez longue pour déborder de la zone. "_s).repeated(20);
    // The number given to answer() is the position of the question in prompts: 0 here, 1 for the
    // reopening and 2 for the query that deepen() interrupts.
    engine.answer(0, longAnswer);
    // Polls for up to two seconds, so the test does not depend on the answer arriving within the
    // call above.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.content() == C::answered; }, 2000));
    EXPECT_EQ(model.answer(), longAnswer);  // whole, never cut

    // A reopening asks again; one closed before its answer drops it.
    model.close();
    // The same label with a new value: the second prompt shows that the earlier answer is not
    // reused for a reopening.
    model.open(u"Mémoire"_s, u"13,0 Go"_s);
    ASSERT_EQ(engine.prompts.size(), 2);
    model.close();
    engine.answer(1, u"trop tard"_s);
    // Gives a queued delivery the chance to arrive; without it the next check could pass simply
    // because the late answer had not been handed over yet. The check also shows that the first,
    // long answer did not outlive its opening.
    QCoreApplication::processEvents();
    EXPECT_FALSE(model.answer().has_value());

    // "Approfondir" during a query: the whole question once, closed, the answer dropped.
    QStringList posted;
    // Collects what is posted under the dashboard's question name, which is how deepen() hands the
    // question on instead of answering it in the popover.
    center.addObserver(V5DashboardNotifications::aiQuery, nullptr, [&](const QVariant& o) { posted << o.toString(); });
    model.open(u"CPU"_s, u"87 %"_s);
    model.deepen();
    // Closed as soon as deepen() returns, whereas the post is waited for and may come later.
    EXPECT_FALSE(model.isOpen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !posted.isEmpty(); }, 2000));
    // Comparing with a one-element list checks the text and the count together: a question posted
    // twice by then would fail here.
    EXPECT_EQ(posted, QStringList{ExplainWithAI::question(u"CPU"_s, u"87 %"_s)});
    // The query started by open() was still waiting when deepen() closed the popover, so this
    // answer belongs to nobody and must leave the model empty.
    engine.answer(2, u"ignoré"_s);
    QCoreApplication::processEvents();
    EXPECT_FALSE(model.answer().has_value());
}

TEST(ExplainPopover, AnEngineReadyOnlyAfterTheOpeningIsNotAsked)
{
    ScriptedAIEngine engine;
    engine.expectsNoContext = false;
    // Set before open(), since the state at the moment of opening decides whether a question is
    // sent.
    engine.setState(AIEngineState::Kind::downloading);
    ExplainPopoverModel model;
    model.setEngine(&engine);
    model.open(u"Disque"_s, u"33 Go"_s);
    EXPECT_EQ(model.content(), C::notReady);
    // The engine turns ready while the popover is still open. The content follows the new state,
    // but as no query was started it goes to noAnswer rather than loading, and the prompts stay
    // empty.
    engine.setState(AIEngineState::Kind::ready);
    EXPECT_EQ(model.content(), C::noAnswer);
    EXPECT_TRUE(engine.prompts.isEmpty());
}

TEST(LumenoVoice, OwlRuleWashesAndTheMessageAsTyped)
{
    using T = LumenoVoice::Tone;
    // One combination of tone and explicit choice, with the owl expected from it. An empty shows
    // means that the card did not say, which is different from false.
    struct Case {
        T tone;
        std::optional<bool> shows;
        bool shown;
        const char* mood;
    };
    // An explicit choice wins for each tone: true shows the owl, false hides it. Left open, only
    // the proposal shows one. The mood depends on the tone, "wide" for an alert and "normal" for
    // the two others, and is empty whenever the owl is hidden.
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
    // The wash is a colour name derived from the tone alone; confirm is the one whose wash,
    // "good", does not read like its tone or its colour.
    EXPECT_EQ(LumenoVoice::washOf(T::proposal), u"amber"_s);
    EXPECT_EQ(LumenoVoice::washOf(T::confirm), u"good"_s);
    EXPECT_EQ(LumenoVoice::washOf(T::alert), u"alert"_s);
    // Bold comes only from the flag beside the text. The typed "<b>" and "&" are escaped first and
    // the real tag is put around them, so text that looks like markup is displayed and not
    // interpreted.
    EXPECT_EQ(LumenoVoice::styledMessage({{u"Ferme "_s, false}, {u"<b>Firefox</b> & co"_s, true}}),
              u"Ferme <b>&lt;b&gt;Firefox&lt;/b&gt; &amp; co</b>"_s);
}

namespace {
// Reduce motion lives in one instance shared by the whole test process, so a test that turns it on
// would change the ones that run after it. TearDown also runs when an ASSERT has ended the test
// early.
class ResetMotion : public testing::Test {
protected:
    void TearDown() override { V5MotionValues::instance()->setReduce(false); }
};
}  // namespace

TEST_F(ResetMotion, TheTileHoversOpensAndClosesItsPopover)
{
    ScriptedAIEngine engine;
    engine.expectsNoContext = false;
    QmlHarness qml;
    // The window's engine property starts out null and the tile is bound to it; setting it on the
    // window after creation is what gives the tile its engine.
    const auto view = createInline(qml, R"(
        Window { id: win; width: 800; height: 400
            property QtObject engine
            ExplainTile { objectName: 'tile'; x: 20; y: 40; label: 'Mémoire'; value: '12,4 Go'; engine: win.engine
                Text { text: '12,4 Go'; font.pixelSize: 20 } } })");
    ASSERT_TRUE(view) << qml.errors().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(view.get());
    view->setProperty("engine", QVariant::fromValue<QObject*>(&engine));
    window->show();
    // Mouse events are sent only once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QQuickItem* tile = itemNamed(window->contentItem(), u"tile"_s);
    ASSERT_TRUE(tile);
    // Three rounds, because entering once proves little: hovering must also come back after the
    // pointer has left, with the cursor shape restored each time.
    for (int round = 0; round < 3; ++round) {
        QTest::mouseMove(window, centreOf(tile));
        ASSERT_TRUE(QTest::qWaitFor([&] { return tile->property("hovered").toBool(); }, 1000));
        EXPECT_EQ(window->cursor().shape(), Qt::PointingHandCursor) << round;
        // A point inside the 800 by 400 window but far from the tile, which starts at (20, 40), so
        // the pointer leaves the tile without leaving the window.
        QTest::mouseMove(window, QPoint(700, 380));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tile->property("hovered").toBool(); }, 1000));
        EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor) << round;
    }
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(tile));
    auto* model = tile->property("model").value<ExplainPopoverModel*>();
    ASSERT_TRUE(model);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->isOpen(); }, 1000));
    // One click, one question: opening through the tile reaches the engine just as open() does
    // when it is called directly.
    EXPECT_EQ(engine.prompts.size(), 1);
    QQuickItem* closeButton = nullptr;
    // The search starts at the content item's parent when it has one, so that items placed beside
    // the content are found too. The button is looked up again on each poll because it may not
    // exist until the popover is shown, and the pointer kept from the last poll is the one clicked
    // below.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            closeButton = itemNamed(window->contentItem()->parentItem() ? window->contentItem()->parentItem()
                                                                        : window->contentItem(),
                                    u"closeButton"_s);
            return closeButton && closeButton->isVisible();
        },
        2000));
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(closeButton));
    // Closing through the button must reach the model as well, not merely hide the popover's
    // items.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->isOpen(); }, 1000));
    expectWarningFree(qml);
}

TEST_F(ResetMotion, TheRegardCardAndTheShimmerInBothAppearances)
{
    // Each appearance gets its own harness, so warnings from the light pass cannot be counted
    // against the dark one.
    for (const bool isDark : {false, true}) {
        QmlHarness qml;
        // Spliced into the QML source as a literal; the cards then bind to page.isDark.
        const QByteArray dark = isDark ? "true" : "false";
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
        // Rendering comes before the checks, so the items have been laid out and painted when
        // their visibility, text and positions are read.
        ASSERT_FALSE(qml.render(view.get()).isNull());
        QQuickItem* root = qobject_cast<QQuickItem*>(view.get());
        // The three owls follow the rule tested above: shown by default for the proposal, hidden
        // by default for confirm, and shown for the alert because this card sets showsOwl.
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
        // 300 is the height of the surrounding Item, far more than one short line needs, so the
        // card has stretched.
        EXPECT_EQ(tall->height(), 300);
        // Measured in the card's own coordinates: a message centred in 300 pixels would sit well
        // below 40.
        EXPECT_LT(itemNamed(tall, u"message"_s)->mapToItem(tall, {0, 0}).y(), 40);
        expectWarningFree(qml);
    }
}

TEST_F(ResetMotion, TheShimmersBandShowsOnlyThroughTheLettersAndNotUnderReduceMotion)
{
    QmlHarness qml;
    // White page, black band: any pixel darker than white within the item must come from the band,
    // which makes the darkest grey a usable measure of whether it shows.
    const auto view = createInline(qml, R"(
        Rectangle { width: 300; height: 60; color: 'white'
            LumenoShimmerBand { objectName: 'band'; x: 10; y: 10; width: 240; height: 24; text: 'JJJJJJJJJJJJJJJJ'
                font.pixelSize: 20; font.bold: true; color: 'black'; phase: 0 } })");
    ASSERT_TRUE(view) << qml.errors().toStdString();
    QQuickItem* band = itemNamed(qobject_cast<QQuickItem*>(view.get()), u"band"_s);
    // Renders at the given phase and returns the smallest grey value inside the item's rectangle,
    // x 10 to 249 and y 10 to 33. 255 means that not one pixel there was painted over; a low value
    // means that the band crosses some letters.
    const auto darkest = [&](double phase) {
        band->setProperty("phase", phase);
        const QImage image = qml.render(view.get());
        int least = 255;
        for (int y = 10; y < 34; ++y)
            for (int x = 10; x < 250; ++x) least = std::min(least, qGray(image.pixel(x, y)));
        return least;
    };
    EXPECT_LT(darkest(0), 128);   // the band over the letters
    EXPECT_EQ(darkest(-1), 255);  // wholly before the text
    EXPECT_EQ(darkest(1), 255);   // wholly past it
    // Never outside the letters: the gap between two rows of text stays white.
    band->setProperty("phase", 0);
    EXPECT_EQ(qGray(qml.render(view.get()).pixel(5, 30)), 255);

    // Set after the moving band has been measured and before the second item is created, so that
    // one starts with reduce motion already on. The fixture turns it off again.
    V5MotionValues::instance()->setReduce(true);
    const auto still = createInline(qml, "LumenoShimmerText { text: 'Je relis la nuit dernière…' }");
    ASSERT_TRUE(still);
    // The band is still in the tree under its name but not visible, so it is looked up first and
    // then asked for its visibility.
    EXPECT_FALSE(itemNamed(qobject_cast<QQuickItem*>(still.get()), u"band"_s)->isVisible());
    expectWarningFree(qml);
}

TEST_F(ResetMotion, ThePopoversFourStatesInBothAppearances)
{
    for (const bool isDark : {false, true}) {
        // A new engine for each appearance, so its answers are numbered from 0 again.
        ScriptedAIEngine engine;
        engine.expectsNoContext = false;
        QmlHarness qml;
        const auto view = createInline(qml, QByteArray(R"(
            Window { id: win; width: 800; height: 400
                property QtObject engine
                ExplainTile { objectName: 'tile'; x: 20; y: 40; label: 'CPU'; value: '87 %'; engine: win.engine
                    isDark: )") + (isDark ? "true" : "false") +
                                                R"(
                    Text { text: '87 %'; font.pixelSize: 20 } } })");
        ASSERT_TRUE(view) << qml.errors().toStdString();
        auto* window = qobject_cast<QQuickWindow*>(view.get());
        view->setProperty("engine", QVariant::fromValue<QObject*>(&engine));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Same starting point as in the hover test: the parent of the content item if there is
        // one.
        QQuickItem* top =
            window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem();
        auto* model = itemNamed(top, u"tile"_s)->property("model").value<ExplainPopoverModel*>();
        // Runs pending events first so that bindings and queued answers have taken effect. An area
        // that was not created counts as not shown, which allows the same check for areas that may
        // be loaded on demand.
        const auto shows = [&](const char* area) {
            QCoreApplication::processEvents();
            QQuickItem* item = itemNamed(top, QLatin1String(area));
            return item && item->isVisible();
        };
        // Opened through the model, not by a click, since only the areas are under test here.
        model->open(u"CPU"_s, u"87 %"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows("loading"); }, 2000));
        EXPECT_TRUE(QmlHarness::showsText(window, u"CPU · maintenant"_s));
        // About 800 characters, chosen to be taller than the answer area.
        engine.answer(0, QString(u"Une longue réponse. "_s).repeated(40));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows("answer"); }, 2000));
        QQuickItem* answer = itemNamed(top, u"answer"_s);
        // The text's full height exceeds the visible height, so the end of the answer is reached
        // by scrolling and is not cut off.
        EXPECT_GT(answer->property("contentHeight").toDouble(), answer->height());  // whole, and it scrolls
        ASSERT_FALSE(qml.render(window).isNull());
        model->close();
        model->open(u"CPU"_s, u"87 %"_s);
        // A finished query without a text, which ends loading; index 1 because the reopening asked
        // a second question.
        engine.answer(1, std::nullopt);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows("noAnswer"); }, 2000));
        // The popover is still open, so the area must change on the state change alone, without
        // another opening.
        engine.setState(AIEngineState::Kind::downloading);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows("notReady"); }, 2000));
        // The old area has to go when the new one appears; otherwise two messages would lie on top
        // of each other.
        EXPECT_FALSE(shows("noAnswer"));
        expectWarningFree(qml);
    }
}
