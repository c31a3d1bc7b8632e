/*
 * Cuts a session's title at grapheme boundaries, and codes sessions as JSON through their UTF-8
 * mirror, where an absent title stays absent instead of becoming empty.
 */
#include "AISession.h"

#include "AIRecordsJson.h"

#include <QTextBoundaryFinder>

void AISession::setTitle(const QString& text)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int clusters = 0;
    qsizetype end = 0;
    // Here end counts UTF-16 units and clusters counts boundaries: 61 plain letters stop at 60,
    // while a text of 5 clusters gets -1 on the sixth call and is kept whole.
    while (clusters < kTitleLength) {
        const qsizetype next = graphemes.toNextBoundary();
        if (next < 0) break;
        end = next;
        ++clusters;
    }
    title = text.left(end);
}

std::optional<std::string> encodeJson(const AISession& session)
{
    using namespace AIRecordsJson;
    std::optional<std::string> title;
    if (session.title) title = utf8(*session.title);
    return StrictJson::encode(AISessionText{.id = utf8(session.id), .startedAt = session.startedAt, .title = title});
}

std::optional<AISession> decodeAISession(std::string_view json)
{
    using namespace AIRecordsJson;
    const auto text = StrictJson::decode<AISessionText>(json);
    if (!text) return std::nullopt;
    AISession session{.id = qt(text->id), .startedAt = text->startedAt, .title = std::nullopt};
    if (text->title) session.title = qt(*text->title);
    return session;
}
