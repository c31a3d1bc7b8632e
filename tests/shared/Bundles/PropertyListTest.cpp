/*
 * Checks that a property list, in XML or binary form, becomes one tree of typed values, and that
 * malformed, too deeply nested or unsuitable input gives no value. Helpers build the input as
 * strings, which go straight to the parser or through a temporary file to the reader. The job
 * exists twice, as XML text and as libplist calls, and the two must stay in step because one test
 * compares them key by key.
 */
#include "Bundles/PropertyList.h"

#include "FifoGuard.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace {

// The body is inserted as it stands, without escaping, so a test can pass unbalanced tags or bytes
// that are not valid UTF-8 under a header that announces UTF-8.
std::string xmlList(const std::string& body)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">)" +
           body + "</plist>\n";
}

// Holds one entry for each kind of value the tests ask for, nine keys in all. Adding or changing a
// key here means changing binaryJob and the expected size as well.
const std::string kJobBody = R"(<dict>
  <key>Label</key><string>com.example.tâche</string>
  <key>ProgramArguments</key><array><string>/opt/tool</string><string>--quiet</string></array>
  <key>RunAtLoad</key><true/>
  <key>KeepAlive</key><false/>
  <key>Nice</key><integer>-5</integer>
  <key>Interval</key><real>2.5</real>
  <key>Since</key><date>2001-01-02T00:00:00Z</date>
  <key>Blob</key><data>AAEC</data>
  <key>Env</key><dict><key>LANG</key><string>fr_FR.UTF-8</string></dict>
</dict>)";

// The same job as kJobBody, written by libplist in the binary form.
std::string binaryJob()
{
    // Nodes added to a dictionary or array belong to it from then on, so the single plist_free on
    // the root releases the whole tree.
    plist_t dict = plist_new_dict();
    plist_dict_set_item(dict, "Label", plist_new_string("com.example.tâche"));
    plist_t args = plist_new_array();
    plist_array_append_item(args, plist_new_string("/opt/tool"));
    plist_array_append_item(args, plist_new_string("--quiet"));
    plist_dict_set_item(dict, "ProgramArguments", args);
    plist_dict_set_item(dict, "RunAtLoad", plist_new_bool(1));
    plist_dict_set_item(dict, "KeepAlive", plist_new_bool(0));
    // The call takes an unsigned number, so -5 travels as 2^64 - 5; the comparison with the XML
    // form expects it back as -5.
    plist_dict_set_item(dict, "Nice", plist_new_uint(static_cast<uint64_t>(-5)));
    plist_dict_set_item(dict, "Interval", plist_new_real(2.5));
    // Property list dates count from 1 January 2001 UTC, so 86,400 seconds, one day, gives the
    // 2001-01-02T00:00:00Z of the XML form.
    plist_dict_set_item(dict, "Since", plist_new_date(86'400, 0));
    plist_dict_set_item(dict, "Blob", plist_new_data("\x00\x01\x02", 3));
    plist_t env = plist_new_dict();
    plist_dict_set_item(env, "LANG", plist_new_string("fr_FR.UTF-8"));
    plist_dict_set_item(dict, "Env", env);
    char* bytes = nullptr;
    uint32_t length = 0;
    // libplist allocates this buffer and the caller must free it, hence the copy into a string
    // before std::free.
    plist_to_bin(dict, &bytes, &length);
    std::string result(bytes, length);
    std::free(bytes);
    plist_free(dict);
    return result;
}

// Opening and closing tags are counted together, so the result is balanced: depth 2 gives two
// opening tags, then two closing ones.
std::string nestedXmlArrays(int depth)
{
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<array>";
        close += "</array>";
    }
    return open + close;
}

// A binary list of `depth` arrays, each holding the next; `cycle` makes the innermost hold the outermost instead of
// being empty. Written by hand: libplist's own writer recurses as deep as the list.
std::string nestedBinaryArrays(std::uint32_t depth, bool cycle = false)
{
    // Appends a number with its most significant byte first, as the binary format requires: 258 in
    // four bytes is 00 00 01 02.
    const auto big = [](std::string& out, std::uint64_t value, int width) {
        for (int k = width - 1; k >= 0; --k) out.push_back(static_cast<char>(value >> (8 * k) & 0xFF));
    };
    std::string out = "bplist00";
    std::vector<std::uint64_t> offsets;
    for (std::uint32_t i = 0; i < depth; ++i) {
        // Object i is array i, and its offset must be noted before its bytes are added. The first
        // sits at 8, just after the magic, and the second at 13 when the first takes its five
        // bytes.
        offsets.push_back(out.size());
        const bool last = i + 1 == depth;
        if (last && !cycle) {
            out.push_back('\xA0');
        } else {
            out.push_back('\xA1');
            // A reference is an object's index, not its offset. With depth 3 and a cycle, the
            // arrays refer to 1, 2 and 0; without one, the last array is empty and refers to
            // nothing.
            big(out, last ? 0 : i + 1, 4);
        }
    }
    const std::uint64_t table = out.size();
    for (const auto offset : offsets) big(out, offset, 4);
    // The trailer takes 32 bytes: six of padding, the widths of an offset and of a reference, then
    // the object count, the index of the root and the start of the offset table. Both widths must
    // match the 4 passed to big above.
    out.append(6, '\0');
    out.push_back(4);
    out.push_back(4);
    big(out, depth, 8);
    big(out, 0, 8);
    big(out, table, 8);
    return out;
}

// The stream is a temporary, closed at the end of its statement, so the contents are on file
// before the path is returned.
std::filesystem::path writeFile(const QTemporaryDir& dir, const std::string& name, const std::string& contents)
{
    const auto path = std::filesystem::path(dir.path().toStdString()) / name;
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

}  // namespace

TEST(PropertyList, XmlGivesTheWholeTreeWithEachKindAnsweringOnlyForItself)
{
    const auto job = PropertyList::parse(xmlList(kJobBody));
    ASSERT_TRUE(job);
    ASSERT_TRUE(job->dictionary());
    EXPECT_EQ(job->dictionary()->size(), 9u);
    EXPECT_EQ(job->dictionary()->front().first, "Label");  // the file's order
    EXPECT_EQ(job->text("Label"), "com.example.tâche");

    const auto* args = job->find("ProgramArguments");
    ASSERT_TRUE(args && args->array());
    ASSERT_EQ(args->array()->size(), 2u);
    EXPECT_EQ(*args->array()->at(1).text(), "--quiet");

    EXPECT_EQ(job->find("RunAtLoad")->boolean(), true);
    EXPECT_EQ(job->find("KeepAlive")->boolean(), false);
    EXPECT_EQ(job->find("Nice")->integer(), -5);
    EXPECT_EQ(job->find("Interval")->real(), 2.5);
    EXPECT_EQ(job->find("Since")->date(), PlistValue::Date{86'400});
    ASSERT_TRUE(job->find("Blob")->data());
    // The explicit length matters: the data starts with a zero byte, at which a plain C string
    // would end.
    EXPECT_EQ(job->find("Blob")->data()->bytes, std::string("\x00\x01\x02", 3));
    EXPECT_EQ(job->find("Env")->text("LANG"), "fr_FR.UTF-8");

    // No kind stands in for another.
    EXPECT_FALSE(job->find("Nice")->real());
    EXPECT_FALSE(job->find("Interval")->integer());
    EXPECT_FALSE(job->find("Label")->boolean());
    EXPECT_FALSE(job->text("RunAtLoad"));
    EXPECT_EQ(job->find("Absent"), nullptr);
    EXPECT_EQ(args->find("Label"), nullptr);  // not a dictionary
}

TEST(PropertyList, BinaryFormReadsToTheSameTreeAsXml)
{
    const auto xml = PropertyList::parse(xmlList(kJobBody));
    const auto binary = PropertyList::parse(binaryJob());
    ASSERT_TRUE(xml);
    ASSERT_TRUE(binary);
    // Binary dictionaries keep no order of their own: compare key by key.
    ASSERT_EQ(binary->dictionary()->size(), xml->dictionary()->size());
    // With the sizes already equal, finding each XML key in the binary tree also rules out an
    // extra key there.
    for (const auto& [key, value] : *xml->dictionary()) {
        ASSERT_TRUE(binary->find(key)) << key;
        EXPECT_EQ(*binary->find(key), value) << key;
    }
}

TEST(PropertyList, MalformedInputIsNoList)
{
    const std::string binary = binaryJob();
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The two latin1 cases hold a lone 0xE9 byte, which is not valid UTF-8, once in a value and
    // once in a key. The halved binary keeps its magic but loses the trailer, which sits at the
    // end.
    const Case cases[] = {
        {"empty", ""},
        {"plain_text", "Label = com.example.tool\n"},
        {"truncated_xml", xmlList(kJobBody).substr(0, 120)},
        {"truncated_binary", binary.substr(0, binary.size() / 2)},
        {"binary_magic_only", "bplist00"},
        {"latin1_text", xmlList("<dict><key>Label</key><string>caf\xe9</string></dict>")},
        {"latin1_key", xmlList("<dict><key>L\xe9</key><string>x</string></dict>")},
        {"too_deep", xmlList(nestedXmlArrays(PropertyList::kMaxDepth + 1))},
    };
    for (const auto& c : cases) EXPECT_FALSE(PropertyList::parse(c.bytes)) << c.name;

    // Nesting just inside the bound still reads.
    EXPECT_TRUE(PropertyList::parse(xmlList(nestedXmlArrays(PropertyList::kMaxDepth))));
}

// Recursing once per level could overflow the stack at 200,000 levels, so the depth has to be
// refused before or during the descent, in both forms.
TEST(PropertyList, HostileNestingFailsWithoutExhaustingTheStack)
{
    std::string open, close;
    for (int i = 0; i < 200'000; ++i) {
        open += "<array>";
        close += "</array>";
    }
    EXPECT_FALSE(PropertyList::parse(xmlList(open + close)));
    EXPECT_FALSE(PropertyList::parse(xmlList(open)));
    // Closing tags hidden in a comment do not hide the depth.
    EXPECT_FALSE(PropertyList::parse(xmlList("<array><!--" + close + "-->" + open + close + "</array>")));

    EXPECT_FALSE(PropertyList::parse(nestedBinaryArrays(200'000)));
    // Only three objects, but following their references never ends, since the third leads back to
    // the first. A bound on the object count would not catch this; a bound on the depth does.
    EXPECT_FALSE(PropertyList::parse(nestedBinaryArrays(3, true)));
    EXPECT_FALSE(PropertyList::parse(nestedBinaryArrays(PropertyList::kMaxDepth + 1)));
    // The bound itself is still accepted, in step with the XML test above.
    const auto deepest = PropertyList::parse(nestedBinaryArrays(PropertyList::kMaxDepth));
    ASSERT_TRUE(deepest);
    EXPECT_EQ(deepest->array()->size(), 1u);
}

TEST(PropertyList, FilesAreReadUnderTheSizeCapAndOnlyWhenRegular)
{
    const QTemporaryDir dir;
    const auto job = writeFile(dir, "job.plist", xmlList(kJobBody));
    EXPECT_EQ(PropertyList::read(job), PropertyList::parse(xmlList(kJobBody)));
    // The root may be something other than a dictionary.
    EXPECT_TRUE(PropertyList::read(writeFile(dir, "top-array.plist", xmlList("<array/>")))->array());

    // A valid list padded past the cap would parse; the cap alone refuses it.
    std::string padded = xmlList(kJobBody);
    // The spaces go between the document type and the root element, where XML allows them. They
    // fill the cap by themselves, so the whole file is over it.
    padded.insert(padded.find("<plist"), PropertyList::kMaxBytes, ' ');
    EXPECT_FALSE(PropertyList::read(writeFile(dir, "big.plist", padded)));

    // Links are followed to a list.
    const std::filesystem::path folder = job.parent_path();
    std::filesystem::create_symlink(job, folder / "lien.plist");
    EXPECT_EQ(PropertyList::read(folder / "lien.plist"), PropertyList::parse(xmlList(kJobBody)));

    // What may stand in a list's place: refused on the opened file, a FIFO without waiting for a writer.
    const auto pipe = folder / "pipe.plist";
    // Opening a FIFO for reading normally blocks until a writer comes, so a careless read would
    // hang here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink(pipe, folder / "vers-pipe.plist");
    std::filesystem::create_symlink("/dev/zero", folder / "zero.plist");
    {
        std::ofstream(folder / "creux.plist") << xmlList(kJobBody);
        std::filesystem::resize_file(folder / "creux.plist", std::uintmax_t(1) << 33);  // 8 GiB of holes
    }
    // Covers a missing file, a directory, a FIFO both directly and through a link, an endless
    // device and a file whose size alone is too large.
    for (const std::filesystem::path& refused : {folder / "absent.plist", folder, pipe, folder / "vers-pipe.plist",
                                                 folder / "zero.plist", folder / "creux.plist"}) {
        const auto guarded = readBesideFifo(pipe, [&] { return PropertyList::read(refused); });
        EXPECT_FALSE(guarded.waitedOnTheFifo) << refused;
        EXPECT_FALSE(guarded.result) << refused;
    }
}
