// Decoding icon pictures off the main thread: the answer on the asker's thread, scaled, and never delivered to
// (nor posted towards) an asker deleted meanwhile, however the deletion and the decoding interleave; what reads as
// no picture at all.

#include "Icons/IconImages.h"

#include "FifoGuard.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include <memory>
#include <vector>

namespace {

struct Picture {
    QTemporaryDir dir;
    std::filesystem::path file;
    Picture()
    {
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(Qt::red);
        file = std::filesystem::path(dir.path().toStdString()) / "icone.png";
        image.save(QString::fromStdString(file.string()));
    }
};

// Every read done, then every answer they posted delivered.
void drain()
{
    QThreadPool::globalInstance()->waitForDone();
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(IconImages, AnswersOnTheAskersThreadScaled)
{
    Picture picture;
    QObject asker;
    std::vector<QImage> answers;
    QThread* answeredOn = nullptr;
    IconImages::readAsync(picture.file, QSize(20, 20), &asker, [&](QImage image) {
        answers.push_back(image);
        answeredOn = QThread::currentThread();
    });
    drain();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].size(), QSize(20, 10));
    EXPECT_EQ(answeredOn, asker.thread());
}

TEST(IconImages, AnAskerDeletedMeanwhileHearsNothing)
{
    Picture picture;
    int answered = 0;
    {
        // Deleted before the read can answer, and deleted while reads are under way on the pool.
        auto asker = std::make_unique<QObject>();
        IconImages::readAsync(picture.file, {}, asker.get(), [&](QImage) { ++answered; });
        asker.reset();
    }
    std::vector<std::unique_ptr<QObject>> askers;
    for (int i = 0; i < 300; ++i) {
        askers.push_back(std::make_unique<QObject>());
        IconImages::readAsync(picture.file, QSize(16, 16), askers.back().get(), [&](QImage) { ++answered; });
        if (i % 3 == 0) askers.erase(askers.begin());
    }
    askers.clear();
    drain();
    EXPECT_EQ(answered, 0);

    IconImages::readAsync(picture.file, {}, nullptr, [&](QImage) { ++answered; });
    drain();
    EXPECT_EQ(answered, 0) << "no asker, no read";
}

QStringList g_messages;
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message) { g_messages << message; }

// What the views must show their placeholder for, read quietly: a picture with no visible pixel, and an SVG that
// sets text in the way icon editors write it (a flipped transform), which Qt's renderer sizes below zero.
// A desktop entry may name any file as its icon: a FIFO, a device or a sparse giant is no picture, and reading it
// never holds the pool thread; the real picture beside them still reads.
TEST(IconImages, AnIconThatIsNoPlainSmallFileIsNoPicture)
{
    const Picture picture;
    const std::filesystem::path folder = picture.file.parent_path();
    ASSERT_EQ(::mkfifo((folder / "tube.png").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "zero.svg");
    QFile giant(QString::fromStdString((folder / "creux.png").string()));
    ASSERT_TRUE(giant.open(QIODevice::WriteOnly));
    ASSERT_TRUE(giant.resize(qint64(1) << 33));  // 8 GiB of holes: nothing on the disk
    giant.close();

    for (const char* name : {"tube.png", "zero.svg", "creux.png"}) {
        const auto guarded =
            readBesideFifo(folder / "tube.png", [&] { return IconImages::read(folder / name, QSize(32, 32)); });
        EXPECT_FALSE(guarded.waitedOnTheFifo) << name;
        EXPECT_TRUE(guarded.result.isNull()) << name;
    }
    const QImage real = IconImages::read(picture.file, QSize(20, 20));
    ASSERT_FALSE(real.isNull());
    EXPECT_EQ(real.pixelColor(10, 5), QColor(Qt::red));
}

TEST(IconImages, APictureThatShowsNothingIsNoPicture)
{
    QTemporaryDir dir;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / name;
        QFile out(QString::fromStdString(file.string()));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file;
    };
    QImage clear(16, 16, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const std::filesystem::path blank = std::filesystem::path(dir.path().toStdString()) / "vide.png";
    ASSERT_TRUE(clear.save(QString::fromStdString(blank.string())));
    const std::filesystem::path withText =
        write("terminal.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48">
  <rect x="4" y="4" width="40" height="40" fill="#333"/>
  <text x="6" y="-20" transform="scale(1,-1)" style="font-size:59.79px;fill:#fff">X</text>
</svg>)svg");
    const std::filesystem::path plain =
        write("carre.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48">
  <rect x="4" y="4" width="40" height="40" fill="#336699"/>
</svg>)svg");

    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    const QImage fromBlank = IconImages::read(blank, QSize(32, 32));
    const QImage fromText = IconImages::read(withText, QSize(256, 256));
    const QImage fromPlain = IconImages::read(plain, QSize(32, 32));
    qInstallMessageHandler(previous);
    EXPECT_TRUE(fromBlank.isNull());
    EXPECT_TRUE(fromText.isNull());
    EXPECT_TRUE(g_messages.isEmpty()) << g_messages.join(u'\n').toStdString();
    ASSERT_FALSE(fromPlain.isNull()) << "a drawn SVG stays a picture";
    EXPECT_EQ(fromPlain.size(), QSize(32, 32));
    EXPECT_EQ(fromPlain.pixelColor(16, 16), QColor(0x33, 0x66, 0x99));
}

}  // namespace
