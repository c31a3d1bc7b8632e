#pragma once
// The French way second-generation pages write sizes and durations: decimal units (1 Ko = 1000 bytes) with the
// symbols Ko, Mo, Go, To, a decimal comma and no digit grouping. Pure: no locale, no clock; any thread.

#include <QString>

#include <cstdint>

namespace V5Format {

// A figure and its unit, for views that draw the unit apart.
struct SizeText {
    QString value;
    QString unit;
    friend bool operator==(const SizeText&, const SizeText&) = default;
};

// Rounded to the nearest integer, halves away from zero (2.5 gives "3", -2.5 "-3"), plain digits; never "-0".
QString wholeNumber(double value);
// Exactly one decimal, nearest on the exact binary value (1.25 is stored just below and gives "1,2"), with ",".
QString oneDecimal(double value);
// No decimals, nearest on the exact binary value with an exact half going to the even neighbour (42.5 gives "42").
QString noDecimals(double value);

// Bytes in Ko, Mo, Go or To, the unit chosen before rounding (999,999 bytes are "1000" "Ko"); below 0: "0" "Ko".
SizeText size(std::int64_t bytes);
// Whole gigabytes, or terabytes with one decimal from 1000 Go: "12 Go", "1,2 To".
QString terabytesOrGigabytes(std::uint64_t bytes);
// "≈ 45 min", "≈ 2 h", "≈ 2 h 05"; a negative count stays in minutes.
QString duration(std::int64_t minutes);

}  // namespace V5Format
