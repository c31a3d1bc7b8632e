// The assistant panel's decisions without a window: context lines and icons, role labels and grounds, the send
// rule, the colours, the hairline and the texts it shows or announces.
#include "Shell/V5AssistantPanelRules.h"
#include "Shell/V5BarRules.h"
#include "Design/V5/V5Status.h"
#include "Design/V5/V5Tokens.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace Rules = V5AssistantPanelRules;

namespace {
// One row of the destination table. The text is kept as a pointer to a UTF-16 literal, so the
// table needs no QString built at start-up; the test converts it when it compares.
struct ContextCase {
    V5Destination destination;
    const char16_t* line;
    V5Icon icon;
};
// Each row names its destination, so the order of the rows has no effect on the result. A
// destination added to kAllV5Destinations needs a row here as well, or the size check below stops
// the test.
const ContextCase kContexts[] = {
    {V5Destination::overview, u"Aperçu · état actuel de l’ordinateur", V5Icon::navOverview},
    {V5Destination::processes, u"Processus · activité actuelle", V5Icon::navProcesses},
    {V5Destination::statistics, u"Statistiques · période sélectionnée", V5Icon::navStatistics},
    {V5Destination::applications, u"Applications · inventaire local", V5Icon::navApplications},
    {V5Destination::startup, u"Au démarrage · configuration locale", V5Icon::navStartup},
    {V5Destination::security, u"Sécurité · dernier contrôle local", V5Icon::navSecurity},
    {V5Destination::storage, u"Stockage · disque interne", V5Icon::navStorage},
    {V5Destination::settings, u"Réglages · préférences locales", V5Icon::navSettings},
    {V5Destination::account, u"Compte", V5Icon::navAccount},
};

TEST(V5AssistantPanelRules, EveryDestinationHasItsLineAndIcon)
{
    // This compares counts alone, so list each destination exactly once. It is an ASSERT because a
    // loop over an incomplete table would pass without having looked at the destination left out.
    ASSERT_EQ(std::size(kContexts), kAllV5Destinations.size());
    for (const ContextCase& c : kContexts) {
        // The two checks below are shared by all rows, so the trace is what tells which
        // destination failed.
        SCOPED_TRACE(V5Destinations::toString(c.destination).toStdString());
        EXPECT_EQ(Rules::contextLine(c.destination), QString::fromUtf16(c.line));
        EXPECT_EQ(Rules::contextIcon(c.destination), c.icon);
    }
}

// The role's stored word, its label, its ground and its label colour sit together, so one row
// follows a role from text to bubble. isGreen picks the expected colour instead of holding it,
// because the green is computed by readableGreen().
struct RoleCase {
    AIRole role;
    const char* text;
    const char16_t* label;
    V5DynColor ground;
    bool isGreen;
};

TEST(V5AssistantPanelRules, UserIsYouOnRaisedAndEveryOtherRoleIsOrvanelOnSurface)
{
    const RoleCase cases[] = {
        {AIRole::user, "user", u"Vous", V5Tokens::raised, false},
        {AIRole::assistant, "assistant", u"Orvanel", V5Tokens::surface, true},
        {AIRole::system, "system", u"Orvanel", V5Tokens::surface, true},
    };
    for (const RoleCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Rules::roleFromText(QString::fromLatin1(c.text)), c.role);
        EXPECT_EQ(Rules::roleLabel(c.role), QString::fromUtf16(c.label));
        EXPECT_EQ(Rules::bubbleGround(c.role), c.ground);
        // The label uses readableGreen(), the variant adjusted for text, and not the plain
        // assistantGreen() that fills the send button. The user's label takes the neutral ink.
        EXPECT_EQ(Rules::roleLabelColour(c.role), c.isGreen ? Rules::readableGreen() : V5Tokens::inkShellLabel);
    }
    // An unknown word falls back to the assistant role, so a message stored as "tool" would get
    // the label Orvanel on the surface ground and never pass for the user's own words.
    EXPECT_EQ(Rules::roleFromText(u"tool"_s), AIRole::assistant);
}

// The name ends up in the generated test name, so it has to be unique within the suite and made of
// letters, digits and underscores.
struct SendCase {
    const char* name;
    QString question;
    bool isStreaming;
    bool canSend;
};

class SendRule : public testing::TestWithParam<SendCase> {};
TEST_P(SendRule, ButtonFollowsSpacesTabsAndStreaming)
{
    // The button's rule is looser than the trimming in submission(): space characters and tabs
    // count as empty, but a line break counts as content. For "\n" canSend gives true while
    // submission gives nullopt, so an enabled button does not promise that a question leaves.
    EXPECT_EQ(Rules::canSend(GetParam().question, GetParam().isStreaming), GetParam().canSend);
}
// The tab case also holds a no-break space, an em space and a narrow no-break space, so a test for
// the plain space alone would fail it. The last two rows use the same text " a " and differ in
// streaming, which disables the button whatever is typed.
INSTANTIATE_TEST_SUITE_P(Cases, SendRule,
                         testing::Values(SendCase{"empty", u""_s, false, false},
                                         SendCase{"spaces", u"  "_s, false, false},
                                         SendCase{"tab_and_unicode_spaces", u"\t\u00A0\u2003\u202F"_s, false, false},
                                         SendCase{"line_break", u"\n"_s, false, true},
                                         SendCase{"padded_word", u" a "_s, false, true},
                                         SendCase{"word_while_streaming", u" a "_s, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty handedOver means there is nothing to hand over. It is kept apart from an empty string,
// which would be a question without words.
struct SubmissionCase {
    const char* name;
    QString typed;
    std::optional<QString> handedOver;
};
class Submission : public testing::TestWithParam<SubmissionCase> {};
TEST_P(Submission, TrimsWhiteSpaceAndLineBreaks)
{
    // submission looks at the text and knows nothing of streaming. A question typed while a reply
    // is running therefore still comes out of it, and whether it is taken is decided later, by the
    // route.
    EXPECT_EQ(V5AssistantFrameRules::submission(GetParam().typed), GetParam().handedOver);
}
// Trimming works on the two ends only: "\tun\ndeux \n" loses its leading tab and its trailing
// space and break, and keeps the break between the words. Markup characters pass through
// unchanged, since the bubbles show them as plain text.
INSTANTIATE_TEST_SUITE_P(Cases, Submission,
                         testing::Values(SubmissionCase{"spaces", u"  "_s, std::nullopt},
                                         SubmissionCase{"line_breaks", u"\n\r\n"_s, std::nullopt},
                                         SubmissionCase{"padded_word", u" a "_s, u"a"_s},
                                         SubmissionCase{"inner_break_kept", u"\tun\ndeux \n"_s, u"un\ndeux"_s},
                                         SubmissionCase{"markup_as_typed", u"**mot** <b>x</b>"_s,
                                                        u"**mot** <b>x</b>"_s}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5AssistantPanelRules, GreenIsReadableOnBothSurfacesAndTheGlyphContrasts)
{
    const V5DynColor readable = Rules::readableGreen();
    // Contrast is defined on relative luminance, so both packed colours are converted before they
    // are compared.
    const auto ratio = [](std::uint32_t a, std::uint32_t b) {
        return V5Color::contrastRatio(V5Color::relativeLuminance(a), V5Color::relativeLuminance(b));
    };
    // 4.5 to 1 is the WCAG AA minimum for text of normal size. Each variant is measured against
    // the surface of its own appearance.
    EXPECT_GE(ratio(readable.light, V5Color::kSurfaceLight), 4.5);
    EXPECT_GE(ratio(readable.dark, V5Color::kSurfaceDark), 4.5);
    // These two lines pin how the readable green is derived: readableAsText starts from the same
    // two greens that assistantGreen() returns below. A change of the base green has to be made in
    // all three expectations.
    EXPECT_EQ(readable.light, V5Color::readableAsText(0x006744, 0xF8F7F3, 4.5));
    EXPECT_EQ(readable.dark, V5Color::readableAsText(0x51D79C, 0x15181F, 4.5));
    EXPECT_EQ(Rules::assistantGreen(), (V5Tone{0x006744, 0x51D79C}));
    // White on the dark light-mode green, ink on the pale dark-mode green.
    EXPECT_EQ(Rules::sendGlyphColour().light, V5Color::kWhite);
    EXPECT_EQ(Rules::sendGlyphColour().dark, V5Color::kInk);
    // The same two ambers are written out in the panel's view test for the dot of the local badge,
    // so both places change together.
    EXPECT_EQ(Rules::localBadgeAmber(), V5Color::dyn(0xDD8A13, 0xF3A627));
}

TEST(V5AssistantPanelRules, HairlineIsOneDevicePixelOfTheMainScreenOrHalfAPoint)
{
    // The width is one divided by the device pixel ratio: at ratio 3 a device pixel is a third of
    // a point. Without a screen there is no ratio to divide by, and the result is 0.5, the same as
    // at ratio 2.
    const std::pair<std::optional<double>, double> cases[] = {
        {1.0, 1.0}, {2.0, 0.5}, {3.0, 1.0 / 3}, {std::nullopt, 0.5}};
    for (const auto& [ratio, width] : cases) EXPECT_DOUBLE_EQ(V5StatusMetrics::mainScreenHairline(ratio), width);
}

TEST(V5AssistantPanelRules, ShownAndAnnouncedTexts)
{
    // The comparison is exact, down to the curly apostrophe and the single ellipsis character.
    // Retyping a text with a straight apostrophe or three dots makes its row fail.
    const std::pair<QString, const char16_t*> texts[] = {
        {Rules::contextCaption(), u"Contexte"},
        {Rules::localBadgeText(), u"Local"},
        {Rules::localBadgeAccessibilityLabel(), u"Traitement local"},
        {Rules::emptyTitle(), u"Que souhaitez-vous comprendre ?"},
        {Rules::emptySubtitle(), u"Je réponds à partir des mesures visibles sur cette page."},
        {Rules::thinkingText(), u"Orvanel réfléchit"},
        {Rules::sendAccessibilityLabel(), u"Envoyer"},
        {V5AssistantFrameRules::closeButtonLabel(), u"Fermer l’assistant"},
        {V5AssistantFrameRules::panelAccessibilityLabel(), u"Assistant Orvanel"},
        {V5AssistantFrameRules::fieldAccessibilityLabel(), u"Question"},
        {V5AssistantFrameRules::fieldPlaceholder(), u"Poser une question sur cet ordinateur…"},
        {V5AssistantFrameRules::floatingButtonLabel(), u"Ouvrir l’assistant"},
        {V5AssistantFrameRules::floatingButtonTooltip(), u"Assistant · Ctrl+K"},
    };
    for (const auto& [text, expected] : texts) EXPECT_EQ(text, QString::fromUtf16(expected));
    // The order counts, because the panel names its chips by position: the first text is chip.0
    // and the second chip.1. The extra parentheses keep the macro from splitting the list at its
    // comma.
    EXPECT_EQ(Rules::suggestions(), (QStringList{u"Pourquoi ce résultat ?"_s, u"Que puis-je faire sans risque ?"_s}));
}

TEST(AssistantPanelEngineStatus, EachStateBeforeReadinessSaysWhatTheEngineDoesAndWhyAQuestionWaits)
{
    using Kind = AIEngineState::Kind;
    // The input, a state and whether a conversation exists, is followed by what the card shows and
    // by the reason a refusal quotes. Here isWorking is independent of progress: checking works
    // without a measurable progress, and a pause has a percentage in its text but no progress
    // value.
    struct Case {
        AIEngineState state;
        bool hasSession;
        const char16_t* title;
        const char16_t* detail;
        std::optional<double> progress;
        bool isWorking;
        const char16_t* reason;
    };
    // Fields that a row leaves out keep their defaults. While downloading, the percentage comes
    // with the state: 0.42 reads 42 and is passed on as it is. While paused no progress is given,
    // so the percentage is worked out from the bytes: 575 of 2300 million is 25. A ready engine
    // without a session still counts as loading, which is why the last row has a title but an
    // empty detail.
    const Case cases[] = {
        {{.kind = Kind::checkingSetup},
         false,
         u"Vérification…",
         u"Orvanel vérifie son moteur de réponses local.",
         std::nullopt,
         true,
         u"le moteur local est en cours de vérification"},
        {{.kind = Kind::downloading, .progress = 0.42, .downloadedBytes = 966'000'000, .totalBytes = 2'300'000'000},
         false,
         u"Modèle en cours de téléchargement",
         u"42\u00A0% · 966 Mo sur 2,3 Go. Il est téléchargé une seule fois, puis utilisé hors ligne.",
         0.42,
         true,
         u"le modèle est en cours de téléchargement"},
        // A progress past the end fills the bar and no more.
        {{.kind = Kind::downloading, .progress = 1.3, .downloadedBytes = 2'300'000'000, .totalBytes = 2'300'000'000},
         false,
         u"Modèle en cours de téléchargement",
         u"100\u00A0% · 2,3 Go sur 2,3 Go. Il est téléchargé une seule fois, puis utilisé hors ligne.",
         1.0,
         true,
         u"le modèle est en cours de téléchargement"},
        {{.kind = Kind::paused, .downloadedBytes = 575'000'000, .totalBytes = 2'300'000'000},
         false,
         u"Téléchargement suspendu",
         u"25\u00A0% atteint avant la suspension. Le modèle sera téléchargé depuis le début lors de la reprise.",
         std::nullopt,
         false,
         u"le téléchargement du modèle est suspendu"},
        // No total: nothing reached, not a division by zero.
        {{.kind = Kind::paused},
         false,
         u"Téléchargement suspendu",
         u"0\u00A0% atteint avant la suspension. Le modèle sera téléchargé depuis le début lors de la reprise.",
         std::nullopt,
         false,
         u"le téléchargement du modèle est suspendu"},
        {{.kind = Kind::insufficientSpace, .availableBytes = 3'200'000'000},
         false,
         u"Espace insuffisant",
         u"L’assistant nécessite 4,5 Go. Libérez de l’espace et relancez Orvanel. 3,2 Go disponibles.",
         std::nullopt,
         false,
         u"l’espace disque manque pour installer le modèle"},
        {{.kind = Kind::error, .text = u"Chargement du modèle échoué : dépôt injoignable"_s},
         false,
         u"L’assistant est temporairement indisponible",
         u"Chargement du modèle échoué : dépôt injoignable",
         std::nullopt,
         false,
         u"l’assistant est indisponible"},
        {{.kind = Kind::ready},
         false,
         u"Chargement de la conversation…",
         u"",
         std::nullopt,
         true,
         u"la conversation se charge"},
    };
    for (const Case& c : cases) {
        // Both downloading rows have the same title, so the progress is added to tell them apart
        // in a failure.
        SCOPED_TRACE(QString::fromUtf16(c.title).toStdString() + " " + std::to_string(c.state.progress));
        const Rules::EngineStatus status = Rules::engineStatus(c.state, c.hasSession);
        EXPECT_TRUE(status.isShown());
        EXPECT_EQ(status.title, QString::fromUtf16(c.title));
        EXPECT_EQ(status.detail, QString::fromUtf16(c.detail));
        // The optionals are compared exactly: 0.42 has to arrive unrounded, and the overshooting
        // 1.3 has to become exactly 1.0.
        EXPECT_EQ(status.progress, c.progress);
        EXPECT_EQ(status.isWorking, c.isWorking);
        // Whatever else is going on, a question asked now is refused with the engine's reason.
        for (const bool streaming : {false, true})
            EXPECT_EQ(Rules::refusal(c.state, c.hasSession, streaming),
                      u"Question non envoyée : "_s + QString::fromUtf16(c.reason) + u". Elle reste dans le champ."_s);
    }
}

TEST(AssistantPanelEngineStatus, AFailureOrALackOfSpaceOffersANewTryAndAPauseItsResume)
{
    using Kind = AIEngineState::Kind;
    using Action = Rules::EngineStatus::Action;
    const Date at = Date::fromUnix(1'700'000'000);  // 22:13:20 in UTC
    const struct {
        const char* name;
        AIEngineState state;
        Action action;
        const char16_t* label;
        const char16_t* attempt;
    } cases[] = {
        {"third failed try",
         {.kind = Kind::error,
          .text = u"Chargement du modèle échoué : connexion interrompue."_s,
          .failedAt = at,
          .attempt = 3},
         Action::retry,
         u"Réessayer",
         u"Tentative 3 échouée à 22:13:20"},
        {"a failure without its time",
         {.kind = Kind::error, .text = u"Base de données inaccessible"_s},
         Action::retry,
         u"Réessayer",
         u""},
        {"no room", {.kind = Kind::insufficientSpace, .availableBytes = 1}, Action::retry, u"Réessayer", u""},
        {"suspended", {.kind = Kind::paused}, Action::resume, u"Reprendre le téléchargement", u""},
        {"checking", {.kind = Kind::checkingSetup}, Action::none, u"", u""},
        {"downloading", {.kind = Kind::downloading, .progress = 0.1}, Action::none, u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The time zone is passed in so that the attempt line reads 22:13:20 on a machine in any
        // zone. The card has a button only where the user can move things on: an error or a lack
        // of room can be retried, a pause resumed, and a running check or download gives
        // Action::none with an empty label.
        const Rules::EngineStatus status = Rules::engineStatus(c.state, false, QTimeZone::utc());
        EXPECT_EQ(status.action, c.action);
        EXPECT_EQ(status.actionLabel, QString::fromUtf16(c.label));
        EXPECT_EQ(status.attempt, QString::fromUtf16(c.attempt));
    }
}

TEST(AssistantPanelEngineStatus, AReadyEngineWithAConversationShowsNothingAndRefusesOnlyWhileItAnswers)
{
    const AIEngineState ready{.kind = AIEngineState::Kind::ready};
    EXPECT_FALSE(Rules::engineStatus(ready, true).isShown());
    // Beyond isShown() being false, the status equals a default one, so no stale title, action or
    // progress can remain in it.
    EXPECT_EQ(Rules::engineStatus(ready, true), Rules::EngineStatus{});
    // An empty string means there is no reason to refuse. Streaming becomes a reason only here,
    // with the engine ready and a session open; in the states tested above the engine's own reason
    // wins whether or not a reply is streaming.
    EXPECT_EQ(Rules::refusal(ready, true, false), QString());
    EXPECT_EQ(Rules::refusal(ready, true, true),
              u"Question non envoyée : Orvanel répond encore à la question précédente. Elle reste dans le champ."_s);
}

TEST(AssistantPanelEngineStatus, FrenchBytesUseDecimalUnitsAndAComma)
{
    // Units step by 1000. One decimal is kept below ten of a unit and dropped from ten on: 1'500
    // gives "1,5 ko", while 12'340'000'000 gives "12 Go". A zero decimal is left out, so two
    // billion reads "2 Go", and a negative count reads as zero.
    const std::pair<std::int64_t, const char16_t*> cases[] = {
        {-5, u"0 o"},
        {0, u"0 o"},
        {999, u"999 o"},
        {1'500, u"1,5 ko"},
        {10'000, u"10 ko"},
        {966'000'000, u"966 Mo"},
        {2'000'000'000, u"2 Go"},
        {2'300'000'000, u"2,3 Go"},
        {12'340'000'000, u"12 Go"},
    };
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(Rules::frenchBytes(bytes), QString::fromUtf16(expected));
}
}  // namespace
