/*
 * Reads the system clock, which counts from 1970, and shifts it to the 2001 scale.
 */
#include "Date.h"

#include <chrono>

Date Date::now()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return fromUnix(std::chrono::duration<double>(sinceEpoch).count());
}
