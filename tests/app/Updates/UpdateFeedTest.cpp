// Reading the update feed and ordering versions.

#include "UpdateFeed.h"

#include <gtest/gtest.h>

namespace {

// Wraps the given items in a complete RSS document and binds the maj prefix on the root, so an
// item can write maj:version without declaring the namespace itself.
QByteArray feedWith(const QByteArray& items)
{
    // An XML declaration is valid only at the very start of a document, so the raw string opens on
    // it with no line break before.
    return R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:maj="urn:orvanel:mises-a-jour">
  <channel><title>Orvanel</title>)" +
           items + "</channel></rss>";
}

}  // namespace

TEST(UpdateFeed, ReadsEachItemsVersionNotesAndPage)
{
    const auto parsed = UpdateFeed::parse(feedWith(R"(
    <item>
      <title>Orvanel 1.3</title>
      <link>https://orvanel.app/versions/1.3</link>
      <maj:version>1.3.0</maj:version>
      <maj:shortVersionString>1.3</maj:shortVersionString>
      <description><![CDATA[<h2>Nouveautés</h2><ul><li>Plus rapide &amp; plus sobre</li><li>Corrections</li></ul>]]></description>
    </item>
    <item>
      <title>Orvanel 1.2.1</title>
      <link>javascript:alert(1)</link>
      <enclosure url="https://orvanel.app/telechargements/orvanel-1.2.1.tar.gz" maj:version="1.2.1" length="10"/>
    </item>)"));
    // std::get throws on the wrong alternative, so the variant is checked with an ASSERT before
    // anything is read from it.
    ASSERT_TRUE(std::holds_alternative<UpdateFeed>(parsed));
    const auto& items = std::get<UpdateFeed>(parsed).items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].version, u"1.3.0");
    EXPECT_EQ(items[0].displayVersion, u"1.3");
    EXPECT_EQ(items[0].title, u"Orvanel 1.3");
    // XML leaves CDATA untouched, so the &amp; is still written out when the HTML is turned into
    // plain text and has to be decoded there. The heading and each list entry take a line of their
    // own.
    EXPECT_EQ(items[0].notes, u"Nouveautés\n• Plus rapide & plus sobre\n• Corrections");
    EXPECT_EQ(items[0].page, QUrl(QStringLiteral("https://orvanel.app/versions/1.3")));
    // Version from the enclosure; a link that is not a web address gives way to the enclosure's address.
    EXPECT_EQ(items[1].version, u"1.2.1");
    // This item has no maj:shortVersionString, so the full version stands in for the displayed
    // one.
    EXPECT_EQ(items[1].displayVersion, u"1.2.1");
    EXPECT_EQ(items[1].page, QUrl(QStringLiteral("https://orvanel.app/telechargements/orvanel-1.2.1.tar.gz")));
    EXPECT_TRUE(items[1].notes.isEmpty());
}

TEST(UpdateFeed, NewestIsTheHighestVersionWhereverItStands)
{
    // The highest version stands in the middle, so neither the first nor the last item would pass.
    // Compared as text, 1.9 would win over 1.10.
    const auto parsed = UpdateFeed::parse(
        feedWith("<item><maj:version>1.9</maj:version></item><item><maj:version>1.10</maj:version></item>"
                 "<item><maj:version>1.2</maj:version></item>"));
    ASSERT_TRUE(std::holds_alternative<UpdateFeed>(parsed));
    EXPECT_EQ(std::get<UpdateFeed>(parsed).newest().version, u"1.10");
}

TEST(UpdateFeed, RefusesWhatCannotBeCompared)
{
    // The cut feed keeps 120 bytes, which end inside the channel's title, so no item is reached.
    // One item without a version refuses the whole feed, even beside a valid 1.3, and a version
    // made of a space counts as none.
    const struct {
        const char* name;
        QByteArray document;
        UpdateFeedDefect defect;
    } cases[] = {
        {"plain text", "Service temporairement indisponible", UpdateFeedDefect::notAFeed},
        {"an HTML page", "<html><body><p>Bienvenue</p></body></html>", UpdateFeedDefect::notAFeed},
        {"a feed cut midway", feedWith("<item><maj:version>1.3</maj:version></item>").left(120),
         UpdateFeedDefect::notAFeed},
        {"no item", feedWith(""), UpdateFeedDefect::noItem},
        {"an item without a version",
         feedWith("<item><maj:version>1.3</maj:version></item><item><title>Orvanel 2</title></item>"),
         UpdateFeedDefect::itemWithoutVersion},
        {"an empty version", feedWith("<item><maj:version> </maj:version></item>"),
         UpdateFeedDefect::itemWithoutVersion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = UpdateFeed::parse(c.document);
        ASSERT_TRUE(std::holds_alternative<UpdateFeedDefect>(parsed));
        EXPECT_EQ(std::get<UpdateFeedDefect>(parsed), c.defect);
    }
}

namespace {
// An item's description with `levels` elements inside one another around its text.
QByteArray nestedNotes(int levels)
{
    // Each level adds 7 bytes, 3 to open and 4 to close.
    return feedWith("<item><maj:version>1.3</maj:version><description>" + QByteArray("<b>").repeated(levels) +
                    "Corrections" + QByteArray("</b>").repeated(levels) + "</description></item>");
}
}  // namespace

// The text of an element is taken with its children's, one call per level: a hostile stack of elements is refused
// before it is walked. rss, channel, item and description are the first four levels.
TEST(UpdateFeed, AFeedNestedTooDeepIsRefusedNotWalked)
{
    // With the four outer levels this makes exactly kMaxDepth, the deepest feed still accepted;
    // one level more, in the loop below, is refused.
    const auto atTheLimit = UpdateFeed::parse(nestedNotes(UpdateFeed::kMaxDepth - 4));
    ASSERT_TRUE(std::holds_alternative<UpdateFeed>(atTheLimit));
    EXPECT_EQ(std::get<UpdateFeed>(atTheLimit).items.front().notes, u"Corrections");

    for (const int levels : {UpdateFeed::kMaxDepth - 3, 100'000}) {  // 100,000: 700 KB, past the stack when walked
        const auto parsed = UpdateFeed::parse(nestedNotes(levels));
        ASSERT_TRUE(std::holds_alternative<UpdateFeedDefect>(parsed)) << levels;
        EXPECT_EQ(std::get<UpdateFeedDefect>(parsed), UpdateFeedDefect::notAFeed) << levels;
    }
}

TEST(UpdateFeed, ComparesVersionsPartByPart)
{
    // A missing part counts as zero, leading zeros are ignored and parts compare as numbers, so 2
    // is below 10. A letter marks a version that comes before the plain one: 1.0b2 is below 1.0
    // and above 1.0a9. The twenty-digit pair exceeds 64 bits, so converting the parts to a
    // built-in integer would lose their order.
    const struct {
        const char *a, *b;
        int expected;
    } cases[] = {
        {"1.10", "1.9", 1},    {"1.0", "1.0.0", 0},
        {"1.0.1", "1.0", 1},   {"2", "10", -1},
        {"1.0", "1.0b2", 1},   {"1.0b2", "1.0b10", -1},
        {"1.0b2", "1.0a9", 1}, {"01.2", "1.2", 0},
        {"1.2.0", "1.2.0", 0}, {"99999999999999999999", "99999999999999999998", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(UpdateFeed::compareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.expected);
        // Swapping the two sides must flip the sign, and an equal pair stays at 0.
        EXPECT_EQ(UpdateFeed::compareVersions(QString::fromLatin1(c.b), QString::fromLatin1(c.a)), -c.expected);
    }
}
