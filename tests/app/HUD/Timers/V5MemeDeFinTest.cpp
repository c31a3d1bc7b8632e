// The end-of-timer pictures (the two built-in sets, the user's folder and the draw) and the confetti generator
// with its frame arithmetic.

#include "V5Confettis.h"
#include "V5MemeDeFin.h"

#include "TempHome.h"

#include <QDir>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Keeps the order of the list, which the folder test relies on to check sorting.
std::vector<std::string> ids(const std::vector<V5Meme>& memes)
{
    std::vector<std::string> list;
    for (const V5Meme& meme : memes) list.push_back(meme.id);
    return list;
}

// The drawn set goes first and the guests after it, the order in which the draw counts. Both calls
// to invitees() must refer to one and the same container, since insert needs its two iterators
// from a single range.
std::vector<V5Meme> builtIn()
{
    std::vector<V5Meme> pool = V5MemeDeFin::troupe();
    pool.insert(pool.end(), V5MemeDeFin::invitees().begin(), V5MemeDeFin::invitees().end());
    return pool;
}

// Names a file that need not exist: the draw works on ids alone and never opens the image.
V5Meme perso(const std::string& name) { return {.id = "perso:" + name, .image = fs::path("/p") / name}; }

// The content is no real image, which is enough because the listing goes by name. The stream
// closes at the end of the statement, so the file is complete on return; the parent folder has to
// exist already.
void touch(const fs::path& path) { std::ofstream(path) << "x"; }

}  // namespace

TEST(V5MemeDeFinTest, TheBuiltInSetsHoldTheirFourteenPicturesEach)
{
    const auto& troupe = V5MemeDeFin::troupe();
    ASSERT_EQ(troupe.size(), 14u);
    EXPECT_EQ(troupe.front(), (V5Meme{.id = "lever",
                                      .chute = "Voilà. Vous pouvez vous lever maintenant.",
                                      .glyphe = "figure.walk",
                                      .humeur = V5HumeurChouette::normale}));
    EXPECT_EQ(troupe[1].humeur, V5HumeurChouette::ecarquillee);
    EXPECT_EQ(troupe[2].chute, "Le café a refroidi.");
    EXPECT_EQ(troupe.back().id, "eau");
    const auto& invitees = V5MemeDeFin::invitees();
    ASSERT_EQ(invitees.size(), 14u);
    EXPECT_EQ(invitees[4], (V5Meme{.id = "invitee:soucoupe", .chute = "Revenez sur Terre.", .invitee = "soucoupe"}));
    EXPECT_EQ(invitees.back().id, "invitee:courbe");
    // Every caption says "vous", as the rest of the product does.
    const QRegularExpression tutoiement(QStringLiteral("\\b(tu|te|tes|toi|ton|ta)\\b|\\bt’"),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::UseUnicodePropertiesOption);
    // Unicode properties matter for the word boundaries: without them an accented letter would not
    // count as part of a word, and "prête" would match as "te" after the ê.
    for (const std::vector<V5Meme>* liste : {&troupe, &invitees})
        for (const V5Meme& meme : *liste)
            EXPECT_FALSE(tutoiement.match(QString::fromStdString(meme.chute)).hasMatch()) << meme.chute;
    // Identifiers are unique across both sets, so the draw excludes at most one picture.
    auto all = ids(builtIn());
    // adjacent_find only sees equal neighbours, so the ids have to be sorted first.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(V5HumeursChouette::rawValue(V5HumeurChouette::ecarquillee), "ecarquillee");
}

TEST(V5MemeDeFinTest, TheDrawSkipsThePictureShownLast)
{
    std::vector<V5Meme> pool = builtIn();
    pool.push_back(perso("chat.png"));
    ASSERT_EQ(pool.size(), 29u);
    const std::vector<V5Meme> one = {perso("seule.png")};
    struct Case {
        const char* name;
        // Points to vectors declared above the table, which therefore outlive it.
        const std::vector<V5Meme>* pool;
        double tirage;
        std::optional<std::string> derniere;
        std::optional<std::string> expected;
    };
    const std::vector<V5Meme> empty;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The picture shown last is removed, then the index is the whole part of tirage times the
    // number left, held between the first and the last. 0.999 x 28 = 27.97 gives index 27. An
    // unknown last id removes nothing: 0.999 x 29 = 28.97 gives index 28, the same picture. A lone
    // picture is kept even if it was shown last, as nothing else would be left. NaN acts like 0,
    // and huge or infinite values must be limited before the conversion to an integer, which is
    // undefined for them.
    const std::vector<Case> cases = {
        {"the last of 28 candidates", &pool, 0.999, "cafe", "perso:chat.png"},
        {"the first", &pool, 0, std::nullopt, "lever"},
        {"the first when it was shown last", &pool, 0, "lever", "compte"},
        {"past the excluded one", &pool, 0.1, "lever", "trophee"},  // 0.1 x 28 = 2.8: the third candidate
        {"a derniere that is no picture", &pool, 0.999, "ailleurs", "perso:chat.png"},
        {"one picture, shown last", &one, 0.5, "perso:seule.png", "perso:seule.png"},
        {"an empty pool", &empty, 0.5, std::nullopt, std::nullopt},
        {"1 is clamped to the last", &pool, 1.0, "cafe", "perso:chat.png"},
        {"a large tirage", &pool, 1e300, std::nullopt, "perso:chat.png"},
        {"infinity", &pool, inf, std::nullopt, "perso:chat.png"},
        {"a negative tirage", &pool, -0.5, std::nullopt, "lever"},
        {"minus infinity", &pool, -inf, std::nullopt, "lever"},
        {"NaN", &pool, nan, "lever", "compte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto drawn = V5MemeDeFin::choisir(*c.pool, c.tirage, c.derniere);
        // Compares optionals, so an empty pool has to give no picture rather than one with an
        // empty id.
        EXPECT_EQ(drawn ? std::optional(drawn->id) : std::nullopt, c.expected);
    }
}

TEST(V5MemeDeFinTest, TheUsersImagesAreTheFolderImagesSortedByName)
{
    TempHome home;
    EXPECT_EQ(V5MemeDeFin::dossier(), home.home() / "Pictures" / "Orvanel");
    EXPECT_TRUE(V5MemeDeFin::siennes().empty());  // no folder yet, and none is made
    EXPECT_FALSE(fs::exists(V5MemeDeFin::dossier()));

    const fs::path folder = V5MemeDeFin::dossier();
    fs::create_directories(folder / "vacances");   // a subfolder
    fs::create_directories(folder / "album.jpg");  // a subfolder named like an image: listed
    // Five of these must be missing from the result: the text file, the two names starting with a
    // dot, the one without an extension, and the .bak, where only the last extension counts.
    // Upper-case extensions are accepted.
    for (const char* name : {"b.PNG", "a.jpg", "notes.txt", ".cache.png", "Zeta.png", "alpha.png", "sans-extension",
                             "photo.HEIC", "image.jpeg.bak", "c.webp", "d.tiff", "e.gif", ".png"})
        touch(folder / name);
    fs::create_symlink(folder / "absent.png", folder / "lien.png");  // broken: the window finds out
    const auto found = V5MemeDeFin::siennes();
    // The order is by character code, not by language: "Z" comes before "a", and "photo.HEIC" ends
    // the list.
    EXPECT_EQ(ids(found), (std::vector<std::string>{"perso:Zeta.png", "perso:a.jpg", "perso:album.jpg",
                                                    "perso:alpha.png", "perso:b.PNG", "perso:c.webp", "perso:d.tiff",
                                                    "perso:e.gif", "perso:lien.png", "perso:photo.HEIC"}));
    ASSERT_FALSE(found.empty());
    // A user's picture carries only its id and path; its caption, symbol and guest name remain
    // empty.
    EXPECT_EQ(found[1], (V5Meme{.id = "perso:a.jpg", .image = folder / "a.jpg"}));
    EXPECT_EQ(ids(V5MemeDeFin::siennes(folder)), ids(found));
}

TEST(V5MemeDeFinTest, AFolderThatCannotBeListedGivesNoImages)
{
    TempHome home;
    const fs::path root = home.root();
    touch(root / "fichier.png");
    fs::create_directories(root / "ferme");
    touch(root / "ferme" / "a.png");
    ::chmod((root / "ferme").c_str(), 0);
    // The three cases are a path that does not exist, a plain file and a folder without
    // permissions. The check inside is an EXPECT, so a failure still reaches the chmod after the
    // loop, which makes the folder accessible again for its removal.
    for (const fs::path& path : {root / "absent", root / "fichier.png", root / "ferme"}) {
        SCOPED_TRACE(path.string());
        // For root the folder can be read despite its mode, and its a.png would be listed, so the
        // case proves nothing there.
        if (path.filename() == "ferme" && ::access(path.c_str(), R_OK) == 0) continue;  // root reads anything
        EXPECT_TRUE(V5MemeDeFin::siennes(path).empty());
    }
    ::chmod((root / "ferme").c_str(), 0700);
}

TEST(V5ConfettisTest, TheSeedFixesEveryParticle)
{
    // A seed of 0 is replaced by kGraineDOr, so a countdown without a usable deadline still gets a
    // full burst.
    EXPECT_EQ(V5Confettis::nuee(0, 64), V5Confettis::nuee(V5Confettis::kGraineDOr, 64));
    EXPECT_NE(V5Confettis::nuee(1, 64), V5Confettis::nuee(2, 64));
    // Seed 1: the first step is 1 082 269 761, so u1 = 0.9761.
    const auto one = V5Confettis::nuee(1, 1);
    ASSERT_EQ(one.size(), 1u);
    // 0.9761 is the last four digits of that step, scaled to the range checked below: 0.12 +
    // 0.9761 x (0.88 - 0.12) = 0.861836.
    EXPECT_NEAR(one[0].depart.x(), 0.861836, 1e-12);
    EXPECT_EQ(one[0].depart.y(), 1.02);
    // The state carries over: the first particles of a longer burst are the same.
    const auto three = V5Confettis::nuee(1, 3);
    EXPECT_EQ(three.front(), one.front());
    EXPECT_TRUE(V5Confettis::nuee(5, 0).empty());
    EXPECT_TRUE(V5Confettis::nuee(5, -3).empty());

    // Includes the extremes of a 64-bit state, the top bit alone and all bits set, where signed
    // arithmetic in the generator would push values out of range.
    for (const std::uint64_t seed :
         {std::uint64_t{1}, std::uint64_t{1} << 63, ~std::uint64_t{0}, V5Confettis::kGraineDOr}) {
        SCOPED_TRACE(seed);
        const auto particles = V5Confettis::nuee(seed, 64);
        ASSERT_EQ(particles.size(), 64u);
        for (const V5Confetti& p : particles) {
            EXPECT_GE(p.depart.x(), 0.12);
            EXPECT_LE(p.depart.x(), 0.88);
            EXPECT_EQ(p.depart.y(), 1.02);
            EXPECT_GE(p.vitesse.x(), -0.35);
            EXPECT_LE(p.vitesse.x(), 0.35);
            // The lower bound is strict and the upper one is not: the speed is -1.4 less a share
            // of 0.5 that can be 0 but never reaches 1. Rotation and side below are open at their
            // upper end for the same reason.
            EXPECT_GT(p.vitesse.y(), -1.9);
            EXPECT_LE(p.vitesse.y(), -1.4);
            EXPECT_GE(p.rotation, -2);
            EXPECT_LT(p.rotation, 2);
            EXPECT_GE(p.teinte, 0);
            EXPECT_LE(p.teinte, 4);
            EXPECT_GE(p.cote, 0.04);
            EXPECT_LT(p.cote, 0.08);
        }
    }
}

TEST(V5ConfettisTest, AFrameFadesInItsLastSecondsAndEndsAtThree)
{
    // Full until 2.2 s, then a straight fall over 0.8 s: at 2.6 s it is 1 - 0.4 / 0.8 = 0.5. Times
    // outside that span are held at 1 or 0.
    const std::vector<std::pair<double, double>> opacities = {{0, 1},      {2, 1}, {2.2, 1}, {2.6, 0.5},
                                                              {2.8, 0.25}, {3, 0}, {4, 0},   {-1, 1}};
    for (const auto& [t, expected] : opacities) EXPECT_NEAR(V5Confettis::opacite(t), expected, 1e-9) << t;
    // NaN counts as over, so a time that cannot be computed leaves nothing on screen.
    EXPECT_EQ(V5Confettis::opacite(std::numeric_limits<double>::quiet_NaN()), 0);

    // The hue of 7 is beyond what the generator yields (0 to 4), to check that the palette index
    // wraps instead of running past the end.
    const V5Confetti p{.depart = {0.5, 1.02}, .vitesse = {0.2, -1.5}, .rotation = 0.25, .teinte = 7, .cote = 0.05};
    const auto shapes = V5Confettis::formes({p}, 1.0, QSizeF(400, 200));
    ASSERT_EQ(shapes.size(), 1u);
    // At 1 s: x = 400 (0.5 + 0.2), y = 200 (1.02 - 1.5 + 0.8).
    EXPECT_NEAR(shapes[0].centre.x(), 280, 1e-9);
    // The 0.8 is the pull at 1 s, against the negative starting speed: 200 x 0.32 = 64.
    EXPECT_NEAR(shapes[0].centre.y(), 64, 1e-9);
    EXPECT_NEAR(shapes[0].angle, std::numbers::pi / 2, 1e-12);            // a quarter turn
    EXPECT_NEAR(shapes[0].largeur, 10, 1e-12);                            // 5 % of the smaller side
    // rgb() ignores the opacity, so this compares the hue alone.
    EXPECT_EQ(shapes[0].couleur.rgb(), V5Confettis::palette()[2].rgb());  // index 7 modulo 5
    EXPECT_EQ(shapes[0].couleur.alphaF(), 1.0f);
    // The tolerance is wider here because QColor stores its channels as integers and cannot hold
    // 0.5 exactly.
    EXPECT_NEAR(V5Confettis::formes({p}, 2.6, QSizeF(400, 200))[0].couleur.alphaF(), 0.5, 0.01);
    // At an opacity of 0 the shape is left out of the list, not returned as a transparent one.
    EXPECT_TRUE(V5Confettis::formes({p}, 3.0, QSizeF(400, 200)).empty());
}
