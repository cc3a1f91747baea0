#pragma once

namespace Heap {

/// Has freed memory go back to the system. Called first thing, before any thread starts.
///
/// The allocator otherwise raises its bounds each time a large block, such as a decoded picture, is freed: blocks up to
/// that size then come from the heaps, and each thread's heap keeps up to twice that size free for itself. With a
/// picture decoder on every core, that is megabytes that the client holds for nothing, more of them the busier the
/// machine.
void giveBackFreedMemory();

/// Hands back to the system the pages that the allocator's heaps hold free, now, in the heap of every thread. Call it
/// where much has just been freed that other threads had allocated, such as when a video stops: a heap gives back
/// only the free memory at its own end by itself, and the holes that a video's many threads leave in theirs are kept
/// however long they stay unused.
void giveBackFreedPages();

} // namespace Heap
