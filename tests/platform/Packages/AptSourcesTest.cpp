/*
 * Checks how an installed package version is traced to its publisher, from the small text rules up
 * to the whole decision. The first tests cover the parts: the distribution's identity, the
 * matching of origins and maintainer addresses, the origin of a release, the pairing of index and
 * release files, and the reading of indexes in pieces. The last test joins them over a fake
 * system's list directory, where AptAvailability reads the indexes once and then answers for
 * single versions. An exact version in an index counts first there, and the maintainer's address
 * settles what the indexes leave open.
 */
#include "Packages/AptSources.h"

#include "FakePackageSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The id and the domain are what the origin and maintainer cases below are built around.
DistributionIdentity exemple()
{
    return DistributionIdentity{.name = "Exemple GNU/Linux", .ids = {"exemple"}, .domain = "exemple.org"};
}

}  // namespace

TEST(AptSources, TheDistributionIsNamedByItsOsRelease)
{
    EXPECT_EQ(parseDistributionIdentity("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
                                        "NAME=\"Debian GNU/Linux\"\nID=debian\n"
                                        "HOME_URL=\"https://www.debian.org/\"\n"),
              (DistributionIdentity{.name = "Debian GNU/Linux", .ids = {"debian"}, .domain = "debian.org"}));
    EXPECT_EQ(parseDistributionIdentity("NAME='Linux Mint'\nID=linuxmint\nID_LIKE=\"ubuntu debian\"\n"
                                        "HOME_URL=https://linuxmint.com:443/path\n"),
              (DistributionIdentity{
                  .name = "Linux Mint", .ids = {"linuxmint", "ubuntu", "debian"}, .domain = "linuxmint.com"}));
    EXPECT_EQ(parseDistributionIdentity("# nothing\n"), DistributionIdentity{}) << "os-release(5)'s default name";
}

TEST(AptSources, OriginsAndMaintainersOfTheDistribution)
{
    const DistributionIdentity distribution = exemple();
    struct Case {
        const char* origin;
        bool isDistribution;
    };
    // Case does not matter and further words may follow, but the first word must match whole:
    // "Exemple Backports" passes, "Exemplaire" does not. An empty origin belongs to nobody.
    for (const Case& c : {Case{"Exemple", true}, Case{"exemple", true}, Case{"Exemple Backports", true},
                          Case{"Exemplaire", false}, Case{"LP-PPA-someone", false}, Case{"", false}})
        EXPECT_EQ(isDistributionOrigin(c.origin, distribution), c.isDistribution) << c.origin;

    // The field named origin holds a maintainer here. The host must be the domain itself or end in
    // it after a dot: "lists.exemple.org" passes, "notexemple.org" lacks the dot, and
    // "exemple.org.evil" only contains it.
    for (const Case& c :
         {Case{"Team <team@exemple.org>", true}, Case{"Team <team@lists.exemple.org>", true},
          Case{"Team <team@notexemple.org>", false}, Case{"Team <team@exemple.org.evil>", false}, Case{"Team", false}})
        EXPECT_EQ(isDistributionMaintainer(c.origin, distribution), c.isDistribution) << c.origin;
    // An empty domain is the end of every host name, so a bare suffix test would accept everyone.
    EXPECT_FALSE(isDistributionMaintainer("Team <team@exemple.org>", DistributionIdentity{}))
        << "without a home page there is no domain to match";
}

TEST(AptSources, ReleaseTextsGiveTheirOrigin)
{
    // A signed release opens with the signature's own header, so the Origin field is not on the
    // first line.
    EXPECT_EQ(releaseOrigin("-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA512\n\nOrigin: Debian\nLabel: Debian\n"),
              "Debian");
    // Spaces around the value and the carriage return are dropped, the space inside it is kept.
    EXPECT_EQ(releaseOrigin("Origin:   Node Source  \r\nLabel: x\n"), "Node Source");
    EXPECT_EQ(releaseOrigin("Label: Only\n"), "");
}

TEST(AptSources, AnIndexBelongsToTheReleaseOfItsLongestPrefix)
{
    // The part of a release's name before InRelease or Release is what an index name must begin
    // with. The two bookworm entries differ only after that word, so the index of bookworm-updates
    // must not fall to plain bookworm.
    const std::vector<std::string> releases{
        "deb.debian.org_debian_dists_bookworm_InRelease",
        "deb.debian.org_debian_dists_bookworm-updates_InRelease",
        "example.com_repo_Release",
        "unrelated_file",
    };
    struct Case {
        const char* index;
        std::optional<std::string> release;
    };
    const Case cases[] = {
        {"deb.debian.org_debian_dists_bookworm_main_binary-amd64_Packages.lz4",
         "deb.debian.org_debian_dists_bookworm_InRelease"},
        {"deb.debian.org_debian_dists_bookworm-updates_main_binary-amd64_Packages",
         "deb.debian.org_debian_dists_bookworm-updates_InRelease"},
        {"example.com_repo_Packages.gz", "example.com_repo_Release"},
        {"elsewhere.org_dists_x_main_binary-amd64_Packages", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(releaseFileFor(c.index, releases), c.release) << c.index;
}

TEST(AptSources, IndexParagraphsSurviveAnyCutOfTheText)
{
    // The text mixes the awkward shapes: CRLF line ends, a paragraph without a version that must
    // be left out, a version before its name, and a last paragraph with no blank line after it.
    const std::string text = "Package: one\nVersion: 1.0\nDescription: x\n\n"
                             "Package: two\r\nVersion: 2:2.0-1\r\n\r\n"
                             "Package: no-version\n\n"
                             "Version: 3\nPackage: three\n";
    const std::vector<std::pair<std::string, std::string>> expected{{"one", "1.0"}, {"two", "2:2.0-1"}, {"three", "3"}};
    // From single bytes up to the whole text at once, so that cuts fall inside field names, values
    // and CRLF pairs.
    for (std::size_t piece = 1; piece <= text.size(); ++piece) {
        std::vector<std::pair<std::string, std::string>> seen;
        // The views are copied at once, so the record does not depend on the reader's buffer.
        PackagesIndexReader reader([&](std::string_view name, std::string_view version) {
            seen.emplace_back(std::string(name), std::string(version));
        });
        for (std::size_t at = 0; at < text.size(); at += piece) reader.feed(std::string_view(text).substr(at, piece));
        // No blank line closes "three", so only finish() can report it.
        reader.finish();
        // Stops at the first failing piece size, as the others would mostly repeat the same
        // failure.
        ASSERT_EQ(seen, expected) << "pieces of " << piece << " bytes";
    }
}

TEST(AptSources, CompressedAndPlainIndexesReadAlike)
{
    const FakePackageSystem system;
    std::string lz4, plain;
    EXPECT_TRUE(readDecompressed(
        system.at("/var/lib/apt/lists/depot.exemple.org_exemple_dists_stable_main_binary-amd64_Packages.lz4"),
        [&](std::string_view piece) { lz4 += piece; }));
    EXPECT_TRUE(lz4.starts_with("Package: outils\nVersion: 9.1-1\n")) << lz4.substr(0, 60);
    EXPECT_TRUE(readDecompressed(
        system.at("/var/lib/apt/lists/paquets.tiers.example_apt_dists_stable_main_binary-amd64_Packages"),
        [&](std::string_view piece) { plain += piece; }));
    EXPECT_EQ(plain, "Package: tiers\nVersion: 3.4\n\nPackage: outils\nVersion: 9.1-1+tiers1\n");
    // A missing file is reported as a failure and not as an empty index.
    EXPECT_FALSE(readDecompressed(system.at("/var/lib/apt/lists/absent"), [](std::string_view) {}));
}

TEST(AptSources, WhoPublishesAnInstalledVersion)
{
    const FakePackageSystem system;
    const DistributionIdentity distribution = exemple();
    const AptAvailability availability = AptAvailability::read(
        system.at("/var/lib/apt/lists"), distribution, {"outils", "tiers", "vieux", "perso", "local", "modifie"});
    EXPECT_TRUE(availability.indexesRead);
    EXPECT_FALSE(availability.byName.contains("ailleurs")) << "only installed names are kept";

    struct Case {
        const char* label;
        const char* name;
        const char* version;
        const char* maintainer;
        bool fromDistribution;
    };
    // The maintainers are often set against the expected answer, to show which rule decides.
    // "outils" 9.1-1 is the distribution's despite a foreign address, and 9.1-1+tiers1 is not
    // despite a matching one. For "vieux", which only the distribution offers, an older version is
    // accepted outright, while a newer one needs a matching maintainer. Where both sources offer
    // the name but not the version, or nobody offers the name, the address decides alone.
    const Case cases[] = {
        {"its version from the distribution", "outils", "9.1-1", "X <x@elsewhere.example>", true},
        {"its version from another source", "outils", "9.1-1+tiers1", "X <x@lists.exemple.org>", false},
        {"only another source", "tiers", "3.4", "Atelier Tiers <paquets@tiers.example>", false},
        {"an older version only the distribution offered", "vieux", "1.0-1", "X <x@elsewhere.example>", true},
        // Someone else's newer build under a name only the distribution offers.
        {"a newer build of a distribution's name", "vieux", "2.0.1-1nodesource1", "C <c@nodesource.example>", false},
        {"a newer build, the distribution's maintainers", "vieux", "1.0-2+b1", "X <x@lists.exemple.org>", true},
        {"a newer build by the same revision rule", "vieux", "1.0-2+tiers1", "X <x@else.example>", false},
        {"an unknown version of a name both offer", "outils", "8.0", "X <x@lists.exemple.org>", true},
        {"an unknown version of a name both offer, foreign maintainer", "outils", "8.0", "X <x@else.example>", false},
        {"offered nowhere, the distribution's maintainers", "local", "0.1", "É <e@lists.exemple.org>", true},
        {"offered nowhere, someone else", "perso", "0.1", "Moi <moi@maison.example>", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(availability.isFromDistribution(c.name, c.version, c.maintainer, distribution), c.fromDistribution)
            << c.label;

    const AptAvailability none = AptAvailability::read(system.at("/var/lib/apt/absent"), distribution, {"tiers"});
    EXPECT_FALSE(none.indexesRead);
    EXPECT_TRUE(none.isFromDistribution("tiers", "3.4", "T <t@lists.exemple.org>", distribution))
        << "without indexes the maintainer's address decides";
    // The same name and version counted as the distribution's above, when an index listed it.
    EXPECT_FALSE(none.isFromDistribution("outils", "9.1-1", "T <t@tiers.example>", distribution));
}
