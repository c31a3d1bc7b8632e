// Reading a large appcast: a generated feed of 20,000 items (about 4.9 MB, under the 5,000,000-byte bound) parsed
// and filtered by AppcastReader::newestStableVersion, beside `xmllint --stream --noout` on the same file (a
// streaming parse that builds nothing, process start included). The reading shares the body among up to four
// threads, as in use; the same reading in one pass is timed too, for reference. They run in turn, round after round,
// so all see the same load; prints the best and the median of each and their ratios to xmllint's. Target: at most
// 1.5 times xmllint's time.
//
// AppcastReaderBench [--rounds N] (default 15)

#include "BenchTiming.h"
#include "AppcastReader.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    int rounds = 15;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--rounds N]\n", argv[0]);
            return 2;
        }
    }
    if (rounds < 1) return 2;
    const QByteArray feed = generatedFeed();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("appcast.xml"));
    std::ofstream(path.toStdString(), std::ios::binary).write(feed.constData(), feed.size());
    std::printf("feed: %d items, %lld bytes\n", kItems, static_cast<long long>(feed.size()));
    if (feed.size() >= AppcastReader::kBodyLimitBytes) return 1;

    std::vector<double> ours, onePass, reference;
    int parts = 0;
    bool read = true;
    bool linted = true;
    for (int round = 0; round < rounds; ++round) {
        ours.push_back(bestSeconds(1, [&] {
            read = read && AppcastReader::newestStableVersion(feed, QStringLiteral("14.5.0"),
                                                              AppcastReader::defaultSplit(), &parts);
        }));
        onePass.push_back(bestSeconds(1, [&] {
            read = read && AppcastReader::newestStableVersion(feed, QStringLiteral("14.5.0"), {1, 1});
        }));
        reference.push_back(bestSeconds(1, [&] {
            QProcess xmllint;
            xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--stream"), QStringLiteral("--noout"), path});
            linted = linted && xmllint.waitForFinished(60'000) && xmllint.exitCode() == 0;
        }));
    }
    if (!read || !linted) {
        std::fprintf(stderr, read ? "xmllint failed\n" : "no version read\n");
        return 1;
    }
    const auto best = [](std::vector<double> times) { return *std::min_element(times.begin(), times.end()); };
    const auto median = [](std::vector<double> times) {
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    std::printf("%d rounds, best / median: xmllint %.1f / %.1f ms\n", rounds, best(reference) * 1e3,
                median(reference) * 1e3);
    std::printf("one pass: %.1f / %.1f ms, ratio %.2f / %.2f\n", best(onePass) * 1e3, median(onePass) * 1e3,
                best(onePass) / best(reference), median(onePass) / median(reference));
    std::printf("ours (%d parts): %.1f / %.1f ms, ratio %.2f / %.2f (target <= 1.5)\n", parts, best(ours) * 1e3,
                median(ours) * 1e3, best(ours) / best(reference), median(ours) / median(reference));
    return 0;
}
