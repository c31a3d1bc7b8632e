#include "Network/NetworkPageRules.h"

#include "Design/Lumeno.h"
#include "Design/OrvanelFormat.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace NetworkPageRules {

LinkIndicator linkIndicator(bool isOnline)
{
    if (isOnline) return {u"Wi-Fi connecté"_s, OrvanelColors::vCOk, OrvanelColors::vCOk};
    return {u"Hors ligne"_s, OrvanelColors::vCText2, OrvanelColors::vCMuted};
}

DetailSwitch detailSwitch(bool expertMode)
{
    if (expertMode) return {u"checkmark.circle.fill"_s, OrvanelColors::vCAccent, true};
    return {u"circle"_s, OrvanelColors::vCMuted, false};
}

QList<Card> cards(bool expertMode)
{
    if (expertMode) return {Card::link, Card::throughput, Card::expertTable};
    return {Card::link, Card::throughput, Card::narrative, Card::connectionsByApplication};
}

void ThroughputHistory::record(double uploadBytesPerSec, double downloadBytesPerSec)
{
    upload.removeFirst();
    upload.append(uploadBytesPerSec);
    download.removeFirst();
    download.append(downloadBytesPerSec);
}

double ThroughputHistory::scale() const
{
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

double barWidth(double chartWidth) { return std::max(chartWidth / static_cast<double>(kHistorySlots) * 0.5 - 1, 0.0); }

double barHeight(double value, double scale, double chartHeight) { return std::max(chartHeight * value / scale, 2.0); }

}  // namespace NetworkPageRules
