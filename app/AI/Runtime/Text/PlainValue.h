#pragma once
// A JSON-like value the runtime exchanges with the assistant's tools: tool descriptions going into the prompt and
// tool-call arguments coming out. Object members keep their insertion order, because the prompt writes them in order.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct PlainValue {
    using Array = std::vector<PlainValue>;
    using Object = std::vector<std::pair<std::string, PlainValue>>;

    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, Object> value = nullptr;

    friend bool operator==(const PlainValue&, const PlainValue&) = default;
};
