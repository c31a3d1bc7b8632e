/*
 * Allocates tensor buffers aligned to 64 bytes, or to 2 MiB from 4 MiB upwards.
 */
#include "NumericFormats.h"

#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kHugeThreshold = std::size_t{4} << 20;

}  // namespace

AlignedBuffer::AlignedBuffer(std::size_t bytes) : m_size(bytes)
{
    // A request of 100 bytes rounds to 128 plus a spare 64, so 192 are allocated while size()
    // reports 100.
    const std::size_t alignment = bytes >= kHugeThreshold ? kHugePage : kAlignment;
    // One spare alignment unit keeps a zero-byte request a valid, freeable allocation.
    const std::size_t rounded = (bytes + alignment - 1) / alignment * alignment + alignment;
    m_data.reset(static_cast<std::byte*>(std::aligned_alloc(alignment, rounded)));
    if (!m_data) {
        m_size = 0;
        return;
    }
    if (alignment == kHugePage) ::madvise(m_data.get(), rounded, MADV_HUGEPAGE);
}
