#pragma once
// Reads a French question about what the machine did during a past period ("pourquoi ça ramait hier soir ?",
// "ça chauffait il y a 2 h") as the time window it names, without the model. A trigger word must be present; then
// a relative moment, the night, or a base day with a time of day or a part of the day decide the window, in that
// order. Local times are those of the time zone given; a time a clock change skips is read as the next existing
// time and a repeated one as its first occurrence. Pure; any thread.

#include "AILocalCommands.h"

#include <QString>
#include <QTimeZone>

#include <optional>

class FrenchForensicWindowParser final : public ForensicWindowParser {
public:
    // In the user's time zone as it is at the call.
    std::optional<ForensicWindow> parse(const QString& question, Date now) const override;

    static std::optional<ForensicWindow> parse(const QString& question, Date now, const QTimeZone& calendar);
};
