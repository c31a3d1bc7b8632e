/*
 * Checks the words, numbers and colours of the score cards: verdict, ring, trend, chips, disk and
 * memory stories, the content of a fault and the assistant's message. The functions under test
 * take plain values, so no agent, clock or window is needed and the calls do not depend on one
 * another. The French texts are compared literally, in full or in part, so a change of wording has
 * to be made here too. Negative points are written with the minus sign U+2212, not with a hyphen.
 */
#include "Overview/OverviewScoreCards.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace S = OverviewScoreCards;

namespace {
// The swap amounts are built in units of 1024^3 bytes, whereas the disk amounts are decimal, in
// units of 1e9.
constexpr double kScoreGiB = 1'073'741'824.0;
// The score is 50 whatever the cost, so it need not match the cost given; the expectations rest on
// key, label and cost.
OverviewDims::Dim dim(const char* key, const char16_t* label, int cost)
{
    return {QString::fromLatin1(key), QString::fromUtf16(label), 50, cost};
}

// One process carries the whole load, so the group's processor and memory sums are simply the two
// values passed.
ProcessGroup group(const char* name, double cpu, double ram)
{
    ProcessGroup g;
    g.id = QString::fromUtf8(name);
    g.displayName = QString::fromUtf8(name);
    SystemProcess p;
    p.cpuPercent = cpu;
    p.ramBytes = std::uint64_t(ram);
    g.children.push_back(p);
    return g;
}
}  // namespace

TEST(ScoreCards, VerdictRingAndTrend)
{
    // Each lower bound is tested with the value just below it: 90 and 89, 75 and 74, 60 and 59, 40
    // and 39.
    const std::pair<int, const char*> bands[] = {{90, "En pleine forme."},
                                                 {89, "Stable."},
                                                 {75, "Stable."},
                                                 {74, "Ça tourne."},
                                                 {60, "Ça tourne."},
                                                 {59, "Ton ordinateur force."},
                                                 {40, "Ton ordinateur force."},
                                                 {39, "Ça coince."},
                                                 {0, "Ça coince."}};
    for (const auto& [score, title] : bands) EXPECT_EQ(S::verdict(score).title, QString::fromUtf8(title)) << score;
    EXPECT_EQ(S::verdict(std::nullopt), (S::Verdict{u"Je prends le pouls…"_s, {}}));
    // 50 is still no alert; the alert starts at 49.
    EXPECT_FALSE(S::ringIsAlert(50));
    EXPECT_TRUE(S::ringIsAlert(49));
    EXPECT_EQ(S::ringValue(std::nullopt), 0);
    EXPECT_FALSE(S::ringIsAlert(std::nullopt));  // 0 in amber without a score
    // The text carries the size of the change without its sign; the direction is in the flag
    // alone, so the two must be kept in step.
    EXPECT_EQ(S::trend(-3), (S::Trend{S::Trend::Kind::comparison, u"3 vs hier"_s, false}));
    EXPECT_EQ(S::trend(4).up, true);
    // No change and no known change are different kinds: 0 has nothing to show, a missing value is
    // still awaited.
    EXPECT_EQ(S::trend(0).kind, S::Trend::Kind::none);
    EXPECT_EQ(S::trend(std::nullopt).kind, S::Trend::Kind::awaiting);
}

TEST(ScoreCards, CulpritChipsBarsAndTheFaultFace)
{
    const std::vector<OverviewDims::Dim> three = {dim("mem", u"Mémoire", 10), dim("disk", u"Disque", 9),
                                                  dim("cpu", u"Processeur", 4)};
    const auto chips = S::culpritChips(three);
    // The third culprit gets no chip. The size is checked first because the next lines index the
    // list.
    ASSERT_EQ(chips.size(), 2);
    // The flag is set on the first chip, at a cost of 10, and not on the second, at 9.
    EXPECT_EQ(chips[0], (S::Chip{u"Mémoire \u221210"_s, true}));
    EXPECT_EQ(chips[1], (S::Chip{u"Disque \u22129"_s, false}));
    // 50 and 80 open the amber and good colours; 49 and 79 still belong to the colour below.
    const std::pair<int, const char*> bars[] = {{49, "alert"}, {50, "amber"}, {79, "amber"}, {80, "good"}};
    for (const auto& [score, colour] : bars) EXPECT_EQ(S::barColour(score), QLatin1String(colour)) << score;
    // The second argument must be true for a culprit to give the fault face. With no culprit, the
    // third argument decides between the calm face and none.
    EXPECT_EQ(S::faultFace(three, true, true), S::Face::fault);
    EXPECT_EQ(S::faultFace(three, false, true), S::Face::calm);  // a culprit before any sample
    EXPECT_EQ(S::faultFace({}, true, true), S::Face::calm);
    EXPECT_EQ(S::faultFace({}, true, false), S::Face::none);
    // The label is put in capitals with its accent kept, so MÉMOIRE and not MEMOIRE.
    EXPECT_EQ(S::kicker(dim("mem", u"Mémoire", 12)), u"⚠ MÉMOIRE — \u221212 POINTS"_s);
    // The worst dimension's cost is the score's own gap: a processor at 55 reads −45 beside a score of 55.
    EXPECT_EQ(S::kicker(dim("cpu", u"Processeur", 45)), u"⚠ PROCESSEUR — \u221245 POINTS"_s);
    // A cost of 1 takes the singular.
    EXPECT_EQ(S::kicker(dim("cpu", u"Processeur", 1)), u"⚠ PROCESSEUR — \u22121 POINT"_s);
}

TEST(ScoreCards, StoriesAndFaultContent)
{
    DiskMetrics disk;
    // 12 Go left at 3 Go a week gives the 4 weeks in the story below.
    disk.totalBytes = std::uint64_t(460e9);
    disk.usedBytes = std::uint64_t(448e9);
    disk.freeBytes = std::uint64_t(12e9);
    // 448 of 460 Go is 97.4 %, 98 as df rounds it up.
    EXPECT_EQ(S::diskStory(disk, -3.0), u"Rempli à 98 %. Il se remplit d'environ 3 Go par semaine — à ce rythme, plein "
                                        u"dans ~4 semaines. C'est ce qui pèse le plus sur ton score."_s);
    // At half a gigabyte a week the sentence about filling up is left out, although a duration
    // could be computed.
    EXPECT_EQ(S::diskStory(disk, -0.5), u"Rempli à 98 %. C'est ce qui pèse le plus sur ton score."_s);
    // 1 Go at 3 Go a week is a third of a week, which is shown as 1, in the singular, and never as
    // 0.
    disk.freeBytes = std::uint64_t(1e9);
    EXPECT_TRUE(S::diskStory(disk, -3.0).contains(u"plein dans ~1 semaine."_s));
    // As df: 23 Go used of the 103 Go a user can fill (the file system keeps 168 Go apart) is 23 %, not 71 %.
    SystemMetrics reserved;
    // The share is used over used plus free: 23.2 / 102.7 is 22.6 %, rounded up to 23. The total
    // takes no part in it; counting everything that is not free as used would give the 71 %.
    reserved.disk = {.totalBytes = 270'553'174'016, .usedBytes = 23'195'803'648, .freeBytes = 79'549'476'864};
    EXPECT_TRUE(S::diskStory(reserved.disk, std::nullopt).startsWith(u"Rempli à 23 %."_s));
    // The ring has to show the same percentage as the story beside it.
    EXPECT_EQ(S::faultContent(dim("disk", u"Disque", 15), reserved, {}, {}, {}).ringValue, 23);
    // Metrics left at their defaults read as a full disk, not as an empty one.
    DiskMetrics empty;
    EXPECT_TRUE(S::diskStory(empty, std::nullopt).startsWith(u"Rempli à 100 %."_s));
    // The disk in decimal gigabytes, as the storage page and df give it: 270,553,174,016 bytes are 271 Go.
    SystemMetrics full;
    full.disk.totalBytes = 270'553'174'016;
    full.disk.usedBytes = 267'643'695'104;
    full.disk.freeBytes = 2'909'478'912;
    const S::FaultContent diskFault = S::faultContent(dim("disk", u"Disque", 15), full, {}, {}, {});
    // The large value is the free space, 2.9 Go rounded to 3; the total stands below it.
    EXPECT_EQ(diskFault.value, u"3"_s);
    EXPECT_EQ(diskFault.sub, u"sur 271 Go"_s);

    MemoryMetrics memory;
    // Shown as 2,3 Go with a decimal comma. The much smaller swap of 0.1 further down drops that
    // sentence.
    memory.swapUsedBytes = std::uint64_t(2.3 * kScoreGiB);
    EXPECT_EQ(S::memoryStory(memory, {group("Safari", 1, 4e9)}),
              u"Safari pèse le plus en mémoire. 2,3 Go débordent sur le disque — c'est ça qui ralentit tout."_s);
    memory.swapUsedBytes = std::uint64_t(0.1 * kScoreGiB);
    // With no process groups the story falls back to an unnamed app.
    EXPECT_EQ(S::memoryStory(memory, {}), u"Une app pèse le plus en mémoire."_s);

    SystemMetrics m;
    m.memory.totalBytes = 1000;
    // 799 of 1000 is 79.9 %. Memory is cut to 79, unlike the disk share, which is rounded up.
    m.memory.usedBytes = 799;
    m.thermal.tempAvgC = 120;
    m.thermal.tempMaxC = 125;
    m.cpu.corePercents = std::vector<double>(10, 5);
    EXPECT_EQ(S::faultContent(dim("mem", u"Mémoire", 9), m, {}, {}, {}).ringValue, 79);  // 79.9 cut
    // With no total to divide by, the ring stays at 0.
    SystemMetrics noTotal;
    noTotal.memory.usedBytes = 0;
    EXPECT_EQ(S::faultContent(dim("mem", u"Mémoire", 9), noTotal, {}, {}, {}).ringValue, 0);
    // The gauge is already full at 120, and its centre shows the average of 120, not the maximum
    // of 125.
    const S::FaultContent heat = S::faultContent(dim("therm", u"Thermique", 9), m, {}, {}, {});
    EXPECT_EQ(heat.gauge, S::FaultContent::Gauge::tickGauge);
    EXPECT_EQ(heat.fraction, 1);
    EXPECT_EQ(heat.centerText, u"120°"_s);
    EXPECT_EQ(heat.story, u"Ça chauffe — quelque chose pousse fort en ce moment."_s);
    const S::FaultContent cpu = S::faultContent(dim("cpu", u"Processeur", 9), m, {}, {}, {});
    // The number of cores is the number of entries in corePercents.
    EXPECT_EQ(cpu.sub, u"sur 10 cœurs"_s);
    EXPECT_EQ(cpu.story, u"une app sollicite le plus le processeur en ce moment."_s);
    // Equal processor sums: the earlier group is named.
    EXPECT_EQ(S::busiestName({group("Premier", 20, 1), group("Second", 20, 9)}), u"Premier"_s);
    // The same two groups as above, ranked by memory: 9 beats 1, so the later group wins here.
    EXPECT_EQ(S::heaviestName({group("Premier", 20, 1), group("Second", 20, 9)}), u"Second"_s);
}

TEST(ScoreCards, TodayLineActsAndTheAssistantsMessage)
{
    DailyMetricAggregate today;
    today.cpuAvg = 23.4;
    // The percentages are rounded to the nearest whole: 23.4 reads 23 and 86.5 reads 87.
    today.cpuMax = 86.5;
    today.ramMax = 71;
    today.scoreAvg = 82;
    // The averages are already filled in, but without samples they must not be shown.
    today.sampleCount = 0;
    EXPECT_EQ(S::todayLine(today), u"J'accumule les mesures — le résumé du jour arrive."_s);
    today.sampleCount = 1380;
    EXPECT_EQ(S::todayLine(today), u"Aujourd'hui : CPU moyen 23 % · pic 87 % · RAM pic 71 % · santé moyenne 82."_s);
    // The calm card's title is about now, so a hard day so far does not contradict it.
    EXPECT_EQ(S::calmKicker(), u"EN CE MOMENT — RIEN À SIGNALER"_s);
    EXPECT_EQ(S::faultActs(u"therm"_s).front().question, u"Pourquoi mon ordinateur chauffe en ce moment ?"_s);

    // The message is a list of separately styled pieces; joining them lets a test compare the
    // sentence as it is read.
    const auto textOf = [](const S::Mot& mot) {
        QString text;
        for (const auto& piece : mot.pieces) text += piece.text;
        return text;
    };
    const S::Mot waiting = S::mot(std::nullopt, true, {}, {});
    EXPECT_EQ(textOf(waiting), u"Je prends le pouls de ton ordinateur…"_s);
    EXPECT_TRUE(waiting.chips.isEmpty());
    const S::Mot calm = S::mot(90, true, {}, {group("Firefox", 12, 1e9)});
    // The application's name is a piece of its own so that it can have its own colour.
    EXPECT_EQ(calm.pieces[1], (S::Piece{u"Firefox"_s, u"amberDeep"_s}));
    EXPECT_EQ(calm.chips, (QList<S::Action>{{u"Tout va bien, merci"_s, {}, false}}));
    // Without the process list no application is named, and the machine is never called one.
    const S::Mot unnamed = S::mot(90, true, {}, {});
    EXPECT_EQ(textOf(unnamed), u"Tout roule — rien d'inquiétant. Bon moment pour travailler."_s);
    EXPECT_FALSE(textOf(unnamed).contains(u"l'app la plus active"_s));
    EXPECT_EQ(unnamed.chips, calm.chips);
    // A single culprit ends the message with all the rest being well; two culprits, below, end it
    // with the rest being secondary.
    const S::Mot one = S::mot(62, true, {dim("mem", u"Mémoire", 14)}, {});
    EXPECT_EQ(textOf(one), u"Santé 62 — c'est surtout la mémoire qui te coûte des points. Tout le reste va bien."_s);
    EXPECT_EQ(one.tone, u"proposal"_s);
    EXPECT_EQ(one.chips.size(), 2);
    EXPECT_TRUE(one.chips[0].prominent);
    EXPECT_EQ(one.chips[1], (S::Action{u"Plus tard"_s, {}, false}));
    // The score of 40 with two culprits sets the alert tone, where 62 with one only gave a
    // proposal.
    const S::Mot two = S::mot(40, true, {dim("mem", u"Mémoire", 15), dim("disk", u"Disque", 3)}, {});
    EXPECT_EQ(two.tone, u"alert"_s);
    EXPECT_TRUE(textOf(two).endsWith(u"Le reste est secondaire."_s));
    // Each measure with its own article.
    const std::pair<S::Mot, QString> named[] = {
        {S::mot(40, true, {dim("disk", u"Disque", 15)}, {}), u"Santé 40 — c'est surtout le disque qui te coûte"_s},
        {S::mot(70, true, {dim("cpu", u"Processeur", 9)}, {}), u"Santé 70 — c'est surtout le processeur qui te"_s},
        {S::mot(70, true, {dim("therm", u"Thermique", 9)}, {}), u"Santé 70 — c'est surtout la température qui"_s},
        {S::mot(70, true, {dim("bat", u"Batterie", 9)}, {}), u"Santé 70 — c'est surtout la batterie qui te"_s},
    };
    for (const auto& [said, start] : named) EXPECT_TRUE(textOf(said).startsWith(start)) << textOf(said).toStdString();
}
