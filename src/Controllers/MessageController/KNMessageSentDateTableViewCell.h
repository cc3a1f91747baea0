#pragma once

#include "Controllers/MessageController/MessageStyle.h"
#include "Ui/TableCell.h"

/// A centred date between the rows of a conversation; a conversation shows its times in the rows instead.
class MessageSentDateTableViewCell : public TableCell {
public:
    Label *const sentDateLabel = new Label(this, {}, MessageStyle::captionSize, MessageStyle::muted);

    MessageSentDateTableViewCell()
    {
        setHighlights(false);
        sentDateLabel->setAlignment(Qt::AlignCenter);
    }

    QSize sizeHint() const override { return {width(), top + sentDateLabel->sizeHint().height() + bottom}; }
    void layoutSubviews() override { sentDateLabel->setGeometry(rect().adjusted(0, top, 0, -bottom)); }

private:
    static constexpr int top = 13, bottom = 4;
};
