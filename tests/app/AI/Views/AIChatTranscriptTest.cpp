// The chat view's rules and its list of visible messages: which messages show, each bubble's kind and panel, the
// empty state, how the transcript follows, the input bar's looks and the citations panel's rows.
#include "AI/AITranscriptModel.h"
#include "AI/Views/AIChatTranscript.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace AIChatTranscriptRules;

namespace {
// Each call takes the next number as its id, so messages built by this helper do not share an id
// within a run. A copy changed later, such as the streamed reply at the end, keeps the id it was
// given here.
AIMessage message(AIRole role, QString content, bool isAlert = false, std::vector<CitedMetric> citations = {})
{
    static int next = 0;
    return {.id = QString::number(++next),
            .role = role,
            .content = std::move(content),
            .isAlert = isAlert,
            .citations = std::move(citations)};
}
// One metric with an accented lower-case label, so that the list test can tell the capitals of
// citationRows ("MÉMOIRE") from the label as cited.
const std::vector<CitedMetric> kCited{{u"mémoire"_s, u"12,1 Go"_s}};
}  // namespace

// An empty list and a list holding nothing but hidden messages have to give the same empty state,
// so the rule must look at each message and not just at the size of the list.
TEST(AIChatTranscriptRules, OnlyUserAndAssistantMessagesThatAreNoAlertShow)
{
    struct Case {
        const char* what;
        std::vector<AIMessage> messages;
        bool empty;
    };
    // An alert is hidden whichever of the two roles it has. A reply with no text yet still counts
    // as visible: the empty state has to give way as soon as the reply is awaited, not when its
    // first words come.
    const Case cases[] = {
        {"nothing", {}, true},
        {"system only", {message(AIRole::system, u"contexte"_s), message(AIRole::system, u"règles"_s)}, true},
        {"alerts only",
         {message(AIRole::assistant, u"⚠️ Mémoire pleine"_s, true), message(AIRole::user, u"alerte"_s, true)},
         true},
        {"one question", {message(AIRole::system, u"contexte"_s), message(AIRole::user, u"pourquoi ?"_s)}, false},
        {"a waiting reply", {message(AIRole::assistant, u""_s)}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(showsEmptyState(c.messages), c.empty) << c.what;
    EXPECT_FALSE(isVisible(message(AIRole::assistant, u"note"_s, true)));
    EXPECT_FALSE(isVisible(message(AIRole::system, u"x"_s)));
}

// The user, waiting and warning cases carry a metric on purpose: their missing panel then comes
// from the kind of bubble and not from a lack of citations. A panel needs both a normal bubble and
// at least one metric.
TEST(AIChatTranscriptRules, BubbleKindsAndTheirPanel)
{
    struct Case {
        AIMessage message;
        BubbleKind kind;
        bool panel;
    };
    // A warning is known by its leading sign followed by the emoji variation selector. The same
    // sign without the selector is ordinary text, which the fourth case pins down.
    const Case cases[] = {
        {message(AIRole::user, u"pourquoi ?"_s, false, kCited), BubbleKind::user, false},
        {message(AIRole::assistant, u""_s, false, kCited), BubbleKind::waiting, false},
        {message(AIRole::assistant, u"⚠️ Erreur de communication avec l'assistant."_s, false, kCited),
         BubbleKind::warning, false},
        {message(AIRole::assistant, u"⚠ sans sélecteur"_s), BubbleKind::normal, false},
        {message(AIRole::assistant, u"Firefox prend **beaucoup**."_s, false, kCited), BubbleKind::normal, true},
        {message(AIRole::assistant, u"Sans mesure."_s), BubbleKind::normal, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bubbleKind(c.message), c.kind) << c.message.content.toStdString();
        EXPECT_EQ(showsCitations(c.message), c.panel) << c.message.content.toStdString();
    }
}

TEST(AIChatTranscriptRules, TheTranscriptFollowsNewMessagesAnimatedAndAStreamAtOnce)
{
    // With no message left there is nothing to scroll to, so a count of 0 must not start a scroll.
    EXPECT_EQ(onCountChanged(0), Follow::none);
    EXPECT_EQ(onCountChanged(1), Follow::animated);
    EXPECT_EQ(onLastMessageGrew(true), Follow::immediate);
    EXPECT_EQ(onLastMessageGrew(false), Follow::none);
}

TEST(AIChatTranscriptRules, DictationButtonLooks)
{
    struct Case {
        const char* what;
        bool recording, streaming, available;
        ButtonLook look;
    };
    // Two texts serve both as tooltip and as the last value of the look. When the button is off,
    // the tooltip gives the reason while the last value keeps naming the action, so a streaming
    // case ends in answering, then dictate or stop.
    const QString dictate = u"Dicter une question"_s, stop = u"Arrêter l'enregistrement"_s;
    const QString answering = u"L'assistant est en train de répondre…"_s;
    const Case cases[] = {
        {"idle", false, false, true, {u"mic.circle"_s, u"benchInkFaint"_s, 1, true, dictate, dictate}},
        {"recording", true, false, true, {u"waveform.circle.fill"_s, u"scoreHot"_s, 1, true, stop, stop}},
        {"streaming", false, true, true, {u"mic.circle"_s, u"benchInkFaint"_s, 0.25, false, answering, dictate}},
        // The streaming tooltip wins over the recording one.
        {"recording while streaming",
         true,
         true,
         true,
         {u"waveform.circle.fill"_s, u"scoreHot"_s, 0.25, false, answering, stop}},
        {"no French recogniser",
         false,
         false,
         false,
         {u"mic.circle"_s, u"benchInkFaint"_s, 0.25, false,
          u"Dictée indisponible : aucune reconnaissance vocale du français sur cet ordinateur"_s, dictate}},
    };
    for (const Case& c : cases) EXPECT_EQ(dictationButton(c.recording, c.streaming, c.available), c.look) << c.what;
    EXPECT_EQ(field(false), (FieldLook{u"benchInk"_s, u"Posez une question à Orvanel…"_s}));
    EXPECT_EQ(field(true), (FieldLook{u"benchInkSoft"_s, u"Parlez maintenant…"_s}));
}

TEST(AIChatTranscriptRules, TheSendButtonNeedsTextBeyondSpaces)
{
    struct Case {
        QString text;
        bool streaming;
        SendLook look;
    };
    // Shared by the cases whose text is empty or only spaces, tabs and no-break spaces. A lone
    // newline is not among them: it lights the button and can be sent.
    const SendLook off{u"benchInkFaint"_s, u"benchHairlineSoft"_s, false};
    const Case cases[] = {
        {u""_s, false, off},
        {u" \t\u00A0 "_s, false, off},
        {u"\n"_s, false, {u"onOchre"_s, u"ochre"_s, true}},
        {u"pourquoi ?"_s, false, {u"onOchre"_s, u"ochre"_s, true}},
        {u"pourquoi ?"_s, true, {u"onOchre"_s, u"ochre"_s, false}},  // lit, but not while a reply is written
    };
    for (const Case& c : cases) EXPECT_EQ(sendButton(c.text, c.streaming), c.look) << c.text.toStdString();
}

TEST(AIChatTranscriptRules, CitationRowsInCapitalsWithSeparatorsBetween)
{
    // A single row is also the last one, so it gets no separator. The accent has to survive the
    // capitals: "é" becomes "É".
    EXPECT_EQ(citationRows({{u"mémoire utilisée"_s, u"12,1 Go"_s}}),
              (std::vector<CitationRow>{{u"MÉMOIRE UTILISÉE"_s, u"12,1 Go"_s, false}}));
    const std::vector<CitationRow> three =
        citationRows({{u"cpu"_s, u"45 %"_s}, {u"cpu"_s, u"12 %"_s}, {u"Disque"_s, u"1,2 Go libres"_s}});
    ASSERT_EQ(three.size(), 3u);
    // Separators stand between rows only, so three rows have two: after the first and the second.
    EXPECT_EQ(std::count_if(three.begin(), three.end(), [](const CitationRow& row) { return row.separatorAfter; }), 2);
    EXPECT_FALSE(three.back().separatorAfter);
    EXPECT_EQ(three[0].label, u"CPU"_s);
    EXPECT_EQ(three[1].value, u"12 %"_s);  // one label twice: both rows kept, in order
    EXPECT_TRUE(citationRows({}).empty());
}

TEST(AIChatTranscript, ListsTheVisibleMessagesAndFollowsAStreamedReply)
{
    AITranscriptModel source;
    AIChatTranscript visible;
    visible.setSourceModel(&source);
    // The spy starts once the source is set, so it counts only what the appends below cause.
    QSignalSpy counted(&visible, &AIChatTranscript::countChanged);
    source.append(message(AIRole::system, u"contexte"_s));
    source.append(message(AIRole::user, u"pourquoi ?"_s));
    source.append(message(AIRole::assistant, u"alerte"_s, true));
    AIMessage reply = message(AIRole::assistant, u""_s, false, kCited);
    source.append(reply);
    // Four messages went in; the system message and the alert are filtered out, which leaves the
    // question at row 0 and the reply at row 1.
    ASSERT_EQ(visible.rowCount(), 2);
    EXPECT_EQ(visible.property("count").toInt(), 2);
    // A lower bound: each of the two visible appends must be announced, and further signals do no
    // harm.
    EXPECT_GE(counted.count(), 2);
    // Finds the role number by its name, as QML does, so the names themselves are under test too.
    // The row counts visible messages, not those of the source.
    const auto role = [&](int row, const char* name) {
        return visible.data(visible.index(row, 0), visible.roleNames().key(name));
    };
    EXPECT_EQ(role(0, "kind").toString(), u"user"_s);
    EXPECT_EQ(role(1, "kind").toString(), u"waiting"_s);
    // The reply already holds its metric, but the panel waits until there is text.
    EXPECT_FALSE(role(1, "showsCitations").toBool());

    reply.content = u"Firefox prend 2 Go."_s;
    // The reply goes back under its old id with text in it. Row 1 must turn from waiting to normal
    // in place, and its panel must appear without a new message.
    source.replace(reply);
    EXPECT_EQ(role(1, "kind").toString(), u"normal"_s);
    EXPECT_TRUE(role(1, "showsCitations").toBool());
    EXPECT_EQ(role(1, "content").toString(), u"Firefox prend 2 Go."_s);
    const QVariantList rows = role(1, "citationRows").toList();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toMap().value(u"label"_s).toString(), u"MÉMOIRE"_s);
    // The citations stay available as they were given, beside the rows made ready for display.
    const QVariantList citations = role(1, "citations").toList();
    ASSERT_EQ(citations.size(), 1);
    EXPECT_EQ(citations[0].toMap().value(u"value"_s).toString(), u"12,1 Go"_s);
}
