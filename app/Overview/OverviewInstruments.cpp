/*
 * Turns a sample, the past hour and the day's aggregate into French texts, tones and gauges, once
 * as a strip of short cells and once as six detailed cards. Both give an empty list without a
 * sample, and both look only at the first culprit: the strip leaves its cell out, while the cards
 * keep it and flag it, the network excepted. The functions keep nothing between calls, so the two
 * displays agree when they are given the same arguments.
 */
#include "OverviewInstruments.h"

#include "Design/V5/V5Format.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace OverviewInstruments {
namespace {
using namespace OverviewReadings;
// Memory is counted in units of 1024³ bytes, unlike the disk sizes below.
constexpr double kGiB = 1'073'741'824.0;
// Disk sizes in decimal gigabytes, as the storage page and df count them.
constexpr double kGB = 1e9;

// As df gives it: of the space a user can fill, the blocks kept for the administrator left out; 100 when the
// volume could not be measured.
int fillPercent(const DiskMetrics& disk) { return disk.totalBytes == 0 ? 100 : disk.fillPercent(); }

// The machine has no temperature sensor at all (the agent found none), which is not a sensor that failed.
bool hasNoSensor(const SystemMetrics& sample) { return hasTemperatureSensors(sample, std::nullopt) == false; }

// The slash belongs to the unit, so that it reads on directly from the used figure placed before
// it.
QString memoryTotal(const MemoryMetrics& memory)
{
    return u"/"_s + V5Format::memoryFigure(memory.totalBytes) + u" Go"_s;
}
}  // namespace

std::optional<bool> hasTemperatureSensors(const std::optional<SystemMetrics>& sample,
                                          const std::optional<ThermalSensors::SensorPresence>& platform)
{
    // The sample's own count outranks the platform's answer, and a count of 0 is a firm no. When
    // neither knows, the result stays empty, which hasNoSensor does not take for an absence: it
    // asks for a known false.
    if (sample && sample->thermal.temperatureSensors) return *sample->thermal.temperatureSensors > 0;
    if (platform) return platform->temperature;
    return std::nullopt;
}

std::vector<StripSeg> stripSegments(const std::optional<SystemMetrics>& sample,
                                    const std::vector<OverviewDims::Dim>& culprits,
                                    const std::vector<SystemMetrics>& hour)
{
    if (!sample) return {};
    const SystemMetrics& m = *sample;
    // Without culprits this is an empty string, which matches no cell id, so nothing is left out.
    // The ids below must therefore stay equal to the culprit keys.
    const QString excluded = culprits.empty() ? QString() : culprits.front().key;
    std::vector<StripSeg> cells;
    const auto add = [&](StripSeg cell) {
        if (cell.id != excluded) cells.push_back(std::move(cell));
    };
    // The trend text is set even when no change could be computed, since trendText receives the
    // empty optional; the cards leave their trend unset in that case.
    const auto trended = [&](Series series, const QString& unit) {
        const std::optional<double> change = oneHourChange(series, hour, m);
        return std::pair(std::optional(trendText(change, unit)), trendTone(change, true));
    };
    {
        const auto [trend, tone] = trended(Series::cpu, QStringLiteral("%"));
        add({u"cpu"_s, u"CPU"_s, whole(m.cpu.overallPercent), u"%"_s, trend, tone});
    }
    {
        const auto [trend, tone] = trended(Series::memory, QStringLiteral("%"));
        add({u"mem"_s, u"Mémoire"_s, gigabytesOneDecimal(double(m.memory.usedBytes)), memoryTotal(m.memory), trend,
             tone});
    }
    // An average of 0 or less counts as no reading. The cell then says whether the machine is
    // known to have no sensor or the value is merely missing.
    if (m.thermal.tempAvgC > 0) {
        const auto [trend, tone] = trended(Series::heat, QStringLiteral("°"));
        add({u"therm"_s, u"Température"_s, whole(m.thermal.tempAvgC), u"°C"_s, trend, tone});
    } else {
        add({u"therm"_s, u"Température"_s, u"—"_s, QString(), hasNoSensor(m) ? u"aucun capteur"_s : u"non mesurée"_s,
             2});
    }
    // Network, disk and battery have no one-hour trend here; their trend place carries a second
    // fact, such as the upload rate.
    add({u"net"_s, u"Réseau"_s, networkText(m.network.downloadBytesPerSec), u"↓"_s,
         u"envoi "_s + networkText(m.network.uploadBytesPerSec), 2});
    add({u"disk"_s, u"Disque"_s, whole(double(m.disk.freeBytes) / kGB), u"Go libres"_s,
         u"rempli à "_s + QString::number(fillPercent(m.disk)) + u" %"_s, 2});
    if (m.battery.isPresent)
        add({u"bat"_s, u"Batterie"_s, whole(m.battery.chargePercent), u"%"_s, batteryShort(m.battery), 2});
    return cells;
}

QList<double> netBufferValues(const std::vector<SystemMetrics>& hour)
{
    // Only the last 30 samples are used: with 45, indices 15 to 44. The size test also keeps the
    // unsigned subtraction from wrapping round on a shorter hour.
    const std::size_t first = hour.size() > 30 ? hour.size() - 30 : 0;
    QList<double> values;
    double largest = 0;
    for (std::size_t i = first; i < hour.size(); ++i) {
        values.push_back(hour[i].network.downloadBytesPerSec);
        largest = std::max(largest, hour[i].network.downloadBytesPerSec);
    }
    // Values are relative to the largest of this window: 2, 4 and 1 become 0.5, 1 and 0.25. An
    // idle window gives zeros instead of dividing by zero.
    for (double& value : values) value = largest > 0 ? value / largest : 0;
    return values;
}

// Builds the cards in a fixed order (cpu, mem, disk, therm, net, bat), each filled completely
// before it is appended. The fault flag is set in one pass at the end.
std::vector<Dom> instrumentDoms(const std::optional<SystemMetrics>& sample,
                                const std::vector<OverviewDims::Dim>& culprits, const std::vector<SystemMetrics>& hour,
                                const std::optional<DailyMetricAggregate>& today, std::optional<double> diskRate)
{
    if (!sample) return {};
    const SystemMetrics& m = *sample;
    const QString fault = culprits.empty() ? QString() : culprits.front().key;
    // Without a change to report, the card keeps its default trend fields.
    const auto trendOf = [&](Dom& dom, Series series, const QString& unit) {
        const std::optional<double> change = oneHourChange(series, hour, m);
        if (!change) return;
        dom.trend = trendText(change, unit);
        dom.trendTone = trendTone(change, true);
    };
    // Without an aggregate for today, the peak is a dash rather than a zero that would read as a
    // measurement.
    const auto peak = [&](auto field, const char16_t* unit) {
        return today ? whole(field(*today)) + QString::fromUtf16(unit) : u"—"_s;
    };
    std::vector<Dom> doms;

    Dom cpu{.key = u"cpu"_s, .name = u"CPU"_s};
    // Exactly 80 is not busy. The tone and the gauge colour follow this one flag, so they cannot
    // disagree.
    const bool busy = m.cpu.overallPercent > 80;
    cpu.tone = busy ? 1 : 0;
    cpu.gauge = {.kind = Gauge::Kind::miniRing,
                 .value = int(std::llround(m.cpu.overallPercent)),
                 .colour = busy ? Colour::alert : Colour::amber};
    // Only cores strictly above 15 % count: shares of 3, 15, 40 and 90 give "2 / 4 cœurs
    // sollicités". The ring shows the overall load, so the two figures measure different things.
    const auto solicited =
        std::count_if(m.cpu.corePercents.begin(), m.cpu.corePercents.end(), [](double share) { return share > 15; });
    cpu.value = QString::number(solicited);
    cpu.unit = u"/ "_s + QString::number(m.cpu.corePercents.size()) + u" cœurs sollicités"_s;
    // The kernel's own time is "système"; everything else that is not idle is the programs' (the low-priority nice
    // time included), so the two add up to the whole.
    const double apps = std::max(m.cpu.overallPercent - m.cpu.systemPercent, 0.0);
    // An overall load of 37 % with 12 % system gives 25 % for apps. The floor at 0 covers a system
    // share larger than the overall figure.
    cpu.rows = {
        {u"répartition"_s, u"apps "_s + whole(apps) + u" % · système "_s + whole(m.cpu.systemPercent) + u" %"_s},
        {u"pic aujourd'hui"_s, peak([](const DailyMetricAggregate& a) { return a.cpuMax; }, u" %")}};
    trendOf(cpu, Series::cpu, u"%"_s);
    doms.push_back(cpu);

    Dom mem{.key = u"mem"_s, .name = u"Mémoire"_s};
    using P = MemoryMetrics::MemoryPressure;
    // Every level other than critical and warning has tone 0 and no badge. A warning changes the
    // tone and the badge but not the ring's colour, which turns to alert only at critical.
    mem.tone = m.memory.pressureLevel == P::critical ? 2 : m.memory.pressureLevel == P::warning ? 1 : 0;
    if (m.memory.pressureLevel == P::critical) mem.badge = u"saturée"_s;
    if (m.memory.pressureLevel == P::warning) mem.badge = u"tendue"_s;
    mem.gauge = {.kind = Gauge::Kind::miniRing,
                 .value = int(std::llround(valueOf(Series::memory, m))),
                 .colour = m.memory.pressureLevel == P::critical ? Colour::alert : Colour::good};
    mem.value = gigabytesOneDecimal(double(m.memory.usedBytes));
    mem.unit = memoryTotal(m.memory);
    // An absent compressed size counts as 0 in the subtraction below, while its own row is left
    // out altogether.
    const double used = double(m.memory.usedBytes) / kGiB, wired = double(m.memory.wiredBytes) / kGiB,
                 compressed = double(m.memory.compressedBytes.value_or(0)) / kGiB,
                 swap = double(m.memory.swapUsedBytes) / kGiB;
    // Used 10, wired 2 and compressed 1 leave 7 for the apps, never less than 0. The difference is
    // multiplied back by kGiB because gigabytesOneDecimal is given bytes everywhere else.
    mem.rows = {
        {u"les apps occupent"_s, gigabytesOneDecimal(std::max(used - wired - compressed, 0.0) * kGiB) + u" Go"_s},
        {u"noyau et verrouillée"_s, gigabytesOneDecimal(double(m.memory.wiredBytes)) + u" Go"_s}};
    // Only where zswap or zram is on; elsewhere nothing is compressed.
    if (m.memory.compressedBytes)
        mem.rows.push_back({u"compressée"_s, gigabytesOneDecimal(double(*m.memory.compressedBytes)) + u" Go"_s});
    // Swap use up to 0.05 GiB, about 51 MiB, reads as none, so a trace of it raises no warning
    // sign.
    mem.rows.push_back({u"débordement sur disque"_s,
                        swap > 0.05 ? gigabytesOneDecimal(double(m.memory.swapUsedBytes)) + u" Go ⚠"_s : u"aucun"_s});
    mem.rows.push_back({u"pic aujourd'hui"_s, peak([](const DailyMetricAggregate& a) { return a.ramMax; }, u" %")});
    trendOf(mem, Series::memory, u"%"_s);
    doms.push_back(mem);

    Dom disk{.key = u"disk"_s, .name = u"Disque"_s};
    // An unmeasured volume is drawn as full and in alert, in line with the 100 that fillPercent
    // gives for it. Otherwise the alert starts strictly above 0.9.
    const double fill = m.disk.totalBytes == 0 ? 1.0 : m.disk.fillFraction();
    const bool low = fill > 0.9 || m.disk.totalBytes == 0;
    disk.tone = low ? 2 : 0;
    if (low) disk.badge = u"alerte"_s;
    disk.gauge = {.kind = Gauge::Kind::absoluteBar, .fraction = fill, .colour = low ? Colour::alert : Colour::amber};
    disk.value = whole(double(m.disk.freeBytes) / kGB);
    disk.unit = u"Go libres"_s;
    // The percent is of the space a user can fill (df's Use%); the file system's reserve is named apart.
    disk.rows = {{u"rempli"_s, QString::number(fillPercent(m.disk)) + u" % de "_s +
                                   whole(double(m.disk.usedBytes + m.disk.freeBytes) / kGB) + u" Go utilisables"_s}};
    // The reserve has a row from half a decimal gigabyte upwards; a smaller one is not mentioned.
    if (m.disk.reservedBytes() >= 500'000'000)
        disk.rows.push_back(
            {u"réserve du système de fichiers"_s, whole(double(m.disk.reservedBytes()) / kGB) + u" Go"_s});
    disk.rows.push_back({u"lecture / écriture"_s,
                         networkText(m.disk.readBytesPerSec) + u" · "_s + networkText(m.disk.writeBytesPerSec)});
    // Only a rate below -0.5 is spelled out, with its sign typed as U+2212 before the positive
    // figure. A smaller drop, a rise or a missing rate all read "stable".
    disk.rows.push_back({u"rythme"_s, diskRate && *diskRate < -0.5
                                          ? u"\u2212"_s + whole(-*diskRate) + u" Go / semaine"_s
                                          : u"stable"_s});
    doms.push_back(disk);

    Dom heat{.key = u"therm"_s, .name = u"Température"_s};
    // Tone, badge and gauge colour come from the system's pressure level, not from the
    // temperature. The fair level changes only the pressure text.
    const bool hot = m.thermal.pressure == ThermalPressure::serious || m.thermal.pressure == ThermalPressure::critical;
    heat.tone = hot ? 2 : 0;
    if (hot) heat.badge = u"forte"_s;
    const QString pressure = m.thermal.pressure == ThermalPressure::fair       ? u"modérée"_s
                             : m.thermal.pressure == ThermalPressure::serious  ? u"sérieuse"_s
                             : m.thermal.pressure == ThermalPressure::critical ? u"critique"_s
                                                                               : u"nominale"_s;
    const std::pair<QString, QString> peakRow{u"pic aujourd'hui"_s,
                                              peak([](const DailyMetricAggregate& a) { return a.tempMaxC; }, u" °C")};
    const bool measured = m.thermal.tempAvgC > 0;
    // The order of the cases matters: a known absence of sensors must be tested before the plain
    // missing reading, which would otherwise catch it and show an empty ring.
    if (!measured && hasNoSensor(m)) {
        // Nothing to measure: no gauge at all, rather than an empty one.
        heat.gauge = {.kind = Gauge::Kind::none};
        heat.value = u"—"_s;
        heat.rows = {{u"température"_s, u"aucun capteur sur cet ordinateur"_s}, {u"pression système"_s, pressure}};
    } else if (!measured) {
        heat.gauge = {.kind = Gauge::Kind::unavailableRing};
        heat.value = u"—"_s;
        heat.rows = {{u"température"_s, u"non mesurée sur cet ordinateur"_s}, {u"pression système"_s, pressure}};
    } else {
        // The scale ends at 100 °C: 65 fills 0.65 of it and 110 is held at 1, while the text in
        // the centre keeps the real figure.
        heat.gauge = {.kind = Gauge::Kind::tickGauge,
                      .fraction = std::min(m.thermal.tempAvgC / 100, 1.0),
                      .centerText = whole(m.thermal.tempAvgC) + u"°"_s,
                      .colour = hot ? Colour::alert : Colour::amber};
        // The headline is the fan speed where there is one. Without it the graphics load moves up
        // from the rows to the headline.
        if (!m.thermal.fanRPM) {
            heat.value = whole(m.thermal.gpuPercent);
            heat.unit = u"% carte graphique"_s;
            heat.rows = {{u"pression système"_s, pressure}, peakRow};
        } else {
            // Below one turn per minute the fan is reported as stopped, with a plain 0.
            const bool still = *m.thermal.fanRPM < 1;
            heat.value = still ? u"0"_s : whole(*m.thermal.fanRPM);
            heat.unit = still ? u"tr/min · à l'arrêt"_s : u"tr/min"_s;
            heat.rows = {{u"charge graphique (GPU)"_s, whole(m.thermal.gpuPercent) + u" %"_s},
                         {u"pression système"_s, pressure},
                         peakRow};
            // The test on the maximum protects the division; 1800 out of 2400 gives 75 %.
            if (m.thermal.fanMaxRPM && *m.thermal.fanMaxRPM > 0)
                heat.rows.push_back(
                    {u"régime ventilateur"_s, whole(*m.thermal.fanRPM / *m.thermal.fanMaxRPM * 100) + u" % du max"_s});
        }
        // The trend is set only in the measured case, as a missing reading has nothing to compare.
        trendOf(heat, Series::heat, u"°"_s);
    }
    doms.push_back(heat);

    Dom net{.key = u"net"_s, .name = u"Réseau"_s};
    net.gauge = {.kind = Gauge::Kind::ghostBars, .values = netBufferValues(hour), .colour = Colour::amber};
    net.value = networkText(m.network.downloadBytesPerSec);
    net.unit = u"↓"_s;
    // The peak covers the whole hour given, while the bars show only its last 30 samples, so it
    // may lie outside them. An empty hour gives a dash, not a zero rate.
    double hourPeak = 0;
    for (const SystemMetrics& s : hour) hourPeak = std::max(hourPeak, s.network.downloadBytesPerSec);
    net.rows = {{u"envoi"_s, networkText(m.network.uploadBytesPerSec)},
                {u"depuis le démarrage"_s, gigabytesOneDecimal(double(m.network.totalDownloadBytes)) +
                                               u" Go reçus · "_s +
                                               gigabytesOneDecimal(double(m.network.totalUploadBytes)) + u" envoyés"_s},
                {u"pic 1 h"_s, hour.empty() ? u"—"_s : networkText(hourPeak)}};
    doms.push_back(net);

    // Six cards whatever the machine: without a battery its card says so (the strip, which shows only readings,
    // has no cell for it).
    Dom bat{.key = u"bat"_s, .name = u"Batterie"_s};
    if (m.battery.isPresent) {
        const double charge = m.battery.chargePercent;
        // The ring shows the charge and the headline the battery's health. A charge of 14 is in
        // alert, 15 and 39 are amber, and 40 is good.
        bat.gauge = {.kind = Gauge::Kind::miniRing,
                     .value = int(std::llround(charge)),
                     .colour = charge < 15   ? Colour::alert
                               : charge < 40 ? Colour::amber
                                             : Colour::good};
        bat.value = whole(m.battery.healthPercent);
        bat.unit = u"% de santé"_s;
        bat.rows = {{m.battery.isPluggedIn ? u"état"_s : u"autonomie estimée"_s, batteryShort(m.battery)},
                    {u"cycles de charge"_s, QString::number(m.battery.cycleCount)}};
    } else {
        bat.gauge = {.kind = Gauge::Kind::unavailableRing};
        bat.value = u"—"_s;
        bat.rows = {{u"batterie"_s, u"absente (bureau)"_s}};
    }
    doms.push_back(bat);

    // At most one card is flagged, since the keys differ, and an empty fault matches none. The
    // network card stays unflagged even as first culprit.
    for (Dom& dom : doms) dom.isFault = dom.key != u"net" && dom.key == fault;
    return doms;
}

// Tier 0 has three columns at any width; the width decides only for the other tiers, where 560
// gives two and 559 one.
int gridColumns(int tier, double pageWidth) { return tier == 0 ? 3 : pageWidth >= 560 ? 2 : 1; }
}  // namespace OverviewInstruments
