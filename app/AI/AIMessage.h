#pragma once
// One line of an assistant conversation and who wrote it. Plain values, copied freely between threads.

#include "CitedMetric.h"

#include "Date.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class AIRole { user, assistant, system };

QString toString(AIRole role);
// Exactly one of the three raw values: "User" or "" give nothing.
std::optional<AIRole> aiRoleFromString(QStringView text);

// The text form of a fresh random UUID: 36 characters, upper-case hexadecimal digits and hyphens.
QString newAIIdentifier();

struct AIMessage {
    QString id;  // identity
    QString sessionID;
    AIRole role = AIRole::user;
    QString content;
    Date createdAt;
    bool isAlert = false;
    std::vector<CitedMetric> citations;

    // Every field, in this order; dates exactly.
    friend bool operator==(const AIMessage&, const AIMessage&) = default;
};

// Keyed JSON with the field names as members, every one required; the role as its raw text, the date as seconds
// since 2001. Decoding gives nothing for a missing member, a wrong type or an unknown role.
std::optional<std::string> encodeJson(const AIMessage& message);
std::optional<AIMessage> decodeAIMessage(std::string_view json);
