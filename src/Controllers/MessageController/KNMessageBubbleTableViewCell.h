#pragma once

#include "Controllers/MessageController/BubbleView.h"
#include "Model/KNMessage.h"
#include "Ui/TableCell.h"

/// A chat row: head picture, name, time and a bubble, mirrored to the right for a message composed here.
class BaseMessageBubbleTableViewCell : public TableCell {
public:
    ImageView *const headPhotoImageView;
    BubbleView *const bubbleImageView;
    Label *const senderNameLabel;
    Label *const timeLabel;

    /// Leaves nothing of the message before.
    virtual void configWithMessage(const KNMessage &message);
    /// In place of the one that the message gave, while the cell shows.
    void showSenderName(const QString &name);
    void setSelected(bool selected) { bubbleImageView->setHighlighted(selected); }
    void layoutSubviews() override;

protected:
    BaseMessageBubbleTableViewCell();

    /// The row around a content of that size with `padding` added.
    static int heightAround(QSize content, QSize padding);
    /// Gives the bubble's content, and how much larger than it the bubble is.
    void setContent(QWidget *content, QSize padding);

private:
    void setSenderName(const QString &name);

    QWidget *content_ = nullptr;
    QSize padding_;
};

/// Text, or a line that says that the message's type cannot be shown.
class TextMessageBubbleTableViewCell : public BaseMessageBubbleTableViewCell {
public:
    TextMessageBubbleTableViewCell();

    Label *const messageContent;

    static int heightForMessage(const KNMessage &message);
    void configWithMessage(const KNMessage &message) override;
};

/// The picture that the body carries, or a placeholder when it is broken or too large to be decoded.
class ImageMessageBubbleTableViewCell : public BaseMessageBubbleTableViewCell {
public:
    ImageMessageBubbleTableViewCell();

    ImageView *const messageContent;

    static int heightForMessage(const KNMessage &message);
    /// The bubble has its size at once; the picture shows once it is decoded, off the main thread.
    void configWithMessage(const KNMessage &message) override;

private:
    QString shownBody_;
};
