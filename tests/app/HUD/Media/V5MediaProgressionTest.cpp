// The progress bar's values: the minutes text, the fraction and times at an instant, drags and adjustments.

#include "V5MediaProgression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Stands for a position that has no finite value; the cases below use it with both signs.
constexpr double kInfini = std::numeric_limits<double>::infinity();

// Seconds are rounded to the nearest whole, halves upwards, then split by 60 with no hours: 3725 =
// 62 × 60 + 5 reads "62:05". Values that can't be shown as a time read as a dash.
TEST(V5MediaProgression, MinutesText)
{
    // The edges fix the order of the steps. The sign is tested before rounding, since -0.4 would
    // otherwise round to zero and read "0:00"; -0.0 passes because it isn't less than zero. The
    // last two rows straddle the largest signed 64-bit integer, about 9.22e18: 1e19 is beyond it
    // and gives a dash, while 9.2e18 still splits exactly.
    const std::vector<std::pair<double, const char*>> cases{
        {0, "0:00"},
        {59.4, "0:59"},
        {59.5, "1:00"},
        {3725, "62:05"},
        {-1, "—"},
        {kInfini, "—"},
        {-kInfini, "—"},
        {std::nan(""), "—"},
        {-0.0, "0:00"},
        {-0.4, "—"},
        {0.5, "0:01"},
        {1e19, "—"},
        {9.2e18, "153333333333333333:20"},
    };
    for (const auto& [secondes, texte] : cases)
        EXPECT_EQ(V5MediaProgression::minutes(secondes), QString::fromUtf8(texte)) << secondes;
}

TEST(V5MediaProgression, FractionPositionAndTimesAtAnInstant)
{
    const Date a = Date::fromUnix(1'700'000'000);
    // The reading is stamped with the same instant that the table asks about, so no time has
    // passed and the rate has no effect there. The closing check asks 3 seconds later at rate 1:
    // 100 + 3 × 1 = 103, hence "1:43".
    const auto media = [&](std::optional<double> duree, std::optional<double> position, double vitesse = 0) {
        V5Media m;
        m.titre = QStringLiteral("t");
        m.duree = duree;
        m.positionRelevee = position;
        m.releveA = a;
        m.vitesse = vitesse;
        return m;
    };
    using E = V5MediaProgression::Etat;
    struct Case {
        const char* label;
        V5Media media;
        std::optional<double> tiree;
        E attendu;
    };
    // The position is kept as given while what derives from it is bounded. For 250 of 200 the
    // fraction stops at 1 and the remaining time at zero, yet the elapsed text still reads "4:10";
    // for -5 the fraction stops at 0 and the remainder is 200 + 5 = 205, "−3:25". A length of 0
    // counts as no length. A dragged position replaces the computed one: 20 / 200 = 0.1.
    const std::vector<Case> cases{
        {"no length",
         media(std::nullopt, 30),
         std::nullopt,
         {0, 30, 0, false, QStringLiteral("0:30"), QStringLiteral("−0:00")}},
        {"length 0", media(0, 30), std::nullopt, {0, 30, 0, false, QStringLiteral("0:30"), QStringLiteral("−0:00")}},
        {"halfway",
         media(200, 100),
         std::nullopt,
         {200, 100, 0.5, true, QStringLiteral("1:40"), QStringLiteral("−1:40")}},
        {"past the end",
         media(200, 250),
         std::nullopt,
         {200, 250, 1, true, QStringLiteral("4:10"), QStringLiteral("−0:00")}},
        {"negative", media(200, -5), std::nullopt, {200, -5, 0, true, QStringLiteral("—"), QStringLiteral("−3:25")}},
        {"no position",
         media(200, std::nullopt),
         std::nullopt,
         {200, 0, 0, true, QStringLiteral("0:00"), QStringLiteral("−3:20")}},
        {"dragged wins",
         media(200, 100, 1),
         20.0,
         {200, 20, 0.1, true, QStringLiteral("0:20"), QStringLiteral("−3:00")}},
        {"infinite",
         media(200, kInfini),
         std::nullopt,
         {200, kInfini, 1, true, QStringLiteral("—"), QStringLiteral("−0:00")}},
    };
    for (const Case& c : cases) EXPECT_EQ(V5MediaProgression::etat(c.media, a, c.tiree), c.attendu) << c.label;

    // Checked field by field, outside the table: NaN never equals itself, so comparing a whole
    // state that carries it would fail even when right.
    const V5MediaProgression::Etat nan = V5MediaProgression::etat(media(200, std::nan("")), a, std::nullopt);
    EXPECT_EQ(nan.fraction, 0);
    EXPECT_EQ(nan.ecoule, QStringLiteral("—"));

    // Playing, the position moves with the instant.
    EXPECT_EQ(V5MediaProgression::etat(media(200, 100, 1), Date(a.secondsSinceReference() + 3), std::nullopt).ecoule,
              QStringLiteral("1:43"));
}

// Both functions answer with a position between 0 and the length, or with nothing when no usable
// length exists, which leaves the caller no position to seek to.
TEST(V5MediaProgression, DragsClampToTheTrackAndAdjustmentsStopAtItsEnds)
{
    struct Tirage {
        double duree, x, largeur;
        std::optional<double> attendue;
    };
    // The position is the share of the width, held within 0 and 1, times the length: 50 / 100 ×
    // 200 = 100, and 180 / 100 is cut to 1, giving 200. A zero width gives nothing rather than a
    // division by zero, and a NaN length is refused like a zero one.
    for (const Tirage& t : std::vector<Tirage>{{200, 50, 100, 100.0},
                                               {200, -30, 100, 0.0},
                                               {200, 180, 100, 200.0},
                                               {0, 50, 100, std::nullopt},
                                               {200, 50, 0, std::nullopt},
                                               {std::nan(""), 50, 100, std::nullopt}})
        EXPECT_EQ(V5MediaProgression::positionTiree(t.duree, t.x, t.largeur), t.attendue) << t.duree << " " << t.x;

    struct Ajustement {
        double position, duree;
        int pas;
        std::optional<double> attendue;
    };
    // One step is worth 10 seconds and the bounds apply after it: 195 + 10 = 205 stops at 200. The
    // row at -20 shows that order, since -20 + 10 = -10 becomes 0, whereas bounding first would
    // have given 10.
    for (const Ajustement& a : std::vector<Ajustement>{{100, 200, 1, 110.0},
                                                       {100, 200, -1, 90.0},
                                                       {195, 200, 1, 200.0},
                                                       {4, 200, -1, 0.0},
                                                       {-20, 200, 1, 0.0},
                                                       {50, 0, 1, std::nullopt}})
        EXPECT_EQ(V5MediaProgression::ajuste(a.position, a.duree, a.pas), a.attendue) << a.position << " " << a.pas;
}

}  // namespace
