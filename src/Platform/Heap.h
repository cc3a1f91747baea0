#pragma once

namespace Heap {

/// Has freed memory go back to the system. Called first thing, before any thread starts.
///
/// The allocator otherwise raises its bounds each time a large block, such as a decoded picture, is freed: blocks up to
/// that size then come from the heaps, and each thread's heap keeps up to twice that size free for itself. With a
/// picture decoder on every core, that is megabytes that the client holds for nothing, more of them the busier the
/// machine.
void giveBackFreedMemory();

} // namespace Heap
