/*
 * Collects a text or some photos, checks that the chosen kind has its content, and sends the post
 * through the shared message service. The text is held to a fixed length while it is typed and cut
 * again when the post is built. A progress notice both shows that sending is under way and blocks
 * a second send until it has gone.
 */
#include "Controllers/CircleController/KnSSQSendMessageController.h"

#include "Common/Text.h"
#include "Common/Time.h"
#include "Controllers/AlbumController/PhotoSource.h"
#include "Platform/Defaults.h"
#include "Ui/Alert.h"

namespace {

// Counted in graphemes, so an emoji made of several code units uses up one.
constexpr int longestText = 200;

QString outcomeText(KNSSQMessageService::SendResult result)
{
    using enum KNSSQMessageService::SendResult;
    // Every result not named here reads as a plain failure.
    return result == Sent           ? "发送成功！"
           : result == AwaitsReview ? "发送成功,请等待审核通过！"
           : result == Barred       ? "发送失败，您已被禁言,请联系管理员！"
                                    : "发送失败！";
}

} // namespace

void KnSSQSendMessageController::viewDidLoad()
{
    constexpr int textHeight = 190, counterHeight = 24, top = 10;
    setTitle(type == Kind::Text ? "发送文字" : "发送图片");
    navigationBar()->setRightItems({Button::barItem("发送", [this] { submitMsg(); })});

    auto *sheet = new Panel(this);
    sheet->setGeometry(0, 0, width(), top + textHeight + counterHeight);
    contentText_ = new TextView(sheet, "说点什么吧…");
    contentText_->setGeometry(Theme::inset - 4, top, width() - 2 * (Theme::inset - 4), textHeight);
    contentNum_ = new Label(sheet, QString::number(longestText), Theme::secondarySize, Theme::secondary);
    contentNum_->setAlignment(Qt::AlignRight);
    contentNum_->setAccessibleName("剩余字数");
    contentNum_->setGeometry(0, top + textHeight, width() - Theme::inset, counterHeight);
    connect(contentText_, &TextView::textChanged, this, &KnSSQSendMessageController::textViewDidChange);

    imgCollection_ = new PhotoStrip(this, [this] { openActionSheet(); });
    imgCollection_->move(0, sheet->height());
    // The strip is made for text posts too, only hidden, because sending asks it for its paths
    // whatever the kind.
    imgCollection_->setVisible(type == Kind::Pictures);
}

void KnSSQSendMessageController::textViewDidChange()
{
    // With 205 graphemes this is -5: the counter shows 0 and the text is cut to 200. The cut
    // changes the text and so may bring this method round again, but nothing is over the limit by
    // then.
    const int left = longestText - graphemeCount(contentText_->text());
    contentNum_->setText(QString::number(std::max(left, 0)));
    // Replacing the text while an input method is composing would break off the unfinished word,
    // so it may run over for a while. The cut in compose() still keeps the sent text within the
    // limit.
    if (left < 0 && !contentText_->isComposing())
        contentText_->setText(leftGraphemes(contentText_->text(), longestText));
}

void KnSSQSendMessageController::openActionSheet()
{
    // Ends text entry before the sheet opens.
    endEditing();
    PhotoSource::openActionSheet(this, {},
                                 [this](const PickedPhoto &photo) { imgCollection_->appendPickImage(photo); });
}

void KnSSQSendMessageController::submitMsg()
{
    // The pointer becomes null by itself once the notice is destroyed, which is what allows the
    // next send.
    if (progress_)
        return;
    endEditing();
    const QStringList imgList = imgCollection_->paths();
    // Only the content that belongs to the kind is required, so a picture post may go out without
    // words.
    if (type == Kind::Text ? contentText_->text().isEmpty() : imgList.isEmpty()) {
        Alert::show("提醒", type == Kind::Text ? "请输入内容！" : "请选择图片！");
        return;
    }
    progress_ = Hud::progress(this, "正在努力加载数据，请稍侯...");
    // The user learns the outcome even after leaving the composer.
    const auto done = [progress = progress_](KNSSQMessageService::SendResult result) {
        Alert::show({}, outcomeText(result), Alert::Style::Plain, "确定");
        if (progress)
            progress->dismiss();
    };
    KNSSQMessageService &msgService = KNSSQMessageService::sharedInstance();
    if (type == Kind::Text)
        msgService.sendPost(compose(), done);
    else
        msgService.sendPostWithPictures(compose(), imgList, done);
}

KNSSQMessage KnSSQSendMessageController::compose() const
{
    // The author's name and head come from the opener, while the id and identity type are read at
    // the moment of sending. Designated initialisers have to stay in the order in which the struct
    // declares its fields.
    return {.sender = KNBaseService::getDataOwner().toLongLong(),
            .senderName = userName,
            .senderHeadUrl = userHeadUrl,
            .senderType = Defaults::textOrEmpty(UD_IDENTITY_TYPE),
            .sendType = type == Kind::Text ? SEND_TYPE_TEXT : SEND_TYPE_PICTURES,
            .content = leftGraphemes(contentText_->text(), longestText),
            .dataUrl = imgCollection_->paths().join(KNSSQMessage::pictureSeparator),
            .createTime = currentTimeString()};
}
