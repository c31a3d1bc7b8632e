#pragma once
// Binary framing of the agent protocol over a stream socket. All integers are big-endian. Every frame:
//   u32 N (length of the rest, kMinFrameLength <= N <= the reader's limit) · u8 kind · u32 serial · payload
// HELLO  (agent -> client, once, after the peer check): "ORVN" · u16 version · u32 L · service name
// CALL   (client -> agent, expects one REPLY with the same serial): u8 selector · arguments in order
// SEND   (client -> agent, one-way, serial 0): u8 selector · arguments in order
// REPLY  (agent -> client): one value of the selector's reply type
// Each value carries a one-byte type tag, so an argument of the wrong type is refused rather than
// reinterpreted (an integer and a float are both eight bytes):
//   integer 0x01 · i64      float 0x02 · IEEE-754 binary64 bits      Boolean 0x05 · 0x00 or 0x01
//   text    0x04 · u32 L · L bytes of UTF-8
//   bytes   0x03 · u8 presence · (0x01: u32 L · L bytes | 0x00: absent, nothing follows)
// A payload must be exactly its signature; anything else is a protocol error that closes the connection.

#include "OrvanelAgentProtocol.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum class FrameKind : std::uint8_t { hello = 1, call = 2, send = 3, reply = 4 };

// Alternatives in WireType order, so value.index() is the value's wire type.
using WireValue = std::variant<std::int64_t, double, std::optional<std::string>, std::string, bool>;

inline WireType wireTypeOf(const WireValue& value) { return static_cast<WireType>(value.index()); }
inline WireValue wireBytes(std::optional<std::string> bytes)
{
    return WireValue(std::in_place_index<2>, std::move(bytes));
}
inline WireValue wireText(std::string text) { return WireValue(std::in_place_index<3>, std::move(text)); }

struct AgentFrame {
    FrameKind kind = FrameKind::call;
    std::uint32_t serial = 0;
    std::string payload;
};

struct AgentMessage {
    AgentSelector selector = AgentSelector::currentMetrics;
    std::vector<WireValue> arguments;
};

namespace AgentWire {

inline constexpr std::uint16_t kProtocolVersion = 1;
inline constexpr std::uint32_t kMinFrameLength = 5;            // kind + serial, empty payload
inline constexpr std::uint32_t kAgentReadLimit = 1u << 20;     // pushes carry a few records at most
inline constexpr std::uint32_t kClientReadLimit = 256u << 20;  // the largest history reply we let through

std::string encodeFrame(FrameKind kind, std::uint32_t serial, std::string_view payload);

std::string encodeHello(std::string_view serviceName);
// The service name of a well-formed HELLO of our protocol version, nullopt otherwise.
std::optional<std::string> decodeHello(std::string_view payload);

// Precondition: `arguments` match the selector's signature (checked by assert only: our own code builds them).
std::string encodeMessage(AgentSelector selector, std::span<const WireValue> arguments);
// nullopt when the selector is unknown, does not go with `kind` (CALL for a selector with a reply, SEND for a
// push), or the arguments are not exactly its signature (types, count, trailing bytes, absent push buffer).
std::optional<AgentMessage> decodeMessage(FrameKind kind, std::string_view payload);

std::string encodeValue(const WireValue& value);
// One value of exactly `type` filling the whole payload, nullopt otherwise.
std::optional<WireValue> decodeValue(std::string_view payload, WireType type);

}  // namespace AgentWire

// Cuts a byte stream into frames. The declared length is checked against the limit before anything is buffered
// for the frame, so a hostile header cannot make the reader allocate.
class AgentFrameReader {
public:
    enum class Status { frame, needMore, invalid };

    explicit AgentFrameReader(std::uint32_t limit) : m_limit(limit) {}

    void append(std::string_view bytes) { m_buffer.append(bytes); }
    // `invalid` is final: a length out of range or an unknown kind; the connection must be closed.
    Status next(AgentFrame& frame);

private:
    std::uint32_t m_limit;
    std::string m_buffer;
    std::size_t m_offset = 0;  // start of the first unread frame in m_buffer
    bool m_invalid = false;
};
