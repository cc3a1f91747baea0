/*
 * Lays out and paints a notice card: the time on top, then a title strip, the text beside a
 * picture, and a tip line. One layoutSubviews serves both showing and measuring, so a measured
 * height matches the drawn card as long as both cells have the same width. The frame and the line
 * under the title are painted by the cell, not built from widgets.
 */
#include "Controllers/MessageController/KNMessageBubbleNewsTableViewCell.h"

#include "Controllers/MessageController/MessageStyle.h"
#include "Ui/Painting.h"

namespace {
constexpr int timeTop = 12, timeHeight = 18, cardTop = 38, padding = 12, titleHeight = 42, tipHeight = 36;
constexpr int pictureSide = 40;
} // namespace

KNMessageBubbleNewsTableViewCell::KNMessageBubbleNewsTableViewCell()
    : messageBubbleView(new QWidget(this)),
      messageTimeLabel(new Label(this, {}, MessageStyle::captionSize, Theme::secondary)),
      messageImageTitleLabel(new Label(messageBubbleView)), messageContentLabel(new Label(messageBubbleView, {}, 14)),
      messageDirectTipLabel(new Label(messageBubbleView, {}, 14, Theme::blue)),
      messageImageView(new ImageView(messageBubbleView, Image::named("msg_notice")))
{
    setHighlights(false);
    messageBubbleView->setCursor(Qt::PointingHandCursor);
    messageTimeLabel->setAlignment(Qt::AlignCenter);
    messageImageTitleLabel->setFont(Theme::font(Theme::textSize, true));
    messageContentLabel->setMaximumLines(0);
    messageContentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void KNMessageBubbleNewsTableViewCell::configWithMessage(const KNMessage &message)
{
    if (message.msgType != MSG_TYPE_PLATFORM)
        return;
    messageContentLabel->setText(message.content);
    messageDirectTipLabel->setText("立即查看");
    messageImageTitleLabel->setText(message.businessType);
    setAccessibleName(message.businessType);
    showTime(MessageStyle::timeText(message));
}

void KNMessageBubbleNewsTableViewCell::showTime(const QString &text)
{
    messageTimeLabel->setText(text);
    messageTimeLabel->setVisible(!text.isEmpty());
}

int KNMessageBubbleNewsTableViewCell::heightForMessage(const KNMessage &message)
{
    // The cell must already have the width of the table, because the text wraps to it. A text no
    // taller than the picture gives 38 + 42 + 12 + 40 + 36 = 168.
    configWithMessage(message);
    layoutSubviews();
    return messageBubbleView->y() + messageBubbleView->height();
}

void KNMessageBubbleNewsTableViewCell::layoutSubviews()
{
    const int timeWidth = messageTimeLabel->sizeHint().width() + padding;
    messageTimeLabel->setGeometry((width() - timeWidth) / 2, timeTop, timeWidth, timeHeight);

    const int cardWidth = width() - 2 * Theme::inset, room = cardWidth - 2 * padding;
    // For a card 300 wide, room is 276 and the text gets 276 - 40 - 12 = 224. The picture then
    // spans 248 to 288, which leaves the same padding of 12 on the right.
    const int textWidth = room - pictureSide - padding, textTop = titleHeight + padding;
    const int textHeight = std::max(pictureSide, messageContentLabel->heightForWidth(textWidth));
    messageImageTitleLabel->setGeometry(padding, 0, room, titleHeight);
    messageContentLabel->setGeometry(padding, textTop, textWidth, textHeight);
    messageImageView->setGeometry(padding + room - pictureSide, textTop, pictureSide, pictureSide);
    messageDirectTipLabel->setGeometry(padding, textTop + textHeight, room, tipHeight);
    messageBubbleView->setGeometry(Theme::inset, cardTop, cardWidth, textTop + textHeight + tipHeight);
}

void KNMessageBubbleNewsTableViewCell::paintEvent(QPaintEvent *event)
{
    // Runs first, so that the plate and the frame lie over whatever the base class paints.
    TableCell::paintEvent(event);
    QPainter painter(this);
    // An empty time hides the label, and without this test its plate would still be drawn.
    if (!messageTimeLabel->isHidden())
        fillRounded(painter, messageTimeLabel->geometry(), 3, Theme::page);
    const QRect card = messageBubbleView->geometry();
    painter.fillRect(card.x(), card.y() + titleHeight, card.width(), 1, MessageStyle::noticeBorder);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(MessageStyle::noticeBorder);
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the one-pixel pen on pixel centres inside the card; on whole
    // coordinates antialiasing would spread it over two pixels.
    painter.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}
