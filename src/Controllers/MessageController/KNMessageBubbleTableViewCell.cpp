/*
 * Measures and fills chat rows. The static height functions need no cell, while configWithMessage
 * sizes the content and layoutSubviews then puts the bubble around it. Both paths must take their
 * size from the same place, textSizeOf for text and ChatPictures::shownSize for pictures, or
 * bubbles would not fit their rows. Pictures are measured at once from their header and decoded in
 * the background, so a late result is checked against the body that the cell shows by then.
 */
#include "Controllers/MessageController/KNMessageBubbleTableViewCell.h"

#include "Controllers/MessageController/MessageStyle.h"
#include "Platform/Guarded.h"
#include "Platform/ImageDecoder.h"
#include "Platform/MainQueue.h"
#include "Platform/Root.h"

#include <QCache>

namespace {

constexpr int margin = 4, headSide = 42, gap = 5, captionHeight = 16, bubbleTop = 25;
constexpr int textSize = 15, widestText = 198;
constexpr QSize textPadding(30, 15), picturePadding(15, 8), largestPicture(160, 160);

QString textOf(const KNMessage &message)
{
    return message.msgType == MSG_TYPE_TEXT    ? message.content
           : message.msgType == MSG_TYPE_VOICE ? "对不起，暂不支持语音消息"
                                               : "对不起，暂不支持此消息类型";
}

QSize textSizeOf(const KNMessage &message)
{
    // The font has to match that of the text cell's label, which is built with the same textSize;
    // otherwise lines would break differently from what was measured.
    return Label::measure(textOf(message), Theme::font(textSize), widestText);
}

/// A few hundred kilobytes of the body hold the header of any photo that phones send.
constexpr qsizetype headerCharacters = 4 * 64 * 1024;

QByteArray bytesOf(QString body)
{
    // The body is taken by value because remove() edits it in place; the caller's message keeps
    // its tags.
    return QByteArray::fromBase64(body.remove("<picture_norv>").remove("</picture_norv>").toLatin1());
}

/// In points, and the picture's upright size from its header alone; empty for a body that is no picture.
QSize shownSizeOf(const QString &body)
{
    QSize upright = ImageDecoder::uprightSize(bytesOf(body.first(std::min(body.size(), headerCharacters))));
    // The whole body is decoded only when its first part gave no size. A body within the limit has
    // been read completely by then, so a second try could not help.
    if (upright.isEmpty() && body.size() > headerCharacters)
        upright = ImageDecoder::uprightSize(bytesOf(body));
    // Each side is capped on its own: 400 by 100 becomes 160 by 100, while 120 by 90 stays as it
    // is. An empty size stays empty, which is how shownSize recognises a body without a picture.
    return upright.boundedTo(largestPicture);
}

/// The pictures of message bodies at the size where they show, decoded off the main thread, since a phone's photo
/// takes a good part of a second. Kept, since a row is measured, then filled, and filled again as it scrolls.
class ChatPictures {
public:
    /// Shown where the body makes no picture.
    static Image broken() { return Image::named("msg_picture_broken"); }

    /// Its size in points, at once.
    QSize shownSize(const QString &body)
    {
        if (const Entry *entry = entries_.object(body))
            return entry->shown;
        const QSize shown = shownSizeOf(body);
        // A body that is no picture gets the placeholder as its finished picture here, so
        // picture() returns it without starting a decode. The cache owns the entry, and a new
        // entry of cost 1 fits the limit of 16, so it can be read back at once.
        entries_.insert(
            body, new Entry{shown.isEmpty() ? broken().size().toSize() : shown, shown.isEmpty() ? broken() : Image()});
        return entries_.object(body)->shown;
    }

    /// The picture now if it is decoded; otherwise null, and `arrived` gets it later on the main thread.
    Image picture(const QString &body, std::function<void(const Image &)> arrived)
    {
        // Kept as a copy, because the cache may drop the entry while the decode runs; the new
        // entry made at the end needs the size again.
        const QSize shown = shownSize(body);
        if (const Entry *entry = entries_.object(body); entry && entry->picture)
            return entry->picture;
        QList<std::function<void(const Image &)>> &waiting = waiting_[body];
        waiting.append(std::move(arrived));
        // Only the first request for a body starts a decode. Later ones just join the list, so
        // three cells waiting for the same picture cost one decode.
        if (waiting.size() == 1) {
            // Points become pixels here: at a screen scale of 2, a picture of 160 by 160 points is
            // decoded to 320 by 320 pixels.
            const QSize pixels = shown * Image::screenScale;
            MainQueue::runInBackground(
                [body, pixels] {
                    return Image(ImageDecoder::decode(bytesOf(body), [pixels](QSize) { return pixels; }),
                                 Image::screenScale);
                },
                [this, body, shown](const Image &decoded) {
                    const Image picture = decoded ? decoded : broken();
                    // Stored before the callbacks run, so one that asks for this body again finds
                    // the picture. take() also empties the waiting list first, so the loop runs
                    // over a list that callbacks cannot change.
                    entries_.insert(body, new Entry{shown, picture});
                    for (const auto &arrived : waiting_.take(body))
                        arrived(picture);
                });
        }
        return {};
    }

private:
    struct Entry {
        QSize shown;
        /// Null while it is being decoded.
        Image picture;
    };

    // Every entry has the default cost of 1, so the limit counts bodies, and the least recently
    // used one is dropped first.
    QCache<QString, Entry> entries_{16};
    QHash<QString, QList<std::function<void(const Image &)>>> waiting_;
};

ChatPictures &chatPictures()
{
    return Root::shared<ChatPictures>();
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
    // The field holds a direction, not a yes or no: any nonzero `incoming` draws the row as
    // outgoing.
    bubbleImageView->setOutgoing(message.incoming != 0);
}

void BaseMessageBubbleTableViewCell::showSenderName(const QString &name)
{
    setSenderName(name);
    // The name label's width depends on its text, so the row is laid out again at once.
    layoutSubviews();
}

void BaseMessageBubbleTableViewCell::setSenderName(const QString &name)
{
    headPhotoImageView->setAccessibleName(name + "的头像");
    senderNameLabel->setText(name);
}

int BaseMessageBubbleTableViewCell::heightAround(QSize content, QSize padding)
{
    // The head picture sets the least height. Text 18 high with padding 15 gives 25 + 18 + 15 + 4
    // = 62; a picture 10 high with padding 8 reaches only 43, so the head's 46 counts and the row
    // is 50.
    return std::max(bubbleTop + (content + padding).height(), margin + headSide) + margin;
}

void BaseMessageBubbleTableViewCell::setContent(QWidget *content, QSize padding)
{
    content_ = content;
    padding_ = padding;
    // Clicks on the content pass through to the bubble beneath it.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BaseMessageBubbleTableViewCell::layoutSubviews()
{
    const bool outgoing = bubbleImageView->isOutgoing();
    // Insets count from the left for incoming rows and from the right for outgoing ones. In a row
    // 320 wide, an outgoing head picture starts at 320 - 8 - 42 = 270.
    const auto place = [&](QWidget *view, int inset, int top, QSize size) {
        view->setGeometry({{outgoing ? width() - inset - size.width() : inset, top}, size});
    };
    const int headInset = outgoing ? 8 : 5, inset = headInset + headSide + gap;
    const int timeWidth = timeLabel->sizeHint().width(), timeLeft = (width() - timeWidth) / 2;
    place(headPhotoImageView, headInset, margin, {headSide, headSide});
    // The name gives way to the centred time. In a row 320 wide with a time 60 wide, an incoming
    // name gets at most 130 - 52 - 5 = 73.
    place(senderNameLabel, inset, margin,
          {std::min(senderNameLabel->sizeHint().width(), timeLeft - inset - gap), captionHeight});
    timeLabel->setGeometry(timeLeft, margin, timeWidth, captionHeight);
    // Takes the content's present size, so configWithMessage must have resized it before the
    // layout.
    place(bubbleImageView, inset, bubbleTop, content_->size() + padding_);
    // The tail takes its share of the horizontal padding first, and the rest is split evenly.
    // Incoming content is moved past the tail, which lies on its left.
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
    return heightAround(chatPictures().shownSize(message.content), picturePadding);
}

void ImageMessageBubbleTableViewCell::configWithMessage(const KNMessage &message)
{
    BaseMessageBubbleTableViewCell::configWithMessage(message);
    // Set before the picture is requested, since the callback compares its own body with this one.
    shownBody_ = message.content;
    const auto show = [this](const Image &picture) {
        // A picture whose header read well may still fail to decode; its sign then keeps its own proportions.
        const bool broken = picture.name() == ChatPictures::broken().name();
        messageContent->setMode(broken ? ImageView::Mode::Centre : ImageView::Mode::Stretch);
        messageContent->setImage(picture);
    };
    // Also runs with the null image of a picture still being decoded, which clears what a reused
    // cell showed before.
    show(chatPictures().picture(message.content,
                                guarded(this, [this, body = message.content, show](const Image &picture) {
                                    if (body == shownBody_)
                                        show(picture);
                                })));
    messageContent->resize(chatPictures().shownSize(message.content));
}
