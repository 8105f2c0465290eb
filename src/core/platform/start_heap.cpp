#include "core/platform/start_heap.h"

#include <array>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace desktop {

namespace {

// The C library's own padding of the heap's top.
constexpr int kLibraryTopPad = 128 * 1024;

}  // namespace

void reserveStartHeap(std::size_t bytes)
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    if (mallopt(M_TOP_PAD, static_cast<int>(bytes)) != 1)
        return;
    auto* const before = static_cast<char*>(sbrk(0));
    // Blocks below the mapping threshold come from the heap: use up its top so that it grows now, by
    // the padding, before anything touches the new stretch. A heap that cannot grow in place (the
    // library then maps memory elsewhere) is left as it is.
    std::array<void*, 64> blocks{};
    std::size_t used = 0;
    while (used < blocks.size() && static_cast<char*>(sbrk(0)) == before)
        blocks[used++] = std::malloc(64 * 1024);
    auto* const after = static_cast<char*>(sbrk(0));
    while (used > 0)
        std::free(blocks[--used]);
    // Only whole 2-MB stretches can be huge pages.
    constexpr std::uintptr_t huge = std::uintptr_t(2) << 20;
    const std::uintptr_t lo = (reinterpret_cast<std::uintptr_t>(before) + huge - 1) & ~(huge - 1);
    const std::uintptr_t hi = reinterpret_cast<std::uintptr_t>(after) & ~(huge - 1);
    if (after > before && hi > lo)
        madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_HUGEPAGE);
#else
    (void)bytes;
#endif
}

void endStartHeap()
{
#if defined(__GLIBC__)
    mallopt(M_TOP_PAD, kLibraryTopPad);
    // What the start left unused at the top and in between goes back now, not at some later free.
    malloc_trim(kLibraryTopPad);
#endif
}

}  // namespace desktop
