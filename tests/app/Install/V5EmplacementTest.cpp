// Where the install folder lives: this system's install prefixes, build folder, removable media and image mounts,
// temporary folders, the other system's places that mean nothing here, and the names the user's standard folders
// show under.

#include "Install/V5Emplacement.h"
#include "TempHome.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Cas = V5Emplacement::Cas;

namespace {
// A made-up machine handed to sonder instead of the real one, so results do not depend on where
// the tests run. Each user folder pairs its path with the name shown: Downloads on disk reads
// "Téléchargements".
const V5EmplacementLieux kLinux{
    .home = u"/home/ana"_s,
    .buildFolder = u"/src/orvanel/build"_s,
    .tempFolder = u"/tmp"_s,
    .imageMounts = {u"/media/"_s, u"/run/media/"_s, u"/mnt/"_s},
    .dossiersUtilisateur = {{u"/home/ana/Downloads"_s, u"Téléchargements"_s}, {u"/home/ana/Bureau"_s, u"Bureau"_s}},
};
// Here the home itself sits under /tmp. It shows that a user's folder is recognised before the
// temporary folder that contains it: /tmp/h/ana/Bureau must read "Bureau", not "le dossier
// temporaire".
const V5EmplacementLieux kTempHome{
    .home = u"/tmp/h/ana"_s,
    .buildFolder = {},
    .tempFolder = u"/tmp"_s,
    .imageMounts = {},
    .dossiersUtilisateur = {{u"/tmp/h/ana/Bureau"_s, u"Bureau"_s}},
};

// Holds only pointers and an enumeration value, so the table is built from literals. The places
// are referred to by address, which is sound because both constants last for the whole program.
struct PlaceCase {
    const char* name;
    const V5EmplacementLieux* lieux;
    const char16_t* path;
    Cas cas;
    const char16_t* dossier;  // `ailleurs` only
};
// The lookalike rows guard whole-folder matching: /optional is not /opt, buildOld is not build and
// /tmpfiles is not /tmp, which a bare prefix test would confuse. An image that mounts itself at
// /tmp/.mount_… counts as a disk image although /tmp is not among the mount roots, so it must be
// told apart before the plain temporary folder. The folder named is the one that holds the
// program: /Orvanel has only the root above it, so the path "/" is given.
const PlaceCase kPlaces[] = {
    // The other system's places are plain folders here.
    {"root_applications_folder", &kLinux, u"/Applications/Orvanel.app", Cas::ailleurs, u"le dossier « Applications »"},
    {"volumes_folder", &kLinux, u"/Volumes/Orvanel 2.1/Orvanel.app", Cas::ailleurs, u"le dossier « Orvanel 2.1 »"},
    {"private_var_folders", &kLinux, u"/private/var/folders/xy/T/Orvanel.app", Cas::ailleurs, u"le dossier « T »"},
    {"home_applications_folder", &kLinux, u"/home/ana/Applications/Orvanel", Cas::ailleurs,
     u"le dossier « Applications »"},
    {"empty_display_name_gives_the_path", &kLinux, u"/Orvanel", Cas::ailleurs, u"/"},
    {"opt_lookalike", &kLinux, u"/optional/orvanel", Cas::ailleurs, u"le dossier « optional »"},
    {"usr_prefix", &kLinux, u"/usr/lib/orvanel", Cas::installee, u""},
    // Where the package puts the programs, and an install by hand under /usr/local.
    {"package_programs_folder", &kLinux, u"/usr/bin", Cas::installee, u""},
    {"local_programs_folder", &kLinux, u"/usr/local/bin", Cas::installee, u""},
    {"opt_prefix", &kLinux, u"/opt/orvanel", Cas::installee, u""},
    {"home_local_prefix", &kLinux, u"/home/ana/.local/opt/orvanel", Cas::installee, u""},
    {"build_folder_of_the_start_command", &kLinux, u"/src/orvanel/build/bin", Cas::installee, u""},
    {"a_folder_beside_the_build_folder", &kLinux, u"/src/orvanel/buildOld/bin", Cas::ailleurs,
     u"le dossier « buildOld »"},
    {"removable_media", &kLinux, u"/media/ana/CLE/Orvanel", Cas::depuisImageDisque, u""},
    {"removable_media_of_run", &kLinux, u"/run/media/ana/CLE/Orvanel", Cas::depuisImageDisque, u""},
    {"mounted_by_hand", &kLinux, u"/mnt/disque/Orvanel", Cas::depuisImageDisque, u""},
    {"self_mounting_image", &kLinux, u"/tmp/.mount_OrvanelQ2x/usr/bin", Cas::depuisImageDisque, u""},
    {"plain_temporary_folder", &kLinux, u"/tmp/orvanel/bin", Cas::ailleurs, u"le dossier temporaire"},
    {"lasting_temporary_folder", &kLinux, u"/var/tmp/orvanel", Cas::ailleurs, u"le dossier temporaire"},
    {"home_below_a_temporary_folder", &kTempHome, u"/tmp/h/ana/Bureau/Orvanel", Cas::ailleurs,
     u"le dossier « Bureau »"},
    {"temporary_lookalike", &kLinux, u"/tmpfiles/orvanel", Cas::ailleurs, u"le dossier « tmpfiles »"},
    {"downloads_named_in_english_on_disk", &kLinux, u"/home/ana/Downloads/Orvanel", Cas::ailleurs,
     u"le dossier « Téléchargements »"},
    {"desktop", &kLinux, u"/home/ana/Bureau/Orvanel", Cas::ailleurs, u"le dossier « Bureau »"},
};
class Places : public testing::TestWithParam<PlaceCase> {};
}  // namespace

TEST_P(Places, Classification)
{
    const PlaceCase& c = GetParam();
    const V5Emplacement emplacement = V5Emplacement::sonder(QString::fromUtf16(c.path), *c.lieux);
    EXPECT_EQ(emplacement.cas(), c.cas);
    EXPECT_EQ(emplacement.dossier(), QString::fromUtf16(c.dossier));
}
// The row's name becomes the end of the test's name, so it must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(InstallFolder, Places, testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

// The sentence for ailleurs is built around the folder's wording, so a named folder, a bare path
// and the temporary folder all fit the same frame.
TEST(V5Emplacement, CauseOfEachCase)
{
    EXPECT_EQ(V5Emplacement::sonder(u"/home/ana/Downloads/Orvanel"_s, kLinux).cause(),
              u"Orvanel tourne depuis le dossier « Téléchargements », et non depuis le dossier des applications."_s);
    EXPECT_EQ(V5Emplacement::sonder(u"/Orvanel"_s, kLinux).cause(),
              u"Orvanel tourne depuis /, et non depuis le dossier des applications."_s);
    EXPECT_EQ(V5Emplacement::sonder(u"/tmp/o/Orvanel"_s, kLinux).cause(),
              u"Orvanel tourne depuis le dossier temporaire, et non depuis le dossier des applications."_s);
    EXPECT_EQ(V5Emplacement::depuisImageDisque().cause(),
              u"Orvanel tourne depuis l’image disque téléchargée, qui est en lecture seule."_s);
    // Built directly, since no path in the table above leads to this case. The sentence belongs to
    // the case and needs no folder.
    EXPECT_EQ(V5Emplacement::translocatee().cause(),
              u"Le système exécute une copie protégée d’Orvanel, à un emplacement temporaire."_s);
    EXPECT_TRUE(V5Emplacement::installee().cause().isEmpty());
}

// The session's places: the XDG user folders as the user configured them, under a throw-away home.
TEST(V5Emplacement, SessionNamesTheConfiguredDownloadFolder)
{
    // The throw-away home has to exist, with its user-dirs file written, before ofThisSession()
    // reads the session's folders.
    TempHome home;
    home.write("home/.config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Telechargts\"\n");
    const V5EmplacementLieux lieux = V5EmplacementLieux::ofThisSession();
    const QString bundle = QString::fromStdString((home.home() / "Telechargts/Orvanel").string());
    // The folder is Telechargts on disk, yet the result says "Téléchargements": the name follows
    // the folder's role in the configuration, not its spelling. The comparison covers both the
    // case and the folder.
    EXPECT_EQ(V5Emplacement::sonder(bundle, lieux), V5Emplacement::ailleurs(u"le dossier « Téléchargements »"_s));
    const QString installed = QString::fromStdString((home.home() / ".local/opt/orvanel").string());
    EXPECT_EQ(V5Emplacement::sonder(installed, lieux), V5Emplacement::installee());
}
