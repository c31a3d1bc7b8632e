#include "Startup/StartupExtensions.h"

#include "StartupFixtureRoot.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using ExtApproval = StartupEntry::ExtApproval;
using ExtCategory = StartupEntry::ExtCategory;

namespace {

// The list tool's layout: a count line, then per section a "---" header, a column heading and tab-separated rows.
const QString kHeading = u"enabled\tactive\tteamID\tbundleID (version)\tname\t[state]"_s;

QString row(const QString& enabled, const QString& bundle, const QString& name, const QString& state)
{
    return enabled + u"\t*\tAB12CD34EF\t"_s + bundle + u"\t"_s + name + u"\t"_s + state;
}

std::string extensionRecord(const std::string& body) { return "<dict>" + body + "</dict>"; }

std::string database(const std::string& extensionsValue)
{
    return StartupFixtureRoot::xmlList("<dict><key>extensions</key>" + extensionsValue + "</dict>");
}

}  // namespace

TEST(StartupExtensions, TheListedVpnIsOneCheckedNetworkEntry)
{
    const QString output = u"1 extension(s)\n--- com.apple.system_extension.network_extension\n"_s + kHeading + u'\n' +
                           row(u"*"_s, u"com.example.vpn (1.2/3)"_s, u"Example VPN"_s, u"[activated enabled]"_s) +
                           u'\n';
    const auto entries = StartupScanner::parseExtensions(output, {u"com.example"_s}, {});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0],
              (StartupEntry{
                  .id = u"ext:com.example.vpn"_s,
                  .name = u"Example VPN"_s,
                  .editor = u"Example"_s,
                  .kind = StartupEntry::Kind::ext,
                  .when = StartupEntry::When::boot,
                  .owner = StartupEntry::Owner::system,
                  .risk = StartupEntry::Risk::never,
                  .readOnly = true,
                  .needsAuth = false,
                  .disabled = false,
                  .orphan = false,
                  .vendorGone = false,
                  .extApproval = ExtApproval::checked,
                  .extCategory = ExtCategory::network,
                  .what = u"Extension réseau de Example, autorisée et active. C’est son application qui l’installe : "
                          u"elle se décoche dans Réglages Système ▸ Général ▸ Ouverture et extensions ▸ Extensions ▸ "
                          u"Extensions du réseau."_s,
                  .label = u"com.example.vpn"_s,
              }));
}

TEST(StartupExtensions, RowsTakeTheirSectionsCategoryAndTheirApproval)
{
    const QString output =
        QStringList{
            row(u""_s, u"com.early.ext (1)"_s, u"Early Ext"_s, u"[activated disabled]"_s),
            u"--- com.apple.system_extension.cmio"_s,
            kHeading,
            row(u""_s, u"com.cam.ext (2)"_s, u"Cam Ext"_s, u"[activated WAITING FOR USER]"_s),
            u"--- com.apple.system_extension.driver_extension extra words"_s,
            row(u" * "_s, u"com.drv.ext"_s, u"Drv Ext"_s, u"[activated enabled]"_s),
            u"---\tcom.apple.system_extension.endpoint_security"_s,
            row(u""_s, u"com.es.ext (3)"_s, u"Es Ext"_s, u"[terminated waiting to uninstall on reboot]"_s),
            u"--- com.apple.system_extension.unknown_kind"_s,
            row(u"*"_s, u"com.odd.ext (4)"_s, u"Odd Ext"_s, u"[activated enabled]"_s),
            u"---"_s,
            row(u"*"_s, u"com.bare.ext (5)"_s, u"Bare Ext"_s, u"[activated enabled]"_s),
        }
            .join(u'\n');
    const QSet<QString> installed{u"com.early"_s, u"com.cam"_s, u"com.drv"_s, u"com.es"_s, u"com.odd"_s, u"com.bare"_s};
    const auto entries = StartupScanner::parseExtensions(output, installed, {});
    struct Expected {
        QString id;
        ExtCategory category;
        ExtApproval approval;
    };
    const Expected expected[] = {
        {u"ext:com.early.ext"_s, ExtCategory::other, ExtApproval::uncheckedByUser},
        {u"ext:com.cam.ext"_s, ExtCategory::camera, ExtApproval::awaitingApproval},
        {u"ext:com.drv.ext"_s, ExtCategory::driver, ExtApproval::checked},
        {u"ext:com.es.ext"_s, ExtCategory::endpointSecurity, ExtApproval::uncheckedByUser},
        {u"ext:com.odd.ext"_s, ExtCategory::other, ExtApproval::checked},
        {u"ext:com.bare.ext"_s, ExtCategory::other, ExtApproval::checked},
    };
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].id, expected[i].id);
        EXPECT_EQ(entries[i].extCategory, expected[i].category) << i;
        EXPECT_EQ(entries[i].extApproval, expected[i].approval) << i;
        EXPECT_EQ(entries[i].disabled, expected[i].approval != ExtApproval::checked) << i;
    }
    EXPECT_EQ(entries[1].what, u"macOS a demandé votre autorisation pour cette extension caméra de Cam et ne l’a "
                               u"jamais reçue : elle est installée et ne fonctionne pas. À autoriser ou à supprimer "
                               u"dans Réglages Système ▸ Général ▸ Ouverture et extensions ▸ Extensions ▸ Extensions "
                               u"de caméra."_s);
    EXPECT_EQ(entries[3].what,
              u"Extension sécurité de Es, décochée dans les Réglages : elle ne se charge pas. Elle reste "
              u"installée tant que son application est là. Vous pouvez la recocher dans Réglages "
              u"Système ▸ Général ▸ Ouverture et extensions ▸ Extensions ▸ Extensions de sécurité de "
              u"point de terminaison."_s);
}

TEST(StartupExtensions, MalformedLinesAreSkippedAndNamesFallBackToThePublisher)
{
    const QString output =
        QStringList{
            u"3 extension(s)"_s,
            u"*\t*\tteam\tcom.short.ext (1)\tToo Short"_s,                        // five columns
            row(u"*"_s, u"   "_s, u"No Identifier"_s, u"[activated enabled]"_s),  // empty identifier
            u"--- com.apple.system_extension.network_extension\r"_s,              // header kept with its CR
            row(u"*"_s, u"com.objective-see.lulu (2.4)"_s, u"LuLu"_s, u"[activated enabled]\r"_s),  // one word
            row(u"*"_s, u"com.objective-see.lulu (2.5)"_s, u"  "_s, u"[activated enabled]\r"_s),    // empty name
            row(u"*"_s, u"com.plain.ext"_s, u" Plain Ext "_s, u"[activated enabled]"_s),            // no version
            u""_s,
        }
            .join(u'\n');
    const auto entries = StartupScanner::parseExtensions(output, {}, {});
    ASSERT_EQ(entries.size(), 3u);
    // The header's word ends with the carriage return, so it names no known kind.
    EXPECT_EQ(entries[0].extCategory, ExtCategory::other);
    EXPECT_EQ(entries[0].name, u"Objective-See — extension système"_s);
    EXPECT_EQ(entries[1].id, entries[0].id);  // two versions of one extension: two entries, one id
    EXPECT_EQ(entries[1].name, u"Objective-See — extension système"_s);
    EXPECT_EQ(entries[2].label, u"com.plain.ext"_s);
    EXPECT_EQ(entries[2].name, u"Plain Ext"_s);
    EXPECT_EQ(StartupScanner::extensionDisplayName(u"LuLu"_s, u"com.objective-see.lulu"_s, ExtCategory::network),
              u"Objective-See — extension réseau"_s);
}

TEST(StartupExtensions, RegistryReadsHostAndStagedPaths)
{
    StartupFixtureRoot root;
    root.write(
        "Library/SystemExtensions/db.plist",
        database("<array>" +
                 extensionRecord(StartupFixtureRoot::key("identifier", "com.a.ext") + "<key>container</key><dict>" +
                                 StartupFixtureRoot::key("bundlePath", "/Applications/A.app") + "</dict>" +
                                 StartupFixtureRoot::key("originPath", "/Other/B.app/Contents/x") +
                                 "<key>stagedBundleURL</key><dict>" +
                                 StartupFixtureRoot::key("relative", "file:///Library/SystemExtensions/U1/"
                                                                     "com.a.ext.systemextension/") +
                                 "</dict>") +
                 extensionRecord(StartupFixtureRoot::key("identifier", "com.b.ext") +
                                 StartupFixtureRoot::key("originPath", "/Applications/B.app/Contents/Library/"
                                                                       "SystemExtensions/com.b.ext.systemextension") +
                                 "<key>stagedBundleURL</key><dict>" + StartupFixtureRoot::key("base", "file:///x/") +
                                 "</dict>") +
                 extensionRecord(StartupFixtureRoot::key("identifier", "com.c.ext") +
                                 StartupFixtureRoot::key("originPath", "/opt/c/com.c.ext.systemextension") +
                                 "<key>stagedBundleURL</key><dict>" +
                                 StartupFixtureRoot::key("relative", "pas une adresse %zz") + "</dict>") +
                 extensionRecord(StartupFixtureRoot::key("identifier", "com.d.ext") +
                                 StartupFixtureRoot::key("originPath", "/Applications/Old.app/x")) +
                 extensionRecord(StartupFixtureRoot::key("identifier", "com.d.ext") +
                                 StartupFixtureRoot::key("originPath", "/Applications/New.app/x")) +
                 extensionRecord("<key>identifier</key><integer>7</integer>" +
                                 StartupFixtureRoot::key("originPath", "/Applications/N.app/x")) +
                 extensionRecord(StartupFixtureRoot::key("originPath", "/Applications/M.app/x")) +
                 "<string>not a record</string></array>"));
    const StartupScanner::ExtensionRegistry expected{
        {u"com.a.ext"_s,
         {.hostApp = u"/Applications/A.app"_s,
          .stagedBundle = u"/Library/SystemExtensions/U1/com.a.ext.systemextension"_s}},
        {u"com.b.ext"_s, {.hostApp = u"/Applications/B.app"_s, .stagedBundle = std::nullopt}},
        {u"com.c.ext"_s, {.hostApp = std::nullopt, .stagedBundle = std::nullopt}},
        {u"com.d.ext"_s, {.hostApp = u"/Applications/New.app"_s, .stagedBundle = std::nullopt}},
    };
    EXPECT_EQ(StartupScanner::extensionRegistry(root.places()), expected);
}

TEST(StartupExtensions, UnusableDatabasesGiveAnEmptyRegistry)
{
    const std::pair<const char*, std::string> cases[] = {
        {"extensions_is_a_dictionary",
         database("<dict>" + StartupFixtureRoot::key("identifier", "com.a.ext") + "</dict>")},
        {"top_level_list", StartupFixtureRoot::xmlList("<array><string>x</string></array>")},
        {"not_a_list", "garbage"},
        {"no_extensions_key", StartupFixtureRoot::xmlList("<dict/>")},
    };
    for (const auto& [name, contents] : cases) {
        StartupFixtureRoot root;
        root.write("Library/SystemExtensions/db.plist", contents);
        EXPECT_TRUE(StartupScanner::extensionRegistry(root.places()).empty()) << name;
    }
    StartupFixtureRoot missing;
    EXPECT_TRUE(StartupScanner::extensionRegistry(missing.places()).empty());
}

TEST(StartupExtensions, PresenceComesFromTheHostApplicationElseTheVendorPrefix)
{
    StartupFixtureRoot root;
    const QString staged = root.makeFolder("Library/SystemExtensions/U1/com.vendor.kept.systemextension");
    const QString host = root.makeFolder("Applications/Kept.app");
    const QString goneHost = root.path("Applications/Gone.app");
    const StartupScanner::ExtensionRegistry registry{
        {u"com.vendor.gone"_s, {.hostApp = goneHost, .stagedBundle = staged}},
        {u"com.vendor.kept"_s, {.hostApp = host, .stagedBundle = staged}},
        {u"com.vendor.staged"_s, {.hostApp = std::nullopt, .stagedBundle = staged}},
    };
    const QString output =
        QStringList{
            row(u"*"_s, u"com.vendor.gone (1)"_s, u"Gone Filter"_s, u"[activated enabled]"_s),
            row(u"*"_s, u"com.vendor.kept (1)"_s, u"Kept Filter"_s, u"[activated enabled]"_s),
            row(u"*"_s, u"com.vendor.staged (1)"_s, u"Staged Filter"_s, u"[activated enabled]"_s),
            row(u"*"_s, u"com.vendor.norecord (1)"_s, u"Loose Filter"_s, u"[activated enabled]"_s),
            row(u"*"_s, u"com.lost.norecord (1)"_s, u"Lost Filter"_s, u"[activated enabled]"_s),
        }
            .join(u'\n');
    // An application of the same vendor is installed: only a missing host application says it is gone.
    const auto entries = StartupScanner::parseExtensions(output, {u"com.vendor"_s}, registry);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_TRUE(entries[0].vendorGone);
    EXPECT_EQ(entries[0].what,
              u"L’application Vendor (elle était dans "_s + goneHost +
                  u") n’est plus sur ce Mac, mais son extension système y est restée. Essayez Réglages Système ▸ "
                  u"Général ▸ Ouverture et extensions ▸ Extensions ▸ Extensions système, puis « Supprimer "
                  u"l’extension ». Si macOS répond que vous n’avez pas les autorisations, c’est que seule "
                  u"l’application qui l’a posée peut la retirer : réinstallez Vendor, désinstallez-le proprement, et "
                  u"l’extension partira avec."_s);
    EXPECT_EQ(entries[0].programPath, staged);
    EXPECT_EQ(entries[0].iconPath, staged);  // the host is gone: the staged copy's icon
    EXPECT_FALSE(entries[1].vendorGone);
    EXPECT_EQ(entries[1].iconPath, host);
    EXPECT_FALSE(entries[2].vendorGone);  // no host recorded: judged by vendor prefix
    EXPECT_FALSE(entries[3].vendorGone);
    EXPECT_EQ(entries[3].programPath, std::nullopt);
    EXPECT_EQ(entries[3].iconPath, std::nullopt);
    EXPECT_TRUE(entries[4].vendorGone);
    EXPECT_TRUE(entries[4].what.startsWith(u"L’application Lost n’est plus sur ce Mac, mais son extension système"_s));
}

TEST(StartupExtensions, MalformedDatabaseKeepsTheEntriesJudgedByVendor)
{
    StartupFixtureRoot root;
    root.write("Library/SystemExtensions/db.plist", database("<dict/>"));
    const QString output = row(u"*"_s, u"com.vendor.filter (1)"_s, u"Vendor Filter"_s, u"[activated enabled]"_s) +
                           u'\n' + row(u"*"_s, u"com.gone.filter (1)"_s, u"Gone Filter"_s, u"[activated enabled]"_s);
    const auto entries =
        StartupScanner::parseExtensions(output, {u"com.vendor"_s}, StartupScanner::extensionRegistry(root.places()));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_FALSE(entries[0].vendorGone);
    EXPECT_TRUE(entries[1].vendorGone);
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.programPath, std::nullopt);
        EXPECT_EQ(entry.iconPath, std::nullopt);
    }
}

TEST(StartupExtensions, IconPrefersAnExistingHostThenAnExistingStagedCopy)
{
    StartupFixtureRoot root;
    const QString host = root.write("Applications/Host.app", "");
    const QString staged = root.makeFolder("staged.systemextension");
    const QString missing = root.path("missing");
    struct Case {
        const char* name;
        std::optional<StartupScanner::ExtensionRecord> record;
        std::optional<QString> icon;
    };
    const Case cases[] = {
        {"no_record", std::nullopt, std::nullopt},
        {"host", StartupScanner::ExtensionRecord{host, staged}, host},
        {"missing_host", StartupScanner::ExtensionRecord{missing, staged}, staged},
        {"nothing_exists", StartupScanner::ExtensionRecord{missing, missing}, std::nullopt},
        {"empty_record", StartupScanner::ExtensionRecord{}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(StartupScanner::extensionIcon(c.record), c.icon) << c.name;
}
