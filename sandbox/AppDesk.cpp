#include "sandbox/AppDesk.h"

#include "sandbox/Documents.h"
#include "sandbox/Page.h"
#include "sandbox/Pictures.h"

namespace sandbox {

namespace {

// A frame a command, since a page's second navigation would cancel its first.
const QString bridgeScript = R"html(<script>
function native(name, ...values) {
  const frame = document.createElement('iframe');
  frame.hidden = true;
  frame.src = ['js://' + name, ...values.map(encodeURIComponent)].join('/');
  document.body.append(frame);
}
const here = path => location.origin + path;
</script>)html";

// Makes a body for routePage that is the same for each request and person. The text is captured by
// value, since the handler runs after the argument is gone.
auto fixed(const QString &body)
{
    return [body](const Request &, const Person &) { return body; };
}

} // namespace

// Groups and apps are listed in the order in which they are added here.
AppDesk::AppDesk(School &school) : school_(school)
{
    // Where the client keeps what pages send, rather than the user's own folder.
    school.settings["download_folder"] = school.options.directory + "/下载";
    addApp("校园办公", "通知公告", "收发学校通知", "campaign", "/apps/notices");
    addApp("校园办公", "请假申请", "查看我的申请", "event_busy", "/apps/leave", "8502");
    addApp("校园办公", "常用电话", "各处室电话", "call", "/apps/phones", "0", true);
    addApp("班级管理", "班级相册", "记录班级活动", "photo_library", "/apps/album?org=33010688302");
    addApp("班级管理", "我的相册", "只有自己可见", "photo", "/apps/album?org=0");
    addApp("班级管理", "学生出勤", "今日到校情况", "how_to_reg", "/apps/attendance");
    // An empty address stays empty, because addApp completes only those that begin with a slash.
    addApp("班级管理", "成绩分析", "尚未开通", "insights", "", "0");
    addApp("校园服务", "校园视频", "操场与校门", "videocam", "/apps/video", "0", true);
    // This address has a scheme of its own and no leading slash, so it reaches the client
    // unchanged.
    addApp("校园服务", "家校互动", "在另一个应用中打开", "forum", "pravek://home", "0", true);

    // The userid sent must be the caller's own; a request for another person's apps is answered as
    // unauthorised.
    school.routeForIdentity(mobileBase + "client/app/getApps", [this](const Request &request, const Person &me) {
        return request.param("userid") == me.id ? Reply::json(list()) : School::unauthorised();
    });
    routeNotices();
    routeAlbums();
    routeOffice();
}

QList<AppDesk::Notice> AppDesk::notices() const
{
    // The list is copied and unshared under the lock, so a notice posted later does not touch what
    // the caller holds.
    const auto guard = school_.server.lock();
    return unshared(notices_);
}

QList<AppDesk::Attachment> AppDesk::attachments() const
{
    const auto guard = school_.server.lock();
    return unshared(attachments_);
}

// Adds an app to the end of its group, and creates the group after the others when its name is
// new.
void AppDesk::addApp(const QString &group, const QString &name, const QString &remark, const QString &glyph,
                     const QString &url, const QString &shortcutFlag, bool recommended)
{
    const auto guard = school_.server.lock();
    // When the group is new, found takes the iterator that emplace returns, because an insertion
    // can invalidate the old one.
    auto found = std::ranges::find(groups_, group, &std::pair<QString, QJsonArray>::first);
    if (found == groups_.end())
        found = groups_.emplace(groups_.size(), group, QJsonArray());
    // One counter serves all groups, so an id does not come back in another group.
    const int id = nextAppId_++;
    // The object is built before it is appended, so sort counts from 1 within the group: the third
    // app gets 3.
    found->second.append(QJsonObject{{"id", id},
                                     {"name", name},
                                     {"remark", remark},
                                     {"type", "1"},
                                     {"url", url.startsWith('/') ? school_.url(url) : url},
                                     {"imgPath", school_.iconUrl(glyph, id)},
                                     {"sort", found->second.size() + 1},
                                     {"shortcutFlag", shortcutFlag},
                                     {"recommendFlag", int(recommended)},
                                     {"platformId", 2001639}});
}

QJsonArray AppDesk::list() const
{
    QJsonArray all;
    // The array grows by one in each round, so its size numbers the groups: the first gets id 31
    // and sort 1, the second id 32 and sort 2.
    for (const auto &[name, apps] : groups_)
        all.append(QJsonObject{{"id", 31 + all.size()}, {"name", name}, {"sort", all.size() + 1}, {"appList", apps}});
    return all;
}

// Registers a page made of the body, the bridge script and an onload function. That function sends
// closeLoading first and then runs the commands, which may call functions from the body, since the
// page has been parsed by then. Scripts in the body come before the bridge, so they can use native
// and here only inside functions that are called later.
void AppDesk::routePage(const QString &path, const QString &title, const QString &commands,
                        std::function<QString(const Request &, const Person &)> body)
{
    // Everything is captured by copy, because the handler outlives the arguments of this call.
    school_.routeForIdentity(path, [=](const Request &request, const Person &me) {
        return page(title, body(request, me) + bridgeScript + "<script>onload = () => { native('closeLoading'); " +
                               commands + " }</script>");
    });
}

// Sets up the notices, their attachments and two pages. The inbox page also takes the form of the
// writing page, as a POST to its own path.
void AppDesk::routeNotices()
{
    // The fields are title, text, sender, receiver ids and whether the attachments are shown; of
    // these three notices only the last shows them.
    notices_ = {{"春季运动会报名", "请各班于本周五前上报参赛名单，每人限报两项。", "赵明轩"},
                {"本周教研活动安排", "周三下午第三节课在二楼会议室集体备课。", "孙丽华"},
                {"期中家长会通知", "四月十七日下午两点，各班在本班教室召开。", "陈志远", {}, true}};
    // Wraps a file as a finished reply, with a Content-Disposition header only when one is given.
    const auto file = [](const QByteArray &type, const QByteArray &body, const QString &disposition = {}) {
        Reply reply{200, body, type};
        if (!disposition.isEmpty())
            reply.headers["Content-Disposition"] = disposition;
        return reply;
    };
    const QString files = "/apps/notices/files/";
    // Each file brings its name in a different way: a plain path, a percent-encoded path, a header
    // with both an ASCII and a UTF-8 name, a header with the unencoded name in quotes, and the
    // download attribute of the link. The last one is also sent as application/octet-stream, so
    // its type says nothing about the format.
    attachments_ = {
        {"家长会议程.pdf",
         files + "agenda.pdf",
         {},
         file("application/pdf", Documents::pdf("期中家长会议程", {"14:00  班主任介绍本学期情况", "14:40  各科老师交流",
                                                                   "15:20  家长自由提问"}))},
        {"家长回执.docx",
         files + QUrl::toPercentEncoding("家长回执.docx"),
         {},
         file("application/vnd.openxmlformats-officedocument.wordprocessingml.document",
              Documents::docx({"家长会回执", "学生姓名：", "家长签名：", "是否参加：□ 参加  □ 不参加"}))},
        {"座位表.xlsx",
         files + "seats",
         {},
         file("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
              Documents::xlsx({{"座位", "学生", "家长"}, {"1", "周一诺", "周先生"}, {"2", "吴宇轩", "吴女士"}}),
              "attachment; filename=\"seats.xlsx\"; filename*=UTF-8''" + QUrl::toPercentEncoding("座位表.xlsx"))},
        {"活动照片.zip",
         files + "photos",
         {},
         file("application/zip",
              Documents::zip({{"春游/1.jpg", Pictures::encode(Pictures::photo(20), "JPEG")},
                              {"春游/2.jpg", Pictures::encode(Pictures::photo(21), "JPEG")}}),
              "attachment; filename=\"活动照片.zip\"")},
        {"课程表", files + "timetable", "三年级课程表.xlsx",
         file("application/octet-stream",
              Documents::xlsx({{"", "周一", "周二"}, {"第一节", "语文", "数学"}, {"第二节", "数学", "英语"}}))},
    };
    // The whole request path must equal the path of an attachment; a different name below this
    // folder gives 404.
    school_.routeForIdentity(files, [this](const Request &request, const Person &) {
        const auto found = std::ranges::find(attachments_, request.path, &Attachment::path);
        return found == attachments_.end() ? Reply{404} : found->reply;
    });
    // The markup is built once, after attachments_ is filled, and captured by the page's handler,
    // so a later change to the attachments would not show in it.
    QString links;
    // Sizes are rounded up to whole KB: 1 byte shows as 1 KB and 1025 bytes as 2 KB.
    for (const Attachment &attachment : std::as_const(attachments_))
        links += "<a class=row href=\"" + attachment.path + '"' +
                 (attachment.downloadName.isEmpty() ? "" : " download=\"" + attachment.downloadName + '"') + "><span>" +
                 attachment.title + "</span>" +
                 muted(QString::number((attachment.reply.body.size() + 1023) / 1024) + " KB") + "</a>";
    // Gives the script text that shows the foot bar. The selected entry counts from 1, so the
    // inbox passes 1 and the writing page 2. The calls to here stay in the text for the browser,
    // which knows its own origin.
    const auto footBar = [](int selected) {
        return "native('showFootButton', '3;11', '收件箱;写通知', here('/apps/notices') + ';' + "
               "here('/apps/notices/new'), " +
               QString::number(selected) + ");";
    };
    // Only the answer to a POST sets justSent, so a plain visit skips the title, the sound and the
    // toast. Reading it through window gives undefined when it was never set, where the bare name
    // would throw an error.
    routePage("/apps/notices", "通知公告",
              footBar(1) + "native('showTopButton', '1', '', here('/apps/notices/new'));"
                           "if (window.justSent) { native('showTopTitle', '收件箱'); native('playSound', "
                           "here('/sent.mp3')); native('toast', 1, '通知已发送') }",
              [this, links](const Request &request, const Person &me) {
                  const bool sent = request.method == u"POST";
                  // The notice is stored before the cards are built, so it already stands at the
                  // top of the page that answers the post.
                  if (sent)
                      notices_.prepend({request.param("title"), request.param("text"), me.name, request.param("ids")});
                  // This script is part of the body and runs while the page is parsed, before
                  // onload tests justSent.
                  QString cards = sent ? "<script>justSent = true</script>" : "";
                  // Titles and texts can come from the form, so they are escaped, while links is
                  // markup built above and goes in as it is.
                  for (const Notice &notice : std::as_const(notices_))
                      cards += card("<h2>" + notice.title.toHtmlEscaped() + "</h2><p>" + notice.text.toHtmlEscaped() +
                                    "</p>" + (notice.attached ? links : "") + muted(notice.from));
                  return cards;
              });
    // The hidden field carries the receivers: pick passes on the ids chosen so far, and
    // SetPersonID writes a new choice back. Nothing in the page calls SetPersonID, and send is
    // handed to the client by name, so neither can be renamed on this side alone. Without
    // receivers or a title, send shows a toast and offers its button again instead of submitting.
    routePage("/apps/notices/new", "写通知", footBar(2) + "native('showTopTitle', '写通知'); offerSend();",
              fixed(R"html(
<form class=card method=post action=/apps/notices>
  <a class=row id=pick href="#" onclick="pick(); return false"><span style="flex: none">接收人</span><span class=muted id=names>请选择 ›</span></a>
  <input type=hidden name=ids><input name=title placeholder=标题><textarea name=text rows=7 placeholder=正文></textarea>
</form>
<script>
const form = document.forms[0], names = document.getElementById('names');
const offerSend = () => native('showTopButton', '0', '发送', 'send');
const pick = () => location.href = 'js://goToSelectPerson/' + form.ids.value + '/0;1;2;4/1/1';
function SetPersonID(ids, picked) { form.ids.value = ids; names.textContent = picked || '请选择 ›'; }
function send() {
  if (form.ids.value && form.elements.title.value) return form.submit();
  native('toast', 1, '请选择接收人并填写标题');
  offerSend();
}
</script>)html"));
}

void AppDesk::routeAlbums()
{
    // The script function upload ends with the same showTopButton command, so the button is
    // offered again after each use.
    routePage("/apps/album", "相册",
              "native('showTopButton', '0', '上传', 'upload'); native('showtopleftbutton', 0, '', '');",
              [this](const Request &request, const Person &) {
                  // The value 0 stands for the personal album; any other value shows the class
                  // photos.
                  const bool personal = request.param("org") == u"0";
                  QString photos;
                  // Six photos either way: seeds 40 to 45 for the personal album and 20 to 25 for
                  // the class.
                  for (int seed = personal ? 40 : 20, end = seed + 6; seed < end; ++seed)
                      photos += "<img src=\"" + school_.photoUrl(seed) + "\" onclick=\"choose(this)\">";
                  // One tap on a photo sends three commands in a row, which works because native
                  // gives each a frame of its own. The upload command passes an album id only for
                  // the personal album and leaves it empty for a class.
                  return card((personal ? "<h2>我的照片</h2>" : "<h2>春游 · 西溪湿地</h2>") +
                              muted("点一张照片，可以保存到本机") + "<div class=photos>" + photos + "</div>") +
                         R"html(
<button id=upload onclick="upload()">上传照片</button>
<script>
const org = new URLSearchParams(location.search).get('org');
function upload() { native('uploadPhotos', org, org == '0' ? 1001 : '', ''); native('showTopButton', '0', '上传', 'upload'); }
function choose(photo) { native('showphotos', 0, photo.src, ''); native('shareimage', photo.src); native('saveImage', photo.src); }
</script>)html";
              });
}

// The content of these pages is fixed, apart from the leave details, which depend on the path and
// the caller.
void AppDesk::routeOffice()
{
    routePage("/apps/leave", "请假申请", "native('closeTopButton'); native('showTopTitle', '请假申请');",
              fixed(card(row("事假 · 半天", tag("已批准"), "/apps/leave/1") +
                         row("外出教研 · 一天", tag("已批准"), "/apps/leave/2"))));
    // One page serves both applications, and the last character of the path tells them apart. The
    // top button of each leads to the other, from /apps/leave/1 to /apps/leave/2 and back, while
    // the back address is the list.
    routePage("/apps/leave/", "申请详情",
              "const first = location.pathname.endsWith('1'); native('showTopTitle', '申请详情'); "
              "native('goToLoadBackUrl', here('/apps/leave'));"
              "native('showTopButton', first ? 3 : 2, '', here(first ? '/apps/leave/2' : '/apps/leave/1'));",
              [](const Request &request, const Person &me) {
                  // This must agree with the test in the script above, or the button would lead to
                  // the application already shown.
                  const bool first = request.path.endsWith('1');
                  return card(row("申请人", muted(me.name)) +
                              row("事由", muted(first ? "带孩子看牙" : "区语文教研活动")) +
                              row("审批人", muted("孙丽华")) + row("结果", tag("已批准")));
              });
    // The foot bar gets function names here instead of addresses: today and gate swap two blocks
    // within the page. The script reaches the blocks as a and b because browsers expose element
    // ids as global names. The button in the first block calls gate itself, so it also sends
    // checkFootButton to keep the bar in step.
    routePage(
        "/apps/attendance", "学生出勤", "native('showFootButton', '23;26', '今日出勤;出入记录', 'today;gate', 1);",
        fixed("<div id=a>" +
              card("<h2>三年级二班</h2>" + row("应到", muted("42 人")) + row("实到", muted("41 人")) +
                   row("病假", tag("林子涵"))) +
              "<button onclick=\"gate(); native('checkFootButton', 2)\">查看出入记录</button></div><div id=b hidden>" +
              card(row("周一诺", muted("07:41 进校")) + row("吴宇轩", muted("07:46 进校")) +
                   row("郑可欣", muted("07:52 进校"))) +
              "<button class=plain onclick=\"native('closeFootButton')\">收起底栏</button></div>"
              "<script>function today() { a.hidden = false; b.hidden = true } function gate() { a.hidden = true; "
              "b.hidden = false }</script>"));
    // With no commands of its own, the page still sends closeLoading when it has loaded.
    routePage("/apps/phones", "常用电话", "",
              fixed(card(row("教务处", muted("0571-55550101"), "tel:057155550101") +
                         row("医务室", muted("0571-55550120"), "tel:057155550120") +
                         row("校长信箱", muted("head@school.example"), "mailto:head@school.example"))));
    // The relogin command goes out on each load of this page, without a tap. Both links use
    // schemes other than http, so the client has to handle them itself.
    routePage("/apps/video", "校园视频", "native('relogin', 0);",
              fixed(card(row("操场", tag("直播"), "zte://camera.school.example/playground") +
                         row("校门", tag("直播"), "kn://camera.school.example/gate"))));
    routePage("/wap/allActivity.aspx", "全部活动", "",
              fixed(card(row("春日诗词大会", tag("进行中")) + row("最美教室评选", tag("进行中")) +
                         row("寒假读书打卡", muted("已结束")))));
    routePage("/wap/EventLotteryList.aspx", "中奖名单", "",
              fixed(card("<h2>寒假读书打卡</h2>" + row("张雨桐", tag("一等奖")) + row("周文博", tag("二等奖")))));
}

} // namespace sandbox
