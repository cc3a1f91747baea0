/*
 * Finds or creates conversations and keeps a cache of them, by type and base id, in step with the
 * store. `getMessageGroup` has `describe` turn the draft into full data, then answers from the
 * cache or saves and caches the row. Every change by row id goes through `willChange`, which drops
 * the cached copy before the DAO writes, so the next `getMessageGroup` goes to the store again.
 */
#include "Service/KNMessageGroupService.h"

std::optional<KNMessageGroup> KNMessageGroupService::getMessageGroup(const KNMessageGroup &draft)
{
    // Needed even when the cache will answer, because a headline's base id is known only once its
    // category has been resolved.
    auto wanted = describe(draft);
    if (!wanted)
        return {};
    const Key key{wanted->type, wanted->baseInfoId};
    // The name is compared so that a renamed partner is saved again: a cached "Team" does not
    // answer for a wanted "Team 2".
    if (const auto cached = cache_.find(key); cached && cached->name == wanted->name)
        return cached;

    const bool isChat = wanted->type == XMPP_TYPE_CHAT;
    // Only a chat that is not stored yet is named by its id. For a stored one the empty name goes
    // on to `saveGroup`, so the id is not passed as a new name.
    if (isChat && wanted->name.isEmpty() && !messageGroupDao.findGroup(wanted->baseInfoId, wanted->type))
        wanted->name = wanted->baseInfoId;
    KNMessageGroup stored = messageGroupDao.saveGroup(*wanted);
    if (!stored.id)
        return {};
    // A person's picture is stored once it has been downloaded.
    if (!isChat && wanted->headPhoto) {
        messageGroupDao.updateHeadPhoto(*stored.id, wanted->headPhoto);
        // The picture is written apart from the row, so it is also copied here for the cache and
        // the caller.
        stored.headPhoto = wanted->headPhoto;
    }
    cache_->insert(key, stored);
    return stored;
}

std::optional<KNMessageGroup> KNMessageGroupService::describe(const KNMessageGroup &draft)
{
    KNMessageGroup wanted{.lastMsgId = draft.lastMsgId, .type = draft.type, .baseInfoId = draft.baseInfoId};
    const auto takeLook = [&](const auto &partner) {
        wanted.name = partner.name;
        wanted.headPhotoUrl = partner.headPhotoUrl;
        wanted.headPhoto = partner.headPhoto;
    };
    if (draft.type == XMPP_TYPE_CHAT) {
        wanted.name = draft.name;
        wanted.headPhotoUrl = draft.headPhotoUrl;
    } else if (draft.type == XMPP_TYPE_HEADLINE) {
        takeLook(appMessageTypeDao.getOrCreateType(draft.name));
        // A headline has no partner id, so the category's name serves as both name and base id.
        wanted.baseInfoId = wanted.name;
    } else if (const auto room =
                   draft.type == XMPP_TYPE_GROUPCHAT ? mutiChatGroupService.getGroup(draft.baseInfoId) : std::nullopt) {
        takeLook(*room);
    } else {
        return {};
    }
    return wanted;
}

void KNMessageGroupService::deleteMessageGroup(const QString &baseInfoId, const QString &type)
{
    const auto conversation = messageGroupDao.findGroup(baseInfoId, type);
    if (!conversation)
        return;
    // The row id was looked up beforehand because the conversation's row goes first. The
    // transaction keeps the messages from outliving it if a step fails.
    Transaction transaction(Store::sharedInstance());
    deleteKeepingMessages(baseInfoId, type);
    messageDao.deleteMessagesOfGroup(*conversation->id);
    transaction.commit();
}

void KNMessageGroupService::deleteKeepingMessages(const QString &baseInfoId, const QString &type)
{
    cache_->remove({type, baseInfoId});
    messageGroupDao.deleteGroup(baseInfoId, type);
}

void KNMessageGroupService::increaseUnreadCount(qint64 id)
{
    if (willChange(id))
        messageGroupDao.incrementUnread(id);
}

void KNMessageGroupService::clearUnread(qint64 id)
{
    if (willChange(id))
        messageGroupDao.clearUnread(id);
}

bool KNMessageGroupService::updateLastMessage(qint64 id, const QString &updateTime, const QString &lastMsgId)
{
    // The cached copy is dropped even when the DAO then declines the message, which costs only
    // another trip to the store.
    return willChange(id) && messageGroupDao.updateLastMessage(id, updateTime, lastMsgId);
}

void KNMessageGroupService::updateHeadPhoto(qint64 id, const Image &image)
{
    if (willChange(id))
        messageGroupDao.updateHeadPhoto(id, image);
}

bool KNMessageGroupService::willChange(qint64 id)
{
    // The lookup turns the row id into the cache's key, and finding no row also stops the caller's
    // write.
    const auto conversation = messageGroupDao.findGroupById(id);
    if (conversation)
        cache_->remove({conversation->type, conversation->baseInfoId});
    return conversation.has_value();
}
