#pragma once
// The first-generation byte and throughput formatters: decimal units written in French (o, Ko, Mo, Go), a decimal
// comma whatever the locale; and the bare gigabyte figure, with the same comma.

#include "Proc/BlockDevices.h"

#include <QString>

#include <cstdint>

namespace OrvanelFormat {

// "512 o", "2 Ko", "1000 Mo", "1,5 Go", "123 Go": the unit chosen on the raw count, one decimal only from 1 GB to
// below 10 GB, halves rounded to the even neighbour. Callers pass a count of 0 or more.
QString bytes(std::int64_t count);

// A rate in bytes per second: "999 o/s", "1 Ko/s", "1000 Ko/s", "12,3 Mo/s": one decimal only from 1 Mo/s, the
// unit chosen on the raw rate, halves rounded to the even neighbour.
QString throughput(double bytesPerSecond);

// The count in gigabytes without a unit (the caller writes it): "0,0", "9,5", "10,0" below 10 GB, "10", "123"
// from 10 GB, the choice made on the raw count, halves rounded to the even neighbour, a comma whatever the locale.
QString gigabytesRaw(std::uint64_t count);

// The disk named by what it is: "SSD" for solid-state storage, "disque" for a spinning or unknown one (no text
// calls a hard disk an SSD).
QString diskWord(DiskKind kind);
}  // namespace OrvanelFormat
