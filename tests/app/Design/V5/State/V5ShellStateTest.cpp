/*
 * Covers the shell's navigation state: how modules map to destinations, and how V5ShellState moves
 * between them, opens the assistant and stores the detail level. Most state tests count signals as
 * well as values, because a request that changes nothing must also notify nothing. Expert mode
 * lives in Defaults and not in the state alone, so the tests write it from both sides and read it
 * back through a second state. The last test covers how page context texts are combined.
 */
#include "Design/V5/State/V5PageContext.h"
#include "Design/V5/State/V5ShellState.h"
#include "Defaults/Defaults.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Pairs a module with its destination; an empty destination marks a page that the shell cannot go
// to.
struct ModuleCase {
    OrvanelModule module;
    std::optional<V5Destination> destination;
};
// Nine of the eleven modules have a destination; network and devCockpit have none. The list is
// written by hand, so a new module is not covered until it gets a row.
const ModuleCase kModuleCases[] = {
    {OrvanelModule::overview, V5Destination::overview},
    {OrvanelModule::processes, V5Destination::processes},
    {OrvanelModule::storage, V5Destination::storage},
    {OrvanelModule::network, std::nullopt},
    {OrvanelModule::statistics, V5Destination::statistics},
    {OrvanelModule::applications, V5Destination::applications},
    {OrvanelModule::startup, V5Destination::startup},
    {OrvanelModule::security, V5Destination::security},
    {OrvanelModule::devCockpit, std::nullopt},
    {OrvanelModule::account, V5Destination::account},
    {OrvanelModule::settings, V5Destination::settings},
};

// The member order matters: defaults needs the folder's path and state needs defaults, and
// destruction runs the other way round. Each test gets its own temporary folder, so no setting
// leaks from one to another.
struct ShellFixture {
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
    V5ShellState state{V5Destination::overview, defaults};
};
}  // namespace

TEST(V5Destination, ModulesMapToTheDestinationOfTheSameNameAndBack)
{
    for (const ModuleCase& row : kModuleCases) {
        // Names the module in a failure message, since all rows fail on the same line.
        SCOPED_TRACE(OrvanelModules::caseName(row.module).toStdString());
        EXPECT_EQ(V5Destinations::fromModule(row.module), row.destination);
        // The way back exists only where there is a destination; reading an empty optional would
        // be undefined.
        if (row.destination) { EXPECT_EQ(V5Destinations::module(*row.destination), row.module); }
    }
}

TEST(V5Destination, RawValuesAreExactCaseNames)
{
    const std::pair<QString, std::optional<V5Destination>> cases[] = {
        {u"overview"_s, V5Destination::overview},
        {u"account"_s, V5Destination::account},
        {u"startup"_s, V5Destination::startup},
        {u"network"_s, std::nullopt},
        {u"Overview"_s, std::nullopt},
        {u" storage"_s, std::nullopt},
        {u""_s, std::nullopt},
        {u"devCockpit"_s, std::nullopt},
    };
    // Here network and devCockpit are refused although they are module names, because they name no
    // destination.
    for (const auto& [raw, expected] : cases) EXPECT_EQ(V5Destinations::fromString(raw), expected) << raw.toStdString();
    for (const V5Destination destination : kAllV5Destinations)
        EXPECT_EQ(V5Destinations::fromString(V5Destinations::toString(destination)), destination);
}

// Vector equality also compares order, so moving an entry in the sidebar breaks this test. Seven
// and two make up the nine destinations of the table above.
TEST(V5Destination, GroupsListTheirDestinationsInSidebarOrder)
{
    EXPECT_EQ(V5Destinations::inGroup(V5DestinationGroup::machine),
              (std::vector{V5Destination::overview, V5Destination::processes, V5Destination::statistics,
                           V5Destination::applications, V5Destination::startup, V5Destination::security,
                           V5Destination::storage}));
    EXPECT_EQ(V5Destinations::inGroup(V5DestinationGroup::product),
              (std::vector{V5Destination::settings, V5Destination::account}));
}

TEST(V5ShellState, GoingToTheCurrentDestinationOrAPageWithoutOneNotifiesNothing)
{
    ShellFixture shell;
    QSignalSpy changes(&shell.state, &V5ShellState::destinationChanged);
    // Four requests without effect, for three reasons: already there, no destination for the
    // module (twice), and a name with the wrong capital.
    shell.state.goTo(V5Destination::overview);
    shell.state.goTo(OrvanelModule::network);
    shell.state.goTo(OrvanelModule::devCockpit);
    shell.state.goToNamed(u"Security"_s);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(shell.state.destination(), V5Destination::overview);

    shell.state.goTo(OrvanelModule::security);
    EXPECT_EQ(shell.state.destination(), V5Destination::security);
    shell.state.goToNamed(u"storage"_s);
    EXPECT_EQ(shell.state.destination(), V5Destination::storage);
    // The spy was not cleared, so this is one change for security and one for storage, with none
    // from the four requests before.
    EXPECT_EQ(changes.count(), 2);
}

TEST(V5ShellState, OpeningAnOpenAssistantRaisesTheFocusRequestAgain)
{
    ShellFixture shell;
    QSignalSpy opens(&shell.state, &V5ShellState::assistantOpenChanged);
    QSignalSpy focusRequests(&shell.state, &V5ShellState::assistantWantsFocusChanged);
    shell.state.openAssistant();
    EXPECT_TRUE(shell.state.isAssistantOpen());
    EXPECT_TRUE(shell.state.assistantWantsFocus());
    // Lowering the request is what lets the second opening change the value again and so be
    // noticed.
    shell.state.lowerAssistantFocusRequest();  // the panel served it
    shell.state.openAssistant();
    EXPECT_TRUE(shell.state.isAssistantOpen());
    EXPECT_TRUE(shell.state.assistantWantsFocus());
    EXPECT_EQ(opens.count(), 1);
    // Raised, lowered, raised; the open state itself changed just once.
    EXPECT_EQ(focusRequests.count(), 3);
}

TEST(V5ShellState, ClosingAClosedAssistantChangesNothing)
{
    ShellFixture shell;
    shell.state.openAssistant();
    shell.state.closeAssistant();
    EXPECT_FALSE(shell.state.isAssistantOpen());
    EXPECT_FALSE(shell.state.assistantWantsFocus());

    // A request raised by someone else while closed stays as it was.
    shell.state.openAssistant();
    shell.state.setAssistant(false);
    // The spies are created after the assistant has been closed, so they count only the two
    // redundant closings below.
    QSignalSpy opens(&shell.state, &V5ShellState::assistantOpenChanged);
    QSignalSpy focusRequests(&shell.state, &V5ShellState::assistantWantsFocusChanged);
    shell.state.closeAssistant();
    shell.state.setAssistant(false);
    EXPECT_EQ(opens.count(), 0);
    EXPECT_EQ(focusRequests.count(), 0);
}

TEST(V5ShellState, ToggleOpensWithFocusAndClosesClearingIt)
{
    ShellFixture shell;
    shell.state.toggleAssistant();
    EXPECT_TRUE(shell.state.isAssistantOpen());
    EXPECT_TRUE(shell.state.assistantWantsFocus());
    shell.state.toggleAssistant();
    EXPECT_FALSE(shell.state.isAssistantOpen());
    EXPECT_FALSE(shell.state.assistantWantsFocus());
}

TEST(V5ShellState, ModuleBindingReadsTheDestinationAndIgnoresPagesWithoutOne)
{
    ShellFixture shell;
    shell.state.goTo(V5Destination::startup);
    // The binding is taken once and used to the end: it reads the state at each call, so after
    // set() it returns the new page and not the one it was created on.
    V5ShellState::ModuleBinding binding = shell.state.moduleBinding();
    EXPECT_EQ(binding.get(), OrvanelModule::startup);
    QSignalSpy changes(&shell.state, &V5ShellState::destinationChanged);
    // A module without a destination is dropped silently; the binding goes on giving the current
    // page.
    binding.set(OrvanelModule::devCockpit);
    EXPECT_EQ(shell.state.destination(), V5Destination::startup);
    EXPECT_EQ(binding.get(), OrvanelModule::startup);
    EXPECT_EQ(changes.count(), 0);
    binding.set(OrvanelModule::account);
    EXPECT_EQ(shell.state.destination(), V5Destination::account);
    EXPECT_EQ(binding.get(), OrvanelModule::account);
}

// The detail level has no storage of its own: complete is the setting at true, essential is the
// setting at false.
TEST(V5ShellState, DetailLevelIsTheExpertModeSetting)
{
    ShellFixture shell;
    EXPECT_EQ(shell.state.detailLevel(), V5DetailLevel::essential);
    QSignalSpy changes(&shell.state, &V5ShellState::expertModeChanged);
    shell.state.setDetailLevel(V5DetailLevel::complete);
    // Reads the setting from Defaults rather than from the state, to prove that the setter wrote
    // it through.
    EXPECT_EQ(shell.defaults.boolValue("orvanel.expertMode"), true);
    EXPECT_EQ(shell.state.detailLevelName(), u"complete"_s);
    shell.state.chooseDetailLevel(u"Essential"_s);  // not a level: nothing
    EXPECT_TRUE(shell.state.expertMode());
    shell.state.chooseDetailLevel(u"essential"_s);
    EXPECT_EQ(shell.defaults.boolValue("orvanel.expertMode"), false);
    // One change for complete and one for essential; the refused "Essential" added none.
    EXPECT_EQ(changes.count(), 2);

    // Another writer of the setting (another page's picker) is seen at once; a text is not a Boolean.
    shell.defaults.setBool("orvanel.expertMode", true);
    EXPECT_EQ(shell.state.detailLevel(), V5DetailLevel::complete);
    // The third notification comes from a write to Defaults alone, with no call on the state.
    EXPECT_EQ(changes.count(), 3);
    // The text replaces the stored true and is not converted, so the level falls back to
    // essential.
    shell.defaults.setString("orvanel.expertMode", "YES");
    EXPECT_EQ(shell.state.detailLevel(), V5DetailLevel::essential);
}

TEST(V5ShellState, ExpertModePersistsAcrossStates)
{
    // Declared outside the inner block so that the files outlive the first pair of objects.
    QTemporaryDir folder;
    {
        // The block destroys this state and its Defaults before the second pair is built, so the
        // two share only the folder.
        Defaults defaults(Defaults::kStandardSuite, folder.path().toStdString());
        V5ShellState state(V5Destination::processes, defaults);
        state.setExpertMode(true);
    }
    Defaults defaults(Defaults::kStandardSuite, folder.path().toStdString());
    const V5ShellState state(V5Destination::overview, defaults);
    EXPECT_TRUE(state.expertMode());
    // A new state starts with the assistant closed and no focus request, whatever the stored
    // detail level.
    EXPECT_FALSE(state.isAssistantOpen());
    EXPECT_FALSE(state.focusRequest().has_value());
}

TEST(V5PageContextKey, TheLastPresentValueInTreeOrderWins)
{
    using Values = std::vector<std::optional<QString>>;
    // An absent value is skipped and does not erase an earlier one: "first" followed by nothing
    // stays "first". An empty string counts as a value, so "first" followed by "" gives "". With
    // no value present the result is absent too, not an empty text.
    const std::pair<Values, std::optional<QString>> cases[] = {
        {{}, std::nullopt},
        {{std::nullopt, std::nullopt}, std::nullopt},
        {{u"12 applications"_s}, u"12 applications"_s},
        {{u"first"_s, u"second"_s}, u"second"_s},
        {{u"first"_s, std::nullopt}, u"first"_s},
        {{std::nullopt, u"only"_s, std::nullopt}, u"only"_s},
        {{u"first"_s, u""_s}, u""_s},  // an empty text is present
    };
    for (const auto& [values, expected] : cases) EXPECT_EQ(V5PageContextKey::combine(values), expected);
}
