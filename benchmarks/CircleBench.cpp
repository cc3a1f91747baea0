#include "Bench.h"
#include "Controllers/CircleController/KNSSQMainController.h"
#include "sandbox/CircleDesk.h"
#include "support/TestApp.h"

namespace {

/// The feed of a school with a thousand posts that are alike but for their pictures.
class LongFeed {
public:
    static constexpr int postCount = 1000;

    LongFeed()
    {
        auto &desk = app_.school.desk<sandbox::CircleDesk>();
        desk.removeAll();
        for (int number = 0; number < postCount; ++number) {
            const QDateTime time = app_.startTime();
            desk.publish({.senderId = "1002",
                          .kind = "1",
                          .text = "今天的数学课搬到了操场上，孩子们用脚步量出了跑道的长度。",
                          .pictures = {desk.pictureUrl(3 * number), desk.pictureUrl(3 * number + 1),
                                       desk.pictureUrl(3 * number + 2)},
                          .likes = {{desk.nextId(), "2001", time}, {desk.nextId(), "2002", time}},
                          .comments = {{desk.nextId(), "2003", {}, "孩子回家说了一晚上。", time}}});
        }
        app_.signIn();
        feed_ = app_.open<KNSSQMainController>();
    }

    /// Paints every row on the way, with its pictures.
    void scrollThrough(int posts)
    {
        for (int turn = 0; turn < 2 * posts && feed_->tableView()->visibleRows().last().row < posts - 1; ++turn) {
            app_.wheel(5);
            app_.window().repaint();
            // The school lives in this process, and its records are not the client's memory.
            app_.server.forgetRequests();
        }
        EXPECT_GE(feed_->posts().size(), posts);
    }

    /// The mean time of a step of the wheel and its painting, up and down over the rows just passed.
    double frameMillis()
    {
        constexpr int frames = 20;
        const auto sweep = [this](int direction) {
            double millis = 0;
            for (int frame = 0; frame < frames; ++frame) {
                millis += millisOf([&] {
                    app_.wheel(direction);
                    app_.window().repaint();
                });
            }
            return millis;
        };
        return medianOf(7, [&] { return (sweep(-1) + sweep(1)) / (2 * frames); });
    }

private:
    TestApp app_;
    KNSSQMainController *feed_ = nullptr;
};

const Figure scrollFeed("scroll-feed", 1.3, [] {
    LongFeed feed;
    // Short of the rows that would ask for a third page.
    feed.scrollThrough(14);
    const double early = feed.frameMillis();
    feed.scrollThrough(LongFeed::postCount);
    return Measurement{feed.frameMillis(), early};
});

const Figure feedMemory("feed-memory", 1.5, [] {
    LongFeed feed;
    feed.scrollThrough(100);
    const double early = pssMegabytes();
    feed.scrollThrough(LongFeed::postCount);
    return Measurement{pssMegabytes(), early, "MB"};
});

} // namespace
