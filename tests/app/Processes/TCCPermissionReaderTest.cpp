#include "Processes/TCCPermissionReader.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Result = TCCPermissionReader::Result;

namespace {
QSet<QString> set(std::initializer_list<const char*> names)
{
    QSet<QString> out;
    for (const char* name : names) out.insert(QString::fromUtf8(name));
    return out;
}
}  // namespace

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
