#pragma once
// One sample of the network's throughput, in bytes per second each way, and its words.

#include <QString>

struct V5DebitReseau {
    double descente = 0;  // received
    double montee = 0;    // sent

    // "—" below 1000 bytes per second, negative or not a number; whole "ko/s" below a million; "Mo/s" with one
    // decimal comma below ten, whole above. A rate no 64-bit count holds, infinite included, reads "—" too.
    static QString mots(double octetsParSeconde);

    friend bool operator==(const V5DebitReseau&, const V5DebitReseau&) = default;
};
