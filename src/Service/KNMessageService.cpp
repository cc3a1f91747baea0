/*
 * Files messages under their conversations and fetches history pages from the platform's message
 * centre. `getHistoryMessages` asks with the last stored cursor, and `fileHistory` then finds each
 * item's conversation, updates its last message, saves the item and counts it as unread. The new
 * cursor is written in the same transaction as the messages, so a page that fails to commit is
 * asked for again.
 */
#include "Service/KNMessageService.h"

#include "Common/Text.h"
#include "Common/Time.h"
#include "Platform/Defaults.h"
#include "Platform/Log.h"
#include "Service/KNLastUpdateInfoService.h"

namespace {

// The time is read once because the hash covers the same timestamp that is sent beside it; a
// second reading could differ by a millisecond and no longer match. The single `arg` call fills
// all three places in one pass, so a percent sign in a value is not taken for a place.
QString securitySign()
{
    const QString now = QString::number(currentTimeMillis());
    return QStringLiteral(R"({"timestamp":"%1","client_id":"%2","hashcode":"%3"})")
        .arg(now, OAUTH_CLIENT_ID, md5Hex(now + OAUTH_CLIENT_ID + SECURITY_SIGN_CONSTANT.text()));
}

// Identity 42 with cursor 900 gives "uid":42,"cursor":900. Without a stored cursor the fetch
// starts from 0.
QString historyFilter(const QString &identityId)
{
    const auto cursor = KNLastUpdateInfoService::sharedInstance().getLastUpdateInfo(LUI_MSG_CURSOR);
    return QStringLiteral(R"({"uid":%1,"cursor":%2,"pageSize":40,"filterType":"0"})")
        .arg(identityId, cursor ? cursor->version : "0");
}

/// The cursor stands unquoted in the filter, so anything else would break every later fetch.
bool isCursor(const QString &text)
{
    return !text.isEmpty() && isDigits(text);
}

} // namespace

bool KNMessageService::saveAsLastMessage(const KNMessage &message, bool *isLast)
{
    Transaction transaction(Store::sharedInstance());
    // A result of 0 or less means the message is not new, and then the conversation's last message
    // is left alone.
    const bool isNew = saveMessage(message) > 0;
    const bool madeLast = isNew && makeLastMessage(message);
    // Set before the commit, so it is meaningful only when the call returns true.
    if (isLast)
        *isLast = madeLast;
    return transaction.commit() && isNew;
}

bool KNMessageService::makeLastMessage(const KNMessage &message)
{
    return messageGroupService.updateLastMessage(
        message.groupId, QString::number(timeMillisFromTimeString(message.createTime)), message.msgId);
}

void KNMessageService::getHistoryMessages(Completion done)
{
    // `post` checks the identity too, but the filter is built from it first. Without one, `done`
    // runs before this call returns.
    const QString identityId = Defaults::textOrEmpty(UD_IDENTITY_ID);
    if (identityId.isEmpty())
        return done(false, {});
    const Form form = {{"securitySign", urlEncoded(securitySign())},
                       {"historyMsgFilter", urlEncoded(historyFilter(identityId))}};
    post(URL_MSG_CENTER.text() + "/history/filter", form, [this, done = std::move(done)](const HttpReply &reply) {
        const PlatformReply read = PlatformReply::read(reply);
        const Json list = read.result["lists"];
        if (read.body.isValid())
            Log::write("HistoryMessages=" + read.body.dump());
        if (!isHistoryAnswered(read))
            return done(false, {});
        // An answer without messages is a success with an empty list and leaves the cursor where
        // it was. Otherwise the caller gets all stored messages, not just this page.
        if (!list.isArray() || list.elements().isEmpty())
            return done(true, {});
        const bool filed = fileHistory(list.elements());
        done(filed, filed ? getAllMessages() : QList<KNMessage>());
    });
}

bool KNMessageService::fileHistory(const QList<Json> &items)
{
    Transaction transaction(Store::sharedInstance());
    // Conversations whose last message this page has already offered. Items 9 for A, 8 for B and 7
    // for A offer 9 and 8, while 7 is only saved.
    QSet<qint64> seen;
    for (const Json &item : items) {
        if (!item.isObject())
            continue;
        KNMessage message = KNMessage::initWithDictionary(item);
        const auto conversation = messageGroupService.getMessageGroup({.name = message.businessType});
        if (!conversation)
            continue;
        message.groupId = *conversation->id;
        // The page comes newest first. An empty id as the last message's would take the conversation off the list.
        if (!message.msgId.isEmpty() && !seen.contains(message.groupId)) {
            makeLastMessage(message);
            seen << message.groupId;
        }
        // Only a new row with status "0" counts, so fetching the same page twice does not count
        // its messages twice.
        if (saveMessage(message) > 0 && message.status == u"0")
            messageGroupService.increaseUnreadCount(message.groupId);
    }
    // `items` must not be empty, which the caller has checked. The first item is the newest, so
    // its id is where the next fetch continues.
    const QString cursor = items.first()["id"].text();
    if (isCursor(cursor))
        KNLastUpdateInfoService::sharedInstance().setLastUpdateInfo(LUI_MSG_CURSOR, cursor);
    if (!transaction.commit())
        return false;
    // The user defaults are outside the store's transaction. Writing them before the commit could
    // leave this copy ahead of the stored messages.
    if (isCursor(cursor))
        Defaults::setText(LUI_MSG_CURSOR, cursor);
    return true;
}
