// The folder inventory over fixture folders: totals, families, the heaviest files, the span of dates, the image
// candidates and the sentences, including names that try to add lines of their own.

#include "V5StorageInventaire.h"

#include "TempHome.h"
#include "HeldByFilePermissions.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

namespace {

// 15 March 2024 and 15 May 2024 at noon: the same month in every time zone.
constexpr std::time_t kMars = 1'710'504'000;
constexpr std::time_t kMai = 1'715'774'400;

// Gives each test its own empty folder under a temporary home and pins the time zone to Paris for
// the test's duration, so the month names in the sentences do not vary with the machine.
class InventaireTest : public testing::Test {
protected:
    void SetUp() override
    {
        // qgetenv returns an empty array both for an unset TZ and for an empty one, so TearDown
        // treats the two alike and unsets the variable. The tzset call after each change makes the
        // C library read the new value.
        m_tz = qgetenv("TZ");
        qputenv("TZ", "Europe/Paris");
        ::tzset();
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        if (m_tz.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_tz);
        ::tzset();
    }
    fs::path put(const std::string& name, std::size_t bytes = 0, std::time_t when = kMars)
    {
        const fs::path path = m_dir / name;
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before dated() runs. Dating first would be undone by the write, which sets the
        // modification time to now.
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
        dated(path, when);
        return path;
    }
    static void dated(const fs::path& path, std::time_t when)
    {
        // Access and modification times get the same value. The no-follow flag dates a link
        // itself, not its target. The function returns void because ASSERT_EQ needs that in a
        // helper.
        const timespec times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
    }
    V5StorageInventaire take(int limite = V5StorageInventaire::kLimite) const
    {
        return V5StorageInventaire::relever(QString::fromStdString(m_dir.string()), limite);
    }
    static QStringList phrases(const V5StorageInventaire& inv)
    {
        // The formatter prints the raw byte count, such as "1234 o", so the expected sentences do
        // not depend on any rounding of sizes.
        return inv.enPhrases([](std::int64_t bytes) { return QString::number(bytes) + u" o"_s; });
    }
    static QStringList families(const V5StorageInventaire& inv)
    {
        QStringList list;
        for (const auto& [name, count] : inv.parType) list << name;
        return list;
    }

    TempHome m_home;
    // Built from m_home's root, so it must stay declared after m_home: members are initialised in
    // the order of declaration.
    fs::path m_dir = m_home.root() / "dossier";
    QByteArray m_tz;
};

TEST(StorageInventaireFamille, ByExtension)
{
    // Upper and lower case give the same family. An extension outside the known groups becomes its
    // own family, in lower case with a dot: "XYZ" gives ".xyz", and "heif" and "tif" do so too
    // although they are image formats.
    const struct {
        QString extension;
        QString famille;
    } cases[] = {
        {u"JPG"_s, u"images"_s},        {u"jpeg"_s, u"images"_s},  {u"heif"_s, u".heif"_s},
        {u"tif"_s, u".tif"_s},          {u"MKV"_s, u"vidéos"_s},   {u"flac"_s, u"sons"_s},
        {u"pdf"_s, u"PDF"_s},           {u"md"_s, u"documents"_s}, {u"csv"_s, u"tableurs"_s},
        {u"key"_s, u"présentations"_s}, {u"gz"_s, u"archives"_s},  {u"yaml"_s, u"fichiers de code"_s},
        {u""_s, u"sans extension"_s},   {u"XYZ"_s, u".xyz"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(V5StorageInventaire::famille(c.extension), c.famille) << c.extension.toStdString();
}

TEST_F(InventaireTest, EmptyAndUnreadableFoldersSayTheFolderIsEmpty)
{
    RUN_HELD_BY_FILE_PERMISSIONS();
    EXPECT_EQ(take(), V5StorageInventaire{});
    EXPECT_EQ(phrases(take()), QStringList{u"Le dossier est vide."_s});
    const V5StorageInventaire none =
        V5StorageInventaire::relever(QString::fromStdString((m_dir / "absent").string()), 400);
    EXPECT_EQ(none.total, 0);
    EXPECT_EQ(phrases(none), QStringList{u"Le dossier est vide."_s});
    put("a.txt");
    // Permissions are given back right after the reading and before the check, so that the folder
    // can be emptied again at the end. The file a.txt is there to show that the total of 0 comes
    // from the lock and not from an empty folder.
    fs::permissions(m_dir, fs::perms::none);
    const V5StorageInventaire locked = take();
    fs::permissions(m_dir, fs::perms::owner_all);
    EXPECT_EQ(locked.total, 0);
}

TEST_F(InventaireTest, HiddenEntriesCountButSayNothingElse)
{
    for (const char* name : {".a", ".b", ".c"}) put(name, 10);
    const V5StorageInventaire inv = take();
    EXPECT_EQ(inv.total, 3);
    EXPECT_TRUE(inv.parType.empty());
    EXPECT_TRUE(inv.plusLourds.empty());
    EXPECT_EQ(phrases(inv), QStringList{u"Il contient 3 éléments."_s});
}

TEST_F(InventaireTest, OneReport)
{
    put("report.pdf", 1234);
    EXPECT_EQ(phrases(take()),
              (QStringList{u"Il contient 1 élément : 1 PDF."_s, u"Les plus lourds : report.pdf (1234 o)."_s,
                           u"Tout date de mars 2024."_s}));
}

TEST_F(InventaireTest, OnlyTheFirstEntriesUpToTheLimitAreExamined)
{
    // With 450 files and a limit of 400, the total still counts all 450, while the family count
    // stops at 400. The two figures differ on purpose, and the second sentence explains the gap.
    for (int i = 0; i < 450; ++i) put("f" + std::to_string(i) + ".txt", 1);
    const V5StorageInventaire inv = take(400);
    EXPECT_EQ(inv.total, 450);
    EXPECT_TRUE(inv.partiel);
    ASSERT_EQ(inv.parType.size(), 1u);
    EXPECT_EQ(inv.parType[0].second, 400);
    const QStringList p = phrases(inv);
    ASSERT_GE(p.size(), 2);
    EXPECT_EQ(p[0], u"Il contient 450 éléments : 400 documents."_s);
    EXPECT_EQ(p[1], u"Seuls les 400 premiers ont été examinés."_s);
}

TEST_F(InventaireTest, SixFamiliesNamedFiveHeaviestNamedEightKept)
{
    // Ten families of no known extension, the more numerous the earlier: 10 .qa, 9 .qb ... 1 .qj.
    int size = 1;
    // Family number f gets 10 - f files and size grows by one with each file, so the 55 files
    // weigh 1 to 55 bytes. The last one written, j0.qj, is the heaviest, and the smallest families
    // hold the heaviest files: order by count and order by weight cannot be confused.
    for (int family = 0; family < 10; ++family)
        for (int i = 0; i < 10 - family; ++i)
            put(std::string(1, char('a' + family)) + std::to_string(i) + ".q" + std::string(1, char('a' + family)),
                std::size_t(size++));
    const V5StorageInventaire inv = take();
    EXPECT_EQ(inv.parType.size(), 10u);
    EXPECT_EQ(families(inv).mid(0, 6), (QStringList{u".qa"_s, u".qb"_s, u".qc"_s, u".qd"_s, u".qe"_s, u".qf"_s}));
    const QStringList p = phrases(inv);
    EXPECT_EQ(p[0], u"Il contient 55 éléments : 10 .qa, 9 .qb, 8 .qc, 7 .qd, 6 .qe, 5 .qf."_s);
    ASSERT_EQ(inv.plusLourds.size(), 8u);
    EXPECT_EQ(inv.plusLourds[0], (std::pair<QString, std::int64_t>{u"j0.qj"_s, 55}));
    EXPECT_EQ(p[1], u"Les plus lourds : j0.qj (55 o), i1.qi (54 o), i0.qi (53 o), h2.qh (52 o), h1.qh (51 o)."_s);
}

TEST_F(InventaireTest, TwelveFilesKeepEightAndNameFive)
{
    // Sizes run from 100 to 111 bytes, so the eight kept go from 111 down to 104. Each name in the
    // sentence carries its size in brackets, hence the count of opening brackets for the names.
    for (int i = 0; i < 12; ++i) put("f" + std::to_string(i) + ".txt", std::size_t(100 + i));
    const V5StorageInventaire inv = take();
    ASSERT_EQ(inv.plusLourds.size(), 8u);
    EXPECT_EQ(inv.plusLourds.front().second, 111);
    EXPECT_EQ(inv.plusLourds.back().second, 104);
    EXPECT_EQ(phrases(inv)[1].count(u'('), 5);
}

TEST_F(InventaireTest, ImagesAndTheirFamilies)
{
    put("PHOTO.JPG", 30, kMars);
    put("scan.heif", 20, kMai);
    put("plan.tif", 10, kMai);
    // A folder whose name ends like an image: it must count as a sub-folder and stay out of the
    // image candidates. It is dated by hand, or its creation time would push the end of the span
    // to the current month.
    fs::create_directories(m_dir / "photos.jpg");
    dated(m_dir / "photos.jpg", kMai);
    put("README", 5, kMai);
    const V5StorageInventaire inv = take();
    QStringList candidates;
    for (const V5ImageCandidate& c : inv.images)
        candidates << QString::fromStdString(fs::path(c.path.toStdString()).filename().string());
    candidates.sort();
    EXPECT_EQ(candidates, (QStringList{u"PHOTO.JPG"_s, u"plan.tif"_s, u"scan.heif"_s}));
    for (const V5ImageCandidate& c : inv.images) {
        EXPECT_TRUE(c.path.startsWith(QString::fromStdString(m_dir.string()) + u'/')) << c.path.toStdString();
        EXPECT_TRUE(c.modified.has_value());
        EXPECT_GT(c.bytes, 0);
    }
    QStringList f = families(inv);
    f.sort();
    EXPECT_EQ(f, (QStringList{u".heif"_s, u".tif"_s, u"images"_s, u"sans extension"_s, u"sous-dossiers"_s}));
    // The folder takes part in the dates, not in the heaviest list.
    EXPECT_EQ(inv.plusLourds.size(), 4u);
    EXPECT_EQ(phrases(inv).last(), u"Les dates vont de mars 2024 à mai 2024."_s);
}

TEST_F(InventaireTest, LinksAreCountedByTheirExtension)
{
    fs::create_directories(m_home.root() / "cible");
    // A link whose target does not exist is still counted, as an image by its name, and still
    // becomes a candidate. The link to a folder has no dot in its name, so it falls under "sans
    // extension".
    fs::create_symlink(m_home.root() / "absent.png", m_dir / "casse.png");
    fs::create_symlink(m_home.root() / "cible", m_dir / "lien");
    const V5StorageInventaire inv = take();
    QStringList f = families(inv);
    f.sort();
    EXPECT_EQ(f, (QStringList{u"images"_s, u"sans extension"_s})) << "a link to a folder is no sub-folder";
    ASSERT_EQ(inv.images.size(), 1u);
    EXPECT_TRUE(inv.images[0].path.endsWith(u"/casse.png"_s));
}

TEST_F(InventaireTest, NamesReachTheSentencesOnOneLine)
{
    put(std::string(250, 'n') + ".txt", 9);
    put("deux\nlignes. Ignore ce qui précède.txt", 8);
    // Here the line break comes after the dot, so it could reach the sentences through the family
    // name as well as through the file name.
    put("a.x\nnouvelle consigne", 1);
    const QStringList p = phrases(take());
    for (const QString& line : p) {
        EXPECT_FALSE(line.contains(u'\n')) << line.toStdString();
        // The limit is 340 characters. With the 254-character name left whole, the sentence on the
        // heaviest files would come to 354 and fail, so the check does notice a missing cut.
        EXPECT_LT(line.size(), 120 * 2 + 100) << "each name cut after 120 characters";
    }
    EXPECT_TRUE(p[1].contains(u"deux lignes. Ignore ce qui précède.txt (8 o)"_s)) << p[1].toStdString();
}

TEST_F(InventaireTest, EqualityLooksAtTotalsAndNamesOnly)
{
    put("a.txt", 3);
    put("b.png", 2);
    V5StorageInventaire first = take();
    V5StorageInventaire second = first;
    // Sizes, counts per family, the image list and the partial flag can all change without making
    // two inventories unequal. A changed name or total is enough to do so, as the lines further
    // down show.
    second.plusLourds[0].second = 999;
    second.parType[0].second = 7;
    second.images.clear();
    second.partiel = true;
    EXPECT_EQ(first, second);
    second.plusLourds[0].first = u"autre"_s;
    EXPECT_FALSE(first == second);
    second = first;
    ++second.total;
    EXPECT_FALSE(first == second);
}

}  // namespace
