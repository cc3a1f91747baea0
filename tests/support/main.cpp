#include "support/TestApplication.h"

#include <gmock/gmock.h>

// What the web engine and the media libraries never free; the last is a message that one of them formats as it starts.
// The media framework's SRT plugin now and then leaks a block as it is loaded.
// libstrophe loses its SCRAM state, blocks of 16 and 44 bytes, when a login is refused or cut off (a refused password
// shows it). Debian 12 builds the library without frame pointers or symbols for its own functions, so each of the two
// stacks is one frame, "libstrophe.so.0+0x87c9" and "+0x888d", and the library's file is the narrowest name there is.
// The HEVC encoder that the tests make HEIC photos with never frees a block of 1168 bytes that it takes on first
// use.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\nleak:libglib-2.0.so\nleak:libpulse.so\nleak:libsrt-"
           "gnutls.so\n"
           "leak:__vasprintf_internal\nleak:libstrophe.so.0\nleak:libx265.so\n";
}

// The web engine deletes some of its own objects under another size than it allocated. Tracking thread-local blocks
// makes the leak check itself crash at exit in some tests.
extern "C" const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0:intercept_tls_get_addr=0";
}

int main(int argc, char **argv)
{
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    const TestApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
