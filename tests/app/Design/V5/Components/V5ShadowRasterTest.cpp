#include "Design/V5/Components/V5ShadowRaster.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {
int alphaAt(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)); }

double variance(const std::vector<int>& widths)
{
    double sum = 0;
    for (const int w : widths) sum += (w * w - 1) / 12.0;
    return sum;
}
}  // namespace

TEST(V5ShadowRaster, ThreeOddBoxesMatchTheGaussianVariance)
{
    EXPECT_TRUE(V5ShadowRaster::boxWidths(0).empty());
    EXPECT_TRUE(V5ShadowRaster::boxWidths(0.2).empty());
    EXPECT_EQ(V5ShadowRaster::boxWidths(2), (std::vector<int>{3, 3, 5}));  // worked by hand: ideal width 4.12
    for (const double sigma : {1.0, 2.25, 7.5, 15.0, 30.0}) {
        const std::vector<int> widths = V5ShadowRaster::boxWidths(sigma);
        ASSERT_EQ(widths.size(), 3u);
        for (const int w : widths) EXPECT_EQ(w % 2, 1) << sigma;
        EXPECT_NEAR(std::sqrt(variance(widths)), sigma, 0.2 * sigma) << sigma;
    }
}

TEST(V5ShadowRaster, BlurSpreadsCoverageWithoutLosingIt)
{
    constexpr int side = 41;
    std::vector<std::uint8_t> plane(side * side, 0);
    for (int y = 18; y <= 22; ++y)
        for (int x = 18; x <= 22; ++x) plane[y * side + x] = 255;
    const int before = std::accumulate(plane.begin(), plane.end(), 0);
    V5ShadowRaster::blurCoverage(plane, side, side, 3);
    const int after = std::accumulate(plane.begin(), plane.end(), 0);
    EXPECT_NEAR(after, before, before * 0.03);
    // A 5-pixel square under sigma 3 keeps erf(2.5 / (3 sqrt 2))^2 = 0.354 of its coverage at its middle.
    EXPECT_NEAR(plane[20 * side + 20], 90, 8);
    EXPECT_EQ(plane[20 * side + 18 - 12], plane[20 * side + 22 + 12]);  // symmetric
    EXPECT_EQ(plane[0], 0);                                             // beyond three sigmas and more
    // Edges repeat: a uniform plane stays uniform to its border.
    std::vector<std::uint8_t> full(side * side, 200);
    V5ShadowRaster::blurCoverage(full, side, side, 5);
    EXPECT_EQ(full.front(), 200);
    EXPECT_EQ(full[side * side / 2], 200);
}

TEST(V5ShadowRaster, DropShadowIsTheBlurredSilhouetteWithItsMargin)
{
    const V5ShadowShape shape{QSizeF(100, 60), 12};
    for (const double dpr : {1.0, 2.0}) {
        const QImage image = V5ShadowRaster::dropShadow(shape, 10, QColor(0, 0, 0), dpr);
        const int reach = V5ShadowRaster::blurReach(10);
        ASSERT_EQ(reach, 15);
        ASSERT_EQ(image.size(), QSize(int(130 * dpr), int(90 * dpr)));
        EXPECT_EQ(image.devicePixelRatio(), dpr);
        const auto at = [&](double x, double y) { return alphaAt(image, int(x * dpr), int(y * dpr)); };
        EXPECT_EQ(at(65, 45), 0);  // the shape itself is cut out
        EXPECT_EQ(at(15.2, 45), 0);
        EXPECT_EQ(at(0, 0), 0);                       // the corner of the margin
        EXPECT_NEAR(at(14.5, 45), 120, 20);           // just outside the left edge: about half covered
        EXPECT_LT(at(14.5, 14.5), at(14.5, 45) / 2);  // outside a rounded corner: much less than by an edge
        EXPECT_EQ(at(5, 45), at(124.9, 45));          // left and right edges alike
        EXPECT_EQ(at(65, 5), at(65, 84.9));           // top and bottom alike
    }
}

TEST(V5ShadowRaster, DropShadowTakesTheColourAndIsCached)
{
    const V5ShadowShape shape{QSizeF(80, 40), 8};
    const QImage first = V5ShadowRaster::dropShadow(shape, 6, QColor(255, 0, 0, 128), 1);
    const std::uint64_t renders = V5ShadowRaster::renderCount();
    const QImage again = V5ShadowRaster::dropShadow(shape, 6, QColor(255, 0, 0, 128), 1);
    EXPECT_EQ(V5ShadowRaster::renderCount(), renders);
    EXPECT_EQ(again.cacheKey(), first.cacheKey());
    const QColor edge = first.pixelColor(8, 29);  // half a pixel left of the shape
    EXPECT_NEAR(edge.alpha(), 58, 10);
    EXPECT_EQ(edge.green(), 0);
    EXPECT_NEAR(edge.red(), 255, 2);
    // Drawn 10 lower, the cut-out sits 10 higher in the image: the bottom of the silhouette remains.
    const QImage moved = V5ShadowRaster::dropShadow(shape, 6, QColor(255, 0, 0, 128), 1, QPointF(0, 10));
    EXPECT_EQ(moved.pixelColor(49, 19).alpha(), 0);
    EXPECT_NEAR(moved.pixelColor(49, 41).alpha(), 128, 3);
    EXPECT_EQ(first.pixelColor(49, 41).alpha(), 0);
    // Any change of colour, blur or scale is a new image.
    V5ShadowRaster::dropShadow(shape, 6, QColor(255, 0, 0, 127), 1);
    V5ShadowRaster::dropShadow(shape, 7, QColor(255, 0, 0, 128), 1);
    V5ShadowRaster::dropShadow(shape, 6, QColor(255, 0, 0, 128), 2);
    V5ShadowRaster::dropShadow({QSizeF(80.000001, 40), 8}, 6, QColor(255, 0, 0, 128), 1);  // not rounded away
    EXPECT_EQ(V5ShadowRaster::renderCount(), renders + 5);
    EXPECT_TRUE(V5ShadowRaster::dropShadow({QSizeF(0, 40), 8}, 6, Qt::black, 1).isNull());
}

TEST(V5ShadowRaster, ACacheNobodyAskedSinceTheLastCallIsEmptied)
{
    const V5ShadowShape shape{QSizeF(90, 30), 6};
    V5ShadowRaster::dropShadow(shape, 5, Qt::black, 1);
    V5ShadowRaster::releaseIfUnused();  // whatever other tests left: asked just now, so kept
    const std::uint64_t renders = V5ShadowRaster::renderCount();
    V5ShadowRaster::innerShadow(shape, {QColor(0, 0, 0, 90), 4, 0, 2}, 1);
    EXPECT_FALSE(V5ShadowRaster::releaseIfUnused()) << "asked since the previous call";
    V5ShadowRaster::dropShadow(shape, 5, Qt::black, 1);
    EXPECT_EQ(V5ShadowRaster::renderCount(), renders + 1) << "still cached";

    EXPECT_FALSE(V5ShadowRaster::releaseIfUnused());
    EXPECT_TRUE(V5ShadowRaster::releaseIfUnused());
    EXPECT_FALSE(V5ShadowRaster::releaseIfUnused()) << "already empty";
    const QImage again = V5ShadowRaster::dropShadow(shape, 5, Qt::black, 1);
    EXPECT_EQ(V5ShadowRaster::renderCount(), renders + 2) << "computed again";
    EXPECT_FALSE(again.isNull());
}

TEST(V5ShadowRaster, InnerShadowFallsFromTheEdgeItIsOffsetFrom)
{
    const V5ShadowShape shape{QSizeF(100, 60), 12};
    // Sharp, one pixel down: the top row of the shape only.
    const QImage sharp = V5ShadowRaster::innerShadow(shape, {QColor(0, 0, 0, 230), 0, 0, 1}, 1);
    ASSERT_EQ(sharp.size(), QSize(100, 60));
    EXPECT_NEAR(alphaAt(sharp, 50, 0), 230, 2);
    EXPECT_EQ(alphaAt(sharp, 50, 1), 0);
    EXPECT_EQ(alphaAt(sharp, 50, 59), 0);
    EXPECT_EQ(alphaAt(sharp, 0, 30), 0);  // no offset sideways: the left edge has none
    // Blurred, five down: dark along the top, fading towards the middle, nothing at the bottom.
    const QImage soft = V5ShadowRaster::innerShadow(shape, {Qt::black, 5, 0, 5}, 1);
    EXPECT_GT(alphaAt(soft, 50, 1), 200);
    EXPECT_GT(alphaAt(soft, 50, 5), alphaAt(soft, 50, 9));
    EXPECT_EQ(alphaAt(soft, 50, 30), 0);
    EXPECT_EQ(alphaAt(soft, 50, 58), 0);
    // Cut to the shape: the rounded corner stays clear although the blurred outside covers it.
    EXPECT_EQ(alphaAt(soft, 0, 0), 0);
    // At scale 2 the same shadow covers twice the pixels.
    const QImage sharp2 = V5ShadowRaster::innerShadow(shape, {QColor(0, 0, 0, 230), 0, 0, 1}, 2);
    ASSERT_EQ(sharp2.size(), QSize(200, 120));
    EXPECT_NEAR(alphaAt(sharp2, 100, 1), 230, 2);
    EXPECT_EQ(alphaAt(sharp2, 100, 2), 0);
}
