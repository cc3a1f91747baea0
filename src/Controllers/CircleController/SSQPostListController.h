#pragma once

#include "Controllers/Base/KNBaseTableViewController.h"
#include "Controllers/CircleController/SSQMainHeadCell.h"
#include "Service/KNSSQMessageService.h"

/// What the feed and a person's timeline share: one person's header above posts that come a page at a time. Like
/// every circle screen, it does not look at the token's age.
class SSQPostListController : public KNBaseTableViewController<SSQPost> {
public:
    /// The person of the header.
    QString userId;
    QString userName;
    QString userHeadUrl;
    /// "-1" for the posts of all classes.
    QString classCode = "-1";

    SSQPostListController() { dataSource = {{}, {}}; }

    const SSQPosts &posts() const { return dataSource[postSection]; }

    int numberOfRows(int section) override { return section == postSection ? int(posts().size()) : 1; }
    void willDisplayRow(IndexPath path) override;

protected:
    static constexpr int postSection = 1;

    /// Shows the stored posts, and asks for the background picture and the first page.
    void start(const SSQPosts &stored);
    SSQMainHeadCell *headCell() const { return headCell_; }

    virtual void queryPage(const QString &maxSendId, const QString &pageNo,
                           KNSSQMessageService::QueryCompletion done) = 0;
    /// A page that is still wanted has arrived. It covers the ids below `belowId`, or all newer ones for 0.
    virtual void pageArrived(const SSQPosts & /*page*/, qint64 /*belowId*/) {}
    virtual void postsChanged() { tableView()->reloadData(); }
    virtual void moredata();

    KNSSQMessageService &msgService = KNSSQMessageService::sharedInstance();

private:
    void refrushdata();
    /// `apply` runs for a reply with posts, unless a later request has superseded this one.
    void request(qint64 maxSendId, qint64 pageNo, void (SSQPostListController::*apply)(const SSQPosts &));
    void applyFirstPage(const SSQPosts &page);
    void applyOlderPage(const SSQPosts &page);
    void updateMsgIdRange(const SSQPosts &page);

    SSQMainHeadCell *headCell_ = nullptr;
    /// The last page that was answered; 0 before the first.
    qint64 pageNum_ = 0;
    /// Every older page is counted from the largest id, so that new posts do not shift it.
    qint64 maxMsgId_ = 0;
    qint64 minMsgId_ = 0;
    int latestRequest_ = 0;
    /// Set while an older page is asked for, and left set at the end of the list until the next refresh; a failed
    /// page clears it.
    bool loadmore_ = false;
};
