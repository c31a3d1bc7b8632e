#pragma once
// One sample of the network's throughput, in bytes per second each way.

struct V5DebitReseau {
    double descente = 0;  // received
    double montee = 0;    // sent

    friend bool operator==(const V5DebitReseau&, const V5DebitReseau&) = default;
};
