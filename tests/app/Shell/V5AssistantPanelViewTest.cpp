// The assistant panel on the offscreen window, over a recording engine and route: the empty conversation, the
// transcript with its thinking row, the field's ring and send button, every way a question leaves or stays, the
// engine's state and a refused question's reason, and when the transcript scrolls. Run at scales 1 and 2; pictures go
// to ORVANEL_SHOTS_DIR when it is set.
#include "Defaults/Defaults.h"
#include "Shell/V5AssistantPanelRules.h"
#include "Design/V5/State/V5ShellState.h"
#include "Design/V5/V5Status.h"
#include "Design/V5/V5Tokens.h"
#include "RecordingEngine.h"
#include "ScriptedAIEngine.h"
#include "V5ControlViewsSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;

namespace {
QString panelHostUrl()
{
    // The source directory is a string literal supplied by the build and joined at compile time.
    // The QML is read from the source tree when the test runs, so that tree has to be present at
    // the same path.
    return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Shell/AssistantPanelHost.qml");
}

// A property of an attached object (ToolTip, Accessible), which lives as a child of the object it is attached to.
QVariant attached(QObject* object, const char* className, const char* property)
{
    // Only direct children are searched, and the class name has to match exactly. The first match
    // answers.
    for (QObject* child : object->children())
        if (qstrcmp(child->metaObject()->className(), className) == 0) return child->property(property);
    // An invalid variant turns into an empty string in accessibleName, so an item without an
    // accessible name fails the comparison instead of crashing the test.
    return {};
}

QString accessibleName(QQuickItem* target) { return attached(target, "QQuickAccessibleAttached", "name").toString(); }

AIMessage message(const QString& id, AIRole role, const QString& content)
{
    // All messages share the session "s1". The id matters more, because the panel names each
    // bubble after it: "m1" is found as "bubble.m1".
    return AIMessage{.id = id, .sessionID = u"s1"_s, .role = role, .content = content};
}

// Holds everything a panel needs, over an engine chosen by the test, which must be a
// default-constructible QObject. The order of the members is part of the design: they are
// destroyed from last to first, so the QML host goes before the QML harness and before the route,
// engine and state its bindings refer to.
template <class Engine> struct PanelOver {
    QTemporaryDir folder;
    // Reads the folder's path while it is being constructed, so the folder has to be declared
    // above it. Each panel gets its own temporary folder, which keeps the stored values of one
    // test out of the next.
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
    V5ShellState state{V5Destination::overview, defaults};
    Engine engine;
    RecordingRoute route;
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    // The same object as host, seen as a window and not owned here. It stays null when the QML
    // does not load or its root is not a window, so tests assert it before calling a helper;
    // settle, type, press and click all dereference it.
    QQuickWindow* window = nullptr;
    bool isDark = true;

    // The width is fixed and the height can be chosen, so that a test can make the conversation
    // overflow with few messages.
    explicit PanelOver(bool dark = true, int height = 640) : isDark(dark)
    {
        // The harness receives plain pointers to members of this object, which is why host must
        // not outlive them.
        host = qml.create(panelHostUrl(), {{"shell", QVariant::fromValue<QObject*>(&state)},
                                           {"engine", QVariant::fromValue<QObject*>(&engine)},
                                           {"route", QVariant::fromValue<QObject*>(&route)},
                                           {"isDark", dark}});
        window = qobject_cast<QQuickWindow*>(host.get());
        if (window) {
            window->resize(346, height);
            settle();
        }
    }
    // The list takes model changes in at the frame (its polish): a scroll they cause runs from the next events.
    void settle()
    {
        // One pass is not enough: the first grab renders a frame and lets the list take in its new
        // rows, and whatever that queues, such as a scroll, runs in the events of the second pass
        // and is rendered by the second grab. Checks made before settle returns may read the old
        // layout.
        for (int frame = 0; frame < 2; ++frame) {
            for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
            window->grabWindow();
        }
    }
    QQuickItem* named(const QString& name) const { return item(window, name); }
    QQuickItem* field() const { return named(u"questionField"_s); }
    QQuickItem* send() const { return named(u"sendButton"_s); }
    QString fieldText() const { return field()->property("text").toString(); }
    // What the user typed, as the field hands it over.
    void type(const QString& text)
    {
        // Keys go to the item with the active focus, so the field takes it first. Select all and
        // Backspace then clear the old text: type replaces and does not append, and
        // type(QString()) simply empties the field.
        field()->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Backspace);
        // Each character is sent as Latin-1, so a character outside that set, such as a curly
        // apostrophe, would be lost. A line break is pasted through the clipboard instead, since
        // Return in the field submits.
        for (const QChar typed : text) QTest::keyClick(window, typed.toLatin1());
        settle();
    }
    void press(Qt::Key key)
    {
        // Does not set the focus itself: the key reaches whatever item has it, normally the field
        // after a call to type.
        QTest::keyClick(window, key);
        settle();
    }
    void click(QQuickItem* target)
    {
        // A real click at the item's centre, so the target has to lie inside the window and not be
        // covered. A disabled button ignores it, which calling a QML signal directly would not
        // show.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(target));
        settle();
    }
    void picture(const std::string& name)
    {
        const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR");
        // Without the variable nothing is rendered or written, so an ordinary run leaves no files.
        if (folder.isEmpty()) return;
        const std::string scale = window->devicePixelRatio() > 1 ? "@2x" : "";
        QmlHarness::writePng(qml.render(host.get()),
                             std::filesystem::path(folder.toStdString()) /
                                 ("assistant-panel-" + name + (isDark ? "-dark" : "-light") + scale + ".png"));
    }
};

using Panel = PanelOver<RecordingEngine>;

// The parameter is true for the dark appearance. Each test of the suite runs once per appearance
// and resolves its expected colours with the same flag.
class PanelAppearance : public testing::TestWithParam<bool> {};

TEST_P(PanelAppearance, EmptyConversationShowsTheIntroductionAndTwoChips)
{
    MotionSetting motion(true);
    Panel panel(GetParam());
    // Everything below dereferences the window, so the test stops here and prints the QML errors
    // when loading failed.
    ASSERT_TRUE(panel.window) << panel.qml.errors().toStdString();
    QQuickItem* empty = panel.named(u"emptyConversation"_s);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_FALSE(panel.named(u"transcript"_s)->isVisible());
    for (const QString& text :
         {u"Que souhaitez-vous comprendre ?"_s, u"Je réponds à partir des mesures visibles sur cette page."_s,
          u"Contexte"_s, u"Aperçu · état actuel de l’ordinateur"_s, u"Local"_s, u"Orvanel"_s})
        EXPECT_TRUE(textItem(panel.window->contentItem(), text)) << text.toStdString();
    QQuickItem* first = panel.named(u"chip.0"_s);
    QQuickItem* second = panel.named(u"chip.1"_s);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->property("modelData").toString(), u"Pourquoi ce résultat ?"_s);
    EXPECT_EQ(second->property("modelData").toString(), u"Que puis-je faire sans risque ?"_s);
    EXPECT_GE(first->height(), 38);
    // The top of the second chip is compared with the bottom of the first in scene coordinates.
    // Being strictly greater means the chips are stacked with a gap, and neither overlap nor share
    // a row.
    EXPECT_GT(second->mapToScene({0, 0}).y(), first->mapToScene({0, first->height()}).y());
    // The introduction sits in the middle of the conversation's height, the chips under it.
    QQuickItem* conversation = panel.named(u"conversation"_s);
    // The centre of the introduction alone is compared with the middle of the conversation, so the
    // chips do not shift it. One point of tolerance absorbs rounding.
    EXPECT_NEAR(empty->mapToItem(conversation, {0, empty->height() / 2}).y(), conversation->height() / 2, 1);
    EXPECT_EQ(accessibleName(panel.named(u"localBadge"_s)), u"Traitement local"_s);
    const QColor amber = panel.named(u"localDot"_s)->property("color").value<QColor>();
    // QColor::rgb() carries the alpha in its top byte; the mask drops it so that 0xFFF3A627
    // compares equal to 0xF3A627.
    EXPECT_EQ(amber.rgb() & 0xFFFFFF, GetParam() ? 0xF3A627u : 0xDD8A13u);
    panel.picture("empty");
    // Placed last in the test so that it also covers warnings caused by the steps before it.
    expectNoWarnings(panel.qml);
}

TEST_P(PanelAppearance, TranscriptShowsEachRoleAsTypedThenTheThinkingRowLast)
{
    MotionSetting motion(true);
    Panel panel(GetParam());
    ASSERT_TRUE(panel.window) << panel.qml.errors().toStdString();
    // The messages go straight into the engine's transcript, without the field or the route, so
    // this test depends on display alone. Their texts contain Markdown and HTML marks on purpose,
    // to show that neither is interpreted.
    panel.engine.transcript.append(message(u"m1"_s, AIRole::user, u"Pourquoi **mot** ?"_s));
    panel.engine.transcript.append(message(u"m2"_s, AIRole::assistant, u"<b>x</b> reste brut."_s));
    panel.engine.transcript.append(message(u"m3"_s, AIRole::system, u"Note du système."_s));
    panel.engine.setStreaming(true);
    panel.settle();
    EXPECT_FALSE(panel.named(u"emptyConversation"_s)->isVisible());
    ASSERT_TRUE(panel.named(u"transcript"_s)->isVisible());

    const bool dark = GetParam();
    struct Expected {
        const char16_t* id;
        const char16_t* label;
        const char16_t* text;
        V5DynColor ground;
    };
    const Expected expected[] = {
        {u"m1", u"Vous", u"Pourquoi **mot** ?", V5Tokens::raised},
        {u"m2", u"Orvanel", u"<b>x</b> reste brut.", V5Tokens::surface},
        {u"m3", u"Orvanel", u"Note du système.", V5Tokens::surface},
    };
    // Starts below zero so that a first bubble at the very top of the scene still passes the
    // strict comparison.
    double previousBottom = -1;
    for (const Expected& e : expected) {
        QQuickItem* bubble = panel.named(u"bubble."_s + QString::fromUtf16(e.id));
        ASSERT_TRUE(bubble) << QString::fromUtf16(e.id).toStdString();
        // The names roleLabel and messageText occur in every bubble, so the search starts from
        // this bubble and not from the window.
        QQuickItem* label = item(bubble, u"roleLabel"_s);
        QQuickItem* text = item(bubble, u"messageText"_s);
        EXPECT_EQ(label->property("text").toString(), QString::fromUtf16(e.label));
        EXPECT_EQ(text->property("text").toString(), QString::fromUtf16(e.text));
        // With any rich format "<b>x</b>" would appear as a bold x, and the user could not see
        // what was really written. The format is checked as well as the text, because the text
        // property holds the raw string in either case.
        EXPECT_EQ(text->property("textFormat").toInt(), Qt::PlainText);
        EXPECT_TRUE(text->property("selectByMouse").toBool());
        EXPECT_EQ(bubble->property("fill").value<QColor>(), e.ground.resolved(dark));
        const QColor labelColour = label->property("color").value<QColor>();
        EXPECT_EQ(labelColour, (QString::fromUtf16(e.label) == u"Vous"_s ? V5Tokens::inkShellLabel
                                                                         : V5AssistantPanelRules::readableGreen())
                                   .resolved(dark));
        const double top = bubble->mapToScene({0, 0}).y();
        EXPECT_GT(top, previousBottom);
        previousBottom = bubble->mapToScene({0, bubble->height()}).y();
    }
    QQuickItem* thinking = panel.named(u"thinkingRow"_s);
    ASSERT_TRUE(thinking && thinking->isVisible());
    EXPECT_GT(thinking->mapToScene({0, 0}).y(), previousBottom);
    EXPECT_TRUE(textItem(thinking, u"Orvanel réfléchit"_s));
    // Taken before streaming ends, so that the picture includes the thinking row.
    panel.picture("transcript");

    panel.engine.setStreaming(false);
    panel.settle();
    // The row stays in the item tree and is just hidden; if it were removed, named would have
    // nothing to return here and the call would not be valid.
    EXPECT_FALSE(panel.named(u"thinkingRow"_s)->isVisible());
    expectNoWarnings(panel.qml);
}

TEST_P(PanelAppearance, FieldRingIsTwoPointsWhileFocusedElseAHairline)
{
    MotionSetting motion(true);
    Panel panel(GetParam());
    ASSERT_TRUE(panel.window) << panel.qml.errors().toStdString();
    // Two items with similar names: "field" is the frame that draws the ring, while panel.field()
    // returns "questionField", the text input that holds the focus and the text.
    QQuickItem* field = panel.named(u"field"_s);
    const bool dark = GetParam();
    // The expected width follows the screen of this run: 1 at scale 1 and 0.5 at scale 2. The
    // focused ring below is 2 in both.
    const double hairline = V5StatusMetrics::mainScreenHairline(panel.window->screen()->devicePixelRatio());
    EXPECT_FALSE(panel.field()->hasActiveFocus());
    QQuickItem* placeholder = panel.named(u"placeholder"_s);
    ASSERT_TRUE(placeholder);
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_EQ(placeholder->property("text").toString(), u"Poser une question sur cet ordinateur…"_s);
    // A visible placeholder with the right text could still have collapsed to no height; this
    // shows that it was laid out.
    EXPECT_GT(placeholder->height(), 10);
    EXPECT_DOUBLE_EQ(field->property("strokeWidth").toDouble(), hairline);
    EXPECT_EQ(field->property("stroke").value<QColor>(), V5Tokens::strokeStrong.resolved(dark));
    panel.picture("field-idle");

    panel.field()->forceActiveFocus();
    panel.settle();
    ASSERT_TRUE(panel.field()->hasActiveFocus());
    EXPECT_DOUBLE_EQ(field->property("strokeWidth").toDouble(), 2);
    EXPECT_EQ(field->property("stroke").value<QColor>(), V5Tokens::focusRing.resolved(dark));
    QQuickItem* send = panel.send();
    EXPECT_EQ(send->width(), 34);
    EXPECT_EQ(send->height(), 34);
    const V5Tone green = V5AssistantPanelRules::assistantGreen();
    // The fill is the plain assistantGreen(), not the variant adjusted for text. The field is
    // empty here, so this is also the fill of a button that cannot send.
    EXPECT_EQ(send->property("background").value<QQuickItem*>()->property("fill").value<QColor>().rgb() & 0xFFFFFF,
              dark ? green.dark : green.light);
    panel.picture("field-focused");
    expectNoWarnings(panel.qml);
}

INSTANTIATE_TEST_SUITE_P(Appearances, PanelAppearance, testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "dark" : "light"); });

TEST(AssistantPanelQuestion, SpacesLineBreaksAndPaddingFollowTheButtonAndTrimRules)
{
    MotionSetting motion(true);
    Panel panel;
    ASSERT_TRUE(panel.window) << panel.qml.errors().toStdString();
    // Spaces only: the button stays disabled and Return keeps them.
    panel.type(u"   "_s);
    EXPECT_FALSE(panel.send()->isEnabled());
    // Return does not depend on the button. The spaces trim to nothing, so nothing is offered to
    // the route, and the field is cleared only after a question has been taken.
    panel.press(Qt::Key_Return);
    EXPECT_EQ(panel.fieldText(), u"   "_s);
    EXPECT_TRUE(panel.route.offered.isEmpty());

    // Line breaks only (pasted): the button is enabled, yet nothing is handed over and the text stays.
    QGuiApplication::clipboard()->setText(u"\n"_s);
    // The field still has the focus from type, and selecting all makes the paste replace the three
    // spaces. With the spaces left in, the text would not be a lone line break.
    QTest::keyClick(panel.window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(panel.window, Qt::Key_V, Qt::ControlModifier);
    panel.settle();
    // Guards the steps that follow: if the paste did not work, the checks on the button would be
    // made on a different text.
    ASSERT_EQ(panel.fieldText(), u"\n"_s);
    EXPECT_TRUE(panel.send()->isEnabled());
    panel.click(panel.send());
    EXPECT_TRUE(panel.route.offered.isEmpty());
    EXPECT_EQ(panel.fieldText(), u"\n"_s);

    // Padded: handed over trimmed, and the field empties.
    panel.type(u" a "_s);
    panel.click(panel.send());
    // The list holds just "a", which also proves that the attempts with spaces and with a line
    // break offered nothing.
    EXPECT_EQ(panel.route.offered, QStringList{u"a"_s});
    EXPECT_EQ(panel.fieldText(), QString());
    expectNoWarnings(panel.qml);
}

TEST(AssistantPanelQuestion, ARefusedQuestionStaysInTheField)
{
    MotionSetting motion(true);
    Panel panel;
    ASSERT_TRUE(panel.window) << panel.qml.errors().toStdString();
    // Makes the route turn questions down. It still records each one in offered, so a refused
    // question can be told from one that was never handed over.
    panel.route.takes = false;
    panel.type(u"Pourquoi ?"_s);
    panel.press(Qt::Key_Return);
    EXPECT_EQ(panel.route.offered, QStringList{u"Pourquoi ?"_s});
    EXPECT_EQ(panel.fieldText(), u"Pourquoi ?"_s);
    panel.route.takes = true;
    // The same text is sent again without retyping, this time through the button. The field
    // empties now because the route accepted, which shows that clearing depends on its answer and
    // not on the key or click.
    panel.click(panel.send());
    EXPECT_EQ(panel.fieldText(), QString());
    expectNoWarnings(panel.qml);
}

TEST(AssistantPanelQuestion, AChipHandsExactlyItsTextAndLeavesWhatWasTyped)
{
    MotionSetting motion(true);
    Panel panel;
    ASSERT_TRUE(panel.window) << panel.qml.errors().toStdString();
    panel.type(u"brouillon"_s);
    // A chip hands its text to the route directly and does not go through the field. Even when the
    // question is taken, the draft has to survive, so clearing the field must stay tied to
    // questions that came from it.
    panel.click(panel.named(u"chip.1"_s));
    EXPECT_EQ(panel.route.offered, QStringList{u"Que puis-je faire sans risque ?"_s});
    EXPECT_EQ(panel.fieldText(), u"brouillon"_s);
    expectNoWarnings(panel.qml);
}

TEST(AssistantPanelQuestion, WhileStreamingTheButtonIsDisabledAndReturnStillHandsOver)
{
    MotionSetting motion(true);
    Panel panel;
    ASSERT_TRUE(panel.window) << panel.qml.errors().toStdString();
    panel.engine.transcript.append(message(u"m1"_s, AIRole::assistant, u"…"_s));
    panel.engine.setStreaming(true);
    panel.type(u"ferme Navigateur"_s);
    EXPECT_FALSE(panel.send()->isEnabled());
    // Streaming blocks the button but not Return. The panel offers the question anyway and leaves
    // the decision to the route, which accepts here, so the field empties.
    panel.press(Qt::Key_Return);
    EXPECT_EQ(panel.route.offered, QStringList{u"ferme Navigateur"_s});
    EXPECT_EQ(panel.fieldText(), QString());
    expectNoWarnings(panel.qml);
}

TEST(AssistantPanelTranscript, ANewMessageScrollsToTheEndAndAGrowingOneDoesNot)
{
    MotionSetting motion(true);
    // A low window, so that six wrapped messages are taller than the view and there is something
    // to scroll.
    Panel panel(true, 420);
    ASSERT_TRUE(panel.window) << panel.qml.errors().toStdString();
    const QString paragraph =
        u"Une ligne de réponse assez longue pour revenir à la ligne dans la bulle. "_s.repeated(3);
    // The ids run from m0 to m5 and match the position of each message, which the lambda below
    // relies on.
    for (int i = 0; i < 6; ++i)
        panel.engine.transcript.append(message(u"m%1"_s.arg(i), i % 2 ? AIRole::assistant : AIRole::user, paragraph));
    panel.settle();
    QQuickItem* transcript = panel.named(u"transcript"_s);
    // Finds the last bubble from the number of messages: six give "bubble.m5", and after one more
    // "bubble.m6". The result is its bottom edge in the view's coordinates, so a value equal to
    // the view's height means scrolled to the end. If the bubble does not exist the result is -1,
    // which fails the check instead of crashing.
    const auto lastBottomInView = [&] {
        QQuickItem* last = panel.named(u"bubble.m%1"_s.arg(panel.engine.transcript.messages().size() - 1));
        return last ? last->mapToItem(transcript, {0, last->height()}).y() : -1.0;
    };
    EXPECT_NEAR(lastBottomInView(), transcript->height(), 1);
    const double atEnd = transcript->property("contentY").toDouble();
    // Proves that the content overflows. If everything fitted, the position would be zero before
    // and after, and the checks below would show nothing.
    EXPECT_GT(atEnd, 0);

    // The last reply grows: the view stays where it is.
    AIMessage growing = panel.engine.transcript.messages().back();
    growing.content += paragraph.repeated(3);
    // Replaces the message in place under the same id, as a streamed reply does when it gains
    // text. The number of messages stays the same, and that is what separates growing from
    // arriving.
    panel.engine.transcript.replace(growing);
    panel.settle();
    // Exact equality, since even a small scroll would move the text under the reader's eyes.
    EXPECT_DOUBLE_EQ(transcript->property("contentY").toDouble(), atEnd);
    // Confirms that the bubble really grew past the lower edge, so the unchanged position is not
    // merely due to an update that had no effect.
    EXPECT_GT(lastBottomInView(), transcript->height() + 10);

    // A new message: its bottom edge comes to the bottom of the view.
    panel.engine.transcript.append(message(u"m6"_s, AIRole::user, u"Et ensuite ?"_s));
    panel.settle();
    EXPECT_NEAR(lastBottomInView(), transcript->height(), 1);
    expectNoWarnings(panel.qml);
}

TEST(AssistantPanelEngine, WithoutAModelTheCardFollowsTheEngineAndARefusedQuestionSaysWhy)
{
    MotionSetting motion(true);
    // This engine lets the test set any state, hook the retry and count retries and resumes.
    PanelOver<ScriptedAIEngine> panel;
    ASSERT_TRUE(panel.window) << panel.qml.errors().toStdString();
    panel.route.takes = false;  // what the window's route does while the engine has no model
    QQuickItem* card = panel.named(u"engineStatus"_s);
    ASSERT_TRUE(card);
    // Reads the item without checking that it exists, so the card's parts must stay in the tree
    // even while they are hidden.
    const auto text = [&](const QString& name) { return panel.named(name)->property("text").toString(); };

    panel.engine.setState(AIEngineState{.kind = AIEngineState::Kind::checkingSetup});
    panel.settle();
    ASSERT_TRUE(card->isVisible());
    EXPECT_EQ(text(u"engineStatusTitle"_s), u"Vérification…"_s);
    // Checking has no progress to measure, so the card shows the spinner without the bar. The bar
    // appears once a download reports its progress.
    EXPECT_TRUE(panel.named(u"engineStatusSpinner"_s)->isVisible());
    EXPECT_FALSE(panel.named(u"engineStatusBar"_s)->isVisible());
    // The conversation gives the card its room.
    EXPECT_GE(panel.named(u"conversation"_s)->mapToScene({0, 0}).y(), card->mapToScene({0, card->height()}).y());

    panel.engine.setState(AIEngineState{.kind = AIEngineState::Kind::downloading,
                                        .progress = 0.42,
                                        .downloadedBytes = 966'000'000,
                                        .totalBytes = 2'300'000'000});
    panel.settle();
    EXPECT_EQ(text(u"engineStatusTitle"_s), u"Modèle en cours de téléchargement"_s);
    // The start is enough here; the full sentence is compared in the test of the panel's rules.
    EXPECT_TRUE(text(u"engineStatusDetail"_s).startsWith(u"42\u00A0% · 966 Mo sur 2,3 Go."_s));
    QQuickItem* bar = panel.named(u"engineStatusBar"_s);
    ASSERT_TRUE(bar->isVisible());
    // The fill is the state's fraction of the bar's current width, with half a point allowed for
    // rounding.
    EXPECT_NEAR(panel.named(u"engineStatusBarFill"_s)->width(), 0.42 * bar->width(), 0.5);

    // A typed question and a suggestion are both refused in words, and both wait in the field.
    QQuickItem* refusal = panel.named(u"refusal"_s);
    ASSERT_TRUE(refusal);
    // An engine that cannot answer is not yet a refusal: the line appears after a question has
    // been turned down, while the card alone describes the engine.
    EXPECT_FALSE(refusal->isVisible());
    panel.type(u"Pourquoi ?"_s);
    panel.press(Qt::Key_Return);
    EXPECT_EQ(panel.fieldText(), u"Pourquoi ?"_s);
    ASSERT_TRUE(refusal->isVisible());
    EXPECT_EQ(refusal->property("text").toString(),
              u"Question non envoyée : le modèle est en cours de téléchargement. Elle reste dans le champ."_s);
    EXPECT_LE(refusal->mapToScene({0, refusal->height()}).y(), panel.named(u"field"_s)->mapToScene({0, 0}).y());
    panel.picture("downloading-refused");
    // A refused suggestion does not take the place of what the user typed; in an empty field it waits there.
    panel.click(panel.named(u"chip.0"_s));
    // Both questions reached the route in order, although neither was taken. The panel asks the
    // route each time and does not judge by the card it is showing.
    EXPECT_EQ(panel.route.offered, (QStringList{u"Pourquoi ?"_s, u"Pourquoi ce résultat ?"_s}));
    EXPECT_EQ(panel.fieldText(), u"Pourquoi ?"_s);
    panel.type(QString());
    panel.click(panel.named(u"chip.0"_s));
    EXPECT_EQ(panel.fieldText(), u"Pourquoi ce résultat ?"_s);

    // The reason follows the engine.
    const std::pair<AIEngineState, const char16_t*> states[] = {
        {{.kind = AIEngineState::Kind::insufficientSpace, .availableBytes = 3'200'000'000},
         u"l’espace disque manque pour installer le modèle"},
        {{.kind = AIEngineState::Kind::error, .text = u"Chargement du modèle échoué : dépôt injoignable"_s},
         u"l’assistant est indisponible"},
    };
    // No question is sent inside this loop. The refusal line from the last refused suggestion
    // stays up, and its reason has to change with the engine by itself.
    for (const auto& [state, reason] : states) {
        panel.engine.setState(state);
        panel.settle();
        EXPECT_EQ(refusal->property("text").toString(),
                  u"Question non envoyée : "_s + QString::fromUtf16(reason) + u". Elle reste dans le champ."_s);
        EXPECT_FALSE(panel.named(u"engineStatusBar"_s)->isVisible());
    }
    // Reads the state left by the last pass of the loop, so the error has to stay the last entry
    // of the table.
    EXPECT_EQ(text(u"engineStatusTitle"_s), u"L’assistant est temporairement indisponible"_s);
    EXPECT_EQ(text(u"engineStatusDetail"_s), u"Chargement du modèle échoué : dépôt injoignable"_s);
    panel.picture("error");

    // The way on: a new try, its progress in the card, and its result with its number.
    const Date failedAt = Date::fromUnix(1'700'000'000);
    panel.engine.setState(AIEngineState{.kind = AIEngineState::Kind::error,
                                        .text = u"Chargement du modèle échoué : connexion au serveur impossible."_s,
                                        .failedAt = failedAt,
                                        .attempt = 1});
    panel.settle();
    ASSERT_TRUE(panel.named(u"engineStatusAttempt"_s)->isVisible());
    // Only the start is compared, because the time that follows depends on the time zone in which
    // it is written.
    EXPECT_TRUE(text(u"engineStatusAttempt"_s).startsWith(u"Tentative 1 échouée à "_s));
    // The pointer is kept and used again for the resume further down: one button serves both
    // actions, and its label follows the state.
    QQuickItem* again = panel.named(u"engineStatusAction"_s);
    ASSERT_TRUE(again->isVisible());
    EXPECT_EQ(again->property("text").toString(), u"Réessayer"_s);
    // Stands for an engine that starts a new try at once. The state changes during the click, so
    // by the time click returns the card already shows the check and the button is gone.
    panel.engine.onRetry = [&] { panel.engine.setState(AIEngineState{.kind = AIEngineState::Kind::checkingSetup}); };
    panel.click(again);
    EXPECT_EQ(panel.engine.retries, 1);
    EXPECT_EQ(text(u"engineStatusTitle"_s), u"Vérification…"_s);
    EXPECT_FALSE(panel.named(u"engineStatusAction"_s)->isVisible()) << "no second try while one runs";
    panel.engine.setState(AIEngineState{.kind = AIEngineState::Kind::error,
                                        .text = u"Chargement du modèle échoué : connexion au serveur impossible."_s,
                                        .failedAt = Date(failedAt.secondsSinceReference() + 5),
                                        .attempt = 2});
    panel.settle();
    EXPECT_TRUE(text(u"engineStatusAttempt"_s).startsWith(u"Tentative 2 échouée à "_s));
    panel.picture("error-retried");
    panel.engine.setState(AIEngineState{.kind = AIEngineState::Kind::paused, .totalBytes = 2'300'000'000});
    panel.settle();
    EXPECT_EQ(again->property("text").toString(), u"Reprendre le téléchargement"_s);
    panel.click(again);
    EXPECT_EQ(panel.engine.resumes, 1);
    // The same button has now called resume, and the number of retries has not moved, so the
    // action follows the state and not the item.
    EXPECT_EQ(panel.engine.retries, 1);

    // Taken at last: the reason goes with the question.
    panel.route.takes = true;
    // Relies on the field still having the focus after the clicks on the chips and on the card's
    // button.
    panel.press(Qt::Key_Return);
    EXPECT_EQ(panel.fieldText(), QString());
    EXPECT_FALSE(refusal->isVisible());
    expectNoWarnings(panel.qml);
}

TEST(AssistantPanelEngine, TheRefusalGoesOnceTheEngineCanAnswerAndComesBackWhileItAnswers)
{
    MotionSetting motion(true);
    Panel panel;
    ASSERT_TRUE(panel.window) << panel.qml.errors().toStdString();
    panel.route.takes = false;
    panel.engine.current.kind = AIEngineState::Kind::ready;
    // The state was written straight into the engine, which notifies nobody; without this signal
    // the bindings would keep the old card.
    emit panel.engine.stateChanged();
    panel.settle();
    // Ready but without a session, the engine cannot take a question yet, so the card stays and
    // says that the conversation is loading.
    EXPECT_EQ(panel.named(u"engineStatusTitle"_s)->property("text").toString(), u"Chargement de la conversation…"_s);
    panel.type(u"Pourquoi ?"_s);
    panel.press(Qt::Key_Return);
    QQuickItem* refusal = panel.named(u"refusal"_s);
    ASSERT_TRUE(refusal->isVisible());

    panel.engine.makeReady();
    // Announces the session by hand. The card and the refusal depend on the state and on the
    // session together, and both have to go once each is in place.
    emit panel.engine.currentSessionChanged();
    panel.settle();
    EXPECT_FALSE(panel.named(u"engineStatus"_s)->isVisible());
    EXPECT_FALSE(refusal->isVisible());
    // The reason disappears but the question is not sent on the user's behalf; it waits for a new
    // Return.
    EXPECT_EQ(panel.fieldText(), u"Pourquoi ?"_s);

    panel.engine.setStreaming(true);
    // The route still refuses, and now the engine is ready with a session, so the reason is the
    // reply in progress.
    panel.press(Qt::Key_Return);
    EXPECT_EQ(refusal->property("text").toString(),
              u"Question non envoyée : Orvanel répond encore à la question précédente. Elle reste dans le champ."_s);
    panel.engine.setStreaming(false);
    panel.settle();
    // The end of the reply is enough to remove the line; no key was pressed and no question was
    // taken.
    EXPECT_FALSE(refusal->isVisible());
    expectNoWarnings(panel.qml);
}
}  // namespace
