/*
 * Loads posts page by page and keeps the list, the id range and the page number in step. start()
 * shows the stored posts and begins a refresh; nearing the end of the list asks for older pages.
 * Both go through request(), which passes a page with posts to applyFirstPage() or
 * applyOlderPage().
 */
#include "Controllers/CircleController/SSQPostListController.h"

#include "Platform/Defaults.h"

void SSQPostListController::start(const SSQPosts &stored)
{
    headCell_ = new SSQMainHeadCell(userName, userHeadUrl);
    headCell_->setParent(this);
    headCell_->hide();
    const auto showBackground = [this](const QString &url) {
        if (url.isEmpty())
            return;
        // Only the background of the data's owner is stored; another person's is just shown.
        if (userId == KNBaseService::getDataOwner())
            Defaults::setText(UD_SSQ_HEAD_IMG, url);
        headCell_->loadBackground(url);
    };
    KNSSQMessageService::getHeadImage(userId, guarded(this, showBackground));

    dataSource[postSection] = stored;
    postsChanged();
    tableView()->setBackground(Theme::row);
    tableView()->setRefreshAction([this] { refrushdata(); });
    tableView()->startRefreshing();
}

void SSQPostListController::willDisplayRow(IndexPath path)
{
    // With ten posts, rows 7, 8 and 9 trigger the next page.
    if (posts().size() - 1 - path.row < 3)
        moredata();
}

void SSQPostListController::refrushdata()
{
    // A refresh supersedes an older page under way, whose reply is then dropped and could not
    // clear the flag itself.
    loadmore_ = false;
    request(-1, 1, &SSQPostListController::applyFirstPage);
}

void SSQPostListController::moredata()
{
    if (loadmore_ || pageNum_ == 0 || tableView()->isRefreshing())
        return;
    loadmore_ = true;
    request(maxMsgId_, pageNum_ + 1, &SSQPostListController::applyOlderPage);
}

void SSQPostListController::request(qint64 maxSendId, qint64 pageNo,
                                    void (SSQPostListController::*apply)(const SSQPosts &))
{
    const auto loadPageResult = [this, apply, pageNo, number = ++latestRequest_](const QString &code,
                                                                                 const SSQPosts &page) {
        // The counter rises with each request, so only the reply to the newest one passes.
        if (number != latestRequest_)
            return;
        // This comes before the test for an empty page, so that a failed refresh ends the
        // indicator too.
        if (pageNo == 1)
            tableView()->stopRefreshing();
        if (page.isEmpty()) {
            // An empty list is the end of the posts; a page that failed is asked for again at the next trigger.
            if (!KNSSQMessageService::isAnswered(code))
                loadmore_ = false;
            return;
        }
        // Reached only with posts, so a failed page is asked for again under the same number.
        pageNum_ = pageNo;
        (this->*apply)(page);
    };
    queryPage(QString::number(maxSendId), QString::number(pageNo), guarded(this, loadPageResult));
}

void SSQPostListController::applyFirstPage(const SSQPosts &page)
{
    pageArrived(page, 0);
    // The range starts afresh from this page, which request() guarantees is not empty.
    maxMsgId_ = minMsgId_ = page.first()->ssqMsgId;
    updateMsgIdRange(page);
    dataSource[postSection] = page;
    postsChanged();
}

void SSQPostListController::applyOlderPage(const SSQPosts &page)
{
    loadmore_ = false;
    // This must come before updateMsgIdRange(), which lowers minMsgId_ to the end of the new page.
    pageArrived(page, minMsgId_);
    // A page that does not begin below the oldest post shown is not appended, which would repeat
    // posts.
    if (page.first()->ssqMsgId >= minMsgId_)
        return;
    updateMsgIdRange(page);
    dataSource[postSection] += page;
    postsChanged();
}

void SSQPostListController::updateMsgIdRange(const SSQPosts &page)
{
    for (const SSQPost &post : page) {
        maxMsgId_ = std::max(maxMsgId_, post->ssqMsgId);
        minMsgId_ = std::min(minMsgId_, post->ssqMsgId);
    }
}
