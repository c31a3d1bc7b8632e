/*
 * Checks that V5PathTrim::trimmed keeps a given share of a path's length, measured from its first
 * point. A table of shares is run over a square whose lengths are easy to work out, and a separate
 * test covers curves, several subpaths and an empty path. Results are measured by flattening them
 * to polygons and adding up the segments.
 */
#include "Design/V5/Components/V5PathTrim.h"

#include <QPolygonF>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// Each subpath becomes its own polygon, so the jump from one to the next is not counted. Curves
// are measured along their chords and come out slightly short.
double longueur(const QPainterPath& path)
{
    double total = 0;
    for (const QPolygonF& p : path.toSubpathPolygons()) {
        for (qsizetype i = 1; i < p.size(); ++i) total += QLineF(p[i - 1], p[i]).length();
    }
    return total;
}

// A 10 x 10 square from the origin, clockwise on screen: 40 long.
QPainterPath carre()
{
    QPainterPath p(QPointF(0, 0));
    p.lineTo(10, 0);
    p.lineTo(10, 10);
    p.lineTo(0, 10);
    p.closeSubpath();
    return p;
}

// `end` is compared only when `length` is above zero, since an empty result has no last point.
struct TrimCase {
    const char* name;
    double share;
    double length;  // of the result
    QPointF end;    // its last point, when it has one
};

class PathTrim : public testing::TestWithParam<TrimCase> {};

TEST_P(PathTrim, KeepsTheShareOfTheLengthFromTheFirstPoint)
{
    const TrimCase& c = GetParam();
    const QPainterPath trimmed = V5PathTrim::trimmed(carre(), c.share);
    EXPECT_NEAR(longueur(trimmed), c.length, 1e-9);
    if (c.length > 0) {
        EXPECT_EQ(trimmed.elementAt(0), QPointF(0, 0));
        EXPECT_NEAR(trimmed.currentPosition().x(), c.end.x(), 1e-9);
        EXPECT_NEAR(trimmed.currentPosition().y(), c.end.y(), 1e-9);
    } else {
        EXPECT_TRUE(trimmed.isEmpty());
    }
}

// Shares are of 40: 0.3 gives 12, the whole top edge of 10 and then 2 down the right one, ending
// at (10, 2). Negative shares and NaN count as 0, those above 1 as 1.
INSTANTIATE_TEST_SUITE_P(Shares, PathTrim,
                         testing::Values(TrimCase{"nothing", 0, 0, {}}, TrimCase{"below", -0.5, 0, {}},
                                         TrimCase{"nan", std::numeric_limits<double>::quiet_NaN(), 0, {}},
                                         TrimCase{"quarter", 0.25, 10, {10, 0}},
                                         TrimCase{"inside an edge", 0.3, 12, {10, 2}},
                                         TrimCase{"three quarters", 0.75, 30, {0, 10}},
                                         TrimCase{"whole", 1, 40, {0, 0}}, TrimCase{"beyond", 3, 40, {0, 0}}),
                         [](const testing::TestParamInfo<TrimCase>& info) {
                             // Test names may not contain spaces, so they become underscores.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST(PathTrimCurves, FollowsCurvesAndRunsThroughSubpathsInTheirOrder)
{
    // A circle of radius 50: a quarter of it ends a quarter of the way round, on the curve.
    QPainterPath cercle;
    cercle.moveTo(100, 50);
    cercle.arcTo(QRectF(0, 0, 100, 100), 0, 360);
    const QPainterPath quart = V5PathTrim::trimmed(cercle, 0.25);
    // About 78.54; the tolerance covers the flattened curve.
    EXPECT_NEAR(longueur(quart), 2 * M_PI * 50 / 4, 0.5);
    EXPECT_NEAR(QLineF(quart.currentPosition(), QPointF(50, 50)).length(), 50, 0.05);

    // Two separate strokes of 10: 0.75 draws the first whole and half the second, never the gap between them.
    QPainterPath deux(QPointF(0, 0));
    deux.lineTo(10, 0);
    deux.moveTo(0, 20);
    deux.lineTo(10, 20);
    const QPainterPath coupe = V5PathTrim::trimmed(deux, 0.75);
    // 0.75 of 20 is 15: the first 10, then 5 of the second stroke, which ends at (5, 20).
    EXPECT_NEAR(longueur(coupe), 15, 1e-9);
    EXPECT_EQ(coupe.currentPosition(), QPointF(5, 20));
    EXPECT_TRUE(V5PathTrim::trimmed(QPainterPath(), 1).isEmpty());
}

}  // namespace
