#pragma once
// Speaks a short text to the user's screen reader without moving the focus. Main thread.

#include <QString>

class Announcer {
public:
    virtual ~Announcer() = default;
    virtual void announce(const QString& text) = 0;
};
