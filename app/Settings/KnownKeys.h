#pragma once
// Every key of the standard settings the application reads or writes, with the kind it reads it with when it has
// one, and the nearest of them to a misspelt name. orvanel-defaults refuses a key that is not here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KnownKeys {

enum class Kind { boolean, whole, number, text, textArray };

struct Key {
    std::string name;
    std::optional<Kind> kind;     // none: read in several kinds, or as a whole structure
    std::vector<double> choices;  // the only values a number key is acted on with; empty: any
};

// In a fixed order; the interface's per-page switches and the pages' introductions are listed one per page.
const std::vector<Key>& all();
const Key* find(std::string_view name);
// The known key closest to `name` in edit distance, letter case aside, when close enough to be a typing slip.
std::optional<std::string> nearest(std::string_view name);

}  // namespace KnownKeys
