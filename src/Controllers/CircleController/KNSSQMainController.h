#pragma once

#include "Controllers/CircleController/SSQChooser.h"
#include "Controllers/CircleController/SSQCommentBar.h"
#include "Controllers/CircleController/SSQMainCell.h"
#include "Controllers/CircleController/SSQPostListController.h"

/// The teacher-student circle's feed.
class KNSSQMainController : public SSQPostListController {
public:
    /// The post that was last acted on; null before the first.
    SSQPost currentPost;

    // What the rows report
    void showZanorPl(SSQMainCell *cell);
    void hfAction(const SSQPost &post, const KNSSQMessagePl &comment);
    void toPeoPleMain(const SSQPost &post);
    void toShowPic(const SSQPost &post, int index);
    void willPlayVideo(SSQPostView *view);

    /// Opens the current post's video on a screen of its own.
    void toShowVideo() { performSegue("toShowVideo"); }

    TableCell *cellForRow(IndexPath path) override;
    int heightForRow(IndexPath path) override;
    void didSelectRow(IndexPath) override { commentTableViewTouchInSide(); }
    void didEndDisplayingCell(TableCell *cell) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    void scrollViewDidScroll() override;
    void prepareForSegue(const Segue &segue) override;

    void queryPage(const QString &maxSendId, const QString &pageNo, KNSSQMessageService::QueryCompletion done) override;
    void pageArrived(const SSQPosts &page, qint64 belowId) override;

private:
    void sendMessageBtn(const QWidget *button);
    void zanAction();
    void commentAnswered(const std::optional<KNSSQMessagePl> &accepted, const SSQPost &commented);
    void commentTableViewTouchInSide();
    void stopVideo();
    /// Gives the post what is stored of it, if anything is. In place, since a request may still be out for it.
    /// Changes the post of that id and redraws its row, if it is still listed.
    void updateRow(qint64 ssqMsgId, const std::function<void(const SSQPost &)> &change);

    SSQChooser *chooser_ = nullptr;
    /// The row that the chooser stands in.
    SSQMainCell *chosenCell_ = nullptr;
    SSQCommentBar *commentBar_ = nullptr;
    SSQPostView *playing_ = nullptr;
};
