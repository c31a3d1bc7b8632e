/*
 * Checks the rules that decide whether a storage item gets a preview, and which caption, content
 * and texts go with it. Nodes are built in memory and passed to the functions of V5GrandApercu, so
 * no file is read and the paths need not exist. The tables pair a name with its expected result,
 * while the last test follows the choice between picture, loading card and video.
 */
#include "V5GrandApercu.h"

#include <gtest/gtest.h>

namespace {
namespace A = V5GrandApercu;
using Content = A::Content;

// A node as the preview reads it: name, path, folder, package.
V5BrowseNode n(const char* name, const char* path, bool isDirectory, bool bundle)
{
    // The conversion from const char* to QString reads the text as UTF-8. Fields not named here
    // keep their defaults.
    return V5BrowseNode{.name = name, .path = path, .isDirectory = isDirectory, .bundle = bundle};
}

// One expectation per node. The caption is compared only for a node that is shown, so hidden ones
// carry an empty text; withoutImage is the content expected while no picture is available.
struct Case {
    V5BrowseNode node;
    bool shown;
    const char* caption;  // when shown
    Content withoutImage;
};

TEST(GrandApercu, WhichItemsArePreviewedAndHow)
{
    // Being a folder is not enough to be left out: a plain folder is not shown, one flagged as a
    // bundle is. Case does not matter, as clip.MOV counts as a video.
    const Case cases[] = {
        {n("Documents", "/Users/a/Documents", true, false), false, "", Content::none},
        {n("Example.app", "/Applications/Example.app", true, true), true, "L'APERÇU", Content::loading},
        {n("Plugin.bundle", "/Library/Plugin.bundle", true, true), true, "L'APERÇU", Content::loading},
        {n("clip.MOV", "/Users/a/clip.MOV", false, false), true, "LA VIDÉO", Content::video},
        {n("notes.txt", "/Users/a/notes.txt", false, false), false, "", Content::none},
        {n("README", "/Users/a/README", false, false), false, "", Content::none},
        {n("anim.gif", "/Users/a/anim.gif", false, false), true, "L'APERÇU", Content::loading},
        {n("Slides.key", "/Users/a/Slides.key", false, false), true, "L'APERÇU", Content::loading},
        // The name decides, whatever the path ends with.
        {n("movie.mkv", "/Users/a/movie.txt", false, false), true, "LA VIDÉO", Content::video},
        {n("movie.txt", "/Users/a/movie.mkv", false, false), false, "", Content::none},
        {n("photo.PNG", "/Users/a/photo", false, false), true, "L'APERÇU", Content::loading},
        {n("archive.", "/Users/a/archive.", false, false), false, "", Content::none},
        // A name whose only dot opens it is a hidden file without an extension.
        {n(".mp4", "/Users/a/.mp4", false, false), false, "", Content::none},
        {n(".hidden.mp4", "/Users/a/.hidden.mp4", false, false), true, "LA VIDÉO", Content::video},
    };
    for (const Case& c : cases) {
        // Names the row in any failure message, since all rows share the same assertions.
        SCOPED_TRACE(c.node.name.toStdString());
        EXPECT_EQ(A::estMontrable(c.node), c.shown);
        EXPECT_EQ(A::content(c.node, false), c.withoutImage);
        if (c.shown) { EXPECT_EQ(A::caption(c.node), QString::fromUtf8(c.caption)); }
    }
}

TEST(GrandApercu, ExtensionOfAName)
{
    // The text after the last dot, in lower case: "archive.tar.gz" gives "gz". It is empty when
    // there is no dot, when nothing follows the last one, or when the only dot opens the name.
    const std::pair<const char*, const char*> cases[] = {
        {"photo.JPG", "jpg"},     {"archive.tar.gz", "gz"}, {"README", ""}, {".bashrc", ""},
        {".config.json", "json"}, {"archive.", ""},         {"..", ""},     {"Xcode.app", "app"},
    };
    for (const auto& [name, extension] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(A::extension(QString::fromUtf8(name)), QString::fromUtf8(extension));
    }
}

TEST(GrandApercu, PictureOrLoadingCardAndTheirTexts)
{
    const V5BrowseNode photo{.name = "photo.jpg", .path = "/Users/a/photo.jpg"};
    EXPECT_EQ(A::content(photo, true), Content::image);
    // The same node gives two results: the flag alone moves it from the loading card to the
    // picture.
    EXPECT_EQ(A::content(photo, false), Content::loading);
    EXPECT_EQ(A::loadingText(photo), QString::fromUtf8("Aperçu de photo.jpg"));
    EXPECT_EQ(A::imageAccessibleName(photo), QString::fromUtf8("Aperçu de photo.jpg"));
    const V5BrowseNode clip{.name = "clip.mp4", .path = "/Users/a/clip.mp4"};
    EXPECT_EQ(A::content(clip, true), Content::video);  // a video never shows a still
    EXPECT_EQ(A::videoAccessibleName(clip), QString::fromUtf8("Lecteur vidéo de clip.mp4"));
    EXPECT_EQ(A::areaHeight(300), 278);
}
}  // namespace
