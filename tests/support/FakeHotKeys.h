#pragma once
// Key grabs in memory: the test says which chords are already held elsewhere and whether the desktop is an X11
// one, and presses a grabbed chord as the server would report it.
#include "Input/HotKeys.h"

#include <functional>
#include <map>
#include <vector>

class FakeHotKeys final : public HotKeyPort {
public:
    bool x11 = true;
    std::vector<HotKeyChord> heldElsewhere;
    std::vector<std::pair<int, HotKeyChord>> grabs;  // every accepted grab, in order
    int attempts = 0;

    bool available() const override { return x11; }
    Grab grab(int id, const HotKeyChord& chord) override
    {
        ++attempts;
        if (!x11) return Grab::unavailable;
        for (const HotKeyChord& other : heldElsewhere) {
            if (other == chord) return Grab::refused;
        }
        grabs.emplace_back(id, chord);
        return Grab::held;
    }
    void setPressed(std::function<void(int)> pressed) override { m_pressed = std::move(pressed); }

    // A press of `chord`; false when no grab of this client holds it (the press then goes elsewhere).
    bool press(const HotKeyChord& chord)
    {
        for (const auto& [id, held] : grabs) {
            if (held == chord && m_pressed) {
                m_pressed(id);
                return true;
            }
        }
        return false;
    }

private:
    std::function<void(int)> m_pressed;
};
