#pragma once
// The disk rule of the storage page as rules: one band of its families tier, the geometry of its tiers for a
// width W (used part, boundary, recoverable bracket and its label, band widths and fades), the legend's adaptive
// columns, the hover focus protocol, the detail box's place and rows, the two notes and every accessibility text.
// Pure: the views only place what these give.

#include "Design/V5/V5Color.h"
#include "Design/V5/V5LoadProgress.h"
#include "Storage/StorageRecords.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class V5StorageBand {
    Q_GADGET
public:
    enum class Kind { named, unnamed };

    QString id;  // unique in its list; the hover focus holds it
    QString label;
    std::vector<StorageFamilyPart> parts;  // in the page's order
    std::vector<StorageKindTally> kinds;
    std::int64_t bytes = 0;                  // every size shown for the band
    std::optional<std::int64_t> drawnBytes;  // when present, sets the width instead of `bytes`
    Kind kind = Kind::named;
    std::optional<V5Tone> tone;  // absent: ink3
    int rang = 0;                // position of a named band in the list

    friend bool operator==(const V5StorageBand&, const V5StorageBand&) = default;
};

// One line of the detail box: a name and its size text.
struct V5StorageBoxRow {
    QString name;
    QString size;
    friend bool operator==(const V5StorageBoxRow&, const V5StorageBoxRow&) = default;
};

// What the detail box shows for one band.
struct V5StorageBoxContent {
    QString title;
    QString size;
    std::optional<QString> text;         // the unnamed text or the one-piece sentence
    std::vector<V5StorageBoxRow> kinds;  // at most four tallies
    bool showsPartsHeader = false;       // "Principaux dossiers" above the parts
    std::vector<V5StorageBoxRow> parts;  // three under the tallies, else six
    std::optional<QString> moreParts;    // "et 2 autres"
    friend bool operator==(const V5StorageBoxContent&, const V5StorageBoxContent&) = default;
};

namespace V5StorageRuleLayout {

inline constexpr double kDiskHeight = 34;
inline constexpr double kFamiliesHeight = 20;
inline constexpr double kBracketHeight = 36;
inline constexpr double kCaptionHeight = 17;
inline constexpr double kCaptionGap = 3;
inline constexpr double kTiersHeight = kDiskHeight + kBracketHeight + kFamiliesHeight + 2 * kCaptionHeight;  // 124
inline constexpr double kFamiliesTop = 2 * (kCaptionHeight + kCaptionGap) + kDiskHeight + kBracketHeight;    // 110
inline constexpr double kBracketMinimum = 14;
inline constexpr double kBracketLabelDrop = 21;
inline constexpr double kBoxWidth = 260;
inline constexpr double kBoxHeightAtFirst = 150;
inline constexpr double kLegendMinimumColumn = 224;
inline constexpr double kLegendColumnGap = 12;
inline constexpr double kDimmed = 0.35;
inline constexpr double kFocusSeconds = 0.15;
inline constexpr char16_t kRuleSpace[] = u"v5-storage-rule";
inline constexpr std::uint32_t kAccentLight = 0x6F6A21;
inline constexpr std::uint32_t kAccentDark = 0xB5AD4C;

// W × used ÷ total within 0...W: the used part's width and the boundary's x. 0 for a total not above 0 or a
// result that is negative or not a number.
double usedWidth(double width, std::int64_t used, std::int64_t total);

struct Bracket {
    double start = 0;
    double width = 0;
    double labelX = 0;  // the label's frame
    double labelWidth = 0;
    bool labelTrailing = false;  // true: it ends under the bracket's right end
    friend bool operator==(const Bracket&, const Bracket&) = default;
};
// Absent (empty tier) unless recoverable and total are both above 0.
std::optional<Bracket> bracket(double width, std::int64_t used, std::int64_t recoverable, std::int64_t total);
QString bracketLabel(std::int64_t recoverable, bool isPartial);
QString bracketAccessibilityLabel(std::int64_t recoverable);

// One width per band, in list order: W × (drawnBytes or bytes) ÷ total within 0...W; all 0 for a total below 1.
std::vector<double> bandWidths(double width, const std::vector<V5StorageBand>& bands, std::int64_t total);
// max(1 − 0.09 × rang, 0.46).
double bandOpacity(int rang);
// 0.35 while another band holds the focus, else 1.
double segmentFocusOpacity(const std::optional<QString>& focus, const QString& id);

struct LegendGrid {
    int columns = 1;
    double columnWidth = 0;
    friend bool operator==(const LegendGrid&, const LegendGrid&) = default;
};
// As many columns of at least 224 points, 12 apart, as the width holds (at least one), sharing it equally.
LegendGrid legendGrid(double width);

// The first band named by the focus; none for an empty focus or one that names no band.
const V5StorageBand* hoveredBand(const std::vector<V5StorageBand>& bands, const std::optional<QString>& focus);
// Leaving a band clears the focus only while it still names that band.
std::optional<QString> focusAfterLeave(const std::optional<QString>& focus, const QString& id);

// The detail box's top-left corner: centred on the pointer, inside the rule, its bottom 6 points above y 104.
QPointF boxOrigin(double width, double hoverX, double boxHeight);
V5StorageBoxContent boxContent(const V5StorageBand& band);
QString fileKindLabel(StorageFileKind kind);

std::optional<QString> unnamedNote(const std::vector<V5StorageBand>& bands);
std::optional<QString> overlapNote(const std::vector<V5StorageBand>& bands);
// The blocks the file system keeps for its administrator are neither used nor free: the rule draws used then free
// and names the reserve in words, when it is half a gigabyte or more.
std::optional<QString> reserveNote(std::int64_t reservedBytes);
// The long-load panel's title while the families are measured.
QString progressTitle(const V5LoadProgress& progress);
QString progressDetail();

QString diskAccessibilityLabel(std::int64_t used, std::int64_t free);
QString segmentAccessibilityLabel(const V5StorageBand& band);

}  // namespace V5StorageRuleLayout

// The detail box's measured height as it travels up: a newer value replaces the last one only when above 0.
namespace V5HoverBoxHeight {
inline constexpr double kDefault = 150;
double combine(double current, double next);
}  // namespace V5HoverBoxHeight

Q_DECLARE_METATYPE(V5StorageBand)
