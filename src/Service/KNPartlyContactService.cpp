#include "Service/KNPartlyContactService.h"

#include "Common/Text.h"
#include "Platform/Log.h"
#include "Service/KNContactService.h"
#include "Service/ListReply.h"

namespace {
const QString TAG = QStringLiteral("KNPartlyContactService");
}

void KNPartlyContactService::searchContact(const QString &phoneNumber, ListCompletion done)
{
    requestList(URL_SEARCH_CONTACT, {{"phoneNumber", urlEncoded(phoneNumber)}},
                "loadPartlyContactForGetSearchFromRemote=", FRIEND_OPTION_0, std::move(done));
}

void KNPartlyContactService::getRequestList(ListCompletion done)
{
    requestList(URL_GET_REQUEST_LIST, {}, "loadPartlyContactForGetRequestFromRemote=", FRIEND_OPTION_1,
                std::move(done));
}

void KNPartlyContactService::getRequestCount(std::function<void(bool, qint64)> done)
{
    requestResult(URL_GET_REQUEST_COUNT, {}, "getPartlyContactCountForGetRequestFromRemote=",
                  [=](const PlatformReply &reply) { done(reply.ok(), requestCountOf(reply)); });
}

void KNPartlyContactService::addContact(const QString &identityId, const QString &message,
                                        std::function<void(bool, const QString &)> done)
{
    const Form form = {
        {"userID", urlEncoded(getDataOwner())}, {"userIdenId", identityId}, {"applyContent", urlEncoded(message)}};
    requestResult(URL_ADD_CONTACT, form, "doAddFriendRequestFromRemote=", [=](const PlatformReply &reply) {
        done(reply.ok(), reply.ok() ? reply.resultCode.text() : "远程接口错误");
    });
}

void KNPartlyContactService::dealAddContact(const QString &friendId, const QString &decision, Completion done)
{
    const Form form = {{"userID", urlEncoded(getDataOwner())},
                       {"friendId", friendId},
                       {"flag", decision == DECISION_ACCEPT ? DECISION_ACCEPT : DECISION_REJECT}};
    deciding_ << friendId;
    requestResult(URL_DEAL_ADD_CONTACT, form, "doProcFriendRequestFromRemote=", [=, this](const PlatformReply &reply) {
        deciding_.removeOne(friendId);
        done(isAccepted(reply));
    });
}

void KNPartlyContactService::setDecided(const PartlyContactPtr &request, QLatin1String decision)
{
    request->relationStatus = decision == DECISION_ACCEPT ? RELATION_ACCEPTED : RELATION_REJECTED;
}

void KNPartlyContactService::deleteContact(const QString &identityId, Completion done)
{
    const auto answered = [=](const PlatformReply &reply) {
        const bool deleted = isAccepted(reply);
        if (deleted)
            KNContactService::sharedInstance().removeContact(identityId);
        done(deleted);
    };
    requestResult(URL_DELETE_CONTACT, {{"userIdenId", urlEncoded(identityId)}}, "doDeleteContactFromRemote=", answered);
}

void KNPartlyContactService::send(const QString &url, Form form, const char *event,
                                  std::function<void(const HttpReply &, const Json &)> done)
{
    form.prepend({UD_ACCESS_TOKEN, urlEncoded(accessToken())});
    post(url, form, [=](const HttpReply &reply) {
        const Json json = reply.json();
        Log::write(TAG, event + json.dump());
        done(reply, json);
    });
}

void KNPartlyContactService::requestList(const QString &url, const Form &form, const char *event,
                                         QLatin1String direction, ListCompletion done)
{
    send(url, form, event, [=](const HttpReply &reply, const Json &json) {
        const auto items = listItems(reply, json);
        QList<PartlyContactPtr> people;
        for (const Json &item : items.value_or(QList<Json>()))
            people << std::make_shared<KNPartlyContact>(KNPartlyContact::initWithJson(item, direction));
        done(items.has_value(), people);
    });
}

void KNPartlyContactService::requestResult(const QString &url, const Form &form, const char *event,
                                           std::function<void(const PlatformReply &)> done)
{
    send(url, form, event, [=](const HttpReply &reply, const Json &) { done(PlatformReply::read(reply)); });
}

KNPartlyContactService::AddResult KNPartlyContactService::addResultOf(const QString &resultCode)
{
    static const QHash<QString, AddResult> results = {
        {"200", AddResult::Added},          {"201", AddResult::RefusesEveryone}, {"501", AddResult::AlreadyAsked},
        {"502", AddResult::AlreadyFriends}, {"503", AddResult::IsYourself},      {"504", AddResult::Asked},
    };
    return results.value(resultCode, AddResult::Failed);
}

bool KNPartlyContactService::isAccepted(const PlatformReply &reply)
{
    return reply.ok() && reply.resultCodeIs(u"200");
}

qint64 KNPartlyContactService::requestCountOf(const PlatformReply &reply)
{
    return isAccepted(reply) ? reply.msg.integer().value_or(0) : 0;
}
