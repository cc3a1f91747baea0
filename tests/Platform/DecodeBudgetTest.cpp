/*
 * Checks that decodes beyond the memory bound wait without blocking the main thread or the
 * workers. The test takes the whole bound, queues more decodes than there are workers, sees
 * unrelated work finish, then gives the bound back.
 */
#include "Platform/DecodeBudget.h"
#include "Platform/MainQueue.h"
#include "support/TestRoot.h"

#include <QThread>
#include <atomic>
#include <optional>

TEST(DecodeBudget, ADecodeThatWouldTakeThemPastTheBoundWaitsItsTurnWhileTheMainThreadAndOtherWorkGoOn)
{
    const TestRoot root;
    // An optional, so that the share can be given back in the middle of the test.
    std::optional<DecodeBudget::Share> whole(std::in_place, DecodeBudget::bound);
    {
        const DecodeBudget::Share more(DecodeBudget::bound);
        EXPECT_EQ(DecodeBudget::held(), 2 * DecodeBudget::bound) << "the main thread went on at once";
    }
    // More decodes than the pool has workers, each of which must wait.
    const int decodes = QThread::idealThreadCount() + 1;
    // Atomic because the workers raise it, unlike decoded, which the completions count.
    std::atomic<int> decoding = 0;
    int decoded = 0;
    for (int index = 0; index < decodes; ++index) {
        MainQueue::runInBackground(
            [&decoding] {
                const DecodeBudget::Share share(1024 * 1024);
                return ++decoding;
            },
            [&decoded](int) { ++decoded; });
    }
    bool otherWorkDone = false;
    MainQueue::runInBackground([] { return true; }, [&](bool) { otherWorkDone = true; });
    EXPECT_TRUE(waitFor([&] { return otherWorkDone; })) << "the waiting decodes held every worker";
    EXPECT_EQ(decoding, 0);
    whole.reset();
    EXPECT_TRUE(waitFor([&] { return decoded == decodes; }));
    // Each share gives back what it took when it is destroyed.
    EXPECT_EQ(DecodeBudget::held(), 0);
}
