// Freed memory goes back to the system when asked, not only the top of the heap.

#include "System/HeapRelease.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

TEST(HeapRelease, FreedBlocksBetweenLiveOnesGoBack)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator, which keeps freed blocks aside, replaces the C library's heap";
#endif
    constexpr std::size_t kBlocks = 16'384, kBlockBytes = 4'096;  // 64 MiB, below the allocator's mmap threshold
    std::vector<void*> blocks;
    blocks.reserve(kBlocks);
    for (std::size_t i = 0; i < kBlocks; ++i) {
        void* block = std::malloc(kBlockBytes);
        ASSERT_NE(block, nullptr);
        std::memset(block, 0x5a, kBlockBytes);  // resident, not just reserved
        blocks.push_back(block);
    }
    // Every sixteenth block stays: the freed ones lie between live ones, where an ordinary free never gives
    // anything back.
    for (std::size_t i = 0; i < kBlocks; ++i)
        if (i % 16 != 15) std::free(std::exchange(blocks[i], nullptr));
    const std::size_t before = HeapRelease::residentBytes();
    ASSERT_GT(before, 0u);

    HeapRelease::releaseFree();
    const std::size_t after = HeapRelease::residentBytes();
    for (void* block : blocks) std::free(block);
    EXPECT_LT(after + 40 * 1024 * 1024, before) << before << " bytes resident before, " << after << " after";
}

// A large block freed goes back to the system at once, even when a block allocated after it still lives: left to
// itself the allocator would take the second one from its pool after the first was freed, and keep it there.
TEST(HeapRelease, LargeBlocksGoBackWhenFreed)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator, which keeps freed blocks aside, replaces the C library's heap";
#endif
    HeapRelease::keepLargeBlocksApart();
    constexpr std::size_t kLarge = 3 * 1024 * 1024, kSmall = 64 * 1024;
    const auto touched = [](std::size_t bytes) {
        void* block = std::malloc(bytes);
        if (block) std::memset(block, 0x5a, bytes);
        return block;
    };
    // A first one freed, as the first reply of an hour would be.
    std::free(touched(kLarge));
    const std::size_t before = HeapRelease::residentBytes();
    ASSERT_GT(before, 0u);
    void* large = touched(kLarge);
    void* after = touched(kSmall);  // above it in the pool, if it were taken from there
    ASSERT_TRUE(large && after);
    std::free(large);
    const std::size_t resident = HeapRelease::residentBytes();
    std::free(after);
    EXPECT_LT(resident, before + kLarge / 3) << before << " bytes resident before, " << resident << " after";
}

}  // namespace
