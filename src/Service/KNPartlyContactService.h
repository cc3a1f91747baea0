#pragma once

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
    /// What the platform made of a friend request, by its result code.
    enum class AddResult { Added, RefusesEveryone, AlreadyAsked, AlreadyFriends, IsYourself, Asked, Failed };

    void searchContact(const QString &phoneNumber, ListCompletion done);
    void getRequestList(ListCompletion done);
    /// A refusal by the platform counts as no requests.
    void getRequestCount(std::function<void(bool success, qint64 count)> done);
    /// Success means only that the platform answered; the result code says what.
    void addContact(const QString &identityId, const QString &message,
                    std::function<void(bool success, const QString &resultCode)> done);
    static AddResult addResultOf(const QString &resultCode);
    /// Any decision but DECISION_ACCEPT rejects.
    void dealAddContact(const QString &friendId, const QString &decision, Completion done);
    /// The request's record shows the decision that the platform has taken. Only the screen that asked calls this.
    static void setDecided(const PartlyContactPtr &request, QLatin1String decision);
    /// Whether an answer to that person is on its way, from whichever screen. A second one could contradict it.
    bool isDeciding(const QString &friendId) const { return deciding_.contains(friendId); }
    /// On success the friend is also gone from the local table.
    void deleteContact(const QString &identityId, Completion done);

    /// A status 200 with "resultCode" "200": how every answer but a list and a friend request succeeds.
    static bool isAccepted(const PlatformReply &reply);
    /// The number in "msg" of an accepted reply; 0 for any other.
    static qint64 requestCountOf(const PlatformReply &reply);

private:
    static void send(const QString &url, Form form, const char *event,
                     std::function<void(const HttpReply &, const Json &)> done);
    static void requestList(const QString &url, const Form &form, const char *event, QLatin1String direction,
                            ListCompletion done);
    static void requestResult(const QString &url, const Form &form, const char *event,
                              std::function<void(const PlatformReply &)> done);

    QStringList deciding_;
};
