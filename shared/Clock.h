#pragma once
// The one seam through which code reads time, so tests can move it by hand.

#include "Date.h"

#include <chrono>
#include <functional>

class QObject;

class Clock {
public:
    virtual ~Clock() = default;
    virtual Date wallNow() const = 0;                                     // dates shown or stored
    virtual std::chrono::steady_clock::time_point steadyNow() const = 0;  // rates, time-outs, cool-downs

    // Runs `fire` on `context`'s thread once `delay` has passed on this clock's steady time; never inside this
    // call, and not at all when `context` is destroyed first. Precondition: `context` lives on a thread with an
    // event loop. The real clock arms a precise timer; a test clock fires when the test moves it.
    virtual void callAfter(std::chrono::milliseconds delay, QObject* context, std::function<void()> fire) const;
};

// The process-wide real clock; lives for the whole program.
const Clock& systemClock();
