#include "Utf8Text.h"

namespace Utf8Text {

std::size_t sequenceLength(std::string_view bytes, bool& incomplete)
{
    incomplete = false;
    if (bytes.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    if (b0 < 0x80) return 1;
    std::size_t need = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte (no overlongs, surrogates or > U+10FFFF)
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i <= need; ++i) {
        if (i >= bytes.size()) {
            incomplete = true;
            return 0;
        }
        const auto b = static_cast<unsigned char>(bytes[i]);
        const unsigned char low = i == 1 ? lo : 0x80, high = i == 1 ? hi : 0xBF;
        if (b < low || b > high) return 0;
    }
    return need + 1;
}

bool isValid(std::string_view bytes)
{
    bool incomplete = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = sequenceLength(bytes.substr(i), incomplete);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

namespace {
// Bytes of the maximal invalid subpart at the start of `bytes` (at least 1): the lead byte plus every continuation
// byte that was still acceptable when the sequence broke.
std::size_t invalidSubpartLength(std::string_view bytes)
{
    std::size_t n = 1;
    while (n < bytes.size() && n < 4) {
        bool incomplete = false;
        // A prefix is a valid-so-far subpart exactly when sequenceLength reports it incomplete.
        sequenceLength(bytes.substr(0, n + 1), incomplete);
        if (!incomplete) break;
        ++n;
    }
    return n;
}
}  // namespace

std::string repaired(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    bool incomplete = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = sequenceLength(bytes.substr(i), incomplete);
        if (n > 0) {
            out.append(bytes.substr(i, n));
            i += n;
        } else {
            out.append(kReplacement);
            i += incomplete ? bytes.size() - i : invalidSubpartLength(bytes.substr(i));
        }
    }
    return out;
}

std::size_t completePrefixLength(std::string_view bytes)
{
    // A held-back tail is at most 3 bytes: look only at the last few lead positions.
    const std::size_t first = bytes.size() > 3 ? bytes.size() - 3 : 0;
    for (std::size_t start = first; start < bytes.size(); ++start) {
        const auto b = static_cast<unsigned char>(bytes[start]);
        if ((b & 0xC0) == 0x80) continue;
        bool incomplete = false;
        sequenceLength(bytes.substr(start), incomplete);
        if (incomplete) return start;
    }
    return bytes.size();
}

}  // namespace Utf8Text
