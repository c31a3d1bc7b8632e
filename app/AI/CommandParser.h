#pragma once
// Reads a typed French question as one of a handful of commands the assistant answers without its model: open a
// page, say who uses the microphone, the camera or keeps the machine awake, who consumes most, close a program or
// clean a storage category. Shallow on purpose: keyword lists, substring tests, first match wins. Pure.

#include "AILocalCommands.h"

#include <QString>

#include <optional>

class FrenchCommandParser final : public CommandParser {
public:
    std::optional<LocalCommand> parse(const QString& question) const override;

    // The page key a folded text names, or nothing; none leads to startup, account, settings or the cockpit.
    static std::optional<QString> moduleKey(const QString& foldedText);
    // The words after the verb of the typed text, with punctuation, quotes and one leading article dropped;
    // they keep the user's capitals and accents. Empty without a space.
    static QString target(const QString& typed);
};
