/*
 * Checks how thumbnails are made and how they are handed out. The Generators tests run generate()
 * on real files in a temporary folder, including damaged, oversized and blocking ones; its context
 * carries an optional command runner for videos and an optional folder of existing thumbnails. The
 * Resolver tests replace the generation with prepared answers and a queue that is run by hand, so
 * each moment between request and answer can be looked at. The resolver's cache, its set of
 * running requests and its counter are shared by the whole process, so SetUp resets the resolver
 * before each test.
 */
#include "Design/FileThumbnailGenerators.h"
#include "Design/FileThumbnailResolver.h"
#include "Commands/ProcessCommandRunner.h"
#include "Documents/BoundedDocumentReader.h"
#include "FakeCommandRunner.h"
#include "FifoGuard.h"
#include "HostileDocuments.h"
#include "ThumbnailFixtures.h"
#include "ProvidedEnvironment.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QUrl>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace G = FileThumbnailGenerators;
namespace R = FileThumbnailResolver;
using namespace ThumbnailFixtures;

namespace {

// Reads a pixel by its relative place, from 0 for the first to 1 for the last. The factor is the
// side less one, so 1.0 stays inside: in a picture 100 wide, 0.1 gives column 9 and 1.0 gives
// column 99.
QColor colourAt(const QImage& image, double fx, double fy)
{
    return image.pixelColor(int(fx * (image.width() - 1)), int(fy * (image.height() - 1)));
}
// Wide limits, since JPEG and video coding shift pure colours a little and scaling blends them at
// the border.
bool reddish(const QColor& c) { return c.red() > 180 && c.blue() < 80; }
bool bluish(const QColor& c) { return c.blue() > 180 && c.red() < 80; }

// Each test has a folder of its own, which is removed with the fixture.
class Generators : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }
};

// The asked size limits the longer side and the shape is kept: 400 × 200 asked at 100 gives 100 ×
// 50. The empty context means no command runner and no folder of existing thumbnails.
TEST_F(Generators, PicturesAreDecodedScaledToFitAndTurnedByTheirOrientation)
{
    ASSERT_TRUE(halves(400, 200).save(file("wide.png")));
    const auto png = G::generate(file("wide.png"), 100, {});
    ASSERT_TRUE(png);
    EXPECT_EQ(png->size(), QSize(100, 50));
    EXPECT_TRUE(reddish(colourAt(*png, 0.1, 0.5)));

    // Orientation 6: the stored picture is shown turned a quarter clockwise, so red ends on top.
    ASSERT_TRUE(writeJpegWithOrientation(file("turned.jpg"), halves(400, 200), 6));
    const auto jpeg = G::generate(file("turned.jpg"), 100, {});
    ASSERT_TRUE(jpeg);
    // The turn comes before the fit: 400 × 200 is shown as 200 × 400, which becomes 50 × 100.
    EXPECT_EQ(jpeg->size(), QSize(50, 100));
    EXPECT_TRUE(reddish(colourAt(*jpeg, 0.5, 0.1)));
    EXPECT_TRUE(bluish(colourAt(*jpeg, 0.5, 0.9)));

    // Smaller than asked: kept at its own size, never enlarged.
    ASSERT_TRUE(halves(20, 10).save(file("small.bmp")));
    const auto bmp = G::generate(file("small.bmp"), 512, {});
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->size(), QSize(20, 10));
}

// The dark part is expected near the top and the light one below, so a page drawn upside down
// would fail too.
TEST_F(Generators, PdfGivesItsFirstPage)
{
    ASSERT_TRUE(writePdf(file("doc.pdf")));
    const auto page = G::generate(file("doc.pdf"), 200, {});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->height(), 200);
    EXPECT_LT(page->width(), 200);  // A4 is taller than wide
    EXPECT_LT(colourAt(*page, 0.5, 0.2).lightness(), 60);
    EXPECT_GT(colourAt(*page, 0.5, 0.8).lightness(), 200);
}

// The preview is found by its name inside the archive, whether the entries are stored or deflated.
TEST_F(Generators, DocumentsShowThePreviewStoredInside)
{
    const QByteArray preview = encoded(halves(300, 300), "jpg");
    for (bool deflated : {false, true}) {
        const QString path = file(deflated ? "deflated.key" : "stored.pages");
        // The filler entry comes first, so taking the first entry of the archive would not be
        // enough.
        ASSERT_TRUE(writeZip(path, {{"Index/Document.iwa", QByteArray(500, 'x')}, {"preview.jpg", preview}}, deflated));
        const auto image = G::generate(path, 64, {});
        ASSERT_TRUE(image) << path.toStdString();
        EXPECT_EQ(image->size(), QSize(64, 64));
        EXPECT_TRUE(bluish(colourAt(*image, 0.9, 0.5)));
    }
    // The older layout keeps a QuickLook folder; a package folder is read the same way.
    ASSERT_TRUE(writeZip(file("old.numbers"), {{"QuickLook/Thumbnail.jpg", preview}}, true));
    EXPECT_TRUE(G::generate(file("old.numbers"), 64, {}));
    ASSERT_TRUE(QDir(dir.path()).mkpath("pkg.key/QuickLook"));
    QFile pdf(file("pkg.key/QuickLook/Preview.pdf"));
    // The QFile serves for its name here; writePdf makes the file. The folder's preview is a PDF,
    // so both kinds of preview are covered.
    ASSERT_TRUE(writePdf(pdf.fileName()));
    EXPECT_TRUE(G::generate(file("pkg.key"), 64, {}));
}

// Each input fails at a different depth, from a file that is missing to one whose start looks
// right, and each must give an empty result.
TEST_F(Generators, BadInputGivesNothing)
{
    QFile damaged(file("damaged.png"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The PNG signature and header take 33 bytes, so the picture's size can still be read but its
    // pixels are missing.
    damaged.write(encoded(halves(64, 64), "png").left(40));
    damaged.close();
    QFile notPdf(file("broken.pdf"));
    ASSERT_TRUE(notPdf.open(QIODevice::WriteOnly));
    notPdf.write("%PDF-1.4 this is not a document");
    notPdf.close();
    ASSERT_TRUE(writeZip(file("nopreview.pages"), {{"Index/Document.iwa", "data"}}, true));
    QFile truncatedZip(file("cut.key"));
    ASSERT_TRUE(truncatedZip.open(QIODevice::WriteOnly));
    truncatedZip.write("PK\x03\x04 not a whole archive");
    truncatedZip.close();
    QFile text(file("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("hello");
    text.close();
    // Ten thousand million pixels by its header, or 40 GB at four bytes each.
    ASSERT_TRUE(writeHugePng(file("bomb.png"), 100000, 100000));
    ASSERT_TRUE(QDir(dir.path()).mkpath("Plain folder"));
    // A folder with the suffix of an entry file, so the suffix alone must not decide how it is
    // read.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Empty.desktop"));

    for (const char* name : {"damaged.png", "broken.pdf", "nopreview.pages", "cut.key", "notes.txt", "bomb.png",
                             "Plain folder", "Empty.desktop", "missing.png"})
        EXPECT_FALSE(G::generate(file(name), 128, {})) << name;
}

// Small files whose picture would take gigabytes or minutes: a PDF saving its state a million times (5 GB to draw),
// one whose nested forms draw a word four million times, a PNG of 40000 × 40000 pixels in 7 MB. Each gives no picture,
// stopped by the caps of the reader's child program, and neither this process nor the child grows past a few hundred
// megabytes; the PDF whose text inflates to gigabytes ends within the caps too; a small picture of each kind is
// still made.
TEST_F(Generators, BombsGiveNoPictureWithinTheReadersCaps)
{
    namespace H = HostileDocuments;
    // Returns false on a short write as well; the file is closed when out goes away, before
    // anything reads it.
    const auto save = [this](const QString& name, const QByteArray& bytes) {
        QFile out(file(name));
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    };
    ASSERT_TRUE(save("profond.pdf", H::deepStatePdf(1'000'000)));
    ASSERT_TRUE(save("eventail.pdf", H::fanOutPdf(22)));
    ASSERT_TRUE(H::writeBlankPng(file("immense.png"), 40'000, 40'000));
    ASSERT_TRUE(save("bombe.pdf", H::inflatingTextPdf(3000)));
    ASSERT_TRUE(save("court.pdf", H::plainPdf("Un mot")));
    ASSERT_TRUE(H::writeBlankPng(file("petit.png"), 300, 200));

    using Kind = BoundedDocumentReader::PictureKind;
    const struct {
        const char* name;
        Kind kind;
        std::optional<bool> made;  // none: drawn or stopped, as the machine's speed has it, within the caps alike
    } cases[] = {
        {"profond.pdf", Kind::pdfFirstPage, false}, {"eventail.pdf", Kind::pdfFirstPage, false},
        {"immense.png", Kind::picture, false},      {"bombe.pdf", Kind::pdfFirstPage, std::nullopt},
        {"court.pdf", Kind::pdfFirstPage, true},    {"petit.png", Kind::picture, true},
    };
    const auto slack = std::chrono::seconds(5);  // starting the child, and stopping it once past its time
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(QFileInfo(file(c.name)).size(), 8 << 20);
        // Cleared for each case, so a peak over the limit belongs to the case named in the trace.
        H::resetOwnPeak();
        auto started = std::chrono::steady_clock::now();
        // The reader is called directly first, because its outcome tells a stopped reading from a
        // refused one; generate() below gives no more than a picture or nothing.
        const BoundedDocumentReader::PictureReading reading = BoundedDocumentReader::picture(c.kind, file(c.name), 128);
        EXPECT_LT(std::chrono::steady_clock::now() - started, BoundedDocumentReader::kPictureCaps.time + slack);
        // A refusal would mean that the caps were not put to the test.
        EXPECT_NE(reading.outcome, BoundedDocumentReader::Outcome::refused);
        if (c.made) {
            EXPECT_EQ(reading.outcome,
                      *c.made ? BoundedDocumentReader::Outcome::read : BoundedDocumentReader::Outcome::stopped);
        }
        // The clock starts again, so generate() has the full time for itself.
        started = std::chrono::steady_clock::now();
        const bool made = G::generate(file(c.name), 128, {}).has_value();
        if (c.made) { EXPECT_EQ(made, *c.made); }
        EXPECT_LT(std::chrono::steady_clock::now() - started, BoundedDocumentReader::kPictureCaps.time + slack);
        EXPECT_LT(H::ownPeakKilobytes(), 400 * 1024);
        EXPECT_LT(H::childrenPeakKilobytes(), 640 * 1024);
    }
}

// What another user or a download can put where a file is expected: a FIFO (no writer ever comes), a link to an
// endless device, and a sparse file far past any picture. Each gives no picture, at once.
TEST_F(Generators, AFifoALinkToAnEndlessDeviceOrASparseGiantGivesNoPictureAndNeverBlocks)
{
    // Three kinds under eight names make 24 files. The suffix selects the way of reading, so each
    // way meets each kind.
    enum class Kind { fifo, endless, sparse };
    const std::pair<Kind, const char*> kinds[] = {
        {Kind::fifo, "fifo"}, {Kind::endless, "endless"}, {Kind::sparse, "sparse"}};
    const char* const names[] = {"p.png", "d.pdf", "h.heic", "a.zip", "t.txt", "doc.pages", "photo.jpg", "v.mp4"};
    FakeCommandRunner frames;  // no reply: the frame tool gives nothing
    for (const auto& [kind, label] : kinds) {
        for (const char* name : names) {
            const QString path = file(QString::fromLatin1(label) + '-' + QString::fromLatin1(name));
            // The system calls take the path as bytes in the file system's encoding.
            const QByteArray bytes = QFile::encodeName(path);
            switch (kind) {
            case Kind::fifo: ASSERT_EQ(::mkfifo(bytes.constData(), 0600), 0); break;
            case Kind::endless: ASSERT_EQ(::symlink("/dev/zero", bytes.constData()), 0); break;
            case Kind::sparse: {
                QFile giant(path);
                ASSERT_TRUE(giant.open(QIODevice::WriteOnly));
                // Resizing past the end writes no data, so the 6 GiB take hardly any disk where
                // sparse files are supported. The cast comes before the shift because 6 << 30 does
                // not fit in an int.
                ASSERT_TRUE(giant.resize(qint64(6) << 30));
                break;
            }
            }
            // Runs the reading while the path is watched, and reports whether the reading had to
            // wait on the FIFO.
            const auto guarded = readBesideFifo(bytes.toStdString(), [&] {
                return G::generate(path, 128, {&frames, {}}).has_value();
            });
            EXPECT_FALSE(guarded.waitedOnTheFifo) << label << " " << name;
            EXPECT_FALSE(guarded.result) << label << " " << name;
        }
    }
    // Only the sparse video is a file the frame tool is given; a FIFO or a device never is.
    ASSERT_EQ(frames.calls().size(), 1u);
    // argv[2] is the file, as it follows the program and its -i.
    EXPECT_EQ(frames.calls().front().argv[2], QFile::encodeName(file("sparse-v.mp4")).toStdString());
    // A document kept as a folder whose preview is a FIFO.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Folder.key"));
    const QByteArray preview = QFile::encodeName(file("Folder.key/preview.jpg"));
    ASSERT_EQ(::mkfifo(preview.constData(), 0600), 0);
    const auto folder =
        readBesideFifo(preview.toStdString(), [this] { return G::generate(file("Folder.key"), 128, {}); });
    EXPECT_FALSE(folder.waitedOnTheFifo);
    EXPECT_FALSE(folder.result);
}

// An existing thumbnail that cannot be read is no failure: the picture is made from the file
// itself.
TEST_F(Generators, ACachedThumbnailThatIsAFifoIsPassedOverForTheFileItself)
{
    ASSERT_TRUE(halves(400, 200).save(file("photo.png")));
    const QString cache = file("thumbnails");
    ASSERT_TRUE(QDir().mkpath(cache + "/normal"));
    // The cache names its files by the MD5 of the encoded file URI, so this must match the
    // resolver's spelling byte for byte; otherwise the FIFO would not be met and the test would
    // prove nothing.
    const QString uri =
        QUrl::fromLocalFile(QFileInfo(file("photo.png")).absoluteFilePath()).toString(QUrl::FullyEncoded);
    const QString hashed = QString::fromLatin1(QCryptographicHash::hash(uri.toUtf8(), QCryptographicHash::Md5).toHex());
    const QByteArray cached = QFile::encodeName(cache + "/normal/" + hashed + ".png");
    ASSERT_EQ(::mkfifo(cached.constData(), 0600), 0);
    const auto guarded = readBesideFifo(cached.toStdString(), [&] {
        return G::generate(file("photo.png"), 100, {nullptr, cache});
    });
    EXPECT_FALSE(guarded.waitedOnTheFifo);
    ASSERT_TRUE(guarded.result);
    EXPECT_EQ(guarded.result->size(), QSize(100, 50));
}

// Thumbnails have threads of their own: with every thread of the shared pool held, they are still made.
TEST(ThumbnailPool, RunsWhileTheSharedPoolIsHeld)
{
    // Guards the three values below; both the held threads and the thumbnail work change them.
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    int holding = 0;
    bool made = false;
    QThreadPool* shared = QThreadPool::globalInstance();
    const int threads = shared->maxThreadCount();
    for (int i = 0; i < threads; ++i) {
        // Each task occupies one thread of the shared pool until released is set. Starting exactly
        // as many tasks as there are threads leaves none free.
        shared->start([&] {
            std::unique_lock lock(mutex);
            ++holding;
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
        });
    }
    {
        std::unique_lock lock(mutex);
        // The thumbnail work must not start before all threads are held, or it could run on a free
        // one of the shared pool.
        changed.wait(lock, [&] { return holding == threads; });
    }
    G::startOnPool([&] {
        std::lock_guard lock(mutex);
        made = true;
        changed.notify_all();
    });
    {
        std::unique_lock lock(mutex);
        // A guard against the fault only: a pool of its own runs the work at once.
        EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(60), [&] { return made; }));
        // Set even if the check above failed, which is why that is an EXPECT: leaving early would
        // keep the threads blocked for good.
        released = true;
        changed.notify_all();
    }
    // The tasks use the locals of this test by reference, so they must have ended before it
    // returns.
    shared->waitForDone();
}

TEST_F(Generators, VideoFramesComeFromTheFrameToolWithinItsTimeOut)
{
    // The name starts with a dash; the tool is handed the full path after -i, so it cannot take
    // the name for an option.
    QFile video(file("-clip.mov"));
    ASSERT_TRUE(video.open(QIODevice::WriteOnly));
    video.write("not really a movie");
    video.close();

    FakeCommandRunner refused;  // no reply: the tool is missing
    EXPECT_FALSE(G::generate(video.fileName(), 256, {&refused, {}}));
    // One call and no second try after the failure.
    ASSERT_EQ(refused.calls().size(), 1u);
    const auto call = refused.calls().front();
    EXPECT_EQ(call.timeout, G::kVideoTimeout);
    ASSERT_GE(call.argv.size(), 3u);
    EXPECT_EQ(call.argv[0], "ffmpegthumbnailer");
    EXPECT_EQ(call.argv[1], "-i");
    EXPECT_EQ(call.argv[2], QFile::encodeName(video.fileName()).toStdString());
    // The place of the size among the arguments is left open; what matters is the value after -s.
    const auto size = std::find(call.argv.begin(), call.argv.end(), "-s");
    ASSERT_NE(size, call.argv.end());
    EXPECT_EQ(*(size + 1), "256");

    // Without a runner, videos have no thumbnail.
    EXPECT_FALSE(G::generate(video.fileName(), 256, {}));
}

// Needs both programs: ffmpeg makes the clip and ffmpegthumbnailer takes the frame out of it.
TEST_F(Generators, VideoFrameOfARealClip)
{
    REQUIRE_PROVIDED(!QStandardPaths::findExecutable("ffmpeg").isEmpty() &&
                         !QStandardPaths::findExecutable("ffmpegthumbnailer").isEmpty(),
                     "no video encoder installed");
    const QString clip = file("clip.mp4");
    // One second of plain red at 160 × 90, so any frame of the clip will do.
    ASSERT_EQ(QProcess::execute("ffmpeg", {"-loglevel", "quiet", "-f", "lavfi", "-i", "color=c=red:s=160x90:d=1",
                                           "-pix_fmt", "yuv420p", clip}),
              0);
    ProcessCommandRunner runner;
    const auto frame = G::generate(clip, 128, {&runner, {}});
    ASSERT_TRUE(frame);
    // The longer side is brought down from 160 to the 128 asked.
    EXPECT_EQ(frame->width(), 128);
    EXPECT_TRUE(reddish(colourAt(*frame, 0.5, 0.5)));
}

// The photo is red and blue and the stored thumbnail green, so the colour tells which of the two
// was read.
TEST_F(Generators, ExistingDesktopThumbnailsAreReadWhenTheyStillMatch)
{
    ASSERT_TRUE(halves(64, 64).save(file("photo.png")));
    const QString uri = QUrl::fromLocalFile(file("photo.png")).toString(QUrl::FullyEncoded);
    const QString hash = QCryptographicHash::hash(uri.toUtf8(), QCryptographicHash::Md5).toHex();
    ASSERT_TRUE(QDir(dir.path()).mkpath("thumbs/large"));
    // Stores a thumbnail with the two texts that tie it to its file, the URI and the time of the
    // last change in seconds. It overwrites the one from an earlier call.
    const auto writeThumb = [&](const QString& mtime, const QColor& colour) {
        QImage thumb(256, 256, QImage::Format_RGB32);
        thumb.fill(colour);
        const QByteArray png =
            withPngText(withPngText(encoded(thumb, "png"), "Thumb::URI", uri.toUtf8()), "Thumb::MTime", mtime.toUtf8());
        QFile out(file("thumbs/large/" + hash + ".png"));
        return out.open(QIODevice::WriteOnly) && out.write(png) == png.size();
    };
    const QString mtime = QString::number(QFileInfo(file("photo.png")).lastModified().toSecsSinceEpoch());
    ASSERT_TRUE(writeThumb(mtime, Qt::green));
    const G::Context context{nullptr, file("thumbs")};
    // 200 is asked, which the 256 pixel picture in the large folder can serve.
    const auto fresh = G::generate(file("photo.png"), 200, context);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->pixelColor(100, 100), QColor(Qt::green));

    // A thumbnail of an older version is passed over; the file itself is read instead.
    ASSERT_TRUE(writeThumb(QString::number(mtime.toLongLong() - 10), Qt::green));
    const auto stale = G::generate(file("photo.png"), 200, context);
    ASSERT_TRUE(stale);
    // The file's own size: 64 × 64 is not enlarged to the 200 asked.
    EXPECT_EQ(stale->size(), QSize(64, 64));
    const QDateTime before = QFileInfo(file("thumbs/large/" + hash + ".png")).lastModified();
    // Neither call has added another folder to the thumbnails.
    EXPECT_EQ(QDir(file("thumbs")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"large"});
    EXPECT_EQ(QFileInfo(file("thumbs/large/" + hash + ".png")).lastModified(), before);
}

// The resolver with generations that the test runs by hand.
class Resolver : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Generations that the resolver has started and that have not run yet, oldest first.
    std::vector<std::function<void()>> queued;
    QHash<QString, std::optional<QImage>> answers;  // by path; absent: fails

    void SetUp() override
    {
        R::Environment environment;
        // A path ending in "nothumb" exists even without a prepared answer; any other has to be in
        // answers.
        environment.exists = [this](const QString& path) { return answers.contains(path) || path.endsWith("nothumb"); };
        environment.scale = [] { return 2.0; };
        environment.generate = [this](const QString& path, int pixels) {
            lastPixels = pixels;
            // An unknown path gives an empty optional, which stands for a failed generation.
            return answers.value(path);
        };
        // Nothing runs here. The resolver sees a generation under way until finishNext or the test
        // itself runs the work.
        environment.start = [this](std::function<void()> work) { queued.push_back(std::move(work)); };
        R::Testing::reset(environment);
    }
    // Runs the oldest waiting generation and delivers its answer to the main thread.
    void finishNext()
    {
        ASSERT_FALSE(queued.empty());
        auto work = std::move(queued.front());
        // The work is taken out of the queue before it runs, so the queue may change while it
        // does.
        queued.erase(queued.begin());
        work();
        // The work posts its answer instead of giving it directly; without this call the cache
        // stays empty and the callback is not run.
        QCoreApplication::sendPostedEvents();
    }
    int lastPixels = 0;
};

// The fraction is cut towards zero, so -0.5 gives 0 and not -1. The side comes first, so a bar
// inside the path leaves the key clear: the first bar is the one that separates.
TEST_F(Resolver, KeysDropTheFractionOfTheSide)
{
    EXPECT_EQ(R::key("/home/a/b.png", 64.0), "64|/home/a/b.png");
    EXPECT_EQ(R::key("/p", 64.9), R::key("/p", 64.2));
    EXPECT_EQ(R::key("/p|q", 512), "512|/p|q");
    EXPECT_EQ(R::key("/p", -0.5), "0|/p");
}

TEST_F(Resolver, SidesThatShareAKeyShareOnePicture)
{
    answers["/a.png"] = halves(10, 10);
    int done = 0;
    R::request("/a.png", 64.9, std::make_shared<R::Task>(), [&] { ++done; });
    EXPECT_EQ(R::inFlight(), QSet<QString>{"64|/a.png"});
    finishNext();
    EXPECT_EQ(done, 1);
    // 64.9 × 2 is 129.8, rounded to 130. The fraction is dropped for the key but not for the size
    // of the picture.
    EXPECT_EQ(lastPixels, 130);  // 64.9 points at scale 2, asked by the first side
    EXPECT_TRUE(R::cached("/a.png", 64.2));
    // Answered from the cache: done goes up before request() returns and no new generation is
    // queued.
    R::request("/a.png", 64.2, std::make_shared<R::Task>(), [&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(queued.empty());
    EXPECT_EQ(R::Testing::generationsStarted(), 1);
    EXPECT_TRUE(R::inFlight().isEmpty());
}

// The path exists but its generation fails. Unlike app icons, failures are not kept here, so each
// round starts a generation. The callback may be null.
TEST_F(Resolver, AFailureLeavesNoEntryAndIsAskedAgain)
{
    answers["/x.nothumb"] = std::nullopt;
    for (int round = 1; round <= 2; ++round) {
        R::request("/x.nothumb", 64, std::make_shared<R::Task>(), nullptr);
        finishNext();
        EXPECT_FALSE(R::cached("/x.nothumb", 64));
        EXPECT_TRUE(R::inFlight().isEmpty());
        EXPECT_EQ(R::Testing::generationsStarted(), round);
    }
}

// The callback runs before request() returns although there is nothing to show, so the caller is
// not left waiting.
TEST_F(Resolver, NothingAtThePathStartsNothing)
{
    bool done = false;
    R::request("/missing.png", 64, std::make_shared<R::Task>(), [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(queued.empty());
    EXPECT_TRUE(R::inFlight().isEmpty());
    EXPECT_TRUE(R::cache().isEmpty());
}

// The second request is not added to the running one. Its callback runs immediately, with the
// cache still empty, and it is not told when the picture is ready.
TEST_F(Resolver, ASecondRequestWhileOneRunsReturnsAtOnceWithNothing)
{
    answers["/a.png"] = halves(10, 10);
    bool first = false;
    bool second = false;
    R::request("/a.png", 64, std::make_shared<R::Task>(), [&] { first = true; });
    R::request("/a.png", 64, std::make_shared<R::Task>(), [&] {
        second = true;
        EXPECT_FALSE(R::cached("/a.png", 64));  // the second view keeps its icon
    });
    EXPECT_TRUE(second);
    EXPECT_FALSE(first);
    EXPECT_EQ(queued.size(), 1u);
    finishNext();
    EXPECT_TRUE(first);
    EXPECT_TRUE(R::cached("/a.png", 64));
}

// Cancelling after the start does not take the work back. The flag takes effect when the answer
// arrives: the picture is dropped and the callback is not run.
TEST_F(Resolver, ACancelledWaitDropsTheAnswer)
{
    answers["/a.png"] = halves(10, 10);
    auto task = std::make_shared<R::Task>();
    bool done = false;
    R::request("/a.png", 64, task, [&] { done = true; });
    task->cancelled = true;
    finishNext();
    EXPECT_FALSE(done);
    EXPECT_TRUE(R::cache().isEmpty());
    // The key must be freed even so; if it stayed, the request below would count as a second one
    // and start nothing.
    EXPECT_TRUE(R::inFlight().isEmpty());
    // Next time on screen: generated again.
    R::request("/a.png", 64, std::make_shared<R::Task>(), nullptr);
    finishNext();
    EXPECT_TRUE(R::cached("/a.png", 64));
    // The cancelled generation is counted too.
    EXPECT_EQ(R::Testing::generationsStarted(), 2);
}

TEST_F(Resolver, AnAnswerMadeOnAnotherThreadComesBackToTheMainThreadWhetherItsRowStayedOrWent)
{
    answers["/gone.png"] = halves(10, 10);
    answers["/kept.png"] = halves(10, 10);
    auto gone = std::make_shared<R::Task>();
    bool goneDone = false;
    bool keptDone = false;
    R::request("/gone.png", 64, gone, [&] { goneDone = true; });
    R::request("/kept.png", 64, std::make_shared<R::Task>(), [&] {
        keptDone = true;
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
    });
    gone->cancelled = true;  // its row went away while the picture was being made
    ASSERT_EQ(queued.size(), 2u);
    // Both works are taken over by the test, so the worker can run them without touching the
    // fixture's queue; clear() then gives the moved-from vector a known state.
    std::vector<std::function<void()>> works = std::move(queued);
    queued.clear();
    std::thread worker([&works] {
        for (auto& work : works) work();
    });
    // Joining first means that both works have finished, so the check below cannot pass just
    // because the worker was slow.
    worker.join();
    EXPECT_FALSE(keptDone);  // nothing runs on the worker
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(keptDone);
    // Both answers were delivered by the same call, and the task's flag alone kept this one from
    // its callback and from the cache.
    EXPECT_FALSE(goneDone);
    EXPECT_TRUE(R::cached("/kept.png", 64));
    EXPECT_FALSE(R::cached("/gone.png", 64));
    EXPECT_TRUE(R::inFlight().isEmpty());
}

}  // namespace
