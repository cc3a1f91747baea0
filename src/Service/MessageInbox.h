#pragma once

#include "Model/KNContact.h"
#include "Service/ChatMessageDelegate.h"

#include <QObject>

/// Files received messages into their conversations, whichever screen is in front, and tells the receiver.
class MessageInbox : public QObject {
public:
    /// Runs once a message needs no second delivery: it is stored, is a duplicate, or has no conversation.
    using Settled = std::function<void()>;

    /// The receiver that registered last is the one that is told; when it leaves, the one before it.
    void addReceiver(ChatMessageDelegate *receiver);
    void removeReceiver(ChatMessageDelegate *receiver) { receivers_.removeAll(receiver); }
    ChatMessageDelegate *receiver() const { return receivers_.value(receivers_.size() - 1); }

    /// Looks the sender up and then files the message, unless another identity has been selected by then.
    void receive(const KNMessage &message, Settled settled);

private:
    struct Arrival {
        KNMessage message;
        /// Null when the lookup failed.
        ContactPtr sender;
        QString owner;
        Settled settled;
        /// Set once the message has been stored as new.
        std::optional<KNMessageGroup> conversation;
    };

    void enqueue(Arrival arrival);
    void fileWaiting();
    bool fileTogether(QList<Arrival> arrivals);
    std::optional<KNMessageGroup> onMessage(const ContactPtr &sender, KNMessage &message) const;

    QList<ChatMessageDelegate *> receivers_;
    QList<Arrival> waiting_;
};
