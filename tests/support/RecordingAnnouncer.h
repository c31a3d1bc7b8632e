#pragma once
// Keeps every text it is asked to announce, in order.

#include "Accessibility/Announcer.h"

#include <QStringList>

class RecordingAnnouncer final : public Announcer {
public:
    void announce(const QString& text) override { spoken.append(text); }
    QStringList spoken;
};
