#include "Bench.h"

#include "support/RealClient.h"

#include <ctime>

namespace {

/// Over all of the process's threads.
double cpuMillis(qint64 processId)
{
    clockid_t clock{};
    timespec used{};
    EXPECT_TRUE(clock_getcpuclockid(pid_t(processId), &clock) == 0 && clock_gettime(clock, &used) == 0);
    return double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6;
}

const Figure idle("idle", 0.005, [] {
    const auto rest = [](int millis) { waitFor([] { return false; }, millis); };
    RealClient client;
    client.chat.seedConversations();
    client.startFirstRun();
    EXPECT_TRUE(client.shows("李建国"));
    // Until the conversations' pictures have arrived and the last slide has ended.
    rest(2000);
    const double before = cpuMillis(client.processId());
    const double wall = millisOf([&] { rest(60'000); });
    EXPECT_TRUE(client.chat.isOnline(sandbox::teacherId));
    return Measurement{cpuMillis(client.processId()) - before, wall};
});

} // namespace
