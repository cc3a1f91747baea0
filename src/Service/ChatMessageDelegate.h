#pragma once

#include "Model/KNMessage.h"
#include "Model/KNMessageGroup.h"

/// The screen that hears of messages as they come in. It unregisters before it goes.
class ChatMessageDelegate {
public:
    virtual ~ChatMessageDelegate() = default;

    /// The conversation that the user is reading, whose messages therefore do not count as unread.
    virtual std::optional<qint64> openConversationId() const { return {}; }
    /// A new message has been stored; `conversation` is as that left it.
    virtual void didReceiveMessage(const KNMessage &message, const KNMessageGroup &conversation) = 0;
    /// The stored send state of a message has changed.
    virtual void reloadTableCell(const QString & /*msgId*/) {}
};
