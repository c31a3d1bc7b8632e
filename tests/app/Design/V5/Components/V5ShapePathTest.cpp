#include "Design/V5/Components/V5ShapePath.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
const QRectF kCard(0, 0, 200, 100);

struct RadiusCase {
    const char* name;
    QRectF rect;
    double radius, drawn;
};
const RadiusCase kRadiusCases[] = {
    {"kept", kCard, 12, 12},
    {"half_the_short_side_is_the_most", kCard, 80, 50},
    {"tall_rectangle_uses_its_width", QRectF(0, 0, 30, 200), 40, 15},
    {"negative_is_square", kCard, -4, 0},
    {"not_a_number_is_square", kCard, std::numeric_limits<double>::quiet_NaN(), 0},
    {"empty_rectangle", QRectF(0, 0, 0, 40), 10, 0},
};
}  // namespace

TEST(V5ShapePath, RadiusIsClampedToACapsule)
{
    for (const RadiusCase& c : kRadiusCases)
        EXPECT_DOUBLE_EQ(V5ShapePath::clampedRadius(c.rect, c.radius), c.drawn) << c.name;
}

TEST(V5ShapePath, ContinuousCornerBendsEarlierAndCutsDeeperThanACircle)
{
    const double r = 20;
    const QPainterPath continuous = V5ShapePath::continuousRect(kCard, r);
    const QPainterPath circular = V5ShapePath::circularRect(kCard, r);
    EXPECT_EQ(continuous.boundingRect(), kCard);
    EXPECT_EQ(circular.boundingRect(), kCard);
    // A circular arc's middle lies 0.293 r from the corner on each axis; the continuous corner stays further in.
    const QPointF nearArcMiddle(0.31 * r, 0.31 * r);
    EXPECT_TRUE(circular.contains(nearArcMiddle));
    EXPECT_FALSE(continuous.contains(nearArcMiddle));
    EXPECT_TRUE(continuous.contains(QPointF(0.36 * r, 0.36 * r)));
    // Past one radius along the top edge the circle has given way to the straight edge; the continuous curve has not.
    const QPointF alongTheEdge(1.1 * r, 0.01 * r);
    EXPECT_TRUE(circular.contains(alongTheEdge));
    EXPECT_FALSE(continuous.contains(alongTheEdge));
    // Beyond 1.528 r the edge is straight for both, at every corner.
    for (const QPointF p : {QPointF(1.6 * r, 0.02 * r), QPointF(200 - 1.6 * r, 0.02 * r),
                            QPointF(0.02 * r, 100 - 1.6 * r), QPointF(200 - 0.02 * r, 100 - 1.6 * r)})
        EXPECT_TRUE(continuous.contains(p)) << p.x() << "," << p.y();
}

TEST(V5ShapePath, ShapesAtTheEdgesOfTheirRange)
{
    // No radius: the corners themselves are inside.
    EXPECT_TRUE(V5ShapePath::continuousRect(kCard, 0).contains(QPointF(0.2, 0.2)));
    EXPECT_FALSE(V5ShapePath::continuousRect(kCard, 4).contains(QPointF(0.2, 0.2)));
    // A capsule is a true half disc at each end: the continuous extent does not fit, circular arcs remain.
    const QPainterPath capsule = V5ShapePath::roundedRect(QRectF(0, 0, 120, 40), 6, true, true);
    EXPECT_TRUE(capsule.contains(QPointF(0.5, 20)));
    EXPECT_TRUE(capsule.contains(QPointF(20, 0.5)));
    EXPECT_FALSE(capsule.contains(QPointF(5.5, 5.5)));  // 0.29 of the way in on the diagonal lies outside a disc
    EXPECT_TRUE(capsule.contains(QPointF(6.5, 6.5)));
    // A square too small for the full continuous extent stays inside its bounds and keeps its middle.
    const QPainterPath small = V5ShapePath::continuousRect(QRectF(0, 0, 30, 30), 12);
    EXPECT_EQ(small.boundingRect(), QRectF(0, 0, 30, 30));
    EXPECT_TRUE(small.contains(QPointF(15, 15)));
    EXPECT_TRUE(small.contains(QPointF(15, 0.2)));
    EXPECT_TRUE(V5ShapePath::continuousRect(QRectF(5, 5, 0, 10), 3).isEmpty());
    // An offset rectangle is drawn where it is.
    EXPECT_EQ(V5ShapePath::continuousRect(QRectF(10, 20, 50, 30), 8).boundingRect(), QRectF(10, 20, 50, 30));
}
