/*
 * Drives register rows, a search field and a filter bar placed together in one host window, and
 * compares what is drawn, laid out and announced with fixed values. Tests change the host's
 * properties or send it pointer and key events, then read back item properties, window properties
 * or grabbed pixels. Animation is either reduced, so that changes land at once, or stepped by
 * hand. The last test needs no window: it checks the arithmetic that ends a list on a whole row.
 */
#include "V5ControlViewsSupport.h"
#include "Design/V5/Components/V5RegisterRules.h"

using namespace V5ControlTest;

namespace {
// Token values, light / dark, as the rows draw them.
struct Ground {
    // `canvas` shows behind an idle row, `surface` fills a hovered one and `raised` a selected
    // one.
    bool isDark;
    QRgb canvas, surface, raised;
};
constexpr Ground kGrounds[] = {{false, 0xECEBE7, 0xF8F7F3, 0xFFFFFF}, {true, 0x090A0D, 0x15181F, 0x1B1F28}};

// `host` is declared after `qml`, so it is destroyed first, while the engine still exists.
// `window` is the same object as `host`, cast once, and owns nothing.
class V5RegisterViews : public testing::Test {
protected:
    void SetUp() override
    {
        host = qml.create(sourceUrl("RegisterHost.qml"));
        ASSERT_TRUE(host) << qml.errors().toStdString();
        window = qobject_cast<QQuickWindow*>(host.get());
        // Key events need an active window for the search field to take focus.
        window->requestActivate();
    }
    QQuickItem* named(const char* name) { return item(host.get(), QString::fromLatin1(name)); }
    // Mouse events take whole coordinates, so the scene position is rounded.
    QPoint at(QQuickItem* item, QPointF local) { return item->mapToScene(local).toPoint(); }
    // A point of the row's left padding, where only the background is drawn.
    QPointF paddingPoint(QQuickItem* row) { return row->mapToScene(QPointF(4, row->height() / 2)); }
    // The alpha byte is masked off so the result compares directly with the 0xRRGGBB values above.
    // Each call grabs a new frame, so it shows the state of that moment.
    QRgb drawnAt(QPointF scene) { return pixelAt(grab(window), scene).rgb() & 0xFFFFFF; }
    void pointerTo(QPoint scene) { QTest::mouseMove(window, scene); }

    QmlHarness qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;
};
}  // namespace

TEST_F(V5RegisterViews, RowBackgroundForEverySelectionAndHoverInBothAppearances)
{
    const MotionSetting reduced(true);  // hover changes land at once
    QQuickItem* row = named("bare");
    for (const Ground& ground : kGrounds) {
        SCOPED_TRACE(ground.isDark ? "dark" : "light");
        window->setProperty("isDark", ground.isDark);
        window->setProperty("selectedRow", QString());
        // The pointer still rests on the row from the previous appearance, so it is moved off
        // before the idle colour is read.
        pointerTo(QPoint(2, 2));
        EXPECT_EQ(drawnAt(paddingPoint(row)), ground.canvas);  // transparent
        pointerTo(paddingPoint(row).toPoint());
        // Fatal, because the hovered colour means nothing if the hover never registered.
        ASSERT_TRUE(row->property("isHovering").toBool());
        EXPECT_EQ(drawnAt(paddingPoint(row)), ground.surface);
        window->setProperty("selectedRow", QStringLiteral("bare"));
        EXPECT_EQ(drawnAt(paddingPoint(row)), ground.raised);  // selection wins over hover
        pointerTo(QPoint(2, 2));
        EXPECT_EQ(drawnAt(paddingPoint(row)), ground.raised);
    }
    expectNoWarnings(qml);
}

TEST_F(V5RegisterViews, HoverEasesInOverAShortMomentAndSelectionDoesNot)
{
    SteppedAnimations animations;
    QQuickItem* row = named("plain");
    window->setProperty("selectedRow", QString());
    pointerTo(QPoint(2, 2));
    // Long enough for any hover left over to fade out, so the easing starts from 0.
    animations.step(400);
    pointerTo(paddingPoint(row).toPoint());
    animations.step(60);
    // At 60 the hover is under way but not complete; at 180 in all it has reached exactly 1.
    const double midway = row->property("hoverAmount").toDouble();
    EXPECT_GT(midway, 0.0);
    EXPECT_LT(midway, 1.0);
    animations.step(120);
    EXPECT_DOUBLE_EQ(row->property("hoverAmount").toDouble(), 1.0);
    window->setProperty("selectedRow", QStringLiteral("plain"));  // shown on the next frame, unanimated
    // No step is made after the selection, so an animated change would still show another colour
    // here. This is the dark raised value, as this test leaves the host's appearance alone.
    EXPECT_EQ(drawnAt(paddingPoint(row)), 0x1B1F28u);
}

TEST_F(V5RegisterViews, TheRoundedShapeIsTheHitArea)
{
    const MotionSetting reduced(true);
    QQuickItem* row = named("plain");
    pointerTo(QPoint(2, 2));  // the window's first pointer event only places the pointer
    pointerTo(at(row, QPointF(row->width() / 2, row->height() / 2)));
    EXPECT_TRUE(row->property("isHovering").toBool());
    pointerTo(at(row, QPointF(1, 1)));  // in the bounding box, outside the rounded corner
    EXPECT_FALSE(row->property("isHovering").toBool());
    pointerTo(at(row, QPointF(row->width() / 2, 1)));  // along the top edge, inside
    EXPECT_TRUE(row->property("isHovering").toBool());
}

TEST_F(V5RegisterViews, RowsKeepTheirMinimumHeightAndPlaceOnlyWhatTheyHave)
{
    // Rows with and without subtitle, leading or trailing figure share one height, so the list
    // keeps an even rhythm.
    for (const char* name : {"plain", "full", "long", "bare"}) {
        SCOPED_TRACE(name);
        EXPECT_DOUBLE_EQ(named(name)->height(), 40.0);
    }
    QQuickItem* bare = named("bare");
    EXPECT_FALSE(item(bare, QStringLiteral("subtitle"))->isVisible());
    EXPECT_FALSE(item(bare, QStringLiteral("statusDot"))->isVisible());
    EXPECT_DOUBLE_EQ(item(bare, QStringLiteral("textColumn"))->mapToItem(bare, QPointF(0, 0)).x(),
                     12.0);  // no leading, no gap for it

    // Leading 28, then the text; the dot 8 wide, 12 from the right edge, 12 after the trailing figure.
    QQuickItem* full = named("full");
    QQuickItem* dot = item(full, QStringLiteral("statusDot"));
    ASSERT_TRUE(dot->isVisible());
    EXPECT_DOUBLE_EQ(dot->width(), 8.0);
    // The dot's right edge, at 8 in its own coordinates, stands 12 inside the row.
    EXPECT_DOUBLE_EQ(dot->mapToItem(full, QPointF(8, 0)).x(), full->width() - 12);
    QQuickItem* figure = textItem(full, QStringLiteral("2,1 Go"));
    ASSERT_NE(figure, nullptr);
    // The figure's right edge plus a gap of 12 meets the dot's left edge, which is 12 + 8 from the
    // end of the row.
    EXPECT_DOUBLE_EQ(figure->mapToItem(full, QPointF(figure->width(), 0)).x() + 12, full->width() - 12 - 8);
    QQuickItem* column = item(full, QStringLiteral("textColumn"));
    // Padding, leading and gap put the text at 52, where the bare row starts it at 12.
    EXPECT_DOUBLE_EQ(column->mapToItem(full, QPointF(0, 0)).x(), 12.0 + 28 + 12);
    // The column ends where the spacer's minimum (12, with a gap of 12 on each side) reaches the figure.
    EXPECT_DOUBLE_EQ(column->mapToItem(full, QPointF(column->width(), 0)).x() + 36,
                     figure->mapToItem(full, QPointF(0, 0)).x());
    EXPECT_TRUE(QmlHarness::showsText(full, QStringLiteral("Ouvert il y a 3 jours")));
    expectNoWarnings(qml);
}

TEST_F(V5RegisterViews, LongTitleAndSubtitleStayOnOneLineCutInTheMiddle)
{
    QQuickItem* row = named("long");
    for (const char* name : {"title", "subtitle"}) {
        SCOPED_TRACE(name);
        QQuickItem* text = item(row, QString::fromLatin1(name));
        // The subtitle comes cut already (between words where it has some: V5TextFit), the title is cut by the
        // text item; both in the middle.
        const QString shown = text->property("text").toString();
        EXPECT_TRUE(text->property("truncated").toBool() || (shown.contains(u'…') && shown.startsWith(u"Début-")))
            << shown.toStdString();
        EXPECT_EQ(text->property("elide").toInt(), int(Qt::ElideMiddle));
        EXPECT_EQ(text->property("lineCount").toInt(), 1);
        // 24 is the padding of 12 on both sides; a long text may not run into it.
        EXPECT_LE(text->width(), row->width() - 24);
    }
    // Cut in the middle, the drawn title keeps its beginning: its first columns match the row showing "Début-".
    QQuickItem* title = item(row, QStringLiteral("title"));
    // Taken before the title is replaced, so that the two images can be compared afterwards.
    const QImage whole = grab(window);
    const double top = title->mapToScene(QPointF(0, 0)).y();
    const double left = title->mapToScene(QPointF(0, 0)).x();
    // Reads one vertical line of pixels over the title's height, so that a difference is reported
    // with the x at which it occurs.
    const auto column = [&](const QImage& image, double x) {
        QList<QRgb> pixels;
        for (double y = top; y < top + title->height(); y += 1) pixels.append(pixelAt(image, QPointF(x, y)).rgb());
        return pixels;
    };
    window->setProperty("longTitle", QStringLiteral("Début-"));
    const QImage start = grab(window);
    // Had the text been cut at its start, these first 20 columns would show other letters.
    for (double x = left; x < left + 20; x += 1) EXPECT_EQ(column(whole, x), column(start, x)) << x;
    expectNoWarnings(qml);
}

TEST_F(V5RegisterViews, RowIsReadAsOneElement)
{
    // The parts are joined in the order title, subtitle, figure, status. A part that is absent
    // leaves no empty place, as the shorter name of the plain row shows.
    EXPECT_EQ(qml.evaluate(named("full"), "Accessible.name").toString(),
              QString::fromUtf16(u"Photos, Ouvert il y a 3 jours, 2,1 Go, À vérifier"));
    EXPECT_EQ(qml.evaluate(named("plain"), "Accessible.name").toString(), QStringLiteral("Calendrier, 412 Mo"));
    EXPECT_EQ(qml.evaluate(named("full"), "Accessible.role").toInt(), int(QAccessible::ListItem));
}

TEST_F(V5RegisterViews, FirstCharacterShowsTheClearButtonWhichEmptiesTheText)
{
    QQuickItem* search = named("search");
    QQuickItem* input = item(search, QStringLiteral("input"));
    QQuickItem* clear = item(search, QStringLiteral("clearButton"));
    QQuickItem* magnifier = item(search, QStringLiteral("magnifier"));
    // Kept so that the checks below can show that the button's coming and going does not shift the
    // magnifier.
    const QPointF magnifierAt = magnifier->mapToScene(QPointF(0, 0));
    EXPECT_FALSE(clear->isVisible());
    EXPECT_TRUE(QmlHarness::showsText(search, QStringLiteral("Rechercher une application")));

    // Keys go to the item with active focus, so the field is clicked before anything is typed.
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(input));
    ASSERT_TRUE(input->hasActiveFocus());
    QTest::keyClick(window, 'p');
    EXPECT_EQ(window->property("search").toString(), QStringLiteral("p"));
    // One character typed makes one request.
    EXPECT_EQ(window->property("searchRequests").toInt(), 1);
    ASSERT_TRUE(clear->isVisible());
    EXPECT_EQ(magnifier->mapToScene(QPointF(0, 0)), magnifierAt);
    EXPECT_EQ(qml.evaluate(clear, "Accessible.name").toString(), QStringLiteral("Effacer la recherche"));

    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(clear));
    // Both ends are checked: the host's value and the field's own text have to be emptied
    // together.
    EXPECT_EQ(window->property("search").toString(), QString());
    EXPECT_EQ(input->property("text").toString(), QString());
    EXPECT_FALSE(clear->isVisible());
    EXPECT_EQ(magnifier->mapToScene(QPointF(0, 0)), magnifierAt);
    expectNoWarnings(qml);
}

TEST_F(V5RegisterViews, SpacesCountAsTextAndKeysKeepTheFieldsOwnBehaviour)
{
    QQuickItem* search = named("search");
    QQuickItem* input = item(search, QStringLiteral("input"));
    // Written from the host's side, so this also shows that the field follows a value it did not
    // type itself.
    window->setProperty("search", QStringLiteral("   "));
    EXPECT_TRUE(item(search, QStringLiteral("clearButton"))->isVisible());
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("   "));

    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(input));
    // The count is taken after the click, so only the two keys that follow could change it.
    const int before = window->property("searchRequests").toInt();
    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClick(window, Qt::Key_Escape);
    // Return and Escape neither clear the text nor ask for a new search.
    EXPECT_EQ(window->property("search").toString(), QStringLiteral("   "));
    EXPECT_EQ(window->property("searchRequests").toInt(), before);
    EXPECT_EQ(qml.evaluate(search, "Accessible.name").toString(), QStringLiteral("Rechercher une application"));
}

TEST_F(V5RegisterViews, SearchFieldIsAWellAtLeast30High)
{
    for (const Ground& ground : kGrounds) {
        SCOPED_TRACE(ground.isDark ? "dark" : "light");
        window->setProperty("isDark", ground.isDark);
        QQuickItem* search = named("search");
        EXPECT_DOUBLE_EQ(search->height(), 30.0);
        const QColor border = search->property("border").value<QColor>();
        // The base colour is compared without alpha, which is checked on its own next: white in
        // dark, near black in light.
        EXPECT_EQ(border.rgb() & 0xFFFFFF, ground.isDark ? 0xFFFFFFu : 0x111418u);
        // The margin covers alpha rounded to 8 bits: 0.105 becomes 27 / 255, about 0.1059.
        EXPECT_NEAR(border.alphaF(), ground.isDark ? 0.105 : 0.11, 0.003);
        EXPECT_DOUBLE_EQ(search->property("radius").toDouble(), 10.0);
        EXPECT_DOUBLE_EQ(item(search, QStringLiteral("magnifier"))->mapToItem(search, QPointF(0, 0)).x(), 12.0);
    }
    expectNoWarnings(qml);
}

TEST_F(V5RegisterViews, FilterBarIsTheStandardSegmentAndWritesTheChoice)
{
    QQuickItem* filter = named("filter");
    EXPECT_EQ(filter->property("emphasis").toString(), QStringLiteral("standard"));
    EXPECT_EQ(qml.evaluate(filter, "Accessible.name").toString(), QStringLiteral("Filtrer les applications"));
    // The segment is found by its label, since its place in the bar does not matter here.
    QQuickItem* others = textItem(filter, QStringLiteral("Autres"));
    ASSERT_NE(others, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(others));
    // What is written is the choice's own value, not the label shown.
    EXPECT_EQ(window->property("filter").toString(), QStringLiteral("other"));
    expectNoWarnings(qml);
}

// A register's list keeps all its height while its rows fit, else ends on the last whole row.
TEST(V5RegisterListHeight, EndsOnAWholeRowOnlyWhenTheRowsOverflow)
{
    // `pitch` is the distance from one row to the next, spacing included, so rows of 40 with a
    // spacing of 1 have a pitch of 41.
    struct Case {
        const char* name;
        double available, pitch, spacing;
        int count;
        double height;
    };
    // n rows need n * pitch - spacing, as the last has no spacing after it: five need 5 * 41 - 1 =
    // 204. At 203 only four fit whole, so the list ends at 4 * 41 - 1 = 163; at 500 twelve fit,
    // giving 491. With no rows the pitch is 0 and the height is left as it is, and so it is when
    // not even one row fits, since the list would otherwise vanish. The pitch a hair over 41 must
    // still count four rows in 163, not three.
    const Case cases[] = {
        {"no rows yet", 200, 0, 1, 0, 200},
        {"every row fits", 200, 41, 1, 4, 200},
        {"the last row exactly fits", 204, 41, 1, 5, 204},
        {"one row too many", 203, 41, 1, 5, 163},
        {"the fifth row half shown", 184, 41, 1, 5, 163},
        {"many rows", 500, 41, 1, 40, 491},
        {"an averaged pitch a hair over", 163, 41.000000001, 1, 9, 163},
        {"less than one row", 30, 41, 1, 3, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tolerance leaves room for the averaged pitch, whose tiny excess is carried into the
        // height.
        EXPECT_NEAR(V5RegisterRow::listHeight(c.available, c.pitch, c.spacing, c.count), c.height, 1e-6);
    }
}
