// Conversation records: title cutting by user-perceived characters, identities against equality, raw role texts
// and the keyed JSON forms.

#include "AI/AIMessage.h"
#include "AI/AISession.h"
#include "AI/CitedMetric.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

using namespace Qt::Literals::StringLiterals;

namespace {

// Checks the conversation records as plain values, with no store and no event loop. A table of
// texts drives setTitle first, then records, roles and identifiers are compared directly. The JSON
// tests encode a record, compare the exact text, decode it back and expect the same record. Input
// that breaks a rule must decode to nullopt as a whole, never to a partly filled record.
QString repeated(const QString& piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// A family of three: man, ZWJ, woman, ZWJ, girl; five code points and eight UTF-16 units, one character.
const QString kFamily = u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s;
// A thumbs up with a skin tone: two code points, one character.
const QString kThumb = u"\U0001F44D\U0001F3FD"_s;

struct TitleCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    QString text;
    QString title;
};
// Built during static initialisation, in the order of the file, so kFamily and kThumb have to stay
// defined above it.
const TitleCase kTitleCases[] = {
    {"sixty_letters_stay_whole", repeated(u"a"_s, 60), repeated(u"a"_s, 60)},
    {"sixty_one_letters_keep_sixty", repeated(u"a"_s, 60) + u"b"_s, repeated(u"a"_s, 60)},
    {"sixty_emoji_of_several_code_points_stay_whole", repeated(kFamily, 60), repeated(kFamily, 60)},
    {"sixty_one_emoji_keep_sixty", repeated(kThumb, 61), repeated(kThumb, 60)},
    {"accent_written_apart_counts_once", repeated(u"e\u0301"_s, 61), repeated(u"e\u0301"_s, 60)},
    {"spaces_and_line_breaks_are_not_trimmed", u"  Pourquoi ?\n"_s, u"  Pourquoi ?\n"_s},
    {"empty_text_is_an_empty_title", QString(), QString()},
};
class SessionTitle : public testing::TestWithParam<TitleCase> {};
TEST_P(SessionTitle, KeepsTheFirstSixtyUserPerceivedCharacters)
{
    AISession session{.id = u"S"_s, .startedAt = Date(0), .title = std::nullopt};
    session.setTitle(GetParam().text);
    // The session starts without a title, so this also proves that an empty text sets an empty
    // title instead of leaving it absent.
    ASSERT_TRUE(session.title);
    EXPECT_EQ(*session.title, GetParam().title);
}
INSTANTIATE_TEST_SUITE_P(AIRecords, SessionTitle, testing::ValuesIn(kTitleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AIRecords, CitationsWithOneLabelShareTheirIdentityButNotEquality)
{
    const CitedMetric before{u"Mémoire"_s, u"8,2 Go"_s};
    const CitedMetric after{u"Mémoire"_s, u"9,1 Go"_s};
    // Only the value differs between the two, so the identity cannot depend on it.
    EXPECT_EQ(before.id(), after.id());
    EXPECT_NE(before, after);
    EXPECT_EQ(before, (CitedMetric{u"Mémoire"_s, u"8,2 Go"_s}));
}

TEST(AIRecords, MessagesAndSessionsCompareEveryField)
{
    const AIMessage message{.id = u"M"_s,
                            .sessionID = u"S"_s,
                            .role = AIRole::user,
                            .content = u"Salut"_s,
                            .createdAt = Date(750'000'000.25),
                            .isAlert = false,
                            .citations = {}};
    AIMessage later = message;
    // Both fractions are exact in a double, so a comparison rounded to whole seconds would be
    // needed to miss the change.
    later.createdAt = Date(750'000'000.75);  // same id, half a second apart
    EXPECT_NE(message, later);
    AIMessage cited = message;
    cited.citations = {{u"CPU"_s, u"12 %"_s}};
    EXPECT_NE(message, cited);

    const AISession untitled{.id = u"S"_s, .startedAt = Date(1), .title = std::nullopt};
    AISession titled = untitled;
    titled.title = QString();
    EXPECT_NE(untitled, titled);  // absent is not the empty title
    EXPECT_EQ(untitled, (AISession{.id = u"S"_s, .startedAt = Date(1), .title = std::nullopt}));
}

TEST(AIRecords, RolesComeOnlyFromTheirExactRawTexts)
{
    EXPECT_EQ(aiRoleFromString(u"user"), AIRole::user);
    EXPECT_EQ(aiRoleFromString(u"assistant"), AIRole::assistant);
    EXPECT_EQ(aiRoleFromString(u"system"), AIRole::system);
    // Matching neither ignores case nor trims: "User" and "user " are refused like a word that
    // names no role.
    for (const QString& text : {u"User"_s, u""_s, u"ASSISTANT"_s, u"user "_s, u"tool"_s})
        EXPECT_EQ(aiRoleFromString(text), std::nullopt) << text.toStdString();
    EXPECT_EQ(toString(AIRole::system), u"system"_s);
}

TEST(AIRecords, IdentifiersAreFreshUpperCaseUuids)
{
    // No case-insensitive option is set, so a lower-case hex digit fails the match.
    const QRegularExpression shape(u"^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"_s);
    std::set<QString> seen;
    for (int i = 0; i < 100; ++i) {
        const QString id = newAIIdentifier();
        EXPECT_TRUE(shape.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    // The set drops duplicates, so a size of 100 means that no identifier came twice.
    EXPECT_EQ(seen.size(), 100u);
}

TEST(AIRecordsJson, CitationsAreLabelValueObjects)
{
    const std::vector<CitedMetric> list{{u"Disque"_s, u"« 12 Go »"_s}, {u"CPU"_s, u"4 %"_s}};
    // The comparison is on the exact text: label before value, and no spaces between members.
    EXPECT_EQ(encodeJson(list[1]), R"({"label":"CPU","value":"4 %"})");
    const std::optional<std::string> text = encodeJson(list);
    ASSERT_TRUE(text);
    EXPECT_EQ(decodeCitations(*text), list);

    EXPECT_EQ(decodeCitedMetric(R"({"label":"CPU"})"), std::nullopt);                          // both members required
    EXPECT_EQ(decodeCitedMetric(R"({"label":"CPU","value":4})"), std::nullopt);                // text only
    EXPECT_EQ(decodeCitations(R"([{"label":"a","value":"1"},{"label":"b"}])"), std::nullopt);  // whole or none
    EXPECT_EQ(decodeCitations(R"({"label":"a","value":"1"})"), std::nullopt);                  // not an array
    EXPECT_EQ(decodeCitations("pas du JSON"), std::nullopt);
}

TEST(AIRecordsJson, MessagesAndSessionsUseTheirFieldNames)
{
    const AIMessage message{.id = u"M1"_s,
                            .sessionID = u"S1"_s,
                            .role = AIRole::assistant,
                            .content = u"Ton Mac va bien."_s,
                            .createdAt = Date(750'000'000.5),
                            .isAlert = true,
                            .citations = {{u"CPU"_s, u"4 %"_s}}};
    // The whole text is fixed, including member order, the role as its raw text and the date as a
    // bare number that keeps its half second.
    EXPECT_EQ(encodeJson(message),
              R"({"id":"M1","sessionID":"S1","role":"assistant","content":"Ton Mac va bien.","createdAt":750000000.5,)"
              R"("isAlert":true,"citations":[{"label":"CPU","value":"4 %"}]})");
    EXPECT_EQ(decodeAIMessage(*encodeJson(message)), message);
    // One unknown role is enough to refuse the message; "User" is not read as user here and gets
    // no default.
    EXPECT_EQ(decodeAIMessage(R"({"id":"M","sessionID":"S","role":"User","content":"","createdAt":1,)"
                              R"("isAlert":false,"citations":[]})"),
              std::nullopt);
    EXPECT_EQ(decodeAIMessage(R"({"id":"M","sessionID":"S","role":"user","content":"","createdAt":1,)"
                              R"("isAlert":false})"),
              std::nullopt);  // every member required

    AISession session{.id = u"S1"_s, .startedAt = Date(2), .title = std::nullopt};
    // An absent title leaves its key out instead of writing null, and a missing key reads back as
    // absent on the next line.
    EXPECT_EQ(encodeJson(session), R"({"id":"S1","startedAt":2})");
    EXPECT_EQ(decodeAISession(R"({"id":"S1","startedAt":2})"), session);
    session.title = u"Pourquoi ?"_s;
    EXPECT_EQ(encodeJson(session), R"({"id":"S1","startedAt":2,"title":"Pourquoi ?"})");
    EXPECT_EQ(decodeAISession(*encodeJson(session)), session);
    // The title is the optional member; without startedAt there is no session.
    EXPECT_EQ(decodeAISession(R"({"id":"S1"})"), std::nullopt);
}

}  // namespace
