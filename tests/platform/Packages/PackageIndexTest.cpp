/*
 * Asks PackageIndex who owns files of a small package system laid out on disk, and compares the
 * answers with what its dpkg, apt and Flatpak records say. A question starts with owner(), and the
 * FileOwner it returns is what checkChecksum() and isFromDistribution() work from. The count from
 * databaseReads() shows whether an answer came from the reading already held or from a new one.
 * Several tests change the fixture halfway through, so their steps depend on their order; each
 * test builds its own fixture and shares none with the others.
 */
#include "Packages/PackageIndex.h"

#include "FakePackageSystem.h"
#include "Packages/FlatpakDeployments.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Kind = FileOwner::Kind;

namespace {

// One question and the whole answer expected for it. The path is given as seen from the fixture's
// root, and system.at() turns it into a real one.
struct OwnerCase {
    const char* label;
    const char* path;  // below the fixture's root
    Kind kind;
    const char* name;
    // The path as the package's own list spells it, which can differ from the one asked about. It
    // is empty when no dpkg package owns the file.
    const char* listedPath;
};

// Used by the sequential test and by the threaded one. The asked path and the listed path part in
// two ways: through merged folders, where /usr/bin/outil is found under the listed /bin/outil, and
// through diversions, where /usr/bin/sh.distrib belongs to the package that lists /usr/bin/sh.
// Kind::unowned is the answer for a file that exists and that no installed package's list names; a
// path that leads to no file, such as a dangling link, is Kind::undetermined instead.
const OwnerCase kOwnerCases[] = {
    {"a listed file", "/usr/bin/verifie", Kind::package, "outils", "/usr/bin/verifie"},
    {"listed under /bin, found under /usr/bin", "/usr/bin/outil", Kind::package, "outils", "/bin/outil"},
    {"listed under /bin, asked under /bin", "/bin/outil", Kind::package, "outils", "/bin/outil"},
    {"listed under /usr/lib, asked under /lib", "/lib/libpartage.so.1", Kind::package, "libpartage",
     "/usr/lib/libpartage.so.1"},
    {"a conffile", "/etc/outils.conf", Kind::package, "outils", "/etc/outils.conf"},
    {"the diverting package keeps the original name", "/usr/bin/sh", Kind::package, "coquille", "/usr/bin/sh"},
    {"another package's file at the diversion's target", "/usr/bin/sh.distrib", Kind::package, "autre-coquille",
     "/usr/bin/sh"},
    {"a package's file moved aside by the administrator", "/usr/bin/remplace.orig", Kind::package, "outils",
     "/usr/bin/remplace"},
    {"the administrator's own file in its place", "/usr/bin/remplace", Kind::unowned, "", ""},
    {"a third party's file", "/opt/tiers/bin/tiers", Kind::package, "tiers", "/opt/tiers/bin/tiers"},
    {"under /usr/local", "/usr/local/bin/maison", Kind::unowned, "", ""},
    {"under /opt, outside any package", "/opt/seul/seul", Kind::unowned, "", ""},
    {"named only by a damaged line", "/usr/bin/retour", Kind::unowned, "", ""},
    {"its package has no file list", "/usr/bin/sans-liste", Kind::unowned, "", ""},
    {"listed by a package no longer installed", "/usr/bin/retire", Kind::unowned, "", ""},
    {"missing", "/usr/bin/absent", Kind::undetermined, "", ""},
    {"a loop of links", "/usr/bin/boucle", Kind::undetermined, "", ""},
    {"a dangling link", "/usr/bin/pendant", Kind::undetermined, "", ""},
    {"a Flatpak's program", "/flatpak/app/org.exemple.Visionneuse/current/active/files/bin/visionneuse", Kind::flatpak,
     "org.exemple.Visionneuse", ""},
    {"a Flatpak's exported entry", "/flatpak/exports/share/applications/org.exemple.Visionneuse.desktop", Kind::flatpak,
     "org.exemple.Visionneuse", ""},
};

}  // namespace

TEST(PackageIndex, OwnersOfTheFixtureSystem)
{
    const FakePackageSystem system;
    // One index serves every case, which gives the count after the loop its meaning: a second
    // reading for any of the questions would show there.
    PackageIndex index(system.places());
    for (const OwnerCase& c : kOwnerCases) {
        SCOPED_TRACE(c.label);
        const FileOwner owner = index.owner(system.at(c.path));
        EXPECT_EQ(owner.kind, c.kind);
        EXPECT_EQ(owner.name, c.name);
        EXPECT_EQ(owner.listedPath, c.listedPath);
    }
    EXPECT_EQ(index.databaseReads(), 1u) << "read once for every question";
}

// Four threads put 50 questions each to one index that has read nothing yet, so the first reading
// itself is contended. All 200 questions must end up with a single reading and the same answers as
// in the sequential test.
TEST(PackageIndex, ThreadsAskingAtOnceShareOneReading)
{
    const FakePackageSystem system;
    PackageIndex index(system.places());
    // Mismatches from all threads are added up here and checked once, after the threads have
    // ended.
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                // With 20 cases and 50 rounds, each thread goes through the table twice and then
                // through its first ten cases again: round 20 is back at case 0.
                const OwnerCase& c = kOwnerCases[static_cast<std::size_t>(i) % std::size(kOwnerCases)];
                const FileOwner owner = index.owner(system.at(c.path));
                if (owner.kind != c.kind || owner.name != c.name) ++wrong;
                // The result is not looked at. The call makes the origin lookup run while other
                // threads are asking for owners.
                if (owner.kind == Kind::package) index.isFromDistribution(owner);
            }
        });
    }
    // The threads hold references to the index, the fixture and the counter, so they have to be
    // finished before the counter is read and before these locals are destroyed.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(index.databaseReads(), 1u);
}

TEST(PackageIndex, APackageGivesItsRecords)
{
    const FakePackageSystem system;
    PackageIndex index(system.places());
    const FileOwner shared = index.owner(system.at("/lib/libpartage.so.1"));
    // The info name carries the architecture, while the package's plain name for this same file is
    // "libpartage".
    EXPECT_EQ(shared.infoName, "libpartage:amd64");
    EXPECT_EQ(shared.version, "1.2-3");
    EXPECT_EQ(shared.maintainer, "Équipe Outils <outils@lists.exemple.org>");
    EXPECT_EQ(shared.file, system.at("/usr/lib/libpartage.so.1")) << "links resolved";
    EXPECT_FALSE(shared.isFolder);
    // A recorded conffile checksum comes only with a conffile: this library has none, while
    // /etc/outils.conf below has one.
    EXPECT_EQ(shared.conffileMd5, std::nullopt);
    EXPECT_EQ(index.owner(system.at("/etc/outils.conf")).conffileMd5, "e154b73a61215efee0a1fe9ce8f84907");

    // Folders have owners too. /opt/tiers/bin belongs to a package, while /opt/seul exists without
    // being in any list.
    const FileOwner folder = index.owner(system.at("/opt/tiers/bin"));
    EXPECT_EQ(folder.kind, Kind::package);
    EXPECT_TRUE(folder.isFolder);
    EXPECT_EQ(index.owner(system.at("/opt/seul")).kind, Kind::unowned);

    // A path that is not absolute names no particular file, so nothing can be said about its
    // owner.
    EXPECT_EQ(index.owner("relative/path").kind, Kind::undetermined);
    EXPECT_EQ(index.owner("").kind, Kind::undetermined);
    // The folder above the root does exist, hence unowned and not undetermined.
    const fs::path outside = system.places().root.parent_path();
    EXPECT_EQ(index.owner(outside).kind, Kind::unowned) << "nothing outside the root is listed";
}

// The checksum is looked up under the path the package recorded, not under the one asked about.
// For /usr/bin/sh.distrib that is autre-coquille's entry for usr/bin/sh, although coquille has an
// entry of the same name for a different file.
TEST(PackageIndex, ChecksumsAreThoseRecordedAtInstallation)
{
    const FakePackageSystem system;
    PackageIndex index(system.places());
    struct Case {
        const char* path;
        ChecksumCheck check;
    };
    // The result is unavailable, and not differs, when there is nothing to compare with: a folder,
    // a file without an owner or a file that belongs to a Flatpak.
    const Case cases[] = {
        {"/usr/bin/verifie", ChecksumCheck::matches},
        {"/usr/bin/outil", ChecksumCheck::matches},  // recorded as bin/outil
        {"/etc/outils.conf", ChecksumCheck::matches},
        {"/usr/bin/sh.distrib", ChecksumCheck::matches},  // autre-coquille's checksum of usr/bin/sh
        {"/usr/bin/sh", ChecksumCheck::matches},          // coquille's
        {"/usr/bin/remplace.orig", ChecksumCheck::matches},
        {"/usr/bin/modifie", ChecksumCheck::differs},
        {"/usr/bin/sans-sommes", ChecksumCheck::unavailable},
        {"/opt/tiers/bin", ChecksumCheck::unavailable},
        {"/usr/local/bin/maison", ChecksumCheck::unavailable},
        {"/flatpak/app/org.exemple.Visionneuse/current/active/files/bin/visionneuse", ChecksumCheck::unavailable},
    };
    for (const Case& c : cases) EXPECT_EQ(index.checkChecksum(index.owner(system.at(c.path))), c.check) << c.path;

    // The same conffile matched in the loop above, so this write has to come after it. The package
    // records stay as they were; only the file's content moves away from the recorded checksum.
    system.write("/etc/outils.conf", "# réglages modifiés\nniveau=2\n");
    EXPECT_EQ(index.checkChecksum(index.owner(system.at("/etc/outils.conf"))), ChecksumCheck::differs);
    // A file that went between the two questions cannot be read.
    const FileOwner owner = index.owner(system.at("/usr/bin/verifie"));
    fs::remove(system.at("/usr/bin/verifie"));
    // The owner was established while the file was still there. A failed read must not pass for a
    // modified file.
    EXPECT_EQ(index.checkChecksum(owner), ChecksumCheck::unavailable);
}

TEST(PackageIndex, TheDistributionsOwnPackages)
{
    const FakePackageSystem system;
    PackageIndex index(system.places());
    struct Case {
        const char* path;
        bool fromDistribution;
    };
    // A file without an owner, such as /usr/local/bin/maison, is not from the distribution either.
    const Case cases[] = {
        {"/usr/bin/verifie", true},       {"/usr/bin/modifie", true}, {"/opt/tiers/bin/tiers", false},
        {"/usr/bin/vieux", true},         {"/usr/bin/perso", false},  {"/usr/bin/local", true},
        {"/usr/local/bin/maison", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(index.isFromDistribution(index.owner(system.at(c.path))), c.fromDistribution) << c.path;
    EXPECT_EQ(index.distributionName(), "Exemple GNU/Linux");

    // Without apt's lists, the maintainer's address alone decides: vieux's maintainer is someone else.
    fs::remove_all(system.at("/var/lib/apt/lists"));
    // The same index answered true for this package a moment ago, so an answer based on apt's
    // lists must not outlive them.
    EXPECT_FALSE(index.isFromDistribution(index.owner(system.at("/usr/bin/vieux"))));
    EXPECT_TRUE(index.isFromDistribution(index.owner(system.at("/usr/bin/verifie"))));
    EXPECT_FALSE(index.isFromDistribution(index.owner(system.at("/opt/tiers/bin/tiers"))));
}

// The index notices changes by itself: nobody tells it to read again. The count goes from 1 to 2
// after an installation and to 3 after a diversion, and stays put in between.
TEST(PackageIndex, AChangedDatabaseIsReadAgain)
{
    const FakePackageSystem system;
    PackageIndex index(system.places());
    // The file exists before any record names it, so its first answer is unowned and not
    // undetermined.
    system.write("/usr/bin/nouveau", "#!/bin/sh\n");
    EXPECT_EQ(index.owner(system.at("/usr/bin/nouveau")).kind, Kind::unowned);
    EXPECT_EQ(index.owner(system.at("/usr/bin/verifie")).kind, Kind::package);
    EXPECT_EQ(index.databaseReads(), 1u);

    // An installation rewrites the status file and adds a list to the info folder.
    std::string status;
    {
        // The existing records are taken over whole, because the write below replaces the file and
        // the other packages must still be found afterwards. The inner scope closes the stream
        // before that.
        std::ifstream in(system.at("/var/lib/dpkg/status"));
        status.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The leading newline leaves a blank line after the old text, which is what separates one
    // package's record from the next in this file.
    system.write("/var/lib/dpkg/status", status + "\nPackage: nouveau\nStatus: install ok installed\nVersion: 1\n"
                                                  "Maintainer: Nouvelle <n@nouveau.example>\n");
    // Both records are needed: a package in the status file whose list is missing owns nothing, as
    // the case of /usr/bin/sans-liste shows.
    system.write("/var/lib/dpkg/info/nouveau.list", "/usr/bin/nouveau\n");
    // Setting the times explicitly keeps the change visible even if the writes follow the first
    // reading within the same clock tick.
    system.touch("/var/lib/dpkg/status", 1'800'000'000);
    system.touch("/var/lib/dpkg/info", 1'800'000'000);

    const FileOwner owner = index.owner(system.at("/usr/bin/nouveau"));
    EXPECT_EQ(owner.kind, Kind::package);
    EXPECT_EQ(owner.name, "nouveau");
    EXPECT_EQ(index.databaseReads(), 2u);
    EXPECT_EQ(index.owner(system.at("/usr/bin/verifie")).name, "outils") << "the rest is read again too";
    EXPECT_EQ(index.databaseReads(), 2u) << "unchanged since";

    // A new diversion alone is a change too.
    system.write("/var/lib/dpkg/diversions", "/usr/bin/nouveau\n/usr/bin/nouveau.orig\n:\n");
    // Status file and info folder are left alone here, so the diversions file by itself has to
    // trigger the reading. Its three lines are the original path, the new path and ":" for a
    // diversion made by the administrator. The package's file now counts as /usr/bin/nouveau.orig,
    // and what lies at /usr/bin/nouveau is no longer the package's.
    system.touch("/var/lib/dpkg/diversions", 1'800'000'100);
    EXPECT_EQ(index.owner(system.at("/usr/bin/nouveau")).kind, Kind::unowned);
    EXPECT_EQ(index.databaseReads(), 3u);
}

// releaseIfUnasked() returns true only when it drops something: an index must be held, and no
// question may have used it since the previous call. It takes two calls in a row to let go after a
// question, the first one noting that the question was asked.
TEST(PackageIndex, AnIndexNoQuestionNeedsIsLetGoAndReadAgainWhenAsked)
{
    const FakePackageSystem system;
    PackageIndex index(system.places());
    EXPECT_FALSE(index.releaseIfUnasked()) << "nothing read yet";

    EXPECT_EQ(index.owner(system.at("/usr/bin/verifie")).name, "outils");
    EXPECT_FALSE(index.releaseIfUnasked()) << "asked since the previous call";
    EXPECT_EQ(index.owner(system.at("/bin/outil")).name, "outils");
    EXPECT_FALSE(index.releaseIfUnasked()) << "asked again in between";
    // The calls that returned false kept the index, so the second question needed no new reading.
    EXPECT_EQ(index.databaseReads(), 1u);

    // Nothing was asked since the previous call, so this one lets go.
    EXPECT_TRUE(index.releaseIfUnasked());
    EXPECT_FALSE(index.releaseIfUnasked()) << "already let go";
    const FileOwner owner = index.owner(system.at("/usr/bin/sh.distrib"));
    EXPECT_EQ(owner.kind, Kind::package);
    EXPECT_EQ(owner.name, "autre-coquille");
    EXPECT_EQ(owner.listedPath, "/usr/bin/sh") << "diversions are read again too";
    EXPECT_EQ(index.databaseReads(), 2u);

    // A question that needs no index (a Flatpak's file) does not keep it.
    EXPECT_FALSE(index.releaseIfUnasked());
    index.owner(system.at("/flatpak/app/org.exemple.Visionneuse/current/active/files/bin/visionneuse"));
    EXPECT_TRUE(index.releaseIfUnasked());
}

TEST(PackageIndex, RecordsThatCannotBeReadNeverMakeAFileUnowned)
{
    const FakePackageSystem system;
    {
        // One list that cannot be read: the others stand, but "nobody installed it" is no longer known.
        fs::remove(system.at("/var/lib/dpkg/info/tiers.list"));
        // A folder in place of the list makes reading it fail for every user, root included, which
        // taking away permissions would not. This differs from a list that is simply absent, whose
        // package just owns nothing.
        fs::create_directories(system.at("/var/lib/dpkg/info/tiers.list"));
        PackageIndex index(system.places());
        EXPECT_EQ(index.owner(system.at("/usr/bin/verifie")).kind, Kind::package);
        EXPECT_EQ(index.owner(system.at("/opt/tiers/bin/tiers")).kind, Kind::undetermined);
        // With all lists readable this file is unowned. Here the list that could not be read might
        // name it, so the index must not claim that nobody installed it.
        EXPECT_EQ(index.owner(system.at("/usr/local/bin/maison")).kind, Kind::undetermined);
    }
    {
        // Without the status file it is not known which packages are installed, so even files
        // named by a readable list have no certain owner.
        fs::remove(system.at("/var/lib/dpkg/status"));
        PackageIndex index(system.places());
        for (const char* path : {"/usr/bin/verifie", "/usr/local/bin/maison", "/opt/tiers/bin/tiers"})
            EXPECT_EQ(index.owner(system.at(path)).kind, Kind::undetermined) << path;
        EXPECT_EQ(index.owner(system.at("/flatpak/app/org.exemple.Visionneuse")).kind, Kind::flatpak)
            << "Flatpak keeps its own records";
    }
}

// The application's folder and a file deep inside it give the same id and remote. An unknown
// remote is left empty and does not stop the folder from being recognised, as with
// org.exemple.Boucle.
TEST(PackageIndex, FlatpakDeploymentsNameTheirRemote)
{
    const FakePackageSystem system;
    PackageIndex index(system.places());
    struct Case {
        const char* path;
        const char* id;
        const char* remote;
        bool isFolder;
    };
    const Case cases[] = {
        {"/flatpak/app/org.exemple.Visionneuse", "org.exemple.Visionneuse", "flathub-fr", true},
        {"/flatpak/app/org.exemple.Visionneuse/current/active/files/bin/visionneuse", "org.exemple.Visionneuse",
         "flathub-fr", false},
        {"/flatpak/app/org.exemple.SansDeploy", "org.exemple.SansDeploy", "depot-fr", true},
        {"/flatpak/app/org.exemple.SansDeploy/current/active/files/bin/sansdeploy", "org.exemple.SansDeploy",
         "depot-fr", false},
        {"/flatpak/app/org.exemple.Boucle", "org.exemple.Boucle", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FileOwner owner = index.owner(system.at(c.path));
        EXPECT_EQ(owner.kind, Kind::flatpak);
        EXPECT_EQ(owner.name, c.id);
        EXPECT_EQ(owner.remote, c.remote);
        EXPECT_EQ(owner.isFolder, c.isFolder);
    }
    // The application's own folder is recognised above, but this path inside it leads to no file,
    // and the id in the path is not enough for an answer.
    EXPECT_EQ(index.owner(system.at("/flatpak/app/org.exemple.Boucle/current/files")).kind, Kind::undetermined);
    EXPECT_EQ(index.owner(system.at("/flatpak/repo")).kind, Kind::unowned) << "the repository is no deployment";
}

TEST(FlatpakDeployments, TheDeployFilesOriginIsItsFirstString)
{
    // The length is passed because building the string from the literal alone would stop at the
    // NUL: 7 letters, the NUL and 3 more bytes make 11.
    EXPECT_EQ(deployOrigin(std::string("flathub\0abc", 11)), "flathub");
    EXPECT_EQ(deployOrigin("flathub"), "") << "no terminating NUL: not a deploy file";
    EXPECT_EQ(deployOrigin(std::string("\0x", 2)), "");
    // A terminated first string is still rejected when it cannot be a remote's name: empty above,
    // with a slash here, and with bytes that are not UTF-8 below.
    EXPECT_EQ(deployOrigin(std::string("a/b\0", 4)), "");
    EXPECT_EQ(deployOrigin(std::string("\xff\xfe\0", 3)), "");
}
