// The chat page's rules: the view, padding and pill of each engine state, the download estimate at its
// boundaries, the space card's texts and tones, the progress texts and the send operation's trimming.
#include "AI/Views/AIChatRules.h"
#include "Defaults/Defaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using Kind = AIEngineState::Kind;

// Each engine state goes through viewFor first, and the view it returns feeds viewName and
// paddingFor. The pill is computed from the state itself, so two states can share a pill while
// showing different views.
TEST(AIChatRules, ViewPaddingAndPillFollowTheEngineState)
{
    struct Case {
        Kind kind;
        const char* view;
        AIChatRules::Padding padding;
        const char* tone;
        // A QString rather than a char pointer, because the labels hold accents, an ellipsis and a
        // middle dot that QLatin1String would misread from UTF-8 bytes.
        QString label;
    };
    const Case cases[] = {
        {Kind::checkingSetup, "checkingView", {0, 0}, "benchInkFaint", u"Vérification…"_s},
        {Kind::insufficientSpace, "insufficientSpaceView", {40, 40}, "benchInkFaint", u"Vérification…"_s},
        {Kind::downloading, "downloadingView", {40, 36}, "benchInkSoft", u"Téléchargement…"_s},
        {Kind::paused, "pausedView", {40, 36}, "scoreWarm", u"Suspendu"_s},
        {Kind::error, "errorView", {40, 40}, "scoreHot", u"Hors ligne"_s},
        {Kind::ready, "chatView", {0, 0}, "scoreCalm", u"Qwen3-4B · local"_s},
    };
    for (const Case& c : cases) {
        // Only the kind is set; the other members keep their defaults, so each row's expectations
        // rest on the kind alone.
        const AIEngineState state{.kind = c.kind};
        const AIChatRules::StateView view = AIChatRules::viewFor(state);
        EXPECT_EQ(AIChatRules::viewName(view), QLatin1String(c.view));
        EXPECT_EQ(AIChatRules::paddingFor(view), c.padding) << c.view;
        EXPECT_EQ(AIChatRules::pill(state), (AIChatRules::Pill{QLatin1String(c.tone), c.label})) << c.view;
    }
    // The single ellipsis and middle dot characters.
    EXPECT_EQ(AIChatRules::pill({}).label.back(), QChar(0x2026));
    // Checked by code point, so three full stops or a look-alike dot would fail here even if the
    // table above were typed the same way.
    EXPECT_TRUE(AIChatRules::pill({.kind = Kind::ready}).label.contains(QChar(0x00B7)));
}

// The estimate is remaining bytes times elapsed seconds divided by downloaded bytes, an average
// over the whole download and not a recent speed.
TEST(AIChatRules, EtaIsAnAverageSinceTheStartTold)
{
    const Date start = Date::fromUnix(1'700'000'000);
    // Takes a double so that fractions of a second and negative offsets can be tried.
    const auto after = [&](double seconds) { return Date::fromUnix(1'700'000'000 + seconds); };
    const QString computing = u"calcul en cours…"_s;
    // Without timing to go on.
    EXPECT_EQ(AIChatRules::etaString(1000, 2000, std::nullopt, after(100)), computing);
    // Nothing downloaded yet gives a speed of zero, so no remaining time can be derived.
    EXPECT_EQ(AIChatRules::etaString(0, 2000, start, after(100)), computing);
    EXPECT_EQ(AIChatRules::etaString(1000, 0, start, after(100)), computing);
    // Exactly one second still counts as too short to judge a speed.
    EXPECT_EQ(AIChatRules::etaString(1000, 2000, start, after(1)), computing);
    EXPECT_EQ(AIChatRules::etaString(1000, 2000, start, after(0.5)), computing);
    EXPECT_EQ(AIChatRules::etaString(1000, 2000, start, after(-10)), computing);  // a clock set back

    // 1000 bytes in 10 s: 100 B/s, so `rest` bytes more take rest / 100 seconds.
    struct Case {
        double remaining;
        const char* text;
    };
    // Values on both sides of the minute and hour limits. Minutes are cut, not rounded: 3599 s is
    // 59.98 minutes and reads 59. Minutes after an hour get no leading zero, so 3600 s reads
    // 1h0min.
    const Case cases[] = {
        {59.9, "< 1 min"}, {60, "~1 min"}, {3599, "~59 min"}, {3600, "~1h0min"}, {5400, "~1h30min"},
    };
    for (const Case& c : cases) {
        // Turns the wanted remaining time into a total: 5400 s needs 540000 bytes more at 100 B/s,
        // so the total is 541000.
        const auto total = static_cast<std::int64_t>(1000 + c.remaining * 100);
        EXPECT_EQ(AIChatRules::etaString(1000, total, start, after(10)), QString::fromUtf8(c.text)) << c.remaining;
    }
    // More downloaded than the total: a negative remaining time.
    EXPECT_EQ(AIChatRules::etaString(3000, 2000, start, after(10)), u"< 1 min"_s);
}

TEST(AIChatRules, SpaceCardTextsAndTones)
{
    // Download sizes are in units of 10^9 bytes with a decimal comma; dividing by 2^30 would give
    // 2,1 here. The free space indicator below works in units of 2^30 instead.
    EXPECT_EQ(AIChatRules::requiredSize(2'300'000'000), u"2,3 Go"_s);
    EXPECT_EQ(AIChatRules::requiredSize(0), u"4,5 Go"_s);  // no total: the engine's own need
    EXPECT_EQ(AIChatRules::requiredSize(-5), u"4,5 Go"_s);
    EXPECT_EQ(AIChatRules::availableText(3'200'000'000), u"3,2 Go disponibles"_s);

    // Exactly 5 × 2^30 bytes is not above 5; one byte more is, though both print 5.
    const std::uint64_t five = std::uint64_t{5} << 30;
    EXPECT_EQ(AIChatRules::freeSpace(AIChatRules::gibibytes(five)),
              (AIChatRules::FreeSpace{u"5 Go — attention"_s, u"scoreWarm"_s}));
    // The tone is chosen from the unrounded value. Rounding to the printed 5 before the comparison
    // would turn this case into a warning.
    EXPECT_EQ(AIChatRules::freeSpace(AIChatRules::gibibytes(five + 1)),
              (AIChatRules::FreeSpace{u"5 Go — suffisant"_s, u"scoreCalm"_s}));
    EXPECT_EQ(AIChatRules::freeSpace(120.4)->text, u"120 Go — suffisant"_s);
    EXPECT_EQ(AIChatRules::freeSpace(std::nullopt), std::nullopt);  // unreadable: no indicator
}

TEST(AIChatRules, AvailableSpaceReadsTheFolderVolume)
{
    QTemporaryDir folder;
    const std::optional<double> space = AIChatRules::availableSpaceGB(folder.path().toStdString());
    // Stops the test when there is no value, since the next line dereferences it.
    ASSERT_TRUE(space.has_value());
    // The free space depends on the machine running the test, so only its sign can be checked.
    EXPECT_GE(*space, 0);
    // The parent folder exists but the path does not: the result is empty rather than the figure
    // of the nearest existing ancestor.
    EXPECT_EQ(AIChatRules::availableSpaceGB(folder.filePath(u"absent/deeper"_s).toStdString()), std::nullopt);
}

TEST(AIChatRules, ProgressTextsKeepTheValueWhileTheBarStaysWithinItsTrack)
{
    struct Case {
        double progress;
        const char* percent;
        double bar;
    };
    // The text rounds to a whole percent and is not clamped, so 1.3 reads 130%. The bar is clamped
    // to 0..1 and is not rounded, so 0.456 stays as it is.
    const Case cases[] = {{0, "0%", 0}, {0.456, "46%", 0.456}, {1, "100%", 1}, {1.3, "130%", 1}, {-0.2, "-20%", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(AIChatRules::percentText(c.progress), QLatin1String(c.percent)) << c.progress;
        EXPECT_DOUBLE_EQ(AIChatRules::barFraction(c.progress), c.bar) << c.progress;
    }
    // The double nearest 1.15 lies slightly below it, so one decimal gives 1,1 and not 1,2.
    EXPECT_EQ(AIChatRules::bytesText(1'150'000'000, 2'300'000'000), u"1,1 Go / 2,3 Go"_s);
    EXPECT_EQ(AIChatRules::pausedText(575'000'000, 2'300'000'000), u"25% atteint avant la suspension"_s);
    // A total of zero reads as 0% instead of dividing by it.
    EXPECT_EQ(AIChatRules::pausedText(575'000'000, 0), u"0% atteint avant la suspension"_s);
}

TEST(AIChatRules, OnlyHorizontalWhiteSpaceIsTrimmed)
{
    struct Case {
        QString input, trimmed;
    };
    // No-break, em, narrow no-break and ideographic spaces count as horizontal, as do tabs. Input
    // made only of them becomes empty, and runs between words are kept.
    const Case cases[] = {
        {u" \t "_s, u""_s},
        {u"\u00A0\u2003\u202Fpourquoi ?\u3000\t"_s, u"pourquoi ?"_s},
        {u"salut \n"_s, u"salut \n"_s},  // a line break ends the trimming, with the space before it
        {u"\nsalut"_s, u"\nsalut"_s},
        {u"  deux  mots  "_s, u"deux  mots"_s},
    };
    for (const Case& c : cases) EXPECT_EQ(AIChatRules::trimHorizontal(c.input), c.trimmed) << c.input.toStdString();
}

// The page opened and the note shown come from two separate functions of the same key, so both
// must fall back to the overview for the same keys. Matching is case-sensitive: "Network" is not
// "network".
TEST(AIChatRules, CommandPagesAndTheirNotes)
{
    struct Case {
        const char* key;
        OrvanelModule module;
        const char* note;
    };
    const Case cases[] = {
        {"processes", OrvanelModule::processes, "→ J'ouvre les Processus."},
        {"storage", OrvanelModule::storage, "→ J'ouvre le Stockage."},
        {"network", OrvanelModule::network, "→ J'ouvre le Réseau."},
        {"security", OrvanelModule::security, "→ J'ouvre la Sécurité."},
        {"statistics", OrvanelModule::statistics, "→ J'ouvre les Statistiques."},
        {"applications", OrvanelModule::applications, "→ J'ouvre les Applications."},
        {"overview", OrvanelModule::overview, "→ J'ouvre l'Aperçu."},
        // Every other key, even one the engine has a name for, opens the overview.
        {"settings", OrvanelModule::overview, "→ J'ouvre l'Aperçu."},
        {"Network", OrvanelModule::overview, "→ J'ouvre l'Aperçu."},
        {"", OrvanelModule::overview, "→ J'ouvre l'Aperçu."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AIChatRules::moduleFor(QString::fromUtf8(c.key)), c.module) << c.key;
        // The notes hold an arrow and accented letters, so they are decoded as UTF-8.
        EXPECT_EQ(AIChatRules::navigationNote(QString::fromUtf8(c.key)), QString::fromUtf8(c.note)) << c.key;
    }
}

TEST(AIChatRules, OnlyAWholeNumberOtherThanOneMakesARevealAsk)
{
    QTemporaryDir folder;
    // The store gets a fresh temporary folder, so the key starts out absent for the first check.
    Defaults defaults(Defaults::kStandardSuite, folder.path().toStdString());
    EXPECT_FALSE(AIChatRules::revealNeedsConsent(defaults));  // absent
    struct Case {
        // A callable per row lets each one write the same key through a different typed setter.
        std::function<void()> store;
        bool asks;
        const char* what;
    };
    const char* key = AIChatRules::kConfirmLevelKey;
    // The stored type matters as well as the value: the whole number 2 asks, while the text "2"
    // does not, so text is not converted to a number.
    const Case cases[] = {
        {[&] { defaults.setWholeNumber(key, 1); }, false, "1"},
        {[&] { defaults.setWholeNumber(key, 0); }, true, "0"},
        {[&] { defaults.setWholeNumber(key, 2); }, true, "2"},
        {[&] { defaults.setString(key, "1"); }, false, "text"},
        {[&] { defaults.setString(key, "2"); }, false, "text 2"},
        {[&] { defaults.setBool(key, true); }, false, "Boolean"},
    };
    for (const Case& c : cases) {
        // The rows share one store and one key, so each write must come directly before its check;
        // it replaces what the previous row left.
        c.store();
        EXPECT_EQ(AIChatRules::revealNeedsConsent(defaults), c.asks) << c.what;
    }
}

TEST(AIChatRules, ConsentTitlesNameTheActionAndThisSystem)
{
    EXPECT_EQ(AIChatRules::confirmationTitle(AIAction::clean(u"caches"_s)), u"Confirmer le nettoyage"_s);
    // The target's name appears in this title, whereas the titles for cleaning and revealing leave
    // their argument out.
    EXPECT_EQ(AIChatRules::confirmationTitle(AIAction::kill(u"Firefox"_s)), u"Fermer « Firefox » ?"_s);
    EXPECT_EQ(AIChatRules::confirmationTitle(AIAction::reveal(u"/home/ana/a.txt"_s)),
              u"Afficher dans le gestionnaire de fichiers ?"_s);
    // Navigation has no confirmation title. A null QString equals an empty one, so this accepts
    // either.
    EXPECT_EQ(AIChatRules::confirmationTitle(AIAction::navigate(u"storage"_s)), QString());
    // The reason is appended unchanged with its own full stop, and the note adds none.
    EXPECT_EQ(AIChatRules::cleanFailedNote(u"Impossible de vider la corbeille."_s),
              u"Le nettoyage n'a pas abouti : Impossible de vider la corbeille."_s);
}
