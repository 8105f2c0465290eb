#include "core/platform/start_heap.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#if defined(__GLIBC__)
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace desktop {

namespace {

// The C library's own padding of the heap's top.
constexpr int kLibraryTopPad = 128 * 1024;

constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)

// The text of /proc/self/maps.
std::string readOwnMappings()
{
    std::string text;
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    std::array<char, 16384> chunk{};
    for (ssize_t n; (n = ::read(fd, chunk.data(), chunk.size())) > 0;)
        text.append(chunk.data(), std::size_t(n));
    ::close(fd);
    return text;
}

// Runs on a thread of its own, before any other allocation there: makes that thread's heap and asks
// for 2-MB pages in it from its second 2 MB up to `bytes`. The first 2 MB stay in 4-KB pages: the
// library has written its own records there already, and a thread that gets this heap by chance (see
// `ThreadHeapHandover`) seldom uses more, so it is not left holding a 2-MB page it does not fill.
void prepareThreadHeap(std::size_t bytes)
{
    // The thread's first allocation makes its heap; the block lies in the heap's first page, and the
    // library aligns such heaps far beyond 2 MB.
    void* const probe = std::malloc(1);
    const std::uintptr_t heap = reinterpret_cast<std::uintptr_t>(probe) & ~(kHugePage - 1);
    const std::uintptr_t start = heap + kHugePage;
    const std::uintptr_t end = heap + (bytes & ~(kHugePage - 1));
    const std::optional<MemoryMapping> mapping =
        mappingHolding(readOwnMappings(), reinterpret_cast<std::uintptr_t>(probe));
    std::free(probe);
    // Not the main heap, nor memory shared with anything else.
    if (end <= start || !mapping || !mapping->privateAnonymous || heap < mapping->start || end > mapping->end)
        return;
    madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

#endif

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

std::optional<MemoryMapping> mappingHolding(std::string_view maps, std::uintptr_t address)
{
    while (!maps.empty()) {
        const std::size_t eol = maps.find('\n');
        const std::string_view line = maps.substr(0, eol);
        maps = eol == std::string_view::npos ? std::string_view() : maps.substr(eol + 1);
        MemoryMapping mapping;
        const char* const first = line.data();
        const char* const last = first + line.size();
        const auto [dash, startError] = std::from_chars(first, last, mapping.start, 16);
        if (startError != std::errc() || dash == last || *dash != '-')
            continue;
        const auto [fieldsFrom, endError] = std::from_chars(dash + 1, last, mapping.end, 16);
        if (endError != std::errc() || address < mapping.start || address >= mapping.end)
            continue;
        // Then: permissions, offset, device, inode and, for all but anonymous memory, a path.
        std::array<std::string_view, 5> fields{};
        std::size_t count = 0;
        std::string_view tail(fieldsFrom, std::size_t(last - fieldsFrom));
        while (count <= fields.size()) {
            const std::size_t from = tail.find_first_not_of(' ');
            if (from == std::string_view::npos)
                break;
            tail.remove_prefix(from);
            const std::size_t to = std::min(tail.find(' '), tail.size());
            if (count < fields.size())
                fields[count] = tail.substr(0, to);
            ++count;
            tail.remove_prefix(to);
        }
        mapping.privateAnonymous = count == 4 && fields[0] == "rw-p" && fields[3] == "0";
        return mapping;
    }
    return std::nullopt;
}

ThreadHeapHandover::ThreadHeapHandover(std::size_t bytes)
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    m_thread = std::thread([this, bytes] {
        prepareThreadHeap(bytes);
        m_released.wait(false);
    });
#else
    (void)bytes;
#endif
}

ThreadHeapHandover::~ThreadHeapHandover()
{
    handOver();
}

void ThreadHeapHandover::handOver()
{
    m_released.store(true);
    m_released.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

}  // namespace desktop
