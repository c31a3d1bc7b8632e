/*
 * Builds small QML scenes in memory, renders them to images and compares single pixels, fonts and
 * item properties with what the icon, mascot, logo and font code should give. Tests of icons first
 * swap the resolver's environment for a fake one, then create the scene, because the views look up
 * their icons as they load. Pictures can arrive after creation, so tests that need them wait on
 * hasImage() and render again. The resolver environment, the mascot folder and the logo loader are
 * shared by the whole process, and a test that depends on one sets it before use.
 */
#include "Design/AppIconResolver.h"
#include "Design/AppIconViews.h"
#include "Design/Lumeno.h"
#include "Design/LumenoFonts.h"
#include "Design/MascotViews.h"
#include "Design/PublisherLogo.h"
#include "Design/V5/V5Tokens.h"
#include "QmlHarness.h"
#include "V5InlineQml.h"
#include "V5QmlWarnings.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QUrl>

#include <map>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// The resolver sees only `folder`: every path outside it is missing, and every path inside it shows `picture`.
void resolveInside(const QString& folder, const QString& picture)
{
    // Starts from the real environment and replaces four of its functions, so what a test sees
    // does not hang on the applications installed or running on the machine.
    AppIconResolver::Environment environment = AppIconResolver::systemEnvironment();
    environment.runningApplications = [] { return std::vector<RunningApplication>{}; };
    // The one exception to the folder rule is the flatpak path, which gives the tests that look up
    // 'Wide' by name something to find. For other paths the prefix is compared first, so the disk
    // is not asked about anything outside the folder.
    environment.exists = [folder](const QString& path) {
        return path == "/var/lib/flatpak/app/Wide/current/active"_L1 ||
               (path.startsWith(folder) && QFileInfo::exists(path));
    };
    // The path is ignored: any application that is found gets the same picture, and a null
    // `picture` stands for an application without one.
    environment.iconOfPath = [picture](const QString&) -> AppIconResolver::Icon { return picture; };
    environment.search = [](const QString&) { return QStringList(); };
    // Has to run before the scene is created, since a view makes its first lookup while it loads.
    AppIconResolver::Testing::reset(std::move(environment));
}

// Owns the QML tree for as long as a test holds the scene; pointers got through named() die with
// it. The image is a snapshot from creation time and does not follow later changes.
struct Scene {
    std::unique_ptr<QObject> root;
    QImage image;
};

// `items` on a white ground of `width` x `height`, in one appearance.
Scene render(QmlHarness& qml, const QByteArray& items, bool isDark, int width, int height)
{
    Scene scene;
    scene.root = createInline(
        qml, "Rectangle { width: " + QByteArray::number(width) + "; height: " + QByteArray::number(height) +
                 "; color: 'white'; V5Env.v5IsDark: " + (isDark ? "true" : "false") + "\n" + items + "\n}");
    // When the QML does not load, the image stays null, so a test can check the image alone and
    // print qml.errors() as the reason.
    if (scene.root) scene.image = qml.render(scene.root.get());
    return scene;
}

// Takes the colour at a point given in scene units, whatever the pixel ratio of the render. With
// an image 520 wide for a scene of 260 the ratio is 2, and (30, 12) reads pixel (60, 24). At ratio
// 1, 10.5 is cut to pixel 10. `logicalWidth` must be the width the scene was built with, or the
// point lands elsewhere.
QColor at(const QImage& image, int logicalWidth, double x, double y)
{
    const double dpr = double(image.width()) / logicalWidth;
    return image.pixelColor(int(x * dpr), int(y * dpr));
}

// Searches the whole tree below `root`, not `root` itself, and gives null when no object has both
// the name and the type.
template <typename T> T* named(QObject* root, const char* name)
{
    return root->findChild<T*>(QString::fromLatin1(name));
}

// Handles events until exactly `count` pictures below `root` have an image, for at most five
// seconds. The comparison is an equality, so a count lower than the number that load can be missed
// and end in a timeout.
bool waitForPictures(QObject* root, int count)
{
    return QTest::qWaitFor(
        [&] {
            int shown = 0;
            for (auto* picture : root->findChildren<AppIconPicture*>()) shown += picture->hasImage();
            return shown == count;
        },
        5000);
}

// The parameter is the appearance: true for dark, false for light.
class PictureViews : public testing::TestWithParam<bool> {};
}  // namespace

TEST_P(PictureViews, IconsWithoutAPictureShowTheirPlaceholders)
{
    const bool isDark = GetParam();
    QTemporaryDir dir;
    // An empty folder and a null picture: no lookup can give an image, so each view has to fall
    // back on its placeholder.
    resolveInside(dir.path(), QString());
    QmlHarness qml;
    const Scene scene = render(qml, R"(
        V5AppIcon { objectName: 'mail'; x: 10; y: 10; size: 40; source: AppIconLooks.atPath('/usr/share/applications/mail.desktop') }
        V5AppIcon { objectName: 'zsh'; x: 60; y: 10; size: 40; source: AppIconLooks.atPath('/usr/bin/zsh') }
        LumenoAppIcon { objectName: 'lumeno'; x: 110; y: 10; size: 40; name: 'mail' }
        LumenoAppIconAtPath { objectName: 'radius6'; x: 160; y: 10; size: 40; path: '/nowhere'; cornerRadius: 6 }
        LumenoAppIconAtPath { objectName: 'default'; x: 210; y: 10; size: 40; path: '/nowhere' })",
                               isDark, 260, 60);
    ASSERT_FALSE(scene.image.isNull()) << qml.errors().toStdString();
    QObject* root = scene.root.get();
    // Looks for "letter" inside one view at a time, because several views hold a child of that
    // name and a search from the root would not tell them apart.
    const auto letterOf = [&](const char* view) {
        return named<QQuickItem>(root, view)->findChild<QObject*>(u"letter"_s)->property("text").toString();
    };
    EXPECT_EQ(letterOf("mail"), u"M"_s);
    EXPECT_EQ(letterOf("zsh"), u"Z"_s);
    EXPECT_EQ(letterOf("lumeno"), u"M"_s);
    const auto fontOf = [&](const char* view) {
        return named<QQuickItem>(root, view)->findChild<QObject*>(u"letter"_s)->property("font").value<QFont>();
    };
    // QFontInfo tells which font was really matched, so a silent fallback to another family fails
    // here; the weights below are those the views ask for.
    EXPECT_EQ(QFontInfo(fontOf("lumeno")).family(), LumenoFonts::family());
    EXPECT_EQ(fontOf("lumeno").weight(), QFont::Bold);
    EXPECT_EQ(fontOf("mail").weight(), QFont::DemiBold);

    const QImage& image = scene.image;
    const QColor v5Fill = V5Tokens::sunken.resolved(isDark), lumenoFill = Lumeno::sunken.resolved(isDark);
    // The tile spans 10 to 50, so x 30 is its middle and y 12 lies two units under its top edge,
    // clear of both the rounded corners and the letter.
    EXPECT_EQ(at(image, 260, 30, 12), v5Fill);  // the grounds, away from the letters
    EXPECT_EQ(at(image, 260, 130, 12), lumenoFill);
    EXPECT_EQ(at(image, 260, 180, 30), lumenoFill);            // no letter on the path placeholder
    EXPECT_EQ(at(image, 260, 10.5, 10.5), QColor(Qt::white));  // rounded corners
    // Radius 6 against the default 10.4 (0.26 x 40): the small radius reaches closer to the corner.
    EXPECT_EQ(at(image, 260, 160 + 2.5, 10 + 2.5), lumenoFill);
    // Measured from the centre of the corner's arc, the point is 3.5 x 1.41 = 4.9 away for radius
    // 6, inside the tile, but 7.9 x 1.41 = 11.2 away for radius 10.4, outside it. The same offset
    // therefore gives the fill on one tile and the white ground on the other.
    EXPECT_EQ(at(image, 260, 210 + 2.5, 10 + 2.5), QColor(Qt::white));
    // NaN means that no radius was asked for and selects the one in proportion to the size; a
    // number such as 6 is taken as it is.
    const AppIconLook look = AppIconLooks::lumenoAtPath(40, std::nan(""), isDark);
    EXPECT_DOUBLE_EQ(look.radius, 10.4);
    EXPECT_DOUBLE_EQ(AppIconLooks::lumenoAtPath(40, 6, isDark).radius, 6);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST_P(PictureViews, PicturesFitInTheSecondGenerationAndStretchInTheFirst)
{
    const bool isDark = GetParam();
    QTemporaryDir dir;
    QImage wide(64, 32, QImage::Format_ARGB32);
    wide.fill(QColor(255, 0, 0));
    const QString picture = dir.filePath(u"wide.png"_s);
    ASSERT_TRUE(wide.save(picture));
    {
        // Opening the file creates it, and it stays empty: it only has to exist, as its icon comes
        // from the replaced iconOfPath.
        QFile image(dir.filePath(u"Wide.AppImage"_s));
        ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    }
    resolveInside(dir.path(), picture);
    QmlHarness qml;
    const QByteArray bundle = dir.filePath(u"Wide.AppImage"_s).toUtf8();
    // Built without render(), as a snapshot taken at creation could come before the pictures.
    Scene scene;
    scene.root = createInline(qml, "Rectangle { width: 210; height: 60; color: 'white'; V5Env.v5IsDark: " +
                                       QByteArray(isDark ? "true" : "false") +
                                       "\n V5AppIcon { x: 10; y: 10; size: 40; source: AppIconLooks.atPath('" + bundle +
                                       "') }\n LumenoAppIconAtPath { x: 60; y: 10; size: 40; path: '" + bundle +
                                       "' }\n LumenoAppIcon { objectName: 'byName'; x: 110; y: 10; " +
                                       "size: 40; name: 'Wide' }\n V5AppIcon { x: 160; y: 10; size: 40; " +
                                       "source: AppIconLooks.named('Wide') }\n}");
    ASSERT_TRUE(scene.root) << qml.errors().toStdString();
    // All four views, by path and by name, must have their picture before the pixels mean
    // anything.
    ASSERT_TRUE(waitForPictures(scene.root.get(), 4));
    const QImage image = qml.render(scene.root.get());
    const QColor red(255, 0, 0), white(Qt::white);
    EXPECT_EQ(at(image, 210, 30, 30), red);
    // The 64 x 32 picture scaled to a width of 40 is 20 high and covers y 20 to 40, so y 14 is
    // above it while still inside the tile.
    EXPECT_EQ(at(image, 210, 30, 14), white);  // letterboxed: 40 x 20 in the middle of the square
    EXPECT_EQ(at(image, 210, 80, 14), red);    // stretched to the square
    EXPECT_EQ(at(image, 210, 130, 14), red);
    EXPECT_EQ(at(image, 210, 180, 14), white);
    EXPECT_EQ(at(image, 210, 60.5, 10.5), white);  // still clipped to the rounded square
    // The initial has to go once the picture is there, or it would show through or beside it.
    EXPECT_FALSE(named<QQuickItem>(scene.root.get(), "byName")->findChild<QQuickItem*>(u"letter"_s)->isVisible());
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

// Pictures as the theme hands them: an almost white one on the white card gets the tile's edge, a coloured one does
// not; one the renderer cannot draw (an SVG that sets text, as the terminal entries' icons do) shows the initial,
// never a blank square.
TEST_P(PictureViews, APaleIconGetsTheTilesEdgeAndAnUndrawableOneItsInitial)
{
    const bool isDark = GetParam();
    QTemporaryDir dir;
    const auto save = [&](const char* name, QColor colour) {
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(colour);
        const QString file = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(file));
        return file;
    };
    const QString pale = save("pale.png", QColor(0xF6, 0xF6, 0xF4)), red = save("red.png", QColor(200, 30, 30));
    const QString terminal = dir.filePath(u"mini.xterm.svg"_s);
    {
        // The block closes the file at its end, so its content is on disk before a view tries to
        // load it.
        QFile out(terminal);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48">
  <text x="6" y="-20" transform="scale(1,-1)" style="font-size:59.79px">X</text></svg>)svg");
    }
    AppIconResolver::Environment environment = AppIconResolver::systemEnvironment();
    environment.runningApplications = [] { return std::vector<RunningApplication>{}; };
    // Every path is said to exist, so the applications named in the scene need no files; the
    // ending of the path alone decides which picture it gets.
    environment.exists = [](const QString&) { return true; };
    environment.iconOfPath = [&](const QString& path) -> AppIconResolver::Icon {
        if (path.endsWith(u"Pale.AppImage")) return pale;
        if (path.endsWith(u"Red.AppImage")) return red;
        return terminal;
    };
    AppIconResolver::Testing::reset(std::move(environment));
    QmlHarness qml;
    const Scene scene = render(qml, R"(
        V5AppIcon { objectName: 'pale'; x: 10; y: 10; size: 40; source: AppIconLooks.atPath('/home/ada/Applications/Pale.AppImage') }
        V5AppIcon { objectName: 'red'; x: 60; y: 10; size: 40; source: AppIconLooks.atPath('/home/ada/Applications/Red.AppImage') }
        V5AppIcon { objectName: 'xterm'; x: 110; y: 10; size: 40; source: AppIconLooks.atPath('/usr/share/applications/XTerm.desktop') }
        LumenoAppIcon { objectName: 'lumenoPale'; x: 160; y: 10; size: 40; name: 'Pale' })",
                               isDark, 210, 60);
    ASSERT_TRUE(scene.root) << qml.errors().toStdString();
    QObject* root = scene.root.get();
    const auto picture = [&](const char* view) { return named<QQuickItem>(root, view)->findChild<AppIconPicture*>(); };
    // Waits for the two drawable pictures by name instead of counting, since the terminal's icon
    // is expected never to arrive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture("pale")->hasImage() && picture("red")->hasImage(); }, 5000));
    EXPECT_TRUE(picture("pale")->drawsEdge());
    EXPECT_FALSE(picture("red")->drawsEdge());
    // Rendered anew, because the image in `scene` dates from before the wait.
    const QImage image = qml.render(root);
    // Half a pixel in from the left edge, half way down: the edge over the pale picture, the red picture as it is.
    EXPECT_NE(at(image, 210, 10.5, 30), QColor(0xF6, 0xF6, 0xF4));
    EXPECT_EQ(at(image, 210, 60.5, 30), QColor(200, 30, 30));

    // A picture that must not appear cannot be waited for. Emptying the thread pool and then
    // handling the posted events makes sure that a missing image below means a refused one, not
    // one still on its way.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(picture("xterm")->hasImage());
    QObject* letter = named<QQuickItem>(root, "xterm")->findChild<QObject*>(u"letter"_s);
    EXPECT_TRUE(letter->property("visible").toBool());
    EXPECT_EQ(letter->property("text").toString(), u"X"_s);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST_P(PictureViews, MascotsAtTheirSizesAndTheWaitingViews)
{
    const bool isDark = GetParam();
    QmlHarness qml;
    const Scene scene = render(qml, R"(
        AnimatedGIFView { objectName: 'm44'; x: 0; y: 0; name: 'orvanel-animated-dark-44'; size: 44; animates: false }
        AnimatedGIFView { objectName: 'm128'; x: 50; y: 0; size: 128; animates: false
                          name: V5Env.v5IsDark ? 'orvanel-animated-dark-128' : 'orvanel-animated-light-128' }
        AnimatedGIFView { objectName: 'm256'; x: 180; y: 0; size: 256; animates: false
                          name: V5Env.v5IsDark ? 'orvanel-animated-dark-256' : 'orvanel-animated-light-256' }
        AnimatedGIFView { objectName: 'none'; x: 440; y: 0; name: 'orvanel-absent'; size: 30; animates: false }
        OrvanelThinkingIndicator { objectName: 'thinking'; x: 440; y: 40; size: 56 }
        OrvanelLoadingPanel { objectName: 'panel'; x: 0; y: 260; width: 500; caption: 'Capture des connexions réseau…'
                              size: 56; verticalPadding: 28 })",
                               isDark, 500, 420);
    ASSERT_FALSE(scene.image.isNull()) << qml.errors().toStdString();
    QObject* root = scene.root.get();
    for (const char* view : {"m44", "m128", "m256"}) {
        // The view wraps the GIFImageView that does the drawing, so loading and size are checked
        // on that child.
        auto* gif = named<QQuickItem>(root, view)->findChild<GIFImageView*>();
        ASSERT_NE(gif, nullptr) << view;
        EXPECT_TRUE(gif->hasImage()) << view;
        EXPECT_DOUBLE_EQ(gif->width(), gif->size()) << view;
    }
    // The owl's body fills the middle of its square; the corners stay clear.
    EXPECT_NE(at(scene.image, 500, 50 + 64, 80), QColor(Qt::white));
    // The 128 view starts at x 50: 50 + 64 is its middle column, and 50 + 2 with y 2 is just
    // inside its top left corner.
    EXPECT_EQ(at(scene.image, 500, 50 + 2, 2), QColor(Qt::white));
    // An unknown name keeps the space it was given, 30 wide, and leaves it blank: the point (455,
    // 15) is the middle of that square.
    auto* none = named<QQuickItem>(root, "none");
    EXPECT_FALSE(none->findChild<GIFImageView*>()->hasImage());
    EXPECT_DOUBLE_EQ(none->width(), 30);
    EXPECT_EQ(at(scene.image, 500, 455, 15), QColor(Qt::white));

    auto* thinking = named<QQuickItem>(root, "thinking");
    auto* thinkingGif = thinking->findChild<GIFImageView*>();
    ASSERT_NE(thinkingGif, nullptr);
    // An indicator of size 56 uses the 128 picture of the current appearance.
    EXPECT_EQ(thinkingGif->name(), isDark ? u"orvanel-animated-dark-128"_s : u"orvanel-animated-light-128"_s);
    EXPECT_TRUE(thinkingGif->animates());

    auto* panel = named<QQuickItem>(root, "panel");
    auto* indicator = named<QQuickItem>(panel, "indicator");
    auto* caption = named<QQuickItem>(panel, "caption");
    // From the top of the panel: 28 of padding, 56 of indicator, a gap of 10, the caption at 94,
    // then its height and 28 again. Across, the indicator starts at (500 - 56) / 2 = 222 and the
    // caption is centred on 250. mapToItem() gives positions in the panel, whatever items lie
    // between.
    EXPECT_DOUBLE_EQ(indicator->mapToItem(panel, QPointF()).y(), 28);
    EXPECT_DOUBLE_EQ(indicator->mapToItem(panel, QPointF()).x(), (500 - 56) / 2.0);
    EXPECT_DOUBLE_EQ(caption->mapToItem(panel, QPointF()).y(), 28 + 56 + 10);
    EXPECT_DOUBLE_EQ(panel->implicitHeight(), 28 + 56 + 10 + caption->height() + 28);
    EXPECT_DOUBLE_EQ(caption->mapToItem(panel, QPointF()).x() + caption->width() / 2, 250);
    EXPECT_EQ(caption->property("color").value<QColor>(), QColor(0x8A, 0x96, 0xA8));
    EXPECT_EQ(caption->property("font").value<QFont>().weight(), QFont::Medium);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

// Runs each PictureViews test twice and ends the test's name with the appearance in place of a
// bare index.
INSTANTIATE_TEST_SUITE_P(LightAndDark, PictureViews, testing::Bool(),
                         [](const auto& info) { return info.param ? "dark" : "light"; });

TEST(ThinkingIndicator, SpinnerAtHalfSizeWhenTheMascotIsMissing)
{
    QTemporaryDir empty;
    MascotResources::Testing::setFolder(empty.path());
    QmlHarness qml;
    const Scene scene = render(qml, "OrvanelThinkingIndicator { objectName: 'thinking'; size: 22 }", true, 40, 40);
    // Put back before the first ASSERT: a failed ASSERT leaves the test at once, and later tests
    // in the process would go on searching the empty folder.
    MascotResources::Testing::setFolder(QString());
    ASSERT_FALSE(scene.image.isNull()) << qml.errors().toStdString();
    auto* thinking = named<QQuickItem>(scene.root.get(), "thinking");
    EXPECT_DOUBLE_EQ(thinking->width(), 22);
    EXPECT_DOUBLE_EQ(thinking->height(), 22);
    EXPECT_EQ(thinking->findChild<GIFImageView*>(), nullptr);
    auto* spinner = named<QQuickItem>(thinking, "spinner");
    ASSERT_NE(spinner, nullptr);
    // scale() does not change width(), so the size on screen is read by mapping the rectangle. A
    // result of 22 x 22 at scale 0.5 means the spinner is laid out at 44 x 44, and the origin at 0
    // shows that it shrinks into the indicator's corner without an offset.
    EXPECT_DOUBLE_EQ(spinner->scale(), 0.5);
    const QRectF drawn = spinner->mapRectToItem(thinking, QRectF(0, 0, spinner->width(), spinner->height()));
    EXPECT_EQ(drawn, QRectF(0, 0, 22, 22));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(AnimatedGIFView, FilesAreReadOncePerName)
{
    QmlHarness qml;
    const Scene scene = render(
        qml, "AnimatedGIFView { objectName: 'gif'; name: 'orvanel-animated-dark-128'; size: 64; animates: true }", true,
        80, 80);
    ASSERT_FALSE(scene.image.isNull()) << qml.errors().toStdString();
    QObject* view = named<QObject>(scene.root.get(), "gif");
    auto* gif = view->findChild<GIFImageView*>();
    // The counter belongs to the process and the scene has already read its file, so the test
    // compares with this starting value.
    const int reads = MascotResources::filesRead();
    // Neither playing, pausing nor resizing may read the file again; a new name further down costs
    // one read, and the change of `animates` after it none.
    for (const bool animates : {false, true, false}) view->setProperty("animates", animates);
    view->setProperty("size", 48);
    EXPECT_EQ(MascotResources::filesRead(), reads);
    EXPECT_DOUBLE_EQ(gif->width(), 48);
    view->setProperty("name", u"orvanel-animated-dark-256"_s);
    view->setProperty("animates", true);
    EXPECT_EQ(MascotResources::filesRead(), reads + 1);
    EXPECT_EQ(gif->loadedName(), u"orvanel-animated-dark-256"_s);
    // A missing name is tried once and leaves the picture that was there.
    view->setProperty("name", u"orvanel-absent"_s);
    view->setProperty("animates", false);
    // The failed try does not count as a read. loadedName() then gives the missing name although
    // the picture is still that of the previous one, so it tells what was last tried, not what is
    // shown.
    EXPECT_EQ(MascotResources::filesRead(), reads + 1);
    EXPECT_TRUE(gif->hasImage());
    EXPECT_EQ(gif->loadedName(), u"orvanel-absent"_s);
}

TEST(V5AppIcon, ANameAndAPathOfTheSameTextAreTwoLookups)
{
    QTemporaryDir dir;
    resolveInside(dir.path(), QString());
    QmlHarness qml;
    const Scene scene =
        render(qml, "V5AppIcon { objectName: 'icon'; size: 40; source: AppIconLooks.named('Mail') }", true, 40, 40);
    ASSERT_FALSE(scene.image.isNull()) << qml.errors().toStdString();
    QObject* icon = named<QObject>(scene.root.get(), "icon");
    auto* lookup = icon->findChild<AppIconLookup*>();
    EXPECT_EQ(lookup->lookups(), 1);
    // An equal source set again is no new lookup, while the same text as a path is one: the key
    // carries the kind as a prefix, which keeps "name:Mail" and "path:Mail" apart.
    icon->setProperty("source", QVariant::fromValue(AppIconLooks::named(u"Mail"_s)));
    EXPECT_EQ(lookup->lookups(), 1);
    icon->setProperty("source", QVariant::fromValue(AppIconLooks::atPath(u"Mail"_s)));
    EXPECT_EQ(lookup->lookups(), 2);
    EXPECT_EQ(V5AppIconRules::key({true, u"Mail"_s}), u"path:Mail"_s);
    EXPECT_EQ(V5AppIconRules::key({false, u"Mail"_s}), u"name:Mail"_s);
}

TEST(PublisherLogo, TheTenPicturesAreInTheResources)
{
    // The loader reads straight from the path it is given, so image() below returns the bundled
    // file and can be compared with it pixel for pixel.
    PublisherLogo::Testing::reset([](const QString& path) { return QImage(path); });
    for (const auto& [key, name] : PublisherLogo::known()) {
        const QImage picture(u":/PublisherLogos/"_s + name + u".png"_s);
        EXPECT_EQ(picture.size(), QSize(128, 128)) << name.toStdString();
    }
    // Asks by an application's identifier, not by the picture's name, so the mapping from one to
    // the other is covered too.
    const auto logo = PublisherLogo::image(u"io.tailscale.ipn.macsys"_s);
    ASSERT_TRUE(logo);
    EXPECT_EQ(*logo, QImage(u":/PublisherLogos/tailscale.png"_s));
}

TEST(LumenoFonts, TheDisplayFacesAreBundled)
{
    QmlHarness qml;  // installs the program's fonts
    ASSERT_FALSE(LumenoFonts::family().isEmpty());
    for (const QFont::Weight weight : {QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold, QFont::Black}) {
        const QFont face = LumenoFonts::font(Lumeno::bricolagePostScript(weight), 20);
        const QFontInfo info(face);
        EXPECT_EQ(info.family(), LumenoFonts::family()) << weight;
        // The heaviest weight asked for, Black (900), is answered with ExtraBold (800); the other
        // four come back as asked.
        EXPECT_EQ(info.weight(), weight == QFont::Black ? int(QFont::ExtraBold) : int(weight));
    }
}

TEST(PlatformIconProvider, ServesPictureFilesToImages)
{
    QTemporaryDir dir;
    QImage wide(64, 32, QImage::Format_ARGB32);
    wide.fill(QColor(0, 0, 255));
    // The space in the name is there on purpose: the path must survive being encoded in the
    // address and decoded by the provider.
    const QString picture = dir.filePath(u"wide picture.png"_s);
    ASSERT_TRUE(wide.save(picture));
    QmlHarness qml;
    // Slashes are left unencoded, and the path's own first slash separates it from "picture":
    // /tmp/a/wide picture.png becomes picture/tmp/a/wide%20picture.png.
    const QByteArray url = "image://platformicon/picture" + QUrl::toPercentEncoding(picture, "/");
    const Scene scene =
        render(qml,
               "Image { objectName: 'image'; sourceSize.width: 32; source: '" + url +
                   "' }\nImage { objectName: 'missing'; source: 'image://platformicon/picture/nowhere/picture.png' }",
               true, 64, 32);
    ASSERT_TRUE(scene.root) << qml.errors().toStdString();
    QObject* image = named<QObject>(scene.root.get(), "image");
    QObject* missing = named<QObject>(scene.root.get(), "missing");
    ASSERT_TRUE(QTest::qWaitFor([&] { return image->property("status").toInt() == 1; }, 5000));  // Image.Ready
    // Only the width is asked for, 32 of 64, so the height follows at half of 32.
    EXPECT_EQ(image->property("implicitWidth").toReal(), 32);  // decoded at the asked size, keeping its shape
    EXPECT_EQ(image->property("implicitHeight").toReal(), 16);
    ASSERT_TRUE(QTest::qWaitFor([&] { return missing->property("status").toInt() == 3; }, 5000));  // Image.Error
}

TEST(AnimationLoops, RestsOnTheFirstFrameAfterAFewLoopsAndStartsOverWhenRestarted)
{
    // Frames as a three-frame picture shows them once playing (the first frame is shown before it plays).
    const int frames[] = {1, 2, 0, 1, 2, 0, 1, 2, 0, 1};
    AnimationLoops loops;
    std::vector<int> restsAt;
    // The zeros stand at positions 2, 5 and 8. The first two end a loop and let it play on, the
    // third says to rest, and the frame at position 9 does not say so again.
    for (std::size_t i = 0; i < std::size(frames); ++i)
        if (loops.restsAt(frames[i])) restsAt.push_back(int(i));
    EXPECT_EQ(restsAt, (std::vector<int>{8})) << "back at the first frame after three whole loops";
    loops.restart();
    // After restart() the count begins at nothing, so it takes three returns to the first frame
    // again; frames in between are not needed for a return to count.
    EXPECT_FALSE(loops.restsAt(0));
    EXPECT_FALSE(loops.restsAt(0));
    EXPECT_TRUE(loops.restsAt(0));
}

// --- Pictures drawn under the application's default font.

namespace {
// The letter as a drawing tool writes it: sized on the inner span, or on the text itself.
QByteArray letterPicture(bool sizedOnTheSpan)
{
    // Both variants hold the same letter, colour and place; the size alone moves between the outer
    // text and the inner span, so a difference in the drawing comes from where it is written.
    const QByteArray size = "font-size:40px";
    return "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48' viewBox='0 0 48 48'>"
           "<text x='4' y='42' style='font-family:Lato;fill:#d02020" +
           (sizedOnTheSpan ? QByteArray() : ";" + size) + "'><tspan style='" + (sizedOnTheSpan ? size : QByteArray()) +
           "'>T</tspan></text></svg>";
}

// Counts the pixels more than half opaque, which leaves out the faint rim of antialiasing. A null
// image has no rows and gives 0.
int inkedPixels(const QImage& image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 128;
    return inked;
}
}  // namespace

TEST(PicturesUnderTheApplicationFont, TextSizedOnAnInnerSpanIsDrawnAsTextSizedOnItself)
{
    const QmlHarness qml;  // the application's fonts, and the warnings kept
    QTemporaryDir folder;
    std::map<bool, QImage> images;
    for (const bool onTheSpan : {false, true}) {
        const QString path = folder.filePath(onTheSpan ? u"span.svg"_s : u"text.svg"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(letterPicture(onTheSpan));
        // Closed before the picture is read back, since written bytes may still sit in the file's
        // buffer.
        file.close();
        images[onTheSpan] = QImage(path).convertToFormat(QImage::Format_ARGB32);
    }
    ASSERT_FALSE(images[false].isNull());
    // The limit is 2304 / 20 = 115 pixels in whole numbers. Without it, two pictures that both
    // came out blank would pass the comparison below.
    EXPECT_GT(inkedPixels(images[false]), 48 * 48 / 20);  // the letter itself, not a speck
    // Compares the amount of ink, not its position: a span whose size was ignored would draw the
    // letter at another size and change the count.
    EXPECT_EQ(inkedPixels(images[true]), inkedPixels(images[false]));
    EXPECT_EQ(v5QmlWarnings(qml), QStringList());
}
