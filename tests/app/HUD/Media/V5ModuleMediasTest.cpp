// The artwork tile's values and the playing application's name and icon, from the record alone.

#include "V5ModuleMedias.h"

#include "Desktop/DesktopEntry.h"
#include "Icons/IconTheme.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Builds a record with a title and a source but no length; the tile cases rely on that missing
// length, and on this exact title as the tile's label.
V5Media avecSource(std::optional<QString> source)
{
    V5Media media;
    media.titre = QStringLiteral("Un titre");
    media.source = std::move(source);
    return media;
}

// The name comes from a lookup on the whole identifier, with no folding of case and no trimming of
// a suffix. That is why "google-chrome" has a name and "google-chrome.desktop" has none.
TEST(V5ModuleMedias, SourceNamesByExactIdentifier)
{
    // One application may be listed under several identifiers: the three Spotify spellings are
    // separate matches, so the capital in "com.spotify.Client" is no sign that case is ignored.
    // Unknown, empty and absent sources all give no name.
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
    // An absent source is printed as "(aucune)" to tell it from the empty string in a failure
    // message.
    for (const auto& [source, nom] : cases)
        EXPECT_EQ(V5ModuleMedias::nomDeLaSource(avecSource(source)), nom)
            << source.value_or(QStringLiteral("(aucune)")).toStdString();
}

// The source is used as the identifier of a desktop entry, the entry names an icon, and the theme
// turns that name into a file. The test builds a small tree holding a theme, one entry with an
// icon and one without, then a decoy outside the applications folder.
TEST(V5ModuleMedias, TheSourceIconComesFromItsEntryNeverFromAPath)
{
    // Declared first so that it is destroyed last: the folder and its files are deleted with this
    // object, and everything below reads from them.
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    const QDir dossier(racine.path());
    // Creates the parent folders before opening, because QFile doesn't create them. ASSERT_TRUE
    // needs a function returning void, and on failure it leaves this lambda only, not the test.
    const auto ecrire = [&](const QString& relatif, const QByteArray& contenu) {
        dossier.mkpath(QFileInfo(dossier.filePath(relatif)).path());
        QFile fichier(dossier.filePath(relatif));
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(contenu);
    };
    // Declares a single fixed folder of size 48, the size asked for below, so the lookup has just
    // one place to find the icon.
    ecrire(QStringLiteral("icons/Essai/index.theme"),
           "[Icon Theme]\nName=Essai\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
    // The picture is saved by QImage rather than by the helper, and QImage doesn't create folders,
    // so this one must exist first.
    dossier.mkpath(QStringLiteral("icons/Essai/48x48/apps"));
    // The size used for the lookup is the one declared in the index, so a picture of 8 × 8 pixels
    // is enough here.
    QImage(8, 8, QImage::Format_ARGB32).save(dossier.filePath(QStringLiteral("icons/Essai/48x48/apps/lecteur.png")));
    ecrire(QStringLiteral("applications/org.exemple.Lecteur.desktop"),
           "[Desktop Entry]\nType=Application\nName=Lecteur\nIcon=lecteur\n");
    // A valid entry without an Icon key: the source is found, yet there is no icon name to look
    // up.
    ecrire(QStringLiteral("applications/org.exemple.SansIcone.desktop"), "[Desktop Entry]\nType=Application\nName=X\n");
    // An entry outside the applications folders that a path-like source would reach.
    ecrire(QStringLiteral("ailleurs/piege.desktop"), "[Desktop Entry]\nType=Application\nName=P\nIcon=lecteur\n");
    // Only the applications folder is handed over, which leaves the decoy out of the known
    // entries. Both objects are built once all the files are written.
    const DesktopEntries entrees({dossier.filePath(QStringLiteral("applications")).toStdString()});
    const IconTheme theme({dossier.filePath(QStringLiteral("icons")).toStdString()}, QStringLiteral("Essai"));

    const auto icone =
        V5ModuleMedias::iconeDeLaSource(avecSource(QStringLiteral("org.exemple.Lecteur")), entrees, theme, 48);
    ASSERT_TRUE(icone);
    // Only the file name is compared, since the temporary root differs from run to run.
    EXPECT_EQ(icone->filename(), "lecteur.png");
    // Each of these must give no icon: an entry without one, an entry that doesn't exist, relative
    // paths to the decoy with and without its suffix, an absolute path and an empty source. The
    // decoy names the same valid icon, so following the path would give a result and fail the
    // test.
    for (const char* sansIcone : {"org.exemple.SansIcone", "org.exemple.Absent", "../ailleurs/piege",
                                  "../ailleurs/piege.desktop", "/tmp/x.desktop", ""})
        EXPECT_FALSE(V5ModuleMedias::iconeDeLaSource(avecSource(QString::fromLatin1(sansIcone)), entrees, theme, 48))
            << sansIcone;
    EXPECT_FALSE(V5ModuleMedias::iconeDeLaSource(avecSource(std::nullopt), entrees, theme, 48));
}

// The side divided by ten, then held between 3 and 12: 148 gives 14.8 and is cut to 12, 60 gives 6
// as it is, and 20 gives 2 and is raised to 3.
TEST(V5ModuleMedias, CornerRadiusIsATenthWithinThreeAndTwelve)
{
    for (const auto& [cote, rayon] : std::vector<std::pair<double, double>>{{148, 12}, {138, 12}, {60, 6}, {20, 3}})
        EXPECT_DOUBLE_EQ(V5ModuleMedias::rayon(cote), rayon) << cote;
}

// The glyph depends on whether a length is present, not on its value: a length of 0 still gives
// "music.note", an absent one gives "play.rectangle.fill". The icon depends on the side, on
// whether one was found, and on the artwork, which hides it.
TEST(V5ModuleMedias, TheTilesPlaceholderGlyphAndIcon)
{
    using V5ModuleMedias::PlaceDeLIcone;
    // The three records are built by copying, each adding one thing to the one before, so a
    // difference between two results comes from that one field.
    V5Media sansDuree = avecSource(QStringLiteral("spotify"));
    V5Media dureeNulle = sansDuree;
    dureeNulle.duree = 0;
    V5Media avecPochette = dureeNulle;
    avecPochette.pochette = QImage(4, 4, QImage::Format_RGB32);

    struct Case {
        const char* label;
        // A reference, not a copy: the records above must outlive the table, as they do by being
        // declared before it.
        const V5Media& media;
        double cote;
        bool icone;
        V5ModuleMedias::Tuile attendue;
    };
    // Lengths are shares of the side. At 40 the glyph is 0.34 × 40 = 13.6, the badge 0.26 × 40 =
    // 10.4 and its margin 0.07 × 40 = 2.8. Just below, at 39, the icon fills the tile inside a
    // margin of 0.16 × 39 = 6.24 on both sides, which leaves 39 - 12.48 = 26.52. With no icon to
    // show, its side and margin are both 0.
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
    // Fields are compared one at a time so that the lengths can use EXPECT_DOUBLE_EQ: products
    // such as 0.34 × 40 may differ from the written value in their last bits, which an exact
    // comparison would reject.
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

// Devices are reachable unless a case says otherwise, so only the cases about unreachable ones
// pass the last argument.
V5AppareilAirPlay appareil(const char* nom, const char* sorte, bool choisi, bool disponible = true)
{
    return {QString::fromUtf8(nom), QString::fromUtf8(sorte), choisi, disponible};
}

// Chosen devices come first, the output in service is used when none is chosen, and "Sortie" is
// the last resort. The name found is then shortened, and the spoken label is "Sortie audio : "
// followed by that shortened text.
TEST(V5ModuleMedias, TheChoosersLabel)
{
    // Only the name varies between cases; the number and the flag are the same everywhere.
    const auto sortie = [](const char* nom) { return std::optional<V5SortieAudio>(V5SortieAudio{1, nom, true}); };
    using E = V5ModuleMedias::EtiquetteDeSortie;
    struct Cas {
        const char* label;
        std::vector<V5AppareilAirPlay> appareils;
        std::optional<V5SortieAudio> enService;
        E attendue;
    };
    // Shortening drops a leading "Haut-parleurs", "Haut-parleur" or "Écouteurs", a trailing number
    // in brackets, and the owner after "de". A name with none of these stays whole. In the case
    // with a trailing number, "Speakers X" is in service but ignored because a device is chosen.
    // With two chosen, the text becomes their count, the flag turns true, and the glyph is that of
    // the first one, the computer.
    const std::vector<Cas> cas{
        {"nothing at all",
         {},
         std::nullopt,
         {QStringLiteral("airplayaudio"), QStringLiteral("Sortie"), false, QStringLiteral("Sortie audio : Sortie")}},
        {"none chosen, a speaker prefix",
         {appareil("Salon", "HomePod", false)},
         sortie("Haut-parleurs MacBook Pro"),
         {QStringLiteral("airplayaudio"), QStringLiteral("MacBook Pro"), false,
          QStringLiteral("Sortie audio : MacBook Pro")}},
        {"the singular prefix",
         {},
         sortie("Haut-parleur interne"),
         {QStringLiteral("airplayaudio"), QStringLiteral("interne"), false, QStringLiteral("Sortie audio : interne")}},
        {"the earphones prefix",
         {},
         sortie("Écouteurs USB"),
         {QStringLiteral("airplayaudio"), QStringLiteral("USB"), false, QStringLiteral("Sortie audio : USB")}},
        {"a sink description without a prefix",
         {},
         sortie("Audio interne Stéréo analogique"),
         {QStringLiteral("airplayaudio"), QStringLiteral("Audio interne Stéréo analogique"), false,
          QStringLiteral("Sortie audio : Audio interne Stéréo analogique")}},
        {"one chosen, a trailing number",
         {appareil("Salon (2)", "HomePod", true)},
         sortie("Speakers X"),
         {QStringLiteral("homepod.fill"), QStringLiteral("Salon"), false, QStringLiteral("Sortie audio : Salon")}},
        {"one chosen, an owner",
         {appareil("Cuisine", "speaker", false), appareil("Apple TV de Camille", "Apple TV", true)},
         std::nullopt,
         {QStringLiteral("appletv.fill"), QStringLiteral("Apple TV"), false,
          QStringLiteral("Sortie audio : Apple TV")}},
        {"two chosen",
         {appareil("Bureau", "computer", true), appareil("Salon", "HomePod", true)},
         std::nullopt,
         {QStringLiteral("laptopcomputer"), QStringLiteral("2 sorties"), true,
          QStringLiteral("Sortie audio : 2 sorties")}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(V5ModuleMedias::etiquetteDeSortie(c.appareils, c.enService), c.attendue) << c.label;
    // Destinations are the chosen devices alone, in the order they were given.
    EXPECT_EQ(
        V5ModuleMedias::destinations({appareil("a", "", false), appareil("b", "", true), appareil("c", "", true)}),
        (std::vector<V5AppareilAirPlay>{appareil("b", "", true), appareil("c", "", true)}));
}

// A toggle is locked in two situations: its device is the only one chosen, since unticking it
// would leave no output, or its device can't be reached. The tooltip gives the reason and is empty
// when the toggle is free.
TEST(V5ModuleMedias, TheChoosersTogglesAndTheirTooltips)
{
    const QString seule = QStringLiteral("Il faut au moins une sortie : cochez-en une autre d’abord");
    const QString injoignable = QStringLiteral("Cet appareil n’est pas joignable");
    using L = V5ModuleMedias::LigneDeSortie;
    struct Cas {
        const char* label;
        std::vector<V5AppareilAirPlay> appareils;
        std::vector<L> attendues;
    };
    // When both reasons apply, being the last output wins: in the first case the chosen device is
    // unreachable too, yet its tooltip asks to tick another one first. Choosing a second device
    // lifts that lock from both, as the third case shows.
    const std::vector<Cas> cas{
        {"the only chosen one, unreachable too",
         {appareil("Salon", "HomePod", true, false), appareil("Cuisine", "speaker", false, false)},
         {{appareil("Salon", "HomePod", true, false), false, seule},
          {appareil("Cuisine", "speaker", false, false), false, injoignable}}},
        {"the only chosen one",
         {appareil("Salon", "HomePod", true), appareil("Cuisine", "speaker", false)},
         {{appareil("Salon", "HomePod", true), false, seule},
          {appareil("Cuisine", "speaker", false), true, QString()}}},
        {"two chosen: both can be unticked",
         {appareil("Salon", "HomePod", true), appareil("Cuisine", "speaker", true)},
         {{appareil("Salon", "HomePod", true), true, QString()},
          {appareil("Cuisine", "speaker", true), true, QString()}}},
        {"none", {}, {}},
    };
    // Rows are compared as a whole list, so they must also keep the order of the devices; no
    // device gives no row.
    for (const Cas& c : cas) EXPECT_EQ(V5ModuleMedias::lignesDeSortie(c.appareils), c.attendues) << c.label;
}

// --- The module's own values.

V5Media morceau(QString titre, std::optional<QString> artiste, std::optional<QString> album)
{
    V5Media media;
    media.titre = std::move(titre);
    media.artiste = std::move(artiste);
    media.album = std::move(album);
    // A length is set by default because its absence changes the controls and the bottom band; the
    // tests about that overwrite or clear it.
    media.duree = 200;
    return media;
}

// Outer spaces are removed and case is ignored, then the album is hidden if either text begins
// with the other or if both share at least their first 24 characters.
TEST(V5ModuleMedias, TheAlbumHidesWhenItRepeatsTheTitle)
{
    struct Cas {
        const char* label;
        QString album, titre;
        bool redondant;
    };
    // Exactly as long as the shared beginning that suffices, so one character more or less tests
    // the limit from both sides.
    const QString vingtQuatre = QStringLiteral("Abcdefghijklmnopqrstuvwx");  // 24 characters
    // With 24 shared characters the different endings no longer matter; with 23, "Y" against "x"
    // keeps the album visible. Below that limit one text must begin with the other in full,
    // however short it is, as "Blue" does. An empty text begins every other one, hence the hidden
    // results for an empty title, an empty album, and an album made only of spaces, which trimming
    // empties; no-break and em spaces count among them.
    const std::vector<Cas> cas{
        {"same but for case and outer spaces", QStringLiteral("  Blue Monday\t"), QStringLiteral("blue monday "), true},
        {"album begins with the title", QStringLiteral("Blue Monday (Remastered 2015)"), QStringLiteral("Blue Monday"),
         true},
        {"title begins with the album", QStringLiteral("Blue"), QStringLiteral("Blue Monday"), true},
        {"unrelated", QStringLiteral("Power, Corruption & Lies"), QStringLiteral("Blue Monday"), false},
        {"24 shared then a difference", vingtQuatre + QStringLiteral(" — édition"), vingtQuatre + QStringLiteral("zz"),
         true},
        {"23 shared then a difference", vingtQuatre.left(23) + QStringLiteral("Y"), vingtQuatre, false},
        {"empty title hides every album", QStringLiteral("Quelque chose"), QString(), true},
        {"album of spaces", QStringLiteral(" \t\u00A0\u2003"), QStringLiteral("Titre"), true},
        {"empty album", QString(), QStringLiteral("Titre"), true},
        // A line break is no outer space: kept, it makes the album differ.
        {"line break kept", QStringLiteral("\nTitre"), QStringLiteral("Titre"), false},
        // Counted as seen: é written as e and a combining accent is one character, never a bare e.
        {"graphemes, not code units", QStringLiteral("Cafe\u0301 noir"), QStringLiteral("Cafe"), false},
        {"graphemes equal", QStringLiteral("Cafe\u0301"), QStringLiteral("Cafe\u0301 crème"), true},
    };
    for (const Cas& c : cas) EXPECT_EQ(V5ModuleMedias::albumRedondant(c.album, c.titre), c.redondant) << c.label;
}

// The second line is the artist or, failing that, the album. The third is the album unless it
// repeats the title. The two are decided separately, so an album can fill both lines, or fill the
// second while being hidden from the third.
TEST(V5ModuleMedias, WhichTextLinesShow)
{
    struct Cas {
        const char* label;
        V5Media media;
        V5ModuleMedias::Textes attendus;
    };
    // An album standing in for the artist is shown as given: "titre " keeps its trailing space
    // although the comparison with the title ignored it. An empty artist counts as none. An empty
    // title hides the third line, because every album then counts as a repetition.
    const std::vector<Cas> cas{
        {"artist and album", morceau(u"Titre"_s, u"Artiste"_s, u"Album"_s), {u"Titre"_s, u"Artiste"_s, u"Album"_s}},
        {"album, no artist", morceau(u"Titre"_s, std::nullopt, u"Album"_s), {u"Titre"_s, u"Album"_s, u"Album"_s}},
        {"album repeating the title, no artist",
         morceau(u"Titre"_s, std::nullopt, u"titre "_s),
         {u"Titre"_s, u"titre "_s, std::nullopt}},
        {"empty artist", morceau(u"Titre"_s, u""_s, std::nullopt), {u"Titre"_s, std::nullopt, std::nullopt}},
        {"empty title", morceau(QString(), u"Artiste"_s, u"Album"_s), {QString(), u"Artiste"_s, std::nullopt}},
    };
    for (const Cas& c : cas) EXPECT_EQ(V5ModuleMedias::textes(c.media), c.attendus) << c.label;
}

// Without a tint both colours are white and differ only by opacity, 0.88 against 0.48. With one,
// both become the tint itself at full opacity, so nothing of those two values remains.
TEST(V5ModuleMedias, AccentAndSubtitleColourFollowTheTint)
{
    V5Media media = morceau(u"T"_s, std::nullopt, std::nullopt);
    EXPECT_EQ(V5ModuleMedias::accent(media), QColor::fromRgbF(1, 1, 1, 0.88f));
    EXPECT_EQ(V5ModuleMedias::couleurDuSousTitre(media), QColor::fromRgbF(1, 1, 1, 0.48f));
    // QColor stores each channel on 16 bits, and these fifths fall on whole steps: 0.2 × 65535 =
    // 13107. They can therefore be read back without a rounding loss.
    media.teinte = V5MediaTeinte{0.2, 0.4, 0.8};
    for (const QColor& couleur : {V5ModuleMedias::accent(media), V5ModuleMedias::couleurDuSousTitre(media)}) {
        EXPECT_FLOAT_EQ(couleur.redF(), 0.2f);
        EXPECT_FLOAT_EQ(couleur.greenF(), 0.4f);
        EXPECT_FLOAT_EQ(couleur.blueF(), 0.8f);
        EXPECT_FLOAT_EQ(couleur.alphaF(), 1.0f);
    }
}

// The label is "Ouvrir " followed by the source's known name. Without such a name there is no
// label at all, rather than one showing the raw identifier.
TEST(V5ModuleMedias, TheSourceButtonNeedsAKnownName)
{
    EXPECT_EQ(V5ModuleMedias::libelleDeLaSource(avecSource(u"spotify"_s)), u"Ouvrir Spotify"_s);
    EXPECT_EQ(V5ModuleMedias::libelleDeLaSource(avecSource(u"org.exemple.Lecteur"_s)), std::nullopt);
    EXPECT_EQ(V5ModuleMedias::libelleDeLaSource(avecSource(std::nullopt)), std::nullopt);
}

// A length makes the track commandable whether or not the media keys reach the player. Without
// one, the keys alone decide, and repeat and shuffle are withheld even when playback can be
// commanded.
TEST(V5ModuleMedias, TheControlsWithAndWithoutALength)
{
    struct Cas {
        const char* label;
        std::optional<double> duree;
        double vitesse;
        bool touches;
        bool enLecture, commandable;
        bool reglages;  // repeat and shuffle handed over
    };
    // Playing means any rate above zero, so 0.5 counts as much as 1. The first two rows set
    // touches to false to show that a length is enough by itself.
    const std::vector<Cas> cas{
        {"length, paused", 200.0, 0, false, false, true, true},
        {"length, playing", 200.0, 1, false, true, true, true},
        {"length, any positive rate", 200.0, 0.5, true, true, true, true},
        {"no length, keys reach the player", std::nullopt, 1, true, true, true, false},
        {"no length, no keys", std::nullopt, 0, false, false, false, false},
    };
    // Repeat one and shuffle on are passed in for every case, so an empty optional in the result
    // means that the function dropped them, not that they were missing from the start.
    for (const Cas& c : cas) {
        V5Media media = morceau(u"T"_s, std::nullopt, std::nullopt);
        media.duree = c.duree;
        media.vitesse = c.vitesse;
        const V5CommandesDeLecture::Entrees entrees =
            V5ModuleMedias::blocDeCommandes(media, V5Repetition::une, true, c.touches);
        EXPECT_EQ(entrees.enLecture, c.enLecture) << c.label;
        EXPECT_EQ(entrees.commandable, c.commandable) << c.label;
        EXPECT_EQ(entrees.repetition, c.reglages ? std::optional(V5Repetition::une) : std::nullopt) << c.label;
        EXPECT_EQ(entrees.aleatoire, c.reglages ? std::optional(true) : std::nullopt) << c.label;
    }
}

// The page and the card are two fixed sets of values, compared whole: the page uses the cross and
// the card uses the row.
TEST(V5ModuleMedias, TheTwoConfigurationsAndTheBottomBandsLimit)
{
    using V5CommandesDeLecture::Disposition;
    EXPECT_EQ(V5ModuleMedias::page(), (V5ModuleMedias::Configuration{148, Disposition::croix, 12, 32, 160, 64}));
    EXPECT_EQ(V5ModuleMedias::carte(), (V5ModuleMedias::Configuration{138, Disposition::rangee, 12, 12, 148, 76}));
    V5Media media = morceau(u"T"_s, std::nullopt, std::nullopt);
    // With a length, the card's limit is the last value of its configuration, 76. Once the length
    // is cleared, the page gives no limit at all, although its own configuration holds 64.
    EXPECT_EQ(V5ModuleMedias::hauteurDeLaBandeBasse(media, V5ModuleMedias::carte()), 76);
    media.duree.reset();
    EXPECT_EQ(V5ModuleMedias::hauteurDeLaBandeBasse(media, V5ModuleMedias::page()), std::nullopt);
}

// The level drawn is held within 0 and 1, while the text gives the volume as received: 1.3 fills
// the track and reads "130 %", and -0.2 empties it and reads "-20 %". An absent volume and NaN are
// both drawn at level 0, with a sentence in place of the percentage.
TEST(V5ModuleMedias, TheVolumeSliderShowsTheLevelWithinItsTrack)
{
    struct Cas {
        std::optional<double> volume;
        double niveau;
        const char* glyphe;
        const char* valeur;
    };
    // Percentages are cut, not rounded: 0.456 reads "45 %". The row at 0.57 guards that cut,
    // because 0.57 × 100 comes out just under 57 in floating point and a bare truncation would
    // read 56. The glyph loses its slash at 0.01, the first level here that doesn't read as 0 %;
    // 0.005 keeps it even though its level isn't zero.
    const std::vector<Cas> cas{
        {std::nullopt, 0, "speaker.slash.fill", "Le volume ne peut pas être lu."},
        {0.0, 0, "speaker.slash.fill", "0 %"},
        {0.005, 0.005, "speaker.slash.fill", "0 %"},
        {0.01, 0.01, "speaker.fill", "1 %"},
        {0.456, 0.456, "speaker.fill", "45 %"},
        {0.5, 0.5, "speaker.fill", "50 %"},
        {0.57, 0.57, "speaker.fill", "57 %"},
        {1.0, 1, "speaker.fill", "100 %"},
        {1.3, 1, "speaker.fill", "130 %"},  // shown full, read as given
        {-0.2, 0, "speaker.slash.fill", "-20 %"},
        {std::nan(""), 0, "speaker.slash.fill", "Le volume ne peut pas être lu."},
    };
    // Expected lengths are computed from the level on a track of 214: at 0.5 the fill is 107 and
    // the button starts at 107 - 4.5 = 102.5. At level 0 the button's offset is negative, -4.5, so
    // it extends before the start of the track.
    for (const Cas& c : cas) {
        const V5ModuleMedias::Curseur curseur = V5ModuleMedias::curseurDeVolume(c.volume);
        const std::string label = c.volume ? std::to_string(*c.volume) : "absent";
        EXPECT_DOUBLE_EQ(curseur.niveau, c.niveau) << label;
        EXPECT_EQ(curseur.glyphe, QString::fromLatin1(c.glyphe)) << label;
        EXPECT_DOUBLE_EQ(curseur.remplissage, 214 * c.niveau) << label;
        EXPECT_DOUBLE_EQ(curseur.decalageDuBouton, 214 * c.niveau - 4.5) << label;
        EXPECT_EQ(curseur.valeur, QString::fromUtf8(c.valeur)) << label;
        // Only a volume the system gives none of is unreadable; a level of 0 is a level.
        EXPECT_EQ(curseur.illisible.has_value(), !c.volume || std::isnan(*c.volume)) << label;
    }
}

// Both ways of changing the volume end within 0 and 1, whatever the pointer's position or the
// starting level.
TEST(V5ModuleMedias, VolumeDragsAndStepsStayWithinZeroAndOne)
{
    // The level is the pointer's position divided by the width: 107 / 214 = 0.5. Positions before
    // the start or past the end stop at 0 and 1, so a drag may leave the track.
    const std::vector<std::pair<double, double>> tirages{{-30, 0}, {0, 0}, {107, 0.5}, {214, 1}, {500, 1}};
    for (const auto& [x, niveau] : tirages) EXPECT_DOUBLE_EQ(V5ModuleMedias::niveauTire(x, 214), niveau) << x;
    // A track without width gives 0 instead of a division by zero.
    EXPECT_EQ(V5ModuleMedias::niveauTire(10, 0), 0);

    struct Pas {
        std::optional<double> volume;
        int pas;
        double attendu;
    };
    // One step is worth 0.05 and the result is bounded afterwards: 0.98 + 0.05 = 1.03 stops at 1,
    // and 0.03 - 0.05 stops at 0. An unknown volume counts as 0, so a step up gives 0.05 and a
    // step down stays at 0.
    const std::vector<Pas> pas{
        {0.98, 1, 1}, {0.03, -1, 0}, {0.5, 1, 0.55}, {0.5, -1, 0.45}, {std::nullopt, 1, 0.05}, {std::nullopt, -1, 0},
    };
    // A small tolerance is used because 0.05 has no exact binary form, so a sum or difference may
    // miss the written value by its last bits.
    for (const Pas& p : pas) EXPECT_NEAR(V5ModuleMedias::volumeAjuste(p.volume, p.pas), p.attendu, 1e-12);
}

}  // namespace
