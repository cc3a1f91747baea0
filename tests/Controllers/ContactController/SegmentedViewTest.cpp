/*
 * Tests the segmented bar by itself, on a widget of 300 by 44, and records the selected index at
 * each report. TestRoot is a base class and so is built before the bar. One test turns animation
 * on, and the destructor turns it off again for those that follow.
 */
#include "View/SegmentedView.h"

#include "Platform/Clock.h"
#include "support/TestRoot.h"

namespace {

class SegmentedBar : public testing::Test, public TestRoot {
protected:
    SegmentedBar()
    {
        bar.resize(300, 44);
        bar.show();
        // Empty captions are dropped, which leaves three segments, each 100 wide.
        bar.setSegmentTitles(",好友,,同事,家长,");
        bar.onValueChanged = [this] { events << bar.selectedIndex(); };
    }
    ~SegmentedBar() override { Theme::setAnimated(false); }

    SegmentedView bar;
    QList<int> events;
};

} // namespace

TEST_F(SegmentedBar, ClampsAndReportsEverySelectionThatNamesASegment)
{
    // -3 becomes 0 and 7 becomes 2. The click on 2 reports again although nothing changes, while
    // selecting 0 on the emptied bar reports nothing.
    bar.setSelectedIndex(-3);
    bar.setSelectedIndex(7);
    bar.segmentItems()[2]->click();
    EXPECT_EQ(bar.selectedBackgroundView->geometry(), QRect(200, 0, 100, 44));
    bar.setSelectedBackgroundViewHeight(3);
    // A height of 3 is measured from the lower edge: 44 - 3 = 41.
    EXPECT_EQ(bar.unSelectedBackgroundView->geometry(), QRect(0, 41, 300, 3));
    bar.setSegments({"a", "b", "c"});
    bar.setSegments({"a"});
    bar.setSegmentTitles(",");
    bar.setSelectedIndex(0);
    EXPECT_EQ(bar.selectedIndex(), -1);
    EXPECT_EQ(events, (QList{0, 2, 2, 2}));

    // Splitting ends after 100 cuts, so 102 captions give 101 segments and the last keeps its
    // comma.
    bar.setSegmentTitles(QStringList(102, "t").join(','));
    EXPECT_EQ(bar.segments().size(), 101);
    EXPECT_EQ(bar.segments().last().segmentTitle, "t,t");
}

TEST_F(SegmentedBar, ReportsOnceTheSlideHasEnded)
{
    Theme::setAnimated(true);
    bar.segmentItems()[1]->click();
    Clock::sharedInstance().advance(299);
    EXPECT_TRUE(events.isEmpty());
    Clock::sharedInstance().advance(1);
    EXPECT_EQ(events, QList{1});
    EXPECT_EQ(bar.segmentItems()[1]->accessibleDescription(), "已选中");
}
