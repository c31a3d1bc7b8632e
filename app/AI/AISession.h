#pragma once
// One assistant conversation: one per local day, named after its first question.

#include "Date.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

struct AISession {
    static constexpr int kTitleLength = 60;  // user-perceived characters

    QString id;  // identity: newAIIdentifier()
    Date startedAt;
    std::optional<QString> title;  // absent until the first question

    // Keeps the first kTitleLength grapheme clusters (a letter with its accents, an emoji with its modifiers count
    // once); nothing else is done to the text, no trimming.
    void setTitle(const QString& text);

    friend bool operator==(const AISession&, const AISession&) = default;
};

// Keyed JSON: "id", "startedAt" (seconds since 2001) required; "title" written only when present.
std::optional<std::string> encodeJson(const AISession& session);
std::optional<AISession> decodeAISession(std::string_view json);
