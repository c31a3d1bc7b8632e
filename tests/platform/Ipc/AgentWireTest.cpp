/*
 * Pins the agent's binary protocol down byte by byte. A value is a type tag plus its data, a
 * message is a selector byte followed by its argument values, and a frame puts a length, a kind
 * and a serial before such a payload. The encoders are compared with bytes written out by hand,
 * and the decoders are then fed encoder output as well as damaged input. AgentFrameReader sits on
 * top: append() takes pieces of a stream, next() cuts frames out of them, and one bad header ends
 * the reader for good.
 */
#include "Ipc/AgentWire.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using S = AgentSelector;

// Takes int so that bytes above 127, such as 0xC3, can be listed without a narrowing error.
// Building the string byte by byte also keeps the zeros, where a plain string literal would end at
// the first one.
std::string bytesOf(std::initializer_list<int> values)
{
    std::string out;
    for (const int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// The length is big-endian and counts what follows it: one kind byte, four serial bytes and the
// payload. The call has a payload of one selector byte, so 1 + 4 + 1 = 6. The "null" reply has
// tag, presence byte, four length bytes and four characters, so 5 + 10 = 15.
TEST(AgentWire, WorkedFrames)
{
    // CALL currentMetricsWithReply:, serial 7.
    EXPECT_EQ(AgentWire::encodeFrame(FrameKind::call, 7, AgentWire::encodeMessage(S::currentMetrics, {})),
              bytesOf({0, 0, 0, 6, 2, 0, 0, 0, 7, 1}));
    // Its REPLY: the literal null, no bytes at all, an empty array.
    EXPECT_EQ(AgentWire::encodeFrame(FrameKind::reply, 7, AgentWire::encodeValue(wireBytes("null"))),
              bytesOf({0, 0, 0, 15, 4, 0, 0, 0, 7, 3, 1, 0, 0, 0, 4, 'n', 'u', 'l', 'l'}));
    // An absent buffer stops after its presence byte 0 and carries no length, which keeps it apart
    // from a present but empty one.
    EXPECT_EQ(AgentWire::encodeFrame(FrameKind::reply, 7, AgentWire::encodeValue(wireBytes(std::nullopt))),
              bytesOf({0, 0, 0, 7, 4, 0, 0, 0, 7, 3, 0}));
    EXPECT_EQ(AgentWire::encodeFrame(FrameKind::reply, 7, AgentWire::encodeValue(wireBytes("[]"))),
              bytesOf({0, 0, 0, 13, 4, 0, 0, 0, 7, 3, 1, 0, 0, 0, 2, '[', ']'}));
    // SEND reportTemperatureWithAvgC:maxC: 74.0 and 80.0.
    EXPECT_EQ(AgentWire::encodeMessage(S::reportTemperature, std::vector<WireValue>{74.0, 80.0}),
              bytesOf({9, 2, 0x40, 0x52, 0x80, 0, 0, 0, 0, 0, 2, 0x40, 0x54, 0, 0, 0, 0, 0, 0}));
    // HELLO.
    const std::string hello =
        AgentWire::encodeFrame(FrameKind::hello, 0, AgentWire::encodeHello("com.orvanel.agent.xpc"));
    // 0x24 is 36: kind and serial 5, magic 4, version 2, name length 4, name 21. The 19 bytes
    // compared here are the 4 length bytes plus the 15 that stand before the name.
    EXPECT_EQ(hello.substr(0, 19), bytesOf({0, 0, 0, 0x24, 1, 0, 0, 0, 0, 'O', 'R', 'V', 'N', 0, 1, 0, 0, 0, 21}));
    EXPECT_EQ(hello.substr(19), "com.orvanel.agent.xpc");
}

struct MessageCase {
    const char* name;
    AgentSelector selector;
    std::vector<WireValue> arguments;
};

// GoogleTest finds this overload through the namespace of the type, so it must stay beside
// MessageCase. A failure then shows the row's name instead of a dump of the object's bytes.
void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

// The rows aim at values that a careless encoding would change: both ends of the 64-bit range, a
// fraction of .25 that a double holds exactly, a negative zero, and a buffer that is present but
// empty.
const MessageCase kMessageCases[] = {
    {"currentMetrics", S::currentMetrics, {}},
    {"metricsHistory_min", S::metricsHistory, {std::numeric_limits<std::int64_t>::min()}},
    {"metricsAggregate_max", S::metricsAggregate, {std::numeric_limits<std::int64_t>::max()}},
    {"healthScore", S::healthScore, {}},
    {"version", S::version, {}},
    {"fetchAIAlerts_fraction", S::fetchAIAlerts, {978'393'600.25}},
    {"fetchApps", S::fetchApps, {}},
    {"fetchDevCockpitState", S::fetchDevCockpitState, {}},
    {"reportTemperature_negative_zero", S::reportTemperature, {-0.0, 129.99}},
    {"reportTopProcesses_empty_array", S::reportTopProcesses, {wireBytes("[]")}},
    {"reportTopProcesses_empty_buffer", S::reportTopProcesses, {wireBytes("")}},
    {"setRetentionDays", S::setRetentionDays, {std::int64_t{365}}},
    {"setAlertThresholds",
     S::setAlertThresholds,
     {wireBytes(R"({"temperatureCriticalC":95,"diskFreeWarningPercent":10})")}},
    {"topProcesses", S::topProcesses, {std::int64_t{0}}},
    {"eraseHistory", S::eraseHistory, {}},
    {"forensicSummary", S::forensicSummary, {1.7e9, 1.7e9 + 3600}},
};

class MessageRoundTrip : public testing::TestWithParam<MessageCase> {};

TEST_P(MessageRoundTrip, DecodesToTheSameSelectorAndArguments)
{
    const MessageCase& c = GetParam();
    // The kind follows from the selector's own entry: one with a reply travels as a call, one
    // without as a send. The entry is dereferenced unchecked, so a row may use only a selector
    // that agentSelectorInfo knows.
    const FrameKind kind =
        agentSelectorInfo(static_cast<std::uint8_t>(c.selector))->reply ? FrameKind::call : FrameKind::send;
    const auto decoded = AgentWire::decodeMessage(kind, AgentWire::encodeMessage(c.selector, c.arguments));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->selector, c.selector);
    // Compares the type held as well as the value, so an integer that came back as a double would
    // fail here.
    EXPECT_EQ(decoded->arguments, c.arguments);
    // Applies to every row with this selector, so a further reportTemperature row would also need
    // a negative first argument.
    if (c.selector == S::reportTemperature) {
        EXPECT_TRUE(std::signbit(std::get<double>(decoded->arguments[0])));  // -0.0 == 0.0 would hide a lost sign
    }
}

// The row names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Selectors, MessageRoundTrip, testing::ValuesIn(kMessageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Kept out of kMessageCases because NaN is not equal to itself: the comparison of arguments there
// would fail even after a perfect round trip.
TEST(AgentWire, NotFiniteFloatsTravelAsTheirBits)
{
    const auto decoded = AgentWire::decodeMessage(
        FrameKind::send, AgentWire::encodeMessage(S::reportTemperature,
                                                  std::vector<WireValue>{std::numeric_limits<double>::quiet_NaN(),
                                                                         -std::numeric_limits<double>::infinity()}));
    ASSERT_TRUE(decoded);  // the receiver judges them, the transport does not
    EXPECT_TRUE(std::isnan(std::get<double>(decoded->arguments[0])));
    EXPECT_EQ(std::get<double>(decoded->arguments[1]), -std::numeric_limits<double>::infinity());
}

// `type` is what the caller asks for, which may differ from the tag at the start of `payload`.
struct ReplyCase {
    const char* name;
    std::string payload;
    WireType type;
    std::optional<WireValue> value;  // nullopt: refused
};

void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.name; }

// Two levels of "nothing" meet here. In "absent" the decoding succeeds and gives a bytes value
// without content, while a plain nullopt means that the payload was refused. Among the refused,
// 0xC3 opens a two-byte UTF-8 sequence that 0x28 cannot continue, one length announces 9 bytes
// where 2 follow, and one boolean is complete but has a byte left over.
const ReplyCase kReplyCases[] = {
    {"absent", bytesOf({3, 0}), WireType::bytes, wireBytes(std::nullopt)},
    {"null", bytesOf({3, 1, 0, 0, 0, 4, 'n', 'u', 'l', 'l'}), WireType::bytes, wireBytes("null")},
    {"empty_buffer", bytesOf({3, 1, 0, 0, 0, 0}), WireType::bytes, wireBytes("")},
    {"text", bytesOf({4, 0, 0, 0, 5, '1', '.', '0', '.', '0'}), WireType::text, wireText("1.0.0")},
    {"true", bytesOf({5, 1}), WireType::boolean, WireValue(true)},
    {"false", bytesOf({5, 0}), WireType::boolean, WireValue(false)},
    {"boolean_two", bytesOf({5, 2}), WireType::boolean, std::nullopt},
    {"text_for_bytes", bytesOf({4, 0, 0, 0, 0}), WireType::bytes, std::nullopt},
    {"bytes_for_boolean", bytesOf({3, 0}), WireType::boolean, std::nullopt},
    {"invalid_utf8_text", bytesOf({4, 0, 0, 0, 2, 0xC3, 0x28}), WireType::text, std::nullopt},
    {"length_past_the_end", bytesOf({3, 1, 0, 0, 0, 9, '[', ']'}), WireType::bytes, std::nullopt},
    {"trailing_byte", bytesOf({5, 1, 0}), WireType::boolean, std::nullopt},
    {"empty", "", WireType::bytes, std::nullopt},
};

class ReplyValues : public testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyValues, DecodeExactlyTheirType)
{
    EXPECT_EQ(AgentWire::decodeValue(GetParam().payload, GetParam().type), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Replies, ReplyValues, testing::ValuesIn(kReplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AgentWire, HelloOfAnotherVersionOrWithTrailingBytesIsRefused)
{
    const std::string good = AgentWire::encodeHello("com.orvanel.agent.xpc");
    EXPECT_EQ(AgentWire::decodeHello(good), "com.orvanel.agent.xpc");
    std::string otherVersion = good;
    // The version takes bytes 4 and 5, high byte first, after the four magic bytes. This turns
    // version 1 into version 2 and leaves the rest valid.
    otherVersion[5] = 2;
    EXPECT_FALSE(AgentWire::decodeHello(otherVersion));
    // The name length still says 21 while 22 bytes now follow it.
    EXPECT_FALSE(AgentWire::decodeHello(good + "x"));
    EXPECT_FALSE(AgentWire::decodeHello("ORVX" + good.substr(4)));
}

TEST(AgentFrameReader, CutsFramesFromAStreamDeliveredByteByByte)
{
    const std::string stream = AgentWire::encodeFrame(FrameKind::call, 1, bytesOf({5})) +
                               AgentWire::encodeFrame(FrameKind::reply, 2, bytesOf({3, 0}));
    // The two frames take 10 and 11 bytes, so next() can succeed after the 10th and the 21st byte
    // and has to ask for more after the others.
    AgentFrameReader reader(AgentWire::kAgentReadLimit);
    std::vector<AgentFrame> frames;
    AgentFrame frame;
    for (const char c : stream) {
        // The view points at the loop variable, so the reader must take the byte during the call
        // and not hold on to the view.
        reader.append(std::string_view(&c, 1));
        while (reader.next(frame) == AgentFrameReader::Status::frame) frames.push_back(frame);
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].kind, FrameKind::call);
    EXPECT_EQ(frames[0].serial, 1u);
    EXPECT_EQ(frames[0].payload, bytesOf({5}));
    EXPECT_EQ(frames[1].kind, FrameKind::reply);
    EXPECT_EQ(frames[1].serial, 2u);
    EXPECT_EQ(frames[1].payload, bytesOf({3, 0}));
}

struct HeaderCase {
    const char* name;
    std::string header;
};

void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }

// Lengths 0 and 4 are too short for a kind and a serial, which need 5. 0x00100001 is 1,048,577,
// one more than the limit. The last two rows have an acceptable length and a kind just below hello
// (1) or just above reply (4); they stop before the serial, so the refusal cannot have waited for
// it.
const HeaderCase kBadHeaders[] = {
    {"length_zero", bytesOf({0, 0, 0, 0})},
    {"length_four", bytesOf({0, 0, 0, 4, 2})},
    {"one_byte_over_the_limit", bytesOf({0, 0x10, 0, 1})},  // 1 MiB + 1
    {"largest_length", bytesOf({0xFF, 0xFF, 0xFF, 0xFF})},
    {"kind_zero", bytesOf({0, 0, 0, 5, 0})},
    {"kind_five", bytesOf({0, 0, 0, 5, 5})},
};

class BadHeaders : public testing::TestWithParam<HeaderCase> {};

TEST_P(BadHeaders, AreRefusedBeforeTheBodyArrives)
{
    AgentFrameReader reader(AgentWire::kAgentReadLimit);
    reader.append(GetParam().header);
    AgentFrame frame;
    EXPECT_EQ(reader.next(frame), AgentFrameReader::Status::invalid);
    // A well-formed frame does not revive the reader: once a header is wrong, nothing in the
    // stream tells where the next frame starts.
    reader.append(AgentWire::encodeFrame(FrameKind::call, 1, bytesOf({5})));
    EXPECT_EQ(reader.next(frame), AgentFrameReader::Status::invalid);  // for good
}

INSTANTIATE_TEST_SUITE_P(Headers, BadHeaders, testing::ValuesIn(kBadHeaders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AgentFrameReader, FrameOfExactlyTheLimitIsAccepted)
{
    AgentFrameReader reader(64);
    // The limit applies to the number in the length field, not to the bytes on the stream. A
    // payload of 64 - 5 = 59 gives a length of exactly 64, and the frame takes 68 bytes with the
    // length field itself.
    reader.append(AgentWire::encodeFrame(FrameKind::reply, 3, std::string(64 - AgentWire::kMinFrameLength, 'x')));
    AgentFrame frame;
    EXPECT_EQ(reader.next(frame), AgentFrameReader::Status::frame);
    EXPECT_EQ(frame.payload.size(), 59u);
}

}  // namespace
