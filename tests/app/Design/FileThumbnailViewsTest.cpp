/*
 * Renders V5FileThumbnail in a 64 by 64 scene and checks which of three things it shows: the
 * generated thumbnail, the file's icon, or a bare square. SetUp points the icon and thumbnail
 * resolvers, whose state is shared by the views, at fixture files and a local queue. Rendering a
 * view asks for a generation, and that work waits in the queue until finishAll runs it, so a test
 * can check the view both before and after the answer. Both tests run in light and in dark.
 */
#include "Design/AppIconResolver.h"
#include "Design/FileThumbnailResolver.h"
#include "Design/FileThumbnailViews.h"
#include "QmlHarness.h"
#include "ThumbnailFixtures.h"
#include "V5InlineQml.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
namespace R = FileThumbnailResolver;

// Generations run by hand; every existing path inside the fixture folder has a workspace icon.
class ThumbnailView : public testing::TestWithParam<bool> {
protected:
    QTemporaryDir dir;
    // Work handed over by the resolver's start hook, in the order it was asked for. Nothing in it
    // runs until finishAll.
    std::vector<std::function<void()>> queued;
    QString iconFile;

    void SetUp() override
    {
        iconFile = dir.filePath("icon.png");
        QImage icon(16, 16, QImage::Format_RGB32);
        icon.fill(Qt::green);
        ASSERT_TRUE(icon.save(iconFile));
        ASSERT_TRUE(ThumbnailFixtures::halves(200, 200).save(dir.filePath("photo.png")));
        QFile text(dir.filePath("notes.txt"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("plain");
        text.close();

        AppIconResolver::Environment icons = AppIconResolver::systemEnvironment();
        icons.runningApplications = [] { return std::vector<RunningApplication>{}; };
        icons.exists = [](const QString& path) { return QFileInfo::exists(path); };
        // The same icon answers for each path, so the tests don't depend on the icons of the
        // machine they run on.
        icons.iconOfPath = [this](const QString&) -> AppIconResolver::Icon { return iconFile; };
        icons.search = [](const QString&) { return QStringList(); };
        AppIconResolver::Testing::reset(std::move(icons));

        R::Environment environment = R::systemEnvironment();
        environment.start = [this](std::function<void()> work) { queued.push_back(std::move(work)); };
        R::Testing::reset(environment);
    }
    void finishAll()
    {
        // The queue is moved out first: work that starts another generation then appends to the
        // member, not to the vector being looped over. A moved-from vector has no guaranteed
        // content, hence the clear.
        auto works = std::move(queued);
        queued.clear();
        for (auto& work : works) work();
        // Delivers the events the work posted to this thread, so callers can check the views
        // straight after.
        QCoreApplication::sendPostedEvents();
    }
    // The path is pasted into a single-quoted QML string, so it must hold no quote or backslash.
    // The test parameter picks the appearance: true is dark.
    std::unique_ptr<QObject> view(QmlHarness& qml, const QString& path)
    {
        return createInline(qml, "Rectangle { width: 64; height: 64; color: 'white'; V5Env.v5IsDark: " +
                                     QByteArray(GetParam() ? "true" : "false") +
                                     "\n V5FileThumbnail { side: 64; path: '" + path.toUtf8() + "' } }");
    }
};

// Searches the descendants of root, not root itself, and returns null when none has both the type
// and the name.
template <typename T> T* named(QObject* root, const char* name)
{
    return root->findChild<T*>(QString::fromLatin1(name));
}

TEST_P(ThumbnailView, ThumbnailIconOrBareSquareWithAOneDevicePixelBorder)
{
    QmlHarness qml;
    auto photo = view(qml, dir.filePath("photo.png"));
    ASSERT_TRUE(photo) << qml.errors().toStdString();
    QImage image = qml.render(photo.get());
    // The scene is 64 units wide, so an image 128 pixels wide means a ratio of 2 and an expected
    // border of 0.5 units.
    const double dpr = double(image.width()) / 64;
    auto* thumbnail = named<FileThumbnailPicture>(photo.get(), "thumbnail");
    ASSERT_TRUE(thumbnail);
    // Rendering has asked for the picture, but its work is still in the queue: one key in flight
    // and no image.
    EXPECT_FALSE(thumbnail->hasImage());
    EXPECT_EQ(R::inFlight().size(), 1);
    finishAll();
    EXPECT_TRUE(thumbnail->hasImage());
    EXPECT_EQ(thumbnail->image().width(), qCeil(64 * R::screenScale()));
    EXPECT_DOUBLE_EQ(
        named<QQuickItem>(photo.get(), "border")->property("border").value<QObject*>()->property("width").toDouble(),
        1.0 / dpr);

    // A file without a thumbnail: its icon inset by 4, and asked again the next time it comes on screen.
    auto notes = view(qml, dir.filePath("notes.txt"));
    qml.render(notes.get());
    finishAll();
    EXPECT_FALSE(named<FileThumbnailPicture>(notes.get(), "thumbnail")->hasImage());
    auto* icon = named<QQuickItem>(notes.get(), "icon");
    // The icon may become visible after finishAll returns, so this polls for up to 5 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return icon->isVisible(); }, 5000));
    // An inset of 4 on both sides of 64 leaves 56.
    EXPECT_EQ(icon->width(), 56);
    EXPECT_EQ(icon->x(), 4);
    // The count is compared before and after a second view of the same file: one more start shows
    // that a generation without a thumbnail is not remembered as a final answer.
    const int before = R::Testing::generationsStarted();
    auto again = view(qml, dir.filePath("notes.txt"));
    qml.render(again.get());
    EXPECT_EQ(R::Testing::generationsStarted(), before + 1);
    finishAll();

    // Nothing at the path: no generation, no icon, the sunken square.
    auto missing = view(qml, dir.filePath("gone.png"));
    image = qml.render(missing.get());
    // This relies on the finishAll just above having drained the queue; work left from the earlier
    // view would make it fail.
    EXPECT_TRUE(queued.empty());
    EXPECT_FALSE(named<QQuickItem>(missing.get(), "icon")->isVisible());
    EXPECT_EQ(image.pixelColor(int(32 * dpr), int(32 * dpr)), QColor(GetParam() ? 0x0E1116 : 0xDEDDD7));
}

TEST_P(ThumbnailView, TwoViewsAtOnceAndAPathChange)
{
    QmlHarness qml;
    auto first = view(qml, dir.filePath("photo.png"));
    auto second = view(qml, dir.filePath("photo.png"));
    qml.render(first.get());
    qml.render(second.get());
    EXPECT_EQ(queued.size(), 1u);  // the second returned at once and keeps its icon
    finishAll();
    EXPECT_TRUE(named<FileThumbnailPicture>(first.get(), "thumbnail")->hasImage());
    EXPECT_FALSE(named<FileThumbnailPicture>(second.get(), "thumbnail")->hasImage());

    // A path change clears the picture at once, and the answer for the old path, once cancelled, is dropped.
    R::Testing::reset([&] {
        // After this reset photo.png is no longer cached, so going back to it below needs a new
        // generation instead of an immediate answer.
        R::Environment environment = R::systemEnvironment();
        environment.start = [this](std::function<void()> work) { queued.push_back(std::move(work)); };
        return environment;
    }());
    auto* thumbnail = named<FileThumbnailPicture>(first.get(), "thumbnail");
    thumbnail->setPath(dir.filePath("notes.txt"));
    thumbnail->setPath(dir.filePath("photo.png"));
    EXPECT_FALSE(thumbnail->hasImage());
    thumbnail->setPath(dir.filePath("notes.txt"));
    // Three path changes leave two keys, one per file. The cancelled wait for photo.png still
    // counts until its work has run.
    EXPECT_EQ(R::inFlight().size(), 2);
    finishAll();
    EXPECT_FALSE(thumbnail->hasImage());
    EXPECT_FALSE(R::cached(dir.filePath("photo.png"), 64));  // its wait was cancelled: the answer is dropped
    EXPECT_TRUE(R::inFlight().isEmpty());

    // A view leaving the screen before its answer leaves no entry and no key in flight.
    R::Testing::reset([&] {
        R::Environment environment = R::systemEnvironment();
        environment.start = [this](std::function<void()> work) { queued.push_back(std::move(work)); };
        return environment;
    }());
    auto leaving = view(qml, dir.filePath("photo.png"));
    qml.render(leaving.get());
    // The view is destroyed while its work is still queued, so finishAll runs a generation nobody
    // waits for any more.
    leaving.reset();
    finishAll();
    EXPECT_TRUE(R::cache().isEmpty());
    EXPECT_TRUE(R::inFlight().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, ThumbnailView, testing::Bool(),
                         [](const auto& info) { return info.param ? "dark" : "light"; });
}  // namespace
