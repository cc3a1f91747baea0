/*
 * Puts the whole client through one faulty reply after another, once for each use of an endpoint,
 * and checks that nothing stored is lost and that no alert or spinner stays up. An Errand is the
 * way through the screens that leads to the request; small functions build errands out of others,
 * and uses() pairs them with endpoints. For each fault the test counts what is stored, swaps the
 * reply on the server, relaunches, runs the errand and counts again. The store carries over from
 * fault to fault, so the first failure ends the test. A last test compares the table with the
 * endpoint names found in the service sources.
 */
#include "Controllers/AlbumController/KNAlbumUploadController.h"
#include "Controllers/ContactController/KNPersonSelectController.h"
#include "Controllers/MainController/KNTabBarViewController.h"
#include "Platform/Defaults.h"
#include "Platform/Files.h"
#include "Service/KNSSQMessagePlService.h"
#include "Ui/Hud.h"
#include "Ui/Overlay.h"
#include "sandbox/AlbumDesk.h"
#include "support/TestApp.h"

namespace {

using sandbox::Reply;
using Errand = std::function<void(TestApp &)>;

// A reply to put in an endpoint's place. With neverArrives the server also holds it back until the
// client has given up waiting.
struct Fault {
    const char *name;
    Reply reply;
    bool neverArrives = false;
};

/// Each key that the client reads from a reply or a list's item, holding what it never should.
const QByteArray wrongFields =
    R"({"resultCode":[200],"msg":{},"code":{},"result":7,"access_token":[],"id":{},"identityId":[],"name":[],)"
    R"("selfIntro":{},"imgPath":[1],"mobile":{},"mobPublicFlag":[],"type":{},"imgUrl":[],"userIdenId":{},"userId":[],)"
    R"("appList":"x","selectValue":[],"selectText":{},"senderId":true,"isSelfGood":"x"})";

const Fault faults[] = {
    {"a time-out", {504}, true},
    {"500", Reply::html("<h1>Server error</h1>", 500)},
    {"an empty body", {200}},
    {"HTML", Reply::html("<html><body>Sign in to this network</body></html>")},
    {"truncated JSON", {200, R"([{"id":"7","resultCode":"200","name":"王)"}},
    {"a bare number", {200, "-1.5e300"}},
    {"an object of wrong types", {200, wrongFields}},
    {"a list of wrong types", {200, R"([1,"two",null,[],)" + wrongFields + ']'}},
    {"an error object", Reply::json(QJsonObject{{"resultCode", "500"}, {"msg", "系统繁忙"}, {"error", "busy"}})},
};

/// Launching signs in, and shows the messages tab.
void launching(TestApp &) {}

// Turns a list of steps into an errand: F5 and Return are keys, a step with '=' fills a field, and
// anything else is tapped. "账号=teacher" fills 账号 with teacher; only the first '=' divides, so a
// value may hold more of them. `then` runs after the last step.
Errand taps(const QStringList &way, const Errand &then = launching)
{
    // Captures copies, because the errand runs long after the lists it was built from are gone.
    return [=](TestApp &app) {
        for (const QString &step : way) {
            if (step == u"F5")
                app.press(Qt::Key_F5);
            else if (step == u"Return")
                app.press(Qt::Key_Return);
            else if (step.contains('='))
                app.fill(step.section('=', 0, 0), step.section('=', 1));
            else
                app.tap(step);
        }
        then(app);
    };
}

/// Without its stamps the client takes whatever it has stored for stale.
Errand afresh(const Errand &errand)
{
    // The stamps go each time the errand runs, not when it is built: it runs again for each fault,
    // and an earlier run may have left new ones.
    return [=](TestApp &app) {
        app.execute({"DELETE FROM last_update_info WHERE obj_name LIKE '%LastUpdateTime%'"});
        errand(app);
    };
}

Errand picking(const QString &types)
{
    return afresh([=](TestApp &app) {
        app.open<KNPersonSelectController>([&](auto &picker) { picker.inParam_type = types; });
    });
}

Errand inAlbum(const AlbumTarget &target, const QStringList &way)
{
    // The target is given to the form as it opens; the steps in `way` then start from that form.
    return [=](TestApp &app) {
        app.open<KNAlbumUploadController>([&](auto &form) { form.inParamForKNAlbumUploadController = target; });
        taps(way)(app);
    };
}

/// No screen offers this.
void deletingAComment(TestApp &app)
{
    // A row comes as its columns joined by '|', so "12|5" gives message 12 and comment 5. Without
    // any stored comment both ids become 0.
    const QStringList ids = app.rows("SELECT ssqmsgid, plid FROM ssqmessagepl").value(0).split('|');
    KNSSQMessagePlService::sharedInstance().deleteComment(ids.value(0).toLongLong(), ids.value(1).toLongLong(),
                                                          [](bool deleted) { EXPECT_FALSE(deleted); });
}

// One row of the table. The name serves twice: as the name of the test case, and as what the
// coverage test looks up.
struct Use {
    /// The endpoint's constant, and after "__" what tells two uses of it apart.
    QString name;
    Endpoint endpoint;
    Errand errand;
};

// Longer ways are built from shorter ones: `search` is `friends` with a number filled in and
// Return pressed. A change to a shared beginning therefore reaches every errand that starts with
// it.
QList<Use> uses()
{
    const QStringList settings = {"我", "设置"}, circle = {"通讯录", "师生圈"}, friends = {"通讯录", "新朋友"};
    const QStringList search = friends + QStringList{"请输入手机号码查找联系人=13800002144", "Return"};
    const QStringList reset = settings + QStringList{"退出登录", "忘记密码", "真实姓名=王晓敏", "账号=teacher", "验证"};
    const QStringList photo = {"添加照片", "从相册选择", "IMG_01.jpg"};
    const QStringList upload = photo + QStringList{"说说这些照片...=春游", "完成"};
    const AlbumTarget classAlbum{sandbox::AlbumDesk::classCode, "1", "春游"};
    using L = QStringList;
// Fills the first two members from one word: AT(URL_MSG_CENTER) becomes "URL_MSG_CENTER",
// URL_MSG_CENTER. The name is taken as written, even if the constant is itself a macro.
#define AT(endpoint) #endpoint, endpoint
    return {
        {AT(URL_OAUTH_TOKEN), launching},
        {AT(URL_SELECT_IDENTITY), launching},
        {AT(URL_UPLOAD_CLIENT_MSG), launching},
        {AT(URL_GET_REQUEST_COUNT), launching},
        {AT(URL_MSG_CENTER), taps({"F5"})},
        {AT(URL_GET_SHORT_IDENTITY_LIST), taps(settings)},
        {AT(URL_GET_PERSONAL_INFO), taps({"我"})},
        {AT(URL_UPDATE_FRIENDS_VALID), taps(settings + L{"加好友设置", "拒绝任何人"})},
        {AT(URL_UPDATE_PASSWORD),
         taps(settings + L{"修改密码", "原密码=123456", "新密码=654321", "确认密码=654321", "提交"})},
        {AT(URL_CHECK_ACCOUNT_FOR_PORTAL), taps(reset)},
        {AT(URL_SET_NEW_PASSWORD_FOR_PORTAL), taps(reset + L{"OK", "新密码=654321", "确认密码=654321", "保存"})},

        {AT(URL_GET_CONTACT_LIST), taps({"通讯录", "F5"})},
        {AT(URL_CONTACT_HOME_PAGE), taps({"通讯录", "刘思琪"})},
        {AT(URL_DELETE_CONTACT), taps({"通讯录", "刘思琪", "删除联系人"})},
        {AT(URL_GET_REQUEST_LIST), taps(friends + L{"F5"})},
        {AT(URL_DEAL_ADD_CONTACT), taps(friends + L{"接受"})},
        {AT(URL_SEARCH_CONTACT), taps(search)},
        {AT(URL_ADD_CONTACT), taps(search + L{"添加", "请输入验证信息=您好", "添加到通讯录"})},

        {AT(URL_OA_ALL_GROUP_SELECT_ITEMS), picking("0")},
        {AT(URL_OA_ALL_MEMBERS_OF_GROUP), picking("0")},
        {AT(URL_OA_ALL_TECHS_BY_CODE), picking("1")},
        {AT(URL_OA_ALL_GRADE_SELECT_ITEMS), picking("1")},
        {AT(URL_OA_ALL_TECHS_OF_GRADE), picking("1")},
        {AT(URL_OA_GRADE_AND_CLASS_SELECT_ITEMS), picking("2")},
        {AT(URL_OA_ALL_STU_BY_TECH_ID), picking("2")},
        {AT(URL_OA_DO_GET_GROUP), picking("3")},
        {AT(URL_OA_DO_GET_GROUP_STU), picking("3")},
        {AT(URL_OA_GRADE_AND_CLASS_SELECT_ITEMS_2), picking("4")},
        {AT(URL_OA_ALL_SCHS_OF_EDU_MASTER), picking("5")},
        {AT(URL_OA_DO_GET_ALL_SCH_MASTER), picking("5")},
        {AT(URL_OA_ALL_GROUP_SELECT_ITEMS_2), picking("7")},
        {AT(URL_OA_ALL_MEMBERS_OF_GROUP_2), picking("7")},

        {AT(URL_OA_CLASS_ALBUM_SELECT), inAlbum({classAlbum.orgCode}, {"需要一个主题哦"})},
        {AT(URL_OA_CLASS_PHOTO_SAVE), inAlbum(classAlbum, upload)},
        {AT(URL_PS_PERSON_PHOTO_SAVE), inAlbum({"0", "1001"}, upload)},

        {AT(URL_SSQ_QUERY), taps(circle)},
        {AT(URL_GET_BG_IMG), taps(circle)},
        {AT(URL_SSQ_ONE_PERSON_QUERY), taps(circle + L{"李建国的头像"})},
        {AT(URL_SSQ_SAVE_GOOD_NUM), taps(circle + L{"点赞或评论", "点赞"})},
        {AT(URL_SSQ_DELETE_PRAISE), taps(circle + L{"点赞或评论"},
                                         [](TestApp &app) {
                                             // Only a praise already given can be taken back. If
                                             // the menu still offers 点赞, this gives it, opens the
                                             // menu again and lets five seconds pass before 取消 is
                                             // tapped.
                                             if (app.texts().contains("点赞")) {
                                                 taps({"点赞", "点赞或评论"})(app);
                                                 app.advance(5000);
                                             }
                                             app.tap("取消");
                                         })},
        {AT(URL_SSQ_SAVE_LY), taps(circle + L{"点赞或评论", "评论"},
                                   [](TestApp &app) {
                                       app.type("真好");
                                       app.tap("提交");
                                   })},
        {AT(URL_SSQ_DELETE_LY), deletingAComment},
        {AT(URL_SSQ_SAVE), taps(circle + L{"发送", "发送文字", "说点什么吧…=你好", "发送"})},
        {"URL_SSQ_SAVE__WithAPhoto", URL_SSQ_SAVE,
         taps(circle + L{"发送", "发送图片", "说点什么吧…=你好"} + photo + L{"发送"})},

        {AT(URL_GET_APPS), afresh(taps({"应用"}))},
        {"Pictures", {Endpoint::Web, "/pictures/"}, taps(L{"应用", "我"} + circle)},
    };
#undef AT
}

/// How many values each column of each table holds. Rows may be written anew, but a lost or blanked one shows.
QMap<QString, int> inventory(const TestApp &app)
{
    // The first query lists each column as "table|column". From "message|msgId" comes SELECT
    // count(*) FROM message WHERE length("msgId") > 0, which passes over both NULL and empty text.
    // last_update_info is left out because errands delete from it themselves.
    QMap<QString, int> counts;
    QStringList columns = app.rows("SELECT t.name, c.name FROM sqlite_master t, pragma_table_info(t.name) c "
                                   "WHERE t.type = 'table' AND t.name <> 'last_update_info'");
    QStringList queries;
    for (const QString &column : std::as_const(columns)) {
        queries << QString("SELECT count(*) FROM %1 WHERE length(\"%2\") > 0")
                       .arg(column.section('|', 0, 0), column.section('|', 1));
    }
    // UNION ALL keeps equal counts apart. A plain UNION would merge them, and the values would no
    // longer line up with `columns` by index.
    const QStringList values = app.rows(queries.join(" UNION ALL "));
    for (qsizetype i = 0; i < values.size(); ++i)
        counts[columns[i]] = values[i].toInt();
    return counts;
}

// The token is compared only by whether there is one, since a relaunch may bring a new one; the
// other values must stay exactly the same.
QStringList credentials()
{
    return {Defaults::textOrEmpty(UD_USER_NAME), Defaults::textOrEmpty(UD_PASSWORD),
            Defaults::textOrEmpty(UD_ORIGIN_PASSWORD), Defaults::textOrEmpty(UD_IDENTITY_ID),
            Defaults::textOrEmpty(UD_ACCESS_TOKEN).isEmpty() ? "no token" : "a token"};
}

// Some errands log out on their way, so the flag is cleared before each restart to let the client
// sign in by itself again.
void relaunch(TestApp &app)
{
    Defaults::setFlag(UD_NOT_AUTO_LOGIN, false);
    app.restart();
}

// Checks first that no success is claimed, while the alerts are still up. It then closes at most
// three overlays, so one that keeps coming back ends in a failure and not in an endless loop, and
// gives passing notices five seconds to go.
void expectToComeToRest(TestApp &app)
{
    EXPECT_TRUE(app.lacks("成功"));
    for (int alerts = 0; alerts < 3 && app.window().topOverlay(); ++alerts)
        app.press(Qt::Key_Escape);
    app.advance(5000);
    EXPECT_TRUE(waitFor(
        [&] { return !app.window().topOverlay() && app.visible<Hud>().isEmpty() && app.visible<Spinner>().isEmpty(); },
        5000))
        << "still busy: " << app.texts().join(" | ").toStdString();
}

class BadReplies : public testing::TestWithParam<Use> {};

TEST_P(BadReplies, LoseNothingAndLeaveNoOverlay)
{
    const Use &use = GetParam();
    TestApp app;
    // The server is told of paths, so anything else in the endpoint's address is dropped.
    const QString path = QUrl(use.endpoint.text()).path();
    const bool fillsATree = path.contains("oaCommon");
    app.school.desk<sandbox::AlbumDesk>().fillLibrary();
    app.signIn();
    // Good replies first: this walk fills the store, so that the faults have something to destroy.
    // The trees are filled by their own errand below.
    taps({"应用", "我", "通讯录", "刘思琪", "返回", "师生圈"})(app);
    if (fillsATree)
        use.errand(app);

    for (const Fault &fault : faults) {
        SCOPED_TRACE(fault.name);
        // That is how the platform says that a level of a tree is empty.
        if (fillsATree && fault.reply.status == 200 && fault.reply.body.isEmpty())
            continue;
        // Counted anew for each fault, so a loss is put down to the fault that caused it.
        const QMap<QString, int> stored = inventory(app);
        const QStringList known = credentials();
        // Forgets earlier requests, or the count below could be met by those of the fault before.
        app.server.forgetRequests();
        // The reply is swapped before the relaunch, because for some uses the launch itself makes
        // the request.
        app.server.replace(path, fault.reply);
        if (fault.neverArrives)
            app.server.hold(path);

        relaunch(app);
        use.errand(app);
        app.settle();
        EXPECT_GT(app.server.count(path), 0) << "the errand does not lead to " << path.toStdString();
        if (fault.neverArrives) {
            // One tree is asked for twice.
            app.advance(125'000);
            EXPECT_TRUE(app.logged("failed: OperationCanceledError"));
            // Released only once the client has logged its giving up, and before the checks on
            // what is left.
            app.server.release(path);
        }
        expectToComeToRest(app);

        const QMap<QString, int> left = inventory(app);
        // More values than before are fine, fewer are not. A column that has vanished reads as 0,
        // and so fails if it held anything.
        for (const auto &[column, count] : stored.asKeyValueRange())
            EXPECT_GE(left.value(column), count) << column.toStdString();
        EXPECT_EQ(credentials(), known);
        // Also stops on failures noted inside the helpers and callbacks. Going on would blame the
        // next fault for a store that this one damaged.
        ASSERT_FALSE(HasFailure());
    }

    // With the good reply back, the client must still reach its tabs from the store that all the
    // faults have left behind.
    app.server.restore(path);
    relaunch(app);
    EXPECT_TRUE(dynamic_cast<KNTabBarViewController *>(app.window().root()));
}

// GoogleTest wants these names unique and free of spaces and punctuation, which is why the second
// use of URL_SSQ_SAVE has a suffix.
INSTANTIATE_TEST_SUITE_P(From, BadReplies, testing::ValuesIn(uses()),
                         [](const auto &each) { return each.param.name.toStdString(); });

// Searches the sources as text, so a service that starts using another URL_ constant fails here
// until uses() has a row for it. Rows beyond that, such as "Pictures", are allowed.
TEST(BadRepliesTable, HoldsEveryEndpointThatAServiceUses)
{
    QStringList covered;
    for (const Use &use : uses())
        covered << use.name;
    QStringList used;
    for (const QFileInfo &file : QDir(TESTS_SOURCE_DIR "/../src/Service").entryInfoList(QDir::Files)) {
        const QString source = QString::fromUtf8(Files::read(file.filePath()).value());
        for (const auto &match : QRegularExpression(R"(\bURL_\w+)").globalMatch(source))
            used << match.captured();
    }
    used.removeDuplicates();
    // Guards the next check: had the search found nothing, the empty list would pass as a subset
    // of anything.
    EXPECT_THAT(used, testing::Contains("URL_OAUTH_TOKEN"));
    EXPECT_THAT(used, testing::IsSubsetOf(covered));
}

} // namespace
