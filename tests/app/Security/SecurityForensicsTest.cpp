// Change sentences between two snapshots, compared character for character, and their order.

#include "Security/SecurityForensics.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Kind = SecurityChange::Kind;

// Prints the kind by its raw name, so a failed comparison shows the differing word and not a byte
// dump.
static void PrintTo(const SecurityChange& c, std::ostream* os)
{
    *os << "{" << c.id.toStdString() << ", " << SecurityChange::rawValue(c.kind).toStdString() << ", \""
        << c.text.toStdString() << "\", " << c.severity << "}";
}

namespace {

// Full service identifiers, as the snapshots hold them; the sentences name the services in French
// instead.
constexpr const char* kCamera = "kTCCServiceCamera";
constexpr const char* kMicrophone = "kTCCServiceMicrophone";
constexpr const char* kScreen = "kTCCServiceScreenCapture";
constexpr const char* kAllFiles = "kTCCServiceSystemPolicyAllFiles";

// The baseline both sides start from: every fact measured, nothing held.
SecuritySnapshot base()
{
    SecuritySnapshot s;
    s.date = UnixSeconds{1'736'000'000};
    s.hygiene = {{"fileVault", "ok"}, {"sip", "ok"}, {"firewall", "ok"}};
    s.startupCount = 10;
    s.startupOrphans = 0;
    s.configProfiles = 0;
    s.hostsOverrides = 0;
    return s;
}

// One side of a comparison, with defaults equal to the baseline. A case names only the fields that
// differ, and empty braces stand for the baseline itself.
struct Side {
    std::map<std::string, std::string> hygiene = base().hygiene;
    std::map<std::string, std::vector<std::string>> privacyCore;
    // An empty optional means the count was not measured, which is not the same as zero.
    std::optional<std::int64_t> startupCount = 10;
    // These two counts have no optional; the table uses -1 for a profile count that was not
    // measured.
    std::int64_t configProfiles = 0;
    std::int64_t hostsOverrides = 0;

    SecuritySnapshot snapshot() const
    {
        // Starts from the baseline so that the date and the orphan count are equal on both sides
        // and cannot cause a change.
        SecuritySnapshot s = base();
        s.hygiene = hygiene;
        s.privacyCore = privacyCore;
        s.startupCount = startupCount;
        s.configProfiles = configProfiles;
        s.hostsOverrides = hostsOverrides;
        return s;
    }
};

// Holds plain UTF-16 literals, which the test turns into QString when it builds the expected
// changes.
struct Expected {
    const char16_t* id;
    Kind kind;
    const char16_t* text;
    int severity;
};

// An empty `expected` list is a claim of its own: the two sides differ, or not, and nothing is
// said.
struct DiffCase {
    const char* name;
    Side old;
    Side fresh;
    std::vector<Expected> expected;
};

// Copies the baseline and sets one check, so the other checks stay ok and add no sentence.
std::map<std::string, std::string> hygieneWith(const std::string& id, const std::string& state)
{
    auto hygiene = base().hygiene;
    hygiene[id] = state;
    return hygiene;
}

// A check speaks only when it leaves ok (severity 1) or returns to it (severity 0), and only if
// both sides have it. Startup items and profiles speak only when they grow, and give the
// difference: 10 to 12 says 2. Hosts speaks on a change either way and gives the new count: 2 to 3
// says 3 with severity 1, 3 to 1 says 1 with severity 0. A count unmeasured on one side says
// nothing.
const DiffCase kDiffCases[] = {
    {"equal_snapshots", {}, {}, {}},
    {"check_leaving_ok",
     {},
     {.hygiene = hygieneWith("firewall", "attention")},
     {{u"hyg-firewall", Kind::postureWorse, u"« Pare-feu » a été désactivé depuis votre dernier contrôle.", 1}}},
    {"check_back_to_ok",
     {.hygiene = hygieneWith("firewall", "unknown")},
     {},
     {{u"hyg-firewall", Kind::postureBetter, u"« Pare-feu » est de nouveau actif.", 0}}},
    {"attention_to_critical_says_nothing",
     {.hygiene = hygieneWith("firewall", "attention")},
     {.hygiene = hygieneWith("firewall", "critical")},
     {}},
    {"ok_to_unknown_is_a_worsening",
     {},
     {.hygiene = hygieneWith("fileVault", "unknown")},
     {{u"hyg-fileVault", Kind::postureWorse,
       u"« Chiffrement du disque » a été désactivé depuis votre dernier contrôle.", 1}}},
    {"check_on_one_side_only",
     {.hygiene = {{"sip", "ok"}}},
     {.hygiene = {{"sip", "ok"}, {"gatekeeper", "critical"}, {"automaticLogin", "ok"}}},
     {}},
    {"every_label",
     {.hygiene = {{"fileVault", "ok"},
                  {"sip", "ok"},
                  {"gatekeeper", "ok"},
                  {"firewallStealth", "ok"},
                  {"automaticLogin", "ok"},
                  {"custom", "ok"}}},
     {.hygiene = {{"fileVault", "critical"},
                  {"sip", "critical"},
                  {"gatekeeper", "attention"},
                  {"firewallStealth", "attention"},
                  {"automaticLogin", "critical"},
                  {"custom", "unknown"}}},
     {{u"hyg-automaticLogin", Kind::postureWorse,
       u"« Connexion automatique » a été désactivé depuis votre dernier contrôle.", 1},
      {u"hyg-custom", Kind::postureWorse, u"« custom » a été désactivé depuis votre dernier contrôle.", 1},
      {u"hyg-fileVault", Kind::postureWorse,
       u"« Chiffrement du disque » a été désactivé depuis votre dernier contrôle.", 1},
      {u"hyg-firewallStealth", Kind::postureWorse, u"« Mode furtif » a été désactivé depuis votre dernier contrôle.",
       1},
      {u"hyg-gatekeeper", Kind::postureWorse, u"« AppArmor ou SELinux » a été désactivé depuis votre dernier contrôle.",
       1},
      {u"hyg-sip", Kind::postureWorse, u"« Démarrage sécurisé » a été désactivé depuis votre dernier contrôle.", 1}}},
    {"client_gaining_microphone_and_camera",
     {},
     {.privacyCore = {{"org.acme.Recorder", {kCamera, kMicrophone}}}},
     {{u"tcc+org.acme.Recorder", Kind::gainedAccess, u"« Recorder » a obtenu un accès : la caméra et le micro.", 1}}},
    {"client_losing_all_four",
     {.privacyCore = {{"org.acme.Recorder", {kCamera, kMicrophone, kScreen, kAllFiles}}}},
     {},
     {{u"tcc-org.acme.Recorder", Kind::lostAccess,
       u"« Recorder » a perdu un accès : la caméra, le micro, l’écran et tous les fichiers.", 0}}},
    {"losing_camera_gaining_microphone",
     {.privacyCore = {{"org.acme.Recorder", {kCamera, kScreen}}}},
     {.privacyCore = {{"org.acme.Recorder", {kMicrophone, kScreen}}}},
     {{u"tcc+org.acme.Recorder", Kind::gainedAccess, u"« Recorder » a obtenu un accès : le micro.", 1},
      {u"tcc-org.acme.Recorder", Kind::lostAccess, u"« Recorder » a perdu un accès : la caméra.", 0}}},
    {"path_client_named_by_its_whole_path",
     {},
     {.privacyCore = {{"/usr/local/bin/tool", {kAllFiles}}}},
     {{u"tcc+/usr/local/bin/tool", Kind::gainedAccess,
       u"« /usr/local/bin/tool » a obtenu un accès : tous les fichiers.", 1}}},
    {"display_name_preferred",
     {.privacyCore = {{"org.acme.Named", {kScreen}}}},
     {},
     {{u"tcc-org.acme.Named", Kind::lostAccess, u"« Appli nommée » a perdu un accès : l’écran.", 0}}},
    {"one_startup_item",
     {},
     {.startupCount = 11},
     {{u"startup", Kind::startup, u"1 élément s'est ajouté au démarrage.", 1}}},
    {"two_startup_items",
     {},
     {.startupCount = 12},
     {{u"startup", Kind::startup, u"2 éléments se sont ajoutés au démarrage.", 1}}},
    {"fewer_startup_items", {.startupCount = 12}, {}, {}},
    {"startup_unmeasured_before", {.startupCount = std::nullopt}, {.startupCount = 30}, {}},
    {"startup_unmeasured_now", {}, {.startupCount = std::nullopt}, {}},
    {"one_profile",
     {},
     {.configProfiles = 1},
     {{u"profile", Kind::profile, u"1 profil de configuration a été installé.", 1}}},
    {"two_profiles",
     {.configProfiles = 1},
     {.configProfiles = 3},
     {{u"profile", Kind::profile, u"2 profils de configuration ont été installés.", 1}}},
    {"profiles_unmeasured_before", {.configProfiles = -1}, {.configProfiles = 2}, {}},
    {"fewer_profiles", {.configProfiles = 3}, {.configProfiles = 1}, {}},
    {"more_hosts_redirections",
     {.hostsOverrides = 2},
     {.hostsOverrides = 3},
     {{u"hosts", Kind::hosts, u"Le fichier de redirections réseau (hosts) a changé (3 entrées).", 1}}},
    {"fewer_hosts_redirections",
     {.hostsOverrides = 3},
     {.hostsOverrides = 1},
     {{u"hosts", Kind::hosts, u"Le fichier de redirections réseau (hosts) a changé (1 entrée).", 0}}},
    {"no_hosts_redirection_left",
     {.hostsOverrides = 1},
     {.hostsOverrides = 0},
     {{u"hosts", Kind::hosts, u"Le fichier de redirections réseau (hosts) a changé (0 entrée).", 0}}},
    {"large_counts_without_grouping",
     {.startupCount = 0, .hostsOverrides = 0},
     {.startupCount = 12'345, .hostsOverrides = 10'000},
     {{u"hosts", Kind::hosts, u"Le fichier de redirections réseau (hosts) a changé (10000 entrées).", 1},
      {u"startup", Kind::startup, u"12345 éléments se sont ajoutés au démarrage.", 1}}},
};

class Diff : public testing::TestWithParam<DiffCase> {};

// Compares whole vectors, so a missing, extra or misplaced change fails as well as a wrong
// character.
TEST_P(Diff, ChangesCharacterForCharacter)
{
    // The one client with a display name. The others fall back to the text after the last dot of
    // their identifier, so org.acme.Recorder reads Recorder.
    const QHash<QString, QString> names = {{u"org.acme.Named"_s, u"Appli nommée"_s}};
    std::vector<SecurityChange> expected;
    for (const Expected& e : GetParam().expected)
        expected.push_back({QString::fromUtf16(e.id), e.kind, QString::fromUtf16(e.text), e.severity});
    EXPECT_EQ(SecurityForensics::diff(GetParam().old.snapshot(), GetParam().fresh.snapshot(), names), expected);
}

// The case name becomes part of the test name, so it must be unique in its table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(SecurityForensics, Diff, testing::ValuesIn(kDiffCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Keeps the order of the changes, which is what the ordering tests look at.
std::vector<QString> idsOf(const std::vector<SecurityChange>& changes)
{
    std::vector<QString> ids;
    for (const SecurityChange& change : changes) ids.push_back(change.id);
    return ids;
}

TEST(SecurityForensics, WorseFirstThenIdentifiers)
{
    // The old side holds what will improve or vanish: a firewall that returns to ok and a client Y
    // that loses the camera, both of severity 0.
    const Side old{
        .hygiene = hygieneWith("firewall", "attention"), .privacyCore = {{"Y", {kCamera}}}, .hostsOverrides = 1};
    const Side fresh{.privacyCore = {{"X", {kMicrophone}}}, .startupCount = 11, .hostsOverrides = 2};
    SecuritySnapshot freshSnapshot = fresh.snapshot();
    // Set on the finished snapshot, so sip worsens while the firewall keeps the baseline's ok and
    // counts as an improvement.
    freshSnapshot.hygiene["sip"] = "critical";
    // The first four have severity 1 and the last two severity 0. Inside each group the
    // identifiers ascend, so hosts comes before hyg-sip, and hyg-firewall follows tcc+X only
    // because it is less severe.
    EXPECT_EQ(
        idsOf(SecurityForensics::diff(old.snapshot(), freshSnapshot, {})),
        (std::vector<QString>{u"hosts"_s, u"hyg-sip"_s, u"startup"_s, u"tcc+X"_s, u"hyg-firewall"_s, u"tcc-Y"_s}));
}

// Both clients gain the same access at the same severity, so only their identifiers decide the
// order.
TEST(SecurityForensics, ClientsSortByCodePointsNotUtf16Units)
{
    // U+1F600 is a surrogate pair in UTF-16 (0xD83D...), which QString would put before U+FFFD.
    const std::string emoji = "app.\xF0\x9F\x98\x80";
    // The UTF-8 bytes of U+FFFD. Their first byte, 0xEF, is below the 0xF0 that opens the emoji,
    // so comparing bytes gives code-point order.
    const std::string replacement = "app.\xEF\xBF\xBD";
    const Side fresh{.privacyCore = {{emoji, {kCamera}}, {replacement, {kCamera}}}};
    const std::vector<SecurityChange> changes = SecurityForensics::diff(base(), fresh.snapshot(), {});
    EXPECT_EQ(idsOf(changes), (std::vector<QString>{u"tcc+app.\uFFFD"_s, u"tcc+app.\U0001F600"_s}));
    ASSERT_EQ(changes.size(), 2u);
    // With no display name given, the sentence uses the text after the dot, and the emoji must
    // come through whole and not as half a pair.
    EXPECT_EQ(changes[1].text, u"« \U0001F600 » a obtenu un accès : la caméra."_s);
}

struct ServiceListCase {
    const char* name;
    std::vector<std::string> identifiers;
    const char16_t* expected;
};

// The order of the words is fixed by the function and not by the input: microphone then camera
// still gives the camera first. Unknown identifiers are left out, and if none remains the text is
// "un service". Commas separate the items except the last two, which are joined by "et".
const ServiceListCase kServiceLists[] = {
    {"nothing", {}, u"un service"},
    {"only_unknown", {"kTCCServiceBluetoothAlways", "camera"}, u"un service"},
    {"one", {kAllFiles}, u"tous les fichiers"},
    {"two", {kMicrophone, kCamera}, u"la caméra et le micro"},
    {"unknown_left_out", {"kTCCServiceReminders", kScreen, kCamera}, u"la caméra et l’écran"},
    {"four_with_the_typographic_apostrophe_last",
     {"kTCCServiceScreenCapture", "kTCCServiceListenEvent", "kTCCServiceLocation", "kTCCServiceAddressBook"},
     u"la localisation, les contacts, les frappes clavier et l’écran"},
    {"the_other_labels",
     {"kTCCServiceAccessibility", "kTCCServicePhotos", "kTCCServiceCalendar"},
     u"le contrôle de l’ordinateur, les calendriers et les photos"},
};

class ServiceList : public testing::TestWithParam<ServiceListCase> {};

// Compared in full, so the typographic apostrophe in "l’écran" matters: a straight one would fail.
TEST_P(ServiceList, FrenchEnumeration)
{
    EXPECT_EQ(SecurityForensics::serviceList(GetParam().identifiers), QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(SecurityForensics, ServiceList, testing::ValuesIn(kServiceLists),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the last dot counts, and slashes play no part. A path without a dot stays whole, a trailing
// dot leaves an empty text, and a dot in a folder name cuts there, so Éditeur-2.1/bin/éditeur
// gives 1/bin/éditeur.
TEST(SecurityForensics, ShortClientIsTheTextAfterTheLastDot)
{
    EXPECT_EQ(SecurityForensics::shortClient(u"org.acme.Recorder"_s), u"Recorder"_s);
    EXPECT_EQ(SecurityForensics::shortClient(u"/usr/local/bin/tool"_s), u"/usr/local/bin/tool"_s);
    EXPECT_EQ(SecurityForensics::shortClient(u"org.acme."_s), QString());
    EXPECT_EQ(SecurityForensics::shortClient(u"/opt/Éditeur-2.1/bin/éditeur"_s), u"1/bin/éditeur"_s);
}

// The match is exact and case-sensitive: "Hosts" and an empty text give no kind instead of a
// default one.
TEST(SecurityChange, KindFromRawAcceptsOnlyCaseNames)
{
    EXPECT_EQ(SecurityChange::kindFromRaw(u"gainedAccess"_s), Kind::gainedAccess);
    EXPECT_EQ(SecurityChange::kindFromRaw(u"hosts"_s), Kind::hosts);
    EXPECT_EQ(SecurityChange::kindFromRaw(u"Hosts"_s), std::nullopt);
    EXPECT_EQ(SecurityChange::kindFromRaw(QString()), std::nullopt);
}

}  // namespace
