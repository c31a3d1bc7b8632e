// Render tests of the large preview and its video player, light and dark: which items take room, the caption, the
// area's height, the thumbnail asked for at 512 points and cleared at once for another item, the loading card that
// stays when no thumbnail can be made, and the player kept per URL. Video frames are not checked.

#include "../../Design/ThumbnailFixtures.h"
#include "V5QmlWarnings.h"
#include "Design/Art/GifWriter.h"
#include "Design/FileThumbnailResolver.h"
#include "Design/FileThumbnailViews.h"
#include "Storage/Views/V5GrandApercuLooks.h"
#include "Design/V5/Components/V5VideoHolder.h"
#include "V5GaugeViewsSupport.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoSink>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
namespace R = FileThumbnailResolver;

// A 400 × 300 block: the area is as wide as the view and 278 points tall.
constexpr double kWidth = 400;
constexpr double kHauteur = 300;

// Thumbnails are made when the test says so. Bundles get a plain green picture (the real table reads their icon
// from inside the bundle); every other path goes through the real generators.
class Preview : public testing::TestWithParam<bool> {
protected:
    QTemporaryDir dir;
    std::vector<std::function<void()>> queued;

    void SetUp() override
    {
        ASSERT_TRUE(ThumbnailFixtures::halves(400, 278).save(dir.filePath("photo.png")));
        ASSERT_TRUE(ThumbnailFixtures::halves(100, 100).save(dir.filePath("other.png")));
        write("notes.txt", "plain");
        write("README", "plain");
        write("broken.png", "\x89PNG\r\n\x1a\n not a picture");
        ASSERT_TRUE(QDir(dir.path()).mkpath("Documents"));
        ASSERT_TRUE(QDir(dir.path()).mkpath("Example.app"));
        ASSERT_TRUE(QDir(dir.path()).mkpath("Plugin.bundle"));
        ASSERT_TRUE(ThumbnailFixtures::writeMjpegAvi(dir.filePath("clip.MOV"), 10, 64, 48));
        ASSERT_TRUE(ThumbnailFixtures::writeMjpegAvi(dir.filePath("take.txt"), 10, 64, 48));

        R::Environment environment = R::systemEnvironment();
        environment.start = [this](std::function<void()> work) { queued.push_back(std::move(work)); };
        environment.generate = [real = environment.generate](const QString& path, int pixels) {
            if (!path.endsWith(".app"_L1) && !path.endsWith(".bundle"_L1)) return real(path, pixels);
            QImage icon(pixels, pixels, QImage::Format_RGB32);
            icon.fill(Qt::green);
            return std::optional<QImage>(icon);
        };
        R::Testing::reset(environment);
    }
    void write(const char* name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void finishAll()
    {
        auto works = std::move(queued);
        queued.clear();
        for (auto& work : works) work();
        QCoreApplication::sendPostedEvents();
    }
    static QVariant node(const QString& name, const QString& path, bool isDirectory = false, bool bundle = false)
    {
        return QVariant::fromValue(V5GrandApercuLooks::node(name, path, isDirectory, bundle));
    }
    QVariant file(const QString& name) const { return node(name, dir.filePath(name)); }

    // The preview on a card-coloured ground, in this run's appearance.
    std::unique_ptr<QObject> host(QmlHarness& qml, const QVariant& item)
    {
        auto object = createInline(qml, "Rectangle { width: 400; height: 320; color: V5Env.tokens.surface\n"
                                        " V5Env.v5IsDark: " +
                                            QByteArray(GetParam() ? "true" : "false") +
                                            "\n property alias preview: preview\n"
                                            " V5GrandApercu { id: preview; objectName: 'preview'; width: 400;"
                                            " hauteur: 300; node: V5GrandApercuLooks.node('', '', false, false) } }");
        if (object) previewOf(object.get())->setProperty("node", item);
        return object;
    }
    static QQuickItem* previewOf(QObject* host) { return host->property("preview").value<QQuickItem*>(); }
};

QColor backdrop(bool dark) { return dark ? QColor(0x15181F) : QColor(0xF8F7F3); }
QColor sunken(bool dark) { return dark ? QColor(0x0E1116) : QColor(0xDEDDD7); }

TEST_P(Preview, PictureFillsTheRoundedAreaAndAnotherItemClearsItAtOnce)
{
    QmlHarness qml;
    auto view = host(qml, file(u"photo.png"_s));
    ASSERT_TRUE(view) << qml.errors().toStdString();
    QQuickItem* preview = previewOf(view.get());
    QImage image = qml.render(view.get());
    const double ratio = double(image.width()) / kWidth;

    QQuickItem* caption = childNamed(preview, "caption");
    QQuickItem* area = childNamed(preview, "area");
    QQuickItem* loading = childNamed(preview, "loading");
    auto* picture = qobject_cast<FileThumbnailPicture*>(childNamed(preview, "picture"));
    ASSERT_TRUE(caption && area && loading && picture);
    EXPECT_EQ(caption->property("text").toString(), u"L'APERÇU"_s);
    EXPECT_DOUBLE_EQ(area->height(), kHauteur - 22);
    EXPECT_DOUBLE_EQ(area->y() - caption->height(), 8);
    EXPECT_DOUBLE_EQ(area->width(), kWidth);
    // Until the thumbnail is there: the loading card with the item's name, and one request at 512 points.
    EXPECT_TRUE(loading->isVisible());
    EXPECT_TRUE(QmlHarness::showsText(loading, u"Aperçu de photo.png"_s));
    EXPECT_TRUE(R::inFlight().contains(R::key(dir.filePath("photo.png"), 512)));
    EXPECT_EQ(queued.size(), 1u);

    finishAll();
    ASSERT_TRUE(picture->hasImage());
    EXPECT_FALSE(loading->isVisible());
    EXPECT_EQ(qml.evaluate(picture, u"Accessible.name"_s).toString(), u"Aperçu de photo.png"_s);
    image = qml.render(view.get());
    const QPointF origin = area->mapToScene({0, 0});
    const auto pixel = [&](double x, double y) { return image.pixelColor(QPointF(x, y).toPoint() * ratio); };
    // The picture has the area's proportions: it covers it, halves left and right, its corners cut round.
    EXPECT_EQ(pixel(origin.x() + 100, origin.y() + 139), QColor(Qt::red));
    EXPECT_EQ(pixel(origin.x() + 300, origin.y() + 139), QColor(Qt::blue));
    EXPECT_EQ(pixel(origin.x() + 0.5, origin.y() + 0.5), backdrop(GetParam()));

    // A new height asks for nothing.
    const int started = R::Testing::generationsStarted();
    preview->setProperty("hauteur", 200.0);
    EXPECT_DOUBLE_EQ(area->height(), 178);
    EXPECT_TRUE(picture->hasImage());
    EXPECT_EQ(R::Testing::generationsStarted(), started);

    // Another item: the old picture goes at once, the loading card names the new item, then its thumbnail comes.
    preview->setProperty("node", file(u"other.png"_s));
    EXPECT_FALSE(picture->hasImage());
    EXPECT_TRUE(loading->isVisible());
    EXPECT_TRUE(QmlHarness::showsText(loading, u"Aperçu de other.png"_s));
    finishAll();
    EXPECT_TRUE(picture->hasImage());
    image = qml.render(view.get());
    EXPECT_EQ(pixel(origin.x() + 4, origin.y() + 139), sunken(GetParam()));  // a square picture leaves the sides bare
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST_P(Preview, AGifShowsItsFirstFrameAsAStillPicture)
{
    QImage red(40, 40, QImage::Format_ARGB32), blue(40, 40, QImage::Format_ARGB32);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    write("anim.gif", GifWriter::write({red, blue}, {Qt::red, Qt::blue}, 10));
    QmlHarness qml;
    auto view = host(qml, file(u"anim.gif"_s));
    ASSERT_TRUE(view) << qml.errors().toStdString();
    qml.render(view.get());
    finishAll();
    QQuickItem* area = childNamed(previewOf(view.get()), "area");
    const QImage image = qml.render(view.get());
    const double ratio = double(image.width()) / kWidth;
    EXPECT_EQ(image.pixelColor((area->mapToScene({200, 139}) * ratio).toPoint()), QColor(Qt::red));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST_P(Preview, OnlyPreviewableItemsTakeRoom)
{
    struct Case {
        QVariant item;
        bool shown;
    };
    const Case cases[] = {
        {node(u"Documents"_s, dir.filePath("Documents"), true, false), false},
        {file(u"notes.txt"_s), false},
        {file(u"README"_s), false},
        {node(u"Example.app"_s, dir.filePath("Example.app"), true, true), true},
        {node(u"Plugin.bundle"_s, dir.filePath("Plugin.bundle"), true, true), true},
        // The name decides: a picture's path under a text file's name has no preview.
        {node(u"photo.txt"_s, dir.filePath("photo.png")), false},
    };
    QmlHarness qml;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.value<V5BrowseNodeValue>().name().toStdString());
        auto view = host(qml, c.item);
        ASSERT_TRUE(view) << qml.errors().toStdString();
        qml.render(view.get());
        QQuickItem* preview = previewOf(view.get());
        EXPECT_EQ(preview->isVisible(), c.shown);
        if (!c.shown) {
            EXPECT_DOUBLE_EQ(preview->implicitHeight(), 0);
            EXPECT_TRUE(queued.empty());  // nothing is asked for
            continue;
        }
        EXPECT_EQ(childNamed(preview, "caption")->property("text").toString(), u"L'APERÇU"_s);
        finishAll();
        EXPECT_TRUE(qobject_cast<FileThumbnailPicture*>(childNamed(preview, "picture"))->hasImage());
    }
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST_P(Preview, PictureWithoutThumbnailKeepsTheLoadingCardAndIsAskedAgain)
{
    QmlHarness qml;
    auto view = host(qml, file(u"broken.png"_s));
    ASSERT_TRUE(view) << qml.errors().toStdString();
    qml.render(view.get());
    finishAll();
    QQuickItem* preview = previewOf(view.get());
    QQuickItem* loading = childNamed(preview, "loading");
    EXPECT_TRUE(loading->isVisible());
    EXPECT_TRUE(QmlHarness::showsText(loading, u"Aperçu de broken.png"_s));
    EXPECT_FALSE(qobject_cast<FileThumbnailPicture*>(childNamed(preview, "picture"))->hasImage());
    EXPECT_TRUE(R::cache().isEmpty());

    auto again = host(qml, file(u"broken.png"_s));
    qml.render(again.get());
    EXPECT_EQ(queued.size(), 1u);
    finishAll();
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST_P(Preview, VideoShowsAMutedPausedPlayerOfThePath)
{
    QmlHarness qml;
    // The name says video; the path is what is played.
    auto view = host(qml, node(u"clip.MOV"_s, dir.filePath("clip.MOV")));
    ASSERT_TRUE(view) << qml.errors().toStdString();
    qml.render(view.get());
    QQuickItem* preview = previewOf(view.get());
    EXPECT_EQ(childNamed(preview, "caption")->property("text").toString(), u"LA VIDÉO"_s);
    EXPECT_FALSE(childNamed(preview, "loading")->isVisible());
    EXPECT_TRUE(queued.empty());  // a video is never thumbnailed here
    auto* holder = preview->findChild<V5VideoHolder*>("holder");
    ASSERT_TRUE(holder);
    ASSERT_TRUE(holder->player());
    EXPECT_EQ(holder->player()->source(), QUrl::fromLocalFile(dir.filePath("clip.MOV")));
    EXPECT_TRUE(holder->muted());
    EXPECT_NE(holder->player()->playbackState(), QMediaPlayer::PlayingState);
    EXPECT_EQ(holder->player()->loops(), 1);
    EXPECT_TRUE(holder->player()->videoOutput());
    auto* player = childNamed(preview, "video");
    ASSERT_TRUE(player);
    EXPECT_EQ(qml.evaluate(qobject_cast<QQuickItem*>(player)->childItems().value(0), u"Accessible.name"_s).toString(),
              u"Lecteur vidéo de clip.MOV"_s);
    for (const char* control : {"playButton", "soundButton", "fullScreenButton"})
        EXPECT_TRUE(childNamed(preview, control) && childNamed(preview, control)->isVisible()) << control;
    EXPECT_EQ(qml.evaluate(childNamed(preview, "playButton"), u"Accessible.name"_s).toString(), u"Lecture"_s);

    // Full screen: the frames go to a window of their own, and come back when it closes.
    QObject* inlineOutput = holder->output();
    QQuickItem* fullScreenButton = childNamed(preview, "fullScreenButton");
    QMetaObject::invokeMethod(fullScreenButton, "activated");
    ASSERT_NE(holder->output(), inlineOutput);
    auto* fullScreenOutput = qobject_cast<QQuickItem*>(holder->output());
    ASSERT_TRUE(fullScreenOutput && fullScreenOutput->window());
    EXPECT_NE(fullScreenOutput->window(), qobject_cast<QQuickItem*>(inlineOutput)->window());
    EXPECT_EQ(fullScreenOutput->window()->visibility(), QWindow::FullScreen);
    EXPECT_EQ(holder->player()->videoOutput(), fullScreenOutput);
    EXPECT_EQ(qml.evaluate(fullScreenButton, u"Accessible.name"_s).toString(), u"Quitter le plein écran"_s);
    fullScreenOutput->window()->close();
    EXPECT_EQ(holder->output(), inlineOutput);
    EXPECT_FALSE(fullScreenOutput->window()->isVisible());

    // Another video, whose path ends otherwise: the same player view, a new player for the path.
    const QPointer<QMediaPlayer> first = holder->player();
    preview->setProperty("node", node(u"movie.mkv"_s, dir.filePath("take.txt")));
    EXPECT_EQ(preview->findChild<V5VideoHolder*>("holder"), holder);
    ASSERT_NE(holder->player(), first.data());
    EXPECT_EQ(holder->player()->source(), QUrl::fromLocalFile(dir.filePath("take.txt")));
    // A picture next: the player goes, paused and detached.
    preview->setProperty("node", file(u"photo.png"_s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(preview->findChild<V5VideoHolder*>("holder"));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST_P(Preview, VideoTheDecoderRefusesShowsThePlayersFailureStateAlone)
{
    write("broken.mov", "not really a movie");
    QmlHarness qml;
    auto view = host(qml, file(u"broken.mov"_s));
    ASSERT_TRUE(view) << qml.errors().toStdString();
    qml.render(view.get());
    QQuickItem* preview = previewOf(view.get());
    auto* holder = preview->findChild<V5VideoHolder*>("holder");
    ASSERT_TRUE(holder);
    QQuickItem* failed = childNamed(preview, "failed");
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->isVisible());
    // The media back end answers from its own threads; the answer is delivered through the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return holder->failed(); }, 5000));
    EXPECT_TRUE(failed->isVisible());
    EXPECT_FALSE(childNamed(preview, "loading")->isVisible());
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, Preview, testing::Bool(),
                         [](const auto& info) { return info.param ? "dark" : "light"; });

TEST(VideoHolder, SameUrlKeepsThePlayerAnotherPausesTheOldOneFirst)
{
    QTemporaryDir dir;
    ASSERT_TRUE(ThumbnailFixtures::writeMjpegAvi(dir.filePath("a.avi"), 10, 64, 48));
    ASSERT_TRUE(ThumbnailFixtures::writeMjpegAvi(dir.filePath("b.avi"), 10, 64, 48));
    const QUrl a = QUrl::fromLocalFile(dir.filePath("a.avi"));
    const QUrl b = QUrl::fromLocalFile(dir.filePath("b.avi"));
    QVideoSink output;  // where the frames go

    auto holder = std::make_unique<V5VideoHolder>();
    holder->setOutput(&output);
    holder->setUrl(a);
    const QPointer<QMediaPlayer> first = holder->player();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->videoOutput(), &output);
    EXPECT_NE(first->playbackState(), QMediaPlayer::PlayingState);  // no autoplay
    EXPECT_TRUE(holder->muted());
    if (QAudioOutput* audio = first->audioOutput()) { EXPECT_TRUE(audio->isMuted()); }

    holder->togglePlayback();
    ASSERT_EQ(first->playbackState(), QMediaPlayer::PlayingState);
    holder->setUrl(a);  // a redraw
    EXPECT_EQ(holder->player(), first.data());
    EXPECT_EQ(first->playbackState(), QMediaPlayer::PlayingState);

    holder->setUrl(b);
    ASSERT_TRUE(first);  // still there until the event loop runs
    EXPECT_EQ(first->playbackState(), QMediaPlayer::PausedState);
    EXPECT_EQ(first->videoOutput(), nullptr);
    QMediaPlayer* second = holder->player();
    ASSERT_NE(second, first.data());
    EXPECT_EQ(second->source(), b);
    EXPECT_EQ(second->videoOutput(), &output);
    EXPECT_NE(second->playbackState(), QMediaPlayer::PlayingState);

    // The holder going pauses its player and takes it off the picture.
    second->play();
    bool paused = false, detached = false;
    QObject::connect(second, &QMediaPlayer::playbackStateChanged,
                     [&](QMediaPlayer::PlaybackState state) { paused = state == QMediaPlayer::PausedState; });
    QObject::connect(second, &QMediaPlayer::videoOutputChanged, [&] { detached = !second->videoOutput(); });
    holder.reset();
    EXPECT_TRUE(paused);
    EXPECT_TRUE(detached);
}
}  // namespace
