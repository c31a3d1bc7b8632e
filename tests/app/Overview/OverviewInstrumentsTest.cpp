/*
 * Checks the text, tones, colours and gauges that OverviewInstruments and OverviewReadings derive
 * from system metrics. The tests start from one shared reading, change a few fields in their own
 * copy, pass it through stripSegments or instrumentDoms, then pick out a cell, card or row by key
 * and compare it. Past samples, a culprit and a disk rate are separate arguments, left empty where
 * a test doesn't need them. Expected strings are the French display text, so decimal commas,
 * accents and rounding are part of what is compared.
 */
#include "Overview/OverviewInstruments.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace I = OverviewInstruments;

namespace {
constexpr double kGiB = 1'073'741'824.0;

// Returns a fresh reading by value, so a test can alter its copy without touching another's. Many
// expected strings below are computed from these numbers, so changing one here shifts results in
// several tests.
SystemMetrics sample()
{
    SystemMetrics m;
    m.cpu.overallPercent = 37.4;
    // User and system add up to the overall 37.4, which lets the split row read 30 % and 7 %.
    m.cpu.userPercent = 30;
    m.cpu.systemPercent = 7.4;
    // 15 and 15.1 sit on either side of the limit for counting a core as busy.
    m.cpu.corePercents = {90, 15, 15.1, 2};
    m.memory.totalBytes = 17'179'869'184;
    // Half of the 16 GiB total. Taking off 1.5 GiB wired and 0.5 GiB compressed leaves the 6,0 Go
    // expected for apps.
    m.memory.usedBytes = 8'589'934'592;
    m.memory.wiredBytes = std::uint64_t(1.5 * kGiB);
    m.memory.compressedBytes = std::uint64_t(0.5 * kGiB);
    m.thermal.tempAvgC = 52.4;
    m.thermal.gpuPercent = 12;
    m.network.downloadBytesPerSec = 1'234'567;
    m.network.uploadBytesPerSec = 800;
    m.disk.totalBytes = std::uint64_t(500e9);
    // Used and free add up to the total exactly, so this disk has no reserve and its card must not
    // show a reserve row.
    m.disk.usedBytes = std::uint64_t(400e9);
    m.disk.freeBytes = std::uint64_t(100e9);
    m.battery.isPresent = true;
    m.battery.chargePercent = 64;
    m.battery.isPluggedIn = true;
    return m;
}

// A list holding a single entry whose first field is the key; the tests vary nothing but that key.
std::vector<OverviewDims::Dim> culprit(const char* key) { return {{QString::fromLatin1(key), {}, 0, 9}}; }

QStringList idsOf(const std::vector<I::StripSeg>& cells)
{
    QStringList ids;
    for (const auto& c : cells) ids << c.id;
    return ids;
}

// The result refers into the vector passed in. With a temporary vector it may be used within the
// same expression but not kept in a reference afterwards.
const I::StripSeg& cell(const std::vector<I::StripSeg>& cells, const char* id)
{
    for (const auto& c : cells)
        if (c.id == QLatin1String(id)) return c;
    // A missing cell ends the test with its id as the message, rather than comparing against an
    // empty cell.
    throw std::runtime_error(id);
}

// Same lifetime rule as cell(): callers that pass a temporary list copy the result into an I::Dom
// value before the next statement.
const I::Dom& dom(const std::vector<I::Dom>& doms, const char* key)
{
    for (const auto& d : doms)
        if (d.key == QLatin1String(key)) return d;
    throw std::runtime_error(key);
}

// Returns the value by copy, so it can be called on a temporary card. A missing row gives the
// marker "<absent>" instead of throwing, which lets tests assert that a row is left out. Labels
// are read as UTF-8 because many carry accents.
QString row(const I::Dom& d, const char* label)
{
    for (const auto& [l, v] : d.rows)
        if (l == QString::fromUtf8(label)) return v;
    return u"<absent>"_s;
}

// An hour of samples whose processor share runs from `from` to the current sample's.
std::vector<SystemMetrics> hour(int count, double cpuFrom)
{
    std::vector<SystemMetrics> samples(std::size_t(count), sample());
    // Only the oldest sample differs; the others keep 37.4. The change over the hour is therefore
    // 37.4 − cpuFrom, e.g. 25.4 gives +12. The check is needed because front() on an empty vector
    // is undefined.
    if (!samples.empty()) samples.front().cpu.overallPercent = cpuFrom;
    return samples;
}
}  // namespace

// The strip runs cpu, mem, therm, net, disk, bat and drops the culprit's cell, whereas the cards
// use another order and keep all six.
TEST(InstrumentStrip, CellsAndWhichOneTheCulpritTakes)
{
    EXPECT_TRUE(I::stripSegments(std::nullopt, {}, {}).empty());
    const SystemMetrics m = sample();
    EXPECT_EQ(idsOf(I::stripSegments(m, {}, {})),
              (QStringList{u"cpu"_s, u"mem"_s, u"therm"_s, u"net"_s, u"disk"_s, u"bat"_s}));
    EXPECT_EQ(idsOf(I::stripSegments(m, culprit("cpu"), {})).front(), u"mem"_s);
    EXPECT_EQ(idsOf(I::stripSegments(m, culprit("bat"), {})).back(), u"disk"_s);
    SystemMetrics desktop = m;
    // A default battery counts as absent, and the strip then leaves the cell out entirely.
    desktop.battery = {};
    EXPECT_FALSE(idsOf(I::stripSegments(desktop, {}, {})).contains(u"bat"_s));

    const auto cells = I::stripSegments(m, {}, {});
    // Memory is divided by 1024³, so 17,179,869,184 bytes read as 16, not 17. Disk and network use
    // powers of 1000.
    EXPECT_EQ(cell(cells, "mem").value, u"8,0"_s);
    EXPECT_EQ(cell(cells, "mem").unit, u"/16 Go"_s);
    EXPECT_EQ(cell(cells, "net").value, u"1,2 Mo/s"_s);
    EXPECT_EQ(cell(cells, "net").trend, u"envoi 800 o/s"_s);
    EXPECT_EQ(cell(cells, "disk").trend, u"rempli à 80 %"_s);
    EXPECT_EQ(cell(cells, "bat").trend, u"branché"_s);
    EXPECT_EQ(cell(cells, "cpu").trend, u"= stable"_s);  // no hour yet
    EXPECT_EQ(cell(cells, "cpu").trendTone, 2);

    SystemMetrics cold = m;
    cold.thermal.tempAvgC = 0;
    const auto coldCells = I::stripSegments(cold, {}, {});
    EXPECT_EQ(cell(coldCells, "therm").value, u"—"_s);
    EXPECT_EQ(cell(coldCells, "therm").unit, QString());
    EXPECT_EQ(cell(coldCells, "therm").trend, u"non mesurée"_s);
    cold.thermal.temperatureSensors = 0;  // a machine without any sensor has nothing to measure
    EXPECT_EQ(cell(I::stripSegments(cold, {}, {}), "therm").trend, u"aucun capteur"_s);

    // df's Use%: the file system's reserve is neither used nor free (this system's / keeps 62 % of its blocks).
    SystemMetrics reserved = m;
    // Used plus free is about 102.7e9, and 23.2 / 102.7 gives 23 %. Dividing by the total would
    // give about 9 %.
    reserved.disk = {.totalBytes = 270'553'174'016, .usedBytes = 23'195'803'648, .freeBytes = 79'549'476'864};
    EXPECT_EQ(cell(I::stripSegments(reserved, {}, {}), "disk").trend, u"rempli à 23 %"_s);
    EXPECT_EQ(cell(I::stripSegments(reserved, {}, {}), "disk").value, u"80"_s);
    SystemMetrics empty = m;
    // Used and free still hold 400e9 and 100e9 here, so the 100 % expected below comes from the
    // zero total, not from their 80 % ratio.
    empty.disk.totalBytes = 0;
    EXPECT_EQ(cell(I::stripSegments(empty, {}, {}), "disk").trend, u"rempli à 100 %"_s);
    // 45.6 thousand rounds to 46; dividing by 1024 would have given 45.
    EXPECT_EQ(OverviewReadings::networkText(45'600), u"46 Ko/s"_s);
    EXPECT_EQ(OverviewReadings::networkText(800), u"800 o/s"_s);
}

// The strip needs five samples and a change of at least one point before it shows an arrow. Four
// samples read as stable even with a jump of 27.4. Tone 0 marks a rise, 1 a fall and 2 no notable
// change.
TEST(InstrumentStrip, OneHourChangesAndTheirTones)
{
    struct Case {
        int samples;
        double cpuFrom;  // the current share is 37.4
        const char* trend;
        int tone;
    };
    const Case cases[] = {
        {4, 10, "= stable", 2},         {5, 36.5, "= stable", 2},      // 0.9
        {5, 36.4, "▲ 1 % vs 1 h", 0},   {5, 38.9, "▼ 2 % vs 1 h", 1},  // −1.5, a fall is good
        {40, 25.4, "▲ 12 % vs 1 h", 0},
    };
    for (const Case& c : cases) {
        const auto cells = I::stripSegments(sample(), {}, hour(c.samples, c.cpuFrom));
        EXPECT_EQ(cell(cells, "cpu").trend, QString::fromUtf8(c.trend)) << c.samples << " " << c.cpuFrom;
        EXPECT_EQ(cell(cells, "cpu").trendTone, c.tone) << c.samples << " " << c.cpuFrom;
    }
}

// Charging wins over a known remaining time, and plugged in without charging has its own text. On
// battery, the time switches to hours at 60 minutes with two-digit minutes, so 125 becomes 2 h 05.
// Zero minutes is treated like an unknown time.
TEST(InstrumentStrip, BatteryStatus)
{
    const auto battery = [](bool plugged, bool charging, std::optional<std::int64_t> minutes) {
        BatteryMetrics b;
        b.isPresent = true;
        b.isPluggedIn = plugged;
        b.isCharging = charging;
        b.timeRemainingMinutes = minutes;
        return OverviewReadings::batteryShort(b);
    };
    EXPECT_EQ(battery(true, false, std::nullopt), u"branché"_s);
    EXPECT_EQ(battery(true, true, 30), u"en charge"_s);
    EXPECT_EQ(battery(false, false, 45), u"≈ 45 min"_s);
    EXPECT_EQ(battery(false, false, 60), u"≈ 1 h 00"_s);
    EXPECT_EQ(battery(false, false, 125), u"≈ 2 h 05"_s);
    EXPECT_EQ(battery(false, false, std::nullopt), u"sur batterie"_s);
    EXPECT_EQ(battery(false, false, 0), u"sur batterie"_s);
}

// Cards stay in place whatever the culprit or hardware: a fault sets isFault on its card, and a
// missing battery turns into a card with a dash and an unavailable ring.
TEST(InstrumentCards, SixCardsInOrderAndTheOutlineMoves)
{
    EXPECT_TRUE(I::instrumentDoms(std::nullopt, {}, {}, std::nullopt, std::nullopt).empty());
    SystemMetrics desktop = sample();
    desktop.battery = {};
    QStringList desktopKeys;
    for (const auto& d : I::instrumentDoms(desktop, {}, {}, std::nullopt, std::nullopt)) desktopKeys << d.key;
    EXPECT_EQ(desktopKeys, (QStringList{u"cpu"_s, u"mem"_s, u"disk"_s, u"therm"_s, u"net"_s, u"bat"_s}))
        << "six cards whatever the machine";
    // Copied by value because the list returned by instrumentDoms is destroyed at the end of this
    // statement.
    const I::Dom bat = dom(I::instrumentDoms(desktop, {}, {}, std::nullopt, std::nullopt), "bat");
    EXPECT_EQ(bat.gauge.kind, I::Gauge::Kind::unavailableRing);
    EXPECT_EQ(bat.value, u"—"_s);
    EXPECT_TRUE(bat.unit.isEmpty());
    EXPECT_EQ(bat.rows, (std::vector<std::pair<QString, QString>>{{u"batterie"_s, u"absente (bureau)"_s}}));
    for (const char* fault : {"cpu", "mem", "disk", "therm", "bat"}) {
        const auto doms = I::instrumentDoms(sample(), culprit(fault), {}, std::nullopt, std::nullopt);
        QStringList keys, outlined;
        for (const auto& d : doms) {
            keys << d.key;
            if (d.isFault) outlined << d.key;
        }
        EXPECT_EQ(keys, (QStringList{u"cpu"_s, u"mem"_s, u"disk"_s, u"therm"_s, u"net"_s, u"bat"_s}));
        EXPECT_EQ(outlined, QStringList{QString::fromLatin1(fault)});
    }
}

TEST(InstrumentCards, ProcessorMemoryAndDisk)
{
    SystemMetrics m = sample();
    // The apps share is overall minus system: 37.4 − 7.4 = 30. Using userPercent would give the
    // same number here, which is why the next case sets them apart.
    EXPECT_EQ(row(dom(I::instrumentDoms(m, {}, {}, std::nullopt, std::nullopt), "cpu"), "répartition"),
              u"apps 30 % · système 7 %"_s);
    // A machine busy with low-priority (nice) work: 29 % user and 71 % nice are all programs' time, and the split
    // adds up to the 100 % shown above it.
    SystemMetrics niced = sample();
    niced.cpu.overallPercent = 100;
    niced.cpu.userPercent = 29;
    niced.cpu.systemPercent = 0;
    EXPECT_EQ(row(dom(I::instrumentDoms(niced, {}, {}, std::nullopt, std::nullopt), "cpu"), "répartition"),
              u"apps 100 % · système 0 %"_s);
    // 80 is still amber; the alert colour and tone 1 begin strictly above it, as 80.1 shows
    // further down.
    m.cpu.overallPercent = 80;
    auto doms = I::instrumentDoms(m, {}, {}, std::nullopt, std::nullopt);
    EXPECT_EQ(dom(doms, "cpu").gauge.colour, I::Colour::amber);
    EXPECT_EQ(dom(doms, "cpu").value, u"2"_s);  // 90 and 15.1; exactly 15 is not solicited
    EXPECT_EQ(dom(doms, "cpu").unit, u"/ 4 cœurs sollicités"_s);
    EXPECT_EQ(row(dom(doms, "cpu"), "pic aujourd'hui"), u"—"_s);
    m.cpu.overallPercent = 80.1;
    doms = I::instrumentDoms(m, {}, {}, std::nullopt, std::nullopt);
    EXPECT_EQ(dom(doms, "cpu").gauge.colour, I::Colour::alert);
    EXPECT_EQ(dom(doms, "cpu").tone, 1);

    using P = MemoryMetrics::MemoryPressure;
    // Memory use stays at half throughout, so the badge follows the pressure level. At warning the
    // gauge keeps its good colour; it turns to alert at critical.
    m.memory.pressureLevel = P::warning;
    const I::Dom warning = dom(I::instrumentDoms(m, {}, {}, std::nullopt, std::nullopt), "mem");
    EXPECT_EQ(warning.badge, u"tendue"_s);
    EXPECT_EQ(warning.gauge.colour, I::Colour::good);
    m.memory.pressureLevel = P::critical;
    // So small an amount of swap is reported as none, while 1.2 GiB further down gets a figure and
    // a warning sign.
    m.memory.swapUsedBytes = std::uint64_t(0.05 * kGiB);
    const I::Dom critical = dom(I::instrumentDoms(m, {}, {}, std::nullopt, std::nullopt), "mem");
    EXPECT_EQ(critical.badge, u"saturée"_s);
    EXPECT_EQ(critical.tone, 2);
    EXPECT_EQ(critical.gauge.colour, I::Colour::alert);
    EXPECT_EQ(row(critical, "débordement sur disque"), u"aucun"_s);
    EXPECT_EQ(row(critical, "les apps occupent"), u"6,0 Go"_s);
    EXPECT_EQ(row(critical, "noyau et verrouillée"), u"1,5 Go"_s);
    EXPECT_EQ(row(critical, "compressée"), u"0,5 Go"_s);
    // With no compressed figure its row disappears and nothing is subtracted for it, so apps
    // become 8 − 1.5 = 6.5.
    m.memory.compressedBytes.reset();  // neither zswap nor zram is on
    const I::Dom plain = dom(I::instrumentDoms(m, {}, {}, std::nullopt, std::nullopt), "mem");
    EXPECT_EQ(row(plain, "compressée"), u"<absent>"_s);
    EXPECT_EQ(row(plain, "les apps occupent"), u"6,5 Go"_s);
    m.memory.compressedBytes = std::uint64_t(0.5 * kGiB);
    m.memory.swapUsedBytes = std::uint64_t(1.2 * kGiB);
    EXPECT_EQ(row(dom(I::instrumentDoms(m, {}, {}, std::nullopt, std::nullopt), "mem"), "débordement sur disque"),
              u"1,2 Go ⚠"_s);

    struct DiskCase {
        double freeShare;
        std::optional<double> rate;
        int tone;
        const char* rhythm;
    };
    // Exactly 10 % free is still fine; 9.9 % raises tone 2 and a badge. A rate of −0.5 reads as
    // stable and −0.6 rounds to −1 per week, and an unknown rate also reads as stable. The
    // expected text uses the true minus sign U+2212, not a hyphen.
    const DiskCase disks[] = {
        {10, -0.5, 0, "stable"}, {9.9, -0.6, 2, "\u22121 Go / semaine"}, {50, std::nullopt, 0, "stable"}};
    for (const DiskCase& c : disks) {
        SystemMetrics d = sample();
        d.disk.totalBytes = std::uint64_t(1000e9);
        // freeShare is a percentage of the 1000e9 total, so one point is 10e9 bytes.
        d.disk.freeBytes = std::uint64_t(c.freeShare * 10e9);
        d.disk.usedBytes = d.disk.totalBytes - d.disk.freeBytes;
        const I::Dom disk = dom(I::instrumentDoms(d, {}, {}, std::nullopt, c.rate), "disk");
        EXPECT_EQ(disk.tone, c.tone) << c.freeShare;
        EXPECT_EQ(disk.badge.has_value(), c.tone == 2) << c.freeShare;
        EXPECT_EQ(row(disk, "rythme"), QString::fromUtf8(c.rhythm)) << c.freeShare;
        EXPECT_EQ(disk.gauge.kind, I::Gauge::Kind::absoluteBar);
    }

    // A reserve of 168 Go: the percent and the bar are df's, of the 103 Go a user can fill, and the reserve is named.
    SystemMetrics reserved = sample();
    reserved.disk = {.totalBytes = 270'553'174'016, .usedBytes = 23'195'803'648, .freeBytes = 79'549'476'864};
    const I::Dom disk = dom(I::instrumentDoms(reserved, {}, {}, std::nullopt, std::nullopt), "disk");
    EXPECT_EQ(row(disk, "rempli"), u"23 % de 103 Go utilisables"_s);
    // What remains of the total after used and free: 270.6 − 102.7 = 167.8, shown as 168.
    EXPECT_EQ(row(disk, "réserve du système de fichiers"), u"168 Go"_s);
    EXPECT_NEAR(disk.gauge.fraction, 0.2258, 1e-4);
    EXPECT_EQ(row(dom(I::instrumentDoms(sample(), {}, {}, std::nullopt, std::nullopt), "disk"),
                  "réserve du système de fichiers"),
              u"<absent>"_s);
}

// The heat card is taken through its states by altering one reading step by step, so each check
// depends on the fields set before it.
TEST(InstrumentCards, HeatNetworkAndBattery)
{
    SystemMetrics m = sample();
    m.thermal.tempAvgC = 0;
    m.thermal.fanRPM = 1200;
    // The fan speed is known, yet the card shows a dash, because an average of 0 means no
    // temperature was measured. Ten past samples are supplied, so the missing trend isn't due to a
    // short history.
    const I::Dom cold = dom(I::instrumentDoms(m, {}, hour(10, 0), std::nullopt, std::nullopt), "therm");
    EXPECT_EQ(cold.value, u"—"_s);
    EXPECT_EQ(cold.gauge.kind, I::Gauge::Kind::unavailableRing);
    EXPECT_EQ(row(cold, "température"), u"non mesurée sur cet ordinateur"_s);
    EXPECT_EQ(row(cold, "pression système"), u"nominale"_s);
    EXPECT_FALSE(cold.trend.has_value());
    // Zero sensors differs from an unset count: unset keeps the empty ring and says not measured,
    // zero removes the gauge.
    m.thermal.temperatureSensors = 0;  // no sensor at all: no empty gauge, and the card says there is none
    const I::Dom sensorless = dom(I::instrumentDoms(m, {}, {}, std::nullopt, std::nullopt), "therm");
    EXPECT_EQ(sensorless.gauge.kind, I::Gauge::Kind::none);
    EXPECT_EQ(row(sensorless, "température"), u"aucun capteur sur cet ordinateur"_s);
    m.thermal.temperatureSensors.reset();

    m.thermal.tempAvgC = 61;
    const I::Dom fanNoMax = dom(I::instrumentDoms(m, {}, {}, std::nullopt, std::nullopt), "therm");
    EXPECT_EQ(fanNoMax.value, u"1200"_s);
    EXPECT_EQ(fanNoMax.unit, u"tr/min"_s);
    EXPECT_EQ(row(fanNoMax, "régime ventilateur"), u"<absent>"_s);
    EXPECT_EQ(fanNoMax.gauge.centerText, u"61°"_s);
    // The share of maximum speed needs a known maximum: 1200 / 4800 = 25 %. Until then the row is
    // absent.
    m.thermal.fanMaxRPM = 4800;
    EXPECT_EQ(row(dom(I::instrumentDoms(m, {}, {}, std::nullopt, std::nullopt), "therm"), "régime ventilateur"),
              u"25 % du max"_s);
    m.thermal.fanRPM = 0.5;
    EXPECT_EQ(dom(I::instrumentDoms(m, {}, {}, std::nullopt, std::nullopt), "therm").unit, u"tr/min · à l'arrêt"_s);
    // Without a fan reading the card's main figure falls back to the graphics load.
    m.thermal.fanRPM.reset();
    m.thermal.pressure = ThermalPressure::serious;
    const I::Dom hot = dom(I::instrumentDoms(m, {}, {}, std::nullopt, std::nullopt), "therm");
    EXPECT_EQ(hot.unit, u"% carte graphique"_s);
    EXPECT_EQ(hot.badge, u"forte"_s);
    EXPECT_EQ(hot.gauge.colour, I::Colour::alert);

    // Changes on the trend cards: +0.6 neutral, +1 bad, −3.5 good; under five samples none.
    const std::pair<double, std::pair<const char*, int>> changes[] = {
        {0.6, {"= stable", 2}}, {1, {"▲ 1 % vs 1 h", 0}}, {-3.5, {"▼ 4 % vs 1 h", 1}}};
    for (const auto& [change, expected] : changes) {
        // Starting from 37.4 − change makes the computed difference equal to change; for −3.5 the
        // history starts at 40.9.
        const I::Dom cpu =
            dom(I::instrumentDoms(sample(), {}, hour(6, 37.4 - change), std::nullopt, std::nullopt), "cpu");
        EXPECT_EQ(cpu.trend, QString::fromUtf8(expected.first)) << change;
        EXPECT_EQ(cpu.trendTone, expected.second) << change;
    }
    // Too short a history leaves a card with no trend at all, whereas the strip shows its stable
    // text.
    EXPECT_FALSE(dom(I::instrumentDoms(sample(), {}, hour(4, 0), std::nullopt, std::nullopt), "cpu").trend);

    std::vector<SystemMetrics> quiet(40, sample());
    // All-zero traffic makes the peak zero, so scaling by it must still yield plain zeros. Forty
    // samples come out as 30 bars. The current download is 1,234,567, yet the peak row reads 0
    // o/s, so it is taken from the history alone.
    for (auto& s : quiet) s.network.downloadBytesPerSec = 0;
    const I::Dom net = dom(I::instrumentDoms(sample(), {}, quiet, std::nullopt, std::nullopt), "net");
    EXPECT_EQ(net.gauge.values, QList<double>(30, 0.0));
    EXPECT_EQ(row(net, "pic 1 h"), u"0 o/s"_s);
    // No history gives a dash, kept distinct from a measured peak of zero.
    EXPECT_EQ(row(dom(I::instrumentDoms(sample(), {}, {}, std::nullopt, std::nullopt), "net"), "pic 1 h"), u"—"_s);
    std::vector<SystemMetrics> rising(3, sample());
    rising[0].network.downloadBytesPerSec = 100;
    rising[1].network.downloadBytesPerSec = 400;
    rising[2].network.downloadBytesPerSec = 200;
    // Each value is divided by the largest, 400. Three samples give three values, with no padding
    // up to 30.
    EXPECT_EQ(I::netBufferValues(rising), (QList<double>{0.25, 1, 0.5}));
}

// With a first argument of 2, the step from one column to two falls exactly at width 560, which
// already counts as wide enough.
TEST(InstrumentCards, GridColumns)
{
    EXPECT_EQ(I::gridColumns(2, 559), 1);
    EXPECT_EQ(I::gridColumns(2, 560), 2);
    EXPECT_EQ(I::gridColumns(1, 900), 2);
    EXPECT_EQ(I::gridColumns(0, 1080), 3);
}
