#pragma once
// Conversions between the file formats' 16-bit floats and float, and a 64-byte aligned buffer for tensor data
// (safetensors data written without padding may be misaligned, so it is always copied into one of these).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

inline float bf16ToFloat(std::uint16_t v) { return std::bit_cast<float>(std::uint32_t{v} << 16); }

// Round to nearest even; NaN stays NaN.
inline std::uint16_t floatToBf16(float f)
{
    const std::uint32_t u = std::bit_cast<std::uint32_t>(f);
    if ((u & 0x7fffffffu) > 0x7f800000u) return static_cast<std::uint16_t>((u >> 16) | 0x40);
    return static_cast<std::uint16_t>((u + 0x7fffu + ((u >> 16) & 1u)) >> 16);
}

inline float f16ToFloat(std::uint16_t v)
{
    const std::uint32_t sign = std::uint32_t{v & 0x8000u} << 16;
    const std::uint32_t exponent = (v >> 10) & 0x1fu;
    const std::uint32_t mantissa = v & 0x3ffu;
    if (exponent == 0) {  // zero or subnormal: mantissa * 2^-24
        const float magnitude = static_cast<float>(mantissa) * 5.9604644775390625e-8f;
        return sign ? -magnitude : magnitude;
    }
    if (exponent == 31) return std::bit_cast<float>(sign | 0x7f800000u | (mantissa << 13));
    return std::bit_cast<float>(sign | ((exponent + 112) << 23) | (mantissa << 13));
}

struct AlignedFree {
    void operator()(std::byte* p) const noexcept { std::free(p); }
};

class AlignedBuffer {
public:
    static constexpr std::size_t kAlignment = 64;
    AlignedBuffer() = default;
    // Buffers of several megabytes are placed on 2 MiB boundaries and marked for huge pages: the weights are
    // streamed once per token, and 4 KiB pages cost a TLB miss every 4 KiB and a page fault each at load.
    explicit AlignedBuffer(std::size_t bytes);
    bool isAllocated() const { return m_data != nullptr || m_size == 0; }
    std::size_t size() const { return m_size; }
    std::byte* data() { return m_data.get(); }
    const std::byte* data() const { return m_data.get(); }
    template <class T> T* as() { return reinterpret_cast<T*>(m_data.get()); }
    template <class T> const T* as() const { return reinterpret_cast<const T*>(m_data.get()); }
    void zero()
    {
        if (m_data) std::memset(m_data.get(), 0, m_size);
    }

private:
    std::unique_ptr<std::byte, AlignedFree> m_data;
    std::size_t m_size = 0;
};
