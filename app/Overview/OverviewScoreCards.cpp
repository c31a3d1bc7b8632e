/*
 * Puts the score, the dimensions at fault and the current sample into the French wording, figures
 * and gauge values of the overview's cards. faultFace() picks which face applies; faultContent()
 * and faultActs() then fill a fault by the dimension's key, while todayLine() serves the calm
 * case. culpritChips() and mot() take the culprits as already sorted, most costly first. The
 * functions keep no state, and the process names they quote come from one shared search over the
 * groups.
 */
#include "OverviewScoreCards.h"

#include "Design/V5/V5Format.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace OverviewScoreCards {
namespace {
// Used for memory and swap, which are counted in binary units, unlike the disk sizes below.
constexpr double kGiB = 1'073'741'824.0;
// Disk sizes in decimal gigabytes, as the storage page and df count them.
constexpr double kGB = 1e9;
QString whole(double x) { return QString::number(std::llround(x)); }
QString oneDecimalComma(double x) { return V5Format::oneDecimal(x).replace(u'.', u','); }

// Adds `sum` over the children of a group and returns the name of the group with the highest
// total. The first group is taken even when its total is 0, so the result is absent only for an
// empty list. Totals of 12, 30 and 30 name the second group.
template <class Sum> std::optional<QString> largest(const std::vector<ProcessGroup>& groups, Sum sum)
{
    std::optional<QString> name;
    double best = 0;
    for (const ProcessGroup& group : groups) {
        double total = 0;
        for (const SystemProcess& child : group.children) total += sum(child);
        // Only a strictly greater sum replaces the current one: the first of equals wins.
        if (!name || total > best) {
            name = group.displayName;
            best = total;
        }
    }
    return name;
}
}  // namespace

// The bands are tested from the top down, so each needs only its lower bound, which is included:
// 75 is "Stable.", 74 is "Ça tourne.". Anything under 40 ends in the last one.
Verdict verdict(std::optional<int> score)
{
    if (!score) return {u"Je prends le pouls…"_s, {}};
    if (*score >= 90) return {u"En pleine forme."_s, u"tout respire"_s};
    if (*score >= 75) return {u"Stable."_s, u"rien d'urgent"_s};
    if (*score >= 60) return {u"Ça tourne."_s, u"quelques points à surveiller"_s};
    if (*score >= 40) return {u"Ton ordinateur force."_s, u"un coup d'œil s'impose"_s};
    return {u"Ça coince."_s, u"agis maintenant"_s};
}

int ringValue(std::optional<int> score) { return score.value_or(0); }
// A missing score draws the same 0 as a real score of 0 in ringValue(), but it does not raise the
// alert here; 49 does and 50 does not.
bool ringIsAlert(std::optional<int> score) { return score && *score < 50; }

Trend trend(std::optional<int> trendDelta)
{
    if (!trendDelta) return {.kind = Trend::Kind::awaiting};
    if (*trendDelta == 0) return {};
    // The text holds the size of the change and `up` its direction: -4 gives "4 vs hier" with `up`
    // false, so a view needs both.
    return {.kind = Trend::Kind::comparison,
            .delta = QString::number(std::abs(*trendDelta)) + u" vs hier"_s,
            .up = *trendDelta > 0};
}

QList<Chip> culpritChips(const std::vector<OverviewDims::Dim>& culprits)
{
    QList<Chip> chips;
    // Shows two culprits at most; the bound also covers a list of one or none. The flag beside the
    // text turns on from a cost of 10.
    for (std::size_t i = 0; i < std::min<std::size_t>(2, culprits.size()); ++i)
        chips.push_back({culprits[i].label + u" \u2212"_s + QString::number(culprits[i].cost), culprits[i].cost >= 10});
    return chips;
}

QString barColour(int dimensionScore)
{
    // The limits are whole scores: 49 is alert, 50 and 79 are amber, 80 is good.
    if (dimensionScore <= 49) return u"alert"_s;
    if (dimensionScore <= 79) return u"amber"_s;
    return u"good"_s;
}

Face faultFace(const std::vector<OverviewDims::Dim>& culprits, bool hasSample, bool hasScore)
{
    // A fault needs a sample as well, because faultContent() reads its figures from one. Culprits
    // without a sample fall through to the score test.
    if (!culprits.empty() && hasSample) return Face::fault;
    if (!hasScore) return Face::none;
    return Face::calm;
}

std::optional<QString> busiestName(const std::vector<ProcessGroup>& groups)
{
    return largest(groups, [](const SystemProcess& p) { return p.cpuPercent; });
}

std::optional<QString> heaviestName(const std::vector<ProcessGroup>& groups)
{
    // Bytes are converted to double because largest() adds and compares its totals in that type.
    return largest(groups, [](const SystemProcess& p) { return double(p.ramBytes); });
}

QString kicker(const OverviewDims::Dim& dim)
{
    return u"⚠ "_s + dim.label.toUpper() + u" — \u2212"_s + QString::number(dim.cost) +
           (dim.cost >= 2 ? u" POINTS"_s : u" POINT"_s);
}

// A disk reporting a total of 0 is shown as full without calling fillPercent(). The story and the
// ring both use this function, so they show the same figure.
int diskFillPercent(const DiskMetrics& disk) { return disk.totalBytes == 0 ? 100 : disk.fillPercent(); }

QString diskStory(const DiskMetrics& disk, std::optional<double> diskRate)
{
    QString story = u"Rempli à "_s + QString::number(diskFillPercent(disk)) + u" %."_s;
    // A loss of 0.5 Go per week or less gives no forecast, which also keeps the divisor below away
    // from 0.
    if (diskRate && *diskRate < -0.5) {
        const double free = double(disk.freeBytes) / kGB;
        // With 100 Go free and a rate of -7, 100 / 7 = 14.3 rounds to 14 weeks. A result of 0 is
        // shown as 1, and the plural starts at 2, so the number and the noun agree.
        const long long weeks = std::llround(free / -*diskRate);
        story += u" Il se remplit d'environ "_s + whole(-*diskRate) + u" Go par semaine — à ce rythme, plein dans ~"_s +
                 QString::number(std::max(weeks, 1LL)) + u" semaine"_s + (weeks >= 2 ? u"s"_s : QString()) + u"."_s;
    }
    return story + u" C'est ce qui pèse le plus sur ton score."_s;
}

QString memoryStory(const MemoryMetrics& memory, const std::vector<ProcessGroup>& groups)
{
    QString story = heaviestName(groups).value_or(u"Une app"_s) + u" pèse le plus en mémoire."_s;
    const double swap = double(memory.swapUsedBytes) / kGiB;
    // Swap up to a tenth of a unit, about 107 million bytes, is left unmentioned.
    if (swap > 0.1)
        story += u" "_s + oneDecimalComma(swap) + u" Go débordent sur le disque — c'est ça qui ralentit tout."_s;
    return story;
}

FaultContent faultContent(const OverviewDims::Dim& dim, const SystemMetrics& m, const std::vector<SystemMetrics>& hour,
                          std::optional<double> diskRate, const std::vector<ProcessGroup>& groups)
{
    FaultContent c;
    // The keys must match those set in OverviewDims::dims(). The branches that leave the gauge
    // alone rely on the default of FaultContent and fill ringValue.
    if (dim.key == u"disk") {
        c.value = whole(double(m.disk.freeBytes) / kGB);
        c.unit = u"Go libres"_s;
        c.sub = u"sur "_s + whole(double(m.disk.totalBytes) / kGB) + u" Go"_s;
        c.story = diskStory(m.disk, diskRate);
        c.ringValue = diskFillPercent(m.disk);
    } else if (dim.key == u"mem") {
        c.value = oneDecimalComma(double(m.memory.usedBytes) / kGiB);
        c.unit = u"/"_s + V5Format::memoryFigure(m.memory.totalBytes) + u" Go"_s;
        using P = MemoryMetrics::MemoryPressure;
        c.sub = m.memory.pressureLevel == P::critical  ? u"pression critique"_s
                : m.memory.pressureLevel == P::warning ? u"pression tendue"_s
                                                       : u"pression normale"_s;
        c.story = memoryStory(m.memory, groups);
        // Truncated, not rounded, so the ring reaches 100 only once used memory equals the total:
        // 99.9 % shows 99. The floor of 1 prevents a division by zero.
        c.ringValue = int(std::trunc(double(m.memory.usedBytes) / std::max(double(m.memory.totalBytes), 1.0) * 100));
    } else if (dim.key == u"cpu") {
        c.value = whole(m.cpu.overallPercent);
        c.unit = u"%"_s;
        // Without any history there is no peak to quote, so the number of cores takes its place.
        if (hour.empty()) {
            c.sub = u"sur "_s + QString::number(m.cpu.corePercents.size()) + u" cœurs"_s;
        } else {
            double peak = 0;
            for (const SystemMetrics& s : hour) peak = std::max(peak, s.cpu.overallPercent);
            c.sub = u"pic 1 h : "_s + whole(peak) + u" %"_s;
        }
        c.story = busiestName(groups).value_or(u"une app"_s) + u" sollicite le plus le processeur en ce moment."_s;
        c.ringValue = int(std::llround(m.cpu.overallPercent));
    } else if (dim.key == u"therm") {
        c.value = whole(m.thermal.tempAvgC);
        c.unit = u"°C"_s;
        c.sub = u"jusqu'à "_s + whole(m.thermal.tempMaxC) + u" °C"_s;
        c.story =
            u"Ça chauffe — "_s + busiestName(groups).value_or(u"quelque chose"_s) + u" pousse fort en ce moment."_s;
        // Heat is drawn on a tick gauge, which takes a fraction and a text in place of ringValue.
        // 100 °C fills it: 72 gives 0.72, and 110 is capped at 1.
        c.gauge = FaultContent::Gauge::tickGauge;
        c.fraction = std::min(m.thermal.tempAvgC / 100, 1.0);
        c.centerText = whole(m.thermal.tempAvgC) + u"°"_s;
    } else {
        // Any key not matched above lands here and reads as the battery, so a new dimension needs
        // its own branch before this one.
        c.value = whole(m.battery.healthPercent);
        c.unit = u"% de santé"_s;
        c.sub = QString::number(m.battery.cycleCount) + u" cycles"_s;
        c.story = u"La batterie vieillit — son état pèse sur le score."_s;
        c.ringValue = int(std::llround(m.battery.healthPercent));
        c.amber = true;
    }
    return c;
}

QString calmKicker() { return u"EN CE MOMENT — RIEN À SIGNALER"_s; }

QString todayLine(const std::optional<DailyMetricAggregate>& today)
{
    // todayAggregate() can return a day without samples, whose averages would mean nothing, so
    // that case is handled like a missing day.
    if (!today || today->sampleCount < 1) return u"J'accumule les mesures — le résumé du jour arrive."_s;
    // The day so far, said as the day's: beside a calm moment it may well read otherwise.
    return u"Aujourd'hui : CPU moyen "_s + whole(today->cpuAvg) + u" % · pic "_s + whole(today->cpuMax) +
           u" % · RAM pic "_s + whole(today->ramMax) + u" % · santé moyenne "_s + QString::number(today->scoreAvg) +
           u"."_s;
}

QList<Action> faultActs(const QString& key)
{
    // Each action pairs a short label with the full question it stands for. As in faultContent(),
    // an unmatched key gets the battery's.
    if (key == u"disk")
        return {{u"Quoi libérer ?"_s, u"Le disque est presque plein : qu'est-ce que je peux libérer sans risque ?"_s}};
    if (key == u"mem") return {{u"Que fermer ?"_s, u"La mémoire est saturée : quelles apps fermer en priorité ?"_s}};
    if (key == u"cpu") return {{u"Pourquoi ?"_s, u"Pourquoi mon processeur est-il si sollicité ?"_s}};
    if (key == u"therm") return {{u"Pourquoi ?"_s, u"Pourquoi mon ordinateur chauffe en ce moment ?"_s}};
    return {{u"Que faire ?"_s, u"La santé de ma batterie baisse : que faire ?"_s}};
}

namespace {
// The measure with its article: "le disque", "la mémoire".
QString withArticle(const OverviewDims::Dim& dim)
{
    // French gender decides the article: these two labels are masculine, the rest take "la". The
    // thermal label is replaced by a noun that fits the sentence.
    if (dim.key == u"disk" || dim.key == u"cpu") return u"le "_s + dim.label.toLower();
    if (dim.key == u"therm") return u"la température"_s;
    return u"la "_s + dim.label.toLower();
}
}  // namespace

Mot mot(std::optional<int> score, bool hasSample, const std::vector<OverviewDims::Dim>& culprits,
        const std::vector<ProcessGroup>& groups)
{
    // Both are needed: a score without a sample still gives the waiting message, with no chips.
    if (!score || !hasSample) return {u"proposal"_s, {{u"Je prends le pouls de ton ordinateur…"_s, {}}}, {}};
    if (culprits.empty()) {
        const std::optional<QString> busiest = busiestName(groups);
        // Without the process list there is no app to name: the machine itself is not one.
        if (!busiest)
            return {u"proposal"_s,
                    {{u"Tout roule — rien d'inquiétant. Bon moment pour travailler."_s, {}}},
                    {{u"Tout va bien, merci"_s, {}, false}}};
        // The sentence is split so that the app's name can carry its own colour; the spaces
        // between the parts belong to the texts.
        return {u"proposal"_s,
                {{u"Tout roule. "_s, {}},
                 {*busiest, u"amberDeep"_s},
                 {u" est l'app la plus active — rien d'inquiétant. Bon moment pour travailler."_s, {}}},
                {{u"Tout va bien, merci"_s, {}, false}}};
    }
    // The front is the main fault because the list is sorted by cost; an unsorted one would name
    // the wrong measure.
    const OverviewDims::Dim& c = culprits.front();
    // The tone becomes an alert from a cost of 15. The closing words depend on the number of
    // culprits: with one, the rest is said to be fine; with more, secondary.
    Mot m{c.cost >= 15 ? u"alert"_s : u"proposal"_s,
          {{u"Santé "_s + QString::number(*score) + u" — c'est surtout "_s, {}},
           {withArticle(c), u"alert"_s},
           {u" qui te coûte des points. "_s, {}},
           {culprits.size() == 1 ? u"Tout le reste va bien."_s : u"Le reste est secondaire."_s, {}}},
          faultActs(c.key)};
    // Added last, so the dismissal follows the question from faultActs(); it carries no question
    // of its own.
    m.chips.push_back({u"Plus tard"_s, {}, false});
    return m;
}
}  // namespace OverviewScoreCards
