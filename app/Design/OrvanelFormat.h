#pragma once
// The first-generation byte and throughput formatters: decimal units, a point as decimal separator whatever the
// locale.

#include <QString>

#include <cstdint>

namespace OrvanelFormat {

// "512 B", "2 KB", "1000 MB", "1.5 GB", "123 GB": the unit chosen on the raw count, one decimal only from 1 GB to
// below 10 GB, halves rounded to the even neighbour. Callers pass a count of 0 or more.
QString bytes(std::int64_t count);

// A rate in bytes per second: "999 B/s", "1 KB/s", "1000 KB/s", "12.3 MB/s": one decimal only from 1 MB/s, the
// unit chosen on the raw rate, halves rounded to the even neighbour.
QString throughput(double bytesPerSecond);

}  // namespace OrvanelFormat
