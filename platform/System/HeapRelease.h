#pragma once
// Memory the program freed but the C library's allocator still holds. glibc keeps freed blocks in its pools for
// later use and returns only the top of each pool to the system; a window that has loaded its pages, models and
// pictures keeps tens of megabytes resident that way for as long as it stays open.

#include <cstddef>

namespace HeapRelease {

// Gives back to the system every whole page the allocator holds free, in all its pools. Takes a few milliseconds
// on a heap of a few hundred megabytes; any thread.
void releaseFree();

// For a long-running process whose large blocks are short-lived (a reply of an hour of samples): each block of
// 128 KiB or more is mapped for itself and given back whole when freed, and all threads share one pool. Left to
// itself glibc raises that threshold to the largest block freed so far, and later blocks of that size stay in the
// pools once freed. Call once, before the threads start.
void keepLargeBlocksApart();

// This process's resident memory in bytes (/proc/self/statm); 0 when it cannot be read.
std::size_t residentBytes();

}  // namespace HeapRelease
