#pragma once
// The application's update feed: an RSS document whose items each announce one release. An item's version comes
// from a "version" element or an enclosure's "version" attribute (any namespace), its display version from
// "shortVersionString" likewise, its notes from "description" (HTML turned into plain text), its page from "link"
// or, failing that, the enclosure's address. Only http and https pages are kept.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <variant>
#include <vector>

struct UpdateFeedItem {
    QString version;         // compared with the running version
    QString displayVersion;  // shown; the version when the feed gives none
    QString title;
    QString notes;  // plain text
    QUrl page;      // empty when the item gives no http(s) address
};

enum class UpdateFeedDefect {
    notAFeed,            // not XML, XML that is not an RSS document, or nested deeper than kMaxDepth
    noItem,              // a well-formed feed announcing nothing
    itemWithoutVersion,  // an item that cannot be compared
};

struct UpdateFeed {
    // A feed nests a few levels (rss, channel, item, description and its markup); a deeper one is not a feed.
    static constexpr int kMaxDepth = 64;

    std::vector<UpdateFeedItem> items;  // at least one, each with a version

    static std::variant<UpdateFeed, UpdateFeedDefect> parse(const QByteArray& document);

    // The item with the highest version; the first of equals.
    const UpdateFeedItem& newest() const;

    // Compares dotted versions part by part: digits as numbers ("1.10" > "1.9"), letters as text; a missing
    // part counts as 0 ("1.0" == "1.0.0"); a release is newer than its pre-releases ("1.0" > "1.0b2").
    // Negative, zero or positive as a is older, equal or newer than b.
    static int compareVersions(const QString& a, const QString& b);

    // Visible text of an HTML fragment: tags dropped, breaks and paragraph ends as new lines, common entities
    // decoded, runs of blank lines folded.
    static QString plainText(const QString& html);
};
