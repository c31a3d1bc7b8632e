/*
 * Holds the display decisions of a network page: which cards appear, how the link is named and
 * coloured, and how signal and throughput become bars. A signal reading passes through
 * signalLevel, whose 0 to 4 result feeds the label, its colour and the bars. A throughput sample
 * passes through observe, which records it in the history; scale then gives the largest value
 * there, against which barHeight draws each bar. Apart from the recorder's last upload value and
 * the history handed to it, the results depend on the arguments alone.
 */
#include "Network/NetworkPageRules.h"

#include "Design/Lumeno.h"
#include "Design/OrvanelFormat.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace NetworkPageRules {

LinkIndicator linkIndicator(bool isOnline, NetworkLocalInfo::Link link)
{
    if (isOnline) {
        // Without a named link the text is only "Connecté", as linkName would otherwise give "—
        // connecté" or the contradictory "Non connecté connecté".
        const bool named = link != NetworkLocalInfo::Link::unknown && link != NetworkLocalInfo::Link::none;
        return {named ? linkName(link) + u" connecté"_s : u"Connecté"_s, OrvanelColors::vCOk, OrvanelColors::vCOk};
    }
    return {u"Hors ligne"_s, OrvanelColors::vCText2, OrvanelColors::vCMuted};
}

DetailSwitch detailSwitch(bool expertMode)
{
    if (expertMode) return {u"checkmark.circle.fill"_s, OrvanelColors::vCAccent, true};
    return {u"circle"_s, OrvanelColors::vCMuted, false};
}

QList<Card> cards(bool expertMode)
{
    // Expert mode replaces the two plain-language cards with the table; the first two cards stay
    // in both modes.
    if (expertMode) return {Card::link, Card::throughput, Card::expertTable};
    return {Card::link, Card::throughput, Card::narrative, Card::connectionsByApplication};
}

QString linkName(NetworkLocalInfo::Link link)
{
    using Link = NetworkLocalInfo::Link;
    switch (link) {
    case Link::unknown: break;
    case Link::none: return u"Non connecté"_s;
    case Link::ethernet: return u"Ethernet"_s;
    case Link::wifi: return u"Wi-Fi"_s;
    case Link::usb: return u"Lien USB"_s;
    case Link::mobile: return u"Réseau mobile"_s;
    case Link::other: return u"Réseau local"_s;
    }
    return u"—"_s;
}

QString shownLinkName(const QString& name, NetworkLocalInfo::Link link, bool throughVPN)
{
    if (!throughVPN) return name;
    using Link = NetworkLocalInfo::Link;
    // With no physical link identified, the name adds nothing, so "VPN" stands alone rather than
    // "VPN · —".
    if (link == Link::none || link == Link::unknown) return u"VPN"_s;
    return u"VPN · "_s + name;
}

QString linkSymbol(const NetworkLocalInfo& info)
{
    // The VPN is tested first, so a Wi-Fi link under a VPN shows the shield.
    if (info.throughVPN) return u"lock.shield"_s;
    return info.link == NetworkLocalInfo::Link::wifi ? u"wifi"_s : u"network"_s;
}

int signalLevel(int rssi)
{
    // Zero means no reading and must be caught first, or the next test would rate it 4. The bounds
    // are inclusive: -67 gives 3, -68 gives 2.
    if (rssi == 0) return 0;
    if (rssi >= -55) return 4;
    if (rssi >= -67) return 3;
    if (rssi >= -75) return 2;
    return 1;
}

QString signalLabel(int level)
{
    switch (level) {
    case 4: return u"Excellent"_s;
    case 3: return u"Bon"_s;
    case 2: return u"Moyen"_s;
    case 1: return u"Faible"_s;
    default: return u"—"_s;
    }
}

std::uint32_t signalLabelColor(int level)
{
    switch (level) {
    case 4:
    case 3: return OrvanelColors::vCOk;
    case 2: return OrvanelColors::vCWarn;
    case 1: return OrvanelColors::vCCrit;
    default: return OrvanelColors::vCMuted;
    }
}

QList<SignalBar> signalBars(int level)
{
    QList<SignalBar> bars;
    // The bars are 9, 14, 19 and 24 high. Lit bars all take the colour of the level: at level 2
    // the first two are in the warning colour and the others in the border colour.
    for (int i = 1; i <= 4; ++i)
        bars.push_back(
            SignalBar{.height = 5.0 * i + 4, .color = i <= level ? signalLabelColor(level) : OrvanelColors::vCBorder});
    return bars;
}

bool showsSignal(NetworkLocalInfo::Link link)
{
    using Link = NetworkLocalInfo::Link;
    // An unknown link counts as one that may have a signal, so the signal is hidden only for a
    // link known to have none.
    return link == Link::wifi || link == Link::mobile || link == Link::unknown;
}

void ThroughputHistory::record(double uploadBytesPerSec, double downloadBytesPerSec)
{
    // Dropping the oldest value before adding the newest keeps both lists at a constant length.
    // They must not be empty on entry, as removeFirst needs an element.
    upload.removeFirst();
    upload.append(uploadBytesPerSec);
    download.removeFirst();
    download.append(downloadBytesPerSec);
}

double ThroughputHistory::scale() const
{
    // Starting at 1 keeps the scale above zero, so barHeight can divide by it even when the
    // history holds only zeros. Both directions share this scale.
    double largest = 1;
    for (const double v : upload) largest = std::max(largest, v);
    for (const double v : download) largest = std::max(largest, v);
    return largest;
}

bool ThroughputRecorder::observe(const std::optional<NetworkMetrics>& sample, ThroughputHistory& history)
{
    const std::optional<double> upload =
        sample ? std::optional<double>(sample->uploadBytesPerSec) : std::optional<double>();
    if (upload == m_upload) return false;
    // Stored even when there is no sample, so a gap is remembered: 100, nothing, 100 records both
    // values, whereas 100 twice in a row records one.
    m_upload = upload;
    if (!sample) return false;
    history.record(sample->uploadBytesPerSec, sample->downloadBytesPerSec);
    return true;
}

QString uploadText(const std::optional<NetworkMetrics>& sample)
{
    return u"↑ "_s + OrvanelFormat::throughput(sample ? sample->uploadBytesPerSec : 0);
}

QString downloadText(const std::optional<NetworkMetrics>& sample)
{
    return u"↓ "_s + OrvanelFormat::throughput(sample ? sample->downloadBytesPerSec : 0);
}

// A bar takes half its slot less 1: a slot 10 wide gives 4, and a slot of 2 or less gives 0, never
// a negative width.
double barWidth(double chartWidth) { return std::max(chartWidth / static_cast<double>(kHistorySlots) * 0.5 - 1, 0.0); }

// The floor of 2 keeps an idle moment visible. In a chart 40 high with a scale of 200, a value of
// 50 gives 10 and a value of 0 gives 2.
double barHeight(double value, double scale, double chartHeight) { return std::max(chartHeight * value / scale, 2.0); }

}  // namespace NetworkPageRules
