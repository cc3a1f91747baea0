#pragma once

#include "Dao/KNSSQMessageDao.h"
#include "Dao/KNSSQMessagePlDao.h"
#include "Dao/KNSSQMessageZanDao.h"
#include "Service/KNBaseService.h"

/// The circle's posts. Whatever the platform returns is stored before the completion runs.
class KNSSQMessageService : public KNBaseService, public Shared<KNSSQMessageService> {
public:
    enum class SendResult { Failed = -1, NoVerdict, Sent, AwaitsReview, Barred };
    /// `code` is "200" when the platform answered, and "0" otherwise; `isAnswered` tells which.
    using QueryCompletion = std::function<void(const QString &code, const SSQPosts &posts)>;
    using SendCompletion = std::function<void(SendResult)>;

    SSQPost findPost(qint64 ssqMsgId) { return ssqmsgdao.findPost(ssqMsgId); }
    SSQPosts findPosts(qint64 pageNum, qint64 maxSendId, const QString &classCode)
    {
        return ssqmsgdao.findPosts(pageNum, maxSendId, classCode);
    }
    SSQPosts findPostsOfSender(qint64 pageNum, qint64 sender) { return ssqmsgdao.findPostsOfSender(pageNum, sender); }
    qint64 getCommentCount(qint64 ssqMsgId) { return ssqmsgdao.getCommentCount(ssqMsgId); }
    void setLyNum(qint64 ssqMsgId, qint64 lyNum) { ssqmsgdao.setLyNum(ssqMsgId, lyNum); }
    void setZanNum(qint64 ssqMsgId, qint64 zanNum) { ssqmsgdao.setZanNum(ssqMsgId, zanNum); }
    void setIsZan(qint64 ssqMsgId, qint64 isZan) { ssqmsgdao.setIsZan(ssqMsgId, isZan); }
    void deleteStalePosts(const SSQPosts &posts, qint64 maxSendId, const QString &classCode)
    {
        deleteStalePostsOfSender(posts, maxSendId, classCode, "-1");
    }
    void deleteStalePostsOfSender(const SSQPosts &posts, qint64 maxSendId, const QString &classCode,
                                  const QString &sender)
    {
        ssqmsgdao.deleteStalePosts(posts, maxSendId, classCode, sender);
    }

    // A post that screens share changes only through these, which each screen calls when its own flow says.
    /// After the platform has taken a like or an unlike: the post's flag, and its count moved by one.
    static void setLiked(const SSQPost &post, bool likes);
    /// Appends a comment that was just accepted, unless a page from the platform has brought it already.
    static void addComment(const SSQPost &post, const KNSSQMessagePl &comment);
    /// Makes the post what the store holds of it; one that is not stored stays as it is.
    void reread(const SSQPost &post);

    /// `classCode`, `maxSendId` and `pageNo` are each left out of the request when empty or "-1".
    void queryPosts(const QString &classCode, const QString &maxSendId, const QString &pageNo, QueryCompletion done);
    void queryPersonPosts(const QString &userId, const QString &classCode, const QString &maxSendId,
                          const QString &pageNo, QueryCompletion done);

    /// An accepted post is stored under the id that the platform gave it.
    void sendPost(const KNSSQMessage &message, SendCompletion done);
    void sendPostWithPictures(const KNSSQMessage &message, const QStringList &filePaths, SendCompletion done);

    static bool isAnswered(const QString &queryCode) { return queryCode == QUERY_ANSWERED; }
    /// A text post needs a status 200; then, as for an upload, "200" is sent, "201" awaits review, "501" is barred
    /// and an empty text is no verdict.
    static SendResult sentPostResult(const PlatformReply &reply);
    /// An upload is judged by its body alone, whatever the status.
    static SendResult uploadedPostResult(const PlatformReply &reply);

    /// The address of a person's background picture; empty when there is none to be had.
    static void getHeadImage(const QString &userId, std::function<void(const QString &url)> done);

private:
    void query(const QString &url, Form form, const QString &maxSendId, const QString &pageNo, QueryCompletion done);
    SSQPosts storePage(const Json &page);
    void store(const KNSSQMessage &message, const Json &json);
    /// Stores a post that was taken under the id that the platform names, if it names one.
    SendResult storeSent(KNSSQMessage message, SendResult result, const PlatformReply &reply);

    static constexpr QLatin1String QUERY_ANSWERED{"200"};

    KNSSQMessageDao &ssqmsgdao = KNSSQMessageDao::sharedInstance();
    KNSSQMessagePlDao &ssqmsgpldao = KNSSQMessagePlDao::sharedInstance();
    KNSSQMessageZanDao &ssqmsgzandao = KNSSQMessageZanDao::sharedInstance();
};
