#pragma once
// How the C library's allocator serves the start.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <thread>

namespace desktop {

// The start fills some ten megabytes of fresh memory on this thread, and the first touch of each 4-KB
// page is a page fault (microseconds each, more inside a virtual machine). Grows this thread's heap
// once by `bytes` and asks the kernel to back that stretch with 2-MB pages where transparent huge
// pages are enabled for memory that asks for them: the start then takes a few dozen faults there
// instead of thousands. Elsewhere only the growth is left, which costs nothing until used. Call first,
// before any other thread starts.
void reserveStartHeap(std::size_t bytes);

// Once the first screen is drawn: the heap again keeps only the C library's usual free space at its
// top, and gives back now what the start left unused. Blocks of 128 KB and more stay mapped on their
// own (the library no longer moves that threshold once the padding has been set).
void endStartHeap();

// A line of /proc/<pid>/maps.
struct MemoryMapping {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    // Readable and writable, private, and backed by no file (not even a named one such as "[heap]").
    bool privateAnonymous = false;
};

// The mapping in `maps` (the text of /proc/<pid>/maps) that holds `address`, if any.
std::optional<MemoryMapping> mappingHolding(std::string_view maps, std::uintptr_t address);

// The QML engine's loading thread fills some four megabytes of fresh memory on the way to the first
// screen (the toolkit's types), in a heap the C library makes for it at its first allocation: a
// thousand 4-KB faults on the thread every first screen waits for. The library gives a new thread the
// heap of a thread that has ended, when there is one, before it makes another. This makes such a heap
// on a thread of its own, asks for 2-MB pages in it from its second 2 MB up to `bytes` (whole 2-MB
// pages only; the loading thread fills them), and ends that thread at `handOver`, to be called just
// before the thread that should have the heap is started. Another thread that needs a heap at that
// moment may get it instead (the desktop libraries start threads of their own at any time); it then
// keeps its 4-KB pages as long as it uses less than 2 MB. Where the library or the kernel works
// otherwise, nothing changes.
class ThreadHeapHandover {
public:
    explicit ThreadHeapHandover(std::size_t bytes);
    // Hands the heap over if that has not been done.
    ~ThreadHeapHandover();
    ThreadHeapHandover(const ThreadHeapHandover&) = delete;
    ThreadHeapHandover& operator=(const ThreadHeapHandover&) = delete;

    // Waits for the heap to be ready and ends its thread.
    void handOver();

private:
    std::atomic<bool> m_released{false};
    std::thread m_thread;
};

}  // namespace desktop
