/*
 * Answers the client's contact routes from two in-memory stores, a set of friendships and a list
 * of pending requests, which start with a few seeded entries. A request made through add is
 * settled at once when the other person's policy, asked of AccountDesk, says so; otherwise it
 * waits in the list until decide turns it into a friendship or drops it. contactList, search and
 * requestList report the outcome, the latter two through describe. The public methods work on the
 * same stores under the server's lock, so that a test can inspect and change them while the server
 * runs.
 */
#include "sandbox/ContactDesk.h"

#include "sandbox/AccountDesk.h"

#include <QUrl>

namespace sandbox {

namespace {

// Compared with ids as integers: without a friendship, 2140 would still be listed as a default
// contact, 2141 would not.
constexpr int firstStranger = 2141;
// Policy values as friendPolicy returns them. For a value that is neither of these, add queues a
// request.
const QString admitsAnyone = QStringLiteral("1"), admitsNobody = QStringLiteral("2");

} // namespace

ContactDesk::ContactDesk(School &school) : school_(school)
{
    // These pairs skip the sorting that later insertions get from std::minmax, so the lesser id
    // has to be written first here, or areFriends would not find the pair.
    for (const int id : {1003, 1005, 1006, 1008, 1012, 1019, 1026, 1033, 2005, 2012, 2020, 2031})
        friendships_.insert({teacherId, QString::number(id)});
    friendships_.insert({"1003", parentId});
    requests_ = {{"2141", teacherId, QUrl::toPercentEncoding("王老师您好，我是转学生的家长")},
                 {"2142", teacherId, QUrl::toPercentEncoding("想请教一下孩子的阅读")},
                 {"2143", teacherId, QUrl::toPercentEncoding("家委会，联系春游的事")}};
    school.desk<AccountDesk>().setFriendPolicy("2145", admitsAnyone);
    school.desk<AccountDesk>().setFriendPolicy("2146", admitsNobody);

    // Each handler is bound to this object's address, so the desk has to outlive the routes it
    // registers.
    const auto route = [&](const char *name, auto handler) {
        school.routeForIdentity(mobileBase + "client/contact/" + name, std::bind_front(handler, this));
    };
    route("getContactList", &ContactDesk::contactList);
    route("getHomePage", &ContactDesk::homePage);
    route("serarchContact", &ContactDesk::search);
    route("getRequestList", &ContactDesk::requestList);
    route("getRequestCount", &ContactDesk::requestCount);
    route("addContact", &ContactDesk::add);
    route("dealAddContact", &ContactDesk::decide);
    route("deleteContact", &ContactDesk::remove);
}

QList<ContactDesk::FriendRequest> ContactDesk::requests() const
{
    const auto guard = school_.server.lock();
    // The expression is evaluated before guard is destroyed, so the list is read under the lock.
    return unshared(requests_);
}

void ContactDesk::addRequest(const FriendRequest &request)
{
    const auto guard = school_.server.lock();
    // Takes the request as it is, duplicates included. Its sender has to be a person of the
    // school, since requestList looks the sender up and uses the result directly.
    requests_.append(request);
}

void ContactDesk::removeRequest(const QString &from, const QString &to)
{
    const auto guard = school_.server.lock();
    // A pair without a request leaves the list alone; of several equal pairs, the oldest goes.
    if (const qsizetype index = indexOfRequest(from, to); index >= 0)
        requests_.removeAt(index);
}

bool ContactDesk::areFriends(const QString &a, const QString &b) const
{
    const auto guard = school_.server.lock();
    // Sorting the two ids as strings makes the question symmetric: ("2005", "1003") and ("1003",
    // "2005") both look up the pair ("1003", "2005").
    return friendships_.contains(std::minmax(a, b));
}

Reply ContactDesk::contactList(const Request &, const Person &caller)
{
    QJsonArray list;
    for (const Person &person : std::as_const(school_.people_)) {
        const bool isFriend = areFriends(caller.id, person.id);
        // Compares mobiles, not ids, so other identities with the caller's number are left out
        // along with the caller.
        if (person.mobile == caller.mobile || (!isFriend && person.id.toInt() >= firstStranger))
            continue;
        // Used for people who are not friends; a friend gets "0" whatever the type.
        const char *group = person.type == u"5" ? "2" : "1";
        list.append(QJsonObject{{"asc", person.letter},
                                {"name", person.name},
                                {"selfIntro", person.selfIntro},
                                {"userIdenId", person.id.toInt()},
                                {"relationship", isFriend ? "0" : group},
                                {"headImg", school_.headUrl(person.id)},
                                {"type", isFriend ? "friend" : "default"}});
    }
    return Reply::json(list);
}

Reply ContactDesk::homePage(const Request &request, const Person &)
{
    const Person *person = school_.person(decodeOnceMore(request.param("userIdenId")));
    if (!person)
        return Reply::result("500", "用户不存在");
    return Reply::json(QJsonObject{{"name", person->name},
                                   {"selfIntro", person->selfIntro},
                                   {"imgPath", school_.headUrl(person->id)},
                                   {"mobile", person->mobile},
                                   {"mobPublicFlag", "1"},
                                   {"type", person->type}});
}

Reply ContactDesk::search(const Request &request, const Person &caller)
{
    QJsonArray found;
    for (const Person &person : std::as_const(school_.people_)) {
        // Matches the whole number and collects everyone who has it, the caller included. No match
        // gives an empty array, not an error.
        if (person.mobile == request.param("phoneNumber"))
            found.append(describe(person, caller));
    }
    return Reply::json(found);
}

Reply ContactDesk::requestList(const Request &, const Person &caller)
{
    QJsonArray list;
    for (const FriendRequest &pending : std::as_const(requests_)) {
        if (pending.to != caller.id)
            continue;
        // describe looks for a request from the caller to the sender, the opposite direction, so
        // this pending request does not itself set relationStatus.
        QJsonObject item = describe(*school_.person(pending.from), caller);
        item["applyContent"] = pending.message;
        list.append(item);
    }
    return Reply::json(list);
}

Reply ContactDesk::requestCount(const Request &, const Person &caller)
{
    return Reply::result("200", QString::number(std::ranges::count(requests_, caller.id, &FriendRequest::to)));
}

// The first case that holds decides the code, so the order of the checks matters. With the seeded
// policies and no earlier contact, asking 2145 makes a friendship at once and returns 200, and
// asking 2146 returns 201 and stores nothing. Under another policy the request is queued with 504,
// and repeating it returns 501.
Reply ContactDesk::add(const Request &request, const Person &caller)
{
    const QString id = request.param("userIdenId");
    if (!school_.person(id) || request.param("userID") != caller.id)
        return Reply::result("500");
    if (id == caller.id)
        return Reply::result("503");
    if (areFriends(caller.id, id))
        return Reply::result("502");
    // Looks in one direction: a request that the other person has sent to the caller does not
    // count here.
    if (indexOfRequest(caller.id, id) >= 0)
        return Reply::result("501");
    if (policyOf(id) == admitsNobody)
        return Reply::result("201");
    if (policyOf(id) == admitsAnyone) {
        friendships_.insert(std::minmax(caller.id, id));
        return Reply::result("200");
    }
    requests_.append({caller.id, id, request.param("applyContent")});
    return Reply::result("504");
}

Reply ContactDesk::decide(const Request &request, const Person &caller)
{
    const QString id = request.param("friendId");
    const qsizetype index = indexOfRequest(id, caller.id);
    if (index < 0 || request.param("userID") != caller.id)
        return Reply::result("500");
    // The request goes whatever the answer. A flag other than "0" refuses it, after which add no
    // longer finds it pending.
    requests_.removeAt(index);
    if (request.param("flag") == u"0")
        friendships_.insert(std::minmax(caller.id, id));
    return Reply::result("200");
}

Reply ContactDesk::remove(const Request &request, const Person &caller)
{
    const QString id = request.param("userIdenId");
    // The sorted pair is the same from both sides, so either friend can end the friendship; 500
    // means there was none.
    return Reply::result(friendships_.remove(std::minmax(caller.id, id)) ? "200" : "500");
}

QJsonObject ContactDesk::describe(const Person &person, const Person &caller) const
{
    // The first match wins: self, then friend, then a request still pending from the caller. The
    // empty string covers strangers and also people whose own request awaits the caller.
    const char *relation = person.id == caller.id                      ? "2"
                           : areFriends(caller.id, person.id)          ? "1"
                           : indexOfRequest(caller.id, person.id) >= 0 ? "0"
                                                                       : "";
    return {{"userId", person.id.toInt()},       {"name", person.name},
            {"sign", person.selfIntro},          {"orgName", schoolName},
            {"userTypeName", person.typeName()}, {"headImg", school_.headUrl(person.id)},
            {"authType", policyOf(person.id)},   {"relationStatus", relation}};
}

qsizetype ContactDesk::indexOfRequest(const QString &from, const QString &to) const
{
    const auto found =
        std::ranges::find_if(requests_, [&](const FriendRequest &each) { return each.from == from && each.to == to; });
    return found == requests_.end() ? -1 : found - requests_.begin();
}

QString ContactDesk::policyOf(const QString &id) const
{
    return school_.desk<AccountDesk>().friendPolicy(id);
}

} // namespace sandbox
