// Reading a dragged batch of 10,000 files (one mount-table reading, one stat each, the volume table's answer for
// each) beside `stat --format=%s` over the same files (target: the reading at most 1.5 times the tool's time). The
// tool's time includes its start, a millisecond or two. Each side is the best of seven runs, after one warm-up
// each, so both read from a warm inode cache.
//
// DropBatchBench [--dir PATH]: files go into PATH (default: a temporary folder), removed at the end.

#include "V5LotEnVol.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kFiles = 10'000;
constexpr int kRuns = 7;

template <class Run> double best(Run run)
{
    run();
    double fastest = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        fastest = std::min(fastest, double(timer.nsecsElapsed()) / 1e6);
    }
    return fastest;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString base;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--dir") base = QString::fromLocal8Bit(argv[i + 1]);
    QTemporaryDir dir(base.isEmpty() ? QDir::tempPath() + QStringLiteral("/drop-bench-XXXXXX")
                                     : base + QStringLiteral("/drop-bench-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make the folder\n");
        return 1;
    }
    QList<QUrl> urls;
    QStringList paths;
    for (int i = 0; i < kFiles; ++i) {
        const QString path = dir.filePath(QStringLiteral("dossier %1/fichier-%2.pdf").arg(i / 1000).arg(i));
        if (i % 1000 == 0) QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        file.write(QByteArray(i % 4096, 'x'));
        urls << QUrl::fromLocalFile(path);
        paths << path;
    }
    QMimeData drag;
    drag.setUrls(urls);

    VolumeTable volumes(QDBusConnection::systemBus());
    QElapsedTimer waited;
    waited.start();
    while (!volumes.isReady() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    std::printf("UDisks2 %s\n", volumes.isServiceKnown() ? "answered" : "is absent: nothing is removable");

    std::size_t read = 0;
    const double ours = best([&] { read = V5LotEnVol::lire(&drag, volumes).size(); });
    const double tool = best([&] {
        QProcess stat;
        stat.setStandardOutputFile(QProcess::nullDevice());
        stat.start(QStringLiteral("stat"), QStringList{QStringLiteral("--format=%s")} + paths);
        if (!stat.waitForFinished(60'000) || stat.exitCode() != 0) {
            std::fprintf(stderr, "stat failed\n");
            std::exit(1);
        }
    });
    std::printf("lire() of %zu files: %.1f ms\nstat --format=%%s: %.1f ms\nratio: %.2f (target: at most 1.5)\n", read,
                ours, tool, ours / tool);
    return 0;
}
