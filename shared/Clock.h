#pragma once
// The one seam through which code reads time, so tests can move it by hand.

#include "Date.h"

#include <chrono>

class Clock {
public:
    virtual ~Clock() = default;
    virtual Date wallNow() const = 0;                                     // dates shown or stored
    virtual std::chrono::steady_clock::time_point steadyNow() const = 0;  // rates, time-outs, cool-downs
};

// The process-wide real clock; lives for the whole program.
const Clock& systemClock();
