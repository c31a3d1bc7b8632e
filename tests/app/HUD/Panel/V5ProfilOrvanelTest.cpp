// The notch panel's local profile: initials, the name, the square crop, the one-time seeding from the system
// account (over a fake AccountsService on a private bus) and portrait changes from dropped files.

#include "V5ProfilOrvanel.h"

#include "Defaults/Defaults.h"
#include "FakeAccountsService.h"
#include "Paths/ProductPaths.h"
#include "PrivateBus.h"
#include "TempHome.h"

#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// The seeding test gives this number to both the profile's account and the fake service, so the
// two sides agree whichever user runs the test.
constexpr qint64 kUid = 4242;

// ARGB32 keeps the colour's alpha, which the translucent crop needs, and is the format that stored
// portraits are converted to before they are compared.
QImage filled(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The parent folder is made first, as QImage::save() does not create it. A failed ASSERT leaves
// only this helper: the calling test is marked failed but runs on.
void writeImage(const fs::path& path, const QImage& image, const char* format)
{
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), format));
}

// The stream is a temporary, closed at the end of its statement, so the bytes are in the file when
// the helper returns.
void writeBytes(const fs::path& path, const QByteArray& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The CRC-32 that PNG chunks carry: bits taken lowest first, a register starting at all ones and
// inverted at the end. The nine characters 123456789 give 0xCBF43926.
quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // Without the cast, a byte such as 0x89 could be sign-extended to 0xFFFFFF89 where char is
        // signed, and would disturb the upper 24 bits.
        crc ^= static_cast<quint8>(byte);
        // The subtraction makes a mask: all ones when the lowest bit is set, zero otherwise, so
        // the polynomial is applied only for a set bit.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A well-formed PNG header announcing a 40 000 x 40 000 picture, followed by a scrap of data.
QByteArray hugePngHeader()
{
    // The chunk type goes in the same buffer as the data because the CRC covers both.
    QByteArray ihdr("IHDR");
    char dims[13];
    qToBigEndian<quint32>(40'000, dims);
    qToBigEndian<quint32>(40'000, dims + 4);
    dims[8] = 8;  // bit depth
    dims[9] = 6;  // RGBA
    dims[10] = dims[11] = dims[12] = 0;
    ihdr.append(dims, 13);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    char length[4];
    // The length counts the data alone: 4 bytes of width, 4 of height and 5 single-byte fields
    // make 13, without the type or the CRC.
    qToBigEndian<quint32>(13, length);
    png.append(length, 4).append(ihdr);
    char crc[4];
    qToBigEndian<quint32>(crc32(ihdr), crc);
    png.append(crc, 4);
    // The header is consistent, so a reader learns the size from it: at 4 bytes a pixel, the
    // decoded picture would take 6.4 GB. The zeros that follow hold no image data chunk.
    return png + QByteArray(64, '\0');
}

// For a 128 x 128 portrait this is pixel (64, 64). The image must not be null, as it then has no
// pixel to read.
QRgb centre(const QImage& image) { return image.pixel(image.width() / 2, image.height() / 2); }

class V5ProfilOrvanelTest : public testing::Test {
protected:
    V5ProfilOrvanelTest() { defaults = std::make_unique<Defaults>(Defaults::kStandardSuite, home.configHome()); }

    fs::path dataFolder() const { return ProductPaths::dataFolder(); }

    // Builds a profile and returns it once it has announced that it is ready. The spy is attached
    // after construction, so the signal has to come later, from the event loop. The default bus is
    // an unconnected one, which leaves the profile without an accounts service.
    std::unique_ptr<V5ProfilOrvanel> profile(std::optional<QString> fullName = std::nullopt,
                                             std::optional<QString> loginName = QStringLiteral("jdupont"),
                                             QDBusConnection bus = QDBusConnection(QString()))
    {
        // The names are captured by value, as the profile returned outlives this call's
        // parameters.
        V5ProfilOrvanel::Compte account{.uid = kUid,
                                        .nomComplet = [fullName] { return fullName; },
                                        .nomDeConnexion = [loginName] { return loginName; },
                                        .busSysteme = bus,
                                        .dossierPersonnel = home.home()};
        auto made = std::make_unique<V5ProfilOrvanel>(*defaults, dataFolder(), std::move(account));
        QSignalSpy ready(made.get(), &V5ProfilOrvanel::pret);
        EXPECT_TRUE(ready.wait(10'000));
        return made;
    }

    // Asks for a new portrait and waits for the answer.
    static bool change(V5ProfilOrvanel& profile, const fs::path& file)
    {
        // Empty until the callback runs, which tells a refusal from no answer yet. After 10 s
        // without one, the test is marked failed and the result reads as false.
        std::optional<bool> answer;
        profile.changerLaPhoto(file, [&](bool ok) { answer = ok; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10'000));
        return answer.value_or(false);
    }

    // Declared before the defaults, so it is built first, when the constructor needs its config
    // folder, and destroyed last.
    TempHome home;
    std::unique_ptr<Defaults> defaults;
};

}  // namespace

TEST(V5ProfilOrvanelRules, InitialsAreTheFirstGraphemesOfTheFirstTwoWords)
{
    // The double space makes no empty third word, a third word is ignored, and a name without any
    // word gives a question mark. The last row needs whole graphemes: taking one code unit would
    // lose the accent.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("Jean  Dupont"), QStringLiteral("JD")},
        {QStringLiteral("marie"), QStringLiteral("M")},
        {QStringLiteral("Anne Marie Dupont"), QStringLiteral("AM")},
        {QString(), QStringLiteral("?")},
        {QStringLiteral("   "), QStringLiteral("?")},
        {QStringLiteral("élodie"), QStringLiteral("É")},
        {QStringLiteral("e\u0301mile zola"), QStringLiteral("E\u0301Z")},  // a letter and its combining accent
    };
    for (const auto& [name, initials] : cases)
        EXPECT_EQ(V5ProfilOrvanel::initiales(name), initials) << name.toStdString();
}

TEST(V5ProfilOrvanelRules, TheCropIsTheCentredSquareScaledWithItsAlpha)
{
    // The blue square spans columns 50 to 249, since (300 - 200) / 2 = 50, with a red margin on
    // each side. A crop off by one column would let red in.
    QImage picture = filled(300, 200, Qt::red);
    for (int y = 0; y < 200; ++y)
        for (int x = 50; x < 250; ++x) picture.setPixel(x, y, qRgb(0, 0, 255));
    const QImage square = V5ProfilOrvanel::recadrerAuCarre(picture, 128);
    ASSERT_EQ(square.size(), QSize(128, 128));
    // Each pixel is checked, borders included: scaling must not blend in the red that lies just
    // outside the square.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) ASSERT_EQ(square.pixel(x, y), qRgb(0, 0, 255)) << x << "," << y;

    // Here the picture is taller than wide and the 64-pixel square is enlarged. The tolerances
    // leave room for rounding while scaling.
    const QImage translucent = V5ProfilOrvanel::recadrerAuCarre(filled(64, 90, QColor(0, 200, 0, 100)), 128);
    EXPECT_NEAR(qAlpha(centre(translucent)), 100, 1);
    EXPECT_NEAR(qGreen(centre(translucent)), 200, 2);
    EXPECT_TRUE(V5ProfilOrvanel::recadrerAuCarre(QImage(), 128).isNull());
}

TEST_F(V5ProfilOrvanelTest, TheNameIsTrimmedAndBlankNamesChangeNothing)
{
    // Marked as seeded beforehand, so the account's login name does not become the profile's name.
    defaults->setBool(V5ProfilOrvanel::kCleAmorce, true);
    const auto made = profile();
    QSignalSpy changes(made.get(), &V5ProfilOrvanel::nomChanged);
    made->changerLeNom(QStringLiteral("  Anne Marie \n"));
    EXPECT_EQ(made->nom(), QStringLiteral("Anne Marie"));
    EXPECT_EQ(made->initiales(), QStringLiteral("AM"));
    // A second Defaults object on the same folder shows that the name was stored, not just held in
    // memory.
    EXPECT_EQ(Defaults(Defaults::kStandardSuite, home.configHome()).stringValue(V5ProfilOrvanel::kCleNom),
              "Anne Marie");
    made->changerLeNom(QStringLiteral("   \n\t"));
    EXPECT_EQ(made->nom(), QStringLiteral("Anne Marie"));
    // One signal for two calls: the blank name is dropped without a notification.
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(V5ProfilOrvanelTest, SeedsOnceFromTheSystemAccount)
{
    enum class Picture { none, image, text };
    struct Case {
        const char* name;
        bool alreadySeeded;
        std::optional<QString> fullName;
        bool accountsService;
        Picture iconFile;
        bool face;
        QString expectedName;
        // Its colour tells the source: blue for the service's icon, green for .face. The first
        // case offers both and expects blue, so the icon comes first.
        std::optional<QRgb> expectedCentre;  // none: no portrait
    };
    const QRgb iconBlue = qRgb(0, 0, 255), faceGreen = qRgb(0, 255, 0);
    const std::vector<Case> cases = {
        {"full name and picture", false, QStringLiteral("Jean Dupont"), true, Picture::image, true,
         QStringLiteral("Jean Dupont"), iconBlue},
        {"already seeded", true, QStringLiteral("Jean Dupont"), true, Picture::image, true, QString(), std::nullopt},
        {"no full name", false, std::nullopt, true, Picture::image, false, QStringLiteral("jdupont"), iconBlue},
        {"no service, a .face", false, QStringLiteral("Jean Dupont"), false, Picture::none, true,
         QStringLiteral("Jean Dupont"), faceGreen},
        {"neither", false, QStringLiteral("Jean Dupont"), false, Picture::none, false, QStringLiteral("Jean Dupont"),
         std::nullopt},
        {"an icon file that is not an image", false, QStringLiteral("Jean Dupont"), true, Picture::text, false,
         QStringLiteral("Jean Dupont"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A home for each case, because seeding leaves a flag and perhaps a portrait that would
        // change the next case.
        TempHome caseHome;
        auto caseDefaults = std::make_unique<Defaults>(Defaults::kStandardSuite, caseHome.configHome());
        if (c.alreadySeeded) caseDefaults->setBool(V5ProfilOrvanel::kCleAmorce, true);
        const fs::path icon = caseHome.root() / "icons" / "user";
        if (c.iconFile == Picture::image) {
            QImage picture = filled(300, 200, Qt::red);
            for (int y = 0; y < 200; ++y)
                for (int x = 50; x < 250; ++x) picture.setPixel(x, y, iconBlue);
            writeImage(icon, picture, "PNG");
        } else if (c.iconFile == Picture::text) {
            writeBytes(icon, "not a picture");
        }
        if (c.face) writeImage(caseHome.home() / ".face", filled(90, 90, faceGreen), "PNG");

        PrivateBus bus;
        ASSERT_TRUE(bus.isRunning());
        QDBusConnection serviceSide = bus.connect(QStringLiteral("accounts"));
        FakeAccounts accounts(kUid);
        FakeAccountsUser user(c.iconFile == Picture::none ? QString() : QString::fromStdString(icon.string()));
        // Without registration the private bus has no accounts service to answer, and the profile
        // has to turn to .face.
        if (c.accountsService) { ASSERT_TRUE(registerAccounts(serviceSide, accounts, user, kUid)); }

        // Capturing by reference is enough here, as the case outlives the profile made in the same
        // pass.
        V5ProfilOrvanel::Compte account{.uid = kUid,
                                        .nomComplet = [&] { return c.fullName; },
                                        .nomDeConnexion = [] { return std::optional(QStringLiteral("jdupont")); },
                                        .busSysteme = bus.connect(QStringLiteral("client")),
                                        .dossierPersonnel = caseHome.home()};
        V5ProfilOrvanel made(*caseDefaults, ProductPaths::dataFolder(), std::move(account));
        QSignalSpy ready(&made, &V5ProfilOrvanel::pret);
        ASSERT_TRUE(ready.wait(10'000));

        EXPECT_EQ(made.nom(), c.expectedName);
        // The flag is set after each case, even when no portrait was found, so seeding is not
        // tried again at the next start.
        EXPECT_EQ(Defaults(Defaults::kStandardSuite, caseHome.configHome()).boolValue(V5ProfilOrvanel::kCleAmorce),
                  true);
        // The path is given whether or not a portrait exists, so the other branch can check that
        // no file was written there.
        const fs::path file = made.fichier();
        if (c.expectedCentre) {
            ASSERT_FALSE(made.photo().isNull());
            EXPECT_EQ(made.photo().size(), QSize(128, 128));
            EXPECT_EQ(made.photo().pixel(0, 0), *c.expectedCentre);  // the crop: no red edge
            EXPECT_EQ(centre(made.photo()), *c.expectedCentre);
            // The portrait and its folder are open to their owner alone.
            EXPECT_EQ(TempHome::fileMode(file), 0600u);
            EXPECT_EQ(TempHome::fileMode(file.parent_path()), 0700u);
            // QImage equality also compares the pixel format, and the loader picks its own from
            // the file, hence the conversion.
            EXPECT_EQ(QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_ARGB32),
                      made.photo());
        } else {
            EXPECT_TRUE(made.photo().isNull());
            EXPECT_FALSE(fs::exists(file));
        }
        // Gives the bus name up while the fake objects still exist; they are destroyed at the end
        // of the pass.
        serviceSide.unregisterService(QStringLiteral("org.freedesktop.Accounts"));
    }
}

TEST_F(V5ProfilOrvanelTest, AnExistingPortraitIsLoadedAndNotReplacedBySeeding)
{
    // Seeding has not run yet, so it still fills in the name, but the yellow portrait must win
    // over the green .face.
    writeImage(dataFolder() / V5ProfilOrvanel::kFichier, filled(128, 128, Qt::yellow), "PNG");
    writeImage(home.home() / ".face", filled(90, 90, Qt::green), "PNG");
    const auto made = profile(QStringLiteral("Jean Dupont"));
    ASSERT_FALSE(made->photo().isNull());
    EXPECT_EQ(centre(made->photo()), QColor(Qt::yellow).rgb());
    EXPECT_EQ(made->nom(), QStringLiteral("Jean Dupont"));
}

TEST_F(V5ProfilOrvanelTest, ADroppedImageBecomesThePortraitAndTheLastOneWins)
{
    defaults->setBool(V5ProfilOrvanel::kCleAmorce, true);
    const auto made = profile();
    const fs::path png = home.root() / "drops" / "rouge.png";
    const fs::path jpeg = home.root() / "drops" / "bleu.jpg";
    writeImage(png, filled(200, 100, Qt::red), "PNG");
    writeImage(jpeg, filled(100, 300, Qt::blue), "JPEG");
    const auto readFile = [&] {
        return QImage(QString::fromStdString(made->fichier().string())).convertToFormat(QImage::Format_ARGB32);
    };

    EXPECT_TRUE(change(*made, png));
    EXPECT_EQ(centre(made->photo()), qRgb(255, 0, 0));
    EXPECT_EQ(readFile(), made->photo());
    EXPECT_EQ(TempHome::fileMode(made->fichier()), 0600u);
    EXPECT_TRUE(change(*made, jpeg));
    // JPEG is lossy, so the blue is only close to 255. The stored file must still match the
    // portrait exactly.
    EXPECT_NEAR(qBlue(centre(made->photo())), 255, 3);
    EXPECT_EQ(readFile(), made->photo());

    // Two changes in a row: both the file and the portrait end as the second.
    std::vector<bool> answers;
    // Both are asked for before the event loop runs again, so the second arrives while the first
    // is unanswered. Each callback still gets true, although the first portrait is replaced.
    made->changerLaPhoto(png, [&](bool ok) { answers.push_back(ok); });
    made->changerLaPhoto(jpeg, [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, 10'000));
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_NEAR(qBlue(centre(made->photo())), 255, 3);
    EXPECT_EQ(readFile(), made->photo());
}

TEST_F(V5ProfilOrvanelTest, ADropThatIsNoImageChangesNothing)
{
    defaults->setBool(V5ProfilOrvanel::kCleAmorce, true);
    const auto made = profile();
    const fs::path drops = home.root() / "drops";
    writeImage(drops / "vert.png", filled(50, 50, Qt::green), "PNG");
    // A portrait is set first, so that a refused file which cleared or replaced it would show.
    ASSERT_TRUE(change(*made, drops / "vert.png"));
    const QImage before = made->photo();
    const std::string storedBefore = fileBytes(made->fichier());

    fs::create_directories(drops / "dossier.png");
    // Nobody writes to this FIFO, so a plain blocking open would never return. The time limit in
    // the helper turns such a hang into a failure.
    ASSERT_EQ(::mkfifo((drops / "tube.png").c_str(), 0600), 0);
    writeBytes(drops / "texte.png", "hello, this is text");
    writeBytes(drops / "vide.png", QByteArray());
    writeBytes(drops / "immense.png", hugePngHeader());
    const std::vector<std::pair<const char*, fs::path>> cases = {
        {"a folder", drops / "dossier.png"},
        {"a FIFO", drops / "tube.png"},
        {"a device", "/dev/null"},
        {"text named .png", drops / "texte.png"},
        {"an empty file", drops / "vide.png"},
        {"a 40 000 x 40 000 header", drops / "immense.png"},
        {"a missing file", drops / "absent.png"},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(change(*made, file));
        EXPECT_EQ(made->photo(), before);
        // The bytes are compared, not just the picture, so rewriting the same portrait would also
        // show if its encoding changed.
        EXPECT_EQ(fileBytes(made->fichier()), storedBefore);
    }

    // A data folder that cannot be written: a file stands where it should be.
    const auto blocked =
        std::make_unique<V5ProfilOrvanel>(*defaults, home.root() / "bloque" / "Orvanel", V5ProfilOrvanel::Compte{});
    // Placed once the profile exists: a regular file now has the data folder's name, so the folder
    // cannot be created.
    writeBytes(home.root() / "bloque" / "Orvanel", "occupied");
    // The same image was accepted above, so the refusal comes from storing it, and the portrait in
    // memory must then stay empty.
    EXPECT_FALSE(change(*blocked, drops / "vert.png"));
    EXPECT_TRUE(blocked->photo().isNull());
    EXPECT_EQ(fileBytes(home.root() / "bloque" / "Orvanel"), "occupied");
    // The blocking file is the sole entry, so the failed attempt left no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.root() / "bloque"), fs::directory_iterator()), 1);
}
