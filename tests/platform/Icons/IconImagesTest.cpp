// Decoding icon pictures off the main thread: the answer on the asker's thread, scaled, and never delivered to
// (nor posted towards) an asker deleted meanwhile, however the deletion and the decoding interleave.

#include "Icons/IconImages.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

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

}  // namespace
