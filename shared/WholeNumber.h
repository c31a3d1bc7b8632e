#pragma once
// Decimal whole numbers as people and tools write them: an optional sign, then ASCII digits only.

#include <QStringView>

#include <cstdint>
#include <optional>

// The number `text` spells; nothing for an empty text, any other character, or a value outside 64 bits.
std::optional<std::int64_t> parseWholeNumber(QStringView text);
