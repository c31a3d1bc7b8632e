#pragma once
// The pages of the second-generation window, in sidebar order. Pages name the one they suggest opening with it.

enum class V5Destination {
    overview,
    processes,
    statistics,
    applications,
    startup,
    security,
    storage,
    settings,
    account
};
