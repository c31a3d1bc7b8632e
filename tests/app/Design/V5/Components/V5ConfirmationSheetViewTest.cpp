/*
 * The sheet is shown here in a real window by a QML host that plays its owner. Tests steer the
 * host through window properties, send keys or clicks, and read back the `confirms` and `cancels`
 * counters that the host keeps. Those counters add up over all showings within a test, so later
 * expectations include earlier answers. A sheet has to be shown before its buttons are looked up,
 * and hidden before it can be shown afresh.
 */
#include "Design/V5/Components/V5ConfirmationSheet.h"

#include "V5ControlViewsSupport.h"

#include <QKeyEvent>
#include <QQmlExpression>

using namespace V5ControlTest;

namespace {
// Each test gets a new host, so the counters start from that host's initial values. `window` only
// points at the object that `host` owns.
class V5ConfirmationSheetView : public testing::Test {
protected:
    void SetUp() override
    {
        host = qml.create(sourceUrl("SheetHost.qml"));
        ASSERT_TRUE(host) << qml.errors().toStdString();
        window = qobject_cast<QQuickWindow*>(host.get());
        window->requestActivate();
        // Keys go to the active window, so the tests wait for activation. A fatal failure in SetUp
        // also keeps the test body from running with no usable window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Shows a sheet as its owner would and lays it out.
    QObject* show(const char* name)
    {
        // Any name other than "plain" shows the detailed sheet. The string_view makes this a
        // comparison of text, not of pointers.
        window->setProperty(name == std::string_view("plain") ? "plainShown" : "detailedShown", true);
        QObject* sheet = find(host.get(), QString::fromLatin1(name));
        // Comes after the property is set, so the positions that callers read and click on are
        // those of the shown sheet.
        grab(window);
        return sheet;
    }
    QQuickItem* content(QObject* sheet) { return sheet->property("contentItem").value<QQuickItem*>(); }
    // Found by its visible caption, so the French wording in the host is part of what these tests
    // rely on.
    QQuickItem* button(QObject* sheet, const QString& caption) { return textItem(content(sheet), caption); }
    int confirms() const { return window->property("confirms").toInt(); }
    int cancels() const { return window->property("cancels").toInt(); }
    // Delivers press and release straight to the window and returns once both are handled, so
    // counters can be read at once. Building the events by hand is what allows the auto-repeat
    // flag to be set.
    void sendKey(int key, bool isAutoRepeat = false)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), isAutoRepeat);
        QCoreApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), isAutoRepeat);
        QCoreApplication::sendEvent(window, &release);
    }
    // Declared before `host` and therefore destroyed after it, so the harness is still there while
    // the host's objects go away.
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;
};

struct KeyCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    int key;
    bool isDestructive;
    int confirms, cancels;
};
const KeyCase kKeyCases[] = {
    {"return_confirms", Qt::Key_Return, false, 1, 0},
    {"return_confirms_a_destructive_gesture_too", Qt::Key_Return, true, 1, 0},
    {"keypad_enter_confirms", Qt::Key_Enter, false, 1, 0},
    {"escape_cancels", Qt::Key_Escape, true, 0, 1},
};
// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class V5ConfirmationSheetKeys : public V5ConfirmationSheetView, public testing::WithParamInterface<KeyCase> {};
}  // namespace

TEST_P(V5ConfirmationSheetKeys, AnswerOnceAndTheOwnerClosesTheSheet)
{
    const KeyCase& c = GetParam();
    window->setProperty("isDestructive", c.isDestructive);
    QObject* sheet = show("plain");
    // A popup is visible from the start of its opening but `opened` only once that has finished,
    // so either one will do.
    ASSERT_TRUE(sheet->property("opened").toBool() || sheet->property("visible").toBool());
    QTest::keyClick(window, Qt::Key(c.key));
    EXPECT_EQ(confirms(), c.confirms);
    EXPECT_EQ(cancels(), c.cancels);
    EXPECT_FALSE(sheet->property("visible").toBool());
    EXPECT_EQ(window->property("shellEscapes").toInt(), 0);  // the sheet's Escape, not the window's
    expectNoWarnings(qml);
}
INSTANTIATE_TEST_SUITE_P(Keys, V5ConfirmationSheetKeys, testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(V5ConfirmationSheetView, OneAnswerPerShowingWhateverComesNext)
{
    // With this off the sheet stays up after its answer, so the later keys and the click really
    // reach a sheet that has already answered.
    window->setProperty("clearsOnAnswer", false);  // an owner slow to close the sheet
    QObject* sheet = show("plain");
    sendKey(Qt::Key_Return);
    sendKey(Qt::Key_Return, true);  // the key held down
    sendKey(Qt::Key_Escape);
    // Aimed at the confirm button: without the limit of one answer, this click would raise
    // `confirms` to 2.
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(button(sheet, QStringLiteral("Afficher"))));
    EXPECT_EQ(confirms(), 1);
    EXPECT_EQ(cancels(), 0);
    // Shown again, it answers again.
    window->setProperty("plainShown", false);
    // Setting plainShown to true is a change, and so a new showing, only because it was set to
    // false just before.
    show("plain");
    sendKey(Qt::Key_Escape);
    EXPECT_EQ(cancels(), 1);
    expectNoWarnings(qml);
}

TEST_F(V5ConfirmationSheetView, ButtonsAnswerByClick)
{
    QObject* sheet = show("plain");
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(button(sheet, QStringLiteral("Annuler"))));
    EXPECT_EQ(cancels(), 1);
    EXPECT_EQ(confirms(), 0);
    EXPECT_FALSE(sheet->property("visible").toBool());
    // The click on "Annuler" closed the sheet, so this is a second showing; `cancels` stays at 1
    // from the first.
    show("plain");
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(button(sheet, QStringLiteral("Afficher"))));
    EXPECT_EQ(confirms(), 1);
    EXPECT_EQ(cancels(), 1);
    // A click outside a modal sheet answers nothing and closes nothing.
    show("plain");
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(sheet->property("visible").toBool());
    // One cancel and one confirm from the earlier showings; the outside click adds nothing.
    EXPECT_EQ(confirms() + cancels(), 2);
    expectNoWarnings(qml);
}

TEST_F(V5ConfirmationSheetView, DestructiveTurnsTheButtonAndTheSubjectRedInBothAppearances)
{
    for (const bool isDark : {false, true}) {
        window->setProperty("isDark", isDark);
        for (const bool isDestructive : {false, true}) {
            window->setProperty("isDestructive", isDestructive);
            QObject* sheet = show("plain");
            // Only the flag matters for the subject's colour, so a sheet with no texts supplies
            // the expected value and the view is held to the C++ rule.
            const V5ConfirmationSheet rules{.isDestructive = isDestructive};
            QQuickItem* subject = textItem(content(sheet), QStringLiteral("/home/ana/Documents"));
            EXPECT_EQ(subject->property("color").value<QColor>(), rules.subjectColour().resolved(isDark));
            EXPECT_TRUE(subject->property("selectByMouse").toBool());  // a path or name can be copied
            EXPECT_TRUE(subject->property("readOnly").toBool());
            QQuickItem* confirm = button(sheet, QStringLiteral("Afficher"));
            EXPECT_EQ(confirm->property("role").toString(),
                      isDestructive ? QStringLiteral("destructive") : QStringLiteral("primary"));
            EXPECT_TRUE(QmlHarness::showsText(content(sheet), QStringLiteral("Annuler")));
            // Hidden at the end of each pass so that the next combination starts with a fresh
            // showing.
            window->setProperty("plainShown", false);
        }
    }
    // Light, destructive: the subject is a darker red than the button's B22622 would need, not the ink.
    window->setProperty("isDark", false);
    // `isDestructive` is still true from the last pass of the loop.
    QObject* sheet = show("plain");
    const QColor subject =
        textItem(content(sheet), QStringLiteral("/home/ana/Documents"))->property("color").value<QColor>();
    // 15171A is the light half of the ordinary ink.
    EXPECT_NE(subject, QColor(0x15, 0x17, 0x1A));
    EXPECT_GT(subject.red(), subject.green());
    expectNoWarnings(qml);
}

TEST_F(V5ConfirmationSheetView, StaysBetween420And520WideAndGrowsInHeight)
{
    QObject* sheet = show("plain");
    // The short wording needs less than the minimum, so the lower bound sets the width.
    EXPECT_DOUBLE_EQ(sheet->property("width").toDouble(), 420.0);
    const double shortHeight = sheet->property("height").toDouble();
    window->setProperty("consequence",
                        QString::fromUtf16(u"Le dossier s’ouvrira dans le gestionnaire de fichiers, à l’endroit où il "
                                           u"se trouve ; rien n’y sera déplacé ni supprimé, et tu pourras fermer la "
                                           u"fenêtre à tout moment sans autre effet sur tes fichiers."));
    // The text changed while the sheet was open; it has to be laid out again before its size is
    // read.
    grab(window);
    // The long wording would ask for more, so the width stops at the upper bound and the rest goes
    // into height.
    EXPECT_DOUBLE_EQ(sheet->property("width").toDouble(), 520.0);
    EXPECT_GT(sheet->property("height").toDouble(), shortHeight + 30);  // two more lines at least
    QQuickItem* consequence = textItem(content(sheet), window->property("consequence").toString());
    EXPECT_GE(consequence->property("lineCount").toInt(), 3);
    EXPECT_FALSE(consequence->property("truncated").toBool());
    expectNoWarnings(qml);
}

TEST_F(V5ConfirmationSheetView, DetailsSitBetweenConsequenceAndButtons16Apart)
{
    for (const char* name : {"plain", "detailed"}) {
        QObject* sheet = show(name);
        QQuickItem* stack = content(sheet);
        const QList<QQuickItem*> children = stack->childItems();  // heading, consequence, details, buttons
        // The children are picked by position, so an item added to the stack would shift them.
        // Hidden details still count as a child, which is why both sheets have four.
        ASSERT_EQ(children.size(), 4);
        QQuickItem* consequence = children.at(1);
        QQuickItem* details = children.at(2);
        QQuickItem* buttons = children.at(3);
        if (std::string_view(name) == "plain") {
            EXPECT_FALSE(details->isVisible());
            // Hidden details take no room and no spacing of their own: one gap of 16, not two.
            EXPECT_DOUBLE_EQ(buttons->y() - (consequence->y() + consequence->height()), 16.0);
        } else {
            EXPECT_TRUE(details->isVisible());
            EXPECT_TRUE(QmlHarness::showsText(details, QString::fromUtf16(u"Préférences · 12 Ko")));
            EXPECT_DOUBLE_EQ(details->y() - (consequence->y() + consequence->height()), 16.0);
            EXPECT_DOUBLE_EQ(buttons->y() - (details->y() + details->height()), 16.0);
        }
        // Buttons at the trailing edge, "Annuler" first, 8 apart; 24 of padding around the stack.
        EXPECT_DOUBLE_EQ(buttons->x() + buttons->width(), stack->width());
        EXPECT_DOUBLE_EQ(sheet->property("leftPadding").toDouble(), 24.0);
        // Closes this sheet before the next one is shown, so that two modal sheets never lie over
        // each other.
        sendKey(Qt::Key_Escape);
    }
    expectNoWarnings(qml);
}

// A modal sheet lays its shade over the whole window, not just its page: black at 25 % over a light window, 45 %
// over a dark one, so the sheet stands apart in both; a click on the shade answers nothing.
TEST_F(V5ConfirmationSheetView, ShadesTheWholeWindowInBothAppearancesAndAClickThereAnswersNothing)
{
    for (const bool isDark : {false, true}) {
        SCOPED_TRACE(isDark ? "dark" : "light");
        window->setProperty("isDark", isDark);
        // The click at the end of the first pass leaves the sheet open, so it must be hidden again
        // or the second `bare` image would already be shaded.
        window->setProperty("plainShown", false);
        grab(window);
        const QImage bare = qml.render(window);
        QObject* sheet = show("plain");
        ASSERT_TRUE(sheet->property("visible").toBool());
        const QImage shaded = qml.render(window);
        const double opacity =
            isDark ? V5ConfirmationSheetRules::kBackdropOpacityDark : V5ConfirmationSheetRules::kBackdropOpacityLight;
        // Opposite corners, in pixels of the image itself, show that the shade reaches the
        // window's edges at any pixel ratio.
        for (const QPoint corner : {QPoint(2, 2), QPoint(bare.width() - 3, bare.height() - 3)}) {
            const QColor before = bare.pixelColor(corner), after = shaded.pixelColor(corner);
            // Black laid over a colour just scales it: at 25 % a channel of 240 becomes 180, at 45
            // % one of 40 becomes 22. Two steps are left for rounding.
            EXPECT_NEAR(after.red(), before.red() * (1 - opacity), 2);
            EXPECT_NEAR(after.blue(), before.blue() * (1 - opacity), 2);
        }
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(4, 4));
        grab(window);
        EXPECT_TRUE(sheet->property("visible").toBool());
        EXPECT_EQ(confirms() + cancels(), 0);
    }
    expectNoWarnings(qml);
}
