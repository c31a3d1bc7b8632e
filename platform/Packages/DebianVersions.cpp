/*
 * Orders two version strings by cutting each into epoch, upstream and revision and comparing those
 * in turn, the first difference deciding. Upstream and revision go through the same routine, which
 * alternates between runs of non-digits, weighed character by character, and runs of digits,
 * compared as numbers.
 */
#include "DebianVersions.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A character's weight in a run of non-digits: '~' before the end (or a digit), the end before letters, letters
// before the rest.
int order(char c)
{
    if (isDigit(c)) return 0;
    if (isLetter(c)) return c;
    if (c == '~') return -1;
    // Adding 256 puts these above the letters: '+' weighs 43 + 256 = 299, while 'z' weighs 122.
    if (c) return c + 256;
    return 0;
}

int comparePart(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        int difference = 0;
        while ((i < a.size() && !isDigit(a[i])) || (j < b.size() && !isDigit(b[j]))) {
            const int left = i < a.size() ? order(a[i]) : 0;
            const int right = j < b.size() ? order(b[j]) : 0;
            if (left != right) return left - right;
            ++i;
            ++j;
        }
        while (i < a.size() && a[i] == '0') ++i;
        while (j < b.size() && b[j] == '0') ++j;
        while (i < a.size() && isDigit(a[i]) && j < b.size() && isDigit(b[j])) {
            // The first differing digit decides when both numbers are equally long. For 10 against
            // 9 it holds -8, but the digit left over in 10 makes that side larger. Leading zeros
            // are gone by now, so more digits do mean a larger number.
            if (!difference) difference = a[i] - b[j];
            ++i;
            ++j;
        }
        if (i < a.size() && isDigit(a[i])) return 1;
        if (j < b.size() && isDigit(b[j])) return -1;
        if (difference) return difference;
    }
    return 0;
}

struct Parts {
    unsigned long long epoch = 0;
    std::string_view upstream;
    std::string_view revision;
};

Parts split(std::string_view version)
{
    Parts parts;
    const std::size_t colon = version.find(':');
    if (colon != std::string_view::npos) {
        for (char c : version.substr(0, colon))
            if (isDigit(c)) parts.epoch = parts.epoch * 10 + static_cast<unsigned>(c - '0');
        version.remove_prefix(colon + 1);
    }
    const std::size_t hyphen = version.rfind('-');
    // The last hyphen separates the revision: "1:2.3-4-5" has epoch 1, upstream "2.3-4" and
    // revision "5".
    parts.upstream = version.substr(0, hyphen);
    if (hyphen != std::string_view::npos) parts.revision = version.substr(hyphen + 1);
    return parts;
}

}  // namespace

namespace DebianVersions {

int compare(std::string_view a, std::string_view b)
{
    const Parts left = split(a), right = split(b);
    if (left.epoch != right.epoch) return left.epoch < right.epoch ? -1 : 1;
    if (const int upstream = comparePart(left.upstream, right.upstream)) return upstream < 0 ? -1 : 1;
    // A missing revision is empty and equals "0", so "1.0" and "1.0-0" compare as equal.
    const int revision = comparePart(left.revision, right.revision);
    return revision < 0 ? -1 : (revision > 0 ? 1 : 0);
}

}  // namespace DebianVersions
