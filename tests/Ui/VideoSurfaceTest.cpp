#include "Ui/VideoSurface.h"
#include "support/TestRoot.h"

#include <QTest>

namespace {

/// Notes each seek, and stands where the last one asked.
class NotingEngine : public VideoEngine {
public:
    void play() override {}
    void pause() override {}
    void seek(qint64 position, Seek how) override { seeks.emplace_back(position, how); }
    bool isPlaying() const override { return false; }
    qint64 position() const override { return seeks.empty() ? 0 : seeks.back().first; }
    qint64 duration() const override { return 60'000; }

    std::vector<std::pair<qint64, Seek>> seeks;
};

} // namespace

// A click on the track, and letting go after a drag along it, seek to that very place; the drag between seeks to key
// frames, which show sooner.
TEST(VideoTrack, LandsWhereTheMouseLetGoAndDragsByKeyFrames)
{
    const TestRoot root;
    VideoSurface surface(nullptr);
    surface.addControls([] {});
    NotingEngine engine;
    surface.setEngine(&engine);
    surface.resize(375, 211);
    surface.show();
    const QList<QWidget *> widgets = surface.findChildren<QWidget *>();
    const auto found =
        std::ranges::find_if(widgets, [](const QWidget *each) { return each->accessibleName() == "播放进度"; });
    ASSERT_NE(found, widgets.end());
    QWidget *track = *found;
    const int y = track->height() / 2, quarter = track->width() / 4;
    using enum VideoEngine::Seek;

    QTest::mouseClick(track, Qt::LeftButton, {}, {3 * quarter, y});
    ASSERT_EQ(engine.seeks.size(), 1);
    const auto [clicked, how] = engine.seeks.back();
    EXPECT_EQ(how, Exact);
    EXPECT_NEAR(clicked, 45'000, 60'000.0 / track->width());

    engine.seeks.clear();
    QTest::mousePress(track, Qt::LeftButton, {}, {quarter, y});
    EXPECT_TRUE(engine.seeks.empty()) << "a press alone is not yet a click";
    QTest::mouseMove(track, {2 * quarter, y});
    QTest::mouseMove(track, {3 * quarter, y});
    QTest::mouseRelease(track, Qt::LeftButton, {}, {3 * quarter, y});
    ASSERT_EQ(engine.seeks.size(), 3);
    EXPECT_EQ(engine.seeks[0].second, ToKeyFrame);
    EXPECT_EQ(engine.seeks[1], std::pair(clicked, ToKeyFrame));
    EXPECT_EQ(engine.seeks[2], std::pair(clicked, Exact));
}
