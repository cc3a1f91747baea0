#include "journey/Wanderer.h"
#include "sandbox/AlbumDesk.h"
#include "support/WebPage.h"

namespace {

// Twenty areas of five walks each make 20,000 steps.
constexpr int stepsAWalk = 200, leastWalks = 5, mostWalks = 40;

/// Where walks begin. They go on from there to anywhere.
struct Area {
    const char *name;
    QStringList way;
    /// What random steps must lead to.
    QStringList screens;
};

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
        // The form opens by way of the page, which keeps its own time.
        if (step == u"上传") {
            app.find("批量选择");
        }
    }
}

class RandomWalk : public testing::TestWithParam<Area> {};

// The sanitizers and the library's assertions do most of the judging. NORVED_SEED chooses other walks.
TEST_P(RandomWalk, BreaksNothing)
{
    const Area &area = GetParam();
    const quint32 firstSeed = qChecksum(area.name) + 100'000 * quint32(qEnvironmentVariableIntValue("NORVED_SEED"));
    const QSet<QString> wanted(area.screens.begin(), area.screens.end());
    Trail trail;
    // Web pages and chat keep their own time, so one seed does not always go the same way.
    for (int walk = 0; walk < leastWalks || (walk < mostWalks && !trail.screens.contains(wanted)); ++walk) {
        ChatApp app;
        app.school.desk<sandbox::AlbumDesk>().fillLibrary();
        app.desk.seedConversations();
        app.goOnline();
        follow(app, area.way);

        Wanderer wanderer(app, trail, firstSeed + walk);
        for (int step = 0; step < stepsAWalk && !HasFailure(); ++step)
            wanderer.step();
        EXPECT_EQ(app.rows("PRAGMA integrity_check"), QStringList{"ok"});
        ASSERT_FALSE(HasFailure());
    }
    EXPECT_THAT(trail.screens.values(), testing::IsSupersetOf(area.screens));
}

INSTANTIATE_TEST_SUITE_P(From, RandomWalk, testing::ValuesIn(areas), [](const auto &each) { return each.param.name; });

} // namespace
