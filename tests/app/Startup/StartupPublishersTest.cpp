/*
 * Checks how a startup item gets its publisher's name, from plain text rules on its label up to a
 * full scan of a fixture machine. The first tests feed strings to the scanner's static functions;
 * the later ones also hand it a Signatures value, which answers what signed a path and under which
 * identifier. That value comes either from a scripted table of paths or from an index over a fake
 * package system, and it refers back to the objects it was built from, so those stay alive for the
 * whole test. The last test follows the result further, into the row, counsel and emblem shown for
 * an item.
 */
#include "Startup/StartupPublishers.h"
#include "Startup/StartupScanner.h"

#include "FakePackageSystem.h"
#include "Packages/PackageIndex.h"
#include "StartupFixtureRoot.h"
#include "Startup/Views/V5StartupMarks.h"
#include "Startup/Views/V5StartupPresentation.h"

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;
using Verdict = CodeSignatureService::Verdict;

namespace {

// Signatures a test writes down: verdicts and signing identifiers by program path; anything else is unknown.
class ScriptedSignatures {
public:
    // The verdict table moves into the lambda that m_service is built with, while the identifiers
    // stay in a member. The two tables are independent, so a test can give a path a verdict
    // without an identifier, as it does for /p/noid.
    ScriptedSignatures(std::map<std::string, Verdict> verdicts, std::map<QString, QString> identifiers)
        : m_service([verdicts = std::move(verdicts)](const std::string& path) {
              const auto found = verdicts.find(path);
              return found == verdicts.end() ? Verdict::unknown() : found->second;
          }),
          m_identifiers(std::move(identifiers))
    {}
    // The identifier callback captures this, so the ScriptedSignatures object must stay in place
    // and outlive the value returned here. Fields not named in the initializer, such as
    // distribution and packageIcon, keep their defaults; a test that needs them sets them
    // afterwards.
    StartupScanner::Signatures signatures()
    {
        return {.verdicts = m_service, .identifier = [this](const QString& path) -> std::optional<QString> {
                    const auto found = m_identifiers.find(path);
                    // A path missing from the table gives no identifier at all, which is distinct
                    // from an identifier that is an empty string.
                    if (found == m_identifiers.end()) return std::nullopt;
                    return found->second;
                }};
    }

private:
    CodeSignatureService m_service;
    std::map<QString, QString> m_identifiers;
};

}  // namespace

TEST(StartupPublishers, PublisherFromLabel)
{
    // A publisher found in the table has its own spelling, whatever the label's case. A component
    // outside it becomes the name itself with its first letter raised and the rest kept: acme
    // gives Acme, ACME stays ACME, and élan gives Élan, so the raising must handle letters beyond
    // ASCII. Labels with no second component, or an empty one, get the unknown publisher's text.
    const std::pair<QString, QString> cases[] = {
        {u"com.logi.optionsplus"_s, u"Logitech"_s},
        {u"com.objective-see.lulu"_s, u"Objective-See"_s},
        {u"com.agilebits.onepassword7-helper"_s, u"1Password"_s},
        {u"com.Docker.vmnetd"_s, u"Docker"_s},  // the table is read with the lower-cased component
        {u"tool"_s, u"Éditeur inconnu"_s},
        {u"com..x"_s, u"Éditeur inconnu"_s},
        {u"com."_s, u"Éditeur inconnu"_s},
        {u""_s, u"Éditeur inconnu"_s},
        {u"com.applesauce.agent"_s, u"Apple"_s},
        {u"COM.APPLE.x"_s, u"Apple"_s},
        {u"com.ACME.agent"_s, u"ACME"_s},
        {u"com.acme.agent"_s, u"Acme"_s},
        {u"org.élan.agent"_s, u"Élan"_s},
    };
    for (const auto& [label, publisher] : cases)
        EXPECT_EQ(StartupScanner::vendor(label), publisher) << label.toStdString();
    // Pins the number of vendor names, so adding or removing one means changing this figure as
    // well.
    EXPECT_EQ(StartupScanner::vendorNames().size(), 42);
}

TEST(StartupPublishers, VendorPrefixIsTheFirstTwoComponentsLowerCased)
{
    // The cut falls before the second dot: com.Example.agent gives com.example, while com..x has
    // an empty second component and gives com. with its dot kept. Text with fewer than two dots
    // comes back whole, only lower-cased.
    const std::pair<QString, QString> cases[] = {
        {u"com.Example.agent"_s, u"com.example"_s},
        {u"com.example"_s, u"com.example"_s},
        {u"Tool"_s, u"tool"_s},
        {u"com."_s, u"com."_s},
        {u"com..x"_s, u"com."_s},
        {u""_s, u""_s},
    };
    for (const auto& [identifier, prefix] : cases)
        EXPECT_EQ(StartupScanner::vendorPrefix(identifier), prefix) << identifier.toStdString();
}

TEST(StartupPublishers, AuthorityNamesNameNobodyInAnyLetterCase)
{
    // The first row matches although more text follows the authority's name, so an equality test
    // would not be enough. The last row holds the same words in the other order and must not
    // match.
    const std::pair<QString, bool> cases[] = {
        {u"Apple Development: Jean Dupont (AB12CD34EF)"_s, true},
        {u"APPLE DEVELOPMENT"_s, true},
        {u"apple distribution"_s, true},
        {u"Software Signing"_s, true},
        {u"Apple iPhone OS Application Signing"_s, true},
        {u"Apple Mac OS Application Signing"_s, true},
        {u"Example Inc."_s, false},
        {u"Development Apple"_s, false},
    };
    for (const auto& [name, nobody] : cases) EXPECT_EQ(StartupScanner::namesNobody(name), nobody) << name.toStdString();
}

TEST(StartupPublishers, TrustedPublisherNeedsADeveloperSignatureOfTheLabelsVendor)
{
    // /p/good passes because its identifier com.Example.daemon and the label com.example.agent
    // share the prefix com.example once lower-cased. The other programs each lack something:
    // /p/dev has a matching identifier but an authority's name, /p/other has a usable name but the
    // prefix org.other, and /p/noid has no identifier.
    ScriptedSignatures scripted(
        {
            {"/p/good", Verdict::developerID(u"Example Inc."_s)},
            {"/p/dev", Verdict::developerID(u"aPPLE dEVELOPMENT: Jean (X1)"_s)},
            {"/p/other", Verdict::developerID(u"Other Corp"_s)},
            {"/p/noid", Verdict::developerID(u"Example Inc."_s)},
            {"/p/noname", Verdict::developerID(std::nullopt)},
            {"/p/emptyname", Verdict::developerID(u""_s)},
            {"/p/apple", Verdict::apple()},
            {"/p/unsigned", Verdict::unsignedCode()},
        },
        {{u"/p/good"_s, u"com.Example.daemon"_s},
         {u"/p/dev"_s, u"com.example.agent"_s},
         {u"/p/other"_s, u"org.other.tool"_s},
         {u"/p/noname"_s, u"com.example.agent"_s},
         {u"/p/emptyname"_s, u"com.example.agent"_s},
         {u"/p/apple"_s, u"com.example.agent"_s},
         {u"/p/unsigned"_s, u"com.example.agent"_s}});
    const auto signatures = scripted.signatures();
    struct Case {
        const char* name;
        std::optional<QString> label;
        std::optional<QString> program;
        std::optional<QString> publisher;
    };
    // The no_label row reuses /p/good to show that a good signature is not enough without a label
    // to compare it with. The empty program path is not in the script, so its verdict is unknown.
    const Case cases[] = {
        {"same_vendor", u"com.example.agent"_s, u"/p/good"_s, u"Example Inc."_s},
        {"development_certificate", u"com.example.agent"_s, u"/p/dev"_s, std::nullopt},
        {"identifier_of_another_vendor", u"com.example.agent"_s, u"/p/other"_s, std::nullopt},
        {"no_identifier", u"com.example.agent"_s, u"/p/noid"_s, std::nullopt},
        {"no_publisher_name", u"com.example.agent"_s, u"/p/noname"_s, std::nullopt},
        {"empty_publisher_name", u"com.example.agent"_s, u"/p/emptyname"_s, std::nullopt},
        {"apple_verdict", u"com.example.agent"_s, u"/p/apple"_s, std::nullopt},
        {"unsigned", u"com.example.agent"_s, u"/p/unsigned"_s, std::nullopt},
        {"no_label", std::nullopt, u"/p/good"_s, std::nullopt},
        {"no_program", u"com.example.agent"_s, std::nullopt, std::nullopt},
        {"empty_program", u"com.example.agent"_s, u""_s, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartupScanner::trustedPublisher(c.label, c.program, signatures), c.publisher) << c.name;
}

TEST(StartupPublishers, ThePackageThatInstalledAFileNamesItsPublisher)
{
    // Verdicts come from packages here instead of a script. The declaration order matters: the
    // index is built on the fake system, the service on the index and the signatures on both, and
    // locals are destroyed in reverse, so each outlives what was built from it.
    const FakePackageSystem system;
    PackageIndex index(system.places());
    CodeSignatureService verdicts(index);
    const StartupScanner::Signatures signatures = StartupScanner::Signatures::of(verdicts, index);
    // Turns a path as the fake system names it into the location the fixture gives for it, in the
    // string type the scanner takes.
    const auto at = [&](const char* path) { return QString::fromStdString(system.at(path).string()); };
    const char* viewer = "/flatpak/app/org.exemple.Visionneuse/current/active/files/bin/visionneuse";

    // The identifier expected for a packaged file is its package's name, or the application's id
    // for a Flatpak. A path with no package to name gives nothing.
    const std::pair<const char*, std::optional<QString>> identifiers[] = {
        {"/opt/tiers/bin/tiers", u"tiers"_s},   {"/lib/libpartage.so.1", u"libpartage"_s},
        {viewer, u"org.exemple.Visionneuse"_s}, {"/usr/local/bin/maison", std::nullopt},
        {"/usr/bin/absent", std::nullopt},
    };
    for (const auto& [path, identifier] : identifiers)
        EXPECT_EQ(StartupScanner::signingIdentifier(at(path), index), identifier) << path;
    EXPECT_EQ(StartupScanner::signingIdentifier(std::nullopt, index), std::nullopt);
    EXPECT_EQ(StartupScanner::signingIdentifier(u""_s, index), std::nullopt);

    // The publisher's name has a different source by kind of package: the distribution's name, the
    // third party's own name, or the remote a Flatpak came from.
    const std::pair<const char*, std::optional<QString>> packaged[] = {
        {"/usr/bin/verifie", u"Exemple GNU/Linux"_s},
        {"/opt/tiers/bin/tiers", u"Atelier Tiers"_s},
        {"/flatpak/exports/share/applications/org.exemple.Visionneuse.desktop", u"flathub-fr"_s},
        {"/flatpak/app/org.exemple.Boucle", std::nullopt},  // a Flatpak whose remote nobody recorded
        {"/usr/bin/modifie", std::nullopt},
        {"/usr/local/bin/maison", std::nullopt},
        {"/usr/bin/sans-sommes", std::nullopt},
    };
    for (const auto& [path, publisher] : packaged)
        EXPECT_EQ(StartupScanner::packagedPublisher(at(path), signatures), publisher) << path;
    EXPECT_EQ(StartupScanner::packagedPublisher(std::nullopt, signatures), std::nullopt);
    // Same verdicts and identifiers, but no distribution name. /usr/bin/verifie gave Exemple
    // GNU/Linux just above and must now give nothing, which shows that the name is read from this
    // field.
    const StartupScanner::Signatures nameless{
        .verdicts = verdicts, .identifier = signatures.identifier, .distribution = std::nullopt};
    EXPECT_EQ(StartupScanner::packagedPublisher(at("/usr/bin/verifie"), nameless), std::nullopt);

    struct Case {
        const char* name;
        QString label;
        const char* program;
        const char* definition;
        QString publisher;
    };
    // Each row leaves one source able to answer. In the second, the viewer's identifier and the
    // label share org.exemple, so the program's publisher is taken; in the third the label starts
    // with com.lanceur, so the same program is passed over and the name is made from the label.
    // The last row falls back on the label too.
    const Case cases[] = {
        {"the definition's package", u"outils.service"_s, "/usr/local/bin/maison", "/usr/bin/verifie",
         u"Exemple GNU/Linux"_s},
        {"a Flatpak program of the label's vendor", u"org.exemple.Visionneuse"_s, viewer, "/usr/local/bin/maison",
         u"flathub-fr"_s},
        {"a Flatpak program of another vendor", u"com.lanceur.agent"_s, viewer, "/usr/local/bin/maison", u"Lanceur"_s},
        {"nothing vouched for", u"com.maison.agent"_s, "/usr/local/bin/maison", "/opt/seul/seul", u"Maison"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartupScanner::publisher(c.label, at(c.program), at(c.definition), signatures), c.publisher)
            << c.name;
}

TEST(StartupPublishers, OneSignedItemNamesEveryItemOfItsVendor)
{
    ScriptedSignatures scripted(
        {{"/p/b", Verdict::developerID(u"Example Inc."_s)}, {"/p/d", Verdict::developerID(u"Other Corp"_s)}},
        {{u"/p/b"_s, u"com.example.b"_s}, {u"/p/d"_s, u"org.other.d"_s}});
    // Every entry starts with the editor Avant, so one that unification leaves alone can be told
    // from one it renames.
    const auto entry = [](const char* id, std::optional<QString> label, std::optional<QString> program) {
        return StartupEntry{.id = QString::fromUtf8(id),
                            .editor = u"Avant"_s,
                            .label = std::move(label),
                            .programPath = std::move(program)};
    };
    // Only b and d are signed. b gives Example Inc. to the prefix com.example, which reaches a,
    // whose program is unknown, and x, which has no program and an upper-case label. The entry
    // without a label keeps its editor although its program is /p/b, and c keeps its own because
    // com.other is not org.other.
    const std::vector<StartupEntry> given{
        entry("a", u"com.example.a"_s, u"/p/a"_s),      entry("b", u"com.example.b"_s, u"/p/b"_s),
        entry("x", u"COM.EXAMPLE.ext"_s, std::nullopt), entry("nolabel", std::nullopt, u"/p/b"_s),
        entry("c", u"com.other.c"_s, u"/p/c"_s),        entry("d", u"org.other.d"_s, u"/p/d"_s),
    };
    const auto unified = StartupScanner::unifyPublishers(given, scripted.signatures());
    // This must stop the test on failure, since the loop below uses the same index in both lists.
    ASSERT_EQ(unified.size(), given.size());
    const std::pair<const char*, QString> expected[] = {
        {"a", u"Example Inc."_s}, {"b", u"Example Inc."_s}, {"x", u"Example Inc."_s},
        {"nolabel", u"Avant"_s},  {"c", u"Avant"_s},        {"d", u"Other Corp"_s},
    };
    for (std::size_t i = 0; i < unified.size(); ++i) {
        // Comparing the ids position by position also checks that the order of the entries is
        // kept.
        EXPECT_EQ(unified[i].id, QString::fromUtf8(expected[i].first));
        EXPECT_EQ(unified[i].editor, expected[i].second) << expected[i].first;
    }

    // With nothing signed, the list must come back equal to the one given, editors included.
    ScriptedSignatures none({}, {});
    EXPECT_EQ(StartupScanner::unifyPublishers(given, none.signatures()), given);
}

// A machine whose units come from the distribution's packages, from a third party's package and from nowhere.
TEST(StartupPublishers, PackagedUnitsAreTheirPackagesItems)
{
    StartupFixtureRoot root;
    const QString program = root.write("usr/sbin/cupsd", "#!/bin/sh\n");
    const QString printing = root.write(StartupFixtureRoot::kMachineUnits + "/cups.service",
                                        StartupFixtureRoot::unit("", program.toStdString()));
    // A timer has no program of its own, so only its unit file can tell where it comes from.
    const QString timer = root.write(StartupFixtureRoot::kMachineUnits + "/apt-daily.timer",
                                     "[Timer]\nOnCalendar=daily\n[Install]\nWantedBy=timers.target\n");
    const std::string agent = root.write("opt/tiers/bin/agent", "#!/bin/sh\n").toStdString();
    const std::string maison = root.write("opt/maison/bin/maison", "#!/bin/sh\n").toStdString();
    const QString vendor = root.write(StartupFixtureRoot::kMachineUnits + "/tiers-agent.service",
                                      StartupFixtureRoot::unit("Agent Tiers", agent));
    // Only the two services outside the distribution are enabled. The cups and apt-daily units are
    // merely written, yet the cases below expect to find them in the scan.
    root.enable(StartupFixtureRoot::kMachineConfig, vendor, "multi-user.target");
    root.enable(StartupFixtureRoot::kMachineConfig,
                root.write(StartupFixtureRoot::kMachineUnits + "/maison.service", StartupFixtureRoot::unit("", maison)),
                "multi-user.target");
    // The keys are the paths of the unit files, not of the programs they start, so an item is
    // identified through its definition. The apple verdict plays the part of the distribution's
    // own packages here. maison.service is left out of both tables and so has an unknown verdict
    // and no package.
    ScriptedSignatures scripted({{printing.toStdString(), Verdict::apple()},
                                 {timer.toStdString(), Verdict::apple()},
                                 {vendor.toStdString(), Verdict::developerID(u"Atelier Tiers"_s)}},
                                {{printing, u"cups-daemon"_s}, {timer, u"apt"_s}, {vendor, u"tiers"_s}});
    StartupScanner::Signatures signatures = scripted.signatures();
    // The apple verdict is written without a publisher's name, so the editor expected for the
    // distribution's units has to come from here.
    signatures.distribution = u"Debian GNU/Linux"_s;
    // Keyed by package name, not by unit: cups.service gets its icon through cups-daemon, while
    // apt has none and its timer is expected without one.
    signatures.packageIcon = [](const QString& package) -> std::optional<QString> {
        if (package == u"cups-daemon"_s) return u"printer"_s;
        return std::nullopt;
    };

    const StartupScanner::Scan scan = StartupScanner::scanDetailed(root.places(), signatures);
    // Returns a reference into scan.entries, so the scan must outlive its use. A missing label
    // records a failure and yields a static empty entry, which keeps the reference valid and lets
    // the remaining cases run.
    const auto entry = [&scan](const char* label) -> const StartupEntry& {
        for (const StartupEntry& each : scan.entries)
            if (each.label == QString::fromUtf8(label)) return each;
        ADD_FAILURE() << label;
        static const StartupEntry none;
        return none;
    };

    struct Case {
        const char* label;
        StartupEntry::Risk risk;
        std::optional<QString> package;
        bool fromDistribution;
        QString editor;
        std::optional<QString> icon;
        V5StartupCounsel counsel;
    };
    const Case cases[] = {
        {"cups.service", StartupEntry::Risk::never, u"cups-daemon"_s, true, u"Debian GNU/Linux"_s, u"printer"_s,
         V5StartupCounsel::doNotTouch},
        // No program and no desktop entry: still the distribution's, never an unknown.
        {"apt-daily.timer", StartupEntry::Risk::never, u"apt"_s, true, u"Debian GNU/Linux"_s, std::nullopt,
         V5StartupCounsel::doNotTouch},
        {"tiers-agent.service", StartupEntry::Risk::safe, u"tiers"_s, false, u"Atelier Tiers"_s, std::nullopt,
         V5StartupCounsel::safeToCut},
        {"maison.service", StartupEntry::Risk::caution, std::nullopt, false, u"Éditeur inconnu"_s, std::nullopt,
         V5StartupCounsel::unrecognised},
    };
    for (const Case& c : cases) {
        const StartupEntry& found = entry(c.label);
        EXPECT_EQ(found.risk, c.risk) << c.label;
        EXPECT_EQ(found.package, c.package) << c.label;
        EXPECT_EQ(found.fromDistribution, c.fromDistribution) << c.label;
        EXPECT_EQ(found.editor, c.editor) << c.label;
        EXPECT_EQ(found.iconPath, c.icon) << c.label;
        const V5StartupRow row = V5StartupRow::from(found);
        EXPECT_EQ(row.counsel(), c.counsel) << c.label;
        // Both distribution rows carry a package, which the dereference below relies on. The
        // description must quote it, as in « cups-daemon », whereas a third party's package is
        // described by its origin, as in (origine : Atelier Tiers). The maison row has neither and
        // skips both checks.
        if (c.fromDistribution) {
            EXPECT_EQ(row.protection, V5StartupProtection::system) << c.label;
            EXPECT_TRUE(found.what.contains(u"« "_s + *c.package + u" »"_s)) << found.what.toStdString();
        } else if (c.package) {
            EXPECT_TRUE(found.what.contains(u"(origine : "_s + c.editor + u")."_s)) << found.what.toStdString();
        }
        // A question mark only for what nothing identifies.
        const V5StartupMarks::Emblem emblem = V5StartupMarks::emblem(row, [](const auto&) { return false; });
        // The glyph counts only when the emblem's kind is glyph, hence the joint test. It applies
        // to maison.service too, whose publisher is unknown.
        EXPECT_FALSE(emblem.kind == V5StartupMarks::EmblemKind::glyph && emblem.glyph == V5Icon::statusUnknown)
            << c.label;
    }
}
