// The overview's verdict and readings. Every text here is what the page shows, character for character.

#include "V5OverviewPresentation.h"

#include "CountText.h"
#include "Design/V5/V5Format.h"
#include "Overview/OverviewInstruments.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The limit is exclusive: a sample exactly 120 s old is still current, one of 121 s is stale.
constexpr double kStaleAfterSeconds = 120;

// Points into kV5OverviewDimensions rather than copying the entry, so the caller can read its key
// and phrase.
struct Lowest {
    const V5OverviewDimension* dimension;
    std::int64_t value;
};

// The lowest-scored dimension; the earlier one wins a tie.
Lowest lowestDimension(const HealthScore& score)
{
    Lowest lowest{&kV5OverviewDimensions[0], score.*kV5OverviewDimensions[0].score};
    for (const V5OverviewDimension& dimension : kV5OverviewDimensions) {
        // The strict comparison is what keeps the earlier dimension on a tie: with 40, 30 and 30
        // the second one is returned.
        if (score.*dimension.score < lowest.value) lowest = {&dimension, score.*dimension.score};
    }
    return lowest;
}

// The free share of the disk in percent as df counts it (of the space a user can fill), cut down (never rounded
// up) to one decimal: 4.99 % reads "4,9".
QString freeShareCutDown(const DiskMetrics& disk)
{
    // Space reserved by the file system is in neither term. With 55 used, 40 free and 5 reserved
    // out of 100, the share is 40 of 95: floor(421.05) gives 421 tenths, shown as 42.1 %, not 40
    // %.
    const double fillable = double(disk.usedBytes) + double(disk.freeBytes);
    // A disk without a size, or with nothing used and nothing free, reads as zero instead of
    // dividing by zero.
    if (disk.totalBytes == 0 || fillable <= 0) return V5Format::oneDecimal(0);
    // Tenths of a percent straight from the byte counts: free / total x 100 first would put 29 % at 28.999...
    const double tenths = std::floor(double(disk.freeBytes) * 1000.0 / fillable);
    return V5Format::oneDecimal(tenths / 10);
}

// Battery readings: no sample and no battery each have their own reason.
std::optional<V5Reading> batteryMissing(const std::optional<SystemMetrics>& metrics)
{
    // The absent sample is tested first because the next test reads through it. An empty result
    // therefore also tells the caller that `metrics` can be dereferenced.
    if (!metrics) return V5Reading::unknown(u"Mesure indisponible"_s);
    if (!metrics->battery.isPresent) return V5Reading::unknown(u"Aucune batterie"_s);
    return std::nullopt;
}

}  // namespace

// v5OverviewStateFromString() compares against these same strings, so changing one changes what is
// accepted as well as what is written.
QString toString(V5OverviewState state)
{
    switch (state) {
    case V5OverviewState::calm: return u"calm"_s;
    case V5OverviewState::review: return u"review"_s;
    case V5OverviewState::critical: return u"critical"_s;
    case V5OverviewState::partial: return u"partial"_s;
    case V5OverviewState::firstMeasure: return u"firstMeasure"_s;
    case V5OverviewState::stale: return u"stale"_s;
    }
    return {};
}

std::optional<V5OverviewState> v5OverviewStateFromString(QStringView raw)
{
    // Searching through toString() keeps a single table of names; a state left out of
    // kAllV5OverviewStates could be written but not read back. The match is exact, case included.
    for (const V5OverviewState state : kAllV5OverviewStates) {
        if (raw == toString(state)) return state;
    }
    return std::nullopt;
}

// The tests run in order of precedence: an old sample is stale even if a sensor is also missing,
// and only a current, sufficiently complete sample lets the score's band decide. Without a link, a
// sample or score still held gives partial, and having neither gives firstMeasure.
V5OverviewState V5OverviewPresentation::state() const
{
    if (isConnected && metrics && score) {
        // A missing measuredAt skips this test, so stale implies that measuredAt is set; detail()
        // relies on that.
        if (measuredAt && now.secondsSinceReference() - measuredAt->secondsSinceReference() > kStaleAfterSeconds)
            return V5OverviewState::stale;
        // A machine with a battery is never partial on account of its temperature, nor is one that has no
        // battery at all: only a battery that could not be read counts as a missing measure.
        if (!metrics->battery.isPresent && !hasNoBattery && metrics->thermal.tempAvgC <= 0)
            return V5OverviewState::partial;
        switch (v5ScoreBand(score->overall)) {
        case V5ScoreBand::calm: return V5OverviewState::calm;
        case V5ScoreBand::review: return V5OverviewState::review;
        case V5ScoreBand::critical: return V5OverviewState::critical;
        }
    }
    // Reached when the link, the sample or the score is missing. One of the two values alone is
    // enough for partial.
    return !metrics && !score ? V5OverviewState::firstMeasure : V5OverviewState::partial;
}

QList<V5OverviewCause> V5OverviewPresentation::causes() const
{
    QList<V5OverviewCause> result;
    if (!score) return result;
    for (const V5OverviewDimension& dimension : kV5OverviewDimensions) {
        const std::int64_t value = *score.*dimension.score;
        if (value < kV5DimensionInRange) result.append({dimension.key.toString(), dimension.name.toString(), value});
    }
    // Lowest score first, with ties left in table order. The first cause is thus the same
    // dimension that lowestDimension() picks, which keeps the verdict's action and the console's
    // title on one subject.
    std::stable_sort(result.begin(), result.end(),
                     [](const V5OverviewCause& a, const V5OverviewCause& b) { return a.value < b.value; });
    return result;
}

QString V5OverviewPresentation::detail() const
{
    switch (state()) {
    case V5OverviewState::partial: return u"Une partie des capteurs n’est pas lisible sur cet ordinateur."_s;
    case V5OverviewState::firstMeasure:
        return isConnected ? u"Les premières mesures arrivent."_s : u"Connexion au collecteur…"_s;
    // Dereferenced without a test because state() answers stale only when measuredAt is present.
    case V5OverviewState::stale: return u"Dernier relevé "_s + V5Format::elapsed(*measuredAt, now) + u"."_s;
    case V5OverviewState::calm: return u"Rien à signaler."_s;
    case V5OverviewState::review:
    case V5OverviewState::critical: {
        const QList<V5OverviewCause> found = causes();
        // The band comes from the overall score, while causes come from the single dimensions; the
        // overall can leave the calm band with no dimension below its own limit.
        if (found.isEmpty()) return u"Plusieurs mesures sortent de leur plage habituelle."_s;
        QStringList names;
        for (const V5OverviewCause& cause : found) names.append(cause.name);
        return u"Cause identifiée · "_s + names.join(u" puis "_s);
    }
    }
    return {};
}

// Offers a page to open only for a review or critical verdict that has a cause. Stale, partial and
// first-measure states give none, even when a held score has low dimensions.
std::optional<V5VerdictAction> V5OverviewPresentation::verdictAction() const
{
    const V5OverviewState current = state();
    if (current != V5OverviewState::review && current != V5OverviewState::critical) return std::nullopt;
    const QList<V5OverviewCause> found = causes();
    if (found.isEmpty()) return std::nullopt;
    const QString& key = found.first().key;
    if (key == u"cpu") return V5VerdictAction{u"Voir ce qui sollicite le processeur"_s, V5Destination::processes};
    if (key == u"memory") return V5VerdictAction{u"Voir ce qui occupe la mémoire"_s, V5Destination::processes};
    if (key == u"disk") return V5VerdictAction{u"Voir ce qui remplit le disque"_s, V5Destination::storage};
    // Takes every key not matched above, so a dimension added to the table would end up here until
    // it gets its own branch.
    return V5VerdictAction{u"Voir ce qui chauffe"_s, V5Destination::processes};
}

// Depends on the score alone, not on state(): the sentence remains while the sample is stale or
// the link is down, and disappears once the lowest dimension reaches kV5DimensionInRange.
std::optional<QString> V5OverviewPresentation::worstDimension() const
{
    if (!score) return std::nullopt;
    const Lowest lowest = lowestDimension(*score);
    if (lowest.value >= kV5DimensionInRange) return std::nullopt;
    return u"C’est "_s + lowest.dimension->phrase.toString() + u" qui tire le score vers le bas."_s;
}

V5Reading V5OverviewPresentation::scoreReading() const
{
    // The reason depends on the link: connected, the score is still expected; otherwise there is
    // nobody to compute it.
    if (!score) return V5Reading::unknown(isConnected ? u"Calcul en cours"_s : u"Collecteur absent"_s);
    return V5Reading::measured(QString::number(score->overall), u"/ 100"_s);
}

// Names the lowest dimension and gives a figure or a phrase for it. It is empty without a score,
// without any sample, or when the lowest dimension is in range; consoleTitle() and consoleDetail()
// then fall back on the state.
std::optional<V5ConsoleCause> V5OverviewPresentation::consoleCause() const
{
    if (!score) return std::nullopt;
    // The figures come from the sample held with the shown score, so that title and figure tell one story.
    const std::optional<SystemMetrics>& sample = causeMetrics ? causeMetrics : metrics;
    // The current sample stands in when none is held with the score; with neither there is no
    // figure to quote.
    if (!sample) return std::nullopt;
    const Lowest lowest = lowestDimension(*score);
    if (lowest.value >= kV5DimensionInRange) return std::nullopt;
    const QStringView key = lowest.dimension->key;
    if (key == u"cpu")
        return V5ConsoleCause{u"Processeur très sollicité"_s,
                              V5Format::wholeNumber(sample->cpu.overallPercent) + u" % en ce moment"_s};
    if (key == u"memory")
        return V5ConsoleCause{u"Mémoire sous pression"_s,
                              sample->memory.pressureLevel == MemoryMetrics::MemoryPressure::critical
                                  ? u"pression critique signalée par le système"_s
                                  : u"le système signale une pression"_s};
    if (key == u"disk")
        return V5ConsoleCause{u"Disque presque plein"_s, freeShareCutDown(sample->disk) + u" % d’espace libre"_s};
    // Remaining keys are treated as heat. Only the two upper pressure levels are worded as
    // throttling; below them the text speaks of a high temperature.
    const bool throttled =
        sample->thermal.pressure == ThermalPressure::serious || sample->thermal.pressure == ThermalPressure::critical;
    return V5ConsoleCause{u"Ordinateur qui chauffe"_s,
                          throttled ? u"le système bride le processeur pour refroidir"_s : u"température élevée"_s};
}

// A cause takes precedence over the state, so a low dimension is named even when the state is
// stale or partial. consoleDetail() makes the same choice from the same call, so that title and
// detail stay paired.
QString V5OverviewPresentation::consoleTitle() const
{
    if (const std::optional<V5ConsoleCause> cause = consoleCause()) return cause->title;
    switch (state()) {
    case V5OverviewState::calm: return u"Rien à signaler"_s;
    case V5OverviewState::review: return u"À regarder"_s;
    case V5OverviewState::critical: return u"À traiter maintenant"_s;
    case V5OverviewState::partial: return u"Périmètre incomplet"_s;
    case V5OverviewState::firstMeasure: return u"Mesure en cours"_s;
    case V5OverviewState::stale: return u"En attente d’un relevé"_s;
    }
    return {};
}

QString V5OverviewPresentation::consoleDetail() const
{
    if (const std::optional<V5ConsoleCause> cause = consoleCause()) return cause->detail;
    switch (state()) {
    case V5OverviewState::stale: return freshness();
    case V5OverviewState::calm: return u"Aucune mesure hors de sa plage"_s;
    default:
        // Covers review, critical, partial and first measure. Four readings out of five give "4
        // mesures sur 5".
        return CountText::of(measuredCount(), u"mesure"_s, u"mesures"_s) + u" sur "_s +
               QString::number(measurableCount());
    }
}

QString V5OverviewPresentation::freshness() const
{
    if (!measuredAt) return u"Aucun relevé"_s;
    return u"relevé "_s + V5Format::elapsed(*measuredAt, now);
}

// Counts through the same reading methods that supply the displayed values, so a reading shown as
// unknown is not counted. With a sample and a score but no readable temperature or battery, the
// result is 3.
int V5OverviewPresentation::measuredCount() const
{
    return int(scoreReading().isMeasured) + int(memoryUsed().isMeasured) + int(temperature().isMeasured) +
           int(metrics.has_value())  // the disk is measured in every sample
           + int(batteryCharge().isMeasured);
}

// Must match the terms summed in measuredCount(): score, memory, temperature, disk and battery. A
// machine known to have no battery loses the last one, so it can still reach a full count.
int V5OverviewPresentation::measurableCount() const { return hasNoBattery ? 4 : 5; }

std::optional<QString> V5OverviewPresentation::consoleCoverage() const
{
    if (!metrics) return std::nullopt;
    return CountText::of(measuredCount(), u"mesure consolidée"_s, u"mesures consolidées"_s);
}

std::optional<QString> V5OverviewPresentation::pageContext() const
{
    if (!metrics) return std::nullopt;
    // consoleCoverage() is empty only without a sample, which the line above has already excluded.
    return *consoleCoverage() + u" · "_s + freshness();
}

V5Reading V5OverviewPresentation::batteryCharge() const
{
    if (const std::optional<V5Reading> missing = batteryMissing(metrics)) return *missing;
    return V5Reading::measured(V5Format::wholeNumber(metrics->battery.chargePercent), u"%"_s);
}

std::optional<double> V5OverviewPresentation::batteryFraction() const
{
    if (!metrics || !metrics->battery.isPresent) return std::nullopt;
    // Clamped because this is a share from 0 to 1: a charge of 87 gives 0.87, and a report of 103
    // gives 1.
    return std::clamp(metrics->battery.chargePercent / 100.0, 0.0, 1.0);
}

// Charging is tested before the estimate, so a remaining time reported during a charge is not
// shown.
V5Reading V5OverviewPresentation::batteryAutonomy() const
{
    if (const std::optional<V5Reading> missing = batteryMissing(metrics)) return *missing;
    const BatteryMetrics& battery = metrics->battery;
    if (battery.isCharging) return V5Reading::measured(u"en charge"_s);
    // An absent estimate and one below a minute are treated alike. The plugged-in state only
    // selects the reason given.
    if (!battery.timeRemainingMinutes || *battery.timeRemainingMinutes < 1)
        return V5Reading::unknown(battery.isPluggedIn ? u"Sur secteur"_s : u"Estimation instable"_s);
    return V5Reading::measured(V5Format::duration(*battery.timeRemainingMinutes));
}

V5Reading V5OverviewPresentation::batteryHealth() const
{
    if (const std::optional<V5Reading> missing = batteryMissing(metrics)) return *missing;
    // A health of 0 means that no value was reported, not a worn-out battery; batteryAdvice()
    // applies the same rule.
    if (metrics->battery.healthPercent > 0)
        return V5Reading::measured(V5Format::wholeNumber(metrics->battery.healthPercent), u"%"_s);
    return V5Reading::unknown(u"Non communiquée"_s);
}

QString V5OverviewPresentation::batteryAutonomyMeaning() const
{
    if (!metrics || !metrics->battery.isPresent) return {};
    // Charging comes before plugged in, so a battery that is both is described as charging, in
    // line with batteryAutonomy().
    if (metrics->battery.isCharging) return u"en charge"_s;
    if (metrics->battery.isPluggedIn) return u"calculée en décharge"_s;
    return u"estimation du système"_s;
}

// Gives at most one piece of advice, the first that applies. A battery at 75 % health and 15 %
// charge, unplugged, gets the capacity advice and not the low-charge one.
std::optional<V5BatteryAdvice> V5OverviewPresentation::batteryAdvice() const
{
    if (!metrics || !metrics->battery.isPresent) return std::nullopt;
    const BatteryMetrics& battery = metrics->battery;
    constexpr double kServiceThreshold = 80;
    // The lower bound leaves out an unreported health of 0, which would otherwise read as far
    // below the threshold. Exactly 80 % gives no warning.
    if (battery.healthPercent > 0 && battery.healthPercent < kServiceThreshold)
        return V5BatteryAdvice{u"Capacité sous le seuil de service"_s,
                               u"Les fabricants considèrent une batterie à remplacer en dessous de "_s +
                                   V5Format::wholeNumber(kServiceThreshold) + u" % de sa capacité d’origine."_s,
                               V5Status::warning};
    // Both charge limits are inclusive: 95 % plugged in and 20 % unplugged each match. The
    // plugged-in test keeps the two cases apart.
    if (battery.chargePercent >= 95 && battery.isPluggedIn)
        return V5BatteryAdvice{
            u"Branché en permanence"_s,
            u"Activez « Recharge optimisée » : la charge s’arrête à 80 % jusqu’à ce que vous en ayez besoin."_s,
            V5Status::info};
    if (battery.chargePercent <= 20 && !battery.isPluggedIn)
        return V5BatteryAdvice{
            u"Charge basse"_s,
            u"En dessous de 20 %, le mode économie d’énergie prolonge nettement l’autonomie restante."_s,
            V5Status::warning};
    return std::nullopt;
}

V5Reading V5OverviewPresentation::batteryCycles() const
{
    if (const std::optional<V5Reading> missing = batteryMissing(metrics)) return *missing;
    // A count of 0 is taken as not reported, so a battery showing no cycles reads as unknown.
    if (metrics->battery.cycleCount >= 1) return V5Reading::measured(QString::number(metrics->battery.cycleCount));
    return V5Reading::unknown(u"Non communiqué"_s);
}

V5Reading V5OverviewPresentation::memoryUsed() const
{
    if (!metrics) return V5Reading::unknown(u"Mesure indisponible"_s);
    return V5Reading::measured(V5Format::memoryFigure(metrics->memory.usedBytes), u"Go"_s);
}

// The bare figure, without its unit; memoryUsed() carries "Go" for the pair.
std::optional<QString> V5OverviewPresentation::memoryTotal() const
{
    if (!metrics) return std::nullopt;
    return V5Format::memoryFigure(metrics->memory.totalBytes);
}

QList<V5MemoryRow> V5OverviewPresentation::memoryBreakdown() const
{
    QList<V5MemoryRow> rows;
    // A total of 0 would make every share below a division by zero, so no rows are returned.
    if (!metrics || metrics->memory.totalBytes == 0) return rows;
    const MemoryMetrics& memory = metrics->memory;
    const auto row = [&memory](QString label, std::uint64_t bytes) {
        // Each share is measured against the total physical memory: 4 of 16 gives 0.25. That holds
        // for swap too, so the rows are not parts that add up to a whole.
        return V5MemoryRow{std::move(label), V5Reading::measured(V5Format::memoryFigure(bytes), u"Go"_s),
                           double(bytes) / double(memory.totalBytes)};
    };
    // What this system can neither swap out nor reclaim: the kernel's own memory and the locked pages.
    rows.append(row(u"Noyau et verrouillée"_s, memory.wiredBytes));
    // Only where zswap or zram is on: elsewhere nothing is compressed and there is nothing to show.
    if (memory.compressedBytes) rows.append(row(u"Compressée"_s, *memory.compressedBytes));
    if (memory.swapUsedBytes != 0) rows.append(row(u"Swap"_s, memory.swapUsedBytes));
    return rows;
}

std::optional<QString> V5OverviewPresentation::memoryVerdict() const
{
    if (!metrics) return std::nullopt;
    switch (metrics->memory.pressureLevel) {
    case MemoryMetrics::MemoryPressure::normal: return u"Souple"_s;
    case MemoryMetrics::MemoryPressure::warning: return u"Sous tension"_s;
    case MemoryMetrics::MemoryPressure::critical: return u"Saturée"_s;
    }
    // Reached only by a level outside the three above, which then shows no verdict.
    return std::nullopt;
}

V5Reading V5OverviewPresentation::temperature() const
{
    if (!metrics) return V5Reading::unknown(u"Mesure indisponible"_s);
    // An average of 0 or less stands for no reading; state() uses the same limit when it looks for
    // a missing measure.
    if (metrics->thermal.tempAvgC > 0)
        return V5Reading::measured(V5Format::noDecimals(metrics->thermal.tempAvgC), u"°C"_s);
    // A machine without any temperature sensor has no temperature to read, which is not a sensor that failed.
    if (OverviewInstruments::hasTemperatureSensors(metrics, sensors) == false)
        return V5Reading::unknown(u"Aucun capteur"_s);
    // Also the answer when it is not known which sensors the machine has: only a definite "no
    // sensor" gives the other reason.
    return V5Reading::unknown(u"Capteur non lisible"_s);
}

V5Reading V5OverviewPresentation::fanSpeed() const
{
    if (!metrics) return V5Reading::unknown(u"Mesure indisponible"_s);
    // Three cases follow: absent, positive, and zero. Absent means that no speed was read, so it
    // must be tested before the value is used.
    const std::optional<double>& rpm = metrics->thermal.fanRPM;
    // The agent leaves the speed out when no fan sensor could be read: a machine without any is told from one
    // whose sensor failed; only a reading of 0 says the sensors list no fan.
    if (!rpm) return V5Reading::unknown(sensors && !sensors->fans ? u"Aucun ventilateur"_s : u"Capteur non lisible"_s);
    if (*rpm > 0) return V5Reading::measured(V5Format::wholeNumber(*rpm), u"tr/min"_s);
    return V5Reading::unknown(u"Aucun ventilateur"_s);
}

V5Reading V5OverviewPresentation::storageReclaimable() const
{
    if (!storageRecoverableBytes) return V5Reading::unknown(u"Analyse non lancée"_s);
    // A negative total, possible once refused sizes are subtracted, is raised to 0 before the
    // conversion to unsigned, where it would become a huge number.
    const std::uint64_t bytes = std::uint64_t(std::max<std::int64_t>(*storageRecoverableBytes, 0));
    // Written as the storage page writes it: 434 Mo are not "0 Go".
    const V5Format::SizeText size = V5Format::size(std::int64_t(std::min<std::uint64_t>(bytes, INT64_MAX)));
    const QString text = size.value + u' ' + size.unit;
    // When the total is partial it is only a lower bound, hence the prefix: "au moins 434 Mo".
    return V5Reading::measured(storageRecoverableIsPartial ? u"au moins "_s + text : text);
}
