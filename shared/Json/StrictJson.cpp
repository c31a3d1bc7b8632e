/*
 * Provides the non-template half of the codec: the text output of Writer, the depth scan that
 * decode runs before parsing, and the integer readers that read calls. Output grows in one string
 * and commas depend on its last character alone, so no stack of open brackets is kept. The integer
 * readers go by the kind of number the parser produced and refuse what the target type cannot hold
 * exactly.
 */
#include "Json/JsonCodec.h"

#include <array>
#include <charconv>
#include <limits>

namespace StrictJson {

namespace {
constexpr double kExactIntegerLimit = 9007199254740992.0;  // 2^53: beyond it a double no longer holds every integer

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is malformed (overlong forms,
// surrogates and values above U+10FFFF included).
std::size_t validSequenceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    // Bounds for the second byte only; some lead bytes narrow them. E0 80 80 is refused because 80
    // lies below A0, which rules out an overlong form, and F4 90 is refused because it would pass
    // U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead == 0xE0) {
        length = 3;
        low = 0xA0;
    } else if (lead >= 0xE1 && lead <= 0xEC)
        length = 3;
    else if (lead == 0xED) {
        length = 3;
        high = 0x9F;
    } else if (lead >= 0xEE && lead <= 0xEF)
        length = 3;
    else if (lead == 0xF0) {
        length = 4;
        low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3)
        length = 4;
    else if (lead == 0xF4) {
        length = 4;
        high = 0x8F;
    } else
        return 0;
    // Must precede the reads below, which would run past the end of a truncated sequence.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}
}  // namespace

void Writer::separate()
{
    if (m_out.empty()) return;
    const char last = m_out.back();
    // After an opening bracket or a colon the next item is the first or the value, so it takes no
    // comma; after {"a":1 it does. Text content cannot confuse this test, because a finished
    // string ends in its quote.
    if (last != '{' && last != '[' && last != ':') m_out.push_back(',');
}

void Writer::key(std::string_view name)
{
    separate();
    m_out.push_back('"');
    // Appended without escaping, so a name must hold no quote, backslash or control character.
    m_out.append(name);
    m_out.append("\":");
}

void Writer::textKey(std::string_view text)
{
    // string calls separate itself; a second call here would follow no opening bracket and add a
    // stray comma.
    string(text);
    m_out.push_back(':');
}

void Writer::number(double value)
{
    separate();
    if (!std::isfinite(value)) {
        m_failed = true;
        // Placeholder that keeps the text well formed; encode throws it away because m_failed is
        // set.
        m_out.push_back('0');
        return;
    }
    // to_chars writes the shortest text that reads back as the same double, which fits in 32
    // characters. 3.0 comes out as 3, so read has to accept an integer token for a double.
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    m_out.append(buffer.data(), ec == std::errc{} ? end : buffer.data());
}

void Writer::integer(std::int64_t value)
{
    separate();
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    m_out.append(buffer.data(), result.ptr);
}

void Writer::unsignedInteger(std::uint64_t value)
{
    separate();
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    m_out.append(buffer.data(), result.ptr);
}

void Writer::boolean(bool value)
{
    separate();
    m_out.append(value ? "true" : "false");
}

void Writer::null()
{
    separate();
    m_out.append("null");
}

void Writer::string(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    separate();
    m_out.push_back('"');
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
            case '"': m_out.append("\\\""); break;
            case '\\': m_out.append("\\\\"); break;
            case '\n': m_out.append("\\n"); break;
            case '\r': m_out.append("\\r"); break;
            case '\t': m_out.append("\\t"); break;
            default:
                if (c < 0x20) {
                    m_out.append("\\u00");
                    m_out.push_back(kHex[c >> 4]);
                    m_out.push_back(kHex[c & 0xF]);
                } else {
                    m_out.push_back(static_cast<char>(c));
                }
            }
            ++i;
            continue;
        }
        // Bytes E2 82 41 give two replacement characters and then A: neither E2 nor the lone 82
        // starts a valid sequence, and the A is kept.
        const std::size_t length = validSequenceLength(text, i);
        if (length == 0) {
            m_out.append("\xEF\xBF\xBD");  // U+FFFD for the one bad byte; resynchronise on the next
            ++i;
        } else {
            m_out.append(text.substr(i, length));
            i += length;
        }
    }
    m_out.push_back('"');
}

// Counts brackets without validating them; whether they match is left to the parser.
bool depthWithinLimit(std::string_view text)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

bool readInt64(const nlohmann::json& j, std::int64_t& out)
{
    // Must come first: is_number_integer is also true for unsigned values, and reading
    // 9223372036854775808 as signed would wrap it to a negative number.
    if (j.is_number_unsigned()) {
        const auto value = j.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(value);
        return true;
    }
    if (j.is_number_integer()) {
        out = j.get<std::int64_t>();
        return true;
    }
    if (j.is_number_float()) {  // 3.0 is a whole number; 3.5 is not
        const double value = j.get<double>();
        // 2^53 itself is refused, because 2^53 + 1 rounds to the same double and the two could not
        // be told apart. Integer tokens too large for 64 bits are parsed as doubles and stop here
        // as well.
        if (!std::isfinite(value) || std::trunc(value) != value || std::fabs(value) >= kExactIntegerLimit) return false;
        out = static_cast<std::int64_t>(value);
        return true;
    }
    return false;
}

bool readUInt64(const nlohmann::json& j, std::uint64_t& out)
{
    if (j.is_number_unsigned()) {
        out = j.get<std::uint64_t>();
        return true;
    }
    if (j.is_number_integer()) {  // a signed token: only "-0" is in range
        const auto value = j.get<std::int64_t>();
        if (value < 0) return false;
        out = static_cast<std::uint64_t>(value);
        return true;
    }
    // Whole numbers in exponent form arrive as doubles: 1e3 reads as 1000.
    if (j.is_number_float()) {
        const double value = j.get<double>();
        if (!std::isfinite(value) || std::trunc(value) != value || value < 0 || value >= kExactIntegerLimit)
            return false;
        out = static_cast<std::uint64_t>(value);
        return true;
    }
    return false;
}

}  // namespace StrictJson
