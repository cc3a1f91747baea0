/*
 * Starts a fresh client for each walk, follows the area's fixed way to a first screen, then lets a
 * Wanderer press at random from there. The walks of one area add the screens they reach to a
 * shared set, and the test goes on with new seeds until that set holds what the area wants or the
 * walks run out. Press counts are not shared, so an area and a seed are enough to name a walk.
 * NORVED_WALK narrows the run to a single such pair.
 */
#include "journey/Wanderer.h"
#include "sandbox/AlbumDesk.h"
#include "support/WebPage.h"

namespace {

// Twenty areas of five walks each make 20,000 steps.
constexpr int stepsAWalk = 200, leastWalks = 5, mostWalks = 40;

/// Where walks begin. They go on from there to anywhere.
struct Area {
    // Serves as the test's name and as the key in NORVED_WALK, so it must be unique, made of
    // letters, digits or underscores, and free of colons.
    const char *name;
    // The steps that `follow` takes: labels to tap, an address for the page, or `#pay`. Left
    // empty, the walk begins where signing in ends.
    QStringList way;
    /// What random steps must lead to.
    QStringList screens;
};

// WalksTest.cpp reads this table as text, from `areas[] = {` to the first `};` at the start of a
// line, so keep that shape and write the screens as plain quoted names.
const Area areas[] = {
    {"Tabs", {}, {"KNMessageMainController", "KNAppInfoController", "KNContactMainController", "KNProfileController"}},
    {"Chat", {"李建国"}, {"KNChatController", "KNContactDetailController"}},
    {"Rooms", {"通讯录", "群聊"}, {"KNMutiChatListController", "KNMutiChatController"}},
    {"Notices", {"朔禾活动tmp"}, {"KNBaseMessageController", "KNAppViewController"}},
    {"Contacts", {"通讯录", "刘思琪"}, {"KNContactDetailController", "KNChatController"}},
    {"FriendRequests", {"通讯录", "新朋友"}, {"KNFindNewFriendController", "KNContactDetailController"}},
    {"Feed", {"通讯录", "师生圈"}, {"KNSSQMainController", "KNSSQPeoPleController", "KNSSQPicWatchController"}},
    {"FeedVideo", {"通讯录", "师生圈", "播放视频"}, {"KNSSQMainController"}},
    {"Payment", {"应用", "校园缴费", "#pay"}, {"WalletController"}},
    {"Timeline", {"通讯录", "师生圈", "李建国的头像"}, {"KNSSQPeoPleController", "KNSSQMessageController"}},
    {"Post", {"通讯录", "师生圈", "李建国的头像", "共3张"}, {"KNSSQMessageController", "KNSSQPicWatchController"}},
    {"Composer", {"通讯录", "师生圈", "发送", "发送图片"}, {"KnSSQSendMessageController", "CameraController"}},
    {"Apps", {"应用"}, {"KNAppCustomController", "KNUpRightMenuController", "KNAppViewController"}},
    {"WebApp", {"应用", "通知公告", "写通知"}, {"KNAppViewController"}},
    {"PersonPicker", {"应用", "通知公告", "js://goToSelectPerson/1004/0;1;2;4/1/1"}, {"KNAppViewController"}},
    {"Upload", {"应用", "班级相册", "上传"}, {"KNAlbumUploadController", "KNAlbumThemeEditorController"}},
    {"PhotoPicker",
     {"应用", "我的相册", "上传", "批量选择"},
     {"KNAssetGroupListViewController", "KNAssetListViewController", "KNAssetOriginalListViewController"}},
    {"Options",
     {"我", "设置"},
     {"KNDNDOptionController", "KNAddFriendOptionController", "KNMessageWatchOptionController",
      "KNMutiChatGroupOptionController"}},
    {"Account",
     {"我", "设置"},
     {"KNChangePasswordOptionController", "KNIdentitySelectController", "KNLoginController"}},
    {"OtherIdentity",
     {"我", "设置", "切换身份", "学生家长-青禾实验小学", "我"},
     {"KNProfileDetailController", "KNSettingController"}},
};

// A failed assertion here returns only from `follow`. The walk goes on, but its loop then sees the
// failure and takes no random step.
void follow(ChatApp &app, const QStringList &way)
{
    for (const QString &step : way) {
        if (step.contains("://")) {
            app.find("写通知");
            WebPage(app).navigate(step);
        } else if (step == u"#pay") {
            ASSERT_TRUE(WebPage(app).shows("春季校服"));
            WebPage(app).tap(step);
            app.find("确认支付");
        } else {
            app.tap(step);
        }
        // The form opens by way of the page, which runs in processes of its own.
        if (step == u"上传") {
            app.find("批量选择");
        }
    }
}

/// A walk that NORVED_WALK names, as "Area:seed": the line that each walk prints gives the pair.
struct Replay {
    QString area;
    quint32 seed = 0;
};

// Nothing when the variable is unset, which means the usual run. A malformed value fails the test
// and gives an empty area, which matches no test, so that no walk starts. "Chat:7" gives the area
// Chat and the seed 7.
std::optional<Replay> replay()
{
    const QString wanted = qEnvironmentVariable("NORVED_WALK");
    if (wanted.isEmpty())
        return std::nullopt;
    const QStringList parts = wanted.split(':');
    bool isNumber = false;
    // Without a colon, `value(1)` is an empty string, which does not convert, so "Chat" alone is
    // refused below.
    const quint32 seed = parts.value(1).toUInt(&isNumber);
    const bool known = std::ranges::any_of(areas, [&](const Area &area) { return parts[0] == area.name; });
    if (parts.size() != 2 || !isNumber || !known) {
        ADD_FAILURE() << "NORVED_WALK is not an area and a seed: " << wanted.toStdString();
        return Replay{};
    }
    return Replay{parts[0], seed};
}

/// One walk from the area, which leaves the screens it came to in `screens`.
void walk(const Area &area, quint32 seed, QSet<QString> &screens)
{
    // Flushed before the client starts, so that the line is out even if the walk crashes.
    std::printf("NORVED_WALK=%s:%u\n", area.name, seed);
    std::fflush(stdout);
    ChatApp app;
    app.school.desk<sandbox::AlbumDesk>().fillLibrary();
    app.desk.seedConversations();
    app.goOnline();
    follow(app, area.way);

    // New for each walk. Press counts weigh the choice of targets, so counts left by earlier walks
    // would make a replay from the seed alone take other steps.
    Trail trail;
    // Made only after the way is done: its constructor takes the screen on top as home and begins
    // to hold back replies.
    Wanderer wanderer(app, trail, seed);
    for (int step = 0; step < stepsAWalk && !testing::Test::HasFailure(); ++step)
        wanderer.step();
    EXPECT_EQ(app.rows("PRAGMA integrity_check"), QStringList{"ok"});
    screens.unite(trail.screens);
}

class RandomWalk : public testing::TestWithParam<Area> {};

// The sanitizers and the library's assertions do most of the judging. NORVED_SEED chooses other walks.
TEST_P(RandomWalk, BreaksNothing)
{
    const Area &area = GetParam();
    QSet<QString> screens;
    if (const std::optional<Replay> only = replay()) {
        if (only->area != area.name)
            GTEST_SKIP() << "NORVED_WALK replays a walk from " << only->area.toStdString();
        // A replay does not check the screens, since a single walk need not reach them all.
        return walk(area, only->seed, screens);
    }
    // The checksum has 16 bits, at most 65,535, and a walk adds at most 39, so steps of 100,000
    // keep the seeds of one NORVED_SEED apart from those of the next. Unset, it counts as 0 and
    // the same walks come again.
    const quint32 firstSeed = qChecksum(area.name) + 100'000 * quint32(qEnvironmentVariableIntValue("NORVED_SEED"));
    const QSet<QString> wanted(area.screens.begin(), area.screens.end());
    // Five walks are taken in any case. The sixth to the fortieth are taken only while a wanted
    // screen is missing.
    for (int each = 0; each < leastWalks || (each < mostWalks && !screens.contains(wanted)); ++each) {
        walk(area, firstSeed + each, screens);
        // Ends the test at the first failing walk, so the last pair printed for this area is the
        // one to replay.
        ASSERT_FALSE(HasFailure());
    }
    EXPECT_THAT(screens.values(), testing::IsSupersetOf(area.screens));
}

INSTANTIATE_TEST_SUITE_P(From, RandomWalk, testing::ValuesIn(areas), [](const auto &each) { return each.param.name; });

} // namespace
