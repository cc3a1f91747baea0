#include "Service/KNSSQMessagePlService.h"

#include "Common/Text.h"
#include "Common/Time.h"

void KNSSQMessagePlService::comment(qint64 ssqMsgId, const KNSSQMessagePl &record,
                                    std::function<void(bool, const KNSSQMessagePl &)> done)
{
    sendSaveLy(ssqMsgId, record, [=, this](const QString &plIdText) {
        if (plIdText == u"-1")
            return done(false, record);
        KNSSQMessagePl accepted = record;
        accepted.createTime = currentTimeString();
        if (const auto plId = parseInteger(plIdText)) {
            accepted.plId = *plId;
            Transaction transaction(Store::sharedInstance());
            ssqmsgpldao.saveComment(accepted);
            moveCount(ssqMsgId, 1);
            transaction.commit();
        }
        done(true, accepted);
    });
}

void KNSSQMessagePlService::deleteComment(qint64 ssqMsgId, qint64 plId, std::function<void(bool)> done)
{
    sendDeleteLy(plId, [=, this](bool success) {
        if (success) {
            Transaction transaction(Store::sharedInstance());
            ssqmsgpldao.deleteComment(plId);
            moveCount(ssqMsgId, -1);
            transaction.commit();
        }
        done(success);
    });
}

void KNSSQMessagePlService::moveCount(qint64 ssqMsgId, int step)
{
    ssqmsgSerVice.setLyNum(ssqMsgId, KNSSQMessage::counted(ssqmsgSerVice.getCommentCount(ssqMsgId), step));
}

void KNSSQMessagePlService::sendSaveLy(qint64 ssqMsgId, const KNSSQMessagePl &record,
                                       std::function<void(const QString &)> done)
{
    Form form = {{UD_ACCESS_TOKEN, accessToken()}, {"content", record.content}, {"sendId", QString::number(ssqMsgId)}};
    if (record.isReply())
        form.append({"userId", QString::number(record.sender)});
    const auto judge = [done = std::move(done)](const HttpReply &reply) {
        done(commentedId(PlatformReply::read(reply)));
    };
    // "koken" is the platform's own spelling.
    post(withQueryItem(URL_SSQ_SAVE_LY.text() + '/', "access_koken", accessToken()), form, judge, Needs::Token);
}

void KNSSQMessagePlService::sendDeleteLy(qint64 plId, std::function<void(bool)> done)
{
    post(withQueryItem(URL_SSQ_DELETE_LY.text() + QString::number(plId), UD_ACCESS_TOKEN, accessToken()),
         {{"userid", getDataOwner()}, {UD_ACCESS_TOKEN, accessToken()}},
         [done = std::move(done)](const HttpReply &reply) { done(isCommentDeleted(PlatformReply::read(reply))); });
}

QString KNSSQMessagePlService::commentedId(const PlatformReply &reply)
{
    return reply.ok() && (reply.resultCodeIs(u"200") || reply.resultCodeIs(u"201")) ? reply.msg.text() : "-1";
}

bool KNSSQMessagePlService::isCommentDeleted(const PlatformReply &reply)
{
    return reply.ok() && reply.resultCodeIs(u"200");
}
