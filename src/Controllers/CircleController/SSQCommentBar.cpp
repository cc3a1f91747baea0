/*
 * Collects the text of a comment or reply and sends it through KNSSQMessagePlService. open() must
 * come first, as it sets the post that submit() dereferences; the constructor leaves the bar
 * hidden until then. From submit() the reply goes to the shared post and then, if the bar still
 * exists, to finish(), which tells the user and calls onAnswered. The flag sending_ allows one
 * request at a time, whichever post the bar is opened for meanwhile.
 */
#include "Controllers/CircleController/SSQCommentBar.h"

#include "Controllers/CircleController/CircleText.h"
#include "Service/KNSSQMessagePlService.h"

#include <QPainter>
#include <QPointer>

SSQCommentBar::SSQCommentBar(QWidget *parent, Person writer) : Panel(parent, Theme::page), writer_(std::move(writer))
{
    constexpr int barHeight = 40, margin = 8, top = 5, controlHeight = barHeight - 2 * top, buttonWidth = 56;
    resize(Theme::windowWidth, barHeight);
    auto *plate = new Panel(this, Theme::row, Theme::headRadius);
    // The plate ends at width() - 72 and the button starts at width() - 64, so the three margins
    // are left edge, gap and right edge.
    plate->setGeometry(margin, top, width() - 3 * margin - buttonWidth, controlHeight);
    field_ = new TextField(plate);
    field_->setFont(Theme::font(15));
    field_->setGeometry(plate->rect().adjusted(6, 0, -6, 0));
    submit_ = Button::operation(this, "btn_green", "提交", [this] { submit(); });
    submit_->setFont(Theme::font(14));
    submit_->setGeometry(width() - margin - buttonWidth, top, buttonWidth, controlHeight);
    connect(field_, &TextField::textChanged, this, &SSQCommentBar::updateButton);
    connect(field_, &TextField::returnPressed, submit_, &Button::click);
    updateButton();
    hide();
}

void SSQCommentBar::open(const SSQPost &post, const std::optional<Person> &answered)
{
    post_ = post;
    answered_ = answered;
    field_->setPlaceholderText((answered ? "回复" + answered->name : "评论" + post->senderName) + ':');
    field_->setAccessibleName(field_->placeholderText());
    show();
    raise();
    field_->setFocus();
}

void SSQCommentBar::putAway()
{
    // Focus is moved only if it is inside the bar, so that another widget does not lose it.
    if (isAncestorOf(window()->focusWidget()))
        window()->setFocus();
    hide();
}

void SSQCommentBar::discard()
{
    field_->clear();
    putAway();
}

void SSQCommentBar::submit()
{
    KNSSQMessagePl record{.ssqMsgId = post_->ssqMsgId, .content = field_->text()};
    record.setPeople(writer_, answered_);
    // This precedes updateButton(), because a disabled button cannot keep the focus.
    field_->setFocus();
    sending_ = true;
    updateButton();
    // The post gets its comment even if the screen has closed, since the one below shares it.
    KNSSQMessagePlService::sharedInstance().comment(
        record.ssqMsgId, record, [post = post_, bar = QPointer(this)](bool success, const KNSSQMessagePl &comment) {
            // The post is changed before finish() runs, so onAnswered already finds the comment in
            // it.
            if (success)
                KNSSQMessageService::addComment(post, comment);
            if (bar)
                bar->finish(success, comment, post);
        });
    if (onSent)
        onSent();
}

void SSQCommentBar::finish(bool success, const KNSSQMessagePl &comment, const SSQPost &post)
{
    sending_ = false;
    updateButton();
    toast(this, "1", success ? "评论成功！" : "评论失败！");
    // Anything else in the field is the beginning of the next comment.
    if (success && field_->text() == comment.content)
        discard();
    // This passes the post of the request, not post_, which open() may have replaced since.
    onAnswered(success ? std::optional(comment) : std::nullopt, post);
}

void SSQCommentBar::updateButton()
{
    submit_->setEnabled(!sending_ && !field_->text().isEmpty());
}

void SSQCommentBar::paintEvent(QPaintEvent *event)
{
    Panel::paintEvent(event);
    QPainter(this).fillRect(0, 0, width(), 1, Theme::hairline);
}
