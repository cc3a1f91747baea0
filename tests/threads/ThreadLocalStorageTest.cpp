#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// The loader allocates a thread's block of a library opened at run time with malloc, on the thread's first use of it.
// A block that lies 16 bytes past a page boundary follows one whose bytes the thread checker must not take for the
// block's own extent: here they span the address space, which it could never map a shadow for, and the process would
// die as the block is allocated. The client's image threads met this in libjpeg's block.
TEST(ThreadLocalStorage, AtAnyAddressLeavesTheThreadCheckerStanding)
{
#ifndef __SANITIZE_THREAD__
    GTEST_SKIP() << "the thread checker's runtime, whose allocator this lays out, is only in its own build";
#endif
    void *library = dlopen(NORVED_THREAD_LOCAL_BLOCK, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto slot = reinterpret_cast<int *(*)()>(dlsym(library, "threadLocalSlot"));
    ASSERT_NE(slot, nullptr) << dlerror();

    std::uintptr_t chosen = 0;
    std::uintptr_t block = 0;
    std::thread([&] {
        // Chunks of the block's size until one lies 16 bytes past a page boundary after another of ours.
        constexpr int most = 8192;
        std::vector<char *> chunks;
        chunks.reserve(most);
        char *found = nullptr;
        for (int each = 0; each < most && !found; ++each) {
            auto *chunk = static_cast<char *>(std::malloc(16));
            if (reinterpret_cast<std::uintptr_t>(chunk) % 4096 == 16 &&
                std::find(chunks.begin(), chunks.end(), chunk - 16) != chunks.end())
                found = chunk;
            chunks.push_back(chunk);
        }
        if (!found)
            return;
        // A count and a start: from 4 GiB to high in the address space. Nothing here reads them, so the compiler
        // keeps them only through a volatile pointer.
        auto *const header = reinterpret_cast<volatile std::uintptr_t *>(found - 16);
        header[0] = 0x7f0000000000 - 0x100000000;
        header[1] = 0x100000000;
        // The allocator hands the chunk freed last out first: the block takes this one.
        chosen = reinterpret_cast<std::uintptr_t>(found);
        std::free(found);
        block = reinterpret_cast<std::uintptr_t>(slot());
        for (char *chunk : chunks)
            if (reinterpret_cast<std::uintptr_t>(chunk) != chosen)
                std::free(chunk);
    }).join();
    ASSERT_NE(chosen, 0U) << "no chunk lay 16 bytes past a page boundary after another";
    EXPECT_EQ(block, chosen) << "the thread's block took another chunk than the one made ready for it";
    dlclose(library);
}
