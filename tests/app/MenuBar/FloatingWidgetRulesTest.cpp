// The earlier floating widget's readings: the window's score, colour and verdict, the usage rows, and the question
// it sends.

#include "Design/Lumeno.h"
#include "FloatingWidgetRules.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
namespace R = FloatingWidgetRules;

namespace {

QColor rgb(std::uint32_t hex) { return QColor::fromRgb(hex); }

// The widget shows the window's verdict: its score, its status's tone as the score's colour and its title in capitals
// as the badge, never a band of its own (85 held in a review is amber, 74 calm is green).
TEST(FloatingWidgetRules, ScoreColourAndBadgeAreTheWindows)
{
    struct Case {
        std::optional<std::int64_t> overall;
        V5Status status;
        QString title;
        const char* text;
        std::uint32_t colour;
        QString badge;
        std::uint32_t badgeColour;
    };
    const Case cases[] = {
        {100, V5Status::ok, u"Rien à signaler"_s, "100", 0x51D79C, u"RIEN À SIGNALER"_s, 0x51D79C},
        {74, V5Status::ok, u"Rien à signaler"_s, "74", 0x51D79C, u"RIEN À SIGNALER"_s, 0x51D79C},
        {85, V5Status::warning, u"Processeur très sollicité"_s, "85", 0xF3A627, u"PROCESSEUR TRÈS SOLLICITÉ"_s,
         0xF3A627},
        {30, V5Status::critical, u"Mémoire sous pression"_s, "30", 0xFF6C61, u"MÉMOIRE SOUS PRESSION"_s, 0xFF6C61},
        {-3, V5Status::critical, u"À traiter maintenant"_s, "-3", 0xFF6C61, u"À TRAITER MAINTENANT"_s, 0xFF6C61},
        {std::nullopt, V5Status::progress, u"Mesure en cours"_s, "—", OrvanelColors::vMenuBarAccent,
         u"MESURE EN COURS"_s, 0x48C4EB},
        {std::nullopt, V5Status::progress, QString(), "—", OrvanelColors::vMenuBarAccent, u"CONNEXION…"_s,
         OrvanelColors::vSidebarScoreEmpty},
    };
    for (const Case& c : cases) {
        const std::string name = (c.overall ? std::to_string(*c.overall) : "none") + " " + c.title.toStdString();
        V5VerdictDuScore verdict;
        if (c.overall) {
            verdict.score.emplace();
            verdict.score->overall = *c.overall;  // as decoded: no clamping
        }
        verdict.statut = c.status;
        verdict.titre = c.title;
        EXPECT_EQ(R::scoreText(verdict.note()), QString::fromUtf8(c.text)) << name;
        EXPECT_EQ(R::scoreColor(verdict), rgb(c.colour)) << name;
        EXPECT_EQ(R::badge(verdict), (R::Badge{c.badge, rgb(c.badgeColour)})) << name;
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
