/*
 * Shows a comment as a line of names and a time above up to two lines of text. setComment() fills
 * the labels, but their widths and the fitted text come from layoutSubviews(), which therefore has
 * to run after it.
 */
#include "Controllers/CircleController/SSQCommentCell.h"

#include "Common/Time.h"
#include "Controllers/CircleController/CirclePictures.h"
#include "Controllers/CircleController/CircleText.h"
#include "Controllers/CircleController/SSQPostView.h"

namespace {
// The rows add up to 3 + 17 + 2 * 16 = 52, which just fits the rowHeight of 53.
constexpr int textLeft = 74, timeWidth = 84, margin = 8, nameTop = 3, nameHeight = 17, lineHeight = 16;
constexpr int small = SSQPostView::noteSize;
} // namespace

SSQCommentCell::SSQCommentCell()
    : marker_(new ImageView(this, Image::named("pl_marker"))), head_(new ImageView(this, {}, Theme::headRadius)),
      writer_(new Label(this, {}, small, Theme::accent)), answers_(new Label(this, "回复", small, Theme::secondary)),
      answered_(new Label(this, {}, small, Theme::accent)), time_(new Label(this, {}, 11, Theme::secondary)),
      text_(new Label(this))
{
    setBackground(CircleStyle::noteColor);
    setSeparatorInset(textLeft);
    marker_->setGeometry(margin, 19, 15, 15);
    head_->setGeometry(30, 8, 36, 36);
    time_->setAlignment(Qt::AlignRight);
}

void SSQCommentCell::setComment(const KNSSQMessagePl &comment)
{
    const KNSSQMessagePl::Person writer = comment.writer();
    const QDateTime date = dateOfCircleTime(comment.createTime);
    setAccessibleName(commentLine(comment));
    marker_->setVisible(!comment.isReply());
    loadHead(head_, writer.headUrl, {});
    writer_->setText(writer.name);
    answers_->setVisible(comment.isReply());
    answered_->setVisible(comment.isReply());
    // In a reply senderName is the person answered, while writer() gives the author. For a plain
    // comment the label is filled too, but stays hidden.
    answered_->setText(comment.senderName);
    // A time that does not parse is shown as it came, less its first five characters: "2020-05-01
    // 10:00" would become "05-01 10:00".
    time_->setText(date.isValid() ? formatDate(date, "MM-dd HH:mm:ss") : comment.createTime.mid(5));
    content_ = comment.content;
}

void SSQCommentCell::layoutSubviews()
{
    constexpr int widestName = 80, gap = 3;
    int x = textLeft;
    // Each word starts 3 after the end of the last: a writer's name 40 wide puts the next word at
    // 74 + 40 + 3 = 117. A longer name is held to 80.
    for (Label *word : {writer_, answers_, answered_}) {
        word->setGeometry(x, nameTop, std::min(word->sizeHint().width(), widestName), nameHeight);
        x += word->width() + gap;
    }
    time_->setGeometry(width() - margin - timeWidth, nameTop, timeWidth, nameHeight);
    text_->setGeometry(textLeft, nameTop + nameHeight, width() - textLeft - margin, 2 * lineHeight);
    setFittedText(text_, content_, Theme::secondarySize, lineHeight);
}
