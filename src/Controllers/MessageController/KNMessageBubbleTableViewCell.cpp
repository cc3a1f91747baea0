#include "Controllers/MessageController/KNMessageBubbleTableViewCell.h"

#include "Common/Pictures.h"
#include "Controllers/MessageController/MessageStyle.h"
#include "Platform/Root.h"

#include <QBuffer>
#include <QCache>
#include <QImageReader>

namespace {

constexpr int margin = 4, headSide = 42, gap = 5, captionHeight = 16, bubbleTop = 25;
constexpr int textSize = 15, widestText = 198;
constexpr QSize textPadding(30, 15), picturePadding(15, 8), largestPicture(160, 160);
constexpr qint64 mostPicturePixels = 25'000'000;

QString textOf(const KNMessage &message)
{
    return message.msgType == MSG_TYPE_TEXT    ? message.content
           : message.msgType == MSG_TYPE_VOICE ? "对不起，暂不支持语音消息"
                                               : "对不起，暂不支持此消息类型";
}

QSize textSizeOf(const KNMessage &message)
{
    return Label::measure(textOf(message), Theme::font(textSize), widestText);
}

Image decodePicture(QString body)
{
    QByteArray bytes = QByteArray::fromBase64(body.remove("<picture_norv>").remove("</picture_norv>").toLatin1());
    QBuffer buffer(&bytes);
    // A few kilobytes can unpack to gigabytes, so the header is read first.
    const QSize size = QImageReader(&buffer).size();
    const Image picture = qint64(size.width()) * size.height() <= mostPicturePixels ? Image::fromData(bytes) : Image();
    if (!picture)
        return Image::named("msg_picture_broken");
    const QSize shown = picture.pixels().size().boundedTo(largestPicture);
    return Image(scaleImageToSize(picture, shown * Image::screenScale).pixels(), Image::screenScale);
}

/// At the size it is shown. Kept, since a row is measured, then filled, and filled again as it scrolls.
Image pictureOf(const KNMessage &message)
{
    struct Pictures : QCache<QString, Image> {
        Pictures() : QCache(16) {}
    };
    Pictures &pictures = Root::shared<Pictures>();
    if (!pictures.contains(message.content))
        pictures.insert(message.content, new Image(decodePicture(message.content)));
    return *pictures[message.content];
}

} // namespace

BaseMessageBubbleTableViewCell::BaseMessageBubbleTableViewCell()
    : headPhotoImageView(new ImageView(this, {}, Theme::headRadius)), bubbleImageView(new BubbleView(this)),
      senderNameLabel(new Label(this, {}, MessageStyle::captionSize, Theme::secondary)),
      timeLabel(new Label(this, {}, MessageStyle::captionSize))
{
    setHighlights(false);
    timeLabel->setAlignment(Qt::AlignCenter);
    bubbleImageView->setAccessibleName("消息气泡");
}

void BaseMessageBubbleTableViewCell::configWithMessage(const KNMessage &message)
{
    const bool failed = message.successSend == SEND_STATE_FAILED;
    const bool unsent = message.successSend == SEND_STATE_UNSENT && message.incoming == MESSAGE_OUTGOING;
    headPhotoImageView->setImage(message.headPhoto);
    setSenderName(message.senderName);
    timeLabel->setText(MessageStyle::timeText(message) + (failed ? "(发送失败)" : unsent ? "(未发送)" : ""));
    timeLabel->setColor(failed ? MessageStyle::failed : MessageStyle::muted);
    bubbleImageView->setOutgoing(message.incoming != 0);
}

void BaseMessageBubbleTableViewCell::showSenderName(const QString &name)
{
    setSenderName(name);
    layoutSubviews();
}

void BaseMessageBubbleTableViewCell::setSenderName(const QString &name)
{
    headPhotoImageView->setAccessibleName(name + "的头像");
    senderNameLabel->setText(name);
}

int BaseMessageBubbleTableViewCell::heightAround(QSize content, QSize padding)
{
    return std::max(bubbleTop + (content + padding).height(), margin + headSide) + margin;
}

void BaseMessageBubbleTableViewCell::setContent(QWidget *content, QSize padding)
{
    content_ = content;
    padding_ = padding;
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BaseMessageBubbleTableViewCell::layoutSubviews()
{
    const bool outgoing = bubbleImageView->isOutgoing();
    const auto place = [&](QWidget *view, int inset, int top, QSize size) {
        view->setGeometry({{outgoing ? width() - inset - size.width() : inset, top}, size});
    };
    const int headInset = outgoing ? 8 : 5, inset = headInset + headSide + gap;
    const int timeWidth = timeLabel->sizeHint().width(), timeLeft = (width() - timeWidth) / 2;
    place(headPhotoImageView, headInset, margin, {headSide, headSide});
    place(senderNameLabel, inset, margin,
          {std::min(senderNameLabel->sizeHint().width(), timeLeft - inset - gap), captionHeight});
    timeLabel->setGeometry(timeLeft, margin, timeWidth, captionHeight);
    place(bubbleImageView, inset, bubbleTop, content_->size() + padding_);
    const int side = (padding_.width() - BubbleView::tailWidth) / 2;
    content_->move(outgoing ? side : side + BubbleView::tailWidth, padding_.height() / 2);
}

TextMessageBubbleTableViewCell::TextMessageBubbleTableViewCell()
    : messageContent(new Label(bubbleImageView, {}, textSize))
{
    messageContent->setMaximumLines(0);
    setContent(messageContent, textPadding);
}

int TextMessageBubbleTableViewCell::heightForMessage(const KNMessage &message)
{
    return heightAround(textSizeOf(message), textPadding);
}

void TextMessageBubbleTableViewCell::configWithMessage(const KNMessage &message)
{
    BaseMessageBubbleTableViewCell::configWithMessage(message);
    messageContent->setText(textOf(message));
    messageContent->setColor(bubbleImageView->isOutgoing() ? Theme::white : Theme::black);
    messageContent->resize(textSizeOf(message));
}

ImageMessageBubbleTableViewCell::ImageMessageBubbleTableViewCell()
    : messageContent(new ImageView(bubbleImageView, {}, Theme::headRadius))
{
    messageContent->setMode(ImageView::Mode::Stretch);
    messageContent->setAccessibleName("图片");
    setContent(messageContent, picturePadding);
}

int ImageMessageBubbleTableViewCell::heightForMessage(const KNMessage &message)
{
    return heightAround(pictureOf(message).size().toSize(), picturePadding);
}

void ImageMessageBubbleTableViewCell::configWithMessage(const KNMessage &message)
{
    BaseMessageBubbleTableViewCell::configWithMessage(message);
    messageContent->setImage(pictureOf(message));
    messageContent->resize(messageContent->sizeHint());
}
