/*
 * Turns a message into strict JSON and back by way of the text mirror in AIRecordsJson, and maps
 * roles to the raw words that the JSON holds. Decoding checks the JSON first and the role second,
 * and gives nothing rather than a partial message.
 */
#include "AIMessage.h"

#include "AIRecordsJson.h"

#include <QUuid>

using namespace Qt::StringLiterals;

QString toString(AIRole role)
{
    switch (role) {
    case AIRole::user: return u"user"_s;
    case AIRole::assistant: return u"assistant"_s;
    case AIRole::system: return u"system"_s;
    }
    // Reached only by a value outside the enumerators.
    return u"assistant"_s;
}

std::optional<AIRole> aiRoleFromString(QStringView text)
{
    // Compares with toString's own words, so both directions share one spelling. A new role must
    // join this list as well as the switch, or it would be written but never read back.
    for (const AIRole role : {AIRole::user, AIRole::assistant, AIRole::system})
        if (text == toString(role)) return role;
    return std::nullopt;
}

QString newAIIdentifier() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

std::optional<std::string> encodeJson(const AIMessage& message)
{
    using namespace AIRecordsJson;
    return StrictJson::encode(AIMessageText{
        .id = utf8(message.id),
        .sessionID = utf8(message.sessionID),
        .role = utf8(toString(message.role)),
        .content = utf8(message.content),
        .createdAt = message.createdAt,
        .isAlert = message.isAlert,
        .citations = toText(message.citations),
    });
}

std::optional<AIMessage> decodeAIMessage(std::string_view json)
{
    using namespace AIRecordsJson;
    const auto text = StrictJson::decode<AIMessageText>(json);
    if (!text) return std::nullopt;
    const std::optional<AIRole> role = aiRoleFromString(qt(text->role));
    if (!role) return std::nullopt;
    return AIMessage{
        .id = qt(text->id),
        .sessionID = qt(text->sessionID),
        .role = *role,
        .content = qt(text->content),
        .createdAt = text->createdAt,
        .isAlert = text->isAlert,
        .citations = fromText(text->citations),
    };
}
