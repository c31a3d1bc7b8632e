/*
 * Checks, on plain nodes without a window, which browse items get a preview, what the preview area
 * holds and which French texts go with it. One test walks a table of names; the other covers a
 * ready image, the texts and the height.
 */
#include "V5GrandApercu.h"

#include <gtest/gtest.h>

namespace {
namespace A = V5GrandApercu;
using Content = A::Content;

struct Case {
    // Its last two flags matter for folders: with only the first set the item is not shown, with
    // both set it is.
    V5BrowseNode node;
    bool shown;
    // UTF-8 bytes, so they go through fromUtf8 before the comparison. Rows that are not shown
    // leave it empty, as it is not read.
    const char* caption;  // when shown
    // What content returns when its second argument, whether an image is ready, is false.
    Content withoutImage;
};

TEST(GrandApercu, WhichItemsArePreviewedAndHow)
{
    // Upper-case endings count like lower-case ones: clip.MOV is a video and photo.PNG gets a
    // loading card.
    const Case cases[] = {
        {{"Documents", "/Users/a/Documents", true, false}, false, "", Content::none},
        {{"Example.app", "/Applications/Example.app", true, true}, true, "L'APERÇU", Content::loading},
        {{"Plugin.bundle", "/Library/Plugin.bundle", true, true}, true, "L'APERÇU", Content::loading},
        {{"clip.MOV", "/Users/a/clip.MOV", false, false}, true, "LA VIDÉO", Content::video},
        {{"notes.txt", "/Users/a/notes.txt", false, false}, false, "", Content::none},
        {{"README", "/Users/a/README", false, false}, false, "", Content::none},
        {{"anim.gif", "/Users/a/anim.gif", false, false}, true, "L'APERÇU", Content::loading},
        {{"Slides.key", "/Users/a/Slides.key", false, false}, true, "L'APERÇU", Content::loading},
        // The name decides, whatever the path ends with.
        {{"movie.mkv", "/Users/a/movie.txt", false, false}, true, "LA VIDÉO", Content::video},
        {{"movie.txt", "/Users/a/movie.mkv", false, false}, false, "", Content::none},
        {{"photo.PNG", "/Users/a/photo", false, false}, true, "L'APERÇU", Content::loading},
        {{"archive.", "/Users/a/archive.", false, false}, false, "", Content::none},
    };
    for (const Case& c : cases) {
        // Puts the item's name in a failure message, since the rows share the same checks.
        SCOPED_TRACE(c.node.name.toStdString());
        EXPECT_EQ(A::estMontrable(c.node), c.shown);
        EXPECT_EQ(A::content(c.node, false), c.withoutImage);
        if (c.shown) { EXPECT_EQ(A::caption(c.node), QString::fromUtf8(c.caption)); }
    }
}

TEST(GrandApercu, PictureOrLoadingCardAndTheirTexts)
{
    const V5BrowseNode photo{"photo.jpg", "/Users/a/photo.jpg", false, false};
    EXPECT_EQ(A::content(photo, true), Content::image);
    EXPECT_EQ(A::content(photo, false), Content::loading);
    EXPECT_EQ(A::loadingText(photo), QString::fromUtf8("Aperçu de photo.jpg"));
    EXPECT_EQ(A::imageAccessibleName(photo), QString::fromUtf8("Aperçu de photo.jpg"));
    const V5BrowseNode clip{"clip.mp4", "/Users/a/clip.mp4", false, false};
    EXPECT_EQ(A::content(clip, true), Content::video);  // a video never shows a still
    EXPECT_EQ(A::videoAccessibleName(clip), QString::fromUtf8("Lecteur vidéo de clip.mp4"));
    EXPECT_EQ(A::areaHeight(300), 278);
}
}  // namespace
