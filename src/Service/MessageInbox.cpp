#include "Service/MessageInbox.h"

#include "Dao/Store.h"
#include "Platform/Guarded.h"
#include "Platform/MainQueue.h"
#include "Service/KNContactService.h"
#include "Service/KNMessageService.h"

namespace {

KNMessageGroup draftFor(const KNMessage &message, const ContactPtr &sender)
{
    KNMessageGroup draft{.type = message.srcType};
    if (message.srcType == XMPP_TYPE_GROUPCHAT) {
        draft.baseInfoId = message.roomCode;
    } else if (message.srcType == XMPP_TYPE_HEADLINE) {
        draft.name = message.businessType;
    } else {
        draft.baseInfoId = message.sender;
        if (sender) {
            draft.name = sender->contactName;
            draft.headPhotoUrl = sender->headPhotoUrl;
        }
    }
    return draft;
}

} // namespace

void MessageInbox::addReceiver(ChatMessageDelegate *receiver)
{
    removeReceiver(receiver);
    receivers_ << receiver;
}

void MessageInbox::receive(const KNMessage &message, Settled settled)
{
    const auto lookedUp = [=, this, owner = KNBaseService::getDataOwner()](bool ok, const ContactPtr &contact) {
        enqueue({message, ok ? contact : nullptr, owner, settled});
    };
    KNContactService::sharedInstance().getContactDetail(message.sender, CONTACT_TYPE_1, false, guarded(this, lookedUp));
}

void MessageInbox::enqueue(Arrival arrival)
{
    waiting_ << std::move(arrival);
    if (waiting_.size() == 1)
        MainQueue::post(guarded(this, [this] { fileWaiting(); }));
}

void MessageInbox::fileWaiting()
{
    QList<Arrival> arrivals = std::exchange(waiting_, {});
    arrivals.removeIf([owner = KNBaseService::getDataOwner()](const Arrival &each) { return each.owner != owner; });
    // What came in one read shares one commit. If that fails, a message that cannot be stored holds up no other.
    if (fileTogether(arrivals) || arrivals.size() == 1)
        return;
    for (const Arrival &arrival : std::as_const(arrivals))
        fileTogether({arrival});
}

bool MessageInbox::fileTogether(QList<Arrival> arrivals)
{
    Transaction transaction(Store::sharedInstance());
    for (Arrival &arrival : arrivals)
        arrival.conversation = onMessage(arrival.sender, arrival.message);
    if (!transaction.commit())
        return false;
    for (const Arrival &arrival : std::as_const(arrivals)) {
        if (arrival.conversation && receiver())
            receiver()->didReceiveMessage(arrival.message, *arrival.conversation);
        // Not before the whole file is known to be sound, nor ever into a damaged one, since a receipt is the
        // server's leave to forget the message.
        Store::sharedInstance().whenSound(guarded(this, arrival.settled));
    }
    return true;
}

std::optional<KNMessageGroup> MessageInbox::onMessage(const ContactPtr &sender, KNMessage &message) const
{
    KNMessageGroupService &conversations = KNMessageGroupService::sharedInstance();
    auto conversation = conversations.getMessageGroup(draftFor(message, sender));
    if (!conversation)
        return {};
    message.senderName = sender ? sender->contactName : message.sender;
    message.groupId = *conversation->id;
    bool isLast = false;
    if (!KNMessageService::sharedInstance().saveAsLastMessage(message, &isLast))
        return {};
    if (isLast)
        conversation->lastMsgId = message.msgId;
    if (!receiver() || receiver()->openConversationId() != conversation->id) {
        conversations.increaseUnreadCount(message.groupId);
        ++conversation->unReadMsgCount;
    }
    return conversation;
}
