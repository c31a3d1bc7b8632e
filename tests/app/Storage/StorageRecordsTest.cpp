/*
 * Pins down the storage records as values: their raw names and French texts, their equality and
 * identity, how a content type becomes a file kind, and their strict JSON form. The tests share no
 * state and can run in any order. Tables of cases drive the label and classification checks, and
 * the name of the row goes into the failure message. Two threads run through the JSON and raw-name
 * tests: text must match exactly to be read, and anything else gives nullopt rather than a guess.
 */
#include "Storage/StorageRecords.h"

#include "Json/Json.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

TEST(StorageCategoryKind, LabelsAndCriteriaAreExact)
{
    // The criterion is a pointer so that nullptr can mean a category without one, as for the
    // trash.
    struct Row {
        const char* raw;
        const char16_t* label;
        const char16_t* criterion;
    };
    // Rows follow the order of allCases, since the loop pairs them by index. A category added in
    // the middle of the enumeration list needs its row at the same place, or each later row is
    // compared with the wrong kind.
    const Row rows[] = {
        {"appCaches", u"Caches applicatifs", u"Caches que les applications recréent d'elles-mêmes au besoin."},
        {"browserCaches", u"Caches navigateurs", u"Caches que les applications recréent d'elles-mêmes au besoin."},
        {"tempFiles", u"Fichiers temporaires", u"Fichiers temporaires laissés par le système et les applications."},
        {"systemLogs", u"Logs système", u"Journaux d'exécution du système et des applications."},
        {"largeFiles", u"Fichiers lourds", u"Fichiers de votre dossier personnel de plus de 100 Mo."},
        {"downloads", u"Téléchargements", u"Tout ce qui se trouve dans votre dossier Téléchargements."},
        {"oldFiles", u"Fichiers anciens",
         u"Fichiers de votre dossier personnel modifiés il y a plus d'un an, les 500 plus lourds."},
        {"duplicates", u"Doublons",
         u"Fichiers de plus de 4 Ko de votre dossier personnel, confirmés identiques sur leur contenu ENTIER. "
         u"Les dossiers gérés par un outil \u2014 node_modules, Pods, caches, dépôts Git \u2014 sont laissés de "
         u"côté : un fichier y est en double parce que l'outil en a besoin."},
        {"trash", u"Corbeille", nullptr},
        {"xcoDerivedData", u"Caches des IDE",
         u"Caches et index des IDE (JetBrains, Android Studio, Gradle). Ils se refabriquent au prochain build."},
        {"nodeModules", u"node_modules",
         u"Dossiers `node_modules` de vos projets. Ils se reconstruisent avec une installation de paquets."},
        {"dockerImages", u"Images Docker", u"Images et volumes que Docker déclare inutilisés."},
        {"iosBackups", u"Sauvegardes iOS", u"Sauvegardes d'iPhone et d'iPad faites sur cet ordinateur."},
        {"mailAttachments", u"Pièces jointes Mail",
         u"Pièces jointes téléchargées par Mail. Elles restent sur le serveur."},
    };
    // Must stop the test on a mismatch: the loop below uses the row index in allCases and would
    // run past its end if there were more rows than kinds.
    ASSERT_EQ(std::size(rows), StorageCategoryKinds::allCases.size());
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const StorageCategoryKind kind = StorageCategoryKinds::allCases[i];
        EXPECT_EQ(toString(kind), rows[i].raw);
        EXPECT_EQ(storageCategoryKindFromString(rows[i].raw), kind);
        EXPECT_EQ(displayName(kind), QString::fromUtf16(rows[i].label)) << rows[i].raw;
        const auto sentence = criterion(kind);
        if (rows[i].criterion == nullptr) {
            EXPECT_EQ(sentence, std::nullopt);
        } else {
            // ASSERT because the next line dereferences the optional.
            ASSERT_TRUE(sentence) << rows[i].raw;
            EXPECT_EQ(*sentence, QString::fromUtf16(rows[i].criterion)) << rows[i].raw;
            // The equality above would pass if a curly apostrophe were pasted into both the code
            // and this table; this check would still fail.
            EXPECT_FALSE(sentence->contains(QChar(0x2019))) << "plain apostrophes only";
        }
    }
}

TEST(StorageCategoryKind, RawValuesAreCaseSensitive)
{
    EXPECT_EQ(storageCategoryKindFromString("trash"), StorageCategoryKind::trash);
    // Nothing is trimmed or folded: "trash " with its trailing space is refused. "node_modules" is
    // the label shown to the user, while the raw value is "nodeModules".
    for (const char* text : {"Trash", "TRASH", "trash ", "", "node_modules", "nodemodules"})
        EXPECT_EQ(storageCategoryKindFromString(text), std::nullopt) << text;
    EXPECT_EQ(storageFileKindFromString("folder"), StorageFileKind::folder);
    EXPECT_EQ(storageFileKindFromString("Folder"), std::nullopt);
}

TEST(StorageRecords, FreshCategoryAndStates)
{
    const StorageCategory fresh = StorageCategory::fresh(StorageCategoryKind::downloads);
    EXPECT_EQ(fresh.id(), StorageCategoryKind::downloads);
    // A size not yet known is nullopt, which stays distinct from a category measured at 0 bytes.
    EXPECT_EQ(fresh.sizeBytes, std::nullopt);
    EXPECT_TRUE(fresh.items.empty());
    EXPECT_EQ(fresh.state, ScanState::idle());
    // Two error states are equal only when their messages are, so a change of message counts as a
    // change of state.
    EXPECT_EQ(ScanState::error(QStringLiteral("Accès refusé")), ScanState::error(QStringLiteral("Accès refusé")));
    EXPECT_NE(ScanState::error(QStringLiteral("Accès refusé")), ScanState::error(QStringLiteral("Disque plein")));
    EXPECT_NE(ScanState::done(), ScanState::hidden());
}

TEST(StorageRecords, ItemsBuiltForOnePathAreDifferentItems)
{
    // Both items have the same path and size, and neither sets an id. Each one gets its own when
    // it is built, so the path cannot serve as the identity of an item.
    const StorageItem a{.url = "/home/u/Téléchargements/a.zip", .sizeBytes = 10};
    const StorageItem b{.url = "/home/u/Téléchargements/a.zip", .sizeBytes = 10};
    EXPECT_NE(a.id, b.id);
    EXPECT_FALSE(a.id.isNull());
    const StorageItem copy = a;
    EXPECT_EQ(copy.id, a.id);  // a copy is the same item
}

// Ids are random UUIDs as any tool reads them, all different, including ids made on several threads at once.
TEST(StorageRecords, ItemIdsAreDistinctRandomUuids)
{
    constexpr int kPerThread = 20'000;
    // One list per thread, all in place before the first thread starts. Each thread appends to its
    // own list, so no lock is needed, and the outer vector never grows while the threads hold
    // references into it.
    std::vector<std::vector<QUuid>> made(4);
    std::vector<std::thread> threads;
    for (std::vector<QUuid>& ids : made)
        threads.emplace_back([&ids] {
            for (int i = 0; i < kPerThread; ++i) ids.push_back(StorageItem{}.id);
        });
    // Joining comes before reading: the lists may still be growing until then.
    for (std::thread& thread : threads) thread.join();
    std::set<QUuid> distinct;
    for (const std::vector<QUuid>& ids : made) {
        for (const QUuid& id : ids) {
            EXPECT_EQ(id.version(), QUuid::Random);
            EXPECT_EQ(id.variant(), QUuid::DCE);
            distinct.insert(id);
        }
    }
    // A set drops duplicates, so one repeated id among the 4 × 20,000 would leave 79,999 here
    // instead of 80,000.
    EXPECT_EQ(distinct.size(), made.size() * kPerThread);
}

TEST(StorageTrashReceipt, EqualityAndNone)
{
    EXPECT_EQ(StorageTrashReceipt::none(),
              (StorageTrashReceipt{.moves = {}, .failed = 0, .bytes = 0, .reversible = false, .supprimes = 0}));
    EXPECT_NE(StorageTrashReceipt::none(), StorageTrashReceipt{.reversible = true});
    // The counters left out, failed and supprimes, take their defaults.
    const StorageTrashReceipt one{.moves = {{"/h/a", "/h/.local/share/Trash/files/a"}}, .bytes = 5, .reversible = true};
    StorageTrashReceipt renamed = one;
    // Only the place in the trash changes, while the original path, the size and the flag stay.
    // The receipts must still differ, so equality has to look inside each move.
    renamed.moves[0].inTrash = "/h/.local/share/Trash/files/a.2";
    EXPECT_NE(one, renamed);
    EXPECT_EQ(one, StorageTrashReceipt(one));
}

TEST(StorageFileKind, ClassifiesByContentType)
{
    struct Case {
        const char* name;
        // nullopt means no type is known; the directory flag then decides alone between folder and
        // data.
        std::optional<const char*> type;
        bool isDirectory;
        StorageFileKind kind;
    };
    // Several types belong to more than one family, and the rows fix which one wins. A shell
    // script is also plain text but counts as code, an SVG is XML but counts as an image, and a
    // spreadsheet is a zip inside but counts as a document, whereas a Java archive stays an
    // archive. A package that is neither an application nor a document is data, not a folder.
    const Case cases[] = {
        {"folder without type", std::nullopt, true, StorageFileKind::folder},
        {"plain folder", "inode/directory", true, StorageFileKind::folder},
        {"application bundle", "inode/x-application-bundle", true, StorageFileKind::application},
        {"other package", "inode/x-package", true, StorageFileKind::data},
        {"document package", "inode/x-document-package", true, StorageFileKind::document},
        {"file without type", std::nullopt, false, StorageFileKind::data},
        {"unknown type", "application/octet-stream", false, StorageFileKind::data},
        {"disk image", "application/x-cd-image", false, StorageFileKind::archive},
        {"apple disk image", "application/x-apple-diskimage", false, StorageFileKind::archive},
        {"shell script", "application/x-shellscript", false, StorageFileKind::code},
        {"python", "text/x-python3", false, StorageFileKind::code},
        {"plain text", "text/plain", false, StorageFileKind::document},
        {"json is text", "application/json", false, StorageFileKind::document},
        {"pdf", "application/pdf", false, StorageFileKind::document},
        {"spreadsheet in a zip", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", false,
         StorageFileKind::document},
        {"compressed tar", "application/x-compressed-tar", false, StorageFileKind::archive},
        {"java archive", "application/x-java-archive", false, StorageFileKind::archive},
        {"svg image", "image/svg+xml", false, StorageFileKind::image},
        {"video", "video/x-matroska", false, StorageFileKind::video},
        {"audio", "audio/flac", false, StorageFileKind::audio},
        {"appimage", "application/vnd.appimage", false, StorageFileKind::application},
    };
    for (const Case& c : cases) {
        // Keeps a missing type missing: turning nullptr or an empty text into a QString would test
        // a different input.
        const std::optional<QString> type =
            c.type ? std::optional<QString>(QString::fromLatin1(*c.type)) : std::optional<QString>();
        EXPECT_EQ(StorageFileKinds::of(type, c.isDirectory), c.kind) << c.name;
    }
}

TEST(StorageFileKind, ClassifiesAnEntryByItsName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path root = dir.path().toStdString();
    // Creates both levels at once. The outer folder is an application by its .app ending, and the
    // inner one, although inside it, remains an ordinary folder.
    std::filesystem::create_directories(root / "Lecteur.app/Contents");
    std::ofstream(root / "install.sh") << "#!/bin/sh\n";
    EXPECT_EQ(StorageFileKinds::of(root / "Lecteur.app", true), StorageFileKind::application);
    EXPECT_EQ(StorageFileKinds::of(root / "Lecteur.app/Contents", true), StorageFileKind::folder);
    EXPECT_EQ(StorageFileKinds::of(root / "install.sh", false), StorageFileKind::code);
    EXPECT_EQ(StorageFileKinds::of(root / "missing.txt", false), StorageFileKind::data);  // no readable type
    // With nothing on disk to look at, the directory flag passed by the caller settles the kind.
    EXPECT_EQ(StorageFileKinds::of(root / "missing-folder", true), StorageFileKind::folder);
}

TEST(StorageKindTally, JsonRoundTripsAndFailsWhole)
{
    // The first size is 2^53 + 1, the smallest positive whole number a double cannot hold. If the
    // JSON code went through a double, it would come back as 9007199254740992 and the comparison
    // would fail.
    const std::vector<StorageKindTally> tallies = {{StorageFileKind::video, 9'007'199'254'740'993, 3},
                                                   {StorageFileKind::folder, 0, 0}};
    const auto text = StrictJson::encode(tallies);
    ASSERT_TRUE(text);
    // Compared as text, so the order of the keys and the absence of spaces are part of what is
    // fixed.
    EXPECT_EQ(*text, R"([{"kind":"video","bytes":9007199254740993,"count":3},{"kind":"folder","bytes":0,"count":0}])");
    EXPECT_EQ(StrictJson::decode<std::vector<StorageKindTally>>(*text), tallies);
    // Reading, unlike writing, does not depend on key order.
    EXPECT_EQ(StrictJson::decode<StorageKindTally>(R"({"count":1,"bytes":2,"kind":"code"})"),
              (StorageKindTally{StorageFileKind::code, 2, 1}));

    // In turn: an unknown kind, a known kind in the wrong case, a missing count, and a fraction
    // where a whole number is needed.
    for (const char* bad : {R"({"kind":"videos","bytes":1,"count":1})", R"({"kind":"Video","bytes":1,"count":1})",
                            R"({"kind":"video","bytes":1})", R"({"kind":"video","bytes":1.5,"count":1})"})
        EXPECT_EQ(StrictJson::decode<StorageKindTally>(bad), std::nullopt) << bad;
    // The first element is valid, yet the unknown kind in the second voids the whole list: no
    // shortened list is returned, so a caller cannot take partial totals for complete ones.
    EXPECT_EQ(StrictJson::decode<std::vector<StorageKindTally>>(
                  R"([{"kind":"video","bytes":1,"count":1},{"kind":"sound","bytes":1,"count":1}])"),
              std::nullopt);
}

TEST(StorageFamilyPart, JsonRoundTripsAndNeedsEveryField)
{
    const StorageFamilyPart part{.name = "Musique", .bytes = 123, .path = "/home/u/Musique", .isDirectory = true};
    const auto text = StrictJson::encode(part);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, R"({"name":"Musique","bytes":123,"path":"/home/u/Musique","isDirectory":true})");
    EXPECT_EQ(StrictJson::decode<StorageFamilyPart>(*text), part);
    // The path is the identity, so two parts named alike in different folders stay distinct.
    EXPECT_EQ(part.id(), "/home/u/Musique");
    // A missing isDirectory is refused and does not quietly become false.
    EXPECT_EQ(StrictJson::decode<StorageFamilyPart>(R"({"name":"Musique","bytes":123,"path":"/home/u/Musique"})"),
              std::nullopt);
    // The text "true" is not converted to a boolean.
    EXPECT_EQ(StrictJson::decode<StorageFamilyPart>(
                  R"({"name":"Musique","bytes":123,"path":"/home/u/Musique","isDirectory":"true"})"),
              std::nullopt);
}
