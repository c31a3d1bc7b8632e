/*
 * Checks how a publisher identifier is cut down to a two-part key and how that key finds a
 * picture. An in-memory map stands in for the resource reader, so the test sees both what comes
 * back and which paths were asked for. The steps of the picture test build on each other: the
 * cache size adds up from the reset onwards, and the last checks count reads from a mark taken
 * midway.
 */
#include "Design/PublisherLogo.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {
// Pictures by resource path; counts every read.
struct Resources {
    QMap<QString, QImage> files;
    // In the order asked for, misses included: the path is noted before the lookup.
    QStringList reads;
    // The function holds a pointer to this object, so it may be called only while the object
    // lives. An unknown path yields a null QImage, which is how a missing picture is reported.
    std::function<QImage(const QString&)> reader()
    {
        return [this](const QString& path) {
            reads << path;
            return files.value(path);
        };
    }
};

// The pixels are left uninitialised; only the width tells one tile from another.
QImage tile(int width) { return QImage(width, 4, QImage::Format_ARGB32); }
}  // namespace

TEST(PublisherLogo, KeysAreTheFirstTwoComponentsLowerCased)
{
    // An empty second component still counts: "com..google" splits into "com", "" and "google",
    // and the first two joined give "com.". One component alone gives no key.
    const std::pair<std::optional<QString>, std::optional<QString>> cases[] = {
        {QStringLiteral("io.tailscale.ipn.macsys"), QStringLiteral("io.tailscale")},
        {QStringLiteral("IO.Tailscale"), QStringLiteral("io.tailscale")},
        {QStringLiteral("com.google.Chrome.updater"), QStringLiteral("com.google")},
        {QStringLiteral("com..google"), QStringLiteral("com.")},
        {QStringLiteral("google"), std::nullopt},
        {QString(), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [identifier, key] : cases)
        EXPECT_EQ(PublisherLogo::key(identifier), key) << identifier.value_or(QStringLiteral("(absent)")).toStdString();
    EXPECT_EQ(PublisherLogo::known().size(), 11u);
}

TEST(PublisherLogo, PicturesByPrefixCachedWithTheirMisses)
{
    Resources resources;
    resources.files.insert(QStringLiteral(":/PublisherLogos/tailscale.png"), tile(1));
    resources.files.insert(QStringLiteral(":/PublisherLogos/protonvpn.png"), tile(2));
    // Found by the second lookup, after the one under PublisherLogos has failed.
    resources.files.insert(QStringLiteral(":/obsstudio.png"), tile(3));  // at the top level only
    PublisherLogo::Testing::reset(resources.reader());

    EXPECT_EQ(PublisherLogo::image(QStringLiteral("io.tailscale.ipn.macsys"))->width(), 1);
    EXPECT_EQ(PublisherLogo::image(QStringLiteral("IO.Tailscale"))->width(), 1);
    EXPECT_EQ(PublisherLogo::image(QStringLiteral("ch.protonvpn.mac"))->width(), 2);
    EXPECT_EQ(PublisherLogo::image(QStringLiteral("com.protonvpn.mac"))->width(), 2);
    EXPECT_EQ(PublisherLogo::image(QStringLiteral("com.obsproject.obs-studio"))->width(), 3);
    // Five lookups make four entries, because both spellings of io.tailscale share one key.
    EXPECT_EQ(PublisherLogo::Testing::cacheSize(), 4);  // the two protonvpn prefixes are two entries

    for (const char* none : {"google", ""}) EXPECT_EQ(PublisherLogo::image(QString::fromUtf8(none)), std::nullopt);
    EXPECT_EQ(PublisherLogo::image(std::nullopt), std::nullopt);
    EXPECT_EQ(PublisherLogo::Testing::cacheSize(), 4);  // no key: nothing cached

    const qsizetype readsBefore = resources.reads.size();
    // These two have keys, "com." and "com.apple", so their misses are remembered: 4 + 2 = 6
    // entries.
    EXPECT_EQ(PublisherLogo::image(QStringLiteral("com..google")), std::nullopt);
    EXPECT_EQ(PublisherLogo::image(QStringLiteral("com.apple.Safari")), std::nullopt);
    EXPECT_EQ(PublisherLogo::Testing::cacheSize(), 6);
    EXPECT_EQ(resources.reads.size(), readsBefore);  // no row: no file read

    // In the table, missing from both places: read once in each, then answered by the cache.
    EXPECT_EQ(PublisherLogo::image(QStringLiteral("com.google.Chrome")), std::nullopt);
    // Lower-cased to the same com.google key, so it adds no read to the two expected below.
    EXPECT_EQ(PublisherLogo::image(QStringLiteral("COM.GOOGLE.updater")), std::nullopt);
    EXPECT_EQ(resources.reads.mid(readsBefore),
              (QStringList{QStringLiteral(":/PublisherLogos/google.png"), QStringLiteral(":/google.png")}));
}
