#pragma once
// The local model's standing as the settings page shows it, read from the assistant engine's published state. One
// mapping, shared by the settings page and anything else that shows the same standing. Pure.

#include "AI/AIEngine.h"

#include <QString>

struct V5SettingsEngineStanding {
    enum class Kind { downloading, missing, checking, ready, paused };
    Kind kind = Kind::checking;
    double progress = 0;  // downloading only
    QString reason;       // missing only, in French

    static V5SettingsEngineStanding of(const AIEngineState& state);
    friend bool operator==(const V5SettingsEngineStanding&, const V5SettingsEngineStanding&) = default;
};
