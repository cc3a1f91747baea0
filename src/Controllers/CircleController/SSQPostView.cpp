/*
 * Lays out one post from top to bottom and plays its video in place. setPost fills the widget
 * again for whatever post it is given: a running y starts at the metrics' origin, each place
 * function puts its part there and returns the room used, and the final y becomes the widget's
 * height. Parts that a post lacks are hidden and take no room, so one view can serve post after
 * post. The post id and video address are remembered between calls to decide whether a playing
 * video may go on.
 */
#include "Controllers/CircleController/SSQPostView.h"

#include "Common/Codes.h"
#include "Common/Text.h"
#include "Controllers/CircleController/CirclePictures.h"
#include "Controllers/CircleController/CircleText.h"

namespace {
constexpr int textSize = 14, textWidth = 311, timeRowHeight = 27;
constexpr QSize videoSize(200, 150);
} // namespace

// Members are built in the order of their declaration, so likers_ has to stay declared before the
// two labels that it parents. moviePlayer likewise comes after videoBtn, which puts the player
// above the button that shares its place.
SSQPostView::SSQPostView(QWidget *parent, const Metrics &metrics)
    : QWidget(parent), head(new ImageView(this, {}, Theme::headRadius)),
      imagecollection(new SSQPictureGrid(this, metrics.pictureSide)),
      videoBtn(new Button(this, {}, [this] { showVideo(); })), zanorplBtn(new Button(this)),
      moviePlayer(new VideoView(this, VideoView::Style::WithControls)), metrics_(metrics),
      name_(new Label(this, {}, 15, Theme::accent)), userType_(new Label(this, {}, noteSize, Theme::secondary)),
      content_(new Label(this)), time_(new Label(this, {}, noteSize, Theme::secondary)),
      likers_(new Panel(this, CircleStyle::noteColor)), firstLikers_(new Label(likers_, {}, noteSize, Theme::accent)),
      otherLikers_(new Label(likers_, {}, noteSize, Theme::accent))
{
    resize(Theme::windowWidth, metrics.origin.y());
    const int left = metrics.origin.x(), room = width() - left - rightMargin, middle = metrics.head.center().y();
    head->setGeometry(metrics.head);
    name_->setGeometry(left, middle - 20, room, 22);
    userType_->setGeometry(left, middle + 3, room, 17);
    videoBtn->setImage(Image::named("plap"));
    videoBtn->setPlate(Theme::black, 0);
    videoBtn->setAccessibleName("播放视频");
    zanorplBtn->setImage(Image::named("caozuo"));
    zanorplBtn->setPlate(CircleStyle::noteColor, 4);
    zanorplBtn->setAccessibleName("点赞或评论");
    (new ImageView(likers_, Image::named("hea")))->setGeometry(2, 2, 15, 15);
    firstLikers_->setGeometry(20, 0, room - 20, noteLineHeight);
}

void SSQPostView::setPost(const KNSSQMessage &post)
{
    // The exchange stands on the left of the || so that postId_ is updated on every call. The
    // address is compared here because placeMedia overwrites videoAddress_ further down.
    if (std::exchange(postId_, post.ssqMsgId) != post.ssqMsgId || post.dataUrl != videoAddress_)
        stopVideo();
    loadHead(head, post.senderHeadUrl);
    head->setAccessibleName(post.senderName + "的头像");
    name_->setText(post.senderName);
    userType_->setText(identityTypeLabel(post.senderType));

    int y = metrics_.origin.y();
    y += placeText(post.content, y);
    y += placeMedia(post, y);
    time_->setText(getShowTime(post.createTime));
    time_->setGeometry(metrics_.origin.x(), y, 88, 14);
    zanorplBtn->setGeometry(width() - 48, y, 40, 25);
    y += timeRowHeight;
    y += placeLikers(post, y);
    resize(width(), y);
}

int SSQPostView::placeText(const QString &text, int y)
{
    // Three lines, for instance, give 3 * 18 = 54 pixels, to which the gap is added on return. An
    // empty text gives neither height nor gap, so the media move up to the origin.
    const int left = metrics_.origin.x(),
              height = linesFor(graphemeCount(text), metrics_.charactersALine) * textLineHeight;
    content_->setVisible(height > 0);
    if (height == 0)
        return 0;
    content_->setGeometry(left, y, std::min(textWidth, width() - left - rightMargin), height);
    setFittedText(content_, text, textSize, textLineHeight);
    return height + metrics_.gapBelowText;
}

int SSQPostView::placeMedia(const KNSSQMessage &post, int y)
{
    const bool hasPictures = post.sendType == SEND_TYPE_PICTURES, hasVideo = post.sendType == SEND_TYPE_VIDEO;
    // The pictures go in before the grid's height is read for the return value; a post without
    // pictures empties the grid.
    imagecollection->setPictures(hasPictures ? post.pictures() : QStringList());
    imagecollection->move(metrics_.origin.x(), y);
    imagecollection->setVisible(hasPictures);

    videoAddress_ = hasVideo ? post.dataUrl : QString();
    videoBtn->setGeometry({QPoint((width() - videoSize.width()) / 2, y), videoSize});
    videoBtn->setVisible(hasVideo);
    moviePlayer->setGeometry(videoBtn->geometry());
    return hasPictures ? imagecollection->height() + SSQPictureGrid::spacing : hasVideo ? videoRoom : 0;
}

int SSQPostView::placeLikers(const KNSSQMessage &post, int y)
{
    likers_->setVisible(!post.ssqZanList.isEmpty());
    if (post.ssqZanList.isEmpty())
        return 0;
    const QString names = likerNames(post);
    const int room = width() - metrics_.origin.x() - rightMargin, holds = room / 13, count = graphemeCount(names);
    // The names fill one label up to `holds` graphemes. Beyond that the first label takes holds -
    // 1 of them, as the heart narrows its line, and the second label takes the rest over the full
    // width.
    const int lines = count <= holds ? 1 : linesFor(count + 1, holds + 1);
    // The first line is indented by the heart, the others are not.
    const QString first = lines == 1 ? names : leftGraphemes(names, holds - 1);
    likers_->setGeometry(metrics_.origin.x(), y, room, lines * noteLineHeight);
    setFittedText(firstLikers_, first, noteSize, noteLineHeight);
    otherLikers_->setVisible(lines > 1);
    if (lines > 1) {
        otherLikers_->setGeometry(2, noteLineHeight, room - 2, (lines - 1) * noteLineHeight);
        // first.size() counts UTF-16 units, not graphemes, which is what sliced() expects.
        setFittedText(otherLikers_, names.sliced(first.size()), noteSize, noteLineHeight);
    }
    return likers_->height() + 2;
}

void SSQPostView::showVideo()
{
    if (onWillPlay)
        onWillPlay();
    // Set before play(), so that a failure reported later and an immediate refusal end in the same
    // toast.
    moviePlayer->onFailed = [this] { toast(this, "1", metrics_.cannotPlay); };
    if (!moviePlayer->play(videoAddress_))
        moviePlayer->onFailed();
}
