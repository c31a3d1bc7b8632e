// The enlarged-target button on the offscreen window: the drawn place it keeps in a row, the target reaching out
// over its neighbours, the click anywhere in the target, its accessible name and tool tip.

#include "QmlHarness.h"
#include "V5ControlViewsSupport.h"
#include "V5InlineQml.h"
#include "V5QmlWarnings.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

TEST(V5BoutonAPriseView, TargetGrowsOutwardWhileTheRowKeepsTheDrawnSize)
{
    struct Case {
        double dessin;
        std::optional<double> verticale;
        double insetH;
        double insetV;
    };
    const Case cases[] = {
        {20, std::nullopt, 2, 2},  // a 24 × 24 target in a 20 × 20 place
        {30, std::nullopt, 0, 0},  // already large enough: no inset
        {16, 40, 4, 12},           // a tall target for a small glyph
        {30, 20, 0, 0},            // a wanted height under the glyph never shrinks the target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dessin);
        QmlHarness qml;
        const QByteArray verticale = c.verticale ? "verticale: " + QByteArray::number(*c.verticale) : QByteArray();
        const auto window =
            createInline(qml, "Window {\n width: 200; height: 120; visible: true\n"
                              " property int clicks: 0\n"
                              " Row { x: 40; y: 40; spacing: 0\n"
                              "  Rectangle { objectName: \"before\"; width: 10; height: 10 }\n"
                              "  V5BoutonAPrise { objectName: \"bouton\"; dessin: " +
                                  QByteArray::number(c.dessin) + "; " + verticale +
                                  "\n   mot: \"Ouvrir <b>x</b>\"; onAction: clicks += 1\n"
                                  "   Text { width: " +
                                  QByteArray::number(c.dessin) + "; height: " + QByteArray::number(c.dessin) +
                                  "; text: \"›\" } }\n"
                                  "  Rectangle { objectName: \"after\"; width: 10; height: 10 }\n"
                                  " }\n}");
        auto* w = qobject_cast<QQuickWindow*>(window.get());
        ASSERT_TRUE(w) << qml.errors().toStdString();
        auto* bouton = V5ControlTest::item(w, u"bouton"_s);
        auto* cible = V5ControlTest::item(w, u"cible"_s);
        auto* after = V5ControlTest::item(w, u"after"_s);
        ASSERT_TRUE(bouton && cible && after);

        // The layout sees the drawn size only.
        EXPECT_EQ(bouton->width(), c.dessin);
        EXPECT_EQ(bouton->height(), c.dessin);
        EXPECT_EQ(after->x(), 10 + c.dessin);
        // The target: at least `cible` wide, centred on the drawing.
        const QRectF target = cible->mapRectToItem(bouton, QRectF(0, 0, cible->width(), cible->height()));
        EXPECT_EQ(target, QRectF(-c.insetH, -c.insetV, c.dessin + 2 * c.insetH, c.dessin + 2 * c.insetV));
        EXPECT_EQ(bouton->property("margeHorizontale").toDouble(), c.insetH);
        EXPECT_EQ(bouton->property("margeVerticale").toDouble(), c.insetV);

        // A click at the target's outer corner, outside the drawing, runs the action once.
        const QPointF corner = cible->mapToScene(QPointF(0.5, 0.5));
        QTest::mouseClick(w, Qt::LeftButton, {}, corner.toPoint());
        EXPECT_EQ(w->property("clicks").toInt(), 1);
        // Just past the target: nothing.
        QTest::mouseClick(w, Qt::LeftButton, {},
                          cible->mapToScene(QPointF(cible->width() + 1.5, cible->height() / 2)).toPoint());
        EXPECT_EQ(w->property("clicks").toInt(), 1);

        // The word is the accessible name and the tool tip, as text.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(bouton);
        ASSERT_TRUE(accessible);
        EXPECT_EQ(accessible->text(QAccessible::Name), u"Ouvrir <b>x</b>"_s);
        EXPECT_EQ(accessible->role(), QAccessible::Button);
        // The hover help lies over the whole target.
        QQuickItem* aide = V5ControlTest::item(w, u"aide"_s);
        ASSERT_TRUE(aide);
        EXPECT_EQ(aide->property("texte").toString(), u"Ouvrir <b>x</b>"_s);
        EXPECT_EQ(QRectF(aide->position(), aide->size()), QRectF(cible->position(), cible->size()));
        EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
    }
}

}  // namespace
