#pragma once
// The overview page's frame rules, pure: the presentation of one instant from the agent client, the model's held
// score, the storage categories and the page clock; the four rows of cards for the width offered; the labels and
// hints of the cards that open another page; the spoken announcement of a changed state; and the three slices of
// the presentation through which the battery, storage and assistant cards are made again only when what they show
// changed.

#include "Overview/V5OverviewPresentation.h"
#include "Design/V5/State/V5Destination.h"
#include "Storage/StorageRecords.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>

namespace V5OverviewFrame {

inline constexpr double kRowSpacing = 12;
inline constexpr double kBatteryNarrowBelow = 370;  // a battery column narrower than this draws the narrow card

struct Sources {
    std::optional<SystemMetrics> metrics;  // the agent client's latest sample
    std::optional<HealthScore> score;      // the agent client's latest score
    bool isConnected = false;
    std::optional<HealthScore> scoreTenu;  // the model's held score and the sample behind it
    std::optional<SystemMetrics> mesuresTenues;
    const std::map<StorageCategoryKind, StorageCategory>* categories = nullptr;  // null: none known
    Date now;
    bool hasFullDiskAccess = true;
    bool hasNoBattery = false;                              // the power supplies list no battery: the machine has none
    std::optional<ThermalSensors::SensorPresence> sensors;  // which sensors the machine has; absent: unknown
};

V5OverviewPresentation presentation(const Sources& sources);

// The machine has no battery at all (its power supplies list none), as the overview reads it: whoever states the
// overview's verdict reads the battery here, so that a desktop is never "partial" on one screen and calm on another.
bool hasNoBattery(const SystemRoots& roots);

// The sizes of the re-creatable categories that finished, a missing size counting 0, less what their review
// refuses; absent when none finished.
std::optional<std::int64_t> recoverableBytes(const std::map<StorageCategoryKind, StorageCategory>& categories);

struct Cell {
    double width = 0;
    int rank = 0;  // entrance order, 0...7 in reading order
    friend bool operator==(const Cell&, const Cell&) = default;
};
struct Row {
    std::array<int, 2> spans{};
    bool stacks = false;
    std::array<Cell, 2> cells;
    friend bool operator==(const Row&, const Row&) = default;
};
struct Layout {
    std::array<Row, 4> rows;
    bool batteryIsNarrow = false;
    bool showsBattery = true;
    friend bool operator==(const Layout&, const Layout&) = default;
};
// `available`: the scaffold's column width. A machine without a battery has no battery card: the signature card
// takes the whole first row (spans 12 and 0, the second cell 0 wide).
Layout layout(double available, bool hasNoBattery = false);

// Verdicts that the link labels carry.
std::optional<QString> thermalVerdict(const std::optional<SystemMetrics>& metrics);
std::optional<QString> storageVerdict(const V5OverviewPresentation& p);

QString processorLinkLabel();
QString thermalLinkLabel(const std::optional<QString>& verdict);
QString storageLinkLabel(const std::optional<QString>& verdict);
QString episodeLinkLabel(const std::optional<QString>& windowLabel);
// "Ouvre " and the destination's page title.
QString linkHint(V5Destination destination);

QString announcement(V5OverviewState state);

// Remembers the state last shown; the first one is never announced.
class Announcements {
public:
    // The text to speak for `state`: only when it differs from the previous one seen.
    std::optional<QString> observe(V5OverviewState state);
    void reset() { m_last.reset(); }

private:
    std::optional<V5OverviewState> m_last;
};

// A reading as one line of text: the value, then one space and the unit when there is one; the reason when unknown.
QString readingText(const V5Reading& reading);

// The storage card's own figures, as df gives them: the used share leaves the file system's reserve out (df's
// Use%), and the reserve, neither used nor free, has a figure of its own when it is worth one.
std::optional<double> diskUsedFraction(const V5OverviewPresentation& p);
V5Reading diskFreeReading(const V5OverviewPresentation& p);
V5Reading diskUsedReading(const V5OverviewPresentation& p);
std::optional<V5Reading> diskReservedReading(const V5OverviewPresentation& p);

}  // namespace V5OverviewFrame

// The slices: each equality compares only what its card shows, in the order given, stopping at the first difference.
class TrancheBatterie {
    Q_GADGET
public:
    V5OverviewPresentation p;
    bool etroite = false;
    friend bool operator==(const TrancheBatterie& a, const TrancheBatterie& b);
};

class TrancheStockage {
    Q_GADGET
public:
    V5OverviewPresentation p;
    friend bool operator==(const TrancheStockage& a, const TrancheStockage& b);
};

class TrancheAssistant {
    Q_GADGET
public:
    V5OverviewPresentation p;
    friend bool operator==(const TrancheAssistant& a, const TrancheAssistant& b);
};
