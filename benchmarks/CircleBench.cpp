#include "Bench.h"
#include "Common/ImageLoader.h"
#include "Controllers/CircleController/KNSSQMainController.h"
#include "Service/KNSSQMessageService.h"
#include "sandbox/CircleDesk.h"
#include "support/TestApp.h"

namespace {

/// The feed of a school with many posts that are alike but for their pictures.
class LongFeed {
public:
    explicit LongFeed(int postCount = 1000)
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
        // Measured at rest, not with the last pictures half-way down.
        app_.settle();
        app_.server.forgetRequests();
    }

    /// Fills the picture cache up to its bound as a longer scroll does: with the pictures of as many posts again from
    /// `firstPost` on, a screen's worth at a time, and nothing shown.
    void fillPictureCache(int firstPost, int posts)
    {
        auto &desk = app_.school.desk<sandbox::CircleDesk>();
        constexpr int screen = 15;
        for (int picture = 3 * firstPost; picture < 3 * (firstPost + posts); picture += screen) {
            for (int one = picture; one < picture + screen; ++one)
                ImageLoader::sharedLoader().imageForUrl(desk.pictureUrl(one), [](const Image &, const QString &) {});
            app_.settle();
            app_.server.forgetRequests();
        }
    }

    /// Puts that post at the top.
    void scrollTo(int post)
    {
        feed_->tableView()->scrollToRow({1, post}, TableView::Position::Top);
        app_.window().repaint();
        app_.server.forgetRequests();
    }

    /// The mean time of a step of the wheel and its painting, up and down around where the feed is.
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
        return (sweep(-1) + sweep(1)) / (2 * frames);
    }

private:
    TestApp app_;
    KNSSQMainController *feed_ = nullptr;
};

const Figure scrollFeed("scroll-feed", 1.3, [] {
    LongFeed feed;
    // The early side is measured in the same turns as the late one: the feed goes back near its top for it.
    const auto early = [&] {
        feed.scrollTo(20);
        return feed.frameMillis();
    };
    feed.scrollThrough(1000);
    const auto late = [&] {
        feed.scrollTo(980);
        return feed.frameMillis();
    };
    return interleaved(7, late, early);
});

const Figure feedMemory(
    "feed-memory", 0.1,
    [] {
        constexpr int early = 1000, late = 10'000;
        LongFeed feed(late);
        feed.scrollThrough(early);
        // The picture cache keeps to a bound that the pictures of the first posts do not yet reach, and a cache that
        // fills up to its bound is not growth; so it is full before the first side is measured. The store's page
        // cache, also bounded, still fills on the way (about a megabyte), and is counted as growth.
        feed.fillPictureCache(early, early);
        const double afterEarly = ownMegabytes();
        feed.scrollThrough(late);
        const double afterLate = ownMegabytes();
        // What the further posts take as records alone, read once more into records that no view holds.
        SSQPosts records;
        const double before = ownMegabytes();
        for (qint64 page = early / KNSSQMessageDao::pageSize + 1; page <= late / KNSSQMessageDao::pageSize; ++page)
            records += KNSSQMessageService::sharedInstance().findPosts(page, -1, "-1");
        EXPECT_EQ(records.size(), late - early);
        const double recordMegabytes = ownMegabytes() - before;
        return Measurement{afterLate - afterEarly - recordMegabytes, afterEarly, "MB",
                           QString(" (records %1 MB)").arg(recordMegabytes, 0, 'f', 1)};
    },
    3);

} // namespace
