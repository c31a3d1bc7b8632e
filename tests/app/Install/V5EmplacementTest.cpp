// Where the install folder lives: macOS places as the guard knows them, this platform's install prefixes, build
// folder and image mounts, and the names the user's standard folders show under.

#include "Install/V5Emplacement.h"
#include "TempHome.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Cas = V5Emplacement::Cas;

namespace {
const V5EmplacementLieux kMac{
    .home = u"/Users/alex"_s,
    .buildFolder = {},
    .tempFolder = u"/private/var/folders/xy/T"_s,
    .imageMounts = {},
    .dossiersUtilisateur = {{u"/Users/alex/Downloads"_s, u"Téléchargements"_s}},
};
const V5EmplacementLieux kLinux{
    .home = u"/home/ana"_s,
    .buildFolder = u"/src/orvanel/build"_s,
    .tempFolder = u"/tmp"_s,
    .imageMounts = {u"/media/"_s, u"/run/media/"_s},
    .dossiersUtilisateur = {{u"/home/ana/Downloads"_s, u"Téléchargements"_s}, {u"/home/ana/Bureau"_s, u"Bureau"_s}},
};

struct PlaceCase {
    const char* name;
    const V5EmplacementLieux* lieux;
    const char16_t* path;
    Cas cas;
    const char16_t* dossier;  // `ailleurs` only
};
const PlaceCase kPlaces[] = {
    {"utilities_inside_applications", &kMac, u"/Applications/Utilities/Orvanel.app", Cas::installee, u""},
    {"home_applications", &kMac, u"/Users/alex/Applications/Orvanel.app/", Cas::installee, u""},
    {"another_home_with_a_longer_name", &kMac, u"/Users/alexandre/Applications/Orvanel.app", Cas::ailleurs,
     u"le dossier « Applications »"},
    {"translocation_inside_applications", &kMac, u"/Applications/Outils/AppTranslocation/4F2A/d/Orvanel.app",
     Cas::translocatee, u""},
    {"applications_of_a_volume", &kMac, u"/Volumes/Orvanel 2.1/Applications/Orvanel.app", Cas::depuisImageDisque, u""},
    {"private_var_folders_not_translocated", &kMac, u"/private/var/folders/xy/abc/T/Orvanel.app", Cas::translocatee,
     u""},
    {"downloads_by_its_display_name", &kMac, u"/Users/alex/Downloads/Orvanel.app", Cas::ailleurs,
     u"le dossier « Téléchargements »"},
    {"empty_display_name_gives_the_path", &kMac, u"/Orvanel.app", Cas::ailleurs, u"/"},
    {"applications_old_at_the_root", &kMac, u"/ApplicationsOld/Orvanel.app", Cas::ailleurs,
     u"le dossier « ApplicationsOld »"},
    {"usr_prefix", &kLinux, u"/usr/lib/orvanel", Cas::installee, u""},
    {"opt_prefix", &kLinux, u"/opt/orvanel", Cas::installee, u""},
    {"home_local_prefix", &kLinux, u"/home/ana/.local/opt/orvanel", Cas::installee, u""},
    {"build_folder_of_the_start_command", &kLinux, u"/src/orvanel/build/bin", Cas::installee, u""},
    {"a_folder_beside_the_build_folder", &kLinux, u"/src/orvanel/buildOld/bin", Cas::ailleurs,
     u"le dossier « buildOld »"},
    {"removable_media", &kLinux, u"/media/ana/CLE/Orvanel", Cas::depuisImageDisque, u""},
    {"removable_media_of_run", &kLinux, u"/run/media/ana/CLE/Orvanel", Cas::depuisImageDisque, u""},
    {"self_mounting_image", &kLinux, u"/tmp/.mount_OrvanelQ2x/usr/bin", Cas::depuisImageDisque, u""},
    {"plain_temporary_folder", &kLinux, u"/tmp/orvanel/bin", Cas::ailleurs, u"le dossier « orvanel »"},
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
INSTANTIATE_TEST_SUITE_P(InstallFolder, Places, testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5Emplacement, CauseOfEachCase)
{
    EXPECT_EQ(V5Emplacement::sonder(u"/Users/alex/Downloads/Orvanel.app"_s, kMac).cause(),
              u"Orvanel tourne depuis le dossier « Téléchargements », et non depuis le dossier Applications."_s);
    EXPECT_EQ(V5Emplacement::sonder(u"/Orvanel.app"_s, kMac).cause(),
              u"Orvanel tourne depuis /, et non depuis le dossier Applications."_s);
    EXPECT_EQ(V5Emplacement::depuisImageDisque().cause(),
              u"Orvanel tourne depuis l’image disque téléchargée, qui est en lecture seule."_s);
    EXPECT_EQ(V5Emplacement::translocatee().cause(),
              u"Le système exécute une copie protégée de Orvanel, à un emplacement temporaire."_s);
    EXPECT_TRUE(V5Emplacement::installee().cause().isEmpty());
}

// The session's places: the XDG user folders as the user configured them, under a throw-away home.
TEST(V5Emplacement, SessionNamesTheConfiguredDownloadFolder)
{
    TempHome home;
    home.write("home/.config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Telechargts\"\n");
    const V5EmplacementLieux lieux = V5EmplacementLieux::ofThisSession();
    const QString bundle = QString::fromStdString((home.home() / "Telechargts/Orvanel").string());
    EXPECT_EQ(V5Emplacement::sonder(bundle, lieux), V5Emplacement::ailleurs(u"le dossier « Téléchargements »"_s));
    const QString installed = QString::fromStdString((home.home() / "Applications/Orvanel.app").string());
    EXPECT_EQ(V5Emplacement::sonder(installed, lieux), V5Emplacement::installee());
}
