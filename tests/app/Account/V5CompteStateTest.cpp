/*
 * Tests the account page's pure rules (widths, texts, dates, sheet drafts), then the page state
 * over controlled sources. The state starts its measurements in appear and delivers them as
 * signals through the event loop. The fixture's conversation count blocks on a gate that the test
 * opens, which fixes the order of arrival and lets a test leave or destroy the page while a figure
 * is still on its way. Settings and profile live in a temporary home and are read back directly to
 * see what was stored.
 */
#include "Account/Views/V5CompteRules.h"
#include "Account/Views/V5CompteState.h"
#include "Defaults/Defaults.h"
#include "FakeFileChooser.h"
#include "ManualClock.h"
#include "System/LocalFootprint.h"
#include "System/V5Profile.h"
#include "TempHome.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <future>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

struct WidthCase {
    double pageWidth;
    int span;
    int cards;
    double expected;
};

TEST(V5CompteRules, TwelveColumnWidths)
{
    // The content is the page less 64, never below 0. Each card gets its share of twelve columns
    // after the gaps between cards are taken off: for 1200 and three cards of 4, 1136 - 32 = 1104,
    // and 1104 x 4 / 12 = 368.
    const WidthCase cases[] = {
        {40, 7, 1, 0},
        {40, 4, 3, 0},  // content 0; three cards' gaps would make it negative
        {64, 7, 1, 0},
        {64, 4, 3, 0},                  //
        {1200, 7, 1, 1136.0 * 7 / 12},  // C = 1136
        {1200, 4, 3, 368},              // (1136 - 32) x 4 / 12
        {1200, 12, 1, 1136},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "W " << c.pageWidth << ", " << c.span << " of " << c.cards);
        EXPECT_DOUBLE_EQ(V5CompteRules::cardWidth(V5CompteRules::contentWidth(c.pageWidth), c.span, c.cards),
                         c.expected);
    }
    EXPECT_EQ(V5CompteRules::contentWidth(40), 0);
    EXPECT_EQ(V5CompteRules::contentWidth(1200), 1136);
}

TEST(V5CompteRules, CardTexts)
{
    // The text never goes below one day, since whoever reads the page is using the program today.
    EXPECT_EQ(V5CompteRules::usageDaysText(0), u"1"_s);
    EXPECT_EQ(V5CompteRules::usageDaysText(-3), u"1"_s);
    EXPECT_EQ(V5CompteRules::usageDaysText(12), u"12"_s);
    EXPECT_EQ(V5CompteRules::regionText(std::nullopt), u"—"_s);
    EXPECT_EQ(V5CompteRules::regionText(u"France"_s), u"France"_s);
    // The address is trimmed for display, and one made only of spaces or tabs counts as none.
    // Markup goes through unchanged, as the <b> case shows.
    EXPECT_EQ(V5CompteRules::addressLine(u"  \t "_s), u"Aucune adresse enregistrée"_s);
    EXPECT_EQ(V5CompteRules::addressLine(u""_s), u"Aucune adresse enregistrée"_s);
    EXPECT_EQ(V5CompteRules::addressLine(u" jeanne@exemple.example\t"_s), u"jeanne@exemple.example"_s);
    EXPECT_EQ(V5CompteRules::addressLine(u"<b>a</b>"_s), u"<b>a</b>"_s);
    // No name anywhere.
    const QString nobody = V5Profile::displayName(u""_s, u" "_s, std::nullopt);
    EXPECT_EQ(nobody, u"Votre profil"_s);
    EXPECT_EQ(V5CompteRules::initial(nobody), u"V"_s);
    EXPECT_EQ(V5CompteRules::initial(u"élodie"_s), u"É"_s);
    EXPECT_EQ(V5CompteRules::initial(u"e\u0301lodie"_s), u"E\u0301"_s);  // one grapheme, two code points
    EXPECT_EQ(V5CompteRules::initial(u""_s), u""_s);
    EXPECT_EQ(V5CompteRules::subtitle(), u"Qui vous êtes, et ce qu’Orvanel garde de vous."_s);  // elided before a vowel
}

TEST(V5CompteRules, MemberSince)
{
    const QDateTime march(QDate(2025, 3, 14), QTime(12, 0));
    EXPECT_EQ(V5CompteRules::memberSince(Date::fromUnix(march.toSecsSinceEpoch())), u"mars 2025"_s);
    // Half past midnight local time on the first of the month. East of Greenwich this is still
    // July in UTC, so a month read in UTC would be wrong there.
    const QDateTime august(QDate(2024, 8, 1), QTime(0, 30));
    EXPECT_EQ(V5CompteRules::memberSince(Date::fromUnix(august.toSecsSinceEpoch())), u"août 2024"_s);
    EXPECT_EQ(V5CompteRules::memberSince(std::nullopt), u"—"_s);
}

TEST(V5CompteRules, FirstLaunchIsWrittenOnce)
{
    TempHome home;
    Defaults defaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    EXPECT_FALSE(V5CompteRules::firstLaunch(defaults));
    V5CompteRules::recordFirstLaunch(defaults, Date::fromUnix(1'741'953'600));
    // A later date must not replace the first one, or "member since" would move forward at each
    // launch.
    V5CompteRules::recordFirstLaunch(defaults, Date::fromUnix(1'800'000'000));
    ASSERT_TRUE(V5CompteRules::firstLaunch(defaults));
    EXPECT_EQ(V5CompteRules::firstLaunch(defaults)->toUnix(), 1'741'953'600);
}

struct DraftCase {
    const char* name;
    QString firstName, lastName;
    std::optional<QString> account;
    V5CompteRules::Drafts expected;
};

TEST(V5CompteRules, SheetDrafts)
{
    // The account's first word is offered only when both stored names are empty; the family name
    // is left for the user to type. With "Martin" stored alone, the first name stays empty. The
    // doubled space in the first case must not end up in the draft, and an account name of spaces
    // gives nothing.
    const DraftCase cases[] = {
        {"account's first word", u""_s, u""_s, u"Jeanne  Martin"_s, {u"Jeanne"_s, u""_s, u"a@b"_s}},
        {"family name alone", u""_s, u"Martin"_s, u"Jeanne Martin"_s, {u""_s, u"Martin"_s, u"a@b"_s}},
        {"stored names", u"Léa"_s, u"Roux"_s, u"Jeanne Martin"_s, {u"Léa"_s, u"Roux"_s, u"a@b"_s}},
        {"no account name", u""_s, u""_s, std::nullopt, {u""_s, u""_s, u"a@b"_s}},
        {"account name of spaces", u""_s, u""_s, u"   "_s, {u""_s, u""_s, u"a@b"_s}},
    };
    for (const DraftCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(V5CompteRules::drafts(c.firstName, c.lastName, u"a@b"_s, c.account), c.expected);
    }
}

// A conversation count that answers only once the test lets it.
class GatedCounter final : public ConversationCounter {
public:
    std::optional<std::int64_t> sessionCount() const override
    {
        // Blocks the thread that counts until the test sets the promise, so a test that measures
        // has to open the gate at some point. Once it is open, later calls return at once.
        gate.wait();
        return 3;
    }
    std::promise<void> open;
    // Must come after open, from which it is initialised. It is shared because a plain future can
    // hand over its value only once, while several counts may wait here.
    std::shared_future<void> gate = open.get_future().share();
};

class CompteStateTest : public testing::Test {
protected:
    // Only the conversation count is gated; the history and model weights answer at once. The
    // lambdas read the fixture, so a state built from these sources has to go before it does.
    V5CompteState::Sources sources()
    {
        return {
            .defaults = &defaults,
            .clock = &clock,
            .profile = &profile,
            .historyBytes =
                [this] {
                    const std::int64_t bytes = historyBytes.load();
                    return bytes < 0 ? std::nullopt : std::optional<std::int64_t>(bytes);
                },
            .modelBytes = [] { return std::optional<std::int64_t>(2'000'000'000); },
            .counter = counter,
            .accountFullName = [this] { return accountName; },
            .region = u"France"_s,
            .pool = nullptr,
        };
    }

    TempHome home;
    Defaults defaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    FakeFileChooser chooser;
    V5Profile profile{defaults, chooser};
    ManualClock clock{Date::fromUnix(QDateTime(QDate(2026, 5, 4), QTime(10, 0)).toSecsSinceEpoch())};
    // Atomic because a measurement may read it on another thread while the test changes it.
    std::atomic<std::int64_t> historyBytes{5'000'000};  // below 0: none
    std::shared_ptr<GatedCounter> counter = std::make_shared<GatedCounter>();
    std::optional<QString> accountName = u"Jeanne Martin"_s;
};

TEST_F(CompteStateTest, DaysOfUseCountEachCalendarDayOnce)
{
    counter->open.set_value();
    V5CompteState state(sources());
    // The text shows 1 although no day has been recorded; the stored count is checked separately
    // below.
    EXPECT_EQ(state.usageDaysText(), u"1"_s);  // none yet
    state.appear();
    state.disappear();
    state.appear();
    // Two showings on the same date make one day of use. Moving the clock by 24 hours is what adds
    // the second.
    EXPECT_EQ(LocalFootprint::usageDays(defaults), 1);
    clock.advance(24h);
    state.appear();
    EXPECT_EQ(LocalFootprint::usageDays(defaults), 2);
    EXPECT_EQ(state.usageDaysText(), u"2"_s);
}

TEST_F(CompteStateTest, RetentionFollowsTheSettingsWhileShown)
{
    counter->open.set_value();
    V5CompteState state(sources());
    EXPECT_EQ(state.historyRange(), 1);  // absent
    // Counts changes of the effective value. Going from 1 to 2, from 2 to the default 1 and from 1
    // to 0 makes the three expected at the end.
    QSignalSpy changed(&state, &V5CompteState::historyRangeChanged);
    defaults.setWholeNumber(V5CompteRules::kHistoryRangeKey, 2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(state.historyRange(), 2);
    // The text "2" is not accepted as a whole number, so the range falls back to the same default
    // as an absent key.
    defaults.setString(V5CompteRules::kHistoryRangeKey, "2");
    EXPECT_EQ(state.historyRange(), 1);  // text
    defaults.setWholeNumber(V5CompteRules::kHistoryRangeKey, 0);
    EXPECT_EQ(state.historyRange(), 0);
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(CompteStateTest, SlowCountArrivesLastWhileTheLoopTurns)
{
    V5CompteState state(sources());
    std::vector<std::string> arrivals;
    QObject::connect(&state, &V5CompteState::historyBytesChanged, [&] { arrivals.push_back("history"); });
    QObject::connect(&state, &V5CompteState::modelBytesChanged, [&] { arrivals.push_back("model"); });
    QObject::connect(&state, &V5CompteState::conversationsChanged, [&] { arrivals.push_back("conversations"); });
    // Only a turning loop opens the count's gate, once both weights are in; once only, as the count may take
    // several more turns to arrive.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        // The first tick is let pass, so the gate opens only after the loop has turned more than
        // once. If appear waited for the count, no tick would come and the gate would stay shut.
        if (++ticks == 1) return;
        if (arrivals.size() != 2) return;
        // Stopped before the gate opens, because setting a promise twice throws.
        tick.stop();
        counter->open.set_value();
    });
    tick.start(1);
    state.appear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.conversations().has_value(); }, 20000));
    EXPECT_GT(ticks, 1);
    EXPECT_EQ(arrivals, (std::vector<std::string>{"history", "model", "conversations"}));
    EXPECT_EQ(state.historyBytes(), 5'000'000);
    EXPECT_EQ(state.modelBytes(), 2'000'000'000);
    EXPECT_EQ(state.conversations(), 3);
}

TEST_F(CompteStateTest, LeavingDropsTheFiguresOnTheirWay)
{
    V5CompteState state(sources());
    state.appear();
    // No event is processed between the two calls, so whatever the first showing measured is still
    // undelivered when the page is left.
    state.disappear();  // before anything could come back
    counter->open.set_value();
    // A later showing measures other figures; only its own arrive.
    historyBytes = 7'000'000;
    std::vector<std::optional<std::int64_t>> histories;
    QObject::connect(&state, &V5CompteState::historyBytesChanged, [&] { histories.push_back(state.historyBytes()); });
    state.appear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.conversations().has_value(); }, 20000));
    // Exactly one arrival is expected. A leftover from the first showing would add a second entry,
    // whichever value it had read.
    EXPECT_EQ(histories, (std::vector<std::optional<std::int64_t>>{7'000'000}));
}

TEST_F(CompteStateTest, GonePageGetsNothing)
{
    bool arrived = false;
    {
        V5CompteState state(sources());
        QObject::connect(&state, &V5CompteState::historyBytesChanged, [&] { arrived = true; });
        // The page is destroyed at the end of this block with its count still blocked, so its
        // remaining work finishes after it is gone.
        state.appear();
    }
    counter->open.set_value();
    // A second page on the same sources: once its figures are in, the first page's would have been delivered too.
    V5CompteState later(sources());
    later.appear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return later.conversations().has_value(); }, 20000));
    EXPECT_FALSE(arrived);
}

TEST_F(CompteStateTest, AbsentFiguresStayAbsent)
{
    counter->open.set_value();
    historyBytes = -1;
    V5CompteState state(sources());
    state.appear();
    // The conversation count is the sign that the measurements are over, since an absent history
    // has no figure to wait for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.conversations().has_value(); }, 20000));
    EXPECT_FALSE(state.historyBytes());
    // The QML-facing value is null and not 0, so the page can tell an unread weight from an empty
    // one.
    EXPECT_TRUE(state.historyBytesValue().isNull());
    EXPECT_EQ(state.modelBytesValue().toLongLong(), 2'000'000'000);
}

TEST_F(CompteStateTest, SheetOpensWithTheAccountsFirstWordAndSavesAsTyped)
{
    counter->open.set_value();
    V5CompteState state(sources());
    state.ouvrirFicheProfil();
    EXPECT_TRUE(state.editingProfile());
    EXPECT_EQ(state.brouillonPrenom(), u"Jeanne"_s);
    EXPECT_EQ(state.brouillonNom(), u""_s);
    state.setBrouillonNom(u"<b>Martin</b>"_s);
    // Spaces are stored exactly as typed. Only the display treats them as no address, which the
    // last check of this test shows.
    state.setBrouillonEmail(u"   "_s);
    state.enregistrerFicheProfil();
    EXPECT_FALSE(state.editingProfile());
    EXPECT_EQ(defaults.stringValue(V5Profile::kFirstNameKey), "Jeanne");
    EXPECT_EQ(defaults.stringValue(V5Profile::kLastNameKey), "<b>Martin</b>");
    EXPECT_EQ(defaults.stringValue(V5Profile::kEmailKey), "   ");
    // The name is passed on with its markup unescaped, so whatever shows it has to treat it as
    // plain text.
    EXPECT_EQ(state.displayName(), u"Jeanne <b>Martin</b>"_s);
    EXPECT_EQ(state.addressLine(), u"Aucune adresse enregistrée"_s);
}

TEST_F(CompteStateTest, CancelledSheetSavesNothing)
{
    counter->open.set_value();
    profile.setLastName(u"Martin"_s);
    V5CompteState state(sources());
    state.ouvrirFicheProfil();
    EXPECT_EQ(state.brouillonPrenom(), u""_s);  // a family name alone: not the account's first word
    state.setBrouillonPrenom(u"Zoé"_s);
    state.annulerFicheProfil();
    EXPECT_FALSE(state.editingProfile());
    EXPECT_EQ(profile.firstName(), u""_s);
    // Cancelling must not even write an empty value: the key stays absent.
    EXPECT_FALSE(defaults.contains(V5Profile::kFirstNameKey));
    state.enregistrerFicheProfil();  // the sheet is closed: nothing to save
    EXPECT_EQ(profile.firstName(), u""_s);
    state.ouvrirFicheProfil();
    // The cancelled "Zoé" is gone because opening the sheet rebuilds the drafts from the stored
    // profile.
    EXPECT_EQ(state.brouillonPrenom(), u""_s);  // drafts made again
}

}  // namespace
