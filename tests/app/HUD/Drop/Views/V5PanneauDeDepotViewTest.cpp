// The drop zone and the module header on the notch's black, dark: what they show, their sizes, the lit tiles'
// accents, and drags of files sent to the offscreen window.

#include "V5ActionDeDepot.h"

#include "QmlHarness.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using A = V5ActionDeDepot;

// Through the visual tree: a repeater's items are not its QObject children.
void collect(QQuickItem* item, QList<QQuickItem*>& out)
{
    // The item goes in before its children, so the list is in pre-order, with a parent ahead of
    // what it contains and hidden items included.
    out << item;
    for (QQuickItem* child : item->childItems()) collect(child, out);
}

// A window is not itself an item, so the walk starts at its content item; an item is walked from
// itself. Any other root, null included, gives an empty list.
QList<QQuickItem*> items(QObject* root)
{
    QList<QQuickItem*> out;
    if (auto* window = qobject_cast<QQuickWindow*>(root))
        collect(window->contentItem(), out);
    else if (auto* item = qobject_cast<QQuickItem*>(root))
        collect(item, out);
    return out;
}

// Returns the first match in the pre-order walk, or null when nothing bears the name. Hidden items
// are found too, so a non-null result does not mean the item is shown: callers test isVisible()
// for that.
QQuickItem* find(QObject* root, const QString& name)
{
    for (QQuickItem* item : items(root))
        if (item->objectName() == name) return item;
    return nullptr;
}

// Turns the rows of actions into nested lists of ints that QML can take as a `var`; the same ints
// end the tiles' object names.
QVariantList rows(const std::vector<V5Depot::Actions>& rangees)
{
    QVariantList out;
    for (const auto& rangee : rangees) {
        QVariantList row;
        for (const A action : rangee) row << int(action);
        // The explicit QVariant keeps the row as one element. Appending the bare list would join
        // its ints to `out` and lose the split into rows.
        out << QVariant(row);
    }
    return out;
}

// The panel in a window of the notch's black, recording its two callbacks.
class DropScene {
public:
    // Builds the window with its tiles laid out and drawn. When the QML cannot be created, the
    // errors become test failures and `quick` stays null, so a test asserts `scene.quick` before
    // it uses the scene.
    DropScene(const V5Depot::Actions& shown, bool unfolded, int width = 820)
    {
        QQmlComponent component(&qml.engine());
        // The three required properties have no default, so creation fails unless they come as
        // initial properties. `surLacher` records the call before it answers with `accepte`, so a
        // declined drop is recorded too. The urls are turned into strings and the tile into its
        // object name, which C++ can compare directly. `surDevelopper` counts and changes nothing
        // else: the panel stays folded after the request.
        component.setData(R"(
import QtQuick
import Orvanel
Window {
    id: root
    required property var rangees
    required property bool aUneSuite
    required property int reste
    property var lachers: []
    property int developpements: 0
    property bool accepte: true
    color: "black"
    height: 260
    Item {
        anchors.fill: parent
        V5Env.v5IsDark: true
        V5PanneauDeDepot {
            objectName: "panneau"
            anchors.fill: parent
            hauteurBarre: 24
            rangees: root.rangees
            contexte: "rapport.pdf · 2 Mo"
            aUneSuite: root.aUneSuite
            reste: root.reste
            surLacher: function (action, urls, tuile) {
                root.lachers = root.lachers.concat([{ action: action, urls: urls.map(u => u.toString()),
                                                      tuile: tuile ? tuile.objectName : "" }]);
                return root.accepte;
            }
            surDevelopper: function () { root.developpements += 1; }
        }
    }
}
)",
                          QUrl(QStringLiteral("drop.qml")));
        const auto rangees = V5Depot::rangees(shown, unfolded);
        // Counts the tiles really laid out, from which the remainder follows: nine actions folded
        // give five tiles, so `reste` is 9 - 5 = 4.
        std::size_t tiles = 0;
        for (const auto& r : rangees) tiles += r.size();
        // Six actions fill one row exactly and need no more tile; it takes a seventh, and a folded
        // panel, to have one.
        const bool suite = !unfolded && shown.size() > 6;
        window.reset(
            component.createWithInitialProperties({{QStringLiteral("rangees"), rows(rangees)},
                                                   {QStringLiteral("aUneSuite"), suite},
                                                   {QStringLiteral("reste"), int(suite ? shown.size() - tiles : 0)},
                                                   {QStringLiteral("width"), width}}));
        quick = qobject_cast<QQuickWindow*>(window.get());
        if (!quick) {
            for (const QQmlError& error : component.errors()) ADD_FAILURE() << error.toString().toStdString();
            return;
        }
        quick->show();
        settle();
    }
    // Brings the scene up to date after a change. Several rounds let events posted while handling
    // others be handled in turn, and grabbing the window forces a frame, with the pending layout
    // done, so positions read afterwards are current. Needs a non-null `quick`.
    void settle()
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        quick->grabWindow();
    }
    // Null when the action has no tile, as for those left behind the more tile of a folded panel.
    QQuickItem* tile(A action) const { return find(window.get(), QStringLiteral("tuile-%1").arg(int(action))); }
    QQuickItem* more() const { return find(window.get(), QStringLiteral("suite")); }
    // The visible tiles in reading order, top to bottom then left to right, whatever order the
    // visual tree holds them in. The more tile is left out, since its name lacks the prefix.
    QList<QQuickItem*> tiles() const
    {
        QList<QQuickItem*> out;
        for (QQuickItem* item : items(window.get()))
            if (item->objectName().startsWith(QStringLiteral("tuile-")) && item->isVisible()) out << item;
        std::sort(out.begin(), out.end(), [](QQuickItem* a, QQuickItem* b) {
            const QPointF pa = a->mapToScene({}), pb = b->mapToScene({});
            // Heights are compared exactly, so tiles of one row must share the very same y to be
            // ordered by x.
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        return out;
    }
    // In scene coordinates, which are the window's own, rounded to whole pixels: fit for events
    // sent straight to the window.
    static QPoint centre(QQuickItem* item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    // A drag of `urls` entering at the item's centre; a drop there when asked. Returns whether the window took it.
    bool drag(QQuickItem* over, const QList<QUrl>& urls, bool drop)
    {
        // The events keep just a pointer to this data, so it has to outlive them all, the settling
        // in between included.
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = centre(over);
        // The enter and the move come before the drop because Qt Quick gives a drop to the items
        // that took the drag on its way in; a drop sent alone would reach no tile.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(quick, &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(quick, &move);
        settle();
        // Without a drop the drag is left hovering, so the tile stays lit for the caller to
        // examine until leave() ends it.
        if (!drop) return move.isAccepted();
        QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(quick, &dropped);
        settle();
        return dropped.isAccepted();
    }
    // Ends a drag that drag() left hovering. The event has no position: the window passes it to
    // whichever item holds the drag.
    void leave()
    {
        QDragLeaveEvent leaving;
        QCoreApplication::sendEvent(quick, &leaving);
        settle();
    }
    // Converted to a format without alpha, so a pixel reads as the opaque colour seen on the
    // black.
    QImage frame() { return qml.render(window.get()).convertToFormat(QImage::Format_RGB32); }
    void shoot(const char* name)
    {
        const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR");
        if (!folder.isEmpty()) QmlHarness::writePng(frame(), std::filesystem::path(folder.toStdString()) / name);
    }

    // Declared before `window` so that it is destroyed after it: the window's QML objects must go
    // while their engine still lives.
    QmlHarness qml;
    std::unique_ptr<QObject> window;
    // The same object as `window`, not owned; null when the window could not be created.
    QQuickWindow* quick = nullptr;
};

// The order matters: folded, the first five get the tiles and the last four are counted by the
// more tile.
const V5Depot::Actions kNeuf{A::resumer,    A::traduire, A::compresser, A::etagere,  A::airdrop,
                             A::ouvrirAvec, A::copier,   A::deplacer,   A::corbeille};
const V5Depot::Actions kSix{A::etagere, A::airdrop, A::ouvrirAvec, A::copier, A::deplacer, A::corbeille};
// The second name holds a space, to show that urls reach the callback with it intact.
const QList<QUrl> kFichiers{QUrl::fromLocalFile(QStringLiteral("/tmp/a.pdf")),
                            QUrl::fromLocalFile(QStringLiteral("/tmp/b c.txt"))};

}  // namespace

// The back capsule and the glyph exclude one another, and an empty context leaves neither its text
// nor a comma in the accessible label.
TEST(ModuleHeader, BackCapsuleOrGlyphAndOneAccessibleLabel)
{
    struct Case {
        const char* name;
        bool back;
        const char* context;
        const char* label;
    } const cases[] = {
        {"glyph and context", false, "3 fichiers · 12 Mo", "Déposer, 3 fichiers · 12 Mo"},
        {"glyph alone", false, "", "Déposer"},
        {"back and context", true, "doc.pdf", "Déposer, doc.pdf"},
        {"back alone", true, "", "Déposer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QmlHarness qml;
        QQmlComponent component(&qml.engine());
        // The context and the callback are pasted into the QML source as they stand, so a context
        // with a double quote or a backslash would alter the source itself.
        component.setData(
            QStringLiteral(R"(
import QtQuick
import Orvanel
Window {
    id: root
    property int retours: 0
    width: 420; height: 60; color: "black"
    V5EnTeteDeModule {
        objectName: "enTete"
        x: 16; y: 13; width: 388
        glyphe: V5DepotLooks.glypheDepot
        titre: "Déposer"
        contexte: "%1"
        surRetour: %2
        Text { text: "Tout retirer"; color: "white"; objectName: "action" }
    }
}
)")
                .arg(QString::fromUtf8(c.context),
                     c.back ? QStringLiteral("function () { root.retours += 1; }") : QStringLiteral("null"))
                .toUtf8(),
            QUrl(QStringLiteral("header.qml")));
        std::unique_ptr<QObject> window(component.create());
        ASSERT_TRUE(window) << component.errorString().toStdString();
        auto* quick = qobject_cast<QQuickWindow*>(window.get());
        quick->show();
        QCoreApplication::processEvents();
        QQuickItem* header = find(window.get(), QStringLiteral("enTete"));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->height(), 34);
        // `Accessible.name` is an attached property, which property() does not reach, so it is
        // evaluated as an expression on the item.
        EXPECT_EQ(qml.evaluate(header, QStringLiteral("Accessible.name")).toString(), QString::fromUtf8(c.label));
        EXPECT_EQ(find(header, QStringLiteral("retour"))->isVisible(), c.back);
        EXPECT_EQ(find(header, QStringLiteral("glyphe"))->isVisible(), !c.back);
        EXPECT_EQ(find(header, QStringLiteral("contexte"))->isVisible(), *c.context != '\0');
        EXPECT_TRUE(QmlHarness::showsText(header, QStringLiteral("Déposer")));
        // The actions sit at the trailing end, the context right after the title.
        QQuickItem* action = find(header, QStringLiteral("action"));
        // The action's right edge in the header's own coordinates, to be compared with the
        // header's width of 388.
        const QPointF end = action->mapToItem(header, QPointF(action->width(), 0));
        EXPECT_NEAR(end.x(), header->width(), 0.5);
        if (*c.context) {
            QQuickItem* title = find(header, QStringLiteral("titre"));
            QQuickItem* context = find(header, QStringLiteral("contexte"));
            EXPECT_NEAR(context->mapToItem(header, QPointF()).x(),
                        title->mapToItem(header, QPointF(title->width(), 0)).x() + 8, 0.5);
        }
        if (c.back) {
            // The press area reaches 2 beyond the capsule's drawn edge.
            QQuickItem* back = find(header, QStringLiteral("retour"));
            const QPointF outside = back->mapToScene(QPointF(-1.5, back->height() / 2));
            // The click goes through the window rather than to the item, so it counts only if the
            // press area really extends there.
            QTest::mouseClick(quick, Qt::LeftButton, Qt::NoModifier, outside.toPoint());
            EXPECT_EQ(window->property("retours").toInt(), 1);
        }
        const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR");
        if (!folder.isEmpty())
            QmlHarness::writePng(qml.render(window.get()), std::filesystem::path(folder.toStdString()) /
                                                               (std::string("header-") + c.name + ".png"));
        EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
    }
}

TEST(DropPanel, NineDestinationsFoldedShowFiveTilesAndFourMore)
{
    DropScene scene(kNeuf, false);
    ASSERT_TRUE(scene.quick);
    const auto tiles = scene.tiles();
    ASSERT_EQ(tiles.size(), 5);
    // Reading order on screen must be the order of the actions given.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tiles[i]->objectName(), QStringLiteral("tuile-%1").arg(int(kNeuf[std::size_t(i)])));
    QQuickItem* more = scene.more();
    ASSERT_TRUE(more && more->isVisible());
    EXPECT_TRUE(QmlHarness::showsText(more, QStringLiteral("4 de plus")));
    EXPECT_EQ(scene.qml.evaluate(more, QStringLiteral("Accessible.name")).toString(),
              QStringLiteral("Voir les 4 autres destinations"));
    // The more tile takes the sixth place of the row.
    EXPECT_NEAR(more->mapToScene({}).x(), tiles[4]->mapToScene({}).x() + tiles[4]->width() + 8, 0.01);
    EXPECT_NEAR(more->mapToScene({}).y(), tiles[0]->mapToScene({}).y(), 0.01);
    EXPECT_EQ(scene.qml.evaluate(tiles[0], QStringLiteral("Accessible.name")).toString(),
              QStringLiteral("Destination : Résumer"));
    EXPECT_TRUE(QmlHarness::showsText(scene.window.get(), QStringLiteral("rapport.pdf · 2 Mo")));
    scene.shoot("drop-nine-folded.png");
    EXPECT_TRUE(scene.qml.warnings().isEmpty()) << scene.qml.errors().toStdString();
}

// The widths follow from the window's: 820 - 32 of margins leaves 788, less five gaps of 8 is 748,
// shared by six tiles, about 124.67 each. Two rows take 64 + 8 + 64 = 136. At 62 wide the grid has
// 30, less than the 40 its gaps need, and the tiles' width must stop at 0 instead of going
// negative.
TEST(DropPanel, GridSizes)
{
    struct Case {
        const char* name;
        V5Depot::Actions shown;
        bool unfolded;
        int width;
        std::vector<int> perRow;
        double tileWidth;
        double gridHeight;
        bool more;
    } const cases[] = {
        {"nine unfolded", kNeuf, true, 820, {6, 3}, 748.0 / 6, 136, false},
        {"exactly six", kSix, false, 820, {6}, 748.0 / 6, 64, false},
        {"a grid 30 wide", kSix, false, 62, {6}, 0, 64, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropScene scene(c.shown, c.unfolded, c.width);
        ASSERT_TRUE(scene.quick);
        QQuickItem* grid = find(scene.window.get(), QStringLiteral("grille"));
        ASSERT_TRUE(grid);
        EXPECT_DOUBLE_EQ(grid->width(), c.width - 32.0);
        EXPECT_DOUBLE_EQ(grid->height(), c.gridHeight);
        // Header 34 and 12 of space under the band of 24.
        EXPECT_DOUBLE_EQ(grid->mapToScene({}).y(), 24 + 34 + 12);
        const auto tiles = scene.tiles();
        // Keyed by y, the map sorts the rows from top to bottom, so `perRow` compares with the
        // expected counts in order.
        std::map<double, int> rowsByY;
        for (QQuickItem* tile : tiles) {
            EXPECT_NEAR(tile->width(), c.tileWidth, 0.01);
            EXPECT_EQ(tile->height(), 64);
            ++rowsByY[tile->mapToScene({}).y()];
        }
        std::vector<int> perRow;
        for (const auto& [y, count] : rowsByY) perRow.push_back(count);
        EXPECT_EQ(perRow, c.perRow);
        // From the top of one row to the next: a tile of 64 and a gap of 8.
        if (c.perRow.size() == 2) { EXPECT_DOUBLE_EQ(std::prev(rowsByY.end())->first - rowsByY.begin()->first, 72); }
        // A more tile that is absent and one that is hidden count alike.
        EXPECT_EQ(scene.more() != nullptr && scene.more()->isVisible(), c.more);
        if (c.width == 820 && c.unfolded) scene.shoot("drop-nine-unfolded.png");
        if (c.width == 820 && !c.unfolded) scene.shoot("drop-six.png");
        EXPECT_TRUE(scene.qml.warnings().isEmpty()) << scene.qml.errors().toStdString();
    }
}

TEST(DropPanel, ATileLitByADragTakesItsAccent)
{
    struct Case {
        A action;
        QRgb darkAccent;
    } const cases[] = {{A::corbeille, 0xFF6C61}, {A::copier, 0x48C4EB}};
    for (const Case& c : cases) {
        SCOPED_TRACE(V5Depot::rawValue(c.action).toStdString());
        DropScene scene(kSix, false);
        ASSERT_TRUE(scene.quick);
        QQuickItem* tile = scene.tile(c.action);
        ASSERT_TRUE(tile) << scene.qml.errors().toStdString();
        // The fill inside the border, left of the icon: the soft white before, the accent at 16 % once lit.
        const QPoint probe = tile->mapToScene(QPointF(8, tile->height() / 2)).toPoint();
        const QColor before = scene.frame().pixelColor(probe);
        // White at 7 % over black: 0.07 × 255 is about 18 on each channel.
        EXPECT_NEAR(before.red(), 0.07 * 255, 2);
        EXPECT_NEAR(before.blue(), 0.07 * 255, 2);

        EXPECT_TRUE(scene.drag(tile, kFichiers, false));
        ASSERT_TRUE(tile->property("visee").toBool());
        // rgb() carries the alpha in its top byte; the mask leaves the colour alone to compare.
        EXPECT_EQ(tile->property("accent").value<QColor>().rgb() & 0xFFFFFF, c.darkAccent);
        const QColor lit = scene.frame().pixelColor(probe);
        // Over black, a channel is its accent's value times the opacity: for 0xFF6C61, red 255 ×
        // 0.16 ≈ 41, green 108 × 0.16 ≈ 17, blue 97 × 0.16 ≈ 16.
        EXPECT_NEAR(lit.red(), qRed(c.darkAccent) * 0.16, 3);
        EXPECT_NEAR(lit.green(), qGreen(c.darkAccent) * 0.16, 3);
        EXPECT_NEAR(lit.blue(), qBlue(c.darkAccent) * 0.16, 3);
        // Only that tile is lit.
        for (QQuickItem* other : scene.tiles())
            if (other != tile) { EXPECT_FALSE(other->property("visee").toBool()) << other->objectName().toStdString(); }
        scene.shoot(c.action == A::corbeille ? "drop-lit-corbeille.png" : "drop-lit-copier.png");
        scene.leave();
        EXPECT_FALSE(tile->property("visee").toBool());
    }
}

TEST(DropPanel, DragsOfAnythingButFilesLightNothing)
{
    DropScene scene(kSix, false);
    ASSERT_TRUE(scene.quick);
    QQuickItem* tile = scene.tile(A::copier);
    ASSERT_TRUE(tile);
    // A web address is a url but no local file. The drop is sent as well, to show that the
    // callback is not reached even then.
    EXPECT_FALSE(scene.drag(tile, {QUrl(QStringLiteral("https://example.org/a.pdf"))}, true));
    EXPECT_FALSE(tile->property("visee").toBool());
    EXPECT_EQ(scene.window->property("lachers").toList().size(), 0);
}

TEST(DropPanel, EnteringTheMoreTileUnfoldsAndItsDropIsRefused)
{
    DropScene scene(kNeuf, false);
    ASSERT_TRUE(scene.quick);
    QQuickItem* more = scene.more();
    ASSERT_TRUE(more);
    EXPECT_FALSE(scene.drag(more, kFichiers, true));
    // One request for the whole drag: the move and the drop that follow the enter on the same tile
    // add none.
    EXPECT_EQ(scene.window->property("developpements").toInt(), 1);
    EXPECT_EQ(scene.window->property("lachers").toList().size(), 0);
}

TEST(DropPanel, ADropOnATileHandsItsDestinationTheUrlsAndItselfOnce)
{
    DropScene scene(kNeuf, false);
    ASSERT_TRUE(scene.quick && scene.tile(A::compresser) && scene.tile(A::etagere));
    // Both destinations used here are among the first five, so they have tiles though the panel is
    // folded.
    EXPECT_TRUE(scene.drag(scene.tile(A::compresser), kFichiers, true));
    const QVariantList calls = scene.window->property("lachers").toList();
    ASSERT_EQ(calls.size(), 1);
    const QVariantMap call = calls[0].toMap();
    EXPECT_EQ(call[QStringLiteral("action")].toInt(), int(A::compresser));
    EXPECT_EQ(call[QStringLiteral("tuile")].toString(), scene.tile(A::compresser)->objectName())
        << "the tile itself, where a menu of its destination opens";
    EXPECT_EQ(call[QStringLiteral("urls")].toStringList(),
              (QStringList{QStringLiteral("file:///tmp/a.pdf"), QStringLiteral("file:///tmp/b c.txt")}));
    EXPECT_EQ(scene.window->property("developpements").toInt(), 0);

    // A destination that declines the drop leaves it untaken.
    scene.window->setProperty("accepte", false);
    EXPECT_FALSE(scene.drag(scene.tile(A::etagere), kFichiers, true));
    // The declined drop was still offered to the destination, hence a second record: it is the
    // callback's answer that leaves the event unaccepted.
    EXPECT_EQ(scene.window->property("lachers").toList().size(), 2);
}
