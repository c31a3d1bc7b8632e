// The startup page's complete perspective on the offscreen window: the workbench, registry and inspector wide and
// narrow, light and dark, before the first scan, after an empty one and over every advice; clicks and arrow keys
// that move the selection with the inspector following; a rescan that keeps the list's scroll and selection;
// "Relire"; the main button's consent sheet; the inspector's
// buttons below its facts at the window's default and least sizes; the reveal reaching a file manager on a
// private session bus, and offered only on a desktop where something shows files.

#include "V5StartupViewSupport.h"

#include "DesktopReveals.h"
#include "Desktop/FileReveal.h"
#include "FakeFileManager.h"
#include "PrivateBus.h"

#include <QDBusConnection>
#include <QTest>

#include <gmock/gmock.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;
using namespace V5StartupTest;

namespace {

// What the window's content does with the page's reveal request.
class RevealRoute : public QObject {
    Q_OBJECT
public:
    // Keeps a reference and takes no ownership, so the FileReveal must outlive this object; the
    // test that uses it declares the FileReveal first.
    explicit RevealRoute(FileReveal& reveal) : m_reveal(reveal) {}
public slots:
    // Reached through a string-based SLOT(reveal(QString)) connection, so the name and parameter
    // type are matched at run time: a rename here still compiles, but the connection fails.
    void reveal(const QString& path) { m_reveal.reveal(path); }

private:
    FileReveal& m_reveal;
};

// Expert mode is set in the constructor, hence before any test calls open(), so the first layout
// built is already the one these tests look for.
struct Complete : Page {
    Complete() { shell.setExpertMode(true); }
    QQuickItem* inspectorName() const { return named(u"inspectorName"_s); }
    // Rows are found by object name, the prefix followed by the entry's id: "Agent 21" gives
    // "registryRow-Agent 21". Callers check the result before using it.
    QQuickItem* registryRow(const QString& id) const { return named(u"registryRow-"_s + id); }
};

// One window width and theme. The name ends up both in the GoogleTest case name and in the
// picture's name, so it must be unique and hold only letters, digits and underscores.
struct LayoutCase {
    const char* name;
    bool isDark;
    int width;
    bool isWide;
};
// 924 and 923 sit on either side of the switch between the two forms: one pixel less and the
// narrow form is expected. Each side is tried in both themes.
const LayoutCase kLayouts[] = {
    {"wide_light", false, 924, true},
    {"wide_dark", true, 924, true},
    {"narrow_light", false, 923, false},
    {"narrow_dark", true, 923, false},
};

}  // namespace

class V5StartupCompleteLayout : public testing::TestWithParam<LayoutCase> {};

// Fills the machine, opens the page at the given width, then checks the form chosen, the card
// sizes, the counters, the default selection and the subtitle of a switched-off row.
TEST_P(V5StartupCompleteLayout, WholePerspectiveOverEveryAdvice)
{
    Complete page;
    // The machine is filled before open(), which runs the first scan; entries added later would
    // show up only after a rescan.
    page.fixture.machine->entries = everyAdvice();
    // A single unreadable path, so the footer must use the singular form of its note, checked
    // below.
    page.fixture.machine->unreadable = {u"/home/exemple/.config/systemd/user/illisible.service"_s};
    page.open(GetParam().isDark, false, {GetParam().width, 900});
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();

    // Taken together, the two checks demand that exactly one of the forms is found, never both and
    // never neither.
    EXPECT_EQ(page.named(u"completeWide"_s) != nullptr, GetParam().isWide);
    EXPECT_EQ(page.named(u"completeNarrow"_s) != nullptr, !GetParam().isWide);
    QQuickItem* registry = page.named(u"registry"_s);
    QQuickItem* inspector = page.named(u"inspectorCard"_s);
    ASSERT_TRUE(registry && inspector);
    if (GetParam().isWide) {
        // The cards share 844 of the 924 pixels in twelfths: about 492.33 for the registry and
        // 351.67 for the inspector. The literal is 844.0 because integer arithmetic would truncate
        // 844 * 7 / 12 to 492.
        EXPECT_DOUBLE_EQ(registry->width(), 844.0 * 7 / 12);
        EXPECT_DOUBLE_EQ(inspector->width(), 844.0 * 5 / 12);
    } else {
        // In the narrow form the registry takes 859 of the 923 pixels and has a fixed height of
        // 440, whatever the window's height of 900 would allow.
        EXPECT_DOUBLE_EQ(registry->width(), 859);
        EXPECT_DOUBLE_EQ(registry->height(), 440);
    }
    QQuickItem* content = page.window->contentItem();
    EXPECT_TRUE(showsVisibleText(content, u"Tout ce qui se lance automatiquement"_s));
    // The registry's counter reads rows shown out of entries known; with no search and no filter
    // both numbers are the eight entries of everyAdvice().
    EXPECT_TRUE(showsVisibleText(content, u"8 sur 8"_s));
    EXPECT_TRUE(showsVisibleText(content, u"Tous 8"_s));
    EXPECT_TRUE(showsVisibleText(content, u"1 fichier n’a pas pu être lu"_s)) << "the footer's note";
    EXPECT_EQ(page.inspectorName()->property("text").toString(), u"Reste"_s) << "the first row by default";
    // The row's subtitle, whole or, in the wide form's narrower register, cut in its middle between words.
    const QString subtitle = u"Tâche en arrière-plan · à l’ouverture de session · coupé"_s;
    // A std::function rather than an auto lambda, because it calls itself on the child items. It
    // captures itself and the subtitle by reference, so it must not outlive this test body.
    const std::function<bool(QQuickItem*)> showsSubtitle = [&](QQuickItem* at) {
        // A hidden item ends the search of its whole branch, so text that exists but is not
        // displayed does not count.
        if (!at || !at->isVisible()) return false;
        const QString shown = at->property("text").toString();
        // A cut text gives exactly two halves. "Tâche en arrière-plan · à … session · coupé"
        // passes: the subtitle starts with the first half plus a space and ends with a space plus
        // the second. A cut inside a word, such as "Tâche en arr … coupé", fails because the next
        // character is not a space.
        const QStringList halves = shown.split(u" … "_s);
        if (shown == subtitle ||
            (halves.size() == 2 && subtitle.startsWith(halves[0] + u' ') && subtitle.endsWith(u' ' + halves[1])))
            return true;
        const auto children = at->childItems();
        return std::any_of(children.begin(), children.end(), showsSubtitle);
    };
    EXPECT_TRUE(showsSubtitle(content));
    page.picture(std::string("startup-complete-") + GetParam().name);
    expectNoWarnings(page.qml);
}

// The case's own name replaces GoogleTest's numeric suffix, so a failure reads as "wide_dark"
// rather than an index.
INSTANTIATE_TEST_SUITE_P(Widths, V5StartupCompleteLayout, testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// The item's rectangle in scene coordinates, which lets items with different parents be compared.
// It includes the scroll offset of enclosing views, so it must be taken again after each scroll.
QRectF sceneBox(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// The page area of the window at its default size and at its least size.
struct RoomCase {
    const char* name;
    bool isDark;
    QSize size;
    // Whether the page itself, as opposed to the facts inside the card, is expected to be taller
    // than its viewport.
    bool pageScrolls;
};
// The least size is wider than the default but 140 pixels shorter, so it is the height that makes
// the page scroll. Both widths are above 924, which is why the test can rely on the wide form.
const RoomCase kRoomCases[] = {
    {"default_light", false, {936, 604}, false},
    {"default_dark", true, {936, 604}, false},
    {"least_light", false, {992, 464}, true},
    {"least_dark", true, {992, 464}, true},
};

}  // namespace

class V5StartupCompleteRoom : public testing::TestWithParam<RoomCase> {};

// The inspector's two buttons never cover its facts, which scroll inside the card when it is short; a window too
// short for the registry scrolls the page, down to the inspector's last button.
TEST_P(V5StartupCompleteRoom, InspectorButtonsStayBelowTheFacts)
{
    const RoomCase& c = GetParam();
    Complete page;
    page.fixture.machine->entries = threeLongLoginItems();
    page.open(c.isDark, false, c.size);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    QQuickItem* card = page.named(u"inspector"_s);
    QQuickItem* details = page.named(u"inspectorDetails"_s);
    QQuickItem* facts = page.named(u"inspectorFacts"_s);
    QQuickItem* reveal = page.named(u"action-reveal"_s);
    QQuickItem* toggle = page.named(u"action-toggle"_s);
    // sceneBox() dereferences its argument, so a missing item has to stop the test here.
    ASSERT_TRUE(card && details && facts && reveal && toggle);

    const QRectF cardBox = sceneBox(card);
    const QRectF detailsBox = sceneBox(details);
    for (QQuickItem* button : {reveal, toggle}) {
        // detailsBox is the viewport the facts scroll in, not their full content. Facts that run
        // past it are clipped by scrolling and do not count as lying under a button.
        EXPECT_GE(sceneBox(button).top(), detailsBox.bottom()) << "a button over the facts";
        EXPECT_LE(sceneBox(button).bottom(), cardBox.bottom()) << "a button out of its card";
        EXPECT_LE(sceneBox(button).right(), cardBox.right()) << "a button out of its card";
    }
    EXPECT_FALSE(sceneBox(reveal).intersects(sceneBox(toggle)));
    // Measured before any scrolling, since moving contentY moves the facts' box. The view must
    // accept dragging exactly when the facts overflow it.
    const bool factsFit = sceneBox(facts).bottom() <= detailsBox.bottom();
    EXPECT_EQ(details->property("interactive").toBool(), !factsFit);
    // Scrolls to the end of the facts. When the content is shorter than the view the value is
    // negative: 200 high in a view of 300 gives -100, which pushes the content down against the
    // bottom edge, so the next check holds in that case too.
    details->setProperty("contentY", details->property("contentHeight").toReal() - details->height());
    page.settleViews();
    // The half pixel absorbs rounding in the layout.
    EXPECT_LE(sceneBox(facts).bottom(), detailsBox.bottom() + 0.5);

    QQuickItem* scroll = page.named(u"completeWide"_s);
    ASSERT_TRUE(scroll);
    // Positive when the page's content is taller than its viewport. Its sign alone is compared
    // with the case, so the exact heights may change freely.
    const qreal overflow = scroll->property("contentHeight").toReal() - scroll->height();
    EXPECT_EQ(overflow > 0, c.pageScrolls);
    // Clamped to zero so that a page that fits stays at its top. The explicit qreal is needed
    // because overflow and the literal 0 have different types.
    scroll->setProperty("contentY", std::max<qreal>(overflow, 0));
    page.settleViews();
    // Both sides are measured from the top of the window, so this says the lower edge of the last
    // button is inside the window once the page is scrolled to its end.
    EXPECT_LE(sceneBox(toggle).bottom(), c.size.height()) << "the last button out of reach";
    page.picture(std::string("startup-complete-room-") + c.name);
    expectNoWarnings(page.qml);
}

INSTANTIATE_TEST_SUITE_P(Sizes, V5StartupCompleteRoom, testing::ValuesIn(kRoomCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Looks at the same page twice, first while its scan is still pending and then once it has ended
// with no entries, to tell "not read yet" from "nothing found".
TEST(V5StartupComplete, LoadingThenEmptyScan)
{
    Complete page;
    // The last argument keeps open() from waiting for the first scan, which leaves the loading
    // state on screen to be checked.
    page.open(false, false, {924, 826}, false);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    QQuickItem* content = page.window->contentItem();
    EXPECT_TRUE(page.named(u"registryLoading"_s));
    EXPECT_TRUE(showsVisibleText(content, u"Le premier élément lu s’ouvrira ici."_s));

    // Lets the pending scan finish. The machine was given no entries, hence the "0 sur 0" below.
    page.settle();
    EXPECT_FALSE(page.named(u"registryLoading"_s));
    EXPECT_TRUE(showsVisibleText(content, u"Aucun élément ne correspond"_s));
    EXPECT_TRUE(showsVisibleText(content, u"Changez de filtre ou effacez la recherche."_s));
    EXPECT_TRUE(showsVisibleText(content, u"0 sur 0"_s));
    EXPECT_TRUE(showsVisibleText(content, u"Choisissez un élément"_s));
    expectNoWarnings(page.qml);
}

// Applies a search, then an origin filter on top of it, and follows the two counters: "Tous"
// counts what is left after them, while the number after "sur" stays at the eight entries known.
TEST(V5StartupComplete, SearchCountsAndOriginFollowTheWorkbench)
{
    Complete page;
    page.fixture.machine->entries = everyAdvice();
    page.open(false, false);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    QQuickItem* content = page.window->contentItem();

    // A search that matches nothing must empty the list without touching the total, so "0 sur 8"
    // differs here from the "0 sur 0" of an empty machine.
    page.pageState()->setSearch(u"zzz"_s);
    page.settleViews();
    EXPECT_TRUE(showsVisibleText(content, u"0 sur 8"_s));
    EXPECT_TRUE(showsVisibleText(content, u"Tous 0"_s));
    EXPECT_TRUE(showsVisibleText(content, u"Aucun élément ne correspond"_s));

    // Six names hold a "u"; Coupé, Inconnu and Éditeur parti are background tasks.
    page.pageState()->setSearch(u"u"_s);
    page.settleViews();
    EXPECT_TRUE(showsVisibleText(content, u"Tous 6"_s));
    // The filter narrows the search result instead of replacing it: six names match, three of them
    // background tasks, so the counter goes from 6 to 3.
    page.pageState()->setOriginFilter(V5StartupOrigin::background);
    page.settleViews();
    EXPECT_TRUE(showsVisibleText(content, u"Tous 3"_s));
    EXPECT_TRUE(showsVisibleText(content, u"3 sur 8"_s));

    QQuickItem* picker = page.named(u"originPicker"_s);
    ASSERT_TRUE(picker);
    // Emits the picker's signal directly, without opening its menu. Index 0 stands for all
    // origins; as the background filter is still set at this point, an empty filter afterwards
    // proves that the signal was handled.
    QMetaObject::invokeMethod(picker, "activated", Q_ARG(int, 0));
    page.settleViews();
    EXPECT_EQ(page.pageState()->originFilter(), std::nullopt) << "Toutes les origines";
    expectNoWarnings(page.qml);
}

// Moves the selection by mouse, then by keyboard, and after the moves compares the page state with
// the name shown in the inspector.
TEST(V5StartupComplete, ClicksAndArrowKeysMoveTheSelectionAndTheInspectorFollows)
{
    MotionSetting motion(true);
    Complete page;
    page.fixture.machine->entries = everyAdvice();
    page.open(false, false);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();

    QQuickItem* row = page.registryRow(u"Synchro"_s);
    ASSERT_TRUE(row);
    QTest::mouseClick(page.window, Qt::LeftButton, {}, centreOf(row));
    page.settleViews();
    EXPECT_EQ(page.pageState()->selectedID(), u"Synchro"_s);
    EXPECT_EQ(page.inspectorName()->property("text").toString(), u"Synchro"_s);
    QTest::mouseClick(page.window, Qt::LeftButton, {}, centreOf(row));
    page.settleViews();
    EXPECT_EQ(page.pageState()->selectedID(), u"Synchro"_s) << "clicking the selected row keeps it";

    QQuickItem* list = page.named(u"registryList"_s);
    ASSERT_TRUE(list);
    // Key events go to the item with active focus, so the list must have it before the arrow keys
    // are sent.
    list->forceActiveFocus();
    page.settleViews();
    EXPECT_TRUE(page.pageState()->listFocused());
    EXPECT_TRUE(page.named(u"focusRing"_s)->isVisible());
    // A copy of the rows in display order, taken before the key press. The expected neighbour is
    // read from it, so the test does not depend on which entry follows Synchro.
    const std::vector<V5StartupRow> rows = page.pageState()->registryRows();
    QTest::keyClick(page.window, Qt::Key_Down);
    page.settleViews();
    const auto synchro =
        std::find_if(rows.begin(), rows.end(), [](const V5StartupRow& r) { return r.id == u"Synchro"_s; });
    // Synchro must also have a successor, since the checks below read the row after it.
    ASSERT_TRUE(synchro != rows.end() && synchro + 1 != rows.end());
    EXPECT_EQ(page.pageState()->selectedID(), (synchro + 1)->id);
    EXPECT_EQ(page.inspectorName()->property("text").toString(), (synchro + 1)->name);
    // Up returns to Synchro and Left must then change nothing: the final selection is right only
    // if both hold.
    QTest::keyClick(page.window, Qt::Key_Up);
    QTest::keyClick(page.window, Qt::Key_Left);
    page.settleViews();
    EXPECT_EQ(page.pageState()->selectedID(), u"Synchro"_s);
    expectNoWarnings(page.qml);
}

namespace {

// Forty user agents, "Agent 00" to "Agent 39", listed in that order.
std::vector<StartupEntry> manyAgents(int count = 40)
{
    std::vector<StartupEntry> entries;
    for (int i = 0; i < count; ++i) {
        // The number is padded to two digits, 7 giving "Agent 07", so that sorting by name and by
        // number agree. The byte array is kept in a variable because entry() receives a pointer
        // into it.
        const QByteArray id = u"Agent %1"_s.arg(i, 2, 10, QChar(u'0')).toUtf8();
        entries.push_back(entry(id.constData(), StartupEntry::Kind::userService, StartupEntry::Risk::safe));
    }
    // Position i holds agent i, which the rescan cases rely on when they index into the list.
    return entries;
}

// One change to the machine's entries between two scans, edited in place, and the window size to
// try it at.
struct RescanCase {
    const char* name;
    QSize size;
    std::function<void(std::vector<StartupEntry>&)> change;  // what the machine holds at the rescan
};
// With forty agents, erasing position 2 removes "Agent 02" and moves Agent 21 up one row;
// inserting at position 1 adds a row after "Agent 00" and moves it down one. The last case leaves
// the order alone and edits Agent 21 itself.
const RescanCase kRescans[] = {
    {"same_items_wide", {924, 826}, [](std::vector<StartupEntry>&) {}},
    {"item_gone_above_wide", {924, 826}, [](std::vector<StartupEntry>& e) { e.erase(e.begin() + 2); }},
    {"item_added_above_narrow",
     {760, 700},
     [](std::vector<StartupEntry>& e) {
         e.insert(e.begin() + 1, entry("Agent 00 bis", StartupEntry::Kind::userService, StartupEntry::Risk::safe));
     }},
    {"selected_item_changed_narrow", {760, 700}, [](std::vector<StartupEntry>& e) { e[21].editor = u"Autre"_s; }},
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// RescanCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const RescanCase& c, std::ostream* os) { *os << c.name; }
class V5StartupCompleteRescan : public testing::TestWithParam<RescanCase> {};

}  // namespace

// Scrolled down to a selected row, a rescan (the button, or the page coming back) keeps the row where it was on
// screen and keeps it selected, whatever the rescan changed elsewhere in the list.
TEST_P(V5StartupCompleteRescan, KeepsTheScrollPositionAndTheSelection)
{
    const RescanCase& c = GetParam();
    Complete page;
    page.fixture.machine->entries = manyAgents();
    page.open(false, false, c.size);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    QQuickItem* list = page.named(u"registryList"_s);
    ASSERT_TRUE(list);
    // Half-way down forty rows, which brings Agent 21 into view with rows both above and below it.
    const qreal scrolled = list->property("contentHeight").toReal() / 2;
    list->setProperty("contentY", scrolled);
    page.settleViews();
    QQuickItem* row = page.registryRow(u"Agent 21"_s);
    ASSERT_TRUE(row && row->isVisible());
    QTest::mouseClick(page.window, Qt::LeftButton, {}, centreOf(row));
    page.settleViews();
    ASSERT_EQ(page.pageState()->selectedID(), u"Agent 21"_s);
    // Taken after the click has settled, so any movement caused by selecting the row is not blamed
    // on the rescan.
    const QPointF before = centreOf(row);

    // The change has to precede reload(), and settle() has to follow it: only then do the checks
    // see the result of the second scan.
    c.change(page.fixture.machine->entries);
    page.fixture.model.reload();
    page.settle();

    // Looked up again by name, since a rescan may replace the row's item and leave the earlier
    // pointer stale.
    QQuickItem* after = page.registryRow(u"Agent 21"_s);
    ASSERT_TRUE(after && after->isVisible());
    EXPECT_NEAR(centreOf(after).y(), before.y(), 1.0) << "the row moved on screen";
    // A loose bound against a jump back to the top. Equality would be wrong: when a row above is
    // added or removed, the offset has to shift by that row to keep the selected one still.
    EXPECT_GT(list->property("contentY").toReal(), scrolled / 2);
    EXPECT_EQ(page.pageState()->selectedID(), u"Agent 21"_s);
    EXPECT_TRUE(after->property("isSelected").toBool());
    EXPECT_EQ(page.inspectorName()->property("text").toString(), u"Agent 21"_s);
    // In the last case this is "Autre", so the row must have been refreshed with the new data and
    // not merely kept.
    const QString editor = page.fixture.machine->entries[21].editor;
    EXPECT_TRUE(showsVisibleText(after, editor)) << "the row shows what the rescan read";
    expectNoWarnings(page.qml);
}
INSTANTIATE_TEST_SUITE_P(Changes, V5StartupCompleteRescan, testing::ValuesIn(kRescans),
                         [](const auto& info) { return std::string(info.param.name); });

// The clicks follow each other with no settling between them, so the second request comes before
// the test has waited for the first and must still lead to its own scan.
TEST(V5StartupComplete, RelireTwiceStartsTwoRescans)
{
    Complete page;
    page.fixture.machine->entries = everyAdvice();
    page.open(false, false);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    QQuickItem* rescan = page.named(u"rescan"_s);
    ASSERT_TRUE(rescan);
    QTest::mouseClick(page.window, Qt::LeftButton, {}, centreOf(rescan));
    QTest::mouseClick(page.window, Qt::LeftButton, {}, centreOf(rescan));
    page.settle();
    // One scan from open() and one for each click.
    EXPECT_EQ(page.fixture.machine->scans, 3);
    expectNoWarnings(page.qml);
}

// Follows one change from click to gesture: the click only raises the consent sheet, the
// confirmation queues the gesture, and settle() lets it run.
TEST(V5StartupComplete, MainButtonOpensTheConsentAndIsDisabledWhileItsGestureRuns)
{
    Complete page;
    page.fixture.machine->entries = everyAdvice();
    page.open(false, false);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    page.pageState()->select(u"Inconnu"_s);
    page.settleViews();
    QQuickItem* toggle = page.named(u"action-toggle"_s);
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->property("text").toString(), u"Couper au démarrage"_s);
    EXPECT_EQ(toggle->property("role").toString(), u"destructive"_s);

    QTest::mouseClick(page.window, Qt::LeftButton, {}, centreOf(toggle));
    page.settleViews();
    // The click leaves a pending toggle that awaits consent. This is asserted because
    // confirmToggle() below needs one to confirm.
    ASSERT_TRUE(page.pageState()->hasPendingToggle());
    QObject* sheet = page.sheet("toggleSheet");
    EXPECT_TRUE(sheet->property("visible").toBool());
    EXPECT_EQ(sheet->property("title").toString(), u"Couper ce démarrage ?"_s);

    page.pageState()->confirmToggle();  // the gesture waits in the lanes: the item is being changed
    page.settleViews();
    EXPECT_FALSE(page.named(u"action-toggle"_s)->isEnabled());
    page.settle();
    // ElementsAre demands exactly this one gesture, so a second one sent by the click itself would
    // fail here.
    EXPECT_THAT(page.fixture.machine->gestures, testing::ElementsAre("disable com.example.Inconnu"));
    EXPECT_TRUE(page.named(u"action-toggle"_s)->isEnabled());
    expectNoWarnings(page.qml);
}

// Swaps the settings callbacks while the page is open and expects the button to appear
// accordingly, then clicks it.
TEST(V5StartupComplete, SettingsButtonOpensTheGuide)
{
    Complete page;
    page.fixture.machine->entries = everyAdvice();
    page.open(false, false);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    page.pageState()->select(u"Verrou"_s);
    // Passed first in both calls and always successful; what varies is the second callback, whose
    // answer decides whether the settings button is offered.
    const auto open = [](const QString&) { return true; };
    // A desktop without the pane: no way to the settings is offered.
    page.pageState()->setSettingsOpener(open, [](const QString&) { return false; });
    page.settleViews();
    EXPECT_FALSE(page.named(u"action-toggle"_s));
    EXPECT_FALSE(page.named(u"action-settings"_s));
    page.pageState()->setSettingsOpener(open, [](const QString&) { return true; });
    page.settleViews();
    QQuickItem* settings = page.named(u"action-settings"_s);
    ASSERT_TRUE(settings);
    QTest::mouseClick(page.window, Qt::LeftButton, {}, centreOf(settings));
    page.settleViews();
    EXPECT_TRUE(page.pageState()->showingSettingsGuide());
    expectNoWarnings(page.qml);
}

// Runs the whole route, from the click through the page's signal and RevealRoute to a D-Bus call
// received by the fake file manager. Locals are destroyed in reverse order, so the page goes
// before the objects its signal leads to.
TEST(V5StartupComplete, RevealReachesTheFileManager)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    FakeFileManager fileManager;
    // The manager and the revealer use separate connections to the same private bus, so the call
    // really crosses D-Bus without involving a file manager of the user's session.
    ASSERT_TRUE(fileManager.serveOn(bus.connect(u"manager"_s)));
    QList<QUrl> opened;
    // Records the folders passed to this callback. The list must stay empty below, which shows
    // that the request was served over the bus and not through here.
    FileReveal reveal(bus.connect(u"revealer"_s), [&](const QUrl& folder) {
        opened << folder;
        return true;
    });
    RevealRoute route(reveal);

    Complete page;
    page.fixture.machine->entries = everyAdvice();
    page.open(false, false);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    // The signal is connected by its text signature because the page is held here as a plain
    // QQuickItem, whose C++ type does not declare it.
    QObject::connect(page.named(u"page"_s), SIGNAL(revealRequested(QString)), &route, SLOT(reveal(QString)));
    page.pageState()->select(u"Inconnu"_s);
    page.settleViews();
    QQuickItem* button = page.named(u"action-reveal"_s);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->property("text").toString(), u"Révéler dans le gestionnaire de fichiers"_s);

    QTest::mouseClick(page.window, Qt::LeftButton, {}, centreOf(button));
    // The call arrives through the event loop some time after the click, so the test waits for it,
    // up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fileManager.shown.isEmpty(); }, 5000));
    // One call with one address: the program's path must arrive as a file URL, not as a bare path.
    EXPECT_EQ(fileManager.shown, QList<QStringList>{{u"file:///opt/outil/bin/outil"_s}});
    EXPECT_TRUE(opened.isEmpty());

    page.pageState()->select(u"Synchro"_s);  // no program path: no reveal button
    page.settleViews();
    EXPECT_FALSE(page.named(u"action-reveal"_s));
    expectNoWarnings(page.qml);
}

// The reveal is offered only where something on the desktop shows files; the inspector's other buttons stay.
TEST(V5StartupComplete, RevealIsOfferedOnlyWhereTheDesktopShowsFiles)
{
    // A new page is opened for each desktop. A failed ASSERT leaves the whole test, so the
    // desktops after it are not tried; the trace names the one at fault.
    for (const DesktopReveals::Desktop& desktop : DesktopReveals::kDesktops) {
        SCOPED_TRACE(desktop.name);
        // Set up before the page and destroyed after it, so the page lives entirely on the
        // simulated desktop.
        DesktopReveals::Offered offer(desktop);
        ASSERT_TRUE(offer.isReady());
        Complete page;
        page.fixture.machine->entries = everyAdvice();
        page.open(false, false);
        ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
        page.pageState()->select(u"Inconnu"_s);
        page.settleViews();
        QQuickItem* reveal = page.named(u"action-reveal"_s);
        ASSERT_TRUE(reveal);
        // Here the button exists and is merely hidden when not offered, unlike an entry with no
        // program path, for which no button is found at all. Hence the assertion above on desktops
        // of both kinds.
        EXPECT_EQ(reveal->isVisible(), desktop.offered);
        QQuickItem* toggle = page.named(u"action-toggle"_s);
        ASSERT_TRUE(toggle);
        EXPECT_TRUE(toggle->isVisible());
        expectNoWarnings(page.qml);
    }
}

#include "V5StartupCompleteViewTest.moc"
