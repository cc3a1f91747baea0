#pragma once

#include "Dao/KNBaseDao.h"
#include "Model/KNSSQMessage.h"

/// The circle's posts, one row a post and identity. Every post is given out with its likes and comments.
///
/// A filter is "" or "-1" for all posts, "1" or "5" for those of teachers or of parents, and otherwise a class code.
class KNSSQMessageDao : public KNBaseDao, public Shared<KNSSQMessageDao> {
public:
    static constexpr int pageSize = 10;

    KNSSQMessageDao() : KNBaseDao("ssqmessage", "0") {}

    static bool filtersByUserType(const QString &filter);

    /// Inserts, or updates the row of that `ssqMsgId`. The likes and comments are not written.
    void savePost(const KNSSQMessage &post);
    /// Largest id first, from page 1. A `maxSendId` of -1 or 0 is no bound.
    SSQPosts findPosts(qint64 pageNum, qint64 maxSendId, const QString &filter);
    /// Newest first.
    SSQPosts findPostsOfSender(qint64 pageNum, qint64 sender);
    /// A blank record, with `ssqMsgId` 0, when there is none.
    SSQPost findPost(qint64 ssqMsgId);
    qint64 getCommentCount(qint64 ssqMsgId);

    void setZanNum(qint64 ssqMsgId, qint64 zanNum) { setColumn("zannum", ssqMsgId, zanNum); }
    void setLyNum(qint64 ssqMsgId, qint64 lyNum) { setColumn("lynum", ssqMsgId, lyNum); }
    void setIsZan(qint64 ssqMsgId, qint64 isZan) { setColumn("iszan", ssqMsgId, isZan); }

    /// Removes the stored posts that a server page lacks, from its smallest id up to just below `belowId` (0 for no
    /// bound). `sender` is "-1" for anybody.
    void deleteStalePosts(const SSQPosts &posts, qint64 belowId, const QString &filter, const QString &sender);

protected:
    void createTable() override;
    void createIndexes() override;

private:
    static SSQPost postFromRow(const SqlRow &row);
    void setColumn(const std::string &column, qint64 ssqMsgId, qint64 value);
};
