#pragma once
// What the network page decides apart from its connection cards: the top bar's texts, link indicator and detail
// switch, the cards it shows and in which order, and the throughput card's history, header and chart. Pure over
// their arguments; colours are the first-generation content palette (OrvanelColors).

#include "Network/NetworkLinkProbes.h"
#include "SystemMetrics.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace NetworkPageRules {

inline const QString kTitle = QStringLiteral("Réseau");
inline const QString kSubtitle = QStringLiteral("Ton trafic, ce qui parle dehors, et la qualité de ton lien.");
inline const QString kLoaderCaption = QStringLiteral("Analyse du trafic réseau en cours…");
inline const QString kDetailLabel = QStringLiteral("Complet");

// The top bar's link indicator: the path status, with the kind of link once the probe has read it ("Ethernet
// connecté"); "Connecté" while it is unknown.
struct LinkIndicator {
    QString label;
    std::uint32_t labelColor = 0;
    std::uint32_t dotColor = 0;
    friend bool operator==(const LinkIndicator&, const LinkIndicator&) = default;
};
LinkIndicator linkIndicator(bool isOnline, NetworkLocalInfo::Link link = NetworkLocalInfo::Link::unknown);

// The detail switch "Complet": its symbol, the colour of symbol and word, and whether it sits on the accent at
// 10 % (only while on).
struct DetailSwitch {
    QString symbol;
    std::uint32_t color = 0;
    bool tinted = false;
    friend bool operator==(const DetailSwitch&, const DetailSwitch&) = default;
};
DetailSwitch detailSwitch(bool expertMode);

// The cards of the page's column, top to bottom.
enum class Card { link, throughput, narrative, connectionsByApplication, expertTable };
QList<Card> cards(bool expertMode);

// ---- Link card ------------------------------------------------------------------------------------------------

inline const QString kLinkTitle = QStringLiteral("Connexion");

// The name of a kind of link: "Ethernet", "Wi-Fi", "Lien USB", "Réseau mobile", "Réseau local" for another
// physical link, "Non connecté" without one, "—" before the probe ran.
QString linkName(NetworkLocalInfo::Link link);
// The name the card shows: `name` (the Wi-Fi network's or the kind's), after "VPN · " when a VPN is in front; "VPN"
// alone when a VPN carries the traffic and no physical link is known.
QString shownLinkName(const QString& name, NetworkLocalInfo::Link link, bool throughVPN);
// The card's symbol: the shield with a VPN in front, the Wi-Fi waves on Wi-Fi, the network otherwise.
QString linkSymbol(const NetworkLocalInfo& info);

// The signal level 0-4 of a received signal strength in dBm: 0 for no reading (0), 4 from -55 up (any positive
// value too), 3 from -67, 2 from -75, 1 below.
int signalLevel(int rssi);
// "Excellent", "Bon", "Moyen", "Faible"; "—" for any other level.
QString signalLabel(int level);
std::uint32_t signalLabelColor(int level);

struct SignalBar {
    double height = 0;  // 9, 14, 19 and 24 points, left to right
    std::uint32_t color = 0;
    friend bool operator==(const SignalBar&, const SignalBar&) = default;
};
// The four bars, lit in the label's colour up to the level, the others in the border colour.
QList<SignalBar> signalBars(int level);
// Whether the link card shows the signal bars and their label: not for a link known to have no radio signal
// (Ethernet, USB, another local link, none).
bool showsSignal(NetworkLocalInfo::Link link);

// ---- Throughput -----------------------------------------------------------------------------------------------

inline constexpr qsizetype kHistorySlots = 30;  // about a minute of the agent's 2-second samples
inline constexpr double kChartHeight = 56;
inline const QString kThroughputTitle = QStringLiteral("Débit temps réel · 60s");
inline const QString kUploadLegend = QStringLiteral("Envoi");
inline const QString kDownloadLegend = QStringLiteral("Réception");

// Both rates of the last 30 recorded samples, oldest first; each always holds 30 values.
struct ThroughputHistory {
    QList<double> upload = QList<double>(kHistorySlots, 0.0);
    QList<double> download = QList<double>(kHistorySlots, 0.0);

    // Drops the oldest value of each and appends the new ones.
    void record(double uploadBytesPerSec, double downloadBytesPerSec);
    // The largest value of both histories, at least 1.
    double scale() const;
    friend bool operator==(const ThroughputHistory&, const ThroughputHistory&) = default;
};

// Follows the upload rate of the agent client's latest sample and records a sample only when that rate changes:
// not for the value found at the start, not for a sample whose upload equals the last one seen (whatever its
// download), never for an absent sample. Absent then present counts as a change.
class ThroughputRecorder {
public:
    explicit ThroughputRecorder(const std::optional<NetworkMetrics>& atStart)
        : m_upload(atStart ? std::optional<double>(atStart->uploadBytesPerSec) : std::nullopt)
    {}
    // True when `sample` was recorded into `history`.
    bool observe(const std::optional<NetworkMetrics>& sample, ThroughputHistory& history);

private:
    std::optional<double> m_upload;  // the value last seen; absent while no sample is published
};

// "↑ 0 B/s" and "↓ 0 B/s" of the sample's rates; 0 without a sample.
QString uploadText(const std::optional<NetworkMetrics>& sample);
QString downloadText(const std::optional<NetworkMetrics>& sample);

// Each of a slot's two bars in a chart `chartWidth` wide: (W / 30) x 0.5 - 1, never below 0.
double barWidth(double chartWidth);
// A bar's height for a value against the scale: its share of the chart's height, at least a 2-point stub.
double barHeight(double value, double scale, double chartHeight = kChartHeight);

}  // namespace NetworkPageRules
