/*
 * Converts agent messages to bytes and back, and cuts a byte stream into frames. On the way out,
 * values are tagged and packed into a payload that encodeFrame wraps with length, kind and serial;
 * on the way in, AgentFrameReader yields one frame at a time and the decoders unpack its payload
 * through a Cursor. Integers travel with the highest byte first. The decoders are strict: a wrong
 * tag, a short field or leftover bytes rejects the whole payload, so writer and reader must change
 * together.
 */
#include "AgentWire.h"

#include <QByteArrayView>

#include <bit>
#include <cassert>
#include <cstring>

namespace {

constexpr std::string_view kHelloMagic = "ORVN";
constexpr std::uint8_t kPresent = 0x01;
constexpr std::uint8_t kAbsent = 0x00;

// Used by writer and reader alike. Tags follow the enum's values, so renumbering WireType changes
// the wire format.
std::uint8_t tagOf(WireType type) { return static_cast<std::uint8_t>(type) + 1; }

void putU8(std::string& out, std::uint8_t v) { out.push_back(static_cast<char>(v)); }
void putU16(std::string& out, std::uint16_t v)
{
    putU8(out, static_cast<std::uint8_t>(v >> 8));
    putU8(out, static_cast<std::uint8_t>(v));
}
void putU32(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) putU8(out, static_cast<std::uint8_t>(v >> shift));
}
void putU64(std::string& out, std::uint64_t v)
{
    for (int shift = 56; shift >= 0; shift -= 8) putU8(out, static_cast<std::uint8_t>(v >> shift));
}
void putSized(std::string& out, std::string_view bytes)
{
    putU32(out, static_cast<std::uint32_t>(bytes.size()));
    out.append(bytes);
}

// Reads a payload front to back; any read past the end fails and every later read fails too.
class Cursor {
public:
    explicit Cursor(std::string_view data) : m_data(data) {}

    bool atEnd() const { return m_pos == m_data.size(); }

    // Reads `width` bytes, at most 8, highest first: 01 02 gives 258. With too few left the
    // position does not move, so callers stop at the first nullopt.
    std::optional<std::uint64_t> uint(int width)
    {
        if (m_data.size() - m_pos < static_cast<std::size_t>(width)) return std::nullopt;
        std::uint64_t v = 0;
        for (int i = 0; i < width; ++i) v = (v << 8) | static_cast<std::uint8_t>(m_data[m_pos++]);
        return v;
    }
    std::optional<std::string_view> sized()
    {
        const auto length = uint(4);
        // Compares with what remains instead of adding to m_pos, so a huge length cannot overflow
        // the sum.
        if (!length || m_data.size() - m_pos < *length) return std::nullopt;
        // A view into the payload, not a copy; it is valid only as long as the payload is.
        const std::string_view bytes = m_data.substr(m_pos, *length);
        m_pos += *length;
        return bytes;
    }

private:
    std::string_view m_data;
    std::size_t m_pos = 0;
};

void putValue(std::string& out, const WireValue& value)
{
    putU8(out, tagOf(wireTypeOf(value)));
    switch (wireTypeOf(value)) {
    // The cast keeps the bit pattern: -1 goes out as eight 0xff bytes and readValue casts it back
    // to -1.
    case WireType::integer: putU64(out, static_cast<std::uint64_t>(std::get<0>(value))); break;
    case WireType::float64: putU64(out, std::bit_cast<std::uint64_t>(std::get<1>(value))); break;
    case WireType::bytes:
        if (const auto& bytes = std::get<2>(value)) {
            // The presence byte tells an absent buffer from an empty one: absent is this single
            // byte, empty is a present mark followed by a zero length.
            putU8(out, kPresent);
            putSized(out, *bytes);
        } else {
            putU8(out, kAbsent);
        }
        break;
    case WireType::text: putSized(out, std::get<3>(value)); break;
    case WireType::boolean: putU8(out, std::get<4>(value) ? 1 : 0); break;
    }
}

// The caller says which type it expects and the tag must agree; the sender cannot choose another
// type.
std::optional<WireValue> readValue(Cursor& in, WireType type)
{
    const auto tag = in.uint(1);
    if (!tag || *tag != tagOf(type)) return std::nullopt;
    switch (type) {
    case WireType::integer:
        if (const auto v = in.uint(8)) return WireValue(static_cast<std::int64_t>(*v));
        return std::nullopt;
    case WireType::float64:
        if (const auto v = in.uint(8)) return WireValue(std::bit_cast<double>(*v));
        return std::nullopt;
    case WireType::bytes: {
        const auto presence = in.uint(1);
        if (presence == kAbsent) return wireBytes(std::nullopt);
        // Reached too when the byte is missing: an empty optional equals neither kAbsent nor
        // kPresent.
        if (presence != kPresent) return std::nullopt;
        if (const auto bytes = in.sized()) return wireBytes(std::string(*bytes));
        return std::nullopt;
    }
    case WireType::text: {
        const auto text = in.sized();
        if (!text || !QByteArrayView(text->data(), static_cast<qsizetype>(text->size())).isValidUtf8())
            return std::nullopt;
        return wireText(std::string(*text));
    }
    case WireType::boolean: {
        const auto v = in.uint(1);
        // An empty optional differs from both numbers, so a missing byte returns here and *v below
        // has a value.
        if (v != 0 && v != 1) return std::nullopt;
        return WireValue(*v == 1);
    }
    }
    return std::nullopt;
}

}  // namespace

namespace AgentWire {

std::string encodeFrame(FrameKind kind, std::uint32_t serial, std::string_view payload)
{
    std::string out;
    out.reserve(9 + payload.size());
    // The length counts everything after itself. A 3-byte payload gives a frame of 12 bytes: 4 of
    // length, 1 of kind, 4 of serial and the payload.
    putU32(out, static_cast<std::uint32_t>(kMinFrameLength + payload.size()));
    putU8(out, static_cast<std::uint8_t>(kind));
    putU32(out, serial);
    out.append(payload);
    return out;
}

std::string encodeHello(std::string_view serviceName)
{
    std::string out(kHelloMagic);
    putU16(out, kProtocolVersion);
    putSized(out, serviceName);
    return out;
}

std::optional<std::string> decodeHello(std::string_view payload)
{
    if (!payload.starts_with(kHelloMagic)) return std::nullopt;
    Cursor in(payload.substr(kHelloMagic.size()));
    // A payload too short for the version gives nullopt, which compares unequal and is refused
    // like a wrong version.
    if (in.uint(2) != kProtocolVersion) return std::nullopt;
    const auto name = in.sized();
    if (!name || !in.atEnd()) return std::nullopt;
    return std::string(*name);
}

std::string encodeMessage(AgentSelector selector, std::span<const WireValue> arguments)
{
    [[maybe_unused]] const auto info = agentSelectorInfo(static_cast<std::uint8_t>(selector));
    // Checks the count alone, and only in builds with assertions; argument types are compared with
    // the selector's table when decoding.
    assert(info && info->argumentCount == arguments.size());
    std::string out;
    putU8(out, static_cast<std::uint8_t>(selector));
    for (const WireValue& value : arguments) putValue(out, value);
    return out;
}

std::optional<AgentMessage> decodeMessage(FrameKind kind, std::string_view payload)
{
    if (payload.empty()) return std::nullopt;
    const auto info = agentSelectorInfo(static_cast<std::uint8_t>(payload[0]));
    if (!info) return std::nullopt;
    // The selector decides the frame kind: one with a reply must arrive as a call, one without as
    // a send. A mismatch is rejected before arguments are read.
    const FrameKind expectedKind = info->reply ? FrameKind::call : FrameKind::send;
    if (kind != expectedKind) return std::nullopt;

    AgentMessage message{.selector = info->selector};
    Cursor in(payload.substr(1));
    for (std::uint8_t i = 0; i < info->argumentCount; ++i) {
        auto value = readValue(in, info->arguments[i]);
        if (!value) return std::nullopt;
        // The pushes' buffers are never absent.
        if (const auto* bytes = std::get_if<2>(&*value); bytes && !*bytes) return std::nullopt;
        message.arguments.push_back(std::move(*value));
    }
    if (!in.atEnd()) return std::nullopt;
    return message;
}

std::string encodeValue(const WireValue& value)
{
    std::string out;
    putValue(out, value);
    return out;
}

// A lone value carries no selector, so the caller has to know the type, for instance from the call
// it made.
std::optional<WireValue> decodeValue(std::string_view payload, WireType type)
{
    Cursor in(payload);
    auto value = readValue(in, type);
    if (!value || !in.atEnd()) return std::nullopt;
    return value;
}

}  // namespace AgentWire

AgentFrameReader::Status AgentFrameReader::next(AgentFrame& frame)
{
    // Invalid is final: after a bad header there is no telling where the next frame starts.
    if (m_invalid) return Status::invalid;
    const std::size_t available = m_buffer.size() - m_offset;
    if (available < 4) return Status::needMore;
    const auto* p = reinterpret_cast<const unsigned char*>(m_buffer.data() + m_offset);
    const std::uint32_t length =
        (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
    // Checked as soon as the bytes are there, before the payload arrives, so an oversized length
    // is not waited for. The kind is the fifth byte and may still be missing on this pass.
    if (length < AgentWire::kMinFrameLength || length > m_limit || (available >= 5 && (p[4] < 1 || p[4] > 4))) {
        m_invalid = true;
        m_buffer.clear();
        return Status::invalid;
    }
    // Nothing has been consumed, so the next call reads the same header again with more data
    // behind it.
    if (available - 4 < length) return Status::needMore;

    frame.kind = static_cast<FrameKind>(p[4]);
    frame.serial =
        (std::uint32_t(p[5]) << 24) | (std::uint32_t(p[6]) << 16) | (std::uint32_t(p[7]) << 8) | std::uint32_t(p[8]);
    // Copied out, because the buffer may be cleared or shifted below.
    frame.payload.assign(m_buffer, m_offset + 9, length - AgentWire::kMinFrameLength);
    m_offset += 4 + length;
    // Drop consumed bytes once they dominate, so a long-lived connection does not keep its history.
    if (m_offset == m_buffer.size()) {
        m_buffer.clear();
        m_offset = 0;
    } else if (m_offset > 64 * 1024 && m_offset * 2 > m_buffer.size()) {
        // Erasing moves the unread tail to the front. With over half consumed, less is moved than
        // dropped: at offset 70000 of 100000, 30000 bytes move.
        m_buffer.erase(0, m_offset);
        m_offset = 0;
    }
    return Status::frame;
}
