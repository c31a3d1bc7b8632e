/*
 * Converts key codes to and from text, and raw value bytes to numbers, with functions that share
 * no state. decode() picks the layout from the type name and checks the length before it touches a
 * byte. Its optional result can go straight into truncatedInteger(), which passes absence on.
 */
#include "SMCClient.h"

#include <cmath>
#include <cstring>

std::uint32_t SMCClient::fourCC(std::string_view key)
{
    std::uint32_t code = 0;
    // The cast keeps a byte above 0x7F from being sign-extended where char is signed. The length
    // is not checked: with a fifth character the first one is shifted out of the 32 bits.
    for (const char c : key) code = code * 256u + static_cast<std::uint8_t>(c);
    return code;
}

std::string SMCClient::fourCCString(std::uint32_t code)
{
    std::string text(4, '\0');
    for (int i = 0; i < 4; ++i) {
        // Shifts of 24, 16, 8 and 0 take the bytes from the most significant down.
        const auto byte = static_cast<unsigned char>(code >> (24 - 8 * i));
        if (byte < 0x20 || byte > 0x7E) return "????";
        text[static_cast<std::size_t>(i)] = static_cast<char>(byte);
    }
    return text;
}

std::optional<double> SMCClient::decode(std::string_view type, std::span<const std::uint8_t> bytes)
{
    // Reads two bytes unchecked, so each branch tests the size before calling it.
    const auto bigEndian16 = [&] { return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]); };
    if (type == "flt ") {
        if (bytes.size() < 4) return std::nullopt;
        // The controller writes floats in the machine's order, little-endian.
        const std::uint32_t bits = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                                   static_cast<std::uint32_t>(bytes[2]) << 16 |
                                   static_cast<std::uint32_t>(bytes[3]) << 24;
        float value = 0;
        // Copying the bits reinterprets them as a float without the undefined behaviour of a
        // pointer cast.
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) return std::nullopt;
        return static_cast<double>(value);
    }
    if (type == "fpe2") {
        if (bytes.size() < 2) return std::nullopt;
        // Two fraction bits: bytes 12 C0 are 4800, which gives 1200.0.
        return bigEndian16() / 4.0;
    }
    if (type == "ui8 ") {
        if (bytes.empty()) return std::nullopt;
        return static_cast<double>(bytes[0]);
    }
    if (type == "ui16") {
        if (bytes.size() < 2) return std::nullopt;
        return static_cast<double>(bigEndian16());
    }
    if (type == "ui32") {
        if (bytes.size() < 4) return std::nullopt;
        return static_cast<double>(static_cast<std::uint32_t>(bytes[0]) << 24 |
                                   static_cast<std::uint32_t>(bytes[1]) << 16 |
                                   static_cast<std::uint32_t>(bytes[2]) << 8 | static_cast<std::uint32_t>(bytes[3]));
    }
    if (type == "sp78") {
        if (bytes.size() < 2) return std::nullopt;
        // The sign must be restored before the division: FF 80 is -128 and gives -0.5, where the
        // unsigned value would give 255.5.
        return static_cast<std::int16_t>(bigEndian16()) / 256.0;
    }
    return std::nullopt;
}

std::optional<std::int64_t> SMCClient::truncatedInteger(std::optional<double> value)
{
    // 2^63 is exactly representable; anything at or beyond it (or NaN) does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    // Tested before the cast, because converting an out-of-range double to an integer is undefined
    // behaviour. The lower bound is inclusive since -2^63 itself fits.
    if (!value || !(std::trunc(*value) < kLimit) || !(std::trunc(*value) >= -kLimit)) return std::nullopt;
    return static_cast<std::int64_t>(std::trunc(*value));
}
