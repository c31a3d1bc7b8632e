// The overview's memory, thermal and storage cards on the offscreen window, over figures built from fixture samples:
// their readings and side texts, the gauges' fill, tint, mark and spoken value, the temperature scale spread
// evenly, the swap note closed at first and opened by its row. Pictures for review go to ORVANEL_SHOTS_DIR.

#include "V5ControlViewsSupport.h"
#include "Overview/Views/V5OverviewGauges.h"
#include "Overview/Views/V5OverviewPage.h"
#include "Design/V5/V5Tokens.h"
#include "V5OverviewTestSupport.h"

#include <cmath>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;
using namespace overview_test;

namespace {

QString gaugesHostUrl()
{
    // The macro has to be a string literal, because it is joined with its neighbours when
    // compiled. An absolute path starting with a slash supplies the third slash of the file URL.
    return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Overview/Views/OverviewGaugesHost.qml");
}

// Holds one window showing the three cards for a presentation. A test builds it, checks that the
// window exists, changes properties on the host if it needs to, and calls settle() before it reads
// anything back.
struct Cards {
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    // Borrowed from the host, which owns it. It stays null when the scene could not be created or
    // its root is not a window.
    QQuickWindow* window = nullptr;

    Cards(const V5OverviewPresentation& p, bool isDark)
    {
        // The keys are the names of the properties that the host scene declares. Tests later set
        // the same names on the host to bring in new figures.
        host = qml.create(gaugesHostUrl(), {{"memory", QVariant::fromValue(V5OverviewMemoryFigures::of(p))},
                                            {"thermal", QVariant::fromValue(V5OverviewThermalFigures::of(p))},
                                            {"tranche", QVariant::fromValue(TrancheStockage{p})},
                                            {"isDark", isDark}});
        window = qobject_cast<QQuickWindow*>(host.get());
        // Leaves early because settle() uses the window without checking it. Each test therefore
        // asserts the window before anything else and prints the scene's errors when it is null.
        if (!window) return;
        window->show();
        settle();
    }
    // The host has to go before the harness that created it. The member order gives the same
    // result, since members are destroyed in reverse, so keep the harness declared first.
    ~Cards() { host.reset(); }
    void settle()
    {
        // Handling one event can post another, so a single pass may leave bindings or layout
        // unfinished. The grab that follows renders a frame, which also brings pending layout up
        // to date before positions are read.
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        window->grabWindow();
    }
    QQuickItem* named(const QString& name) const { return item(window, name); }
    // Looks inside one card only, because the cards share item names such as "title" and "verdict"
    // and a search from the window could find the wrong one.
    QQuickItem* in(const QString& card, const QString& name) const { return item(named(card), name); }
    void picture(const std::string& name)
    {
        const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR");
        // Pictures are optional: without the folder variable nothing is rendered to disk and the
        // checks run just the same.
        if (folder.isEmpty()) return;
        QmlHarness::writePng(qml.render(host.get()), std::filesystem::path(folder.toStdString()) / name);
    }
};

// A missing item reads as an empty text, which matches a case that expects none. Where the item
// itself matters, a test has to check the pointer or the visibility too.
QString text(const QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

// What a gauge shows: whether it has a fill, its tint, whether it has its mark and what it says.
struct GaugeSeen {
    // Kept apart from the next field because a gauge can be measured and have nothing to paint, as
    // with a single page of swap.
    bool hasFill;    // measured
    bool fillShown;  // the fill's item is shown
    QColor tint;
    bool hasMark;
    QString spoken;
};
GaugeSeen gaugeOf(QmlHarness& qml, QQuickItem* gauge)
{
    // A missing gauge gives false flags, an invalid colour and no text, so the expectations fail
    // with a message where a null pointer would crash.
    if (!gauge) return {};
    // The fill flag sits inside the "look" object. QObject::property() reads a single property and
    // not a path, so this one goes through a QML expression.
    return {qml.evaluate(gauge, "look.hasFill").toBool(), item(gauge, u"fill"_s)->isVisible(),
            gauge->property("tint").value<QColor>(), item(gauge, u"mark"_s)->isVisible(),
            gauge->property("accessibilityValue").toString()};
}

QColor resolved(const V5DynColor& colour, bool isDark) { return colour.resolved(isDark); }

// Drives each card to an alarming reading: 85 degrees is the first value for "Très chaud", and 470
// / (470 + 30) = 0.94 is past the 0.92 of "Presque plein". Used and free still add up to the
// laptop's 500 Go.
SystemMetrics hotWithSwap()
{
    SystemMetrics m = laptopSample();
    m.thermal.tempAvgC = 85;
    m.thermal.fanRPM = 5'200;
    m.memory.swapUsedBytes = 10'737'418'240;  // 10 Gio
    m.memory.pressureLevel = MemoryMetrics::MemoryPressure::warning;
    m.disk.usedBytes = 470'000'000'000;
    m.disk.freeBytes = 30'000'000'000;
    return m;
}

// The kernel often reports a few pages of swap in use: a gauge far thinner than a pixel.
SystemMetrics pageOfSwap()
{
    SystemMetrics m = laptopSample();
    m.memory.swapUsedBytes = 4'096;
    return m;
}

SystemMetrics zeroDisk()
{
    // The two zeros behave differently. A disk of 0 bytes still shows readings of 0 Go and an
    // empty gauge, while a temperature of 0 means the sensor gave nothing, and its gauge is
    // hidden.
    SystemMetrics m = laptopSample();
    m.disk = {.totalBytes = 0, .usedBytes = 0, .freeBytes = 0};
    m.thermal.tempAvgC = 0;
    return m;
}

struct CardsCase {
    const char* name;
    // Empty stands for a presentation without a sample, which is different from a sample full of
    // zeros.
    std::optional<SystemMetrics> sample;
    bool isDark;
    // Memory.
    QString memoryVerdict, used, memoryTotal;  // empty total: none shown
    // Expected labels in display order. The comparison covers the whole list, so an extra, missing
    // or moved row fails.
    QStringList rows;
    // Thermal.
    QString thermalVerdict, temperature, fan;
    // Also decides whether the gauge and its scale are visible at all. The tint and the spoken
    // value below are compared only when this is true.
    bool temperatureFilled;
    V5DynColor thermalTint;
    QString temperatureSpoken;
    // Storage.
    QString storageVerdict, disk, diskTotal;
    bool diskFilled;
    QString diskSpoken, free;
};

// The rows are filled by position, so a new field in the struct has to be added at the same place
// in each of them. An empty text means that the item must be hidden, and not merely blank.
const CardsCase kCardsCases[] = {
    {"laptop",
     laptopSample(),
     false,
     u"Souple"_s,
     u"8,0 Go"_s,
     u"/ 16 Go"_s,
     {u"Noyau et verrouillée"_s, u"Compressée"_s},
     u"Normal"_s,
     u"45 °C"_s,
     u"1800 tr/min"_s,
     true,
     V5Tokens::ink3,
     u"45 degrés"_s,
     u"Confortable"_s,
     u"300 Go"_s,
     u"occupés sur 500 Go"_s,
     true,
     u"60 pour cent occupés"_s,
     u"200 Go"_s},
    {"hot_with_swap",
     hotWithSwap(),
     true,
     u"Sous tension"_s,
     u"8,0 Go"_s,
     u"/ 16 Go"_s,
     {u"Noyau et verrouillée"_s, u"Compressée"_s, u"Swap"_s},
     u"Très chaud"_s,
     u"85 °C"_s,
     u"5200 tr/min"_s,
     true,
     V5Color::dyn(0xB22622, 0xFF6C61),
     u"85 degrés"_s,
     u"Presque plein"_s,
     u"470 Go"_s,
     u"occupés sur 500 Go"_s,
     true,
     u"94 pour cent occupés"_s,
     u"30 Go"_s},
    {"page_of_swap",
     pageOfSwap(),
     true,
     u"Souple"_s,
     u"8,0 Go"_s,
     u"/ 16 Go"_s,
     {u"Noyau et verrouillée"_s, u"Compressée"_s, u"Swap"_s},
     u"Normal"_s,
     u"45 °C"_s,
     u"1800 tr/min"_s,
     true,
     V5Tokens::ink3,
     u"45 degrés"_s,
     u"Confortable"_s,
     u"300 Go"_s,
     u"occupés sur 500 Go"_s,
     true,
     u"60 pour cent occupés"_s,
     u"200 Go"_s},
    {"zero_disk_cold_sensors",
     zeroDisk(),
     false,
     u"Souple"_s,
     u"8,0 Go"_s,
     u"/ 16 Go"_s,
     {u"Noyau et verrouillée"_s, u"Compressée"_s},
     {},
     u"Capteur non lisible"_s,
     u"1800 tr/min"_s,
     false,
     V5Tokens::ink3,
     u"Non mesuré"_s,
     {},
     u"0 Go"_s,
     u"occupés sur 0 Go"_s,
     false,
     u"Non mesuré"_s,
     u"0 Go"_s},
    {"no_sample_light",
     std::nullopt,
     false,
     {},
     u"Mesure indisponible"_s,
     {},
     {},
     {},
     u"Mesure indisponible"_s,
     u"Mesure indisponible"_s,
     false,
     V5Tokens::ink3,
     u"Non mesuré"_s,
     {},
     u"Mesure indisponible"_s,
     {},
     false,
     u"Non mesuré"_s,
     u"Mesure indisponible"_s},
    {"no_sample_dark",
     std::nullopt,
     true,
     {},
     u"Mesure indisponible"_s,
     {},
     {},
     {},
     u"Mesure indisponible"_s,
     u"Mesure indisponible"_s,
     false,
     V5Tokens::ink3,
     u"Non mesuré"_s,
     {},
     u"Mesure indisponible"_s,
     {},
     false,
     u"Non mesuré"_s,
     u"Mesure indisponible"_s},
};

class V5OverviewGaugeCards : public testing::TestWithParam<CardsCase> {};

TEST_P(V5OverviewGaugeCards, ReadingsGaugesAndSideTexts)
{
    const CardsCase& c = GetParam();
    MotionSetting motion(true);
    V5OverviewPresentation p = connectedWith(scoreOf(90), c.sample.value_or(laptopSample()));
    // The laptop sample only served to build a connected presentation. It is dropped here so that
    // the cards see no measurement.
    if (!c.sample) p.metrics.reset();
    Cards cards(p, c.isDark);
    ASSERT_TRUE(cards.window) << cards.qml.errors().toStdString();

    // Memory.
    QQuickItem* memory = cards.named(u"memory"_s);
    ASSERT_TRUE(memory);
    EXPECT_EQ(text(item(memory, u"title"_s)), u"Mémoire"_s);
    // Visibility and text are checked separately, since an empty verdict left visible would pass a
    // check of the text alone.
    EXPECT_EQ(item(memory, u"verdict"_s)->isVisible(), !c.memoryVerdict.isEmpty());
    EXPECT_EQ(text(item(memory, u"verdict"_s)), c.memoryVerdict);
    EXPECT_EQ(item(memory, u"memoryReading"_s)->property("reading").value<V5OverviewReadingValue>().text, c.used);
    QQuickItem* total = item(memory, u"memoryTotal"_s);
    EXPECT_EQ(total->isVisible(), !c.memoryTotal.isEmpty());
    if (!c.memoryTotal.isEmpty()) {
        EXPECT_EQ(text(total), c.memoryTotal);
        EXPECT_EQ(total->property("color").value<QColor>(), resolved(V5Tokens::ink3, c.isDark));
    }
    QStringList labels;
    for (QQuickItem* row : item(memory, u"memoryBreakdown"_s)->childItems()) {
        const QVariant data = row->property("row");
        // Children without a "row" property are not breakdown rows. Skipping them keeps the
        // collected labels equal to what the card lists.
        if (!data.isValid()) continue;
        const auto entry = data.value<V5OverviewMemoryRowValue>();
        labels << entry.label;
        const GaugeSeen gauge = gaugeOf(cards.qml, item(row, u"memoryGauge"_s));
        EXPECT_TRUE(gauge.hasFill) << "breakdown rows exist only when measured";
        // A few pages of swap make a sliver under half a pixel: measured, but nothing to paint.
        const double fillWidth = item(item(row, u"memoryGauge"_s), u"fill"_s)->width();
        // 4,096 bytes out of 16 Go is a share of about 0.00000024, far below half a pixel on any
        // card here. Such a width has to become exactly 0, while a fill that is painted has to be
        // at least half a pixel wide.
        EXPECT_TRUE(fillWidth == 0 || fillWidth >= 0.5) << "no sliver to paint: " << entry.label.toStdString();
        EXPECT_FALSE(gauge.hasMark);
        EXPECT_EQ(gauge.tint, resolved(V5Color::dyn(0x6D58CE, 0x8D79F2), c.isDark));
        EXPECT_EQ(item(row, u"memoryGauge"_s)->height(), 5);
        EXPECT_EQ(item(row, u"memoryGauge"_s)->property("accessibilityLabel").toString(), entry.label);
    }
    // Compared after the loop, which also catches a breakdown that produced no rows: in that case
    // none of the checks inside the loop would have run.
    EXPECT_EQ(labels, c.rows);
    // The note depends on the swap row and not on the memory verdict: the case with one page of
    // swap is "Souple" and still has it.
    const bool hasSwap = c.rows.contains(u"Swap"_s);
    EXPECT_EQ(item(memory, u"swapNote"_s)->isVisible(), hasSwap);
    EXPECT_FALSE(QmlHarness::showsText(memory, V5OverviewGauges::swapNoteText())) << "closed at first";

    // Thermal.
    QQuickItem* thermal = cards.named(u"thermal"_s);
    ASSERT_TRUE(thermal);
    EXPECT_EQ(text(item(thermal, u"title"_s)), u"Thermique"_s);
    EXPECT_EQ(text(item(thermal, u"verdict"_s)), c.thermalVerdict);
    EXPECT_EQ(item(thermal, u"verdict"_s)->isVisible(), !c.thermalVerdict.isEmpty());
    EXPECT_EQ(item(thermal, u"temperatureReading"_s)->property("reading").value<V5OverviewReadingValue>().text,
              c.temperature);
    EXPECT_EQ(item(thermal, u"fanReading"_s)->property("reading").value<V5OverviewReadingValue>().text, c.fan);
    QQuickItem* temperatureGauge = item(thermal, u"temperatureGauge"_s);
    // Without a temperature the gauge and its scale are not drawn at all, rather than drawn empty.
    EXPECT_EQ(temperatureGauge->isVisible(), c.temperatureFilled);
    EXPECT_EQ(item(thermal, u"temperatureScale"_s)->isVisible(), c.temperatureFilled);
    // The mark at 0.75 stands for 35 + 0.75 * 65 = 83.75 degrees. The property is read even when
    // the gauge is hidden, since it does not depend on the sample.
    EXPECT_DOUBLE_EQ(temperatureGauge->property("threshold").toDouble(), 0.75);
    EXPECT_EQ(temperatureGauge->height(), 8);
    EXPECT_EQ(temperatureGauge->property("accessibilityLabel").toString(), u"Température"_s);
    // Qt Quick reports a child as invisible while its parent is hidden, so the fill and the mark
    // can be judged only when the gauge itself is shown.
    if (c.temperatureFilled) {
        const GaugeSeen heat = gaugeOf(cards.qml, temperatureGauge);
        EXPECT_TRUE(heat.hasFill);
        EXPECT_TRUE(heat.fillShown);
        EXPECT_TRUE(heat.hasMark);
        EXPECT_EQ(heat.tint, resolved(c.thermalTint, c.isDark));
        EXPECT_EQ(heat.spoken, c.temperatureSpoken);

        // The scale: first label at the left edge, last at the right, the three gaps equal.
        QQuickItem* scale = item(thermal, u"temperatureScale"_s);
        QList<QQuickItem*> marks;
        for (QQuickItem* child : scale->childItems())
            if (child->property("text").isValid()) marks << child;
        // Has to hold before the marks are indexed up to 3 below.
        ASSERT_EQ(marks.size(), 4);
        EXPECT_EQ((QStringList{text(marks[0]), text(marks[1]), text(marks[2]), text(marks[3])}),
                  (QStringList{u"35"_s, u"55"_s, u"75"_s, u"100 °C"_s}));
        EXPECT_DOUBLE_EQ(marks[0]->x(), 0);
        EXPECT_NEAR(marks[3]->x() + marks[3]->width(), scale->width(), 0.5);
        // Measures from the right edge of one label to the left edge of the next. The last label
        // is wider than the others, so equal distances between the left edges would not mean equal
        // gaps.
        const auto gap = [&](int i) { return marks[i + 1]->x() - (marks[i]->x() + marks[i]->width()); };
        // Three equal gaps could also be negative, with the labels overlapping. This rules that
        // out.
        EXPECT_GT(gap(0), 0);
        EXPECT_NEAR(gap(0), gap(1), 1);
        EXPECT_NEAR(gap(1), gap(2), 1);
    }

    // Storage.
    QQuickItem* storage = cards.named(u"storage"_s);
    ASSERT_TRUE(storage);
    EXPECT_EQ(text(item(storage, u"title"_s)), u"Stockage"_s);
    EXPECT_EQ(text(item(storage, u"verdict"_s)), c.storageVerdict);
    EXPECT_EQ(item(storage, u"verdict"_s)->isVisible(), !c.storageVerdict.isEmpty());
    EXPECT_EQ(item(storage, u"storageReading"_s)->property("reading").value<V5OverviewReadingValue>().text, c.disk);
    QQuickItem* diskTotal = item(storage, u"storageTotal"_s);
    EXPECT_EQ(diskTotal->isVisible(), !c.diskTotal.isEmpty());
    if (!c.diskTotal.isEmpty()) { EXPECT_EQ(text(diskTotal), c.diskTotal); }
    QQuickItem* diskGauge = item(storage, u"storageGauge"_s);
    const GaugeSeen disk = gaugeOf(cards.qml, diskGauge);
    // Unlike the temperature gauge, this one is drawn even without a measurement: it then keeps
    // its mark and its track position but has no fill.
    EXPECT_EQ(disk.hasFill, c.diskFilled);
    EXPECT_EQ(disk.fillShown, c.diskFilled);
    EXPECT_TRUE(disk.hasMark);
    // The mark is not a verdict edge: the storage verdict changes at 0.80 and 0.92.
    EXPECT_DOUBLE_EQ(diskGauge->property("threshold").toDouble(), 0.9);
    // The storage tint does not follow the verdict. It is the same at 60 % and at 94 %, and also
    // when nothing was measured.
    EXPECT_EQ(disk.tint, resolved(V5Color::dyn(0x6F6A21, 0xB5AD4C), c.isDark));
    EXPECT_EQ(disk.spoken, c.diskSpoken);
    EXPECT_EQ(diskGauge->property("accessibilityLabel").toString(), u"Occupation du disque"_s);
    EXPECT_EQ(item(storage, u"storageFree"_s)->property("reading").value<V5OverviewReadingValue>().text, c.free);
    EXPECT_EQ(item(storage, u"storageFree"_s)->property("label").toString(), u"Disponible"_s);
    EXPECT_EQ(item(storage, u"storageReclaimable"_s)->property("label").toString(), u"Récupérable"_s);
    EXPECT_TRUE(QmlHarness::showsText(storage, u"Analyse non lancée"_s)) << "no category scanned in this fixture";

    for (QQuickItem* card : {memory, thermal, storage}) EXPECT_GE(card->height(), 190);
    // The appearance is part of the file name, next to the case name, so light and dark pictures
    // do not overwrite each other.
    cards.picture(std::string("gauges-") + c.name + (c.isDark ? "-dark.png" : "-light.png"));
    expectNoWarnings(cards.qml);
}

INSTANTIATE_TEST_SUITE_P(Pictures, V5OverviewGaugeCards, testing::ValuesIn(kCardsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A desktop whose sensors give no temperature: the two readings side by side must not read as one unlabelled pair
// of "non lisible". Each sits under its own caption, and the fan says whether the sensors list no fan or could not
// be read at all.
struct SensorsCase {
    const char* name;
    std::optional<double> fanRPM;  // absent: the sensors could not be read; 0: they list no fan
    bool isDark;
    QString fan;
};

// The fan's count and its absence are told apart: 0 means the sensors answered and list no fan, an
// empty value means they did not answer, and 2,400 shows that a fan is still reported when the
// temperature is missing.
const SensorsCase kSensorsCases[] = {
    {"sensors_list_no_fan", 0.0, false, u"Aucun ventilateur"_s},
    {"sensors_list_no_fan_dark", 0.0, true, u"Aucun ventilateur"_s},
    {"sensors_unreadable", std::nullopt, false, u"Capteur non lisible"_s},
    {"fan_but_no_temperature", 2'400.0, true, u"2400 tr/min"_s},
};

class V5OverviewThermalCaptions : public testing::TestWithParam<SensorsCase> {};

TEST_P(V5OverviewThermalCaptions, EachReadingUnderItsOwnCaption)
{
    const SensorsCase& c = GetParam();
    MotionSetting motion(true);
    SystemMetrics sample = laptopSample();
    // Zero is the value for "no temperature", so all the cases here take the path where the gauge
    // and its scale are hidden.
    sample.thermal.tempAvgC = 0;
    sample.thermal.fanRPM = c.fanRPM;
    Cards cards(connectedWith(scoreOf(90), sample), c.isDark);
    ASSERT_TRUE(cards.window) << cards.qml.errors().toStdString();
    QQuickItem* thermal = cards.named(u"thermal"_s);
    ASSERT_TRUE(thermal);

    struct Pair {
        QString caption;
        QQuickItem* label;
        QQuickItem* reading;
    };
    const Pair pairs[] = {
        {u"Température"_s, item(thermal, u"temperatureCaption"_s), item(thermal, u"temperatureReading"_s)},
        {u"Ventilateur"_s, item(thermal, u"fanCaption"_s), item(thermal, u"fanReading"_s)},
    };
    // Kept outside the loop because the two rectangles are compared with each other afterwards.
    // Index 0 is the temperature and index 1 the fan, in the order of the pairs.
    QRectF readings[2];
    for (int i = 0; i < 2; ++i) {
        const Pair& pair = pairs[i];
        SCOPED_TRACE(pair.caption.toStdString());
        // Both pointers are used just below, so a missing item has to end the test here.
        ASSERT_TRUE(pair.label && pair.reading);
        EXPECT_TRUE(pair.label->isVisible());
        EXPECT_EQ(text(pair.label), pair.caption);
        // Scene coordinates are needed because a caption and its reading need not share a parent,
        // and their own x and y would then not be comparable.
        const QRectF label = pair.label->mapRectToScene(pair.label->boundingRect());
        readings[i] = pair.reading->mapRectToScene(pair.reading->boundingRect());
        // Half a pixel of tolerance absorbs fractional positions from the layout.
        EXPECT_LE(label.bottom(), readings[i].top() + 0.5) << "the caption stands above its reading";
        EXPECT_NEAR(label.left(), readings[i].left(), 0.5) << "and starts where it starts";
    }
    EXPECT_EQ(pairs[0].reading->property("reading").value<V5OverviewReadingValue>().text, u"Capteur non lisible"_s);
    EXPECT_EQ(pairs[1].reading->property("reading").value<V5OverviewReadingValue>().text, c.fan);
    for (const char16_t* name : {u"temperatureGauge", u"temperatureScale"}) {
        QQuickItem* part = item(thermal, QString::fromUtf16(name));
        ASSERT_TRUE(part);
        EXPECT_FALSE(part->isVisible()) << "no empty gauge without a temperature";
    }
    EXPECT_GE(readings[1].left(), readings[0].right()) << "the fan reading starts after the temperature's";
    EXPECT_LE(readings[1].right(), thermal->mapRectToScene(thermal->boundingRect()).right())
        << "and stays inside the card";
    cards.picture(std::string("thermal-") + c.name + ".png");
    expectNoWarnings(cards.qml);
}

INSTANTIATE_TEST_SUITE_P(Sensors, V5OverviewThermalCaptions, testing::ValuesIn(kSensorsCases),
                         [](const auto& info) { return std::string(info.param.name); });

class V5OverviewSwapNote : public testing::TestWithParam<bool> {};

TEST_P(V5OverviewSwapNote, ClosedAtFirstOpenedByItsRowAndKeptOpenByANewSample)
{
    const bool isDark = GetParam();
    MotionSetting motion(true);
    // The fixture has to include swap, since the note and its row are hidden without it and there
    // would be nothing to click.
    Cards cards(connectedWith(scoreOf(90), hotWithSwap()), isDark);
    ASSERT_TRUE(cards.window) << cards.qml.errors().toStdString();
    QQuickItem* memory = cards.named(u"memory"_s);
    QQuickItem* toggle = item(memory, u"toggleRow"_s);
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(QmlHarness::showsText(memory, u"Pourquoi le swap apparaît"_s));
    const QString note = V5OverviewGauges::swapNoteText();
    EXPECT_FALSE(QmlHarness::showsText(memory, note));
    // Taken before the click, as the reference for the growth. The implicit height is what the
    // content asks for, so it shows the effect of the note even where a layout imposes the actual
    // height.
    const double closedHeight = memory->implicitHeight();
    cards.picture(std::string("gauges-swap-closed") + (isDark ? "-dark.png" : "-light.png"));

    QTest::mouseClick(cards.window, Qt::LeftButton, {}, centreOf(toggle));
    // Lets the click take effect and the card be laid out again before the text and the height are
    // read.
    cards.settle();
    EXPECT_TRUE(QmlHarness::showsText(memory, note));
    EXPECT_GT(memory->implicitHeight(), closedHeight) << "the card grows with the note";
    cards.picture(std::string("gauges-swap-open") + (isDark ? "-dark.png" : "-light.png"));

    // The next redraw brings new figures: the note the user opened stays open.
    SystemMetrics later = hotWithSwap();
    // Adds 2^30 bytes, which takes the used memory from 8,0 to 9,0 Go.
    later.memory.usedBytes += 1'073'741'824;
    cards.host->setProperty("memory",
                            QVariant::fromValue(V5OverviewMemoryFigures::of(connectedWith(scoreOf(90), later))));
    cards.settle();
    // Confirms that the new figures have reached the card. Otherwise finding the note still open
    // would prove nothing about a new sample.
    EXPECT_TRUE(QmlHarness::showsText(memory, u"9,0"_s));
    EXPECT_TRUE(QmlHarness::showsText(memory, note));
    expectNoWarnings(cards.qml);
}

INSTANTIATE_TEST_SUITE_P(Appearances, V5OverviewSwapNote, testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "dark" : "light"); });

// The memory rows as the card shows them: each row's item and its label and reading text.
struct ShownRow {
    // Used for its identity, to tell whether a row was kept or made again. The scene owns the
    // item, so the pointer must not be followed after its row is gone.
    QQuickItem* item;
    QString label, reading;
};
std::vector<ShownRow> memoryRows(const Cards& cards)
{
    std::vector<ShownRow> rows;
    for (QQuickItem* row : cards.in(u"memory"_s, u"memoryBreakdown"_s)->childItems()) {
        const QVariant data = row->property("row");
        if (!data.isValid()) continue;
        const auto entry = data.value<V5OverviewMemoryRowValue>();
        rows.push_back({row, entry.label, entry.reading.text});
    }
    return rows;
}

TEST(V5OverviewMemoryRows, ANewSampleKeepsTheRowsItemsAndShowsItsValues)
{
    MotionSetting motion(true);
    Cards cards(connectedWith(scoreOf(90), hotWithSwap()), false);
    ASSERT_TRUE(cards.window) << cards.qml.errors().toStdString();
    const std::vector<ShownRow> before = memoryRows(cards);
    ASSERT_GE(before.size(), 2u);

    SystemMetrics later = hotWithSwap();
    // Changes one memory figure and leaves swap in use, so the number of rows stays the same and
    // the rows can be compared one to one.
    later.memory.wiredBytes += 1'073'741'824;
    const V5OverviewMemoryFigures next = V5OverviewMemoryFigures::of(connectedWith(scoreOf(90), later));
    cards.host->setProperty("memory", QVariant::fromValue(next));
    cards.settle();
    const std::vector<ShownRow> after = memoryRows(cards);
    ASSERT_EQ(after.size(), std::size_t(next.rows.size()));
    // Guards the test against passing for nothing: if no reading changed, keeping the items would
    // not show that they can take new values.
    bool changed = false;
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Compares addresses. Rows rebuilt from scratch would be different items even if they
        // showed the same texts.
        EXPECT_EQ(after[i].item, before[i].item) << "row " << i << " made again";
        EXPECT_EQ(after[i].reading, next.rows[int(i)].reading.text);
        changed = changed || after[i].reading != before[i].reading;
    }
    EXPECT_TRUE(changed) << "the sample changed no reading";

    // The swap row goes: one row fewer, the others kept, and no warning while the list shrinks.
    SystemMetrics withoutSwap = later;
    // With no swap in use the breakdown leaves the row out, where it could have shown a 0. The
    // assertion on the sizes confirms that exactly one row goes.
    withoutSwap.memory.swapUsedBytes = 0;
    const V5OverviewMemoryFigures fewer = V5OverviewMemoryFigures::of(connectedWith(scoreOf(90), withoutSwap));
    ASSERT_EQ(fewer.rows.size() + 1, next.rows.size());
    cards.host->setProperty("memory", QVariant::fromValue(fewer));
    cards.settle();
    const std::vector<ShownRow> shrunk = memoryRows(cards);
    ASSERT_EQ(shrunk.size(), std::size_t(fewer.rows.size()));
    for (std::size_t i = 0; i < shrunk.size(); ++i) EXPECT_EQ(shrunk[i].label, fewer.rows[int(i)].label);
    expectNoWarnings(cards.qml);
}

TEST(V5OverviewMemoryRows, ARowOutsideTheListIsEmpty)
{
    const V5OverviewMemoryFigures figures = V5OverviewMemoryFigures::of(connectedWith(scoreOf(90), hotWithSwap()));
    // front() and back() need a list with at least one row.
    ASSERT_FALSE(figures.rows.isEmpty());
    EXPECT_EQ(figures.row(0), figures.rows.front());
    EXPECT_EQ(figures.row(int(figures.rows.size()) - 1), figures.rows.back());
    // The first index past the end and any negative one such as -1 give a default row. A caller
    // has to recognise an empty row, because no error is raised.
    EXPECT_EQ(figures.row(int(figures.rows.size())), V5OverviewMemoryRowValue{});
    EXPECT_EQ(figures.row(-1), V5OverviewMemoryRowValue{});
}

TEST(V5OverviewStorageSlice, AnythingButAStorageSliceGivesAnEmptyCard)
{
    // The card is asked for through a QVariant, so the compiler cannot check what is inside. An
    // empty variant and one holding another slice type must both lead to a card without a title.
    V5OverviewLooks looks;
    EXPECT_EQ(looks.storageCard(QVariant::fromValue(TrancheStockage{connectedWith(scoreOf(90))})).title, u"Stockage"_s);
    EXPECT_TRUE(looks.storageCard(QVariant()).title.isEmpty());
    EXPECT_TRUE(looks.storageCard(QVariant::fromValue(TrancheAssistant{connectedWith(scoreOf(90))})).title.isEmpty());
}

}  // namespace
