/*
 * Runs the readers of dpkg's own records on short texts that mix well-formed entries with damaged
 * ones. The package state, the diversions, the listed paths and the checksum lists are each
 * checked for what is kept and what is dropped. A bad entry costs only itself: the entries around
 * it are still read. Expected values are written in normal form, with digests and mail domains in
 * lower case whatever the input used.
 */
#include "Packages/DpkgRecords.h"

#include <gtest/gtest.h>

#include <string>

TEST(DpkgRecords, StatusKeepsWhatTellsWhoInstalledAFile)
{
    // Four paragraphs, of which two count: the third has no Status and the last no Package. Field
    // names come in mixed case, and an extra blank line between paragraphs must not make an empty
    // package.
    const std::string status = "Package: libz\n"
                               "Status: install ok installed\n"
                               "Architecture: amd64\n"
                               "Multi-Arch: same\n"
                               "Version: 1:1.2.13-1\n"
                               "Maintainer: Mark Brown <broonie@debian.org>\n"
                               "Description: compression\n"
                               " a continuation line that is not a conffile\n"
                               "\n"
                               "package: ssh\n"
                               "STATUS: install ok installed\n"
                               "Architecture: all\n"
                               "Version: 9.2\n"
                               "Conffiles:\n"
                               " /etc/ssh/ssh_config 0123456789ABCDEF0123456789abcdef\n"
                               " /etc/ssh/moduli 00000000000000000000000000000000 obsolete\n"
                               " /etc/ssh/newconf newconffile\n"
                               " relative/conf 0123456789abcdef0123456789abcdef\n"
                               "Maintainer: Debian OpenSSH Maintainers <debian-ssh@lists.debian.org>\n"
                               "\n\n"
                               "Package: without-status\n"
                               "Version: 1\n"
                               "\n"
                               "Status: install ok installed\n"
                               "Version: 2\n";
    const std::vector<DpkgPackage> packages = parseDpkgStatus(status);
    // An assertion, because the lines below index both packages.
    ASSERT_EQ(packages.size(), 2u) << "a paragraph without a name or a state is no package";

    EXPECT_EQ(packages[0].name, "libz");
    // "Multi-Arch: same" lets several architectures be installed side by side, so dpkg puts the
    // architecture into the names of such a package's info files. "ssh" has no such field and
    // keeps its plain name.
    EXPECT_EQ(packages[0].infoName(), "libz:amd64");
    EXPECT_EQ(packages[0].version, "1:1.2.13-1");
    EXPECT_EQ(packages[0].maintainer, "Mark Brown <broonie@debian.org>");
    // The state is the third word of "install ok installed".
    EXPECT_EQ(packages[0].state, "installed");
    EXPECT_TRUE(packages[0].conffiles.empty());

    EXPECT_EQ(packages[1].name, "ssh");
    EXPECT_EQ(packages[1].infoName(), "ssh");
    EXPECT_EQ(packages[1].maintainer, "Debian OpenSSH Maintainers <debian-ssh@lists.debian.org>")
        << "a field after the conffiles is read";
    // Two of the four lines remain. The digest is lowered to small letters and the "obsolete" mark
    // is dropped while its file is kept; "newconffile" is no digest, and "relative/conf" is no
    // absolute path.
    const std::vector<std::pair<std::string, std::string>> conffiles{
        {"/etc/ssh/ssh_config", "0123456789abcdef0123456789abcdef"},
        {"/etc/ssh/moduli", "00000000000000000000000000000000"},
    };
    EXPECT_EQ(packages[1].conffiles, conffiles);
}

TEST(DpkgRecords, OnlyPackagesWithFilesOnDiskHaveAFileList)
{
    struct Case {
        const char* status;
        bool hasList;
    };
    // The third word decides, not the first: "deinstall ok config-files" still has a list, as
    // configuration files remain on disk, while "not-installed" has none.
    for (const Case& c : {Case{"install ok installed", true}, Case{"install ok unpacked", true},
                          Case{"install ok half-configured", true}, Case{"deinstall ok config-files", true},
                          Case{"purge ok not-installed", false}}) {
        // The paragraph ends with the text and no blank line, and must be read all the same.
        const auto packages = parseDpkgStatus(std::string("Package: p\nStatus: ") + c.status + "\n");
        ASSERT_EQ(packages.size(), 1u) << c.status;
        EXPECT_EQ(packages[0].hasFileList(), c.hasList) << c.status;
    }
}

TEST(DpkgRecords, DiversionsComeInTriplesAndBadOnesAreSkipped)
{
    // Each record is three lines: the path, where it was moved to, and the package, with ":" for a
    // diversion made by the local administrator. The third record is not UTF-8, the fourth has a
    // space in its package name, and the last lacks its package line.
    const std::string text = "/bin/sh\n/bin/sh.distrib\ndash\n"
                             "/usr/bin/tool\n/usr/bin/tool.orig\n:\n"
                             "/usr/bin/\xff\n/usr/bin/x.orig\npkg\n"
                             "/usr/bin/y\n/usr/bin/y.orig\nbad package\n"
                             "/usr/bin/z\n/usr/bin/z.orig\n";  // cut short
    const std::vector<DpkgDiversion> expected{
        {"/bin/sh", "/bin/sh.distrib", "dash"},
        {"/usr/bin/tool", "/usr/bin/tool.orig", ":"},
    };
    EXPECT_EQ(parseDpkgDiversions(text), expected);
    EXPECT_TRUE(parseDpkgDiversions("").empty());
}

TEST(DpkgRecords, ListedPathsMustBeAbsoluteUtf8WithoutControls)
{
    struct Case {
        // A std::string and not a C string, so that a line can hold a NUL byte.
        std::string line;
        bool usable;
    };
    // The explicit length 12 keeps the NUL and the "b" after it; without it the line would end as
    // "/usr/bin/a", which is usable. The bytes f4 90 80 80 would encode 0x110000, just past the
    // last Unicode character, 0x10FFFF.
    const std::vector<Case> cases{
        {"/usr/bin/ls", true},
        {"/usr/share/doc/café/README", true},
        {"/.", true},
        {"usr/bin/ls", false},
        {"", false},
        {"/usr/bin/a\tb", false},
        {"/usr/bin/ls\r", false},
        {"/usr/bin/\xff\xfe", false},
        {"/usr/bin/\xc3", false},          // cut in the middle of a character
        {"/usr/bin/\xc0\xaf", false},      // an overlong "/"
        {"/usr/bin/\xed\xa0\x80", false},  // a surrogate
        {"/usr/bin/\xf4\x90\x80\x80", false},
        {std::string("/usr/bin/a\0b", 12), false},
    };
    for (const Case& c : cases) EXPECT_EQ(isUsableListedPath(c.line), c.usable) << c.line;
}

TEST(DpkgRecords, ChecksumListsNameFilesRelativeToTheRoot)
{
    // A line is 32 hex digits, a space, a second space or "*", and the path, normally without its
    // leading slash. The path runs to the end of the line, so it may hold spaces.
    const std::string md5sums = "0123456789abcdef0123456789abcdef  usr/bin/ls\n"
                                "FEDCBA9876543210FEDCBA9876543210 *usr/bin/binary\n"
                                "00112233445566778899aabbccddeeff  /usr/bin/absolute\n"
                                "not-a-digest-at-all-not-a-digest  usr/bin/bad\n"
                                "0123456789abcdef0123456789abcdef  usr/bin/with space\n"
                                "ffffffffffffffffffffffffffffffff  x/usr/bin/suffix\n"
                                "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee  usr/bin/suffix\n";
    EXPECT_EQ(recordedMd5(md5sums, "/usr/bin/ls"), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(recordedMd5(md5sums, "/usr/bin/binary"), "fedcba9876543210fedcba9876543210");
    EXPECT_EQ(recordedMd5(md5sums, "/usr/bin/absolute"), "00112233445566778899aabbccddeeff");
    EXPECT_EQ(recordedMd5(md5sums, "/usr/bin/with space"), "0123456789abcdef0123456789abcdef");
    // That text is 32 characters long as well, so the length alone would let it through; its
    // characters are not hex digits.
    EXPECT_EQ(recordedMd5(md5sums, "/usr/bin/bad"), std::nullopt);
    EXPECT_EQ(recordedMd5(md5sums, "/usr/bin/l"), std::nullopt) << "a prefix is not the file";
    // The line for "x/usr/bin/suffix" stands first, so comparing only the ends of the paths would
    // return the digest of all "f".
    EXPECT_EQ(recordedMd5(md5sums, "/usr/bin/suffix"), "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee") << "nor the end of another";
    // The path asked for must be absolute, even though the lists leave the slash out.
    EXPECT_EQ(recordedMd5(md5sums, "usr/bin/ls"), std::nullopt);
}

TEST(DpkgRecords, MaintainerFieldsGiveANameAndADomain)
{
    struct Case {
        const char* field;
        const char* name;
        const char* domain;
    };
    const Case cases[] = {
        {"Debian OpenSSH Maintainers <debian-ssh@lists.debian.org>", "Debian OpenSSH Maintainers", "lists.debian.org"},
        {"Jane Doe <Jane@Example.COM>", "Jane Doe", "example.com"},
        {"  Docker  <support@docker.com> ", "Docker", "docker.com"},
        {"Anonymous", "Anonymous", ""},
        {"<nobody@example.org>", "", "example.org"},
        {"Broken <no-at-sign>", "Broken", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(maintainerName(c.field), c.name) << c.field;
        EXPECT_EQ(maintainerDomain(c.field), c.domain) << c.field;
    }
}
