/*
 * Runs SecurityVectorsScanner over scripted command output and throw-away folder trees, so no
 * result depends on the machine's own profiles, name servers or browsers. The text parsers are
 * first checked alone on literal reports. Then scan() is run with a FakeCommandRunner for the
 * tools and a FixtureTree that serves both as the home and as the place of the hosts file. The
 * remaining tests build browser profiles in such a tree and check which extensions are listed,
 * under which name and in which order. Throughout, input that cannot be read must give an unknown
 * mark or an empty result.
 */
#include "Commands/SystemCommandRunner.h"
#include "FakeCommandRunner.h"
#include "Security/SecurityVectorsScanner.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

using namespace Qt::StringLiterals;
namespace Scanner = SecurityVectorsScanner;

namespace {

// A throw-away folder tree; paths are relative to its root.
class FixtureTree {
public:
    QString root() const { return m_dir.path(); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    // Creates the parent folders as needed and replaces an existing file, which lets a test
    // rewrite one manifest several times. Binary mode stores the bytes untouched, including those
    // that are not valid UTF-8.
    void write(const QString& relative, const std::string& contents) const
    {
        const std::filesystem::path file = path(relative).toStdString();
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << contents;
    }
    void folder(const QString& relative) const { std::filesystem::create_directories(path(relative).toStdString()); }

private:
    // QTemporaryDir deletes the folder when it is destroyed, so the tree must stay in scope until
    // the scan has returned.
    QTemporaryDir m_dir;
};

// These prefixes end in a slash because the tests append the rest of the path directly.
const QString kChrome = u"Library/Application Support/Google/Chrome/"_s;
const QString kBrave = u"Library/Application Support/BraveSoftware/Brave-Browser/"_s;
const QString kFirefox = u"Library/Application Support/Firefox/Profiles/"_s;

// The name goes into the JSON without escaping, so it must hold no quotes or backslashes.
std::string manifest(const std::string& name) { return R"({"manifest_version": 3, "name": ")" + name + R"("})"; }

// Joins browser and name as in Firefox:blocker, so that one comparison covers which extensions
// were found and their order.
QStringList names(const std::vector<BrowserExtension>& extensions)
{
    QStringList out;
    for (const auto& e : extensions) out.append(e.browser + u':' + e.name);
    return out;
}

// Debian 12's /etc/hosts as its installer writes it, with the machine name "poste" in the domain "maison.example".
constexpr auto kDebianHosts = u"127.0.0.1\tlocalhost\n"
                              u"127.0.1.1\tposte.maison.example\tposte\n"
                              u"\n"
                              u"# The following lines are desirable for IPv6 capable hosts\n"
                              u"::1     localhost ip6-localhost ip6-loopback\n"
                              u"ff02::1 ip6-allnodes\n"
                              u"ff02::2 ip6-allrouters\n"
                              u"fe00::0 ip6-localnet\n"
                              u"ff00::0 ip6-mcastprefix\n"
                              u"ff02::3 ip6-allhosts\n";

}  // namespace

TEST(SecurityVectorsScanner, ProfileIdentifiersAndCount)
{
    // com.acme.vpn appears in two scopes. The identifier list names it once, giving two
    // identifiers, while the count of 3 agrees with the three attribute lines. The sample also
    // mixes upper case, a tab, a trailing space and a carriage return, none of which may reach the
    // result.
    const CommandOutput twoScopes{u"_computerlevel[1] attribute: profileIdentifier: com.acme.vpn\n"
                                  u"There are 1 user configuration profiles installed\r\n"
                                  u"camille[1] attribute: profileIdentifier:\tcom.acme.vpn \n"
                                  u"camille[2] attribute: PROFILEIDENTIFIER: org.example.mail\n"_s,
                                  0};
    EXPECT_EQ(Scanner::profileIdentifiers(twoScopes), (QStringList{u"com.acme.vpn"_s, u"org.example.mail"_s}));
    EXPECT_EQ(Scanner::countConfigProfiles(twoScopes), 3);

    // A successful answer without profiles is a known 0, distinct from the -1 of a failed command.
    const CommandOutput none{u"There are no configuration profiles installed\n"_s, 0};
    EXPECT_EQ(Scanner::countConfigProfiles(none), 0);
    EXPECT_EQ(Scanner::profileIdentifiers(none), QStringList());

    // The exit status decides before the text: the line names a profile, yet status 1 makes the
    // count unknown and the list empty.
    const CommandOutput failed{u"profileIdentifier: com.acme.vpn\n"_s, 1};
    EXPECT_EQ(Scanner::countConfigProfiles(failed), -1);
    EXPECT_EQ(Scanner::profileIdentifiers(failed), QStringList());

    // A line with nothing after its last colon names no profile.
    EXPECT_EQ(Scanner::profileIdentifiers({u"attribute: profileIdentifier:  \n"_s, 0}), QStringList());
}

TEST(SecurityVectorsScanner, DnsServersOfEveryResolverOnceInOrder)
{
    const QString report = u"DNS configuration\n\n"
                           u"resolver #1\n"
                           u"  search domain[0] : maison.example\n"
                           u"  nameserver[0] : 192.168.1.1\n"
                           u"  nameserver[1] : fe80::1%en0\n"
                           u"  flags    : Request A records\n"
                           u"resolver #2\n"
                           u"\tnameserver[0] :\t192.168.1.1\n"
                           u"  nameserver[1] : 9.9.9.9\r\n"
                           u"  nameserver[2] :\n"
                           u"  nameserver 8.8.8.8\n"_s;
    EXPECT_EQ(Scanner::parseDNS(report), (QStringList{u"192.168.1.1"_s, u"fe80::1%en0"_s, u"9.9.9.9"_s}));
    EXPECT_EQ(Scanner::parseDNS(QString()), QStringList());
}

TEST(SecurityVectorsScanner, HostsLinesThatRedirectANameAreTargets)
{
    struct Case {
        const char* name;
        const char16_t* text;
        QStringList targets;
    };
    // A target is written as the names joined by single spaces, an arrow and the address. Lines
    // with nothing but standard names are skipped at whatever address they stand, and so is the
    // line that gives the machine its own name at 127.0.1.1. One foreign name is enough to report
    // the whole line, own name included: poste banque.example → 127.0.1.1.
    const Case cases[] = {
        {"standard_entries", u"127.0.0.1 localhost\n255.255.255.255\tbroadcasthost\n::1 localhost\n", {}},
        {"blocked_names", u"0.0.0.0\tads1  ads2\n", {u"ads1 ads2 → 0.0.0.0"_s}},
        {"localhost_alone_elsewhere", u"10.0.0.5 localhost\n", {}},
        {"commented_line", u"  # 10.0.0.5 banque.example\n", {}},
        {"trailing_comment_words_are_names",
         u"10.0.0.5 banque.example # test\n",
         {u"banque.example # test → 10.0.0.5"_s}},
        {"names_case_sensitive", u"10.0.0.6 LOCALHOST\n", {u"LOCALHOST → 10.0.0.6"_s}},
        {"stock_debian", kDebianHosts, {}},
        {"own_address_other_name", u"127.0.1.1 evil.example\n", {u"evil.example → 127.0.1.1"_s}},
        {"own_address_own_name_and_another",
         u"127.0.1.1 poste banque.example\n",
         {u"poste banque.example → 127.0.1.1"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Scanner::hostsOverrideTargets(QString::fromUtf16(c.text), u"poste"_s), c.targets) << c.name;
}

TEST(SecurityVectorsScanner, ScanJoinsToolsHostsFileAndBrowsers)
{
    FakeCommandRunner tools;
    tools.reply({"/usr/bin/profiles", "list"}, "_computerlevel[1] attribute: profileIdentifier: com.acme.vpn\n"
                                               "camille[1] attribute: profileIdentifier: com.acme.vpn\n");
    // The output comes with a failing status on purpose. The profiles command would be discarded
    // in this case, but the name server is still expected.
    tools.reply({"/usr/sbin/scutil", "--dns"},
                FakeCommandRunner::Reply{.out = "nameserver[0] : 10.0.0.1\n", .exitStatus = 1});
    FixtureTree tree;
    // Of the three lines, the first is standard and the second gives the machine's own name, which
    // matches the hostName passed to scan(). The third alone is left as a target.
    tree.write(u"hosts"_s, "127.0.0.1 localhost\n127.0.1.1 poste\n0.0.0.0 ads.example\n");
    tree.write(kFirefox + u"abc.default/extensions/blocker.xpi"_s, "");

    const VectorsReport report =
        Scanner::scan(SystemCommandRunner(tools),
                      Scanner::Places{.home = tree.root(), .hostsFile = tree.path(u"hosts"_s), .hostName = u"poste"_s});
    // Two lines name the same profile and the report shows 1, so the same profile in two scopes is
    // not counted twice here.
    EXPECT_EQ(report.configProfiles, 1);
    EXPECT_EQ(report.profileIdentifiers, QStringList{u"com.acme.vpn"_s});
    EXPECT_EQ(report.dnsServers, QStringList{u"10.0.0.1"_s});  // the DNS tool's status is not consulted
    EXPECT_EQ(report.hostsTargets, QStringList{u"ads.example → 0.0.0.0"_s});
    EXPECT_EQ(report.hostsOverrides, 1);
    EXPECT_TRUE(report.extensionsReadable);
    EXPECT_EQ(names(report.extensions), QStringList{u"Firefox:blocker"_s});
}

TEST(SecurityVectorsScanner, NothingReadableGivesTheUnknownCountAndEmptyLists)
{
    FakeCommandRunner tools;  // no tool answers
    FixtureTree tree;
    tree.write(u"hosts"_s, "0.0.0.0 ads.example \xff\xfe\n");  // not UTF-8: read as empty
    const VectorsReport report =
        Scanner::scan(SystemCommandRunner(tools),
                      Scanner::Places{.home = tree.root(), .hostsFile = tree.path(u"hosts"_s), .hostName = u"poste"_s});
    // Compares the whole report, so a field left half filled by any of the failed sources would
    // show.
    EXPECT_EQ(report, VectorsReport::empty());
    EXPECT_EQ(report.configProfiles, -1);

    // An absent hosts file must give the same as an undecodable one.
    const VectorsReport missingHosts = Scanner::scan(
        SystemCommandRunner(tools),
        Scanner::Places{.home = tree.root(), .hostsFile = tree.path(u"absent"_s), .hostName = u"poste"_s});
    EXPECT_EQ(missingHosts, VectorsReport::empty());
}

TEST(SecurityVectorsScanner, ChromiumProfilesVersionsAndDuplicates)
{
    FixtureTree home;
    // Two profiles hold the same extension: listed once.
    home.write(kChrome + u"Default/Extensions/aaaa/1.9.0_0/manifest.json"_s, manifest("Traducteur"));
    // Versions are compared as text: 1.9.0_0 and 1.10.0_0 first differ at 9 against 1, and 9 is
    // greater, so 1.9.0_0 wins. This name must therefore not appear in the result.
    home.write(kChrome + u"Default/Extensions/aaaa/1.10.0_0/manifest.json"_s, manifest("Mauvaise version"));
    home.write(kChrome + u"Profile 1/Extensions/aaaa/1.9.0_0/manifest.json"_s, manifest("Traducteur"));
    // The newest version in plain text order wins; dot folders and plain files are no versions.
    home.write(kChrome + u"Default/Extensions/bbbb/2.0_0/manifest.json"_s, manifest("Bloqueur"));
    home.write(kChrome + u"Default/Extensions/bbbb/.staging/manifest.json"_s, manifest("Caché"));
    // As text, 9.9 would beat 2.0_0. It loses because it is a file and not a folder.
    home.write(kChrome + u"Default/Extensions/bbbb/9.9"_s, "");
    // The unpacking area and an extension without any version folder are skipped.
    home.write(kChrome + u"Default/Extensions/Temp/1.0/manifest.json"_s, manifest("Temporaire"));
    home.folder(kChrome + u"Default/Extensions/cccc"_s);
    // No readable name: the folder name stands in.
    home.write(kChrome + u"Default/Extensions/dddd/1.0/manifest.json"_s, "[\"pas un objet\"]");
    // A different extension of one browser showing a name already listed: listed once.
    home.write(kChrome + u"Default/Extensions/eeee/3.0/manifest.json"_s, manifest("Bloqueur"));
    // Not a profile: a plain file and a folder without Extensions.
    home.write(kChrome + u"Local State"_s, "{}");
    home.folder(kChrome + u"System Profile"_s);
    // The same name in another browser stays.
    home.write(kBrave + u"Default/Extensions/aaaa/1.0/manifest.json"_s, manifest("Traducteur"));

    const Scanner::BrowserScan scan = Scanner::scanBrowserExtensions(home.root());
    EXPECT_TRUE(scan.readable);
    // Seven extension folders across two browsers come down to four: Temp and cccc are skipped,
    // and eeee repeats a name that bbbb already gave for Chrome.
    ASSERT_EQ(scan.exts.size(), 4u);
    // The id joins the browser and the extension's folder name, and the version is the version
    // folder's name as it stands, suffix included. The list is sorted by displayed name over all
    // browsers, and for equal names Chrome comes before Brave.
    EXPECT_EQ(scan.exts[0], (BrowserExtension{u"Chrome|bbbb"_s, u"Chrome"_s, u"Bloqueur"_s, true, u"2.0_0"_s}));
    // The false marks a name that could not be read from the manifest, so the folder name is shown
    // instead.
    EXPECT_EQ(scan.exts[1], (BrowserExtension{u"Chrome|dddd"_s, u"Chrome"_s, u"dddd"_s, false, u"1.0"_s}));
    EXPECT_EQ(scan.exts[2], (BrowserExtension{u"Chrome|aaaa"_s, u"Chrome"_s, u"Traducteur"_s, true, u"1.9.0_0"_s}));
    EXPECT_EQ(scan.exts[3], (BrowserExtension{u"Brave|aaaa"_s, u"Brave"_s, u"Traducteur"_s, true, u"1.0"_s}));
}

TEST(SecurityVectorsScanner, FirefoxFilesAndFrenchCaseInsensitiveOrder)
{
    FixtureTree home;
    // The same file in a second profile must not add a second row. Of the other items, notes.txt
    // has the wrong ending, dossier.xpi is a folder, and profiles.ini is a file where a profile
    // folder would be.
    home.write(kFirefox + u"abc.default/extensions/blocker.xpi"_s, "");
    home.write(kFirefox + u"abc.default/extensions/zèbre.xpi"_s, "");
    home.write(kFirefox + u"abc.default/extensions/Éclair.xpi"_s, "");
    home.write(kFirefox + u"abc.default/extensions/notes.txt"_s, "");
    home.folder(kFirefox + u"abc.default/extensions/dossier.xpi"_s);
    home.write(kFirefox + u"def.other/extensions/blocker.xpi"_s, "");
    home.write(kFirefox + u"def.other/extensions/Abeille.xpi"_s, "");
    home.write(kFirefox + u"profiles.ini"_s, "");
    // Names equal but for case keep their order: Chrome's comes first.
    home.write(kChrome + u"Default/Extensions/ffff/1.0/manifest.json"_s, manifest("BLOCKER"));

    const Scanner::BrowserScan scan = Scanner::scanBrowserExtensions(home.root());
    EXPECT_TRUE(scan.readable);
    // Éclair belongs between blocker and zèbre. By plain character codes É would sort after z, and
    // BLOCKER ahead of Abeille would be wrong as well, so the order needs a comparison that knows
    // accents and ignores case.
    EXPECT_EQ(names(scan.exts), (QStringList{u"Firefox:Abeille"_s, u"Chrome:BLOCKER"_s, u"Firefox:blocker"_s,
                                             u"Firefox:Éclair"_s, u"Firefox:zèbre"_s}));
    const auto blocker = std::ranges::find(scan.exts, u"Firefox:blocker"_s,
                                           [](const BrowserExtension& e) { return e.browser + u':' + e.name; });
    ASSERT_NE(blocker, scan.exts.end());
    // The id keeps the full file name while the displayed name drops the ending. There is no
    // version folder, so the version stays empty.
    EXPECT_EQ(*blocker, (BrowserExtension{u"Firefox|blocker.xpi"_s, u"Firefox"_s, u"blocker"_s, true, QString()}));
}

TEST(SecurityVectorsScanner, NoBrowserFolderIsUnreadableAndEmpty)
{
    FixtureTree home;
    home.folder(u"Library/Application Support/Google"_s);  // the maker's folder without the browser's
    const Scanner::BrowserScan scan = Scanner::scanBrowserExtensions(home.root());
    EXPECT_FALSE(scan.readable);
    EXPECT_TRUE(scan.exts.empty());

    home.folder(kBrave);  // an empty browser folder is readable
    EXPECT_TRUE(Scanner::scanBrowserExtensions(home.root()).readable);
}

TEST(SecurityVectorsScanner, ManifestNames)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;  // below the version folder
        std::optional<QString> expected;
    };
    // The name is a reference to the message appName, and the manifest asks for German first. Each
    // case then varies which locale folders exist.
    const std::string localised = R"({"name": "__MSG_appName__", "default_locale": "de"})";
    // A name must be a non-reference string or resolve through _locales; otherwise short_name is
    // tried, which is taken as plain text and never looked up. The locales are tried in the order
    // default, French, then others, and an empty message counts as missing. With an empty German
    // message, and French and English both present, the result is Traducteur.
    const Case cases[] = {
        {"plain_name", {{"manifest.json", manifest("Bloqueur")}}, u"Bloqueur"_s},
        {"not_json", {{"manifest.json", "{\"name\": "}}, std::nullopt},
        {"not_an_object", {{"manifest.json", "\"Bloqueur\""}}, std::nullopt},
        {"name_is_a_number", {{"manifest.json", R"({"name": 12})"}}, std::nullopt},
        {"number_then_short_name", {{"manifest.json", R"({"name": 12, "short_name": "Court"})"}}, u"Court"_s},
        {"localised_short_name_not_resolved",
         {{"manifest.json", R"({"short_name": "__MSG_short__"})"},
          {"_locales/fr/messages.json", R"({"short": {"message": "Court"}})"}},
         std::nullopt},
        {"empty_default_locale_message_falls_to_french",
         {{"manifest.json", localised},
          {"_locales/de/messages.json", R"({"appName": {"message": ""}})"},
          {"_locales/fr/messages.json", R"({"appName": {"message": "Traducteur"}})"},
          {"_locales/en/messages.json", R"({"appName": {"message": "Translator"}})"}},
         u"Traducteur"_s},
        {"default_locale_first",
         {{"manifest.json", localised},
          {"_locales/de/messages.json", R"({"appName": {"message": "Übersetzer"}})"},
          {"_locales/fr/messages.json", R"({"appName": {"message": "Traducteur"}})"}},
         u"Übersetzer"_s},
        {"key_exactly_as_written",
         {{"manifest.json", localised}, {"_locales/fr/messages.json", R"({"appname": {"message": "Traducteur"}})"}},
         std::nullopt},
        {"any_listed_locale_last",
         {{"manifest.json", localised},
          {"_locales/.hidden/messages.json", R"({"appName": {"message": "Caché"}})"},
          {"_locales/pt_BR/messages.json", R"({"appName": {"message": "Tradutor"}})"}},
         u"Tradutor"_s},
        {"unresolved_reference_then_short_name",
         {{"manifest.json", R"({"name": "__MSG_x__", "short_name": "Court"})"}},
         u"Court"_s},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh tree, as a locale folder left by an earlier case could answer for
        // a later one.
        FixtureTree tree;
        for (const auto& [relative, contents] : c.files)
            tree.write(u"ext/1.0/"_s + QString::fromStdString(relative), contents);
        EXPECT_EQ(Scanner::manifestName(tree.path(u"ext/1.0/manifest.json"_s)), c.expected) << c.name;
    }
}

TEST(SecurityVectorsScanner, DefaultLocaleNeverLeadsOutOfTheLocalesFolder)
{
    FixtureTree tree;
    // The planted message would resolve the name if it were ever read, so its text in a result
    // would show that a lookup had left the plain locale folders.
    const std::string planted = R"({"appName": {"message": "Piège"}})";
    tree.write(u"ext/planted/messages.json"_s, planted);           // _locales/../../planted
    tree.write(u"ext/1.0/messages.json"_s, planted);               // _locales/..
    tree.write(u"ext/1.0/_locales/messages.json"_s, planted);      // _locales/. and an empty name
    tree.write(u"ext/1.0/_locales/a/b/messages.json"_s, planted);  // a/b
    // All four planted files are present for every value. A result of nullopt thus also shows that
    // the search through the listed locales does not pick up a/b, since folder a holds no message
    // file directly.
    for (const char* locale : {"../../planted", "..", ".", "", "a/b"}) {
        tree.write(u"ext/1.0/manifest.json"_s,
                   std::string(R"({"name": "__MSG_appName__", "default_locale": ")") + locale + "\"}");
        EXPECT_EQ(Scanner::manifestName(tree.path(u"ext/1.0/manifest.json"_s)), std::nullopt) << locale;
    }
    // The same file under a plain locale name is read: the refusals above are not a failure to read at all.
    tree.write(u"ext/1.0/_locales/xx/messages.json"_s, planted);
    // The folder xx is created after the loop, not before. The search through all listed locales
    // would otherwise find its message and resolve the name even for a refused value.
    tree.write(u"ext/1.0/manifest.json"_s, R"({"name": "__MSG_appName__", "default_locale": "xx"})");
    EXPECT_EQ(Scanner::manifestName(tree.path(u"ext/1.0/manifest.json"_s)), u"Piège"_s);
}
