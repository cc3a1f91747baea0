#pragma once

#include "Model/KNMessage.h"
#include "Ui/TableCell.h"

/// A platform notice as a card, under its time.
class KNMessageBubbleNewsTableViewCell : public TableCell {
public:
    static constexpr int estimatedHeight = 200;

    KNMessageBubbleNewsTableViewCell();

    QWidget *const messageBubbleView;
    Label *const messageTimeLabel;
    Label *const messageImageTitleLabel;
    Label *const messageContentLabel;
    Label *const messageDirectTipLabel;
    ImageView *const messageImageView;

    /// A message that is no notice changes nothing.
    void configWithMessage(const KNMessage &message);
    /// Configures the cell and gives the card's bottom edge. The time's room is always kept, so the height lasts.
    int heightForMessage(const KNMessage &message);
    void layoutSubviews() override;

protected:
    /// `text` is empty for a notice of the last minute.
    virtual void showTime(const QString &text);
    void paintEvent(QPaintEvent *event) override;
};

/// The same card, except that a notice of the last minute leaves the time as it was.
class KNMessageBubblePlatformTableViewCell : public KNMessageBubbleNewsTableViewCell {
protected:
    void showTime(const QString &text) override
    {
        if (!text.isEmpty())
            KNMessageBubbleNewsTableViewCell::showTime(text);
    }
};
