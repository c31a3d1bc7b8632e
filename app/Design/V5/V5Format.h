#pragma once
// The French way second-generation pages write sizes and durations: decimal units (1 Ko = 1000 bytes) with the
// symbols Ko, Mo, Go, To, a decimal comma and no digit grouping. Pure: no locale, no clock; any thread.

#include "Date.h"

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

// Bytes in Ko, Mo, Go or To, the unit chosen before rounding (999,999 bytes are "1000" "Ko"); under 1 Ko the bytes
// themselves in "o" (356 bytes are "356" "o", never "0" "Ko"); none or below 0: "0" "Ko".
SizeText size(std::int64_t bytes);
// Whole gigabytes, or terabytes with one decimal from 1000 Go: "12 Go", "1,2 To".
QString terabytesOrGigabytes(std::uint64_t bytes);
// A memory figure, the one way every page writes the machine's memory and its parts: bytes in units of 2^30
// labelled "Go" (the unit the memory is sold in), a whole number from 10 on ("24" for 25,270,337,536 bytes), one
// decimal below ("7,5"). The unit is the caller's.
QString memoryFigure(std::uint64_t bytes);
// "≈ 45 min", "≈ 2 h", "≈ 2 h 05"; a negative count stays in minutes.
QString duration(std::int64_t minutes);
// A running time to the second: "45 s", "1 min 0 s", "59 min 59 s", "1 h 0 min", "25 h 1 min" (hours not capped);
// "—" below 0.
QString runningTime(std::int64_t seconds);

// How long ago `from` was at `to`: "à l’instant" under 5 s (and for a `from` later than `to`), else "il y a 12 s",
// "3 min", "2 h", "4 j", "5 mois", "1 an", "2 ans"; seconds truncated, every count rounded down; months of 30 days,
// years of 365.
QString elapsed(Date from, Date to);

// Byte counts as the desktop's byte-count formatter writes them in French: "512 octets", "12 Ko", "1,5 Mo",
// "2,25 Go", "1,03 To" (no decimal for octets and Ko, one for Mo, two for Go and To, rounded half away from zero,
// trailing zeros dropped, the unit chosen before rounding); 0 and 1 take "octet"; below 0 counts as 0. The memory
// style counts in multiples of 1024, the file style in multiples of 1000.
enum class ByteCountStyle { memory, file };
QString byteCount(std::int64_t bytes, ByteCountStyle style);
inline QString memoryCount(std::int64_t bytes) { return byteCount(bytes, ByteCountStyle::memory); }
inline QString fileCount(std::int64_t bytes) { return byteCount(bytes, ByteCountStyle::file); }

}  // namespace V5Format
