#pragma once
// The first-generation byte and throughput formatters: decimal units written in French (o, Ko, Mo, Go), a decimal
// comma whatever the locale.

#include <QString>

#include <cstdint>

namespace OrvanelFormat {

// "512 o", "2 Ko", "1000 Mo", "1,5 Go", "123 Go": the unit chosen on the raw count, one decimal only from 1 GB to
// below 10 GB, halves rounded to the even neighbour. Callers pass a count of 0 or more.
QString bytes(std::int64_t count);

// A rate in bytes per second: "999 o/s", "1 Ko/s", "1000 Ko/s", "12,3 Mo/s": one decimal only from 1 Mo/s, the
// unit chosen on the raw rate, halves rounded to the even neighbour.
QString throughput(double bytesPerSecond);

}  // namespace OrvanelFormat
