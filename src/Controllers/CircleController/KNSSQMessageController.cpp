/*
 * Lays out one post over its comments on a scrolling page, with the comment bar fixed to the
 * screen's foot. The post view, the table, the chooser and the bar work on the same shared record.
 * Likes and comments are sent through helpers, and their answers come back here to tidy the
 * controls and refresh the table.
 */
#include "Controllers/CircleController/KNSSQMessageController.h"

#include "Controllers/CircleController/CircleText.h"
#include "Controllers/CircleController/KNSSQPicWatchController.h"
#include "Controllers/CircleController/SSQLiker.h"
#include "Service/KNProfileService.h"

namespace {
constexpr SSQPostView::Metrics metrics{.head = {Theme::inset, 12, 55, 55},
                                       .origin = {82, 76},
                                       .charactersALine = 20,
                                       .gapBelowText = 0,
                                       .pictureSide = 70,
                                       .cannotPlay = "无法播放视频！"};
}

void KNSSQMessageController::viewDidLoad()
{
    setTitle("详情");
    setBackground(Theme::row);
    const KNProfile profile = KNProfileService::sharedInstance().getPersonalInfo();
    userName_ = profile.name;

    page_ = new QWidget;
    auto *scroller = new ScrollView(this);
    scroller->setBackground(Theme::row);
    scroller->setContentWidget(page_);
    postView_ = new SSQPostView(page_, metrics);
    // The post is drawn once, from the record as it is now, so the opener must have set it before
    // the screen loads.
    postView_->setPost(*message);
    plTableView_ = new TableView(page_, this);
    plTableView_->setBackground(Theme::row);
    // A child of the page, so it scrolls along with the button it stands beside.
    chooser_ = new SSQChooser(
        page_, [this] { zanAction(); }, [this] { commentBar_->open(message); });
    commentBar_ =
        new SSQCommentBar(this, {KNBaseService::getDataOwner().toLongLong(), profile.name, profile.headPhotoUrl});

    postView_->zanorplBtn->setAction(
        [this] { chooser_->showBeside(postView_->zanorplBtn, page_, message->isZan == 1); });
    postView_->imagecollection->onSelected = [this](int index) { toShowPic(index); };
    // Scrolling either the pictures or the comments discards the bar, while a tap on the screen
    // only puts it away.
    postView_->imagecollection->onScrolled = plTableView_->onScrolled = [this] { commentBar_->discard(); };
    commentBar_->onSent = [this] { endEditing(); };
    commentBar_->onAnswered = [this](const auto &accepted, const SSQPost &) { commentAnswered(accepted.has_value()); };
    onTap(this, [this] { commentBar_->putAway(); });
    unsetCursor();
}

void KNSSQMessageController::layoutSubviews()
{
    // A long post makes the page scroll, so that its comments always have some room.
    constexpr int margin = 8, tableBottom = 567, leastTableHeight = 3 * SSQCommentCell::rowHeight;
    const int top = postView_->height();
    // With a post 300 high the table gets 567 - 300 = 267, unless three rows need more. The larger
    // of the two wins.
    plTableView_->setGeometry(margin, top, width() - 2 * margin, std::max(leastTableHeight, tableBottom - top));
    // Adding 1 makes up for QRect's bottom being the last row inside. While the table ends at 567,
    // the page comes out exactly as high as the screen and has nothing to scroll. A table kept at
    // its least height pushes the page beyond that.
    page_->resize(width(), plTableView_->geometry().bottom() + 1 + height() - tableBottom);
    commentBar_->move(0, height() - commentBar_->height());
}

void KNSSQMessageController::viewWillDisappear()
{
    postView_->stopVideo();
    commentBar_->putAway();
}

TableCell *KNSSQMessageController::cellForRow(IndexPath path)
{
    auto *cell = plTableView_->dequeue<SSQCommentCell>("plcell");
    // Rows follow the order of the record's comment list, so the row number is the index.
    cell->setComment(message->ssqPlList[path.row]);
    return cell;
}

void KNSSQMessageController::zanAction()
{
    chooser_->hide();
    // The answer's success flag is not needed: the notice carries the outcome, and the chooser
    // reads the like state from the record when it next opens.
    SSQLiker::sharedInstance().toggle(
        message, userName_, guarded(this, [this](bool, const QString &outcome) { toast(this, "1", outcome); }));
}

void KNSSQMessageController::commentAnswered(bool success)
{
    // The bar and the chooser close after a failure too. Only the table's refresh depends on
    // success.
    commentBar_->putAway();
    chooser_->hide();
    if (success) {
        // The table must know of the new row before it can scroll down to it.
        plTableView_->reloadData();
        plTableView_->scrollToBottom();
    }
}

void KNSSQMessageController::toShowPic(int index)
{
    // Everything the viewer needs is set here, including the index of the tapped picture.
    performSegue("toShowPic", [this, index](const Segue &segue) {
        auto *viewer = segue.destinationAs<KNSSQPicWatchController>();
        viewer->message = message;
        viewer->userName = userName_;
        viewer->choiceIndex = index;
    });
}
