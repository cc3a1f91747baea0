#include "Controllers/MessageController/ConversationCell.h"

#include "Common/Time.h"

namespace {

constexpr int headSide = 46, textLeft = Theme::inset + headSide + 12;
/// More than a row can show.
constexpr int longestPreview = 200;

QString previewOf(const KNMessage &message)
{
    static const QHash<QString, QString> placeholders = {{MSG_TYPE_PICTURE, "[图片]"},
                                                         {MSG_TYPE_VOICE, "[语音]"},
                                                         {MSG_TYPE_VIDEO, "[视频]"},
                                                         {MSG_TYPE_LOCATION, "[位置]"}};
    const bool isText = message.msgType == MSG_TYPE_TEXT || message.msgType == MSG_TYPE_PLATFORM;
    return isText ? message.content.left(longestPreview) : placeholders.value(message.msgType);
}

} // namespace

ConversationCell::ConversationCell()
    : TableCell(Style::Subtitle), time_(new Label(this, {}, 12, Theme::placeholder)), unread_(new Badge(this))
{
    time_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    imageView()->stackUnder(unread_);
    setSeparatorInset(textLeft);
}

void ConversationCell::configWithConversation(const KNMessageGroup &conversation,
                                              const std::optional<KNMessage> &lastMessage)
{
    textLabel()->setText(conversation.name);
    detailTextLabel()->setText(lastMessage ? previewOf(*lastMessage) : QString());
    time_->setText(lastMessage ? friendlyTimeText(lastMessage->createTime) : QString());
    unread_->setCount(conversation.unReadMsgCount);
    unread_->setAccessibleName(unread_->text() + "条未读消息");
}

void ConversationCell::layoutSubviews()
{
    const int top = (height() - headSide) / 2, room = contentRight() - textLeft, timeWidth = time_->sizeHint().width();
    imageView()->setGeometry(Theme::inset, top, headSide, headSide);
    unread_->setCentre({Theme::inset + headSide - 2, top + 2});
    textLabel()->setGeometry(textLeft, top, room - timeWidth - 8, 24);
    time_->setGeometry(contentRight() - timeWidth, top, timeWidth, 24);
    detailTextLabel()->setGeometry(textLeft, top + 25, room, 20);
}
