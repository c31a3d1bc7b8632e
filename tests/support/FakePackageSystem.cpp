/*
 * Lays out a miniature installed system on disk when the object is constructed, so that package
 * lookups read real files and links instead of mocked answers. The constants hold file contents,
 * the dpkg status and an apt index; the constructor spreads them below a temporary root through
 * write, link and writeLz4, with at turning logical paths into real ones, and places then gives
 * the code under test the matching folders. The records refer to one another by path, version and
 * digest, so a changed content, version or package name must be changed in each record that
 * repeats it.
 */
#include "FakePackageSystem.h"

#include <archive.h>
#include <archive_entry.h>

#include <cassert>
#include <chrono>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

// MD5 digests of the contents below, taken with md5sum(1).
constexpr std::string_view kOutil = "#!/bin/sh\necho outil\n";      // 28040c9adefb4746d1dff0074a74f3bb
constexpr std::string_view kVerifie = "#!/bin/sh\necho verifie\n";  // 0c0f28d0b6d961fa78f3d628b08634bd
// Has no digest beside it because it stands for a file edited after installation: the md5sums
// record of modifie keeps a digest meant not to match these bytes.
constexpr std::string_view kModifieNow = "#!/bin/sh\necho modifie par quelqu’un\n";
constexpr std::string_view kTiers = "#!/bin/sh\necho tiers\n";                   // ecf6d2b1e20999425b964742da02b60c
constexpr std::string_view kCoquille = "#!/bin/sh\necho coquille\n";             // 4f713e99de8d58c131b68339b26d3a1d
constexpr std::string_view kAutreCoquille = "#!/bin/sh\necho autre coquille\n";  // a826a9e952124842777423df52e285e0
constexpr std::string_view kPartage = "ELF partage\n";                           // caff210dcd1a9543c186df07e22e46de
// This digest is recorded in the Conffiles field of kStatus, not in the md5sums of outils, so an
// edit here must be carried over there.
constexpr std::string_view kConf = "# réglages\nniveau=1\n";                     // e154b73a61215efee0a1fe9ce8f84907
constexpr std::string_view kRemplace = "#!/bin/sh\necho remplace\n";             // 464b9b859b04eac2853dae7a1cc25315
// Lies at /usr/bin/remplace, while the packaged kRemplace lies at remplace.orig. The md5sums of
// outils names usr/bin/remplace but gives the digest of kRemplace, so it matches only once the
// diversion has been followed.
constexpr std::string_view kRemplaceLocal = "#!/bin/sh\necho remplace par l’administrateur\n";

// Blank lines separate the packages and a leading space continues a field, so the raw text must
// not be indented. Two entries disagree with the info folder on purpose: sans-liste is installed
// but has no list there, and retire has a list but is not installed.
constexpr std::string_view kStatus = R"(Package: outils
Status: install ok installed
Priority: required
Architecture: amd64
Version: 9.1-1
Maintainer: Équipe Outils <outils@lists.exemple.org>
Conffiles:
 /etc/outils.conf e154b73a61215efee0a1fe9ce8f84907
Description: outils de base

Package: modifie
Status: install ok installed
Architecture: amd64
Version: 2.0-1
Maintainer: Équipe Outils <outils@lists.exemple.org>

Package: sans-sommes
Status: install ok installed
Architecture: all
Version: 1.0-1
Maintainer: Équipe Outils <outils@lists.exemple.org>

Package: coquille
Status: install ok installed
Architecture: amd64
Version: 0.5-1
Maintainer: Équipe Outils <outils@lists.exemple.org>

Package: autre-coquille
Status: install ok installed
Architecture: amd64
Version: 5.2-1
Maintainer: Équipe Outils <outils@lists.exemple.org>

Package: tiers
Status: install ok installed
Architecture: amd64
Version: 3.4
Maintainer: Atelier Tiers <paquets@tiers.example>

Package: libpartage
Status: install ok installed
Architecture: amd64
Multi-Arch: same
Version: 1.2-3
Maintainer: Équipe Outils <outils@lists.exemple.org>

Package: vieux
Status: install ok installed
Architecture: amd64
Version: 1.0-1
Maintainer: Quelqu'un <quelquun@ailleurs.example>

Package: perso
Status: install ok installed
Architecture: amd64
Version: 0.1
Maintainer: Moi <moi@maison.example>

Package: local
Status: install ok installed
Architecture: amd64
Version: 0.1
Maintainer: Équipe Outils <outils@lists.exemple.org>

Package: sans-liste
Status: install ok installed
Architecture: amd64
Version: 1.0
Maintainer: Équipe Outils <outils@lists.exemple.org>

Package: retire
Status: deinstall ok not-installed
Architecture: amd64
Version: 1.0
)";

// Compared with kStatus by name and version: vieux is installed as 1.0-1 but offered as 1.0-2,
// tiers, perso, local and sans-liste are absent, and ailleurs is offered without being installed.
constexpr std::string_view kDistributionIndex = R"(Package: outils
Version: 9.1-1
Architecture: amd64

Package: modifie
Version: 2.0-1

Package: sans-sommes
Version: 1.0-1

Package: coquille
Version: 0.5-1

Package: autre-coquille
Version: 5.2-1

Package: libpartage
Version: 1.2-3

Package: vieux
Version: 1.0-2

Package: ailleurs
Version: 7
)";

// Frees the writer however writeLz4 is left.
struct ArchiveWriteFree {
    void operator()(archive* handle) const noexcept { archive_write_free(handle); }
};

// apt keeps this machine's indexes as lz4 files; a raw archive with that filter is exactly such a file.
void writeLz4(const fs::path& file, std::string_view contents)
{
    const std::unique_ptr<archive, ArchiveWriteFree> writer(archive_write_new());
    archive_write_add_filter_lz4(writer.get());
    // The raw format adds no header of its own and takes a single regular file, hence the AE_IFREG
    // type set on the entry below.
    archive_write_set_format_raw(writer.get());
    // The call stays outside the assert so that it still runs when NDEBUG removes the check; the
    // attribute then silences the unused variable.
    [[maybe_unused]] const int opened = archive_write_open_filename(writer.get(), file.c_str());
    assert(opened == ARCHIVE_OK);
    archive_entry* entry = archive_entry_new();
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_size(entry, static_cast<la_int64_t>(contents.size()));
    archive_write_header(writer.get(), entry);
    archive_write_data(writer.get(), contents.data(), contents.size());
    archive_entry_free(entry);
    archive_write_close(writer.get());
}

}  // namespace

// m_dir is declared before m_root, so the folder exists when its path is resolved; that member
// order must stay. The canonical root holds no links, so resolved paths of files below it still
// begin with it.
FakePackageSystem::FakePackageSystem() : m_root(fs::canonical(m_dir.path().toStdString()))
{
    fs::create_directories(m_root / "usr/bin");
    fs::create_directories(m_root / "usr/lib");
    // Relative targets keep the links inside the temporary root: /bin/outil leads to usr/bin/outil
    // below it. A target of "/usr/bin" would lead to the host's own folder.
    link("/bin", "usr/bin");
    link("/lib", "usr/lib");
    write("/etc/os-release", "PRETTY_NAME=\"Exemple 1\"\nNAME=\"Exemple GNU/Linux\"\nID=exemple\n"
                             "HOME_URL=\"https://www.exemple.org/\"\n");

    write("/var/lib/dpkg/status", kStatus);
    // Each diversion takes three lines: the path, where it is moved, and the package that keeps
    // the original path, with ":" for one made by the administrator.
    write("/var/lib/dpkg/diversions",
          "/usr/bin/sh\n/usr/bin/sh.distrib\ncoquille\n/usr/bin/remplace\n/usr/bin/remplace.orig\n:\n");
    // An empty md5sums writes no file at all, rather than an empty one; sans-sommes and retire
    // rely on this.
    const auto info = [&](std::string_view name, std::string_view list, std::string_view md5sums) {
        write("/var/lib/dpkg/info/" + std::string(name) + ".list", list);
        if (!md5sums.empty()) write("/var/lib/dpkg/info/" + std::string(name) + ".md5sums", md5sums);
    };
    // The list says /bin/outil while the file is written at /usr/bin/outil, so finding its owner
    // takes the /bin link into account. The line for retour ends in a carriage return, which the
    // name of the file written below does not have.
    info("outils",
         "/.\n/bin\n/bin/outil\nrelatif/chemin\n/usr\n/usr/bin\n/usr/bin/verifie\n/usr/bin/\xff\xfe\n"
         "/usr/bin/retour\r\n/usr/bin/remplace\n/etc\n/etc/outils.conf\n",
         "28040c9adefb4746d1dff0074a74f3bb  bin/outil\n0c0f28d0b6d961fa78f3d628b08634bd  usr/bin/verifie\n"
         "464b9b859b04eac2853dae7a1cc25315  usr/bin/remplace\n");
    info("modifie", "/.\n/usr\n/usr/bin\n/usr/bin/modifie\n", "e7d61c5c6444aaae860a8fd436e1da25  usr/bin/modifie\n");
    info("sans-sommes", "/.\n/usr\n/usr/bin\n/usr/bin/sans-sommes\n", {});
    info("coquille", "/.\n/usr\n/usr/bin\n/usr/bin/sh\n", "4f713e99de8d58c131b68339b26d3a1d  usr/bin/sh\n");
    info("autre-coquille", "/.\n/usr\n/usr/bin\n/usr/bin/sh\n", "a826a9e952124842777423df52e285e0  usr/bin/sh\n");
    info("tiers", "/.\n/opt\n/opt/tiers\n/opt/tiers/bin\n/opt/tiers/bin/tiers\n",
         "ecf6d2b1e20999425b964742da02b60c  opt/tiers/bin/tiers\n");
    // dpkg adds the architecture to the info file names of a "Multi-Arch: same" package; the
    // status entry keeps the bare name.
    info("libpartage:amd64", "/.\n/usr\n/usr/lib\n/usr/lib/libpartage.so.1\n",
         "caff210dcd1a9543c186df07e22e46de  usr/lib/libpartage.so.1\n");
    // vieux, perso and local share the contents and digest of kTiers, so all three files match
    // their records and differ only in what the sources and maintainers say of them.
    info("vieux", "/usr/bin/vieux\n", "ecf6d2b1e20999425b964742da02b60c  usr/bin/vieux\n");
    info("perso", "/usr/bin/perso\n", "ecf6d2b1e20999425b964742da02b60c  usr/bin/perso\n");
    info("local", "/usr/bin/local\n", "ecf6d2b1e20999425b964742da02b60c  usr/bin/local\n");
    info("retire", "/usr/bin/retire\n", {});  // a stale list of a package that is not installed

    write("/usr/bin/outil", kOutil);
    write("/usr/bin/verifie", kVerifie);
    write("/etc/outils.conf", kConf);
    write("/usr/bin/remplace", kRemplaceLocal);
    write("/usr/bin/remplace.orig", kRemplace);
    write("/usr/bin/retour", kOutil);
    write("/usr/bin/modifie", kModifieNow);
    write("/usr/bin/sans-sommes", kOutil);
    // Both shell packages list /usr/bin/sh. The diversion names coquille, which keeps that path,
    // so the bytes of autre-coquille go to sh.distrib; swapped, neither would match its digest.
    write("/usr/bin/sh", kCoquille);
    write("/usr/bin/sh.distrib", kAutreCoquille);
    write("/opt/tiers/bin/tiers", kTiers);
    write("/usr/lib/libpartage.so.1", kPartage);
    write("/usr/bin/vieux", kTiers);
    write("/usr/bin/perso", kTiers);
    write("/usr/bin/local", kTiers);
    write("/usr/bin/sans-liste", kOutil);
    write("/usr/bin/retire", kOutil);
    // The unowned files have the same bytes as the packaged outil, so equal contents must not be
    // taken for ownership.
    write("/usr/local/bin/maison", kOutil);
    write("/opt/seul/seul", kOutil);
    link("/usr/bin/boucle", "boucle");
    link("/usr/bin/pendant", "nulle-part");

    // The part of the name up to "stable_" is shared with the Packages file below and ties the
    // index to this Origin.
    write("/var/lib/apt/lists/depot.exemple.org_exemple_dists_stable_InRelease",
          "-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA512\n\nOrigin: Exemple\nLabel: Exemple\nSuite: stable\n"
          "SHA256:\n 0123 456 main/binary-amd64/Packages\n-----BEGIN PGP SIGNATURE-----\n");
    // writeLz4 creates no folders; the InRelease written just before has already made this one.
    writeLz4(at("/var/lib/apt/lists/depot.exemple.org_exemple_dists_stable_main_binary-amd64_Packages.lz4"),
             kDistributionIndex);
    write("/var/lib/apt/lists/paquets.tiers.example_apt_dists_stable_Release", "Origin: Tiers\nLabel: Tiers\n");
    // Also offers outils, but as 9.1-1+tiers1, so the installed 9.1-1 matches the distribution's
    // index and not this one.
    write("/var/lib/apt/lists/paquets.tiers.example_apt_dists_stable_main_binary-amd64_Packages",
          "Package: tiers\nVersion: 3.4\n\nPackage: outils\nVersion: 9.1-1+tiers1\n");

    const std::string viewer = "/flatpak/app/org.exemple.Visionneuse";
    const std::string viewerCommit = viewer + "/x86_64/stable/" + std::string(kVisionneuseCommit);
    // current leads to x86_64/stable, and active there leads to the commit folder, so
    // current/active resolves to viewerCommit.
    link(viewer + "/current", "x86_64/stable");
    link(viewer + "/x86_64/stable/active", std::string(kVisionneuseCommit));
    // A deploy file's GVariant tuple begins with its origin string and its NUL.
    write(viewerCommit + "/deploy", std::string("flathub-fr\0", 11) + std::string(kVisionneuseCommit) +
                                        std::string("\0\0\0\0\x10\x27\0\0\0\0\0\0", 12));
    write(viewerCommit + "/metadata", "[Application]\nname=org.exemple.Visionneuse\n");
    write(viewerCommit + "/files/bin/visionneuse", kOutil);
    write(viewerCommit + "/export/share/applications/org.exemple.Visionneuse.desktop", "[Desktop Entry]\n");
    // The target is relative to the link's own folder: three steps up from
    // exports/share/applications reach /flatpak, then current and active lead to the entry written
    // above.
    link("/flatpak/exports/share/applications/org.exemple.Visionneuse.desktop",
         "../../../app/org.exemple.Visionneuse/current/active/export/share/applications/"
         "org.exemple.Visionneuse.desktop");

    const std::string bare = "/flatpak/app/org.exemple.SansDeploy";
    link(bare + "/current", "x86_64/stable");
    link(bare + "/x86_64/stable/active", std::string(kSansDeployCommit));
    write(bare + "/x86_64/stable/" + std::string(kSansDeployCommit) + "/files/bin/sansdeploy", kOutil);
    write("/flatpak/repo/refs/remotes/autre/app/org.exemple.SansDeploy/x86_64/stable",
          "0000000000000000000000000000000000000000000000000000000000000000\n");
    // The ref under autre holds another commit, so the remote is found by comparing each ref with
    // the deployed commit, not by taking whichever ref exists.
    write("/flatpak/repo/refs/remotes/depot-fr/app/org.exemple.SansDeploy/x86_64/stable",
          std::string(kSansDeployCommit) + "\n");

    fs::create_directories(at("/flatpak/app/org.exemple.Boucle"));
    // The link names itself, so resolving it fails with too many levels of links.
    link("/flatpak/app/org.exemple.Boucle/current", "current");
}

// Leading slashes are removed because joining an absolute path would discard m_root:
// "/etc/os-release" would then mean the host's file. "/" or an empty path gives the root itself.
// Any ".." is kept as written.
fs::path FakePackageSystem::at(std::string_view logical) const
{
    while (!logical.empty() && logical.front() == '/') logical.remove_prefix(1);
    return m_root / logical;
}

// The paths are valid while this object lives, since m_dir deletes the tree when destroyed.
PackagePlaces FakePackageSystem::places() const
{
    return PackagePlaces{.root = m_root,
                         .dpkg = at("/var/lib/dpkg"),
                         .aptLists = at("/var/lib/apt/lists"),
                         .osRelease = at("/etc/os-release"),
                         .flatpakInstallations = {at("/flatpak")}};
}

// Replaces a file that exists, so a test can alter the system after construction. Binary mode and
// the explicit length keep carriage returns and NUL bytes, which the deploy file needs.
void FakePackageSystem::write(std::string_view logical, std::string_view contents) const
{
    const fs::path file = at(logical);
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

// The target does not go through at and need not exist, which allows loops and dangling links.
// Unlike write, this throws when something already lies at `logical`.
void FakePackageSystem::link(std::string_view logical, std::string_view target) const
{
    const fs::path file = at(logical);
    fs::create_directories(file.parent_path());
    fs::create_symlink(fs::path(target), file);
}

// The file must exist, or this throws. from_sys is needed because the file clock may count from
// another epoch than Unix time; 0 gives 1 January 1970 UTC.
void FakePackageSystem::touch(std::string_view logical, std::int64_t unixSeconds) const
{
    fs::last_write_time(
        at(logical), fs::file_time_type::clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(unixSeconds))));
}
