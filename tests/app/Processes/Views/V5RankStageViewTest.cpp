/*
 * Drives the rank stage as real QML in a window, then tests a list model and a width keeper on
 * their own. The fixture loads a host page; each view test writes rank maps to its ranks property,
 * finds plates, cells and connectors by object name, and compares geometry, properties or grabbed
 * pixels. Time is controlled in two ways: reduced motion makes changes land at once, while stepped
 * animations advance by a chosen amount. Tests that read a plate's place or a cell's rise set up
 * one of them before the first ranks.
 */
#include "Processes/Views/V5RankListModel.h"
#include "Processes/Views/V5WidestKept.h"

#include "V5ControlViewsSupport.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>

#include <cmath>

using namespace V5ControlTest;

namespace {
// Builds the map the QML side receives for one rank. The percentage follows the processor share,
// but the bytes are fixed at 12.5 billion, so a rank led by memory reads "13 Go" whatever its
// share. The reason is an invalid variant, which leaves the cost as the visible line until a test
// sets one.
QVariantMap rank(const QString& id, double cpuShare, double memoryShare, bool isDormant = false)
{
    return {{"id", id},
            {"name", QStringLiteral("Programme ") + id},
            {"cpuShare", cpuShare},
            {"memoryShare", memoryShare},
            {"cpuPercent", cpuShare * 100},
            {"ramBytes", 12'500'000'000ULL},
            {"cost", QStringLiteral("coût ") + id},
            {"reason", QVariant()},
            {"isSystem", false},
            {"isDormant", isDormant}};
}

// Every rank gets the same shares, 0.3 and 0.1, so two lists built here differ only in ids and
// order. Both shares are below 0.45, which gives the blue accent.
QVariantList ranksOf(const QStringList& ids)
{
    QVariantList result;
    for (const QString& id : ids) result.append(rank(id, 0.3, 0.1));
    return result;
}

// Reads the ids back through data() and the role, the same route a view takes, so a wrong role
// mapping shows up here too.
QStringList idsOf(const V5RankListModel& model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.data(model.index(row), V5RankListModel::RankIdRole).toString());
    return ids;
}

// Loads the host page afresh for each test. Members are destroyed in reverse order of declaration,
// so host goes before the qml harness it was created from; keep that order. The window and stage
// pointers are borrowed from the host's object tree and must not outlive it.
class V5RankStageView : public testing::Test {
protected:
    void SetUp() override
    {
        host = qml.create(QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Processes/Views/StageHost.qml"));
        // A page that fails to load ends the set-up here with the QML errors, and GoogleTest then
        // skips the test body, so the pointers below are never used while null.
        ASSERT_TRUE(host) << qml.errors().toStdString();
        window = qobject_cast<QQuickWindow*>(host.get());
        stage = item(host.get(), QStringLiteral("stage"));
        window->requestActivate();
    }
    void show(const QStringList& ids) { window->setProperty("ranks", ranksOf(ids)); }
    QQuickItem* plate(const QString& id) { return item(stage, QStringLiteral("plate:") + id); }
    QQuickItem* connector(int gap) { return item(stage, QStringLiteral("connector:%1").arg(gap)); }
    // Centre of a plate or connector from the stage's middle, as drawn.
    double centreOffset(QQuickItem* item) { return item->y() + item->height() / 2 - stage->height() / 2; }
    // Counts only visible direct children. Ranks past the third still have a plate, which is
    // hidden, so counting by name alone would give 5 for five ranks.
    int drawnPlates()
    {
        int count = 0;
        for (QQuickItem* child : stage->childItems())
            if (child->objectName().startsWith(QLatin1String("plate:")) && child->isVisible()) ++count;
        return count;
    }
    // Visibility is not looked at here: a connector that exists but is hidden would still count,
    // so these tests demand that surplus ones are absent.
    int connectors()
    {
        int count = 0;
        for (QQuickItem* child : stage->childItems())
            if (child->objectName().startsWith(QLatin1String("connector:"))) ++count;
        return count;
    }

    QmlHarness qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;
    QQuickItem* stage = nullptr;
};
}  // namespace

TEST_F(V5RankStageView, PlatesStand108ApartAroundTheMiddleWithAConnectorBetweenNeighbours)
{
    // With reduced motion on, each position is read right after the ranks are set, with no time
    // stepped in between.
    const MotionSetting reduced(true);
    for (const bool isDark : {false, true}) {
        SCOPED_TRACE(isDark ? "dark" : "light");
        window->setProperty("isDark", isDark);
        // Going back to an empty stage makes the second pass, in dark, start from nothing as well.
        // The height of 348 must hold with no plate at all, so it cannot depend on the content.
        show({});
        EXPECT_DOUBLE_EQ(stage->height(), 348.0);
        EXPECT_EQ(drawnPlates(), 0);
        EXPECT_EQ(connectors(), 0);
        // An empty stage must also render, not just report the right counts.
        ASSERT_FALSE(qml.render(host.get()).isNull());

        show({"a"});
        EXPECT_EQ(drawnPlates(), 1);
        EXPECT_EQ(connectors(), 0);
        EXPECT_DOUBLE_EQ(centreOffset(plate("a")), 0.0);
        EXPECT_DOUBLE_EQ(plate("a")->scale(), 1.0);

        show({"a", "b"});
        EXPECT_EQ(drawnPlates(), 2);
        ASSERT_EQ(connectors(), 1);
        EXPECT_DOUBLE_EQ(centreOffset(plate("a")), -54.0);
        EXPECT_DOUBLE_EQ(centreOffset(plate("b")), 54.0);
        EXPECT_DOUBLE_EQ(centreOffset(connector(0)), 0.0);
        // Stacking is checked in two steps: the connector lies above the first plate, and the
        // first plate above the second.
        EXPECT_GT(connector(0)->z(), plate("a")->z());
        EXPECT_GT(plate("a")->z(), plate("b")->z());
        EXPECT_DOUBLE_EQ(plate("b")->scale(), 0.92);
        EXPECT_NEAR(plate("b")->opacity(), 0.91, 1e-9);

        // Five ranks draw three plates, but "d" and "e" still exist as items; the checks on them
        // below need that, and require the hidden ones to be invisible or disabled.
        show({"a", "b", "c", "d", "e"});
        EXPECT_EQ(drawnPlates(), 3);
        ASSERT_EQ(connectors(), 2);
        EXPECT_DOUBLE_EQ(centreOffset(plate("a")), -108.0);
        EXPECT_DOUBLE_EQ(centreOffset(plate("c")), 108.0);
        EXPECT_DOUBLE_EQ(centreOffset(connector(1)), 54.0);
        EXPECT_DOUBLE_EQ(plate("c")->scale(), 0.84);
        EXPECT_FALSE(plate("d")->isVisible());
        EXPECT_FALSE(plate("e")->isEnabled());
        const QImage image = grab(window);
        // The connector is drawn over the plates: its sunken fill at its centre, between the chevron's arms.
        const QPointF below = connector(0)->mapToScene(QPointF(3, connector(0)->height() / 2));
        // The mask drops the alpha byte, since QColor::rgb() reports it as 0xFF.
        EXPECT_EQ(pixelAt(image, below).rgb() & 0xFFFFFF, isDark ? 0x0E1116u : 0xDEDDD7u);
    }
    EXPECT_DOUBLE_EQ(plate("a")->width(), 760.0);  // no wider than 760 in a stage of 800
    expectNoWarnings(qml);
}

TEST_F(V5RankStageView, ReorderingKeepsEachPlateAndGlidesItToItsNewPlace)
{
    SteppedAnimations animations;
    show({"a", "b", "c"});
    // Lets the entrance finish, so that the movement measured later comes from the reorder alone.
    animations.step(1000);
    // These pointers are compared after the reorder: equal ones prove that the delegates were
    // moved, not destroyed and rebuilt. A rebuilt plate would have no old place to glide from.
    QQuickItem* first = plate("a");
    QQuickItem* second = plate("b");
    // The counter already includes the first fill, so it is compared with its value before the
    // reorder.
    const int changes = stage->property("orderChanges").toInt();
    show({"b", "a", "c"});
    EXPECT_EQ(plate("a"), first);
    EXPECT_EQ(plate("b"), second);
    EXPECT_EQ(stage->property("orderChanges").toInt(), changes + 1);
    // "a" goes from the first place at −108 to the second at 0. Partway through it must be
    // strictly between them, which rules out both a jump and a glide that has not begun.
    animations.step(100);
    const double midway = centreOffset(first);
    EXPECT_GT(midway, -108.0);
    EXPECT_LT(midway, 0.0);
    // By now 500 has been stepped in total, and the glide must have ended exactly on its target,
    // with scale and stacking matching the new places.
    animations.step(400);
    EXPECT_DOUBLE_EQ(centreOffset(first), 0.0);
    EXPECT_DOUBLE_EQ(centreOffset(second), -108.0);
    EXPECT_DOUBLE_EQ(first->scale(), 0.92);
    EXPECT_GT(second->z(), first->z());
    expectNoWarnings(qml);
}

TEST_F(V5RankStageView, UnderReduceMotionPlatesJump)
{
    const MotionSetting reduced(true);
    // The second order is set before anything else runs, so a plate still on its way would be
    // caught at its old offset.
    show({"a", "b", "c"});
    show({"c", "b", "a"});  // no time passes
    EXPECT_DOUBLE_EQ(centreOffset(plate("a")), 108.0);
    EXPECT_DOUBLE_EQ(centreOffset(plate("c")), -108.0);
}

TEST_F(V5RankStageView, RanksBeyondTheThirdStillCountAsAReorder)
{
    const MotionSetting reduced(true);
    show({"a", "b", "c", "d", "e"});
    QQuickItem* third = plate("c");
    QQuickItem* fourth = plate("d");
    const int changes = stage->property("orderChanges").toInt();
    // Only the two hidden ranks swap. The order counter must rise although nothing on screen
    // changes.
    show({"a", "b", "c", "e", "d"});
    EXPECT_EQ(stage->property("orderChanges").toInt(), changes + 1);
    EXPECT_EQ(drawnPlates(), 3);
    EXPECT_DOUBLE_EQ(centreOffset(third), 108.0);
    // "d" moves from fourth to third and becomes visible, while "c" drops to fourth. Since the old
    // "c" pointer is read afterwards, its plate has to be kept alive while hidden.
    show({"a", "b", "d", "c", "e"});  // the fourth comes forward, the third goes behind
    EXPECT_EQ(plate("d"), fourth);
    EXPECT_TRUE(fourth->isVisible());
    EXPECT_FALSE(third->isVisible());
    EXPECT_EQ(drawnPlates(), 3);
    EXPECT_EQ(stage->property("orderChanges").toInt(), changes + 2);
}

TEST_F(V5RankStageView, ClickSetsTheSelectionBeforeThePagesAction)
{
    const MotionSetting reduced(true);
    show({"a", "b", "c"});
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(plate("b")) + QPoint(0, 30));  // below the first plate
    ASSERT_EQ(window->property("actions").toInt(), 1);
    EXPECT_EQ(window->property("selectedID").toString(), QStringLiteral("b"));
    // The final selectedID cannot tell whether the selection or the action came first; the value
    // noted at the click can. The page's action has to find "b" already selected.
    EXPECT_EQ(window->property("selectionWhenClicked").toString(), QStringLiteral("b"));
    EXPECT_EQ(window->property("clickedRank").toMap().value("name").toString(), QStringLiteral("Programme b"));
    EXPECT_TRUE(plate("b")->property("isSelected").toBool());
    EXPECT_FALSE(plate("a")->property("isSelected").toBool());
    expectNoWarnings(qml);
}

TEST_F(V5RankStageView, ASelectionOutsideTheVisibleRanksSelectsNothing)
{
    show({"a", "b", "c", "d"});
    // "d" is a rank with a hidden plate, "absent" is no rank at all. In neither case may the
    // selection slide onto a plate that is shown.
    for (const char* id : {"d", "absent"}) {
        SCOPED_TRACE(id);
        window->setProperty("selectedID", QString::fromLatin1(id));
        for (const char* shown : {"a", "b", "c"})
            EXPECT_FALSE(plate(QString::fromLatin1(shown))->property("isSelected").toBool());
    }
}

TEST_F(V5RankStageView, HoverChangesTheBorderExceptOnTheSelectedPlate)
{
    const MotionSetting reduced(true);  // hover lands at once
    show({"a", "b"});
    window->setProperty("isDark", false);
    window->setProperty("selectedID", QStringLiteral("b"));
    // Parks the pointer in a corner first, so that no plate starts out hovered because of where it
    // was left.
    QTest::mouseMove(window, QPoint(2, 2));
    QQuickItem* first = plate("a");
    QQuickItem* selected = plate("b");
    // Blue accent (shares below 0.45): 229BC2 in light; stroke 111418 at 0.11 at rest.
    const QColor resting = qml.evaluate(first, "look.borderColor").value<QColor>();
    EXPECT_EQ(resting.rgb() & 0xFFFFFF, 0x111418u);
    EXPECT_NEAR(resting.alphaF(), 0.11, 0.003);
    // Aims above the centre of "a", away from "b" and from the connector between them, which is
    // stacked on top. The hover is asserted before the colour so that a missed target is reported
    // as such.
    QTest::mouseMove(window, centreOf(first) - QPoint(0, 20));
    ASSERT_TRUE(first->property("isHovering").toBool());
    const QColor hovered = qml.evaluate(first, "look.borderColor").value<QColor>();
    EXPECT_EQ(hovered.rgb() & 0xFFFFFF, 0x229BC2u);
    EXPECT_NEAR(hovered.alphaF(), 0.6, 0.003);
    EXPECT_DOUBLE_EQ(first->property("hoverAmount").toDouble(), 1.0);
    // Drawn: the border's band at the middle of the left edge is the accent at 0.6 over white.
    const QImage image = grab(window);
    const QColor edge = pixelAt(image, first->mapToScene(QPointF(0.5, first->height() / 2)));
    // For red this is 0.6 × 34 + 0.4 × 255 = 122.4; the margin of 3 leaves room for rounding in
    // the blend.
    EXPECT_NEAR(edge.red(), 0.6 * 0x22 + 0.4 * 0xFF, 3);
    EXPECT_NEAR(edge.green(), 0.6 * 0x9B + 0.4 * 0xFF, 3);
    EXPECT_NEAR(edge.blue(), 0.6 * 0xC2 + 0.4 * 0xFF, 3);

    // The selected plate has the full accent before any hover. Hovering must leave it unchanged,
    // since the dimmed 0.6 version would make the selection look weaker.
    const QColor before = qml.evaluate(selected, "look.borderColor").value<QColor>();
    EXPECT_EQ(before, QColor(0x22, 0x9B, 0xC2));
    QTest::mouseMove(window, centreOf(selected) + QPoint(0, 30));
    ASSERT_TRUE(selected->property("isHovering").toBool());
    EXPECT_EQ(qml.evaluate(selected, "look.borderColor").value<QColor>(), before);
    EXPECT_DOUBLE_EQ(qml.evaluate(selected, "look.selectedBorderWidth").toDouble(), 1.5);
    expectNoWarnings(qml);
}

TEST_F(V5RankStageView, PlateShowsItsFiguresWordsAndCells)
{
    // Memory leads with 0.5 against 0.2, so the figure is in gigabytes, 0.5 reaches the 0.45
    // threshold for the activity word, and 0.5 × 12 lights 6 cells.
    QVariantMap memory = rank("m", 0.2, 0.5);
    memory["reason"] = QStringLiteral("Garde beaucoup d’onglets");
    // Being dormant must win over a processor share of 0.9, and the NaN percentage must show as a
    // dash.
    QVariantMap resting = rank("r", 0.9, 0.1, true);
    resting["cpuPercent"] = std::nan("");
    window->setProperty("ranks", QVariantList{memory, resting, rank("z", 0, 0)});
    QQuickItem* first = plate("m");
    for (const char16_t* text :
         {u"01", u"Programme m", u"Garde beaucoup d’onglets", u"13 Go", u"de la mémoire", u"Fait l’essentiel"})
        EXPECT_TRUE(QmlHarness::showsText(first, QString::fromUtf16(text))) << QString::fromUtf16(text).toStdString();
    EXPECT_EQ(qml.evaluate(first, "Accessible.name").toString(), QStringLiteral("Rang 1 : Programme m"));
    // The visible line shows the reason in place of the cost, but a screen reader gets both.
    EXPECT_EQ(qml.evaluate(first, "Accessible.description").toString(),
              QString::fromUtf16(u"coût m. Garde beaucoup d’onglets"));
    QQuickItem* cells = item(first, QStringLiteral("cells"));
    EXPECT_EQ(cells->property("lit").toInt(), 6);
    EXPECT_EQ(qml.evaluate(cells, "Accessible.name").toString(), QString::fromUtf16(u"Part de la mémoire"));
    EXPECT_EQ(qml.evaluate(cells, "Accessible.description").toString(), QStringLiteral("6 sur 12"));
    EXPECT_LE(cells->width(), 150.0);

    QQuickItem* second = plate("r");
    EXPECT_TRUE(QmlHarness::showsText(second, QString::fromUtf16(u"—")));  // no finite percentage
    EXPECT_TRUE(QmlHarness::showsText(second, QString::fromUtf16(u"Rien à faire")));
    // A share of exactly 0 lights nothing; the minimum of one cell applies only to positive
    // shares.
    EXPECT_EQ(item(plate("z"), QStringLiteral("cells"))->property("lit").toInt(), 0);
    for (const char* id : {"m", "r", "z"}) EXPECT_GE(plate(QString::fromLatin1(id))->height(), 88.0);
    expectNoWarnings(qml);
}

TEST_F(V5RankStageView, NewlyLitCellsRiseAndTakeTheTintOverAMoment)
{
    SteppedAnimations animations;
    window->setProperty("ranks", QVariantList{rank("a", 0.25, 0.1)});  // 3 of 12 lit, blue
    animations.step(1000);
    // Cells are numbered from 0, so this is the sixth: dark at 3 lit cells, lit at 6. A lit cell
    // sits 2 higher than an unlit one.
    QQuickItem* cell = item(item(plate("a"), QStringLiteral("cells")), QStringLiteral("cell:5"));
    ASSERT_NE(cell, nullptr);
    EXPECT_DOUBLE_EQ(cell->y(), 0.0);
    window->setProperty("ranks", QVariantList{rank("a", 0.5, 0.1)});  // 6 lit, amber
    // Strictly between 0 and −2: the cell has started to rise but has not arrived.
    animations.step(100);
    EXPECT_LT(cell->y(), 0.0);
    EXPECT_GT(cell->y(), -2.0);
    animations.step(200);
    EXPECT_DOUBLE_EQ(cell->y(), -2.0);
    EXPECT_EQ(cell->property("fill").value<QColor>(), QColor(0xF3, 0xA6, 0x27));  // amber, dark half
}

// The page holds a plate's lit cells against a share that wobbles at a cell's edge: the plate shows the held ones,
// and a reading that keeps them moves no cell.
TEST_F(V5RankStageView, PlatesShowTheCellsThePageHoldsAndAHeldReadingMovesNone)
{
    SteppedAnimations animations;
    // 0.80 × 12 is 9.6, which rounds to 10. The explicit "cells" entry of 9 must win over that,
    // both in the gauge and in its spoken value.
    QVariantMap held = rank("a", 0.80, 0.1);  // its own would be 10 of 12
    held["cells"] = 9;
    window->setProperty("ranks", QVariantList{held});
    animations.step(1000);
    QQuickItem* cells = item(plate("a"), QStringLiteral("cells"));
    EXPECT_EQ(cells->property("lit").toInt(), 9);
    EXPECT_EQ(qml.evaluate(cells, "Accessible.description").toString(), QStringLiteral("9 sur 12"));
    // Index 9 is the first cell beyond the held nine, the one that would rise if the plate used
    // the share.
    QQuickItem* tenth = item(cells, QStringLiteral("cell:9"));
    ASSERT_NE(tenth, nullptr);
    EXPECT_DOUBLE_EQ(tenth->y(), 0.0);

    // 0.805 × 12 is 9.66, still 10 by the share alone. The short step is enough to catch a rise
    // that has only begun, even one that would be taken back later.
    held["cpuShare"] = 0.805;
    held["cpuPercent"] = 80.5;
    window->setProperty("ranks", QVariantList{held});
    animations.step(50);
    EXPECT_DOUBLE_EQ(tenth->y(), 0.0) << "a held reading starts no rise";
    EXPECT_EQ(cells->property("lit").toInt(), 9);

    held["cells"] = 10;  // the share left the band: the page lights the tenth
    window->setProperty("ranks", QVariantList{held});
    animations.step(1000);
    EXPECT_DOUBLE_EQ(tenth->y(), -2.0);
    expectNoWarnings(qml);
}

// A plate's name column is as wide as its name and line have been while it is shown: on a plate too narrow for a
// long line beside full cells, a cost line that loses digits at the next reading moves no cell, a wider one makes
// room at once.
TEST_F(V5RankStageView, ANarrowerLineMovesNoCellAndAWiderOneMakesRoom)
{
    stage->setWidth(480);
    // Grabbing comes first because the cells' position is only settled once the window has been
    // laid out. The plate is looked up anew on each call.
    const auto cellsLeft = [this] {
        grab(window);  // lays the plate out
        return item(plate("a"), QStringLiteral("cells"))->mapToItem(plate("a"), QPointF(0, 0)).x();
    };
    // Only the cost varies. With no reason in the map it is the visible line, so its length is
    // what pushes the cells.
    const auto withCost = [](const char16_t* cost) {
        QVariantMap value = rank("a", 0.3, 0.1);
        value["cost"] = QString::fromUtf16(cost);
        return QVariantList{value};
    };
    window->setProperty("ranks", withCost(u"1 198 % · 10,0 Go de plus"));
    const double squeezed = cellsLeft();
    window->setProperty("ranks", withCost(u"98 % · 1,0 Go"));
    EXPECT_DOUBLE_EQ(cellsLeft(), squeezed) << "a narrower line keeps the column's width";
    window->setProperty("ranks", withCost(u"1 198 % · 10,0 Go de plus encore"));
    EXPECT_GT(cellsLeft(), squeezed) << "a wider line widens the column";
    expectNoWarnings(qml);
}

// A newcomer's plate, and a figure that changes width, are placed as they are set: the window's next layout pass moves
// nothing (what it moved would make the window draw that frame twice). The cells share the gauge's width, 3 apart.
TEST_F(V5RankStageView, ANewcomersCellsAndANewFigureArePlacedAsTheyAreSet)
{
    const MotionSetting reduced(true);
    const auto withFigure = [](const QString& id, double percent) {
        QVariantMap value = rank(id, 0.3, 0.1);
        value["cpuPercent"] = percent;
        return value;
    };
    // Both plates are grabbed once before the changes, so the loop starts from a settled layout.
    window->setProperty("ranks", QVariantList{withFigure("a", 8), withFigure("b", 30)});
    grab(window);
    // "a"'s figure at each step; "c" joins the stage at the first.
    for (const double first : {8.0, 100.0, 1250.0, 3.0}) {
        const std::string context = std::to_string(first);
        window->setProperty("ranks", QVariantList{withFigure("a", first), withFigure("b", 30), withFigure("c", 20)});
        for (const char* id : {"a", "c"}) {
            // The newcomer may be missing, so its plate is tested before use and the failure is
            // reported with its id.
            QQuickItem* cells = plate(id) ? item(plate(id), QStringLiteral("cells")) : nullptr;
            ASSERT_NE(cells, nullptr) << id << " " << context;
            ASSERT_GT(cells->width(), 0) << id << " " << context;
            double left = 0;
            // Twelve cells have eleven gaps of 3, hence the 33: a gauge 150 wide leaves 117, or
            // 9.75 per cell. Each cell is placed against the measured end of the one before it, so
            // the first bad gap is named instead of a summed error.
            for (int k = 0; k < 12; ++k) {
                QQuickItem* cell = item(cells, QStringLiteral("cell:%1").arg(k));
                ASSERT_NE(cell, nullptr);
                const double x = cell->mapToItem(cells, QPointF(0, 0)).x();
                EXPECT_NEAR(x, left, 0.01) << id << " cell " << k << " " << context;
                EXPECT_NEAR(cell->width(), (cells->width() - 33) / 12, 0.01) << id << " cell " << k << " " << context;
                left = x + cell->width() + 3;
            }
        }
        QQuickItem* figure = item(plate("a"), QStringLiteral("figure"));
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->property("text").toString(), QString::number(first) + QStringLiteral(" %"));
        // Called after the cells have been measured: a layout pass run earlier would already have
        // put them right and hidden the error.
        const QStringList moved = movedByLayout(window, stage);
        EXPECT_TRUE(moved.isEmpty()) << context << ": " << moved.join(u'\n').toStdString();
        // The figure ends at its column's trailing edge, where the word under it ends.
        QQuickItem* word = item(plate("a"), QStringLiteral("resourceWord"));
        ASSERT_NE(word, nullptr);
        EXPECT_NEAR(figure->mapToItem(plate("a"), QPointF(figure->width(), 0)).x(),
                    word->mapToItem(plate("a"), QPointF(word->width(), 0)).x(), 0.01)
            << context;
    }
    expectNoWarnings(qml);
}

TEST_F(V5RankStageView, UnderReduceMotionCellsLightAtOnce)
{
    const MotionSetting reduced(true);
    // Starts at 3 lit cells, so the sixth is still down when the share doubles.
    window->setProperty("ranks", QVariantList{rank("a", 0.25, 0.1)});
    QQuickItem* cell = item(item(plate("a"), QStringLiteral("cells")), QStringLiteral("cell:5"));
    ASSERT_NE(cell, nullptr);
    window->setProperty("ranks", QVariantList{rank("a", 0.5, 0.1)});  // no time passes
    EXPECT_DOUBLE_EQ(cell->y(), -2.0);
    EXPECT_EQ(cell->property("fill").value<QColor>(), QColor(0xF3, 0xA6, 0x27));
}

TEST(V5WidestKept, KeepsTheWidestWidthAndSignalsOnlyAWiderOne)
{
    struct Step {
        double value;
        double kept;
        int keptSignals;  // so far
    };
    // 98 and −4 are narrower, NaN is no width, and a repeated 121.5 is not wider: none of them may
    // change the kept value or emit. A signal without a change would make bound layouts
    // recalculate for nothing.
    const std::vector<Step> steps{{120, 120, 1},  {98, 120, 1},      {121.5, 121.5, 2}, {std::nan(""), 121.5, 2},
                                  {-4, 121.5, 2}, {121.5, 121.5, 2}, {300, 300, 3}};
    V5WidestKept widest;
    EXPECT_EQ(widest.kept(), 0.0);
    QSignalSpy kept(&widest, &V5WidestKept::keptChanged);
    for (const Step& step : steps) {
        widest.setValue(step.value);
        EXPECT_EQ(widest.kept(), step.kept) << "after " << step.value;
        EXPECT_EQ(kept.count(), step.keptSignals) << "after " << step.value;
    }
}

TEST(V5RankListModelMoves, NewOrdersMoveRowsInsteadOfResetting)
{
    V5RankListModel model;
    model.setRanks(ranksOf({"a", "b", "c", "d"}));
    // Persistent indexes follow a row through a move but turn invalid when it is removed. They
    // therefore tell a real move from a removal followed by an insertion, which would give the
    // same final order.
    const QPersistentModelIndex a(model.index(0)), c(model.index(2));
    // The spies are attached after the first fill, so its insertions are not counted.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);

    model.setRanks(ranksOf({"c", "a", "d", "b"}));
    EXPECT_EQ(idsOf(model), QStringList({"c", "a", "d", "b"}));
    // At least one, not an exact number: the test leaves open how the moves are split up.
    EXPECT_GE(moves.count(), 1);
    EXPECT_EQ(inserts.count(), 0);
    EXPECT_EQ(removals.count(), 0);
    EXPECT_EQ(a.row(), 1);  // indexes follow their rank
    EXPECT_EQ(c.row(), 0);

    model.setRanks(ranksOf({"e", "a", "c", "c"}));  // b and d leave, e arrives, the second c is dropped
    EXPECT_EQ(idsOf(model), QStringList({"e", "a", "c"}));
    // "d" and "b" were neighbours at the end of the list, where one removal could have covered
    // both. Two signals mean that rows leave one at a time.
    EXPECT_EQ(removals.count(), 2);
    EXPECT_EQ(inserts.count(), 1);
    EXPECT_EQ(a.row(), 1);
    EXPECT_EQ(c.row(), 2);
    EXPECT_EQ(resets.count(), 0);
    // The first fill counts as a change too: from empty, then two new orders.
    EXPECT_EQ(model.orderChanges(), 3);

    QVariantList changed = ranksOf({"e", "a", "c"});
    QVariantMap bigger = changed[1].toMap();
    // 0.8 now beats the processor's 0.3, so the derived word has to change along with the stored
    // map, not only the number in it.
    bigger["memoryShare"] = 0.8;
    changed[1] = bigger;
    model.setRanks(changed);  // same order, new figures: updated in place
    EXPECT_EQ(model.orderChanges(), 3);
    EXPECT_EQ(model.data(model.index(1), V5RankListModel::ResourceWordRole).toString(),
              QString::fromUtf16(u"de la mémoire"));
    EXPECT_EQ(model.data(model.index(1), V5RankListModel::RankRole).toMap().value("memoryShare").toDouble(), 0.8);
}

TEST(V5RankListModelMoves, RandomOrdersEndInTheRequestedOrderWithConsistentSignals)
{
    V5RankListModel model;
    // The tester listens to the model's signals and checks them against its contents. In Fatal
    // mode the first inconsistency aborts the run, so it surfaces at the faulty step.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // A fixed seed repeats the same 300 lists on each run, so a failing round number can be
    // reproduced.
    QRandomGenerator random(41);
    const QStringList pool{"a", "b", "c", "d", "e", "f", "g", "h"};
    for (int round = 0; round < 300; ++round) {
        QStringList ids;
        // Lengths run from 0 to 8, so empty lists occur, and ids are drawn with repeats. The model
        // is not cleared between rounds: each list is reached from the previous one.
        const int length = int(random.bounded(9));
        for (int i = 0; i < length; ++i) ids.append(pool[int(random.bounded(pool.size()))]);
        // The first occurrence of an id keeps its place and later ones are dropped: c, a, c
        // becomes c, a.
        QStringList expected;
        for (const QString& id : ids)
            if (!expected.contains(id)) expected.append(id);
        model.setRanks(ranksOf(ids));
        ASSERT_EQ(idsOf(model), expected) << round;
    }
}
