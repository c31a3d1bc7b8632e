/*
 * Pairs the fields of the six records exchanged by agent and application with their JSON keys,
 * then names a codec for each record. All but AlertThresholds, which is a single set of limits,
 * also get one for a vector. The key strings are the contract between both sides, so a key has to
 * change on both at once.
 */
#include "TransferRecords.h"

#include "Json/JsonCodec.h"

#include <vector>

namespace StrictJson {
template <Record<DailyMetricAggregate> R, class V> void describe(R& r, V& v)
{
    v("day", r.day);
    v("cpuAvg", r.cpuAvg);
    v("cpuMax", r.cpuMax);
    v("ramAvg", r.ramAvg);
    v("ramMax", r.ramMax);
    v("scoreAvg", r.scoreAvg);
    v("sampleCount", r.sampleCount);
    v("diskFreeBytes", r.diskFreeBytes);
    v("diskTotalBytes", r.diskTotalBytes);
    v("netDownBytesPerSec", r.netDownBytesPerSec);
    v("netUpBytesPerSec", r.netUpBytesPerSec);
    v("batteryAvg", r.batteryAvg);
    v("gpuAvg", r.gpuAvg);
    v("tempAvgC", r.tempAvgC);
    v("tempMaxC", r.tempMaxC);
}

template <Record<ProcSample> R, class V> void describe(R& r, V& v)
{
    v("name", r.name);
    v("cpu", r.cpu);
    v("ramBytes", r.ramBytes);
}

template <Record<TopProcessRecord> R, class V> void describe(R& r, V& v)
{
    // The id() accessor has no key of its own, because it returns this name.
    v("name", r.name);
    v("avgCpu", r.avgCpu);
    v("avgRamBytes", r.avgRamBytes);
    v("cpuMax", r.cpuMax);
    v("sampleCount", r.sampleCount);
}

template <Record<AppRecord> R, class V> void describe(R& r, V& v)
{
    v("bundleID", r.bundleID);
    v("name", r.name);
    v("path", r.path);
    v("sizeBytes", r.sizeBytes);
    v("version", r.version);
    // The one optional field among these records; the others always hold a value, if only their
    // default.
    v("lastUsed", r.lastUsed);
    v("updatedAt", r.updatedAt);
    v("packages", r.packages);
}

template <Record<AIAlertRecord> R, class V> void describe(R& r, V& v)
{
    v("id", r.id);
    v("text", r.text);
    v("severity", r.severity);
    v("thresholdKind", r.thresholdKind);
    // A UnixSeconds, not a Date: its raw number has another origin than day or updatedAt, so it
    // must be converted before it is compared with them.
    v("timestamp", r.timestamp);
}

template <Record<AlertThresholds> R, class V> void describe(R& r, V& v)
{
    v("temperatureCriticalC", r.temperatureCriticalC);
    v("diskFreeWarningPercent", r.diskFreeWarningPercent);
}
}  // namespace StrictJson

ORVANEL_JSON_CODEC(DailyMetricAggregate)
ORVANEL_JSON_CODEC(std::vector<DailyMetricAggregate>)
ORVANEL_JSON_CODEC(ProcSample)
ORVANEL_JSON_CODEC(std::vector<ProcSample>)
ORVANEL_JSON_CODEC(TopProcessRecord)
ORVANEL_JSON_CODEC(std::vector<TopProcessRecord>)
ORVANEL_JSON_CODEC(AppRecord)
ORVANEL_JSON_CODEC(std::vector<AppRecord>)
ORVANEL_JSON_CODEC(AIAlertRecord)
ORVANEL_JSON_CODEC(std::vector<AIAlertRecord>)
ORVANEL_JSON_CODEC(AlertThresholds)
