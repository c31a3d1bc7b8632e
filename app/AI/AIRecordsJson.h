/*
 * Converts conversation records between their QString form and UTF-8 mirrors, and describes those
 * mirrors to the strict JSON layer. Encoding goes from the record through utf8 and toText to a
 * mirror, then through describe; decoding comes back through qt and fromText. The member names
 * given in the describe functions are the written format: renaming one makes texts written earlier
 * unreadable.
 */
#pragma once
// Text mirrors of the conversation records for the strict JSON layer, which codes UTF-8 std::string fields; the
// records themselves hold QString. Only the records' implementation files include this header.

#include "AIMessage.h"
#include "AISession.h"
#include "CitedMetric.h"

#include "Date.h"
#include "Json/JsonCodec.h"

#include <optional>
#include <string>
#include <vector>

namespace AIRecordsJson {

struct CitedMetricText {
    std::string label;
    std::string value;
};

struct AIMessageText {
    std::string id;
    std::string sessionID;
    // The raw word, not the enum: an unknown one passes the JSON layer and is refused afterwards
    // by decodeAIMessage.
    std::string role;
    std::string content;
    Date createdAt;
    bool isAlert = false;
    std::vector<CitedMetricText> citations;
};

struct AISessionText {
    std::string id;
    Date startedAt;
    std::optional<std::string> title;
};

// QString holds UTF-16, so an unpaired surrogate does not survive the trip through UTF-8 and back.
inline std::string utf8(const QString& text) { return text.toStdString(); }
inline QString qt(const std::string& text) { return QString::fromStdString(text); }

inline CitedMetricText toText(const CitedMetric& m) { return {utf8(m.label), utf8(m.value)}; }
inline CitedMetric fromText(const CitedMetricText& m) { return {qt(m.label), qt(m.value)}; }

inline std::vector<CitedMetricText> toText(const std::vector<CitedMetric>& metrics)
{
    std::vector<CitedMetricText> texts;
    texts.reserve(metrics.size());
    for (const CitedMetric& m : metrics) texts.push_back(toText(m));
    return texts;
}

inline std::vector<CitedMetric> fromText(const std::vector<CitedMetricText>& texts)
{
    std::vector<CitedMetric> metrics;
    metrics.reserve(texts.size());
    for (const CitedMetricText& t : texts) metrics.push_back(fromText(t));
    return metrics;
}

}  // namespace AIRecordsJson

namespace StrictJson {

// The constraint on R ties each overload to one mirror type, which keeps the three templates
// apart.
template <Record<AIRecordsJson::CitedMetricText> R, class V> void describe(R& r, V& v)
{
    v("label", r.label);
    v("value", r.value);
}

template <Record<AIRecordsJson::AIMessageText> R, class V> void describe(R& r, V& v)
{
    v("id", r.id);
    v("sessionID", r.sessionID);
    v("role", r.role);
    v("content", r.content);
    v("createdAt", r.createdAt);
    v("isAlert", r.isAlert);
    v("citations", r.citations);
}

template <Record<AIRecordsJson::AISessionText> R, class V> void describe(R& r, V& v)
{
    v("id", r.id);
    v("startedAt", r.startedAt);
    v("title", r.title);
}

}  // namespace StrictJson
