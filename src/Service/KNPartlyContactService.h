#pragma once

#include "Model/KNJsonResult.h"
#include "Model/KNPartlyContact.h"
#include "Service/KNBaseService.h"

// Answers to a friend request
inline constexpr QLatin1String DECISION_ACCEPT{"0"};
inline constexpr QLatin1String DECISION_REJECT{"1"};

/// Friendships: finding people, asking, answering and parting.
class KNPartlyContactService : public KNBaseService, public Shared<KNPartlyContactService> {
public:
    using ListCompletion = std::function<void(bool success, const QList<PartlyContactPtr> &people)>;
    using Completion = std::function<void(bool success)>;

    void searchContact(const QString &phoneNumber, ListCompletion done);
    void getRequestList(ListCompletion done);
    /// A refusal by the platform counts as no requests.
    void getRequestCount(std::function<void(bool success, qint64 count)> done);
    /// Success means only that the platform answered; the result code says what.
    void addContact(const QString &identityId, const QString &message,
                    std::function<void(bool success, const QString &resultCode)> done);
    /// Any decision but DECISION_ACCEPT rejects.
    void dealAddContact(const QString &friendId, const QString &decision, Completion done);
    /// Whether an answer to that person is on its way, from whichever screen. A second one could contradict it.
    bool isDeciding(const QString &friendId) const { return deciding_.contains(friendId); }
    /// On success the friend is also gone from the local table.
    void deleteContact(const QString &identityId, Completion done);

private:
    static void send(const QString &url, Form form, const char *event,
                     std::function<void(const HttpReply &, const Json &)> done);
    static void requestList(const QString &url, const Form &form, const char *event, QLatin1String direction,
                            ListCompletion done);
    /// No result when the request failed.
    static void requestResult(const QString &url, const Form &form, const char *event,
                              std::function<void(const std::optional<KNJsonResult> &)> done);

    QStringList deciding_;
};
