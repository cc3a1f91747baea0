#pragma once

#include "Model/KNMessage.h"
#include "Model/KNMessageGroup.h"
#include "Ui/Badge.h"
#include "Ui/TableCell.h"

/// A row of the messages tab.
class ConversationCell : public TableCell {
public:
    ConversationCell();

    /// Everything but the head picture, which is `imageView`. Without a last message, preview and time are empty.
    void configWithConversation(const KNMessageGroup &conversation, const std::optional<KNMessage> &lastMessage);
    void layoutSubviews() override;

private:
    Label *time_;
    Badge *unread_;
};
