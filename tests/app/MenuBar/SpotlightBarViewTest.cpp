// The command bar's panel on the offscreen window, in each phase: the field row alone, the thinking owl, the
// not-ready line, the reason and way on when no model is to come, a long answer that scrolls past 240 with its
// "Approfondir", an error; and the keys: Return on spaces does nothing, Escape resets and hides.

#include "Notifications/UiNotificationCenter.h"
#include "SpotlightBarView.h"
#include "V5ControlViewsSupport.h"

#include <QKeyEvent>
#include <QQmlComponent>

#include <cerrno>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;

namespace {

// Member order matters here. The model's callbacks capture `this` and read the fields above it, so
// those fields are built before the model and destroyed after it. The window is declared after the
// model and the QML engine, so it goes first and its items are not left bound to a dead model.
struct Bar {
    UiNotificationCenter notifications;
    bool loaded = true;
    std::optional<ModelResult<QString>> reply;  // none: the model is still working
    std::optional<AIEngineState> engine;        // where the window's engine stands; none: not known
    int raises = 0;
    SpotlightBarView model{{.notifications = &notifications,
                            .parser = nullptr,
                            .isLoaded = [this](std::function<void(bool)> answer) { answer(loaded); },
                            .complete =
                                [this](QString, int, float, MLXEngine::Reply<QString> done) {
                                    // With no reply set, `done` is dropped uncalled, which holds
                                    // the model in its thinking phase. With one set, the answer
                                    // comes back synchronously, inside the call.
                                    if (reply) done(*reply);
                                },
                            .engineState = [this] { return engine; },
                            .raiseMainWindow = [this] { ++raises; }}};
    QmlHarness qml;
    std::unique_ptr<QObject> window;
    int hides = 0;

    Bar()
    {
        // The request to hide is only counted. Nothing here closes the window, so a test can still
        // look at the items, or grab a picture, after the panel asked to go.
        QObject::connect(&model, &SpotlightBarView::hideRequested, [this] { ++hides; });
        QQmlComponent component(&qml.engine());
        component.setData(R"(
            import QtQuick
            import Orvanel
            Window {
                id: w
                required property SpotlightBarView bar
                width: 640; height: 420
                color: "#808080"
                SpotlightBarPanel { objectName: "panel"; bar: w.bar }
            })",
                          QUrl(u"bar.qml"_s));
        // `bar` is a required property, so it must be given at creation; setting it afterwards
        // would make the creation fail. A failure leaves `window` null and prints the QML errors,
        // and the constructor still finishes, which is why the tests assert on `window` before
        // anything else.
        window.reset(component.createWithInitialProperties({{"bar", QVariant::fromValue<QObject*>(&model)}}));
        if (!window)
            for (const QQmlError& error : component.errors()) qWarning("%s", qPrintable(error.toString()));
        if (auto* quick = this->quick()) {
            quick->show();
            (void)QTest::qWaitForWindowExposed(quick);
            // The question field gets active focus only in an active window, and the keys sent
            // later go to whichever item holds that focus.
            quick->requestActivate();
            (void)QTest::qWaitForWindowActive(quick);
        }
        model.reset();
    }
    QQuickWindow* quick() const { return qobject_cast<QQuickWindow*>(window.get()); }
    QQuickItem* find(const QString& name) const { return item(window.get(), name); }
    // False for a hidden item and also for a name that is not found, so a negative check does not
    // prove that the item exists. A hidden parent makes its children count as hidden too.
    bool visible(const QString& name) const
    {
        QQuickItem* found = find(name);
        return found && found->isVisible();
    }
    // `loaded`, `engine` and `reply` must be set before this call, because the callbacks read them
    // while the question is being submitted.
    void ask(const QString& text)
    {
        model.setText(text);
        model.submit();
        settle();
    }
    // The events go straight to the window and are handled before `sendEvent` returns. They carry
    // a key code but no text, so they reach key handlers and type nothing into the field.
    void key(Qt::Key key) const
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(quick(), &press);
        QCoreApplication::sendEvent(quick(), &release);
        settle();
    }
    static void settle()
    {
        // Handling one event may post another, hence several rounds. This does not wait for time
        // to pass, so what depends on a later layout is awaited with `qWaitFor` instead.
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
};

TEST(SpotlightBarView, IdleIsTheFieldRowAloneWithItsPromptAndFocus)
{
    Bar b;
    ASSERT_TRUE(b.window) << b.qml.errors().toStdString();
    EXPECT_TRUE(b.visible(u"fieldRow"_s));
    EXPECT_TRUE(b.visible(u"questionPrompt"_s));
    EXPECT_TRUE(QmlHarness::showsText(b.window.get(), u"demander à Orvanel…"_s));
    EXPECT_FALSE(b.visible(u"answerSection"_s));
    EXPECT_FALSE(b.visible(u"returnButton"_s));
    EXPECT_TRUE(b.find(u"question"_s)->hasActiveFocus());
    // Centred in the panel, 1 inside its width; as tall as the field row.
    QQuickItem* loader = b.find(u"barLoader"_s);
    EXPECT_EQ(loader->width(), 638);
    // 210 is half the window's height of 420. The half pixel leaves room for rounding to whole
    // pixels: a loader 45 high placed at 187 has its centre at 209.5.
    EXPECT_NEAR(loader->y() + loader->height() / 2, 210, 0.5);
    EXPECT_EQ(loader->height(), b.find(u"fieldRow"_s)->height());
    // Typed text: the field keeps the row's width and the return button stands after it.
    b.model.setText(u"une question"_s);
    QQuickItem* field = b.find(u"question"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.visible(u"returnButton"_s); }, 30'000));
    EXPECT_GT(field->height(), 0);
    EXPECT_EQ(field->property("text").toString(), u"une question"_s);
    // The row places the button at its next polish, not when it turns visible.
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.find(u"returnButton"_s)->x() >= field->x() + field->width(); }, 30'000));
    EXPECT_GT(field->width(), 400);
    expectNoWarnings(b.qml);
}

TEST(SpotlightBarView, WithoutAModelToWaitForItSaysWhyAndTakesTheQuestionToTheWindow)
{
    using Kind = AIEngineState::Kind;
    const struct {
        const char* name;
        AIEngineState engine;
        // Apostrophes are part of the expected text: the preparing line has the straight one, the
        // refusals the curved one. Making them uniform changes what is looked for.
        QString shown;
        bool wayOn;
    } cases[] = {
        {"downloading", {.kind = Kind::downloading, .progress = 0.3}, u"L'assistant se prépare…"_s, false},
        {"checking", {.kind = Kind::checkingSetup}, u"L'assistant se prépare…"_s, false},
        {"failed",
         {.kind = Kind::error, .text = u"Chargement du modèle échoué : connexion au serveur impossible."_s},
         u"L’assistant ne peut pas répondre. Chargement du modèle échoué : connexion au serveur impossible."_s,
         true},
        {"suspended",
         {.kind = Kind::paused},
         u"L’assistant ne peut pas répondre : le téléchargement du modèle est suspendu."_s,
         true},
        {"no room",
         {.kind = Kind::insufficientSpace, .availableBytes = 1},
         u"L’assistant ne peut pas répondre : l’espace disque manque pour installer le modèle."_s,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bar for each case starts `raises` and `hides` at zero, so the counts of 1 below
        // belong to a single click.
        Bar b;
        ASSERT_TRUE(b.window);
        QStringList handed;
        b.notifications.addObserver(u"com.orvanel.ui.aiQuery", nullptr,
                                    [&](const QVariant& object) { handed << object.toString(); });
        b.loaded = false;
        b.engine = c.engine;
        b.ask(u"pourquoi ça chauffe ?"_s);
        EXPECT_TRUE(QmlHarness::showsText(b.window.get(), c.shown));
        EXPECT_EQ(b.visible(u"toTheWindow"_s), c.wayOn);
        // While a model is still on its way the panel offers no button, so there is nothing to
        // click.
        if (!c.wayOn) continue;
        EXPECT_TRUE(QmlHarness::showsText(b.window.get(), u"Ouvrir l’assistant"_s));
        // A real click at the item's centre also checks that nothing lies over the button.
        QTest::mouseClick(b.quick(), Qt::LeftButton, Qt::NoModifier, centreOf(b.find(u"toTheWindow"_s)));
        b.settle();
        // Comparing the whole list catches a question posted twice as well as a wrong one.
        EXPECT_EQ(handed, QStringList{u"pourquoi ça chauffe ?"_s}) << "the window's panel keeps it, with its way on";
        EXPECT_EQ(b.raises, 1);
        EXPECT_EQ(b.hides, 1);
        expectNoWarnings(b.qml);
    }
}

TEST(SpotlightBarView, ReturnOnSpacesDoesNothingAndEscapeResetsAndHides)
{
    Bar b;
    ASSERT_TRUE(b.window);
    b.model.setText(u"   "_s);
    b.settle();
    EXPECT_FALSE(b.visible(u"returnButton"_s));
    b.key(Qt::Key_Return);
    // The model counts as loaded and no reply is set, so a question that got through would stay in
    // thinking. Idle therefore shows that the spaces were refused.
    EXPECT_EQ(b.model.phase(), SpotlightBarView::Phase::idle);
    b.model.setText(u"une question"_s);
    // Seeing the button proves that the panel has taken in the new text before Escape is sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.visible(u"returnButton"_s); }, 30'000));
    b.key(Qt::Key_Escape);
    EXPECT_EQ(b.hides, 1);
    EXPECT_EQ(b.model.text(), QString());
    // The field holds a text of its own, so it is checked apart from the model's.
    EXPECT_EQ(b.find(u"question"_s)->property("text").toString(), QString());
}

TEST(SpotlightBarView, EachPhaseShowsItsLine)
{
    struct Case {
        const char* name;
        bool loaded;
        std::optional<ModelResult<QString>> reply;
        // For the error, the text comes from the `ENOSPC` code; the message "disque plein" carried
        // by the error is not what is looked for.
        QString shown;
        const char* item;
    };
    const Case cases[] = {
        {"thinking", true, std::nullopt, u"Orvanel réfléchit…"_s, "thinkingRow"},
        {"not ready", false, std::nullopt, u"L'assistant se prépare…"_s, "lineText"},
        {"an error", true, ModelResult<QString>(ModelError{ModelErrorCode::io, "disque plein", 0, 0, ENOSPC}),
         u"L'assistant n'a pas pu répondre. Plus d’espace libre sur le disque."_s, "lineText"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bar b;
        ASSERT_TRUE(b.window);
        // `engine` stays unset here, so the not-ready case covers an engine whose state is
        // unknown: it gets the same waiting line as a download.
        b.loaded = c.loaded;
        b.reply = c.reply;
        b.ask(u"pourquoi ?"_s);
        EXPECT_TRUE(b.visible(u"answerSection"_s));
        EXPECT_TRUE(b.visible(QString::fromLatin1(c.item)));
        EXPECT_TRUE(QmlHarness::showsText(b.window.get(), c.shown));
        EXPECT_FALSE(b.visible(u"deepen"_s));
        // The bar grew below the field row and stays centred.
        QQuickItem* loader = b.find(u"barLoader"_s);
        // The loader's height may follow the phase only after a later layout, so the growth is
        // awaited, not read at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return loader->height() > b.find(u"fieldRow"_s)->height(); }, 30'000));
        expectNoWarnings(b.qml);
    }
}

TEST(SpotlightBarView, ALongAnswerScrollsAt240AndCanBeHandedOn)
{
    Bar b;
    ASSERT_TRUE(b.window);
    QString longReply;
    // The sentence has 63 characters with its final space, so 60 of them make 3780, far more than
    // 240 pixels of height can show at this width.
    for (int i = 0; i < 60; ++i) longReply += u"Une ligne de la réponse, assez longue pour revenir à la ligne. "_s;
    b.reply = ModelResult<QString>(longReply);
    b.ask(u"explique tout"_s);
    ASSERT_EQ(b.model.phase(), SpotlightBarView::Phase::answer);
    QQuickItem* scroll = b.find(u"answerScroll"_s);
    ASSERT_TRUE(scroll);
    // The view stops at exactly 240 while its content is taller, and it must be interactive for
    // the rest to be reached.
    EXPECT_EQ(scroll->height(), 240);
    EXPECT_GT(scroll->property("contentHeight").toDouble(), 240);
    EXPECT_TRUE(scroll->property("interactive").toBool());
    EXPECT_TRUE(b.find(u"answerText"_s)->property("selectByMouse").toBool());
    ASSERT_TRUE(b.visible(u"deepen"_s));
    QString handed;
    b.notifications.addObserver(u"com.orvanel.ui.aiQuery", nullptr,
                                [&](const QVariant& text) { handed = text.toString(); });
    // This emits the button's signal directly, without a pointer position; the assertion above has
    // already made sure that the button is there and visible.
    QMetaObject::invokeMethod(b.find(u"deepen"_s), "clicked");
    b.settle();
    // What is handed on is the question, not the long answer.
    EXPECT_EQ(handed, u"explique tout"_s);
    EXPECT_EQ(b.hides, 1);
    const QImage image = grab(b.quick());
    EXPECT_FALSE(image.isNull());
    expectNoWarnings(b.qml);
}

}  // namespace
