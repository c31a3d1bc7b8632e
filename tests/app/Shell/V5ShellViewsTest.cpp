// The shell's views on the offscreen window: what each form shows, the page context line, the assistant's panel
// and button, the keyboard shortcuts, row clicks and hover, and Reduce Motion.
#include "Defaults/Defaults.h"
#include "RecordingEngine.h"
#include "V5ControlViewsSupport.h"
#include "Shell/V5ShellLayout.h"
#include "Shell/V5ShellLooks.h"
#include "Design/V5/State/V5SidebarCountSource.h"
#include "Design/V5/State/V5SidebarRules.h"
#include "Design/V5/State/V5ShellState.h"

#include <QTemporaryDir>

#include <map>
#include <optional>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;

namespace {
// A count source whose answers are plain fields. Writing a field notifies nobody: the views are
// told by changed(), so a test can set several fields and announce them together. The signal is
// inherited and the class adds none, so it needs no Q_OBJECT macro.
class FakeCounts final : public V5SidebarCountSource {
public:
    std::optional<qsizetype> processes, applications;
    std::optional<V5StartupItemsCount> startup;
    std::optional<qsizetype> displayedProcessGroupCount() const override { return processes; }
    std::optional<qsizetype> applicationCount() const override { return applications; }
    std::optional<V5StartupItemsCount> startupItems() const override { return startup; }
    void changed() { emit countsChanged(); }
};

// A property of an attached object (ToolTip, Accessible), which lives as a child of the object it is attached to.
QVariant attached(QObject* object, const char* className, const char* property)
{
    // Looks at direct children only and compares the C++ class name from the meta object. If no
    // such child exists the result is an invalid QVariant, which reads as an empty string, so a
    // missing attached object fails the text comparison and does not crash.
    for (QObject* child : object->children())
        if (qstrcmp(child->metaObject()->className(), className) == 0) return child->property(property);
    return {};
}

// The scene is loaded from the source tree through a path fixed at compile time, so the tree must
// still be there when the tests run.
QString shellHostUrl() { return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Shell/ShellHost.qml"); }

// True when a visible item at or below `root` shows `text`.
bool showsVisibleText(QQuickItem* root, const QString& text)
{
    // Null is accepted, so a failed lookup reads as "not shown". A hidden item ends the search for
    // everything under it. Opacity is not considered: a visible item faded to 0 still counts.
    if (!root || !root->isVisible()) return false;
    // The whole text must match, including case: searching for "4" does not find "42". Elided text
    // still matches, because the property keeps the full string.
    if (root->property("text").toString() == text) return true;
    // The list is returned by value, so it is kept in a local; begin() and end() taken from two
    // separate calls would belong to different lists.
    const auto children = root->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&](QQuickItem* child) { return showsVisibleText(child, text); });
}

// A complete shell in its own window, with fakes around it. Member order matters: the folder must
// exist before the defaults that use its path, and the defaults before the state that refers to
// them. Destruction runs backwards, so the QML host goes first, while the engine and the objects
// it was handed as plain pointers are still alive.
struct Shell {
    // Every Shell has its own temporary folder for its defaults, which keeps what one test stores
    // from changing how the next one starts.
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
    V5ShellState state{V5Destination::overview, defaults};
    FakeCounts counts;
    RecordingEngine engine;
    RecordingRoute route;
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    // Not owned: it is the host seen as a window, and null when the scene could not be created or
    // its root is no window. Tests assert it before touching anything else.
    QQuickWindow* window = nullptr;

    // The default width of 1300 lies between the limits 1100 and 1450, so the sidebar is expanded
    // and the assistant floats. The counts are set before the scene is created and are therefore
    // in its first bindings: one above zero, one at zero, and one zero that is loaded.
    explicit Shell(bool isDark = true, int width = 1300)
    {
        counts.processes = 42;
        counts.applications = 0;
        counts.startup = V5StartupItemsCount{true, 0};
        // Each pointer is stored as a plain QObject*, the type given to fromValue, and not as a
        // pointer to its own class.
        host = qml.create(shellHostUrl(), {{"shell", QVariant::fromValue<QObject*>(&state)},
                                           {"counts", QVariant::fromValue<QObject*>(&counts)},
                                           {"engine", QVariant::fromValue<QObject*>(&engine)},
                                           {"route", QVariant::fromValue<QObject*>(&route)},
                                           {"isDark", isDark}});
        window = qobject_cast<QQuickWindow*>(host.get());
        // A failed creation skips the resize, so the constructor returns and the test's assertion
        // can print the QML errors instead of crashing here.
        if (window) resize(width);
    }
    void resize(int width)
    {
        // The height is fixed at 760. A test that needs another one resizes the window itself and
        // then calls settle().
        window->resize(width, 760);
        settle();
    }
    // Delivers posted events, then lets the window lay out and draw (text eliding happens there).
    void settle()
    {
        // Handling one event can post another, so a single pass may leave work behind. The number
        // of passes is fixed, which keeps the wait bounded.
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        window->grabWindow();
    }
    QQuickItem* content() const { return window->contentItem(); }
    QQuickItem* named(const char* name) const { return item(window, QString::fromLatin1(name)); }
    // Returns a copy of the row's value as it is now, so it has to be called again after a change.
    // The temporary string behind qPrintable lives until the end of the statement, which is long
    // enough for the lookup.
    V5NavigationRowValue row(const char* destination) const
    {
        return named(qPrintable(u"row."_s + QLatin1String(destination)))->property("row").value<V5NavigationRowValue>();
    }
    bool shows(const QString& text) const { return showsVisibleText(content(), text); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window, key, modifiers);
        settle();
    }
};

// Asserts nothing and does nothing when the variable is unset or empty, so a test's outcome never
// depends on a picture being wanted. The given name is placed directly in that folder, so it must
// differ for each form and appearance or one picture would replace another.
void writePicture(Shell& shell, QObject* view, const char* name)
{
    // Pictures for review; the folder comes from the environment and is optional.
    const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR");
    if (folder.isEmpty()) return;
    QmlHarness::writePng(shell.qml.render(view), std::filesystem::path(folder.toStdString()) / name);
}
}  // namespace

// The parameter is the appearance, true for dark. Each test of this suite runs once for either
// value.
class V5ShellForms : public testing::TestWithParam<bool> {};

TEST_P(V5ShellForms, ExpandedSidebarShowsTitlesGroupsAndCounts)
{
    // True turns Reduce Motion on, so widths and visibility can be read right after settle()
    // without waiting for an animation. It is declared before the shell so that it is in force
    // when the scene is built and outlives it.
    MotionSetting motion(true);
    Shell shell(GetParam());
    // Has to be an ASSERT: every line below goes through the window, which is null when loading
    // failed.
    ASSERT_TRUE(shell.window) << shell.qml.errors().toStdString();
    QQuickItem* sidebar = shell.named("sidebar");
    EXPECT_EQ(sidebar->width(), 244);
    // The brand and the second group's title differ only in case. The comparison is case
    // sensitive, so each must be present on its own.
    for (const QString& text : {u"Orvanel"_s, u"Atelier de Claire"_s, u"CET ORDINATEUR"_s, u"ORVANEL"_s, u"Processus"_s,
                                u"Compte"_s, u"42"_s})
        EXPECT_TRUE(showsVisibleText(sidebar, text)) << text.toStdString();
    // Zero applications show no count; the loaded startup items show their zero.
    EXPECT_FALSE(showsVisibleText(shell.named("row.applications"), u"0"_s));
    EXPECT_TRUE(showsVisibleText(shell.named("row.startup"), u"0"_s));
    EXPECT_FALSE(shell.named("groupHairline1")->isVisible());
    // A tooltip would repeat the title already on the row, so it exists in the collapsed form
    // alone.
    EXPECT_FALSE(shell.row("processes").hasTooltip);
    EXPECT_EQ(shell.row("processes").accessibilityLabel, u"Processus, 42"_s);
    EXPECT_TRUE(shell.row("overview").isActive);
    EXPECT_TRUE(shell.shows(u"Aucune donnée personnelle ne quitte cet ordinateur"_s));
    EXPECT_TRUE(shell.shows(u"Ctrl+K"_s));
    writePicture(shell, shell.host.get(), GetParam() ? "shell-expanded-dark.png" : "shell-expanded-light.png");
    // Kept as the last line so that warnings raised by any step above are covered too.
    expectNoWarnings(shell.qml);
}

// At 1000 the width is below 1100, so the sidebar shrinks to 72. The texts required by the
// expanded test must now be gone, and the titles move to tooltips.
TEST_P(V5ShellForms, CollapsedSidebarShowsIconsOnlyAndAHairlineBeforeTheSecondGroup)
{
    MotionSetting motion(true);
    Shell shell(GetParam(), 1000);
    ASSERT_TRUE(shell.window) << shell.qml.errors().toStdString();
    QQuickItem* sidebar = shell.named("sidebar");
    EXPECT_EQ(sidebar->width(), 72);
    // The "0" in this list is the loaded startup count, which the expanded form does show;
    // collapsing has to hide it as well.
    for (const QString& text :
         {u"Orvanel"_s, u"Atelier de Claire"_s, u"CET ORDINATEUR"_s, u"ORVANEL"_s, u"Processus"_s, u"42"_s, u"0"_s})
        EXPECT_FALSE(showsVisibleText(sidebar, text)) << text.toStdString();
    EXPECT_TRUE(shell.named("groupHairline1")->isVisible());
    EXPECT_EQ(shell.row("security").tooltip, u"Sécurité"_s);
    EXPECT_EQ(shell.row("processes").accessibilityLabel, u"Processus, 42"_s);  // the count stays for assistive tools
    writePicture(shell, shell.host.get(), GetParam() ? "shell-collapsed-dark.png" : "shell-collapsed-light.png");
    expectNoWarnings(shell.qml);
}

// Opens the assistant at 1450, the smallest docking width, then narrows the window by one pixel
// with the panel still open. The same open state must move from one panel to the other.
TEST_P(V5ShellForms, DockedAndFloatingPanelsAndTheButtonOnlyWhileClosed)
{
    MotionSetting motion(true);
    Shell shell(GetParam(), 1450);
    ASSERT_TRUE(shell.window) << shell.qml.errors().toStdString();
    EXPECT_TRUE(shell.named("floatingButton")->property("active").toBool());
    shell.state.openAssistant();
    shell.settle();
    EXPECT_FALSE(shell.named("floatingButton")->property("active").toBool());
    EXPECT_TRUE(shell.named("dockedPanel")->property("active").toBool());
    EXPECT_FALSE(shell.named("floatingPanel")->isVisible());
    // The docked panel takes its 346 from the page, which leaves 860. After the resize below, the
    // floating panel takes nothing and the page has 1205.
    EXPECT_EQ(shell.named("pageArea")->width(), 1450 - 244 - 346);
    writePicture(shell, shell.host.get(), GetParam() ? "shell-docked-dark.png" : "shell-docked-light.png");

    shell.resize(1449);
    EXPECT_FALSE(shell.named("dockedPanel")->property("active").toBool());
    EXPECT_TRUE(shell.named("floatingPanel")->isVisible());
    EXPECT_EQ(shell.named("pageArea")->width(), 1449 - 244);
    EXPECT_TRUE(shell.shows(u"Orvanel"_s));
    writePicture(shell, shell.host.get(), GetParam() ? "shell-floating-dark.png" : "shell-floating-light.png");
    expectNoWarnings(shell.qml);
}

// At 900 the assistant floats, so opening it must not change the page's geometry. The page's
// bottom edge has to meet the status bar in all four combinations of height and open state.
TEST_P(V5ShellForms, ThePageReachesTheStatusBarWithTheButtonOverItsCorner)
{
    MotionSetting motion(true);
    Shell shell(GetParam(), 900);
    ASSERT_TRUE(shell.window) << shell.qml.errors().toStdString();
    QQuickItem* page = shell.named("pageArea");
    QQuickItem* button = shell.named("floatingButtonHolder");
    QQuickItem* statusBar = shell.named("statusBar");
    ASSERT_TRUE(page && button && statusBar);
    // The items may have different parents, so their own coordinates cannot be compared. Mapping
    // each rectangle to the scene puts them on one scale.
    const auto sceneRect = [](QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    // At the least height too, the assistant closed and open: no band is left between the page and the bar.
    for (const bool open : {false, true}) {
        // The closed round comes first, so opening once is enough and nothing has to be closed
        // again. The second height of the open round calls this again on an open assistant.
        if (open) shell.state.openAssistant();
        for (const int height : {760, 620}) {
            SCOPED_TRACE(std::to_string(height) + (open ? " open" : " closed"));
            // Resizes the window directly, since Shell::resize() would set the height back to 760.
            shell.window->resize(900, height);
            shell.settle();
            EXPECT_DOUBLE_EQ(sceneRect(page).bottom(), sceneRect(statusBar).top());
            // The button is there just while the assistant is closed, so its position is not
            // checked in the open round.
            if (!open) {
                EXPECT_TRUE(sceneRect(page).contains(sceneRect(button))) << "the button floats over the page";
                EXPECT_LE(sceneRect(button).bottom(),
                          sceneRect(statusBar).top() - V5ShellLayoutConstants::kFloatingButtonBottomMargin);
            }
        }
    }
    expectNoWarnings(shell.qml);
}

// The host offers two contexts, and the second wins when both are set. The line goes from hidden
// to the first, to the second, and back to hidden.
TEST_P(V5ShellForms, StatusBarShowsTheLastPresentContextOnOneLine)
{
    MotionSetting motion(true);
    Shell shell(GetParam(), 1000);
    ASSERT_TRUE(shell.window) << shell.qml.errors().toStdString();
    QQuickItem* context = shell.named("pageContext");
    EXPECT_FALSE(context->isVisible());
    shell.host->setProperty("firstContext", u"Première ligne"_s);
    shell.settle();
    EXPECT_EQ(context->property("text").toString(), u"Première ligne"_s);
    const QString longLine = u"Inventaire local : 118 applications, 14 mises à jour disponibles, 6 éléments "
                             u"au démarrage, 3 extensions, dernière analyse il y a 2 min"_s;
    shell.host->setProperty("secondContext", longLine);
    shell.settle();
    EXPECT_TRUE(context->isVisible());
    // The property keeps the whole string although the drawn line is cut. That is why the cut is
    // checked through lineCount and truncated and not through the text.
    EXPECT_EQ(context->property("text").toString(), longLine);
    EXPECT_EQ(context->property("lineCount").toInt(), 1);
    // Elided inside the bar's trailing margin of 20.
    EXPECT_TRUE(context->property("truncated").toBool());
    // With a window 1000 wide, the right edge of the text may lie at 980 at most.
    EXPECT_LE(context->mapToScene(QPointF(context->width(), 0)).x(), shell.window->width() - 20);
    writePicture(shell, shell.host.get(), GetParam() ? "shell-context-dark.png" : "shell-context-light.png");
    // An invalid QVariant empties a context. Both are emptied, because the line hides only when no
    // context is left to show.
    shell.host->setProperty("secondContext", QVariant());
    shell.host->setProperty("firstContext", QVariant());
    shell.settle();
    EXPECT_FALSE(context->isVisible());
    expectNoWarnings(shell.qml);
}

// Turns the parameter into the end of the test's name, so a failure reads as Light or Dark and not
// as an index.
INSTANTIATE_TEST_SUITE_P(Appearances, V5ShellForms, testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Dark" : "Light"); });

// Visits each destination in one shell and counts the visible pickers. The total alone would not
// tell which six they are; the title check in the same loop ties each visit to its destination.
TEST(V5ShellViews, DetailPickerOnSixDestinationsAndNeverWhenCompact)
{
    MotionSetting motion(true);
    Shell shell;
    ASSERT_TRUE(shell.window) << shell.qml.errors().toStdString();
    int shown = 0;
    for (const V5Destination destination : kAllV5Destinations) {
        shell.state.goTo(destination);
        shell.settle();
        if (shell.named("detailPicker")->isVisible()) ++shown;
        EXPECT_EQ(shell.named("title")->property("text").toString(), V5SidebarRules::title(destination));
    }
    EXPECT_EQ(shown, 6);
    // Returns to a destination that has a picker, so hiding it at 819 can come from the width
    // alone. At 820 it must be back.
    shell.state.goTo(V5Destination::processes);
    shell.resize(819);
    EXPECT_FALSE(shell.named("detailPicker")->isVisible());
    shell.resize(820);
    EXPECT_TRUE(shell.named("detailPicker")->isVisible());
    expectNoWarnings(shell.qml);
}

// Follows one assistant session by keyboard alone: Ctrl+K opens and closes it, Return sends,
// Escape closes. The focus request is checked along the way, since it has to be used up once the
// field has focus.
TEST(V5ShellViews, CtrlKOpensWithFocusInTheFieldAndClosesAgain)
{
    MotionSetting motion(true);
    Shell shell;
    ASSERT_TRUE(shell.window) << shell.qml.errors().toStdString();
    // Escape must not act as a toggle: with the assistant closed it leaves it closed.
    shell.key(Qt::Key_Escape);  // closed: nothing
    EXPECT_FALSE(shell.state.isAssistantOpen());
    shell.key(Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(shell.state.isAssistantOpen());
    QQuickItem* field = shell.named("questionField");
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->hasActiveFocus());
    // The wish for focus is dropped once the field has it. If it stayed set, it could pull the
    // focus back to the field later.
    EXPECT_FALSE(shell.state.assistantWantsFocus());
    EXPECT_EQ(shell.named("askButton")->property("accessibilityValue").toString(), u"ouvert"_s);

    // Typing, then Return: the trimmed question leaves and the field empties.
    for (const char typed : std::string_view("  Pourquoi ?  ")) QTest::keyClick(shell.window, typed);
    shell.key(Qt::Key_Return);
    // Comparing the whole list also proves that Return offered the question once, without the two
    // spaces typed on either side.
    EXPECT_EQ(shell.route.offered, QStringList{u"Pourquoi ?"_s});
    EXPECT_EQ(field->property("text").toString(), QString());

    // The same shortcut now closes the assistant although the text field has the focus, so the
    // field must not swallow it.
    shell.key(Qt::Key_K, Qt::ControlModifier);
    EXPECT_FALSE(shell.state.isAssistantOpen());
    EXPECT_FALSE(shell.state.assistantWantsFocus());
    shell.key(Qt::Key_K, Qt::ControlModifier);
    shell.key(Qt::Key_Escape);
    EXPECT_FALSE(shell.state.isAssistantOpen());
    expectNoWarnings(shell.qml);
}

// Compares colours with those read earlier in the same run and not with fixed values, so a change
// of palette does not break the test. Overview is the active row at the start and storage an
// inactive one.
TEST(V5ShellViews, ARowClickNavigatesAndHoverChangesOnlyInactiveRows)
{
    MotionSetting motion(true);
    Shell shell(false);
    ASSERT_TRUE(shell.window) << shell.qml.errors().toStdString();
    QQuickItem* storage = shell.named("row.storage");
    QQuickItem* overview = shell.named("row.overview");
    const auto fillOf = [](QQuickItem* row) { return item(row, u"rowBackground"_s)->property("fill").value<QColor>(); };
    const auto tintOf = [](QQuickItem* row) { return item(row, u"rowIcon"_s)->property("tint").value<QColor>(); };
    // Must be read before the pointer moves onto a row, otherwise the hovered colours would be
    // taken as the resting ones.
    const QColor restingFill = fillOf(storage), restingTint = tintOf(storage);
    const QColor activeFill = fillOf(overview), activeTint = tintOf(overview);

    QTest::mouseMove(shell.window, centreOf(storage));
    shell.settle();
    EXPECT_NE(fillOf(storage), restingFill);
    EXPECT_NE(tintOf(storage), restingTint);
    // The pointer now rests on the active row, whose fill and tint must stay exactly as they were
    // before.
    QTest::mouseMove(shell.window, centreOf(overview));
    shell.settle();
    EXPECT_EQ(fillOf(overview), activeFill);
    EXPECT_EQ(tintOf(overview), activeTint);

    // The click has to reach the shell's state, the row's own active flag and the title bar; each
    // is checked, since they could fail separately.
    QTest::mouseClick(shell.window, Qt::LeftButton, Qt::NoModifier, centreOf(storage));
    shell.settle();
    EXPECT_EQ(shell.state.destination(), V5Destination::storage);
    EXPECT_TRUE(shell.row("storage").isActive);
    EXPECT_EQ(shell.named("title")->property("text").toString(), u"Stockage"_s);
    expectNoWarnings(shell.qml);
}

// Changes the counts after the scene exists. Startup goes from a loaded zero, which is shown, to
// not loaded, which is not; applications go from a hidden zero to 118.
TEST(V5ShellViews, CountsFollowTheStore)
{
    MotionSetting motion(true);
    Shell shell;
    ASSERT_TRUE(shell.window) << shell.qml.errors().toStdString();
    shell.counts.startup = V5StartupItemsCount{false, 0};
    shell.counts.applications = 118;
    // Until this signal the rows know nothing of the two new fields. It covers both changes at
    // once.
    shell.counts.changed();
    shell.settle();
    EXPECT_FALSE(shell.row("startup").hasCount);
    EXPECT_EQ(shell.row("applications").countText, u"118"_s);
    expectNoWarnings(shell.qml);
}

// A new count is shown by the rows already there, each text placed as it is set: nothing is made anew or moved
// while the next frame is laid out (either would make the window draw that frame twice).
TEST(V5ShellViews, ANewCountKeepsEveryRowAndPlacesItsTextsAsTheyAreSet)
{
    MotionSetting motion(true);
    Shell shell;
    ASSERT_TRUE(shell.window) << shell.qml.errors().toStdString();
    // The list mixes rows with changing counts and rows that never have one, so a shift caused by
    // one row would also be noticed on the others.
    const char* const names[] = {"row.overview", "row.processes", "row.applications", "row.startup", "row.storage"};
    // Keeps each row's address and its top left corner in the scene, taken once before any count
    // changes. Every step is measured against this first state and not against the step before.
    std::map<std::string, std::pair<QQuickItem*, QPointF>> placed;
    for (const char* name : names) {
        QQuickItem* row = shell.named(name);
        ASSERT_TRUE(row) << name;
        placed[name] = {row, row->mapToScene(QPointF())};
    }
    // The steps run on one shell, each starting where the last ended. Counts grow from two digits
    // to five, then both vanish, once by being absent and once by being zero, and finally both
    // return, so hiding and showing again are covered as well.
    const struct {
        std::optional<qsizetype> processes, applications;
    } steps[] = {{7, 118}, {12345, 5}, {std::nullopt, 0}, {42, 9999}};
    for (const auto& step : steps) {
        shell.counts.processes = step.processes;
        shell.counts.applications = step.applications;
        // No settle() follows on purpose of the check: the positions below must be right as soon
        // as the signal returns. Settling first would let a later layout pass put things in place
        // and hide a late move.
        shell.counts.changed();
        // For the failure messages only; -1 stands for an absent count, so the third step reads
        // "-1/0".
        const std::string context =
            std::to_string(step.processes.value_or(-1)) + "/" + std::to_string(step.applications.value_or(-1));
        for (const char* name : names) {
            QQuickItem* row = shell.named(name);
            ASSERT_TRUE(row) << name << " " << context;
            // Compares addresses: a row built anew with the same content would still fail.
            EXPECT_EQ(row, placed[name].first) << name << " " << context;
            EXPECT_EQ(row->mapToScene(QPointF()), placed[name].second) << name << " " << context;
        }
        struct Shown {
            const char* row;
            std::optional<qsizetype> count;
        };
        for (const Shown& shown :
             {Shown{"row.processes", step.processes}, Shown{"row.applications", step.applications}}) {
            QQuickItem* row = shell.named(shown.row);
            QQuickItem* title = row ? item(row, u"rowTitle"_s) : nullptr;
            QQuickItem* count = row ? item(row, u"rowCount"_s) : nullptr;
            ASSERT_TRUE(title && count) << shown.row;
            // Repeats the rule for processes and applications, where absent and zero both hide the
            // count. Startup would need another condition, as its loaded zero is shown.
            const bool hasCount = shown.count.has_value() && *shown.count > 0;
            EXPECT_EQ(count->isVisible(), hasCount) << shown.row << " " << context;
            if (!hasCount) continue;
            EXPECT_EQ(count->property("text").toString(), QString::number(*shown.count)) << shown.row << " " << context;
            // The count's parent serves as the row's content area. The sums below take the title's
            // and the count's x as measured in it, so moving either text into another item would
            // make the comparison meaningless.
            const QQuickItem* content = count->parentItem();
            // The count's text ends at the row's content edge (aligned right), the title stops before it.
            EXPECT_NEAR(count->x() + count->width(), content->width(), 0.5) << shown.row << " " << context;
            // Uses the implicit width, the room the digits need, because the item itself can be
            // wider than its right-aligned text.
            EXPECT_LT(title->x() + title->width(), content->width() - count->implicitWidth())
                << shown.row << " " << context;
        }
    }
    expectNoWarnings(shell.qml);
}

// Runs the same two changes with Reduce Motion on and then off. The inner block ends the first
// shell and its motion setting before the second pair is created, so they never overlap.
TEST(V5ShellViews, WithReduceMotionOpeningAndCollapsingAreImmediate)
{
    {
        MotionSetting motion(true);
        Shell shell;
        ASSERT_TRUE(shell.window) << shell.qml.errors().toStdString();
        // Going from 1300 to 1000 crosses the limit of 1100. Settling alone must already give the
        // final 72, as no clock is stepped in this half.
        shell.resize(1000);
        EXPECT_EQ(shell.named("sidebar")->width(), 72);
        shell.state.openAssistant();
        shell.settle();
        EXPECT_EQ(shell.named("stage")->property("reveal").toDouble(), 1.0);
    }
    MotionSetting motion(false);
    Shell shell;
    ASSERT_TRUE(shell.window) << shell.qml.errors().toStdString();
    SteppedAnimations clock;  // after the window, whose render loop brings a driver of its own
    // The collapse starts on the window's own driver, so how far it got before the stepped clock took over depends
    // on the machine's load: only its end is checked. The opening below starts under the stepped clock.
    shell.resize(1000);
    clock.step(400);
    shell.settle();
    EXPECT_EQ(shell.named("sidebar")->width(), 72);
    shell.state.openAssistant();
    shell.settle();
    // Settling does not advance the stepped clock, so the reveal must still be short of 1. With
    // Reduce Motion it was already 1 at this point.
    EXPECT_LT(shell.named("stage")->property("reveal").toDouble(), 1.0);
    clock.step(400);
    EXPECT_EQ(shell.named("stage")->property("reveal").toDouble(), 1.0);
}

// Opens by the button, leaves a half-typed question, then closes and reopens. The transcript comes
// from the engine, while the typed text has to be kept by the shell while the panel is closed.
TEST(V5ShellViews, TheButtonOpensWithTheFieldFocusedAndReopeningKeepsTheTranscriptAndTheTypedQuestion)
{
    MotionSetting motion(true);
    Shell shell;
    ASSERT_TRUE(shell.window) << shell.qml.errors().toStdString();
    // The message ids matter: the bubbles are looked up as "bubble." followed by the id.
    shell.engine.transcript.append(AIMessage{.id = u"m1"_s, .role = AIRole::user, .content = u"Bonjour"_s});
    shell.engine.transcript.append(AIMessage{.id = u"m2"_s, .role = AIRole::assistant, .content = u"Bonjour !"_s});
    QTest::mouseClick(shell.window, Qt::LeftButton, Qt::NoModifier, centreOf(shell.named("floatingButtonHolder")));
    shell.settle();
    ASSERT_TRUE(shell.state.isAssistantOpen());
    ASSERT_TRUE(shell.named("questionField"));
    EXPECT_TRUE(shell.named("questionField")->hasActiveFocus());
    EXPECT_FALSE(shell.state.assistantWantsFocus());
    EXPECT_TRUE(shell.named("bubble.m1") && shell.named("bubble.m2"));

    // Typed without Return, so the text is a draft. The check further down that the route was
    // offered nothing proves that closing did not send it.
    for (const char typed : std::string_view("brouillon")) QTest::keyClick(shell.window, typed);
    shell.settle();
    EXPECT_EQ(shell.named("questionField")->property("text").toString(), u"brouillon"_s);
    shell.key(Qt::Key_Escape);
    ASSERT_FALSE(shell.state.isAssistantOpen());
    shell.key(Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(shell.state.isAssistantOpen());
    EXPECT_TRUE(shell.named("questionField")->hasActiveFocus());
    // The draft has gone from the field to the shell and back. It is then held in one place only,
    // since a copy left in the shell could overwrite later typing.
    EXPECT_EQ(shell.named("questionField")->property("text").toString(), u"brouillon"_s);
    EXPECT_EQ(shell.state.assistantDraft(), QString()) << "the field holds it again, not the shell";
    EXPECT_TRUE(shell.named("bubble.m1") && shell.named("bubble.m2"));
    EXPECT_TRUE(shell.route.offered.isEmpty());

    // Emptied by the user, nothing comes back.
    shell.key(Qt::Key_A, Qt::ControlModifier);
    shell.key(Qt::Key_Backspace);
    shell.key(Qt::Key_Escape);
    shell.key(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(shell.named("questionField")->property("text").toString(), QString());
    expectNoWarnings(shell.qml);
}

// Changes the page while the panel is open. The line and the icon are read after a single
// settle(), so neither may need the panel to be reopened.
TEST(V5ShellViews, APageChangeChangesTheContextIconAndLineAtOnce)
{
    MotionSetting motion(true);
    Shell shell;
    ASSERT_TRUE(shell.window) << shell.qml.errors().toStdString();
    shell.state.openAssistant();
    shell.settle();
    // The items are looked up on every call, so the helpers stay valid even if a page change
    // replaces them. The icon is read as a number, which is why the expected values are cast to
    // int.
    const auto line = [&] { return shell.named("contextLine")->property("text").toString(); };
    const auto icon = [&] { return shell.named("contextIcon")->property("icon").toInt(); };
    EXPECT_EQ(line(), u"Aperçu · état actuel de l’ordinateur"_s);
    EXPECT_EQ(icon(), int(V5Icon::navOverview));
    shell.state.goTo(V5Destination::account);
    shell.settle();
    // Account has no addition after its title, so the line must end there, without a leftover
    // separator.
    EXPECT_EQ(line(), u"Compte"_s);
    EXPECT_EQ(icon(), int(V5Icon::navAccount));
    shell.state.goTo(V5Destination::storage);
    shell.settle();
    EXPECT_EQ(line(), u"Stockage · disque interne"_s);
    expectNoWarnings(shell.qml);
}

// Separate from the other parameterised suite, so it has its own instantiation below; without that
// its test would not run.
class FloatingButtonLooks : public testing::TestWithParam<bool> {};
TEST_P(FloatingButtonLooks, TheOwlOfTheAppearanceGrowsUnderThePointer)
{
    // Motion has to be on here: with Reduce Motion the owl stands still and the button does not
    // grow. The clock is created after the window, as in the earlier test with motion.
    MotionSetting motion(false);
    Shell shell(GetParam());
    ASSERT_TRUE(shell.window) << shell.qml.errors().toStdString();
    SteppedAnimations clock;
    QQuickItem* fab = shell.named("fab");
    ASSERT_TRUE(fab);
    QQuickItem* owl = item(shell.named("floatingButton"), u"owl"_s);
    // The picture's name depends on the appearance, so switching to dark must choose another file
    // and not recolour the same one.
    EXPECT_EQ(owl->property("name").toString(),
              GetParam() ? u"orvanel-animated-dark-128"_s : u"orvanel-animated-light-128"_s);
    EXPECT_TRUE(owl->property("animates").toBool());
    EXPECT_EQ(owl->property("size").toDouble(), 62);
    EXPECT_EQ(fab->property("scale").toDouble(), 1.0);
    // The pointer comes in straight to the button: the window's own hover delivery waits on frames the stepped
    // clock does not give it.
    const QPointF inside(31, 31);
    // The point lies in the middle of the owl, half of its size of 62. The previous position of
    // (-1, -1) is outside, which makes this an entry and not a move within the button.
    QHoverEvent enter(QEvent::HoverEnter, inside, fab->mapToGlobal(inside), QPointF(-1, -1));
    QCoreApplication::sendEvent(fab, &enter);
    shell.settle();
    ASSERT_TRUE(fab->property("hovered").toBool());
    // A short step must land strictly between 1 and 1.06, which proves that the growth is
    // animated. The longer step then has to reach 1.06 and stop there.
    clock.step(50);
    const double midway = fab->property("scale").toDouble();
    EXPECT_GT(midway, 1.0);
    EXPECT_LT(midway, 1.06);
    clock.step(400);
    EXPECT_DOUBLE_EQ(fab->property("scale").toDouble(), 1.06);
    // Tooltip and accessible name live on attached objects, not on the button, hence the lookup by
    // class name.
    EXPECT_EQ(attached(fab, "QQuickToolTipAttached", "text").toString(), u"Assistant · Ctrl+K"_s);
    EXPECT_EQ(attached(fab, "QQuickAccessibleAttached", "name").toString(), u"Ouvrir l’assistant"_s);
    writePicture(shell, shell.host.get(), GetParam() ? "fab-hovered-dark.png" : "fab-hovered-light.png");
    expectNoWarnings(shell.qml);
}
INSTANTIATE_TEST_SUITE_P(Appearances, FloatingButtonLooks, testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "dark" : "light"); });

TEST(V5ShellViews, UnderReduceMotionTheOwlIsStillTheButtonDoesNotGrowAndLeavesAtOnce)
{
    MotionSetting motion(true);
    Shell shell;
    ASSERT_TRUE(shell.window) << shell.qml.errors().toStdString();

    // Searched below the button, so an owl drawn elsewhere in the window cannot be picked up by
    // mistake.
    QQuickItem* owl = item(shell.named("floatingButton"), u"owl"_s);
    ASSERT_TRUE(owl);
    EXPECT_FALSE(owl->property("animates").toBool());
    QQuickItem* fab = shell.named("fab");
    // From a corner first: a pointer already resting on that spot (left there by an earlier window) does not move.
    QTest::mouseMove(shell.window, QPoint(1, 1));
    shell.settle();
    // Uses the window's real hover delivery, which works here because no stepped clock holds back
    // the frames.
    QTest::mouseMove(shell.window, centreOf(shell.named("floatingButtonHolder")));
    shell.settle();
    // An ASSERT, because a scale of 1 proves nothing unless the button really is hovered.
    ASSERT_TRUE(fab->property("hovered").toBool());
    EXPECT_EQ(fab->property("scale").toDouble(), 1.0);
    shell.state.openAssistant();
    shell.settle();
    EXPECT_FALSE(shell.named("floatingButton")->property("active").toBool());
    EXPECT_EQ(shell.named("stage")->property("reveal").toDouble(), 1.0);
    // Closing brings the button back. Its holder must be at full opacity and size after one
    // settle(), with nothing left over from having gone.
    shell.state.closeAssistant();
    shell.settle();
    EXPECT_EQ(shell.named("floatingButtonHolder")->opacity(), 1.0);
    EXPECT_EQ(shell.named("floatingButtonHolder")->scale(), 1.0);
    expectNoWarnings(shell.qml);
}

// The counterpart with motion on: the button stays active while it shrinks and fades, and is
// dropped only when that has ended. Dropping it at once would cut the animation off.
TEST(V5ShellViews, WithMotionTheButtonLeavesByScaleAndFadeBeforeItGoes)
{
    MotionSetting motion(false);
    Shell shell;
    ASSERT_TRUE(shell.window) << shell.qml.errors().toStdString();
    SteppedAnimations clock;
    shell.state.openAssistant();
    shell.settle();
    // Far enough to have started and too short to finish: the opacity is below 1 and the scale
    // lies between 0.85 and 1.
    clock.step(100);
    QQuickItem* holder = shell.named("floatingButtonHolder");
    EXPECT_TRUE(shell.named("floatingButton")->property("active").toBool());
    EXPECT_LT(holder->opacity(), 1.0);
    EXPECT_GT(holder->scale(), 0.85);
    EXPECT_LT(holder->scale(), 1.0);
    // Runs the animation past its end. The settle() that follows delivers what its end has posted
    // before the button is expected to be inactive.
    clock.step(400);
    shell.settle();
    EXPECT_FALSE(shell.named("floatingButton")->property("active").toBool());
}

// A draft can carry two texts: the one shown in the field and the prompt sent in its place. The
// pair has to survive a refusal and a close and reopen, and comes apart as soon as the user edits
// the shown text.
TEST(V5ShellViews, APagesQuestionWaitsAsTheUserReadsItAndAsksItsPromptWhenSentAsItIs)
{
    MotionSetting motion(true);
    Shell shell;
    ASSERT_TRUE(shell.window) << shell.qml.errors().toStdString();
    const QString shown = u"À quoi sert « notes » ?"_s;
    const QString prompt = u"Dans mon ordinateur, j'examine « notes », un dossier.\n\nRéponds ici."_s;
    shell.state.setAssistantDraft(shown, prompt);
    shell.state.openAssistant();
    shell.settle();
    EXPECT_EQ(shell.named("questionField")->property("text").toString(), shown);
    // The route still records what it is offered but refuses it. The question therefore stays in
    // the field, and the next Return can offer it again.
    shell.route.takes = false;
    shell.key(Qt::Key_Return);
    EXPECT_EQ(shell.route.offered, QStringList{prompt});
    // Closed and opened again, still the question shown and the prompt asked.
    shell.key(Qt::Key_Escape);
    shell.key(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(shell.named("questionField")->property("text").toString(), shown);
    shell.key(Qt::Key_Return);
    // Two entries, one for each Return. Had reopening kept the shown text alone, the second would
    // be that text and not the prompt.
    EXPECT_EQ(shell.route.offered, (QStringList{prompt, prompt}));
    // Edited, it is the user's own question.
    shell.named("questionField")->forceActiveFocus();
    shell.key(Qt::Key_End);
    // Removes the final question mark and leaves a trailing space. Trimming drops that space too,
    // so what is offered ends with the closing quotation mark.
    shell.key(Qt::Key_Backspace);
    shell.route.takes = true;
    shell.key(Qt::Key_Return);
    EXPECT_EQ(shell.route.offered.back(), u"À quoi sert « notes »"_s);
    expectNoWarnings(shell.qml);
}

// Covers both moments at which a draft can arrive: before the panel opens and while it is open. No
// separate prompt is given, so the text shown is also the text sent.
TEST(V5ShellViews, AQuestionNobodyCouldTakeWaitsInTheFieldWhetherThePanelIsOpenOrNot)
{
    MotionSetting motion(true);
    Shell shell;
    ASSERT_TRUE(shell.window) << shell.qml.errors().toStdString();
    shell.state.setAssistantDraft(u"pourquoi si lent ?"_s);
    shell.state.openAssistant();
    shell.settle();
    EXPECT_EQ(shell.named("questionField")->property("text").toString(), u"pourquoi si lent ?"_s);
    // The field has taken the draft over, so the shell's copy must be empty; otherwise the same
    // draft could be delivered twice.
    EXPECT_EQ(shell.state.assistantDraft(), QString());

    // With the panel open, the new draft replaces the text waiting in the field and is not
    // appended to it. The single entry in the route's list confirms that the first question was
    // never sent.
    shell.state.setAssistantDraft(u"et la batterie ?"_s);
    shell.settle();
    EXPECT_EQ(shell.named("questionField")->property("text").toString(), u"et la batterie ?"_s);
    shell.key(Qt::Key_Return);
    EXPECT_EQ(shell.route.offered, QStringList{u"et la batterie ?"_s});
    EXPECT_EQ(shell.named("questionField")->property("text").toString(), QString());
    expectNoWarnings(shell.qml);
}
