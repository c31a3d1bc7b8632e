#pragma once
// Explains an installed application from tables built into the program (no file, no agent, no network), and
// recognises the usual auxiliary programs by keywords when the tables know nothing of it. The identifiers are those
// the other desktop system's bundles declare, and this system's desktop ids and Flathub ids.
//
// The tables are filled once, on first use, safely even when the first calls come from several threads at once;
// afterwards they are read-only and every function may run on any thread.

#include "AppKnowledgeEntry.h"

#include <QString>

#include <cstddef>
#include <optional>

// A short label (a few lower-case words, for a subtitle) and a sentence (for an inspector).
struct AppKnowledgeHint {
    QString shortLabel;
    QString full;
    friend bool operator==(const AppKnowledgeHint&, const AppKnowledgeHint&) = default;
};

namespace AppKnowledgeBase {

// The entry of an application, from its bundle identifier and display name exactly as the inventory holds them
// (either may be empty): the exact identifier first (any letter case), then the vendor prefixes in order, then the
// whole name (any letter case); nothing when none matches.
std::optional<AppKnowledgeEntry> lookup(const QString& bundleID, const QString& name);

// For an application the tables do not know: the first keyword test that the lower-cased "name identifier" text
// contains (plain substrings, no word boundaries); nothing when none does.
std::optional<AppKnowledgeHint> heuristic(const QString& bundleID, const QString& name);

// Rows of the identifier and name tables (distinct keys after lower-casing).
std::size_t identifierCount();
std::size_t nameCount();
// Rows of the identifier table that name this system's applications (desktop ids and Flathub ids); identifierCount()
// counts them too.
std::size_t thisSystemIdentifierCount();

}  // namespace AppKnowledgeBase
