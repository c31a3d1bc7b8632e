#pragma once
// One measured fact a page cites to the assistant: a French label and its value as the page writes it.
// Keyed lists treat two citations with one label as the same item; equality still compares both texts.

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CitedMetric {
    QString label;
    QString value;

    const QString& id() const { return label; }
    friend bool operator==(const CitedMetric&, const CitedMetric&) = default;
};

// JSON object {"label": ..., "value": ...}, both required text members. Encoding gives nothing only when the
// writer fails; decoding gives nothing for anything but that shape (an array fails as a whole).
std::optional<std::string> encodeJson(const CitedMetric& metric);
std::optional<std::string> encodeJson(const std::vector<CitedMetric>& metrics);
std::optional<CitedMetric> decodeCitedMetric(std::string_view json);
std::optional<std::vector<CitedMetric>> decodeCitations(std::string_view json);
