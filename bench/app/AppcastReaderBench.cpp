// Reading a large appcast: a generated feed of 20,000 items (about 4.9 MB, under the 5,000,000-byte bound) parsed
// and filtered by AppcastReader::newestStableVersion, beside `xmllint --stream --noout` on the same file (a
// streaming parse that builds nothing, process start included). Prints both medians and their ratio.
// Target: at most 1.5 times xmllint's time.

#include "AppcastReader.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kItems = 20'000;

// Items in the shape feeds use: a title, a date, notes, an enclosure with both version attributes, some with a
// channel or a minimum system; padded so the whole feed comes close to the bound.
QByteArray generatedFeed()
{
    QByteArray feed = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss version=\"2.0\" "
                      "xmlns:sparkle=\"urn:example:appcast\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
                      "<channel><title>Foo</title><link>https://example.test/appcast.xml</link>\n";
    for (int i = 0; i < kItems; ++i) {
        const QByteArray version =
            QByteArray::number(i / 1000) + '.' + QByteArray::number(i / 10 % 100) + '.' + QByteArray::number(i % 10);
        feed += "<item><title>Foo " + version + "</title><pubDate>Mon, 01 Jan 2024</pubDate>";
        if (i % 7 == 0) feed += "<sparkle:channel>beta</sparkle:channel>";
        if (i % 5 == 0) feed += "<sparkle:minimumSystemVersion>10.15</sparkle:minimumSystemVersion>";
        feed += "<description>Fixes &amp; more, etc.</description><enclosure url=\"https://e.test/" + version +
                ".zip\" sparkle:version=\"" + QByteArray::number(i) + "\" sparkle:shortVersionString=\"" + version +
                "\"/></item>\n";
    }
    feed += "</channel></rss>\n";
    return feed;
}

double medianMs(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QByteArray feed = generatedFeed();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("appcast.xml"));
    std::ofstream(path.toStdString(), std::ios::binary).write(feed.constData(), feed.size());
    std::printf("feed: %d items, %lld bytes\n", kItems, static_cast<long long>(feed.size()));
    if (feed.size() >= AppcastReader::kBodyLimitBytes) return 1;

    std::vector<double> ours;
    benchmark::RegisterBenchmark(
        "AppcastReader/newestStableVersion",
        [&](benchmark::State& state) {
            for (auto _ : state) {
                const auto start = std::chrono::steady_clock::now();
                const auto newest = AppcastReader::newestStableVersion(feed, QStringLiteral("14.5.0"));
                ours.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                if (!newest) state.SkipWithError("no version read");
                benchmark::DoNotOptimize(newest);
            }
        })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(15);

    std::vector<double> reference;
    benchmark::RegisterBenchmark(
        "xmllint --stream --noout",
        [&](benchmark::State& state) {
            for (auto _ : state) {
                const auto start = std::chrono::steady_clock::now();
                QProcess xmllint;
                xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--stream"), QStringLiteral("--noout"), path});
                if (!xmllint.waitForFinished(60'000) || xmllint.exitCode() != 0) state.SkipWithError("xmllint failed");
                reference.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
        })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(15);

    benchmark::RunSpecifiedBenchmarks();
    if (ours.empty() || reference.empty()) return 1;
    const double ratio = medianMs(ours) / medianMs(reference);
    std::printf("median: ours %.1f ms, xmllint %.1f ms, ratio %.2f (target <= 1.5)\n", medianMs(ours),
                medianMs(reference), ratio);
    return 0;
}
