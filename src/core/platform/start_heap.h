#pragma once
// How the C library's allocator serves the start.

#include <cstddef>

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

}  // namespace desktop
