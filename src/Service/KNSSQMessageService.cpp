#include "Service/KNSSQMessageService.h"

#include "Common/Text.h"

namespace {

bool isGiven(const QString &argument)
{
    return !argument.isEmpty() && argument != u"-1";
}

QString saveUrl()
{
    // The platform's own spelling.
    return withQueryItem(URL_SSQ_SAVE, "access_koken", KNBaseService::accessToken());
}

Form fieldsOf(const KNSSQMessage &message)
{
    return {{"userid", KNBaseService::getDataOwner()},
            {UD_ACCESS_TOKEN, KNBaseService::accessToken()},
            {"content", message.content},
            {"sendType", message.sendType},
            {"shareinfo", message.shareInfo}};
}

/// Stores the likes or comments that the platform lists for a post, and drops the stored ones that it has withdrawn.
/// It has withdrawn those that it lacks only if its list is as long as its counter says, since a shortened list proves
/// nothing about the rest.
template <class Record>
void storeListed(SSQPostItemDao<Record> &dao, qint64 ssqMsgId, const QList<Record> &listed, const Json &counter,
                 qint64 Record::*key)
{
    if (counter.integer() == listed.size()) {
        QSet<qint64> withdrawn;
        for (const Record &record : dao.findOfPost(ssqMsgId))
            withdrawn.insert(record.*key);
        for (const Record &record : listed)
            withdrawn.remove(record.*key);
        for (const qint64 id : std::as_const(withdrawn))
            dao.deleteByKey(id);
    }
    for (const Record &record : listed)
        dao.save(record);
}

} // namespace

void KNSSQMessageService::setLiked(const SSQPost &post, bool likes)
{
    post->isZan = likes;
    post->zanNum = KNSSQMessage::counted(post->zanNum, likes ? 1 : -1);
}

void KNSSQMessageService::addComment(const SSQPost &post, const KNSSQMessagePl &comment)
{
    if (comment.plId != 0 && std::ranges::count(post->ssqPlList, comment.plId, &KNSSQMessagePl::plId) > 0)
        return;
    post->ssqPlList << comment;
    post->lyNum = KNSSQMessage::counted(post->lyNum, 1);
}

void KNSSQMessageService::reread(const SSQPost &post)
{
    if (const SSQPost stored = findPost(post->ssqMsgId); stored->id)
        *post = *stored;
}

void KNSSQMessageService::queryPosts(const QString &classCode, const QString &maxSendId, const QString &pageNo,
                                     QueryCompletion done)
{
    Form form = {{"userid", getDataOwner()}, {UD_ACCESS_TOKEN, accessToken()}};
    if (isGiven(classCode))
        form.append({KNSSQMessageDao::filtersByUserType(classCode) ? "selectUserType" : "classCode", classCode});
    query(URL_SSQ_QUERY, form, maxSendId, pageNo, std::move(done));
}

void KNSSQMessageService::queryPersonPosts(const QString &userId, const QString &classCode, const QString &maxSendId,
                                           const QString &pageNo, QueryCompletion done)
{
    Form form = {{"userId", userId}, {UD_ACCESS_TOKEN, accessToken()}};
    if (isGiven(classCode))
        form.append({"classCode", classCode});
    query(URL_SSQ_ONE_PERSON_QUERY, form, maxSendId, pageNo, std::move(done));
}

void KNSSQMessageService::query(const QString &url, Form form, const QString &maxSendId, const QString &pageNo,
                                QueryCompletion done)
{
    if (isGiven(maxSendId))
        form.append({"maxSendId", maxSendId});
    if (isGiven(pageNo)) {
        form.append({"pagedInfo.currentPageNo", pageNo});
        form.append({"pagedInfo.sizePerPage", QString::number(KNSSQMessageDao::pageSize)});
    }
    post(url, form, [this, done = std::move(done)](const HttpReply &reply) {
        // A body that is not a list is no page at all, which the screens ask for again.
        const Json page = reply.ok() ? reply.json() : Json();
        if (page.isArray())
            done(QUERY_ANSWERED, storePage(page));
        else
            done("0", {});
    });
}

SSQPosts KNSSQMessageService::storePage(const Json &page)
{
    SSQPosts posts;
    Transaction transaction(Store::sharedInstance());
    for (const Json &element : page.elements()) {
        if (auto message = KNSSQMessage::initWithJson(element)) {
            store(*message, element);
            posts << std::make_shared<KNSSQMessage>(std::move(*message));
        }
    }
    // The posts are right to show even if they could not be kept.
    transaction.commit();
    return posts;
}

void KNSSQMessageService::store(const KNSSQMessage &message, const Json &json)
{
    ssqmsgdao.savePost(message);
    storeListed(ssqmsgpldao, message.ssqMsgId, message.ssqPlList, json["lyNum"], &KNSSQMessagePl::plId);
    storeListed(ssqmsgzandao, message.ssqMsgId, message.ssqZanList, json["goodNum"], &KNSSQMessageZan::zanId);
}

void KNSSQMessageService::sendPost(const KNSSQMessage &message, SendCompletion done)
{
    post(saveUrl(), fieldsOf(message), [this, message, done = std::move(done)](const HttpReply &reply) {
        const PlatformReply read = PlatformReply::read(reply);
        done(storeSent(message, sentPostResult(read), read));
    });
}

void KNSSQMessageService::sendPostWithPictures(const KNSSQMessage &message, const QStringList &filePaths,
                                               SendCompletion done)
{
    upload(saveUrl(), fieldsOf(message), filePaths, [this, message, done = std::move(done)](const HttpReply &reply) {
        const PlatformReply read = PlatformReply::read(reply);
        done(storeSent(message, uploadedPostResult(read), read));
    });
}

KNSSQMessageService::SendResult KNSSQMessageService::sentPostResult(const PlatformReply &reply)
{
    return reply.ok() ? uploadedPostResult(reply) : SendResult::Failed;
}

KNSSQMessageService::SendResult KNSSQMessageService::uploadedPostResult(const PlatformReply &reply)
{
    if (reply.resultCodeIs(u"501"))
        return SendResult::Barred;
    if (reply.resultCodeIs(u"200"))
        return SendResult::Sent;
    if (reply.resultCodeIs(u"201"))
        return SendResult::AwaitsReview;
    return reply.resultCode.isString() && reply.resultCodeIs(u"") ? SendResult::NoVerdict : SendResult::Failed;
}

KNSSQMessageService::SendResult KNSSQMessageService::storeSent(KNSSQMessage message, SendResult result,
                                                               const PlatformReply &reply)
{
    if (result != SendResult::Sent && result != SendResult::AwaitsReview)
        return result;
    if (const auto id = reply.msg.integer()) {
        message.ssqMsgId = *id;
        ssqmsgdao.savePost(message);
    }
    return result;
}

void KNSSQMessageService::getHeadImage(const QString &userId, std::function<void(const QString &)> done)
{
    post(URL_GET_BG_IMG, {{"userId", userId}, {UD_ACCESS_TOKEN, accessToken()}},
         [done = std::move(done)](const HttpReply &reply) {
             done(reply.ok() ? reply.json()["imgUrl"].text() : QString());
         });
}
