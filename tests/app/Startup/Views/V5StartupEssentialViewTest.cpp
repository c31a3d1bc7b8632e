// The startup page's essential perspective on the offscreen window: loading, empty and with every advice, wide and
// narrow, light and dark; a mark's click changing the item card, the hover readout, the card's buttons opening the
// consent sheets; the item card's buttons below its facts at the window's default and least sizes; and the settings
// guide with and without a row, its copy and its two closing buttons.

#include "V5StartupViewSupport.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;
using namespace V5StartupTest;

namespace {

// Maps the item's own rectangle into scene coordinates, so boxes of items with different parents
// can be compared directly. Nothing is clipped on the way: an item scrolled out of its view still
// reports where it lies, which is what the overflow checks below rely on.
QRectF sceneBox(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// The extra entry joins Synchro in the safe-to-cut group, which is why the batch button and its
// sheet are expected to count 2.
std::vector<StartupEntry> withTwoSafe()
{
    std::vector<StartupEntry> entries = everyAdvice();
    entries.push_back(cuttable("Second"));
    return entries;
}

// isWide is the expected layout for the width, stated by hand rather than computed, so a moved
// breakpoint makes a case fail.
struct EssentialCase {
    const char* name;
    bool isDark;
    int width;
    bool isWide;
};
// The widths 924 and 923 sit on either side of the breakpoint: 924 is the smallest width that must
// still be wide, 923 the largest that must be narrow. Light and dark are spread over the cases
// rather than multiplied with them.
const EssentialCase kCases[] = {
    {"wide_light", false, 1180, true},
    {"wide_dark", true, 924, true},
    {"narrow_light", false, 923, false},
    {"narrow_dark", true, 760, false},
};

}  // namespace

class V5StartupEssentialLayout : public testing::TestWithParam<EssentialCase> {};

TEST_P(V5StartupEssentialLayout, MapAndCardOverEveryAdvice)
{
    Page page;
    // The entries are set before the page opens, because opening is what starts the scan that
    // reads them.
    page.fixture.machine->entries = everyAdvice();
    page.open(GetParam().isDark, false, {GetParam().width, 860});
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    // The two layouts exclude each other: at 924 essentialWide must be found and essentialNarrow
    // must not. Testing both names also catches a page that builds the two at once.
    EXPECT_EQ(page.named(u"essentialWide"_s) != nullptr, GetParam().isWide);
    EXPECT_EQ(page.named(u"essentialNarrow"_s) != nullptr, !GetParam().isWide);
    QQuickItem* content = page.window->contentItem();
    EXPECT_TRUE(showsVisibleText(content, u"Le territoire de votre démarrage"_s));
    EXPECT_TRUE(showsVisibleText(content, u"2 démarrages appartiennent à des logiciels que vous n’avez plus"_s));
    EXPECT_TRUE(showsVisibleText(content, u"Chaque case : un élément · la surface d’une région : son nombre"_s));
    // Looping over the full list of counsels means that one added to it is checked here without
    // touching the test. The stream prints the counsel that has no region.
    for (const V5StartupCounsel counsel : kAllV5StartupCounsels)
        EXPECT_TRUE(page.named(u"region-"_s + toString(counsel))) << toString(counsel).toStdString();
    // Nothing was selected, so the card shows the fallback, the first row in the presentation's
    // order. Leftovers sort first, hence Reste.
    EXPECT_EQ(page.named(u"cardName"_s)->property("text").toString(), u"Reste"_s);
    page.picture(std::string("startup-essential-") + GetParam().name);
    expectNoWarnings(page.qml);
}

// The case name becomes the suffix of the test name. GoogleTest wants these suffixes unique and
// made of letters, digits and underscores, so a new case needs a name of that form.
INSTANTIATE_TEST_SUITE_P(Widths, V5StartupEssentialLayout, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// The page area of the window at its default size, at its least size, and a narrow one.
struct RoomCase {
    // pageScrolls says whether the page as a whole must overflow the window. The scrolling of the
    // facts inside the card is measured separately in the test and is not part of the case.
    const char* name;
    bool isDark;
    QSize size;
    bool pageScrolls;
};
// Width picks the layout and height decides the scrolling: 936 and 992 are both wide, yet 604 high
// fits while 464 high overflows, although that window is the broader one. Only the 760 case takes
// the narrow layout.
const RoomCase kRoomCases[] = {
    {"default_light", false, {936, 604}, false}, {"default_dark", true, {936, 604}, false},
    {"least_light", false, {992, 464}, true},    {"least_dark", true, {992, 464}, true},
    {"narrow_light", false, {760, 464}, true},
};

}  // namespace

class V5StartupEssentialRoom : public testing::TestWithParam<RoomCase> {};

// Three items of one advice with long facts: the card's two buttons never cover the facts, which scroll inside the
// card when it is short; a window too short for the cards scrolls the page, down to the card's last button.
TEST_P(V5StartupEssentialRoom, CardButtonsStayBelowTheFacts)
{
    const RoomCase& c = GetParam();
    Page page;
    page.fixture.machine->entries = threeLongLoginItems();
    page.open(c.isDark, false, c.size);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    QQuickItem* card = page.named(u"itemCard"_s);
    QQuickItem* regions = page.named(u"cardRegions"_s);
    QQuickItem* facts = page.named(u"cardFacts"_s);
    QQuickItem* toggle = page.named(u"card-toggle"_s);
    QQuickItem* group = page.named(u"card-batch"_s);
    // These pointers are dereferenced from here on, so a missing item must end the test instead of
    // crashing it.
    ASSERT_TRUE(card && regions && facts && toggle && group);
    EXPECT_EQ(group->property("text").toString(), u"Couper les 3 de ce groupe"_s);

    // Both boxes are measured before anything scrolls. Scrolling the facts moves the content of
    // cardRegions but not cardRegions itself, so regionsBox stays valid for the later check on the
    // last fact. Scrolling the page moves the card too, so after that positions have to be
    // measured again.
    const QRectF cardBox = sceneBox(card);
    const QRectF regionsBox = sceneBox(regions);
    for (QQuickItem* button : {toggle, group}) {
        EXPECT_GE(sceneBox(button).top(), regionsBox.bottom()) << "a button over the facts";
        EXPECT_LE(sceneBox(button).bottom(), cardBox.bottom()) << "a button out of its card";
    }
    // The comparison is strict: the toggle must sit above the group button with some gap, and
    // buttons that merely touch fail.
    EXPECT_LT(sceneBox(toggle).bottom(), sceneBox(group).top());
    // What does not fit scrolls, down to the last fact.
    const bool factsFit = sceneBox(facts).bottom() <= regionsBox.bottom();
    // Checked in both directions: facts that overflow must be scrollable, and facts that fit must
    // not be draggable.
    EXPECT_EQ(regions->property("interactive").toBool(), !factsFit);
    // This offset brings the end of the content to the bottom edge of the view: content 500 high
    // in a view of 300 gives a contentY of 200.
    regions->setProperty("contentY", regions->property("contentHeight").toReal() - regions->height());
    page.settleViews();
    // The half pixel absorbs fractional positions left by the layout.
    EXPECT_LE(sceneBox(facts).bottom(), regionsBox.bottom() + 0.5);

    // The width limit repeats the breakpoint of the layout cases above and has to move together
    // with it; otherwise the lookup asks for the layout that was not built and the assertion below
    // stops the test.
    QQuickItem* scroll = page.named(c.size.width() >= 924 ? u"essentialWide"_s : u"essentialNarrow"_s);
    ASSERT_TRUE(scroll);
    const qreal overflow = scroll->property("contentHeight").toReal() - scroll->height();
    EXPECT_EQ(overflow > 0, c.pageScrolls);
    // When the page fits, the overflow is zero or negative, and the clamp keeps the page at its
    // top. With content 600 high in a view of 464, the page moves by 136.
    scroll->setProperty("contentY", std::max<qreal>(overflow, 0));
    page.settleViews();
    // The group button is measured anew because the page has just moved. The scene starts at the
    // window's top edge, so the window height is the lowest visible position.
    EXPECT_LE(sceneBox(group).bottom(), c.size.height()) << "the last button out of reach";
    page.picture(std::string("startup-essential-room-") + c.name);
    expectNoWarnings(page.qml);
}

INSTANTIATE_TEST_SUITE_P(Sizes, V5StartupEssentialRoom, testing::ValuesIn(kRoomCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5StartupEssential, LoadingThenEmptyScan)
{
    Page page;
    // The last argument leaves the scan unfinished, so the loading placeholders can be checked and
    // pictured before settle() replaces them.
    page.open(true, false, {924, 826}, false);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    EXPECT_TRUE(page.named(u"mapLoading"_s));
    EXPECT_TRUE(page.named(u"cardLoading"_s));
    EXPECT_TRUE(showsVisibleText(page.window->contentItem(), u"La première fiche s’ouvrira ici."_s));
    page.picture("startup-essential-loading-dark");

    // Lets the pending scan finish. The machine was given no entries, so the same page goes from
    // loading to empty without being reopened.
    page.settle();
    EXPECT_FALSE(page.named(u"mapLoading"_s));
    EXPECT_TRUE(page.named(u"mapEmpty"_s));
    EXPECT_TRUE(showsVisibleText(page.window->contentItem(), u"Rien ne se lance automatiquement"_s));
    EXPECT_TRUE(showsVisibleText(page.window->contentItem(), u"Désignez un élément"_s));
    EXPECT_TRUE(showsVisibleText(page.window->contentItem(), u"Sa fiche s’ouvre ici, avec son geste."_s));
    page.picture("startup-essential-empty-dark");
    expectNoWarnings(page.qml);
}

TEST(V5StartupEssential, ClickingAMarkChangesTheCardAndHoverShowsTheReadout)
{
    Page page;
    page.fixture.machine->entries = everyAdvice();
    page.open(false, false, {1180, 860});
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    // Marks are named "plot-" followed by the key that select() also takes, not by the displayed
    // name.
    QQuickItem* mark = page.named(u"plot-Synchro"_s);
    ASSERT_TRUE(mark);
    QTest::mouseMove(page.window, centreOf(mark));
    page.settleViews();
    // The readout and the hint take turns: hovering shows one and hides the other, and the end of
    // the test checks the way back.
    EXPECT_TRUE(page.named(u"hoverReadout"_s)->isVisible());
    EXPECT_FALSE(page.named(u"mapHint"_s)->isVisible());
    EXPECT_TRUE(showsVisibleText(page.named(u"hoverReadout"_s), u"· Exemple"_s));

    QTest::mouseClick(page.window, Qt::LeftButton, {}, centreOf(mark));
    page.settleViews();
    EXPECT_EQ(page.named(u"cardName"_s)->property("text").toString(), u"Synchro"_s);
    // A click on a mark only selects. Asking to cut the item is left to the card's button, so no
    // consent may be pending here.
    EXPECT_FALSE(page.pageState()->hasPendingToggle());

    // Moves the pointer to the bottom left corner, 4 pixels inside the window, here (4, 856), so
    // that the mark is left while the pointer is still over the window.
    QTest::mouseMove(page.window, QPoint(4, page.window->height() - 4));
    page.settleViews();
    EXPECT_FALSE(page.named(u"hoverReadout"_s)->isVisible());
    EXPECT_TRUE(page.named(u"mapHint"_s)->isVisible());
    expectNoWarnings(page.qml);
}

// Marks of one kind share one emblem: each also names its item, inside its own square, so a land of commands is not
// a wall of identical gears.
TEST(V5StartupEssential, EachMarkNamesItsItem)
{
    Page page;
    page.fixture.machine->entries = everyAdvice();
    page.open(false, false, {1064, 620});
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    QList<QQuickItem*> marks;
    // A std::function, because the lambda has to call itself by name. It walks childItems(), the
    // visual tree, which also holds items created by repeaters.
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        if (item->objectName().startsWith(u"plot-"_s)) marks << item;
        for (QQuickItem* child : item->childItems()) collect(child);
    };
    collect(page.window->contentItem());
    // Without this count the loop below would pass on an empty list.
    ASSERT_EQ(marks.size(), qsizetype(page.fixture.machine->entries.size()));
    for (QQuickItem* mark : marks) {
        const QString expected = mark->property("row").value<V5StartupRowValue>().caption();
        SCOPED_TRACE(expected.toStdString());
        QQuickItem* name = nullptr;
        const std::function<void(QQuickItem*)> find = [&](QQuickItem* item) {
            if (item->objectName() == u"markName"_s) name = item;
            for (QQuickItem* child : item->childItems()) find(child);
        };
        find(mark);
        ASSERT_TRUE(name);
        EXPECT_TRUE(name->isVisible());
        // Two empty strings would compare equal in the next check, so the caption must first be
        // known to hold something.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(name->property("text").toString(), expected);
        // Taken in the mark's own coordinates, where the square runs from 0 to its width and
        // height, so the four bounds hold wherever the mark lies on the map.
        const QRectF inMark = name->mapRectToItem(mark, QRectF(0, 0, name->width(), name->height()));
        EXPECT_GE(inMark.top(), 0);
        EXPECT_LE(inMark.bottom(), mark->height());
        EXPECT_GE(inMark.left(), 0);
        EXPECT_LE(inMark.right(), mark->width());
    }
    page.picture("startup-essential-names-light");
    expectNoWarnings(page.qml);
}

// A long name under the pointer is shortened beside the map's title instead of being drawn over it.
TEST(V5StartupEssential, TheHoverReadoutLeavesTheTitleWhole)
{
    Page page;
    page.fixture.machine->entries = {
        entry("Long", StartupEntry::Kind::daemon, StartupEntry::Risk::caution, [](StartupEntry& e) {
            e.name = u"Merge System Extension Images into /usr/ and /opt/"_s;
            e.editor = u"Debian GNU/Linux"_s;
        })};
    page.open(true, false, {936, 604});
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    // The mark is looked up by the key "Long"; the long name set above appears only in what is
    // displayed.
    QTest::mouseMove(page.window, centreOf(page.named(u"plot-Long"_s)));
    page.settleViews();
    QQuickItem* readout = page.named(u"hoverReadout"_s);
    ASSERT_TRUE(readout->isVisible());
    // The readout must begin right of the title and end within the map card, which leaves
    // shortening as the only way for so long a name to fit.
    EXPECT_GT(sceneBox(readout).left(), sceneBox(page.named(u"mapTitle"_s)).right());
    EXPECT_LE(sceneBox(readout).right(), sceneBox(page.named(u"mapCard"_s)).right());
    page.picture("startup-essential-long-readout");
    expectNoWarnings(page.qml);
}

TEST(V5StartupEssential, CardButtonsOpenTheConsentSheets)
{
    Page page;
    page.fixture.machine->entries = withTwoSafe();
    page.open(false, false, {1180, 860});
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    page.pageState()->select(u"Synchro"_s);
    page.settleViews();

    QQuickItem* toggle = page.named(u"card-toggle"_s);
    ASSERT_TRUE(toggle);
    QTest::mouseClick(page.window, Qt::LeftButton, {}, centreOf(toggle));
    page.settleViews();
    EXPECT_TRUE(page.pageState()->hasPendingToggle());
    EXPECT_EQ(page.sheet("toggleSheet")->property("title").toString(), u"Couper ce démarrage ?"_s);
    // The first sheet is closed before the second half, so that the next click reaches the card's
    // batch button.
    page.pageState()->cancelToggle();
    page.settleViews();

    QQuickItem* group = page.named(u"card-batch"_s);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->property("text").toString(), u"Couper les 2 de ce groupe"_s);
    QTest::mouseClick(page.window, Qt::LeftButton, {}, centreOf(group));
    page.settleViews();
    // The pending batch is the counsel of the selected row. Synchro is safe to cut, so the sheet
    // covers it and Second.
    EXPECT_EQ(page.pageState()->pendingBatch(), V5StartupCounsel::safeToCut);
    EXPECT_EQ(page.sheet("batchSheet")->property("subject").toString(), u"2 sûrs à couper"_s);
    page.picture("startup-essential-batch-sheet");
    expectNoWarnings(page.qml);
}

TEST(V5StartupEssential, GuideWithAndWithoutARowCopiesAndCloses)
{
    Page page;
    page.fixture.machine->entries = everyAdvice();
    page.open(false, false, {1180, 860});
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    // Synchro can be cut from the page itself, so the guide opens without a row and takes its
    // general title.
    page.pageState()->select(u"Synchro"_s);
    page.pageState()->openSettingsGuide();
    page.settleViews();
    EXPECT_EQ(page.named(u"guideTitle"_s)->property("text").toString(), u"Où regarder"_s);
    EXPECT_FALSE(page.named(u"searchRow"_s)->isVisible()) << "no row, no search term";
    page.picture("startup-guide-without-row");
    QTest::mouseClick(page.window, Qt::LeftButton, {}, centreOf(page.named(u"closeGuide"_s)));
    page.settleViews();
    EXPECT_FALSE(page.pageState()->showingSettingsGuide());

    page.pageState()->select(u"Verrou"_s);
    // The desktop is set explicitly, so the expected steps do not depend on the session that runs
    // the test.
    page.pageState()->setSettingsDesktop(SettingsPanes::Desktop::kde);
    page.pageState()->openSettingsGuide();
    page.settleViews();
    EXPECT_EQ(page.named(u"guideTitle"_s)->property("text").toString(), u"Retirer « Verrou »"_s);
    // The steps are this desktop's own.
    for (const QString& step : {u"Choisissez « Démarrage automatique »."_s, u"Retirez « Verrou » de la liste."_s})
        EXPECT_TRUE(showsVisibleText(page.named(u"guideContent"_s), step)) << step.toStdString();
    // Changed while the sheet is open: the steps must follow at once, without reopening the guide.
    page.pageState()->setSettingsDesktop(SettingsPanes::Desktop::gnome);
    page.settleViews();
    EXPECT_TRUE(showsVisibleText(page.named(u"guideContent"_s),
                                 u"Choisissez « Applications au démarrage » dans la barre latérale."_s));
    EXPECT_TRUE(page.named(u"searchRow"_s)->isVisible());
    EXPECT_TRUE(showsVisibleText(page.named(u"guideContent"_s), u"1"_s));
    EXPECT_TRUE(showsVisibleText(page.named(u"guideContent"_s), u"3"_s));
    page.picture("startup-guide-with-row");
    // A different text is placed on the clipboard first, so the check proves that the click wrote
    // to it. What gets copied is the full identifier, not the caption Verrou.
    QGuiApplication::clipboard()->setText(u"avant"_s);
    QTest::mouseClick(page.window, Qt::LeftButton, {}, centreOf(page.named(u"copyName"_s)));
    page.settleViews();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"com.example.Verrou"_s);
    EXPECT_TRUE(page.pageState()->showingSettingsGuide()) << "copying keeps the sheet open";

    // A desktop without the pane: the guide offers no button that would open nothing.
    QStringList opened;
    // Records the address and reports success, so the test never opens real settings.
    const auto open = [&](const QString& address) {
        opened << address;
        return true;
    };
    // The second function answers whether an address can be opened here. Refusing each one must
    // hide both the guide's button and the button that leads to the guide.
    page.pageState()->setSettingsOpener(open, [](const QString&) { return false; });
    page.settleViews();
    EXPECT_FALSE(page.named(u"openSettings"_s)->isVisible());
    EXPECT_FALSE(page.named(u"guideButton"_s)->isVisible()) << "no way to the settings is offered";
    // Without the second function addresses count as available, and both buttons come back.
    page.pageState()->setSettingsOpener(open);
    page.settleViews();
    EXPECT_TRUE(page.named(u"guideButton"_s)->isVisible());
    ASSERT_TRUE(page.named(u"openSettings"_s)->isVisible());
    // The second way to close the guide: this button opens the settings once and closes the sheet
    // with the same click.
    QTest::mouseClick(page.window, Qt::LeftButton, {}, centreOf(page.named(u"openSettings"_s)));
    page.settleViews();
    EXPECT_FALSE(page.pageState()->showingSettingsGuide());
    EXPECT_EQ(opened.size(), 1);
    expectNoWarnings(page.qml);
}
