#pragma once
// A property list's whole value tree, read with libplist from its XML or binary form. Startup jobs, bundle
// information lists and the extension registry are all read through here, so every reader shares one size cap and
// one idea of what a well-formed list is: every text and key valid UTF-8, at most kMaxDepth containers deep.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class PlistValue {
public:
    using Array = std::vector<PlistValue>;
    using Dictionary = std::vector<std::pair<std::string, PlistValue>>;  // keys in the order the list gives them
    struct Date {
        double secondsSince2001 = 0;
        friend bool operator==(const Date&, const Date&) = default;
    };
    struct Data {
        std::string bytes;
        friend bool operator==(const Data&, const Data&) = default;
    };

    PlistValue() = default;  // an empty dictionary
    PlistValue(Dictionary value) : m_v(std::move(value)) {}
    PlistValue(Array value) : m_v(std::move(value)) {}
    PlistValue(std::string value) : m_v(std::move(value)) {}
    PlistValue(const char* value) : m_v(std::string(value)) {}  // not the Boolean a pointer would convert to
    PlistValue(bool value) : m_v(value) {}
    PlistValue(std::int64_t value) : m_v(value) {}  // integers and keyed-archive references
    PlistValue(double value) : m_v(value) {}
    PlistValue(Date value) : m_v(value) {}
    PlistValue(Data value) : m_v(std::move(value)) {}

    // Each accessor answers only for its own kind: nullptr or nullopt otherwise (a text "true" is no Boolean,
    // an integer no real).
    const Dictionary* dictionary() const { return std::get_if<Dictionary>(&m_v); }
    const Array* array() const { return std::get_if<Array>(&m_v); }
    const std::string* text() const { return std::get_if<std::string>(&m_v); }
    std::optional<bool> boolean() const;
    std::optional<std::int64_t> integer() const;
    std::optional<double> real() const;
    std::optional<Date> date() const;
    const Data* data() const { return std::get_if<Data>(&m_v); }

    // The value under `key` when this is a dictionary holding it (the first one, should a key repeat).
    const PlistValue* find(std::string_view key) const;
    // The text under `key` when this is a dictionary and that value is a text.
    std::optional<std::string> text(std::string_view key) const;

    friend bool operator==(const PlistValue&, const PlistValue&) = default;

private:
    std::variant<Dictionary, Array, std::string, bool, std::int64_t, double, Date, Data> m_v;
};

namespace PropertyList {

// Lists are small; anything bigger is not worth trusting.
inline constexpr std::uintmax_t kMaxBytes = 4 * 1024 * 1024;
// Deeper nesting than any real list has; it only bounds the recursion over hostile input.
inline constexpr int kMaxDepth = 256;

// The tree of an XML or binary list. nullopt: not a property list, a text or key that is not valid UTF-8, or
// nesting deeper than kMaxDepth. Pure; any thread.
std::optional<PlistValue> parse(std::string_view bytes);
// The same for a file. nullopt also when it cannot be read, is not a regular file (a folder, a FIFO, a device: judged
// on the opened file, and a FIFO never waited on) or is larger than kMaxBytes (a file growing past it while read
// too). Follows links. Any thread.
std::optional<PlistValue> read(const std::filesystem::path& path);

}  // namespace PropertyList
