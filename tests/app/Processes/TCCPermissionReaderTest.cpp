#include "Database/SqlConnection.h"
#include "Processes/TCCPermissionReader.h"
#include "TempHome.h"
#include "HeldByFilePermissions.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace Qt::StringLiterals;
using Result = TCCPermissionReader::Result;

namespace {
constexpr const char* kAccessTable =
    "CREATE TABLE access (service TEXT NOT NULL, client TEXT, client_type INTEGER, auth_value INTEGER NOT NULL, "
    "auth_reason INTEGER, last_modified INTEGER);";

// Writes a privacy database with `sql` run after creation, where the reader looks for it.
std::filesystem::path writeDatabase(const TempHome& home, const std::string& sql)
{
    const std::filesystem::path path = TCCPermissionReader(home.home()).databasePath();
    std::filesystem::create_directories(path.parent_path());
    Connection db = Connection::open(path, OpenMode::readWriteCreate, std::chrono::milliseconds(0));
    db.exec(sql);
    return path;
}

std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QSet<QString> set(std::initializer_list<const char*> names)
{
    QSet<QString> out;
    for (const char* name : names) out.insert(QString::fromUtf8(name));
    return out;
}
}  // namespace

TEST(TCCPermissionReader, ReadsAllowedClientsPerServiceAndWritesNothing)
{
    TempHome home;
    const auto path = writeDatabase(home, std::string(kAccessTable) + R"(
        INSERT INTO access (service, client, client_type, auth_value) VALUES
            ('kTCCServiceMicrophone', 'com.example.both', 0, 2),
            ('kTCCServiceCamera', 'com.example.both', 0, 2),
            ('kTCCServiceMicrophone', 'com.example.denied', 0, 0),
            ('kTCCServiceMicrophone', 'com.example.limited', 0, 3),
            ('kTCCServiceCamera', 'com.example.twice', 0, 2),
            ('kTCCServiceCamera', 'com.example.twice', 1, 2),
            ('kTCCServiceCamera', NULL, 0, 2),
            ('kTCCServiceScreenCapture', 'com.example.screen', 0, 2);)");
    const std::string before = bytesOf(path);
    const auto modified = std::filesystem::last_write_time(path);

    const Result result = TCCPermissionReader(home.home()).read();
    EXPECT_TRUE(result.isReadable);
    EXPECT_EQ(result.micGranted, set({"com.example.both"}));
    EXPECT_EQ(result.cameraGranted, set({"com.example.both", "com.example.twice"}));

    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(std::filesystem::last_write_time(path), modified);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"TCC.db"});  // no journal or lock file left behind
}

// A database that opens but does not answer: each service reads as nothing granted, the grants still readable.
struct OpenedCase {
    const char* name;
    std::string sql;
    QSet<QString> camera;
};
class OpenedDatabase : public testing::TestWithParam<OpenedCase> {};
TEST_P(OpenedDatabase, GivesEmptySetsButStaysReadable)
{
    TempHome home;
    writeDatabase(home, GetParam().sql);
    const Result result = TCCPermissionReader(home.home()).read();
    EXPECT_TRUE(result.isReadable);
    EXPECT_TRUE(result.micGranted.isEmpty());
    EXPECT_EQ(result.cameraGranted, GetParam().camera);
}
INSTANTIATE_TEST_SUITE_P(
    Schemas, OpenedDatabase,
    testing::Values(
        OpenedCase{"no_microphone_rows",
                   std::string(kAccessTable) +
                       "INSERT INTO access (service, client, auth_value) VALUES ('kTCCServiceCamera', 'cam.app', 2);",
                   set({"cam.app"})},
        OpenedCase{"no_access_table", "CREATE TABLE other (client TEXT, service TEXT, auth_value INTEGER);", {}},
        OpenedCase{"access_without_auth_value",
                   "CREATE TABLE access (service TEXT, client TEXT, allowed INTEGER);"
                   "INSERT INTO access VALUES ('kTCCServiceCamera', 'cam.app', 1);",
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TCCPermissionReader, ALockedDatabaseGivesEmptySetsAtOnce)
{
    TempHome home;
    const auto path =
        writeDatabase(home, std::string(kAccessTable) + "INSERT INTO access (service, client, auth_value) VALUES "
                                                        "('kTCCServiceMicrophone', 'mic.app', 2);");
    Connection owner = Connection::open(path, OpenMode::readWrite, std::chrono::milliseconds(0));
    owner.exec("BEGIN EXCLUSIVE;");
    const Result locked = TCCPermissionReader(home.home()).read();
    EXPECT_TRUE(locked.isReadable);
    EXPECT_TRUE(locked.micGranted.isEmpty());
    EXPECT_TRUE(locked.cameraGranted.isEmpty());
    owner.exec("COMMIT;");
    EXPECT_EQ(TCCPermissionReader(home.home()).read().micGranted, set({"mic.app"}));
}

TEST(TCCPermissionReader, AMissingDatabaseIsUnavailableNotEmpty)
{
    TempHome home;
    EXPECT_EQ(TCCPermissionReader(home.home()).read(), Result::unavailable());  // this system has no such file
    EXPECT_FALSE(std::filesystem::exists(TCCPermissionReader(home.home()).databasePath()));  // nor creates one
    EXPECT_FALSE(Result::unavailable().isReadable);
}

TEST(TCCPermissionReader, ADatabaseWithoutReadPermissionIsUnavailable)
{
    RUN_HELD_BY_FILE_PERMISSIONS();
    TempHome home;
    const auto path = writeDatabase(home, kAccessTable);
    std::filesystem::permissions(path, std::filesystem::perms::none);
    EXPECT_EQ(TCCPermissionReader(home.home()).read(), Result::unavailable());
}

// This system's grants: the portal store's answers for the microphone and the camera.
TEST(TCCPermissionReader, ThePortalStoresYesAnswersAreTheGrants)
{
    using Permission = PermissionStore::Permission;
    const PermissionStore::Resource mic{u"devices"_s, u"microphone"_s};
    const PermissionStore::Resource camera{u"devices"_s, u"camera"_s};
    const PermissionStore::Resource speakers{u"devices"_s, u"speakers"_s};
    const std::vector<Permission> answers{
        {mic, u"org.gnome.Cheese"_s, {u"yes"_s}},
        {mic, u"com.discordapp.Discord"_s, {u"no"_s}},
        {mic, u"us.zoom.Zoom"_s, {u"yes"_s}},
        {mic, u""_s, {u"yes"_s}},  // a program outside any sandbox: no client
        {camera, u"org.gnome.Cheese"_s, {u"yes"_s}},
        {camera, u"us.zoom.Zoom"_s, {u"ask"_s}},
        {camera, u"com.example.Empty"_s, {}},
        {speakers, u"org.example.Player"_s, {u"yes"_s}},
    };
    const Result result = TCCPermissionReader::fromPermissions(answers);
    EXPECT_TRUE(result.isReadable);
    EXPECT_EQ(result.micGranted, set({"org.gnome.Cheese", "us.zoom.Zoom"}));
    EXPECT_EQ(result.cameraGranted, set({"org.gnome.Cheese"}));

    // A store that holds nothing is read and grants nothing; one that does not answer is unreadable.
    EXPECT_EQ(TCCPermissionReader::fromPermissions(std::vector<Permission>{}), (Result{.isReadable = true}));
    EXPECT_EQ(TCCPermissionReader::fromPermissions(std::nullopt), Result::unavailable());
    EXPECT_EQ(TCCPermissionReader::storeResources(), (std::vector<PermissionStore::Resource>{mic, camera}));
}
