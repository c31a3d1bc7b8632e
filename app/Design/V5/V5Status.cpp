/*
 * Keeps the attributes of each status in one constant table, which the lookup functions read by
 * using the enum value as an index. Parsing goes the other way, comparing names row by row. The
 * badge text and hairline helpers hold no state either.
 */
#include "V5Status.h"

using namespace Qt::StringLiterals;

namespace {
struct StatusRow {
    QStringView name;
    QStringView label;
    V5Icon icon;
    QStringView knockout;
    V5Tone tone;
};
// Each pair is the light value, then the dark one. Amber, blue and grey serve several statuses, so
// a colour alone does not identify a status; the icon does.
constexpr V5Tone kGreen{0x006744, 0x51D79C};
constexpr V5Tone kAmber{0xDD8A13, 0xF3A627};
constexpr V5Tone kRed{0xB22622, 0xFF6C61};
constexpr V5Tone kBlue{0x229BC2, 0x48C4EB};
constexpr V5Tone kViolet{0x6D58CE, 0x8D79F2};
constexpr V5Tone kGrey{0x5E636C, 0xB0B5BF};  // the pair of the ink2 token

// Rows must stand in the order of V5Status, since row() does not look at the name: critical has
// value 2 and takes the third row. A new status needs its row at the matching position, and an
// entry in kAllV5Statuses to be parsed.
constexpr std::array<StatusRow, 10> kStatuses{{
    {u"ok", u"Nominal", V5Icon::statusOK, u"checkmark", kGreen},
    {u"warning", u"À vérifier", V5Icon::statusWarning, u"exclamationmark", kAmber},
    {u"critical", u"Critique", V5Icon::statusCritical, u"exclamationmark", kRed},
    {u"info", u"Information", V5Icon::statusInfo, u"info", kBlue},
    {u"partial", u"Mesure partielle", V5Icon::statusPartial, u"circle.lefthalf.filled", kViolet},
    {u"unknown", u"Non mesuré", V5Icon::statusUnknown, u"questionmark", kGrey},
    {u"stale", u"Donnée ancienne", V5Icon::statusStale, u"clock", kGrey},
    {u"progress", u"Mesure en cours", V5Icon::statusProgress, u"arrow.clockwise", kBlue},
    {u"locked", u"Accès refusé", V5Icon::statusLocked, u"lock.fill", kAmber},
    {u"suspended", u"Suspendu", V5Icon::statusSuspended, u"pause.fill", kGrey},
}};

const StatusRow& row(V5Status status) { return kStatuses[std::size_t(status)]; }
}  // namespace

QString toString(V5Status status) { return row(status).name.toString(); }

std::optional<V5Status> v5StatusFromString(QStringView raw)
{
    // Reads the same names as toString(), so a written status reads back as itself; empty text
    // matches no row.
    for (const V5Status candidate : kAllV5Statuses)
        if (row(candidate).name == raw) return candidate;
    return std::nullopt;
}

QString accessibilityLabel(V5Status status) { return row(status).label.toString(); }
V5Icon icon(V5Status status) { return row(status).icon; }
QString knockoutSymbol(V5Status status) { return row(status).knockout.toString(); }
V5Tone tone(V5Status status) { return row(status).tone; }

namespace V5StatusBadgeText {
QString accessibilityLabel(V5Status status, const QString& text)
{
    return ::accessibilityLabel(status) + u" : "_s + text;
}
}  // namespace V5StatusBadgeText

namespace V5StatusMetrics {
// A ratio of 1.25 gives 0.8. Zero, negative and NaN ratios all fail the test and give 0.5.
double hairline(double devicePixelRatio) { return devicePixelRatio > 0 ? 1.0 / devicePixelRatio : 0.5; }
double mainScreenHairline(std::optional<double> mainScreenRatio) { return hairline(mainScreenRatio.value_or(2.0)); }
}  // namespace V5StatusMetrics
