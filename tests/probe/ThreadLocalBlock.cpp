// A library with thread-local storage, which a test opens at run time so that the loader gives each thread a block of
// its own on first use.

extern "C" __attribute__((visibility("default"))) int *threadLocalSlot()
{
    static thread_local int slot = 0;
    return &slot;
}
