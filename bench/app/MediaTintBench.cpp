// The artwork's tint against an image tool reducing the same file: a generated 3,000 × 3,000 JPEG is read the way
// the now-playing source reads artwork (decoded at no more than 512 pixels a side) and tinted, beside
// `convert art.jpg -resize 24x24 txt:-` on the same file. Target: at most 0.5 times the tool's time.
//
// MediaTintBench [--side N] [--runs R]

#include "BenchTiming.h"
#include "Commands/ProcessCommandRunner.h"
#include "V5LecturePochette.h"
#include "V5MediaTeinte.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// A cover-like picture: a colour sweep with bands and grain, so the JPEG weighs what a photograph's does.
QImage artwork(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const int band = ((x / 37) ^ (y / 53)) & 31;
            const int grain = int((unsigned(x) * 2654435761u ^ unsigned(y) * 40503u) >> 27);
            line[x] =
                qRgb((x * 255 / side + band + grain) & 255, (y * 255 / side + grain) & 255, (255 - band * 6) & 255);
        }
    }
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    int side = 3000;
    int runs = 7;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--side" && i + 1 < argc) side = std::max(1, std::atoi(argv[++i]));
        if (argument == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    }
    // Debian's image tool, at its package's place first.
    std::optional<std::filesystem::path> convert;
    if (std::filesystem::exists("/usr/bin/convert")) convert = "/usr/bin/convert";
    if (!convert) convert = ProcessCommandRunner::locateTool("convert");
    if (!convert) {
        std::fprintf(stderr, "convert is needed (scripts/setup.sh installs imagemagick)\n");
        return 1;
    }

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("art.jpg"));
    if (!artwork(side).save(path, "JPEG", 90)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return 1;
    }
    const std::vector<std::string> argvConvert = {convert->string(), path.toStdString(), "-resize", "24x24", "txt:-"};
    ProcessCommandRunner runner;
    std::printf("art.jpg: %d x %d, %.1f MB; tool %s\n", side, side, QFileInfo(path).size() / 1e6, convert->c_str());
    std::printf("load average before: %s (%ld processors)\n", loadAverage().c_str(), ::sysconf(_SC_NPROCESSORS_ONLN));
    std::fflush(stdout);

    // Warm both: the file in the page cache, the decoders loaded.
    std::optional<V5MediaTeinte> teinte = V5MediaTeinte::depuis(V5LecturePochette::depuisFichier(path).value());
    if (runner.run(argvConvert, 120s).exitStatus != 0) {
        std::fprintf(stderr, "convert failed\n");
        return 1;
    }
    Series ours, tool;
    std::size_t lines = 0;
    for (int run = 0; run < runs; ++run) {
        ours.runs.push_back(timed([&] {
            const std::optional<QImage> image = V5LecturePochette::depuisFichier(path);
            teinte = image ? V5MediaTeinte::depuis(*image) : std::nullopt;
        }));
        tool.runs.push_back(timed([&] {
            const std::string out = runner.run(argvConvert, 120s).out;
            lines = static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n'));
        }));
    }
    std::printf("runs: %d each, interleaved; best / median\n", runs);
    if (teinte)
        std::printf("read and tint:   %8.4f s / %8.4f s  tint %.3f %.3f %.3f\n", ours.best(), ours.median(), teinte->r,
                    teinte->v, teinte->b);
    else
        std::printf("read and tint:   %8.4f s / %8.4f s  no tint\n", ours.best(), ours.median());
    std::printf("convert -resize: %8.4f s / %8.4f s  %zu lines\n", tool.best(), tool.median(), lines);
    std::printf("ratio ours / convert: %.3fx best, %.3fx median (target <= 0.5x)\n", ours.best() / tool.best(),
                ours.median() / tool.median());
    std::printf("load average after: %s\n", loadAverage().c_str());
    return 0;
}
