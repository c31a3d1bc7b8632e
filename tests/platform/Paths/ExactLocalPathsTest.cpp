/*
 * Checks the conversions between URLs, paths as raw bytes and QString text when a file name is not
 * valid UTF-8. Bytes are the reference: a local URL gives them whatever they are, while text is
 * given only if it leads back to the same bytes. The first test starts from URLs, the second from
 * paths and back again.
 */
#include "Paths/ExactLocalPaths.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Qt::StringLiterals;

TEST(ExactLocalPaths, UrlsGiveTheBytesTheyNameAndTextOnlyWhereItNamesTheSameBytes)
{
    // Bytes without text mean a usable path that a QString cannot carry; neither means the URL
    // names no local path at all.
    struct Case {
        const char* name;
        QUrl url;
        std::optional<std::string> bytes;
        std::optional<QString> text;
    };
    // %FF is a lone byte that UTF-8 does not allow, so "a%FF" has bytes and no text. %EF%BF%BD is
    // the valid encoding of U+FFFD, so a name that really contains this character must not be
    // mistaken for a failed decoding.
    const Case cases[] = {
        {"plain", QUrl(u"file:///tmp/a.txt"_s), "/tmp/a.txt", u"/tmp/a.txt"_s},
        {"utf8_from_text", QUrl::fromLocalFile(u"/tmp/été b.txt"_s), "/tmp/\xC3\xA9t\xC3\xA9 b.txt",
         u"/tmp/été b.txt"_s},
        {"latin1_byte", QUrl::fromEncoded("file:///tmp/a%FF.txt"), "/tmp/a\xFF.txt", std::nullopt},
        {"latin1_folder", QUrl::fromEncoded("file:///tmp/%E9t%E9/a.txt"), "/tmp/\xE9t\xE9/a.txt", std::nullopt},
        {"replacement_character_itself", QUrl::fromEncoded("file:///tmp/a%EF%BF%BD.txt"), "/tmp/a\xEF\xBF\xBD.txt",
         u"/tmp/a\uFFFD.txt"_s},
        {"localhost", QUrl(u"file://localhost/tmp/a.txt"_s), "/tmp/a.txt", u"/tmp/a.txt"_s},
        {"another_host", QUrl(u"file://serveur/partage/a.txt"_s), std::nullopt, std::nullopt},
        {"not_a_file", QUrl(u"https://example.org/a.txt"_s), std::nullopt, std::nullopt},
        {"a_nul_byte", QUrl::fromEncoded("file:///tmp/a%00b"), std::nullopt, std::nullopt},
        {"empty", QUrl(), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = ExactLocalPaths::ofUrl(c.url);
        // The path is turned into its native string so that bytes are compared, not path
        // components.
        EXPECT_EQ(bytes ? std::optional(bytes->native()) : std::nullopt, c.bytes);
        EXPECT_EQ(ExactLocalPaths::textOfUrl(c.url), c.text);
        if (bytes) { EXPECT_EQ(ExactLocalPaths::carriedExactly(*bytes), c.text.has_value()); }
    }
}

// The round trip at the end includes "%", "#" and "?", which have a meaning of their own in a URL
// and would change or cut the path if they were not encoded.
TEST(ExactLocalPaths, TextOfAPathOnlyWhenItGivesTheSameBytesBack)
{
    EXPECT_EQ(ExactLocalPaths::text("/home/ana/Téléchargements"), u"/home/ana/Téléchargements"_s);
    EXPECT_EQ(ExactLocalPaths::text("/home/ana/\xE9t\xE9"), std::nullopt);
    // An overlong encoding of "/" and a lone surrogate are not UTF-8 either.
    EXPECT_EQ(ExactLocalPaths::text("/a\xC0\xAF"
                                    "b"),
              std::nullopt);
    EXPECT_EQ(ExactLocalPaths::text("/a\xED\xA0\x80"), std::nullopt);
    EXPECT_TRUE(ExactLocalPaths::carriedExactly("/plain/ascii"));
    EXPECT_FALSE(ExactLocalPaths::carriedExactly("/a\xFF"));
    EXPECT_EQ(ExactLocalPaths::bytesOf(u"/tmp/é"_s).native(), "/tmp/\xC3\xA9");
    // A URL made of a path gives its bytes back, whatever they are.
    for (const char* path : {"/tmp/a b.txt", "/tmp/\xC3\xA9t\xC3\xA9", "/tmp/a\xFF.txt", "/tmp/100%.txt", "/tmp/a#b?c"})
        EXPECT_EQ(ExactLocalPaths::ofUrl(ExactLocalPaths::urlOf(path))->native(), path);
    EXPECT_EQ(ExactLocalPaths::urlOf("/tmp/été"), QUrl::fromLocalFile(u"/tmp/été"_s));
}
