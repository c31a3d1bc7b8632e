// What an appcast feed offers for this system, and reading it in parts on several threads, and handing it to the
// readers in pieces, against one reader handed the whole body: the same newest version (or the same nothing) for
// every feed, and one pass whenever a cut could fall outside a plain run of items.

#include "AppcastReader.h"

#include "LoopbackHttpsServer.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

using namespace Qt::StringLiterals;

// GoogleTest finds this overload through the QString argument, also for the value inside a
// std::optional, so a failed comparison shows the version as quoted UTF-8 text. Without it a
// QString is printed as a container, character by character.
static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// The doctype goes between the XML declaration and the root element, where XML requires it, so a
// case can declare entities or attribute defaults without writing the whole feed by hand. The
// items land at the third level, under rss and channel; the depth cases below count on that.
std::string feedWith(const std::string& items, const std::string& doctype = {})
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + doctype +
           "<rss version=\"2.0\" xmlns:sparkle=\"urn:example:appcast\"><channel><title>Foo</title>\n" + items +
           "</channel></rss>\n";
}

// The title gives every item a child element that is no version, so an empty `inner` still makes
// an item with content, and one that offers nothing.
std::string item(const std::string& inner) { return "<item><title>Foo</title>" + inner + "</item>\n"; }
std::string shortVersion(const std::string& v)
{
    // The prefix is bound on the root that feedWith writes. Feeds written out by hand, such as
    // latin1_declared, use it without any declaration and are still expected to be read.
    return "<sparkle:shortVersionString>" + v + "</sparkle:shortVersionString>";
}

// Items offering 1.0 to 1.<count - 1>, with some betas and minimum systems along the way.
std::string items(int count)
{
    // Expected results depend on this pattern, so changing it means working them out again. With
    // 12 items, 1.11 is a beta (11 % 4 == 3) and 1.10 is free of both marks, so 1.10 is the
    // newest. With 40, 1.39 is both a beta and too demanding, which leaves 1.38. The numbers also
    // tell a comparison by components from one by text, which would put 1.8 above 1.10.
    std::string out;
    for (int i = 0; i < count; ++i) {
        std::string inner = shortVersion("1." + std::to_string(i));
        if (i % 4 == 3) inner += "<sparkle:channel>beta</sparkle:channel>";
        // 99.0 lies above the 14.5.0 that the tests pass as this system, so these items must be
        // passed over: 1.4, 1.9, 1.14 and so on.
        if (i % 5 == 4) inner += "<sparkle:minimumSystemVersion>99.0</sparkle:minimumSystemVersion>";
        out += item(inner);
    }
    return out;
}

// `levels` elements inside one another.
std::string nested(int levels)
{
    // All the opening tags come first, so the depth really reaches `levels`; zero gives an empty
    // string. Inside item(), the innermost element stands at level 3 + `levels`.
    std::string out;
    for (int i = 0; i < levels; ++i) out += "<d>";
    for (int i = 0; i < levels; ++i) out += "</d>";
    return out;
}

// What a case demands of the reported number of parts: more than one as soon as two or more are
// wanted, or exactly one however many are wanted.
enum class Reading { inParts, onePass };

}  // namespace

// Each feed is first read whole by one reader and checked against the version written in the
// table. Every combination of piece size and wanted parts must then give that same answer, and the
// reported count must show whether the body was really divided.
TEST(AppcastReader, PartsGiveTheOnePassResult)
{
    struct Case {
        const char* name;
        std::string feed;
        // Empty stands both for a feed that cannot be read to its end and for one that offers
        // nothing; the two look the same to the caller.
        std::optional<QString> expected;
        Reading reading;  // with two to four parts wanted
    };
    // The three decoys hold a complete item offering 9.0 in places where markup does not count. A
    // part that began at one of these inner tags would take 9.0 for a real offer and beat the true
    // 1.0, so such feeds must fall back to one pass.
    const std::string comment = "<!-- <item>" + shortVersion("9.0") + "</item> -->\n";
    const std::string cdata = "<description><![CDATA[<item>" + shortVersion("9.0") + "</item>]]></description>\n";
    const std::string instruction = "<?note <item>" + shortVersion("9.0") + "</item> ?>\n";
    // In element_against_attribute_in_both_orders the items yield 3.0, 3.1, 3.2 and 412: an
    // element beats the attribute on either side of it, and a build version serves where no short
    // version exists. Compared as versions, 412 wins. In equal_versions_keep_the_first, 2.0, 2.00
    // and 2.000 are equal, so joining the parts must respect document order or a later spelling
    // would come back. Faults near the end, as in unbalanced_late, must discard versions already
    // found in earlier parts.
    const Case cases[] = {
        {"plain_items", feedWith(items(12)), u"1.10"_s, Reading::inParts},
        {"tags_written_every_way",
         feedWith("<item\n  id=\"1\">" + shortVersion("2.0") + "</item><item/><item>" + shortVersion("2.5") +
                  "</item><item\t>" + shortVersion("2.1") + "</item>"),
         u"2.5"_s, Reading::inParts},
        {"element_against_attribute_in_both_orders",
         feedWith(item("<enclosure sparkle:shortVersionString=\"9.9\"/>" + shortVersion("3.0")) +
                  item(shortVersion("3.1") + "<enclosure sparkle:shortVersionString=\"9.8\"/>") +
                  item("<enclosure sparkle:version=\"3.2\"/>") + item("<sparkle:version>412</sparkle:version>")),
         u"412"_s, Reading::inParts},
        {"text_around_a_comment",
         feedWith(item(shortVersion("2.<!-- 9 -->5")) + item(shortVersion("2.4")) + item(shortVersion("2.1"))),
         u"2.5"_s, Reading::inParts},
        {"equal_versions_keep_the_first",
         feedWith(item(shortVersion("2.0")) + item(shortVersion("2.00")) + item(shortVersion("2.000"))), u"2.0"_s,
         Reading::inParts},
        {"namespaces_declared_anywhere",
         "<?xml version='1.0'?><rss xmlns:sparkle=\"urn:a\"><channel xmlns:s=\"urn:b\">" +
             item("<s:shortVersionString>4.0</s:shortVersionString>") +
             "<item xmlns:t=\"urn:c\"><t:shortVersionString>4.2</t:shortVersionString></item>" +
             item(shortVersion("4.1")) + "</channel></rss>",
         u"4.2"_s, Reading::inParts},
        {"utf8_with_byte_order_mark_and_references",
         "\xEF\xBB\xBF" + feedWith(item(shortVersion("3.0-\xc3\xa9t\xc3\xa9")) + item(shortVersion("2&#46;9")) +
                                   item(shortVersion("&#x33;.0-\xc3\xa9t\xc3\xa9&amp;"))),
         u"3.0-\u00e9t\u00e9&"_s, Reading::inParts},
        {"items_in_comments", feedWith(item(shortVersion("1.0")) + comment + comment + comment), u"1.0"_s,
         Reading::onePass},
        {"items_in_cdata", feedWith(item(shortVersion("1.0")) + cdata + cdata + cdata), u"1.0"_s, Reading::onePass},
        {"items_in_instructions", feedWith(item(shortVersion("1.0")) + instruction + instruction), u"1.0"_s,
         Reading::onePass},
        {"items_one_level_deeper",
         feedWith(item(shortVersion("1.0")) + "<group>" + item(shortVersion("5.0")) + item(shortVersion("5.1")) +
                  "</group>" + "<group>" + item(shortVersion("5.2")) + "</group>"),
         u"5.2"_s, Reading::onePass},
        {"items_as_roots",
         "<?xml version='1.0'?>" + item(shortVersion("1.0")) + item(shortVersion("2.0")) + item(shortVersion("3.0")),
         std::nullopt, Reading::onePass},
        {"entity_declared",
         feedWith(item(shortVersion("1.0")) + item(shortVersion("&v;")) + item(shortVersion("1.1")),
                  "<!DOCTYPE rss [<!ENTITY v \"4.1\">]>\n"),
         u"4.1"_s, Reading::onePass},
        {"attribute_default_declared",
         feedWith(item(shortVersion("1.0")) + item("<enclosure/>") + item("<enclosure/>"),
                  "<!DOCTYPE rss [<!ATTLIST enclosure sparkle:shortVersionString CDATA \"6.0\">]>\n"),
         u"6.0"_s, Reading::onePass},
        {"latin1_declared",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<rss><channel>" + item(shortVersion("2.0-\xe9t\xe9")) +
             item(shortVersion("1.0")) + "</channel></rss>",
         u"2.0-\u00e9t\u00e9"_s, Reading::onePass},
        {"badly_encoded_utf8_late", feedWith(items(8) + item(shortVersion("2.0") + "<title>caf\xff</title>")),
         std::nullopt, Reading::onePass},
        {"ends_early", feedWith(items(12)).substr(0, feedWith(items(12)).size() - 40), std::nullopt, Reading::onePass},
        {"ends_inside_an_item", feedWith(items(12)).substr(0, feedWith(items(12)).size() / 2 + 7), std::nullopt,
         Reading::onePass},
        {"fault_after_items", feedWith(items(12)) + "<extra/>", std::nullopt, Reading::onePass},
        {"unbalanced_late", feedWith(items(12) + "<item>" + shortVersion("9.0") + "</items>"), std::nullopt,
         Reading::onePass},
        // rss, channel and item are the first three levels.
        {"nested_to_the_limit", feedWith(items(12) + item(nested(AppcastReader::kMaxDepth - 3))), u"1.10"_s,
         Reading::inParts},
        {"nested_past_the_limit", feedWith(items(12) + item(nested(AppcastReader::kMaxDepth - 2))), std::nullopt,
         Reading::onePass},
        {"nested_a_hundred_thousand_levels", feedWith(items(12) + item(nested(100'000))), std::nullopt,
         Reading::onePass},
    };
    // High enough for an item asking for 14.5 and far below the 99.0 that items() gives to some.
    const std::optional<QString> system = u"14.5.0"_s;
    for (const Case& c : cases) {
        // The bytes are taken over unchanged, which the Latin-1 and badly encoded feeds need: a
        // detour through QString would convert or replace their \xe9 and \xff.
        const QByteArray body = QByteArray::fromStdString(c.feed);
        int parts = 0;
        // The reference: one reader, handed the whole body at once.
        const std::optional<QString> whole =
            AppcastReader::newestStableVersion(body, system, {1, 1, body.size() + 1}, &parts);
        // Checked against the table before the loops use `whole` as their reference; otherwise a
        // mistake shared by both ways of reading would pass as agreement.
        EXPECT_EQ(whole, c.expected) << c.name;
        EXPECT_EQ(parts, 1) << c.name;
        // Pieces of a few bytes cut names, references, comments, CDATA sections and multi-byte characters.
        for (const qsizetype piece : {1, 5, 64 * 1024}) {
            // One wanted part tests the cutting into pieces by itself, apart from the division
            // among readers. The minimum of 1 byte per part in the call below lets even the
            // shortest feeds be divided.
            for (const int wanted : {1, 2, 3, 4}) {
                EXPECT_EQ(AppcastReader::newestStableVersion(body, system, {wanted, 1, piece}, &parts), whole)
                    << c.name << " in " << wanted << " by " << piece;
                if (c.reading == Reading::inParts && wanted > 1) {
                    // Fewer parts than wanted are accepted, since a short feed may not have enough
                    // items to begin them at; with two wanted, the two limits together demand
                    // exactly two.
                    EXPECT_GT(parts, 1) << c.name << " in " << wanted << " by " << piece;
                    EXPECT_LE(parts, wanted) << c.name << " in " << wanted << " by " << piece;
                } else {
                    // Also reached by the feeds that can be divided when a single part is wanted.
                    EXPECT_EQ(parts, 1) << c.name << " in " << wanted << " by " << piece;
                }
            }
        }
    }
}

TEST(AppcastReader, ShortBodiesAreReadInOnePass)
{
    // The second option is the least number of bytes a part may have, and it caps the four parts
    // wanted. For a body of 1000 bytes, a minimum of 500 leaves room for two parts, while 501
    // leaves room for one. The version must be 1.38 either way.
    const QByteArray body = QByteArray::fromStdString(feedWith(items(40)));
    int parts = 0;
    EXPECT_EQ(AppcastReader::newestStableVersion(body, u"14.5.0"_s, {4, body.size() / 2}, &parts), u"1.38"_s);
    EXPECT_EQ(parts, 2);
    EXPECT_EQ(AppcastReader::newestStableVersion(body, u"14.5.0"_s, {4, body.size() / 2 + 1}, &parts), u"1.38"_s);
    EXPECT_EQ(parts, 1);
}

// Covers the choice of a version rather than the division of the body: which items count, which of
// an item's fields gives its version, and what makes a whole feed worthless.
TEST(AppcastReader, NewestStableVersionForThisSystem)
{
    struct Case {
        const char* name;
        std::string feed;
        std::optional<QString> newest;
    };
    const std::string stable = "<sparkle:channel>STABLE</sparkle:channel>";
    // In minimum_system_above_this_one, 9.0 asks for 99.0 and drops out, while 8.0 asks for 14.5,
    // which 14.5.0 meets. In field_text_around_a_nested_field, the first item's channel still ends
    // up as beta despite the field nested in it, so its 5.0 is ignored; in the second, the text
    // starts afresh after the nested element, so "4." is lost and "2" remains. Element text loses
    // its surrounding blanks, as 412 shows, but an attribute keeps them, as " 3.0 " shows. In
    // entities_past_the_limit, e4 stands for 10,000 copies of e0.
    const Case cases[] = {
        {"beta_channel_ignored",
         feedWith(item(shortVersion("2.0") + "<sparkle:channel>beta</sparkle:channel>") + item(shortVersion("1.5"))),
         u"1.5"_s},
        {"stable_any_case_empty_or_absent",
         feedWith(item(shortVersion("3.0") + stable) +
                  item(shortVersion("3.1") + "<sparkle:channel> </sparkle:channel>") + item(shortVersion("3.2"))),
         u"3.2"_s},
        {"only_a_beta", feedWith(item(shortVersion("2.0") + "<sparkle:channel>Beta</sparkle:channel>")), std::nullopt},
        {"minimum_system_above_this_one",
         feedWith(item(shortVersion("9.0") + "<sparkle:minimumSystemVersion>99.0</sparkle:minimumSystemVersion>") +
                  item(shortVersion("8.0") + "<sparkle:minimumSystemVersion>14.5</sparkle:minimumSystemVersion>")),
         u"8.0"_s},
        {"element_after_attribute",
         feedWith(item("<enclosure url=\"https://127.0.0.1/foo.zip\" sparkle:shortVersionString=\"9.9\"/>" +
                       shortVersion("2.0"))),
         u"2.0"_s},
        {"element_before_attribute",
         feedWith(item(shortVersion("2.0") + "<enclosure sparkle:shortVersionString=\"9.9\" sparkle:version=\"99\"/>")),
         u"2.0"_s},
        {"unprefixed_attribute_taken_unchanged", feedWith(item("<enclosure shortVersionString=\" 3.0 \"/>")),
         u" 3.0 "_s},
        {"prefixed_attribute_before_unprefixed",
         feedWith(item("<enclosure shortVersionString=\"5.0\" sparkle:shortVersionString=\"4.0\"/>")), u"4.0"_s},
        {"build_version_when_no_short_version", feedWith(item("<sparkle:version>\n  412\n</sparkle:version>")),
         u"412"_s},
        {"equal_versions_keep_the_first",
         feedWith(item(shortVersion("2.0") + "<sparkle:version>200</sparkle:version>") +
                  item(shortVersion("2.00") + "<sparkle:version>201</sparkle:version>")),
         u"2.0"_s},
        {"newest_wherever_it_stands",
         feedWith(item(shortVersion("1.9")) + item(shortVersion("2.1")) + item(shortVersion("2.0"))), u"2.1"_s},
        {"versions_outside_items_ignored", feedWith(shortVersion("9.0") + item("<title>no version</title>")),
         std::nullopt},
        {"cdata_not_collected",
         feedWith(item("<sparkle:shortVersionString><![CDATA[9.0]]></sparkle:shortVersionString>")), std::nullopt},
        {"prefix_plays_no_part", feedWith(item("<other:shortVersionString>2.5</other:shortVersionString>")), u"2.5"_s},
        {"field_text_around_a_nested_field",
         feedWith(item("<sparkle:channel><sparkle:shortVersionString>5.0</sparkle:shortVersionString>beta"
                       "</sparkle:channel>") +
                  item("<sparkle:shortVersionString>4.<b>x</b>2</sparkle:shortVersionString>")),
         u"2"_s},
        {"internal_entity_expanded", feedWith(item(shortVersion("&v;")), "<!DOCTYPE rss [<!ENTITY v \"4.1\">]>\n"),
         u"4.1"_s},
        {"not_xml", "{\"version\": \"9.0\"}", std::nullopt},
        {"latin1_declared",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<rss><channel>" + item(shortVersion("2.0-\xe9t\xe9")) +
             "</channel></rss>",
         u"2.0-\u00e9t\u00e9"_s},
        {"utf8_with_byte_order_mark",
         "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?><rss><channel>" +
             item(shortVersion("3.0-\xc3\xa9t\xc3\xa9")) + "</channel></rss>",
         u"3.0-\u00e9t\u00e9"_s},
        {"badly_encoded_utf8", feedWith(item(shortVersion("2.0") + "<title>caf\xff</title>")), std::nullopt},
        {"ends_early", feedWith(item(shortVersion("2.0"))).substr(0, 200), std::nullopt},
        {"fault_after_items", feedWith(item(shortVersion("2.0"))) + "<extra/>", std::nullopt},
        {"entities_past_the_limit",
         feedWith(item(shortVersion("&e4;")),
                  "<!DOCTYPE rss [<!ENTITY e0 \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\">"
                  "<!ENTITY e1 \"&e0;&e0;&e0;&e0;&e0;&e0;&e0;&e0;&e0;&e0;\">"
                  "<!ENTITY e2 \"&e1;&e1;&e1;&e1;&e1;&e1;&e1;&e1;&e1;&e1;\">"
                  "<!ENTITY e3 \"&e2;&e2;&e2;&e2;&e2;&e2;&e2;&e2;&e2;&e2;\">"
                  "<!ENTITY e4 \"&e3;&e3;&e3;&e3;&e3;&e3;&e3;&e3;&e3;&e3;\">]>\n"),
         std::nullopt},
    };
    // Neither reading options nor a parts counter is passed, so these cases run with the defaults.
    for (const Case& c : cases)
        EXPECT_EQ(AppcastReader::newestStableVersion(QByteArray::fromStdString(c.feed), u"14.5.0"_s), c.newest)
            << c.name;
}

TEST(AppcastReader, AnExternalEntityIsNeverFetched)
{
    // Fetched, the entity would make the short version 9.9; unresolved it is empty, so the build version stands.
    LoopbackHttpsServer server([](const LoopbackRequest&) { return LoopbackResponse{200, {}, "9.9", {}}; });
    const std::string doctype = "<!DOCTYPE rss [<!ENTITY ext SYSTEM \"" + server.url().toStdString() + "/secret\">]>\n";
    // The build version shows that the feed was read to its end: without it the expected result
    // would be empty, just as for a feed rejected because of its doctype.
    const std::string feed = feedWith(item(shortVersion("&ext;") + "<sparkle:version>2.0</sparkle:version>"), doctype);
    EXPECT_EQ(AppcastReader::newestStableVersion(QByteArray::fromStdString(feed), u"14.5.0"_s), u"2.0"_s);
    // The version alone would not reveal a request whose answer was thrown away, so the server's
    // own record is checked too.
    EXPECT_TRUE(server.requests().empty());
}
