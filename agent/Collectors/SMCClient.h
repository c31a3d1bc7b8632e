#pragma once
// Key and value codec of the system management controller's key/value interface: four-character key codes and the
// value types it reports fan speeds and temperatures in. Linux has no such controller, so nothing here opens one;
// fans are read through FanSource (hwmon). The codec stays for data in the controller's format.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class SMCClient {
public:
    SMCClient() = delete;

    // "FNum" -> 0x464E756D: each UTF-8 byte shifted in from the right. Keys are four characters long.
    static std::uint32_t fourCC(std::string_view key);
    // 0x464E756D -> "FNum", most significant byte first; "????" when a byte is not printable ASCII.
    static std::string fourCCString(std::uint32_t code);
    // A value of type "flt ", "fpe2", "ui8 ", "ui16", "ui32" or "sp78"; nullopt for another type, too few bytes or
    // a float that is not finite.
    static std::optional<double> decode(std::string_view type, std::span<const std::uint8_t> bytes);
    // A decoded value truncated toward zero; nullopt when absent or outside the 64-bit integer range.
    static std::optional<std::int64_t> truncatedInteger(std::optional<double> value);
};
