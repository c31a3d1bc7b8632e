/*
 * Gives each payload shape its JSON keys through its own describe overload; the two shapes share
 * no key, so neither reads as the other. The builder starts every name with its index, which keeps
 * names distinct.
 */
#include "CacheSample.h"

#include "Json/JsonCodec.h"

namespace StrictJson {
template <Record<CacheSample> R, class V> void describe(R& r, V& v)
{
    v("names", r.names);
    v("sizeBytes", r.sizeBytes);
    v("scannedAt", r.scannedAt);
}
template <Record<CacheSampleV0> R, class V> void describe(R& r, V& v) { v("count", r.count); }
}  // namespace StrictJson

ORVANEL_JSON_CODEC(CacheSample)
ORVANEL_JSON_CODEC(CacheSampleV0)

CacheSample makeCacheSample(int count, int length, double sizeBytes, Date scannedAt)
{
    CacheSample sample{.sizeBytes = sizeBytes, .scannedAt = scannedAt};
    for (int i = 0; i < count; ++i)
        sample.names.push_back(std::to_string(i) + std::string(static_cast<std::size_t>(length), 'x'));
    return sample;
}
