#pragma once
// How much stopping a well-known process costs the user: nothing (the system starts it again), the user's own
// work in it, or the session itself.

enum class KillRisk {
    safe,
    userChoice,
    systemCritical,
};
