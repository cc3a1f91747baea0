/*
 * Runs the school's chat through a separate ChatServer and answers the message centre's history
 * query over HTTP. The constructor publishes the chat address, registers the routes and fills the
 * history; opened then starts the chat and, if that succeeds, seeds its conversations. Messages
 * become XML stanzas in ChatMessage::xml and reach the server as commands with JSON arguments. In
 * the other direction the chat server asks chatPassword for an identity's password and proves
 * itself with serverKey_.
 */
#include "sandbox/MessageDesk.h"

#include "sandbox/Authority.h"
#include "sandbox/Pictures.h"

#include <QCryptographicHash>
#include <QUuid>

namespace sandbox {

namespace {

const QString signConstant = QStringLiteral("norvedSignSalt");
constexpr int usualChatPort = 15222;

QJsonObject jsonParam(const Request &request, const QString &name)
{
    // Malformed JSON or a value that is not an object yields an empty object, whose fields read as
    // undefined, so the checks in filterHistory turn it away.
    return QJsonDocument::fromJson(decodeOnceMore(request.param(name)).toUtf8()).object();
}

QJsonObject room(const QString &code, const QString &name, const QJsonArray &members)
{
    return {{"code", code}, {"name", name}, {"members", members}};
}

} // namespace

QString ChatMessage::xml() const
{
    // The room outranks the category: a message with both is a groupchat that still carries its
    // subject.
    const QString type = !room.isEmpty() ? "groupchat" : !category.isEmpty() ? "headline" : "chat";
    // A message from 1002 in room 301 comes from 301@conference., the host and then /1002; outside
    // a room it comes from 1002@ and the host.
    const QString from = room.isEmpty() ? sender + '@' + imHost : room + "@conference." + imHost + '/' + sender;
    // The body is escaped, so markup in it, such as the picture element in seedConversations,
    // travels as text. contentType, like id and sender, goes in as it is and must hold no markup
    // characters.
    QString children = "<body>" + body.toHtmlEscaped() + "</body><msgtype_norv xmlns='com:norved.msgtype'><msgtype>" +
                       contentType + "</msgtype></msgtype_norv>";
    if (!category.isEmpty())
        children += "<subject>" + category.toHtmlEscaped() + "</subject>";
    if (sentAt.isValid())
        children += "<properties xmlns='urn:norved:xmpp:properties'><property><name>norvmessage.time</name><value>" +
                    sentAt.toString("yyyyMMddHHmmsszzz") + "</value></property></properties>";
    // One arg call with four values fills the places in a single pass, so a "%1" inside the body
    // is left as it was typed.
    return QStringLiteral("<message type='%1' id='%2' from='%3'>%4</message>").arg(type, id, from, children);
}

// chatServer is declared before school_ and therefore built first, which is why its arguments come
// from the parameter. The key is drawn once for each desk, so it stays the same when the chat is
// started again.
MessageDesk::MessageDesk(School &school)
    : chatServer(school.options.directory + "/prosody", school.options.everything ? usualChatPort : 0), school_(school),
      serverKey_(QUuid::createUuid().toString(QUuid::Id128))
{
    school.settings["im_host"] = imHost;
    // Uses the port that chatServer reports, as the one passed to it may be 0.
    school.settings["im_address"] = "127.0.0.1:" + QString::number(chatServer.port());
    school.server.route("/norv-msgcenter/history/filter", std::bind_front(&MessageDesk::filterHistory, this));
    school.server.route("/chat/credentials", std::bind_front(&MessageDesk::chatPassword, this));
    // A school that serves https has its chat under the same authority, and nothing in the clear.
    if (school.authority_) {
        const Authority::Issued issued = school.authority_->issue(imHost);
        chatServer.offerTls(issued.keyPem, issued.certificatePem);
    }
    // Needs school_ already set, since it looks up the senders' names and the opening time there.
    seedHistory();
}

void MessageDesk::opened(bool everything)
{
    // The seeds are sent as commands to the chat server, so they wait for a successful start.
    if (everything && startChat())
        seedConversations();
}

bool MessageDesk::startChat(bool listens)
{
    const QJsonArray rooms = {room("301", "三年级教研组", {teacherId, "1002", "1003", "1005", "1008"}),
                              room("302", "三（2）班家校群", {teacherId, "1002", "2002", "2005", "2008"})};
    const QJsonArray answers = {"收到，我看一下。", "好的，没问题👌", "这个我们下午教研的时候再细说。",
                                "辛苦了，王老师！"};
    // webPort, webAuthority and passwordPath tell the server where to ask for passwords. The path
    // ends in "identity=", ready for an id to be appended, and leads to chatPassword; the
    // authority stays empty without https.
    return chatServer.start({{"webPort", school_.server.port()},
                             {"webAuthority", school_.options.https ? school_.authorityFile() : QString()},
                             {"passwordPath", "/chat/credentials?key=" + serverKey_ + "&identity="},
                             {"rooms", rooms},
                             {"colleague", "1002"},
                             {"answers", answers},
                             {"listens", listens}});
}

void MessageDesk::seedConversations()
{
    const QString picture =
        "<picture_norv>" + Pictures::encode(Pictures::photo(3, {160, 120}), "JPEG").toBase64() + "</picture_norv>";
    // Times count back from the school's opening, so the messages look recent whenever it runs:
    // for an opening at 12:00, ago(185) is 08:55.
    const auto ago = [this](int minutes) { return school_.options.openedAt.addSecs(-60 * minutes); };
    // The fields go by position: id, sender, body, room, category, content type, time. Empty
    // braces for room and category make a private chat, "302" in the room's place a room message,
    // and the category of seed-3 a notice.
    deliver(
        teacherId,
        {{"seed-1", "2002", "王老师您好，孩子今天有点发烧，想请一天假。", {}, {}, "1", ago(185)},
         {"seed-2", "2005", "请问这周五的春游需要自带午餐吗？", "302", {}, "1", ago(150)},
         {"seed-3",
          "1007",
          "今天下午三点在二楼会议室召开期中教学质量分析会，请各班班主任准时参加。",
          {},
          "会议提醒",
          "60",
          ago(95)},
         {"seed-4", "1002", "各位，本周集体备课改到周三下午第三节。", "301", {}, "1", ago(70)},
         {"seed-5", "1005", picture, "301", {}, "2", ago(52)},
         {"seed-6", "1005", "春游踩点拍的，风景不错吧？", "301", {}, "1", ago(51)},
         {"seed-7", "1003", "收到，我把英语组的课调一下。", "301", {}, "1", ago(40)},
         {"seed-8", "1002", "王老师，早上好！", {}, {}, "1", ago(13)},
         {"seed-9", "1002", "三年级的期中复习计划我拟好了，你有空看看语文部分还要不要调整？", {}, {}, "1", ago(12)}});
}

void MessageDesk::seedHistory()
{
    const auto add = [this](int hoursAgo, const QString &category, const QString &sender, const QString &text,
                            bool unread, const QString &page) {
        const QJsonDocument link(QJsonObject{{"1", school_.url(page)}, {"2", ""}});
        // Prepending while the ids count up gives the newest notice the highest id, provided that
        // the calls below run from oldest to newest. The five calls produce 9001 to 9005, with
        // 9005 in front. The sender must be a known person, as the name is read from the lookup at
        // once.
        history_.prepend(
            {{"id", 9001 + int(history_.size())},
             {"businessType", category},
             {"sender", sender},
             {"senderName", school_.person(sender)->name},
             {"receiver", teacherId},
             {"content", text},
             {"status", unread ? "0" : "1"},
             {"linkAddr", QString(link.toJson(QJsonDocument::Compact))},
             {"createTime", school_.options.openedAt.addSecs(-3600 * hoursAgo).toString("yyyyMMddHHmmss")}});
    };
    add(140, "工资提醒", "1007", "您本月的工资条已生成，请及时查看。", false, "/apps/notices");
    add(96, "朔禾活动tmp", "1004", "“书香校园”阅读打卡开始啦，连续七天打卡即可参加抽奖。", false,
        "/wap/allActivity.aspx");
    add(70, "通知公告", "1004", "四月十七日下午两点召开期中家长会，请各班提前准备。", false, "/apps/notices");
    add(45, "请假申请", "1007", "您提交的半天事假已通过审批。", false, "/apps/leave");
    add(19, "通知公告", "1006", "春季运动会开始报名，请于本周五前上报参赛名单。", true, "/apps/notices");
}

Reply MessageDesk::filterHistory(const Request &request) const
{
    const QJsonObject sign = jsonParam(request, "securitySign"), filter = jsonParam(request, "historyMsgFilter");
    const QString signedText = sign["timestamp"].toString() + sign["client_id"].toString() + signConstant;
    // The expected value is the MD5 of timestamp, client_id and the constant, joined without
    // separators, in lower-case hex. Another order or upper-case digits would not match.
    if (sign["hashcode"].toString() != QCryptographicHash::hash(signedText.toUtf8(), QCryptographicHash::Md5).toHex())
        return Reply::json(QJsonObject{{"code", "1"}, {"msg", "签名错误"}});
    // Both have to be JSON numbers; "9001" in quotes is refused with code 2.
    if (!filter["uid"].isDouble() || !filter["cursor"].isDouble())
        return Reply::json(QJsonObject{{"code", "2"}, {"msg", "参数错误"}});

    QJsonArray page;
    for (const QJsonObject &item : history_) {
        // Takes the receiver's notices above the cursor, newest first, until the page is full. For
        // the teacher, cursor 9002 with pageSize 2 gives 9005 and 9004. A missing pageSize reads
        // as 0 and gives an empty page.
        if (item["receiver"] == QString::number(filter["uid"].toInteger()) &&
            item["id"].toInteger() > filter["cursor"].toInteger() && page.size() < filter["pageSize"].toInt())
            page.append(item);
    }
    return Reply::json(QJsonObject{{"code", "0"}, {"result", QJsonObject{{"lists", page}}}});
}

Reply MessageDesk::chatPassword(const Request &request) const
{
    const QString identityId = request.param("identity");
    // A wrong key and an unknown identity get the same 404.
    if (request.param("key") != serverKey_ || !school_.person(identityId))
        return {404};
    // The password belongs to the account, so identities that share an account share it; the first
    // account that lists the identity decides.
    for (const Account &account : std::as_const(school_.accounts_)) {
        if (account.identityIds.contains(identityId))
            return {200, account.password.toUtf8(), "text/plain"};
    }
    // So that any XMPP client can play the rest of the school.
    return {200, "123456", "text/plain"};
}

void MessageDesk::deliver(const QString &identityId, const QList<ChatMessage> &messages)
{
    QJsonArray stanzas;
    for (const ChatMessage &message : messages)
        stanzas.append(message.xml());
    // The whole batch goes in one command, with the stanzas in the order given.
    chatServer.call("deliver", {{"identity", identityId}, {"stanzas", stanzas}});
}

void MessageDesk::write(const QString &identityId, const QString &xml)
{
    // Unlike deliver, passes the text on without building a stanza, so it need not be well-formed.
    chatServer.call("write", {{"identity", identityId}, {"text", xml}});
}

QJsonValue MessageDesk::ask(const QString &command, const QString &identityId)
{
    return chatServer.call(command, {{"identity", identityId}});
}

} // namespace sandbox
