// Accepted findings on throw-away user defaults: the stored array, when it is written, and the purge rule.

#include "Security/SecurityDismissals.h"

#include "Defaults/Defaults.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace Qt::StringLiterals;

namespace {

// Spelled out here and not taken from the class, so that a renamed key, which would lose users'
// stored choices, makes these tests fail.
constexpr const char* kKey = "orvanel.security.dismissed";

// Each test gets its own folder and its own defaults, so nothing accepted in one is seen by
// another.
class SecurityDismissalsTest : public testing::Test {
protected:
    std::filesystem::path folder() const { return std::filesystem::path(dir.path().toStdString()) / "config"; }

    // What another reader finds in the file: the key's value as stored, or null when the key is absent.
    nlohmann::json storedValue() const
    {
        // Reads the file itself and not the Defaults object, so a value that was only kept in
        // memory does not pass.
        std::ifstream in(defaults.filePath());
        // Nothing written yet looks the same to a test as a file without the key.
        if (!in) return nullptr;
        std::ostringstream text;
        text << in.rdbuf();
        const nlohmann::json file = nlohmann::json::parse(text.str());
        return file.contains(kKey) ? file.at(kKey) : nlohmann::json(nullptr);
    }

    // Must stay declared before `defaults`, whose initializer calls folder() and so needs this
    // path. Destruction runs the other way, so the defaults go before the folder is removed.
    QTemporaryDir dir;
    Defaults defaults{Defaults::kStandardSuite, folder()};
};

TEST_F(SecurityDismissalsTest, AcceptancesAreStoredSortedAndReloaded)
{
    SecurityDismissals dismissals(defaults);
    EXPECT_TRUE(dismissals.ids().isEmpty());
    QSignalSpy spy(&dismissals, &SecurityDismissals::idsChanged);

    // Identifiers are added out of order on purpose: both ids() and the stored array have to come
    // back sorted.
    dismissals.dismiss(u"port:y"_s);
    dismissals.dismiss(u"check:firewall"_s);
    // Code-point order: U+FFFD before U+1F600, which UTF-16 order would reverse.
    dismissals.dismiss(u"ext:\U0001F600"_s);
    dismissals.dismiss(u"ext:\uFFFD"_s);

    // Each of the four acceptances is new, so each signals once.
    EXPECT_EQ(spy.count(), 4);
    EXPECT_EQ(storedValue(),
              nlohmann::json::parse(R"(["check:firewall", "ext:\ufffd", "ext:\ud83d\ude00", "port:y"])"));
    const QStringList expected = {u"check:firewall"_s, u"ext:\uFFFD"_s, u"ext:\U0001F600"_s, u"port:y"_s};
    EXPECT_EQ(dismissals.ids(), expected);

    // A second Defaults on the same folder has to load the file again, which shows that the list
    // survives a restart.
    Defaults reopened(Defaults::kStandardSuite, folder());
    EXPECT_EQ(SecurityDismissals(reopened).ids(), expected);
}

TEST_F(SecurityDismissalsTest, OnlyEffectiveChangesSignalAndWrite)
{
    SecurityDismissals dismissals(defaults);
    QSignalSpy spy(&dismissals, &SecurityDismissals::idsChanged);
    // Counts writes to the defaults apart from the object's own signal, so a silent rewrite of an
    // unchanged list is noticed too.
    QSignalSpy writes(&defaults, &Defaults::changed);

    dismissals.dismiss(u"check:sip"_s);
    // Accepting twice and restoring something never accepted are both without effect: one signal
    // and one write in all.
    dismissals.dismiss(u"check:sip"_s);
    dismissals.restore(u"tcc:absent"_s);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(writes.count(), 1);

    dismissals.restore(u"check:sip"_s);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(storedValue(), nlohmann::json::array());  // the key stays, empty
}

TEST_F(SecurityDismissalsTest, WrongStoredTypeReadsEmptyAndIsReplacedOnlyAtTheNextChange)
{
    // A bare string, an array with one number in it, and an object. The array is rejected whole;
    // its valid string is not kept.
    for (const nlohmann::json& wrong : {nlohmann::json("check:sip"), nlohmann::json::parse(R"(["check:sip", 3])"),
                                        nlohmann::json::parse(R"({"check:sip": true})")}) {
        SCOPED_TRACE(wrong.dump());
        // Set before the object is built, so the wrong value is what it loads. It also replaces
        // the array left by the previous round.
        defaults.setValue(kKey, wrong);
        SecurityDismissals dismissals(defaults);
        EXPECT_TRUE(dismissals.ids().isEmpty());

        // Nothing changes, so the stored value is left as it is.
        dismissals.restore(u"check:sip"_s);
        dismissals.purge({u"check:firewall"_s});
        EXPECT_EQ(storedValue(), wrong);

        // The new array holds only this identifier, so nothing is salvaged from the wrong value.
        dismissals.dismiss(u"port:22"_s);
        EXPECT_EQ(storedValue(), nlohmann::json::parse(R"(["port:22"])"));
    }
}

// When `changed` is false, the test expects no signal and a stored value identical to the one
// before the purge.
struct PurgeCase {
    const char* name;
    QStringList accepted;
    QStringList current;
    QStringList remaining;  // sorted
    bool changed;
};

// An acceptance is dropped when its family occurs among the current findings but it does not. With
// only check:firewall current, check:sip goes, while file:x stays because no file finding was
// reported.
const PurgeCase kPurgeCases[] = {
    {"reported_family_forgets_its_missing_findings",
     {u"check:sip"_s, u"check:firewall"_s, u"file:x"_s},
     {u"check:firewall"_s},
     {u"check:firewall"_s, u"file:x"_s},
     true},
    {"no_current_findings_changes_nothing", {u"check:sip"_s, u"port:22"_s}, {}, {u"check:sip"_s, u"port:22"_s}, false},
    {"all_still_reported", {u"check:sip"_s}, {u"check:sip"_s, u"check:firewall"_s}, {u"check:sip"_s}, false},
    {"identifier_without_colon_is_its_own_family", {u"check"_s, u"tcc:a"_s}, {u"check:firewall"_s}, {u"tcc:a"_s}, true},
    {"identifier_without_colon_still_reported", {u"check"_s}, {u"check:firewall"_s, u"check"_s}, {u"check"_s}, false},
    {"identifiers_without_family_are_never_stale",
     {QString(), u":::"_s, u"check:sip"_s},
     {u"check:firewall"_s},
     {QString(), u":::"_s},
     true},
    {"current_identifiers_without_family_report_none", {u"check:sip"_s}, {QString(), u"::"_s}, {u"check:sip"_s}, false},
    {"family_after_leading_colons", {u"::tcc:a"_s, u"tcc:b"_s}, {u"tcc:c"_s}, {}, true},
};

// The base already is a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test.
class Purge : public SecurityDismissalsTest, public testing::WithParamInterface<PurgeCase> {};

TEST_P(Purge, ForgetsStaleAcceptancesInOneChange)
{
    SecurityDismissals dismissals(defaults);
    for (const QString& id : GetParam().accepted) dismissals.dismiss(id);
    const nlohmann::json before = storedValue();
    // Created after the acceptances are stored, so only signals from the purge are counted.
    QSignalSpy spy(&dismissals, &SecurityDismissals::idsChanged);

    const QStringList& current = GetParam().current;
    dismissals.purge(QSet<QString>(current.begin(), current.end()));

    EXPECT_EQ(dismissals.ids(), GetParam().remaining);
    // One signal however many acceptances go: the last case drops two at once.
    EXPECT_EQ(spy.count(), GetParam().changed ? 1 : 0);
    nlohmann::json remaining = nlohmann::json::array();
    for (const QString& id : GetParam().remaining) remaining.push_back(id.toStdString());
    EXPECT_EQ(storedValue(), GetParam().changed ? remaining : before);
}

INSTANTIATE_TEST_SUITE_P(SecurityDismissals, Purge, testing::ValuesIn(kPurgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Empty pieces are skipped, so leading colons do not matter. Text with no other piece has no
// family, which differs from having an empty one.
TEST(SecurityDismissals, FamilyIsTheFirstNonEmptyPiece)
{
    EXPECT_EQ(SecurityDismissals::family(u"check:firewall"_s), u"check"_s);
    EXPECT_EQ(SecurityDismissals::family(u"port:tcp:22"_s), u"port"_s);
    EXPECT_EQ(SecurityDismissals::family(u"check"_s), u"check"_s);
    EXPECT_EQ(SecurityDismissals::family(u"::tcc:x"_s), u"tcc"_s);
    EXPECT_EQ(SecurityDismissals::family(QString()), std::nullopt);
    EXPECT_EQ(SecurityDismissals::family(u":::"_s), std::nullopt);
}

}  // namespace
