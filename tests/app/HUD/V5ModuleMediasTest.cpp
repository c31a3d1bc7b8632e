// The artwork tile's values and the playing application's name and icon, from the record alone.

#include "V5ModuleMedias.h"

#include "Desktop/DesktopEntry.h"
#include "Icons/IconTheme.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds the record that the tests below feed to the name, icon and tile functions. The title is
// fixed because the tile test expects it back as the label. The source stays optional so that a
// missing identifier and an empty one can be tried apart.
V5Media avecSource(std::optional<QString> source)
{
    V5Media media;
    media.titre = QStringLiteral("Un titre");
    media.source = std::move(source);
    return media;
}

TEST(V5ModuleMedias, SourceNamesByExactIdentifier)
{
    // Matching is on the whole identifier and respects case. "com.apple.music" gets no name
    // although "com.apple.Music" has one, while both spellings ending in "client" and "Client"
    // give Spotify. A ".desktop" suffix is not stripped, so "google-chrome.desktop" is unknown,
    // and an unknown or empty source gives no name rather than the raw identifier.
    const std::vector<std::pair<std::optional<QString>, std::optional<QString>>> cases{
        {std::nullopt, std::nullopt},
        {QStringLiteral("com.apple.Music"), QStringLiteral("Musique")},
        {QStringLiteral("com.apple.music"), std::nullopt},  // another case: no name
        {QStringLiteral("com.spotify.client"), QStringLiteral("Spotify")},
        {QStringLiteral("spotify"), QStringLiteral("Spotify")},
        {QStringLiteral("com.spotify.Client"), QStringLiteral("Spotify")},
        {QStringLiteral("com.google.Chrome"), QStringLiteral("Google Chrome")},
        {QStringLiteral("google-chrome"), QStringLiteral("Google Chrome")},
        {QStringLiteral("brave-browser"), QStringLiteral("Brave")},
        {QStringLiteral("company.thebrowser.Browser"), QStringLiteral("Arc")},
        {QStringLiteral("com.apple.Safari"), QStringLiteral("Safari")},
        {QStringLiteral("google-chrome.desktop"), std::nullopt},
        {QStringLiteral("org.exemple.Lecteur"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
    };
    for (const auto& [source, nom] : cases)
        EXPECT_EQ(V5ModuleMedias::nomDeLaSource(avecSource(source)), nom)
            << source.value_or(QStringLiteral("(aucune)")).toStdString();
}

TEST(V5ModuleMedias, TheSourceIconComesFromItsEntryNeverFromAPath)
{
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    const QDir dossier(racine.path());
    // Creates the parent folders first, since QFile does not. The lambda returns nothing because
    // ASSERT_TRUE needs a void function, and the file is closed on leaving it, so its content is
    // on disk before anything reads it.
    const auto ecrire = [&](const QString& relatif, const QByteArray& contenu) {
        dossier.mkpath(QFileInfo(dossier.filePath(relatif)).path());
        QFile fichier(dossier.filePath(relatif));
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(contenu);
    };
    // The folder named under Directories must match the one created next, and its fixed size of 48
    // is the size requested below.
    ecrire(QStringLiteral("icons/Essai/index.theme"),
           "[Icon Theme]\nName=Essai\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
    // QImage::save creates no folders, so this one must exist before the picture is written.
    dossier.mkpath(QStringLiteral("icons/Essai/48x48/apps"));
    QImage(8, 8, QImage::Format_ARGB32).save(dossier.filePath(QStringLiteral("icons/Essai/48x48/apps/lecteur.png")));
    ecrire(QStringLiteral("applications/org.exemple.Lecteur.desktop"),
           "[Desktop Entry]\nType=Application\nName=Lecteur\nIcon=lecteur\n");
    // This entry can be found but has no Icon key, which separates "no icon declared" from "no
    // such entry".
    ecrire(QStringLiteral("applications/org.exemple.SansIcone.desktop"), "[Desktop Entry]\nType=Application\nName=X\n");
    // An entry outside the applications folders that a path-like source would reach.
    ecrire(QStringLiteral("ailleurs/piege.desktop"), "[Desktop Entry]\nType=Application\nName=P\nIcon=lecteur\n");
    // Only the applications folder is given. From there "../ailleurs/piege" would lead to an entry
    // with a valid icon, so following the path would return lecteur.png and fail the test.
    const DesktopEntries entrees({dossier.filePath(QStringLiteral("applications")).toStdString()});
    const IconTheme theme({dossier.filePath(QStringLiteral("icons")).toStdString()}, QStringLiteral("Essai"));

    const auto icone =
        V5ModuleMedias::iconeDeLaSource(avecSource(QStringLiteral("org.exemple.Lecteur")), entrees, theme, 48);
    // Must stop the test here, because the next line dereferences the optional.
    ASSERT_TRUE(icone);
    EXPECT_EQ(icone->filename(), "lecteur.png");
    for (const char* sansIcone : {"org.exemple.SansIcone", "org.exemple.Absent", "../ailleurs/piege",
                                  "../ailleurs/piege.desktop", "/tmp/x.desktop", ""})
        EXPECT_FALSE(V5ModuleMedias::iconeDeLaSource(avecSource(QString::fromLatin1(sansIcone)), entrees, theme, 48))
            << sansIcone;
    EXPECT_FALSE(V5ModuleMedias::iconeDeLaSource(avecSource(std::nullopt), entrees, theme, 48));
}

TEST(V5ModuleMedias, CornerRadiusIsATenthWithinThreeAndTwelve)
{
    // A tenth of the side, then clamped: 148 gives 14.8, cut to 12; 60 gives 6 unchanged; 20 gives
    // 2, raised to 3.
    for (const auto& [cote, rayon] : std::vector<std::pair<double, double>>{{148, 12}, {138, 12}, {60, 6}, {20, 3}})
        EXPECT_DOUBLE_EQ(V5ModuleMedias::rayon(cote), rayon) << cote;
}

TEST(V5ModuleMedias, TheTilesPlaceholderGlyphAndIcon)
{
    using V5ModuleMedias::PlaceDeLIcone;
    // The three records differ by one step each. With no duration the glyph is
    // "play.rectangle.fill"; a duration of 0 still counts as present and gives "music.note".
    V5Media sansDuree = avecSource(QStringLiteral("spotify"));
    V5Media dureeNulle = sansDuree;
    dureeNulle.duree = 0;
    V5Media avecPochette = dureeNulle;
    avecPochette.pochette = QImage(4, 4, QImage::Format_RGB32);

    struct Case {
        const char* label;
        // Held by reference, so the records above must outlive the table.
        const V5Media& media;
        double cote;
        bool icone;
        V5ModuleMedias::Tuile attendue;
    };
    // Glyph size is 0.34 of the side: 40 gives 13.6. From 40 up the icon is a badge of 0.26 of the
    // side with a 0.07 margin, so 10.4 and 2.8. At 39 it fills the tile inside a 0.16 margin: 39 -
    // 2 * 6.24 = 26.52. Without an icon, or with artwork, its side and margin are both 0.
    const std::vector<Case> cases{
        {"badge at 40",
         dureeNulle,
         40,
         true,
         {false, QStringLiteral("music.note"), 13.6, 4, PlaceDeLIcone::badge, 10.4, 2.8, QStringLiteral("Un titre")}},
        {"full tile at 39",
         dureeNulle,
         39,
         true,
         {false, QStringLiteral("music.note"), 13.26, 3.9, PlaceDeLIcone::pleineTuile, 39 - 2 * 6.24, 6.24,
          QStringLiteral("Un titre")}},
        {"no icon found: square and glyph only",
         sansDuree,
         60,
         false,
         {false, QStringLiteral("play.rectangle.fill"), 20.4, 6, PlaceDeLIcone::aucune, 0, 0,
          QStringLiteral("Un titre")}},
        {"artwork hides glyph and icon",
         avecPochette,
         60,
         true,
         {true, QStringLiteral("music.note"), 20.4, 6, PlaceDeLIcone::aucune, 0, 0, QStringLiteral("Un titre")}},
    };
    // Compared field by field so that a failure names the wrong value. The sizes are products of
    // decimal fractions, hence EXPECT_DOUBLE_EQ, which allows for the last bits.
    for (const Case& c : cases) {
        const V5ModuleMedias::Tuile tuile = V5ModuleMedias::tuile(c.media, c.cote, c.icone);
        EXPECT_EQ(tuile.avecPochette, c.attendue.avecPochette) << c.label;
        EXPECT_EQ(tuile.glyphe, c.attendue.glyphe) << c.label;
        EXPECT_DOUBLE_EQ(tuile.tailleDuGlyphe, c.attendue.tailleDuGlyphe) << c.label;
        EXPECT_DOUBLE_EQ(tuile.rayon, c.attendue.rayon) << c.label;
        EXPECT_EQ(tuile.icone, c.attendue.icone) << c.label;
        EXPECT_DOUBLE_EQ(tuile.coteDeLIcone, c.attendue.coteDeLIcone) << c.label;
        EXPECT_DOUBLE_EQ(tuile.marge, c.attendue.marge) << c.label;
        EXPECT_EQ(tuile.etiquette, c.attendue.etiquette) << c.label;
    }
}

}  // namespace
