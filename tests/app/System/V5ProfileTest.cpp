/*
 * Exercises V5Profile, which keeps names and an email in a Defaults store and a portrait as a PNG
 * in the data folder. ProfileTest gives each test a temporary home, a store inside it and a file
 * chooser whose answer is set beforehand. Opening a profile runs the takeover of the older single
 * name and loads the portrait, so a test prepares the store first and calls open() afterwards.
 * Results are read both through the profile and directly from the store or file, which shows what
 * would survive a restart. The picture tests cover cropping, refused inputs, failed writes and
 * removal.
 */
#include "Defaults/Defaults.h"
#include "Dialogs/FileChooser.h"
#include "FakeFileChooser.h"
#include "FifoGuard.h"
#include "System/V5Profile.h"
#include "TempHome.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <fstream>

using namespace Qt::StringLiterals;

namespace {

class ProfileTest : public testing::Test {
protected:
    std::filesystem::path data() const { return home.dataHome() / "Orvanel"; }
    std::filesystem::path avatarFile() const { return data() / "profil-avatar.png"; }
    // Each call builds a new profile over the same store and files, which is how the tests imitate
    // a restart.
    std::unique_ptr<V5Profile> open() { return std::make_unique<V5Profile>(defaults, chooser); }
    // Reads the store directly, so a value that the profile only holds in memory does not pass for
    // a saved one.
    std::optional<std::string> stored(const char* key) const { return defaults.stringValue(key); }
    std::filesystem::path savePicture(const QImage& image, const char* name) const
    {
        const std::filesystem::path path = home.root() / name;
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
        return path;
    }

    // The order of these members matters: the store takes its path from home, so home must be
    // built first and destroyed last.
    TempHome home;
    Defaults defaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    FakeFileChooser chooser;
};

struct TakeOverCase {
    const char* name;
    const char* legacyName;
    const char* firstName;
    const char* lastName;
};
// Outer blanks are trimmed, then the first space splits the name and is dropped. With two spaces
// between the words, the second one stays at the front of the last name. A single word leaves the
// last name stored as an empty text.
constexpr TakeOverCase kTakeOverCases[] = {
    {"two_words_between_spaces", "  Jeanne Martin \t", "Jeanne", "Martin"},
    {"one_word", "Jeanne", "Jeanne", ""},
    {"two_spaces_between_words", "Jeanne  Martin", "Jeanne", " Martin"},
    {"three_words", "Jeanne Marie Martin", "Jeanne", "Marie Martin"},
};
class TakeOver : public ProfileTest, public testing::WithParamInterface<TakeOverCase> {};
TEST_P(TakeOver, LegacyNameSplitsAtItsFirstSpace)
{
    // Must be set before open(), because the takeover happens while the profile is constructed.
    defaults.setString(V5Profile::kLegacyNameKey, GetParam().legacyName);
    const auto profile = open();
    EXPECT_EQ(profile->firstName(), QString::fromUtf8(GetParam().firstName));
    EXPECT_EQ(profile->lastName(), QString::fromUtf8(GetParam().lastName));
    EXPECT_EQ(stored(V5Profile::kFirstNameKey), GetParam().firstName);
    EXPECT_EQ(stored(V5Profile::kLastNameKey), GetParam().lastName);
    EXPECT_EQ(defaults.boolValue(V5Profile::kMigratedKey), true);
}
INSTANTIATE_TEST_SUITE_P(V5Profile, TakeOver, testing::ValuesIn(kTakeOverCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, TakeOverWritesItsFlagFirstAndRunsOncePerStore)
{
    defaults.setString(V5Profile::kLegacyNameKey, "Jeanne Martin");
    // Attached before the profile opens so that it catches the very first write. The key carried
    // by the first signal proves that the flag is stored before the names.
    QSignalSpy changes(&defaults, &Defaults::changed);
    open();
    ASSERT_GE(changes.size(), 1);
    EXPECT_EQ(changes.first().first().toString(), QString::fromUtf8(V5Profile::kMigratedKey));

    // With both names gone again, a takeover that ran twice could refill them. The second profile
    // must leave them empty.
    defaults.remove(V5Profile::kFirstNameKey);
    defaults.remove(V5Profile::kLastNameKey);
    const auto again = open();
    EXPECT_EQ(again->firstName(), QString());
    EXPECT_EQ(again->lastName(), QString());
}

TEST_F(ProfileTest, AnExistingLastNameStopsTheTakeOverForGood)
{
    defaults.setString(V5Profile::kLegacyNameKey, "Paul Durand");
    // One existing name is enough to block the takeover. The flag is set all the same, and the
    // first name key is not created, not even as an empty text.
    defaults.setString(V5Profile::kLastNameKey, "Martin");
    const auto profile = open();
    EXPECT_EQ(profile->firstName(), QString());
    EXPECT_EQ(profile->lastName(), u"Martin"_s);
    EXPECT_EQ(defaults.boolValue(V5Profile::kMigratedKey), true);
    EXPECT_FALSE(defaults.contains(V5Profile::kFirstNameKey));
}

TEST_F(ProfileTest, MissingKeysReadAsEmptyTexts)
{
    defaults.setWholeNumber(V5Profile::kEmailKey, 42);  // not a text
    const auto profile = open();
    EXPECT_EQ(profile->firstName(), QString());
    EXPECT_EQ(profile->email(), QString());
    EXPECT_TRUE(profile->avatar().isNull());
}

TEST(V5ProfileDisplayName, TrimmedNamesThenAccountNameThenFallback)
{
    // Blank parts are left out together with their joining space, and the account name counts only
    // when both names are blank. The trimming covers spaces and tabs but not line breaks, which is
    // why "Jeanne\n" comes back whole.
    EXPECT_EQ(V5Profile::displayName(u"   "_s, u" Martin\t"_s, u"Root"_s), u"Martin"_s);
    EXPECT_EQ(V5Profile::displayName(u" Jeanne"_s, u" Martin"_s, std::nullopt), u"Jeanne Martin"_s);
    EXPECT_EQ(V5Profile::displayName(u"Jeanne\n"_s, QString(), std::nullopt), u"Jeanne\n"_s);
    EXPECT_EQ(V5Profile::displayName(QString(), u"\t"_s, u"Jeanne Martin"_s), u"Jeanne Martin"_s);
    EXPECT_EQ(V5Profile::displayName(QString(), QString(), std::nullopt), u"Votre profil"_s);
}

TEST_F(ProfileTest, EveryAssignmentWritesItsKeyButSignalsOnlyAChange)
{
    const auto profile = open();
    QSignalSpy firstNameChanges(profile.get(), &V5Profile::firstNameChanged);
    QSignalSpy displayNameChanges(profile.get(), &V5Profile::displayNameChanged);
    profile->setFirstName(u"Jeanne"_s);
    EXPECT_EQ(firstNameChanges.size(), 1);
    EXPECT_EQ(displayNameChanges.size(), 1);
    EXPECT_EQ(profile->displayName(), u"Jeanne"_s);

    // The store changes behind the profile, which still holds "Jeanne". Setting the same name
    // again must repair the stored key although the profile sees no change, so the signal count
    // stays at 1.
    defaults.setString(V5Profile::kFirstNameKey, "changed elsewhere");
    profile->setFirstName(u"Jeanne"_s);
    EXPECT_EQ(stored(V5Profile::kFirstNameKey), "Jeanne");
    EXPECT_EQ(firstNameChanges.size(), 1);

    // The email is no part of the display name, so the count of display name signals stays where
    // it was.
    profile->setEmail(u"jeanne@example.org"_s);
    EXPECT_EQ(stored(V5Profile::kEmailKey), "jeanne@example.org");
    EXPECT_EQ(displayNameChanges.size(), 1);
}

// A 4000 x 3000 picture whose outer 500 columns on each side are red: the stored square is the blue centre.
TEST_F(ProfileTest, PortraitIsTheCentreSquareStoredPrivately)
{
    QImage picture(4000, 3000, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The temporary painter ends with this statement, so the drawing is finished before the
    // picture is saved.
    QPainter(&picture).fillRect(500, 0, 3000, 3000, Qt::blue);
    chooser.answer = savePicture(picture, "photo.png");

    const auto profile = open();
    QSignalSpy avatarChanges(profile.get(), &V5Profile::avatarChanged);
    profile->chooseAvatar();
    // An assertion that stops the test, because the lines below dereference the recorded request.
    ASSERT_TRUE(chooser.asked);
    EXPECT_EQ(chooser.asked->title, u"Choisissez une photo. Elle reste sur cet ordinateur."_s);
    EXPECT_EQ(chooser.asked->acceptLabel, u"Choisir"_s);
    EXPECT_EQ(chooser.asked->mimePatterns, QStringList{u"image/*"_s});
    EXPECT_EQ(avatarChanges.size(), 1);

    const QImage file(QString::fromStdString(avatarFile().string()), "PNG");
    ASSERT_EQ(file.size(), QSize(256, 256));
    EXPECT_TRUE(file.hasAlphaChannel());
    EXPECT_EQ(TempHome::fileMode(avatarFile()), 0600u);
    // The points lie close to all four edges. A square cut off-centre would let red in at the left
    // or right one, and the margins of 16 and 240 leave room for blending when 3000 pixels shrink
    // to 256.
    for (const QPoint at : {QPoint(1, 128), QPoint(128, 128), QPoint(254, 128), QPoint(128, 1), QPoint(128, 254)}) {
        const QColor pixel = file.pixelColor(at);
        EXPECT_LT(pixel.red(), 16) << at.x() << "," << at.y();
        EXPECT_GT(pixel.blue(), 240) << at.x() << "," << at.y();
    }
    // QImage equality also compares the pixel format, so both sides are converted to the same one
    // first.
    EXPECT_EQ(profile->avatar().convertToFormat(QImage::Format_ARGB32), file.convertToFormat(QImage::Format_ARGB32));

    // Loaded again by the next profile.
    EXPECT_EQ(open()->avatar().convertToFormat(QImage::Format_ARGB32), file.convertToFormat(QImage::Format_ARGB32));
}

// A PNG that declares 30000 x 30000 pixels: Qt refuses it before decoding, over its allocation limit.
QByteArray oversizedPngHeader()
{
    // The bitwise CRC-32 that PNG chunks carry. Subtracting the low bit from zero gives a mask of
    // all ones or all zeros, so the polynomial is applied only when that bit is set.
    const auto crc32 = [](const QByteArray& bytes) {
        std::uint32_t crc = 0xFFFFFFFF;
        for (const char c : bytes) {
            crc ^= static_cast<std::uint8_t>(c);
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    // PNG stores its numbers with the highest byte first: 30000 is 0x7530 and becomes 00 00 75 30.
    const auto be32 = [](std::uint32_t v) {
        const char bytes[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        return QByteArray(bytes, 4);
    };
    // The explicit length of 5 is needed because the bytes include zeros, where a plain C string
    // would end. Two sizes of 4 bytes and these 5 make the 13 announced below. The checksum covers
    // the chunk's type and data but not its length.
    const QByteArray ihdr = "IHDR" + be32(30000) + be32(30000) + QByteArray("\x08\x06\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + be32(13) + ihdr + be32(crc32(ihdr)) + be32(0) + "IDAT" +
           be32(crc32("IDAT")) + be32(0) + "IEND" + be32(crc32("IEND"));
}

TEST_F(ProfileTest, PicturesThatDoNotLoadChangeNothing)
{
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const auto profile = open();
    // Gives the profile a valid portrait first, so the refusals below have something they could
    // damage.
    profile->setAvatar(picture);
    const QImage before = profile->avatar();
    std::ifstream in(avatarFile(), std::ios::binary);
    const std::string fileBefore((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(fileBefore.empty());

    std::ofstream(home.root() / "notes.png") << "not an image";
    std::ofstream(home.root() / "huge.png", std::ios::binary) << oversizedPngHeader().toStdString();
    QImageReader huge(QString::fromStdString((home.root() / "huge.png").string()));
    ASSERT_EQ(huge.size(), QSize(30000, 30000));  // a valid header: what refuses it is the allocation limit
    // Covers text under a picture's name, a picture too large to decode and a path that does not
    // exist.
    for (const char* name : {"notes.png", "huge.png", "missing.png"}) {
        chooser.answer = home.root() / name;
        profile->chooseAvatar();
        EXPECT_EQ(profile->avatar(), before) << name;
    }
    // Files that are no plain picture of a sensible size: nothing waits on the FIFO nor reads the device or the giant.
    ASSERT_EQ(::mkfifo((home.root() / "tube.png").c_str(), 0600), 0);
    // The link has a picture's extension but leads to a device that never ends, so a read until
    // the end of the file would not return.
    std::filesystem::create_symlink("/dev/zero", home.root() / "zero.jpg");
    std::ofstream(home.root() / "creux.jpg").close();
    // The file claims 8 GiB without that much being written. The cast comes before the shift
    // because shifting a 32-bit int by 33 is undefined.
    std::filesystem::resize_file(home.root() / "creux.jpg", std::uintmax_t(1) << 33);
    for (const char* name : {"tube.png", "zero.jpg", "creux.jpg"}) {
        // Opening a FIFO for reading normally blocks until a writer appears, so the load runs
        // under a guard that reports such a wait instead of hanging the test.
        const auto guarded =
            readBesideFifo(home.root() / "tube.png", [&] { return V5Profile::loadImage(home.root() / name); });
        EXPECT_FALSE(guarded.waitedOnTheFifo) << name;
        EXPECT_TRUE(guarded.result.isNull()) << name;
    }
    chooser.answer.reset();  // cancelled
    profile->chooseAvatar();
    profile->setAvatar(QImage());
    // An image with no width is null to Qt as well, so it must be ignored just like the empty one
    // above.
    profile->setAvatar(QImage(0, 10, QImage::Format_RGB32));
    EXPECT_EQ(profile->avatar(), before);
    std::ifstream after(avatarFile(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), fileBefore);
}

// A folder squats the portrait's name, so the final rename fails: the display is cleared, what was there stays, and
// no temporary file is left behind.
TEST_F(ProfileTest, AFailedWriteClearsTheDisplayAndLeavesNoTemporaryFile)
{
    QImage picture(300, 300, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const auto profile = open();
    profile->setAvatar(picture);
    ASSERT_FALSE(profile->avatar().isNull());
    std::filesystem::remove(avatarFile());
    // The folder needs an entry inside it: a file cannot be renamed over a directory, and the
    // entry shows that nothing cleared the folder away.
    std::filesystem::create_directories(avatarFile() / "kept");

    profile->setAvatar(picture);
    EXPECT_TRUE(profile->avatar().isNull());
    EXPECT_TRUE(std::filesystem::exists(avatarFile() / "kept"));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(data())) ++entries;
    // The one entry is the squatting folder; a leftover temporary file would make it two.
    EXPECT_EQ(entries, 1);
}

TEST_F(ProfileTest, RemovalClearsDisplayAndFileAndIsHarmlessWithoutEither)
{
    const auto profile = open();
    // Removing a portrait that was never set must not create the data folder either.
    profile->removeAvatar();
    EXPECT_TRUE(profile->avatar().isNull());
    EXPECT_FALSE(std::filesystem::exists(data()));

    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::green);
    profile->setAvatar(picture);
    ASSERT_TRUE(std::filesystem::exists(avatarFile()));
    // Storing the first portrait creates the folder, open to its owner only.
    EXPECT_EQ(TempHome::fileMode(data()), 0700u);
    profile->removeAvatar();
    EXPECT_TRUE(profile->avatar().isNull());
    EXPECT_FALSE(std::filesystem::exists(avatarFile()));
}

}  // namespace
