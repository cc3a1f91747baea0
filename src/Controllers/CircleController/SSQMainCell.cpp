/*
 * Shows a feed post through an SSQPostView and stacks its comments in a panel underneath.
 * heightFor() estimates the row from the post alone, without a cell, while bindMessage() does the
 * real layout. Both use the same metrics, so a change to one side has to be matched in the other.
 * The cell can be bound again to other posts and keeps its comment labels for them.
 */
#include "Controllers/CircleController/SSQMainCell.h"

#include "Common/Text.h"
#include "Controllers/CircleController/CircleText.h"
#include "Controllers/CircleController/KNSSQMainController.h"

namespace {
constexpr SSQPostView::Metrics metrics{.head = {10, 12, 38, 38},
                                       .origin = {56, 56},
                                       .charactersALine = 21,
                                       .gapBelowText = 2,
                                       .pictureSide = 80,
                                       .cannotPlay = "无法播放视频"};
}

SSQMainCell::SSQMainCell(KNSSQMainController *controller)
    : postView(new SSQPostView(this, metrics)), controller_(controller),
      plListView_(new Panel(this, CircleStyle::noteColor))
{
    setHighlights(false);
    setSeparatorInset(0);
    // The handlers are set once and read `message` when they run, so they act on the post bound at
    // that time.
    onTap(postView->head, [this] { controller_->toPeoPleMain(message); });
    postView->imagecollection->onSelected = [this](int index) { controller_->toShowPic(message, index); };
    postView->zanorplBtn->setAction([this] { controller_->showZanorPl(this); });
    postView->onWillPlay = [this] { controller_->willPlayVideo(postView); };
    postView->moviePlayer->onEnteredFullScreen = [this] { controller_->currentPost = message; };
}

int SSQMainCell::heightFor(const KNSSQMessage &post)
{
    constexpr int timeRow = 25, bottomMargin = 6, noteLine = 20, noteCharacters = 20;
    // The fixed part is 56 + 25 + 6 = 87.
    int height = metrics.origin.y() + timeRow + bottomMargin;
    if (const int lines = linesFor(graphemeCount(post.content), metrics.charactersALine))
        height += lines * SSQPostView::textLineHeight + metrics.gapBelowText;
    // Five pictures take two rows of 80 + 2, which adds 164.
    if (post.sendType == SEND_TYPE_PICTURES)
        height += SSQPictureGrid::rowsFor(post.pictures().size()) * (metrics.pictureSide + SSQPictureGrid::spacing);
    else if (post.sendType == SEND_TYPE_VIDEO)
        height += SSQPostView::videoRoom;
    // Likers take room only if there is both a count and a list of them.
    if (post.zanNum > 0 && !post.ssqZanList.isEmpty())
        height += linesFor(graphemeCount(likerNames(post)) + 1, noteCharacters) * noteLine;
    for (const KNSSQMessagePl &comment : post.ssqPlList)
        height += linesFor(graphemeCount(commentLine(comment)), noteCharacters) * noteLine;
    return height;
}

void SSQMainCell::bindMessage(const SSQPost &post)
{
    message = post;
    postView->setPost(*post);
    // This has to follow setPost(), because the comments are placed at the height of postView.
    placeComments();
}

void SSQMainCell::placeComments()
{
    const int room = postView->width() - metrics.origin.x() - SSQPostView::rightMargin, lineWidth = room - 2;
    const QList<KNSSQMessagePl> &comments = message->ssqPlList;
    int y = 0;
    for (int index = 0; index < comments.size(); ++index) {
        const QString text = commentLine(comments[index]);
        Label *line = commentLabel(index);
        line->setGeometry(2, y, lineWidth,
                          linesFor(graphemeCount(text), lineWidth / 13 + 1) * SSQPostView::noteLineHeight);
        setFittedText(line, text, SSQPostView::noteSize, SSQPostView::noteLineHeight);
        y += line->height();
    }
    // Labels left over from a post with more comments are hidden, not deleted.
    for (int index = 0; index < lines_.size(); ++index)
        lines_[index]->setVisible(index < comments.size());
    plListView_->setGeometry(metrics.origin.x(), postView->height(), room, y);
}

Label *SSQMainCell::commentLabel(int index)
{
    // Indexes must come in ascending order, as in placeComments(), since only the next label is
    // ever made.
    if (index == lines_.size()) {
        lines_ << new Label(plListView_);
        // The label keeps its index, not a comment, so it can serve any post. value() gives an
        // empty comment if the index is past the end.
        onTap(lines_.last(), [this, index] { controller_->hfAction(message, message->ssqPlList.value(index)); });
    }
    return lines_[index];
}
