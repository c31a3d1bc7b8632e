/*
 * Converts citations to and from JSON by way of the text records in AIRecordsJson, with StrictJson
 * encoding and decoding; a failed step comes back as an empty optional.
 */
#include "CitedMetric.h"

#include "AIRecordsJson.h"

#include "Json/JsonCodec.h"

std::optional<std::string> encodeJson(const CitedMetric& metric)
{
    return StrictJson::encode(AIRecordsJson::toText(metric));
}

std::optional<std::string> encodeJson(const std::vector<CitedMetric>& metrics)
{
    return StrictJson::encode(AIRecordsJson::toText(metrics));
}

std::optional<CitedMetric> decodeCitedMetric(std::string_view json)
{
    const auto text = StrictJson::decode<AIRecordsJson::CitedMetricText>(json);
    if (!text) return std::nullopt;
    return AIRecordsJson::fromText(*text);
}

std::optional<std::vector<CitedMetric>> decodeCitations(std::string_view json)
{
    const auto texts = StrictJson::decode<std::vector<AIRecordsJson::CitedMetricText>>(json);
    // Tests the optional, not the list: a decoded list without items is still a result.
    if (!texts) return std::nullopt;
    return AIRecordsJson::fromText(*texts);
}
