// The earlier floating widget's readings: score, colour and badge by band, the usage rows, and the question it
// sends.

#include "Design/Lumeno.h"
#include "FloatingWidgetRules.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
namespace R = FloatingWidgetRules;

namespace {

QColor rgb(std::uint32_t hex) { return QColor::fromRgb(hex); }

TEST(FloatingWidgetRules, ScoreColourAndBadgeByBand)
{
    struct Case {
        std::optional<std::int64_t> overall;
        const char* text;
        std::uint32_t colour;
        QString badge;
        std::uint32_t badgeColour;
    };
    const Case cases[] = {
        {100, "100", OrvanelColors::vAmber, u"BONNE SANTÉ"_s, OrvanelColors::vOk},
        {75, "75", OrvanelColors::vAmber, u"BONNE SANTÉ"_s, OrvanelColors::vOk},
        {74, "74", OrvanelColors::vText2, u"À VÉRIFIER"_s, OrvanelColors::vAmber},
        {45, "45", OrvanelColors::vText2, u"À VÉRIFIER"_s, OrvanelColors::vAmber},
        {44, "44", OrvanelColors::vCrit, u"ATTENTION"_s, OrvanelColors::vCritBright},
        {0, "0", OrvanelColors::vCrit, u"ATTENTION"_s, OrvanelColors::vCritBright},
        {101, "101", OrvanelColors::vCrit, u"ATTENTION"_s, OrvanelColors::vCritBright},
        {-3, "-3", OrvanelColors::vCrit, u"ATTENTION"_s, OrvanelColors::vCritBright},
        {std::nullopt, "—", OrvanelColors::vMenuBarAccent, u"CONNEXION…"_s, OrvanelColors::vSidebarScoreEmpty},
    };
    for (const Case& c : cases) {
        const std::string name = c.overall ? std::to_string(*c.overall) : "none";
        EXPECT_EQ(R::scoreText(c.overall), QString::fromUtf8(c.text)) << name;
        EXPECT_EQ(R::scoreColor(c.overall), rgb(c.colour)) << name;
        EXPECT_EQ(R::badge(c.overall), (R::Badge{c.badge, rgb(c.badgeColour)})) << name;
    }
}

TEST(FloatingWidgetRules, UsageRowsCutTowardZeroWithTheBarWithinItsTrack)
{
    struct Case {
        double percent;
        const char* text;
        double share;
    };
    const Case cases[] = {
        {99.9, "99 %", 0.999},
        {130, "130 %", 1},
        {-5, "-5 %", 0},
        {-0.5, "0 %", 0},
        {42, "42 %", 0.42},
        {0, "0 %", 0},
        {std::numeric_limits<double>::quiet_NaN(), "0 %", 0},  // not measured: none
        {std::numeric_limits<double>::infinity(), "0 %", 0},
    };
    for (const Case& c : cases) {
        const R::UsageRow row = R::usageRow(u"CPU"_s, Qt::red, c.percent);
        EXPECT_EQ(row.percent, QString::fromUtf8(c.text)) << c.percent;
        EXPECT_DOUBLE_EQ(row.share, c.share) << c.percent;
    }
}

TEST(FloatingWidgetRules, RowsFromTheSampleOrZeroWithoutOne)
{
    for (const R::UsageRow& row : R::usageRows(std::nullopt, DiskKind::solidState)) {
        EXPECT_EQ(row.percent, u"0 %"_s) << row.label.toStdString();
        EXPECT_EQ(row.share, 0);
    }
    SystemMetrics sample;
    sample.cpu.overallPercent = 12.7;
    sample.memory.usedBytes = 3;
    sample.memory.totalBytes = 0;  // no total: 0 %
    sample.disk.usedBytes = 250;
    sample.disk.freeBytes = 700;  // 50 kept by the file system: df gives 250 of 950, 27 % rounded up
    sample.disk.totalBytes = 1000;
    const auto rows = R::usageRows(sample, DiskKind::solidState);
    EXPECT_EQ(rows[0], (R::UsageRow{u"CPU"_s, rgb(OrvanelColors::vCAccent), u"12 %"_s, 0.127}));
    EXPECT_EQ(rows[1], (R::UsageRow{u"RAM"_s, rgb(OrvanelColors::vCViolet), u"0 %"_s, 0}));
    EXPECT_EQ(rows[2], (R::UsageRow{u"SSD"_s, rgb(OrvanelColors::vCOk), u"27 %"_s, 0.27}));
    // The disk's row is named by its kind: a spinning or unknown disk is no SSD.
    EXPECT_EQ(R::usageRows(sample, DiskKind::rotational)[2].label, u"Disque"_s);
    EXPECT_EQ(R::usageRows(sample, DiskKind::unknown)[2].label, u"Disque"_s);
}

TEST(FloatingWidgetRules, TheQuestionLosesItsSpacesAndTabsButNotItsLineBreaks)
{
    const std::pair<QString, QString> cases[] = {
        {u"  mot  "_s, u"mot"_s},
        {u"\t pourquoi  lent ?\t"_s, u"pourquoi  lent ?"_s},
        {u"   "_s, QString()},
        {u"\t\t"_s, QString()},
        {QString(), QString()},
        {u"\nmot\n"_s, u"\nmot\n"_s},
        {u" <b>gras</b> "_s, u"<b>gras</b>"_s},
    };
    for (const auto& [input, question] : cases) EXPECT_EQ(R::question(input), question) << input.toStdString();
}

}  // namespace
