/*
 * Runs the feed: rows report taps here, and the controller passes them to the one chooser, the one
 * comment bar or another screen. Stored posts start the list, and pages from the platform follow
 * through the base class. Answers to likes and comments come later, when rows may have moved or
 * been reused, so they find their post again by its id. The post last acted on is remembered,
 * because the transitions to other screens take their data from it.
 */
#include "Controllers/CircleController/KNSSQMainController.h"

#include "Controllers/CircleController/CircleText.h"
#include "Controllers/CircleController/KNSSQPeoPleController.h"
#include "Controllers/CircleController/KNSSQPicWatchController.h"
#include "Controllers/CircleController/KnSSQSendMessageController.h"
#include "Controllers/CircleController/SSQLiker.h"
#include "Platform/Defaults.h"
#include "Service/KNProfileService.h"
#include "Ui/PopMenu.h"

void KNSSQMainController::viewDidLoad()
{
    setTitle("师生圈");
    Button *sendBtn = Button::barItem("发送", {}, Image::named("ssq_send"));
    sendBtn->setAction([this, sendBtn] { sendMessageBtn(sendBtn); });
    navigationBar()->setRightItems({sendBtn});

    const KNProfile profile = KNProfileService::sharedInstance().getPersonalInfo();
    // These three are read before the comment bar is built, which takes them as the writer of new
    // comments.
    userId = KNBaseService::getDataOwner();
    userName = profile.name;
    userHeadUrl = profile.headPhotoUrl;

    // The second action reads the bar and the chosen cell only when it is tapped, so the chooser
    // can be made before the bar exists.
    chooser_ = new SSQChooser(
        this, [this] { zanAction(); }, [this] { commentBar_->open(chosenCell_->message); });
    commentBar_ = new SSQCommentBar(this, {userId.toLongLong(), userName, userHeadUrl});
    commentBar_->onAnswered = std::bind_front(&KNSSQMainController::commentAnswered, this);
    setBottomView(commentBar_);
    commentBar_->hide();
    onTap(tableView(), [this] { commentTableViewTouchInSide(); });
    tableView()->unsetCursor();

    start(msgService.findPosts(1, -1, classCode));
    headCell()->loadBackground(Defaults::textOrEmpty(UD_SSQ_HEAD_IMG));
}

void KNSSQMainController::viewWillAppear()
{
    // Takes in what other screens have stored about the listed posts since this one was last
    // shown. It has to come before the reload, which draws from these records.
    for (const SSQPost &post : posts())
        msgService.reread(post);
    tableView()->reloadData();
}

void KNSSQMainController::viewWillDisappear()
{
    stopVideo();
    // Leaving needs the same tidying as scrolling: the chooser is hidden and the bar put away.
    scrollViewDidScroll();
}

void KNSSQMainController::scrollViewDidScroll()
{
    chooser_->hide();
    commentBar_->putAway();
}

void KNSSQMainController::commentTableViewTouchInSide()
{
    if (!commentBar_->isHidden())
        commentBar_->discard();
}

void KNSSQMainController::queryPage(const QString &maxSendId, const QString &pageNo,
                                    KNSSQMessageService::QueryCompletion done)
{
    msgService.queryPosts(classCode, maxSendId, pageNo, std::move(done));
}

void KNSSQMainController::pageArrived(const SSQPosts &page, qint64 belowId)
{
    msgService.deleteStalePosts(page, belowId, classCode);
}

TableCell *KNSSQMainController::cellForRow(IndexPath path)
{
    if (path.section != postSection)
        return headCell();
    auto *cell = tableView()->dequeue<SSQMainCell>("ssqMainCell", this);
    // A refresh may put another post under the chooser.
    if (cell == chosenCell_ && cell->message->ssqMsgId != rowAt(path)->ssqMsgId)
        chooser_->hide();
    cell->bindMessage(rowAt(path));
    return cell;
}

int KNSSQMainController::heightForRow(IndexPath path)
{
    return path.section == postSection ? SSQMainCell::heightFor(*rowAt(path)) : 268;
}

void KNSSQMainController::didEndDisplayingCell(TableCell *cell)
{
    // Stops whichever video is playing when a row leaves, whether or not it is in that row.
    stopVideo();
    if (cell == chosenCell_)
        chooser_->hide();
}

void KNSSQMainController::willPlayVideo(SSQPostView *view)
{
    // The earlier video stops before the new one is noted, so at most one is tracked as playing.
    stopVideo();
    playing_ = view;
}

void KNSSQMainController::stopVideo()
{
    if (playing_)
        std::exchange(playing_, nullptr)->stopVideo();
}

void KNSSQMainController::showZanorPl(SSQMainCell *cell)
{
    // Noted even when this tap does no more than close the chooser.
    currentPost = cell->message;
    // An open chooser is closed by the button of any row. It takes another tap to open it
    // elsewhere.
    if (!chooser_->isHidden())
        return chooser_->hide();
    // The chooser's two actions take their post from this cell, so it is set before the chooser
    // appears.
    chosenCell_ = cell;
    chooser_->showBeside(cell->postView->zanorplBtn, cell, currentPost->isZan == 1);
}

void KNSSQMainController::zanAction()
{
    // Holds the post itself, not the cell, which may be showing another post by the time the
    // answer comes.
    const SSQPost post = chosenCell_->message;
    const auto answered = [this, post](bool success, const QString &outcome) {
        toast(this, "1", outcome);
        chooser_->hide();
        // A failed request leaves the row as it is. After a success the row is looked up by id, as
        // the list may have changed meanwhile.
        if (success)
            updateRow(post->ssqMsgId, [this](const SSQPost &shown) { msgService.reread(shown); });
    };
    SSQLiker::sharedInstance().toggle(post, userName, guarded(this, answered));
}

void KNSSQMainController::hfAction(const SSQPost &post, const KNSSQMessagePl &comment)
{
    currentPost = post;
    // Passing the comment's writer opens the bar for a reply to that person instead of a plain
    // comment on the post.
    commentBar_->open(post, comment.writer());
}

void KNSSQMainController::commentAnswered(const std::optional<KNSSQMessagePl> &accepted, const SSQPost &commented)
{
    chooser_->hide();
    if (!accepted)
        return;
    // This compares pointers. If the row still holds the very record that the bar was opened for,
    // nothing is added here and the row is only redrawn, since adding would list the comment
    // twice.
    updateRow(commented->ssqMsgId, [&](const SSQPost &shown) {
        // The row may have been given a newer copy since the bar opened.
        if (shown != commented)
            KNSSQMessageService::addComment(shown, *accepted);
    });
}

void KNSSQMainController::updateRow(qint64 ssqMsgId, const std::function<void(const SSQPost &)> &change)
{
    const SSQPosts &shown = posts();
    // Searches by id because the list may hold a different record for the same post. A post no
    // longer listed is skipped.
    const auto found = std::ranges::find(shown, ssqMsgId, &KNSSQMessage::ssqMsgId);
    if (found == shown.end())
        return;
    change(*found);
    // The position in the list is also the row number within the post section, and the redraw
    // follows the change so that it shows it.
    tableView()->reloadRow({postSection, int(found - shown.begin())});
}

void KNSSQMainController::sendMessageBtn(const QWidget *button)
{
    using Kind = KnSSQSendMessageController::Kind;
    // Builds one menu action for each kind of post. The kind must reach the composer before that
    // screen loads, since its title and photo strip depend on it.
    const auto compose = [this](Kind kind) {
        return guarded(this, [this, kind] {
            performSegue("toSendMessage", [this, kind](const Segue &segue) {
                auto *composer = segue.destinationAs<KnSSQSendMessageController>();
                composer->userName = userName;
                composer->userHeadUrl = userHeadUrl;
                composer->type = kind;
            });
        });
    };
    PopMenu::show(button, {{"发送文字", compose(Kind::Text), Image::named("sendtext")},
                           {"发送图片", compose(Kind::Pictures), Image::named("sendimg")}});
}

void KNSSQMainController::toPeoPleMain(const SSQPost &post)
{
    currentPost = post;
    performSegue("toPeoPleMain");
}

void KNSSQMainController::toShowPic(const SSQPost &post, int index)
{
    currentPost = post;
    // Only the index is handed over here. The post and the user's name come from prepareForSegue,
    // which reads the current post set above.
    performSegue("toShowPic",
                 [index](const Segue &segue) { segue.destinationAs<KNSSQPicWatchController>()->choiceIndex = index; });
}

void KNSSQMainController::prepareForSegue(const Segue &segue)
{
    // Before the first action on a post there is nothing to hand over, for example when the
    // composer is opened from a fresh feed.
    if (!currentPost)
        return;
    // Covers both the picture and the video screen through their common base. The composer matches
    // neither branch and is filled by its own action.
    if (auto *viewer = segue.destinationAs<SSQWatchController>()) {
        viewer->message = currentPost;
        viewer->userName = userName;
    } else if (auto *timeline = segue.destinationAs<KNSSQPeoPleController>()) {
        timeline->userId = QString::number(currentPost->sender);
        timeline->userName = currentPost->senderName;
        timeline->userHeadUrl = currentPost->senderHeadUrl;
    }
}
