/*
 * Small QML scenes built inline are measured from C++, for size, position and item identity. The
 * body tests check how V5CardBody applies its margin with and without `fills`, and how a card
 * without a size takes one from its body. The gate tests drive V5CarteEgale through setDonnees and
 * setContenu and compare contentItem() pointers, since an unchanged pointer shows that the content
 * was kept. Each test declares its QmlHarness before its views, so the harness outlives them, and
 * finishes by requiring that QML logged no warning.
 */
#include "Design/V5/Components/V5CarteEgale.h"
#include "QmlHarness.h"
#include "V5InlineQml.h"
#include "V5QmlWarnings.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace {
// Searches all descendants by objectName, but not the root itself; null when none matches.
QQuickItem* find(QObject* root, const char* name) { return root->findChild<QQuickItem*>(QLatin1String(name)); }

// The content is declared in QML and has no C++ class, so its text is read by property name. A
// gate without content gives an empty string, which fails a comparison instead of crashing.
QString shownText(V5CarteEgale* gate)
{
    return gate->contentItem() ? gate->contentItem()->property("shown").toString() : QString();
}
}  // namespace

TEST(V5CardBody, InsetsItsContentAndFillsWhenAsked)
{
    QmlHarness qml;
    const auto view = createInline(qml, R"(
V5Card { width: 300; height: 200
    V5CardBody { objectName: 'filling'; margin: 16; fills: true
        Item { objectName: 'fillingContent'; width: parent.width; height: parent.height }
    }
}
)");
    ASSERT_TRUE(view) << qml.errors().toStdString();
    const auto hugging = createInline(qml, R"(
V5Card { width: 300; height: 200
    V5CardBody { objectName: 'hugging'; margin: 12
        Item { objectName: 'huggingContent'; width: 40; height: 30 }
    }
}
)");
    ASSERT_TRUE(hugging) << qml.errors().toStdString();
    QQuickItem* card = qobject_cast<QQuickItem*>(view.get());
    QQuickItem* content = find(view.get(), "fillingContent");
    ASSERT_NE(content, nullptr);
    // Mapped into the card's coordinates, so the result holds whatever items lie between the card
    // and the content.
    EXPECT_EQ(content->mapToItem(card, QPointF(0, 0)), QPointF(16, 16));
    // The margin comes off both sides: 300 - 2 * 16 = 268, and below 200 - 2 * 16 = 168.
    EXPECT_DOUBLE_EQ(content->width(), 268);
    EXPECT_DOUBLE_EQ(content->height(), 168);
    // Without `fills`: the whole width, but its own height (content plus both margins), from the top.
    QQuickItem* body = find(hugging.get(), "hugging");
    ASSERT_NE(body, nullptr);
    EXPECT_DOUBLE_EQ(body->width(), 300);
    EXPECT_DOUBLE_EQ(body->height(), 30 + 24);
    EXPECT_EQ(find(hugging.get(), "huggingContent")->mapToItem(qobject_cast<QQuickItem*>(hugging.get()), QPointF()),
              QPointF(12, 12));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(V5CarteEgale, EqualDataKeepsTheFirstContent)
{
    QmlHarness qml;
    const auto view = createInline(qml, R"(
Item {
    width: 200; height: 100
    property Component first: Component { Item { property var donnees; property string shown: 'A' + donnees.n } }
    property Component second: Component { Item { property var donnees; property string shown: 'B' + donnees.n } }
    V5CarteEgale { objectName: 'gate'; anchors.fill: parent; donnees: ({n: 1}); contenu: parent.first }
}
)");
    ASSERT_TRUE(view) << qml.errors().toStdString();
    auto* gate = view->findChild<V5CarteEgale*>(QStringLiteral("gate"));
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(gate->contentItem(), nullptr);
    EXPECT_EQ(shownText(gate), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(gate->contentItem()->width(), 200);
    QQuickItem* first = gate->contentItem();

    // A new map object that is equal only by value to the one given in QML.
    gate->setDonnees(QVariantMap{{"n", 1}});  // equal data: nothing is rebuilt
    EXPECT_EQ(gate->contentItem(), first);
    gate->setContenu(view->property("second").value<QQmlComponent*>());  // the content is not compared
    EXPECT_EQ(gate->contentItem(), first);
    EXPECT_EQ(shownText(gate), QStringLiteral("A1"));

    gate->setDonnees(QVariantMap{{"n", 2}});  // new data: made again, with the content given last
    EXPECT_NE(gate->contentItem(), first);
    EXPECT_EQ(shownText(gate), QStringLiteral("B2"));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(V5CarteEgale, NewDataForTheSameContentKeepsItsItemsAndShowsTheData)
{
    QmlHarness qml;
    const auto view = createInline(qml, R"(
Item {
    id: host
    width: 200; height: 100
    property int made: 0
    property Component card: Component {
        Item { property var donnees; property string shown: 'A' + donnees.n; Component.onCompleted: host.made++ }
    }
    V5CarteEgale { objectName: 'gate'; anchors.fill: parent; donnees: ({n: 1}); contenu: parent.card }
}
)");
    ASSERT_TRUE(view) << qml.errors().toStdString();
    auto* gate = view->findChild<V5CarteEgale*>(QStringLiteral("gate"));
    ASSERT_NE(gate, nullptr);
    QQuickItem* first = gate->contentItem();
    ASSERT_NE(first, nullptr);
    // The baseline for the count below: exactly one item exists before the data changes.
    ASSERT_EQ(view->property("made").toInt(), 1);

    // Three changes in a row with the same component; the binding on `donnees` must carry the last
    // one, n = 4, into `shown`.
    for (int n = 2; n <= 4; ++n) gate->setDonnees(QVariantMap{{"n", n}});
    EXPECT_EQ(gate->contentItem(), first);
    EXPECT_EQ(shownText(gate), QStringLiteral("A4"));
    // The counter also catches an item that was made and thrown away, which comparing pointers
    // alone would miss.
    EXPECT_EQ(view->property("made").toInt(), 1);
    EXPECT_DOUBLE_EQ(first->width(), 200);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(V5CardBody, CardWithoutASizeTakesItsBodysSize)
{
    QmlHarness qml;
    const auto view = createInline(qml, R"(
V5Card {
    V5CardBody { margin: 10
        Rectangle { width: 50; height: 20 }
    }
}
)");
    ASSERT_TRUE(view) << qml.errors().toStdString();
    auto* card = qobject_cast<QQuickItem*>(view.get());
    // The body's content plus both margins: 50 + 2 * 10 = 70 wide and 20 + 2 * 10 = 40 high.
    EXPECT_DOUBLE_EQ(card->width(), 70);
    EXPECT_DOUBLE_EQ(card->height(), 40);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}
