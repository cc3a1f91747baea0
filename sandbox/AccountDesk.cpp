/*
 * Answers the sign-in, identity, profile and password requests of a sandbox school. A client first
 * gets a token from grant, then lists the account's identities and selects one; both steps find
 * the login through the request, and the selection is written into it. Handlers set with
 * routeForIdentity receive a Person, while those set on the server directly look up the login
 * themselves or work without one. Accounts and logins live in School, so a password changed here
 * decides the next sign-in.
 */
#include "sandbox/AccountDesk.h"

#include "sandbox/Page.h"

#include <QCryptographicHash>
#include <QUuid>

namespace sandbox {

// The first account has two identities and the second has one, so listIdentities gives lists of
// both lengths. The handlers hold this, so the desk must live as long as its routes are in use.
AccountDesk::AccountDesk(School &school) : school_(school)
{
    school.accounts_["teacher"] = {"teacher", "70531842", "123456", {teacherId, parentId}};
    school.accounts_["colleague"] = {"colleague", "70531977", "123456", {"1002"}};

    Server &server = school.server;
    server.route(mobileBase + "oauth/token", std::bind_front(&AccountDesk::grant, this));
    server.route(mobileBase + "client/clientData/getShortIdentityList",
                 std::bind_front(&AccountDesk::listIdentities, this));
    // The id follows as the last segment of the path: selectIdentity/1002 selects 1002.
    server.route(mobileBase + "client/clientData/selectIdentity/", std::bind_front(&AccountDesk::selectIdentity, this));
    school.routeForIdentity(mobileBase + "client/personalInfo/doUploadClientMsg",
                            [](const Request &, const Person &) { return Reply::result("200"); });
    school.routeForIdentity(mobileBase + "client/personalInfo/getPersonalInfo",
                            [this](const Request &, const Person &me) {
                                return Reply::json(QJsonObject{{"name", me.name},
                                                               {"selfIntro", me.selfIntro},
                                                               {"imgPath", school_.headUrl(me.id)},
                                                               {"mobile", me.mobile},
                                                               {"mobPublicFlag", 1}});
                            });
    school.routeForIdentity(mobileBase + "client/personalInfo/updateFriendsValid",
                            [this](const Request &request, const Person &me) {
                                // A caller sets only its own policy; another id gets 404 and
                                // leaves the map as it was.
                                if (request.param("userID") != me.id)
                                    return Reply::result("404");
                                friendPolicies_[me.id] = request.param("friendsValid");
                                return Reply::result("200");
                            });
    server.route(mobileBase + "client/personalInfo/updatePassword",
                 std::bind_front(&AccountDesk::changePassword, this));

    const QString portal = "/norv/system/userinfo/retrievePassword/";
    server.route(portal + "checkAccountForPortal", std::bind_front(&AccountDesk::checkAccount, this));
    server.route(portal + "setNewPasswordForPortal", std::bind_front(&AccountDesk::resetPassword, this));
    server.route("/norv/userActivation/init", [](const Request &) {
        return page("帐号激活", "<div class=card><h1>激活您的帐号</h1><p "
                                "class=muted>本校的帐号都已激活，可以直接登录。如有疑问，请联系教务处。</div>");
    });
}

QString AccountDesk::friendPolicy(const QString &identityId) const
{
    // The result is copied before guard is destroyed, so the map is read under the lock.
    const auto guard = school_.server.lock();
    return friendPolicies_.value(identityId, "0");
}

void AccountDesk::setFriendPolicy(const QString &identityId, const QString &policy)
{
    const auto guard = school_.server.lock();
    friendPolicies_[identityId] = policy;
}

// Checks the client first (401), then the account and its password (400), and only then stores a
// login under a new token.
Reply AccountDesk::grant(const Request &request)
{
    // An unknown name gives a default Account, and its empty userName is what turns the request
    // away below.
    const Account account = school_.accounts_.value(request.param("username"));
    // The request carries the password as the Base64 text of its MD5 digest, so the stored plain
    // text is brought into the same form before the two are compared.
    const QByteArray hash = QCryptographicHash::hash(account.password.toUtf8(), QCryptographicHash::Md5).toBase64();
    if (request.param("grant_type") != u"password" || request.param("client_id") != u"545458" ||
        request.param("client_secret") != u"mobileVoucher")
        return Reply::json(QJsonObject{{"error", "invalid_client"}}, 401);
    if (account.userName.isEmpty() || request.param("password") != hash)
        return Reply::json(QJsonObject{{"error", "invalid_grant"}}, 400);

    // A renewed token goes on with the identity that the account had selected.
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // At an account's first sign-in selected_ has no entry, so the login starts without an
    // identity until selectIdentity fills it in.
    school_.logins_[token] = {account.userName, selected_.value(account.userName)};
    return Reply::json(QJsonObject{{"access_token", token}, {"token_type", "bearer"}, {"expires_in", 43200}});
}

Reply AccountDesk::listIdentities(const Request &request)
{
    const School::Login *login = school_.loginOf(request);
    // The login's own account must match userName, so a token does not list the identities of
    // another account.
    if (!login || login->userName != request.param("userName"))
        return School::unauthorised();
    QJsonArray identities;
    for (const QString &id : school_.accounts_[login->userName].identityIds) {
        // Each id in an account's identityIds must name a person in School, since the pointer is
        // used directly.
        const Person &person = *school_.person(id);
        identities.append(QJsonObject{{"id", id.toInt()},
                                      {"name", person.name},
                                      {"type", person.type},
                                      {"typeName", person.typeName()},
                                      {"orgName", schoolName}});
    }
    return Reply::json(identities);
}

Reply AccountDesk::selectIdentity(const Request &request)
{
    School::Login *login = school_.loginOf(request);
    const QString id = request.path.section('/', -1);
    // Only an identity that the login's own account lists can be selected.
    if (!login || !school_.accounts_[login->userName].identityIds.contains(id))
        return School::unauthorised();
    // The choice goes to two places: the login uses it for requests with this token, and selected_
    // hands it to the account's next token.
    selected_[login->userName] = login->identityId = id;
    const Person &person = *school_.person(id);
    // Here id is the account's userId, while identityId is the person chosen.
    return Reply::json(QJsonObject{{"id", school_.accounts_[login->userName].userId},
                                   {"identityId", id.toInt()},
                                   {"type", person.type},
                                   {"name", person.name},
                                   {"areaCode", "330106"},
                                   {"orgId", 88},
                                   {"orgType", "1"},
                                   {"orgCode", "33010688"},
                                   {"orgName", schoolName},
                                   {"email", login->userName + "@school.example"}});
}

Reply AccountDesk::changePassword(const Request &request)
{
    const School::Login *login = school_.loginOf(request);
    if (!login)
        return School::unauthorised();
    // This is a reference into accounts_, so the assignment below changes what grant will compare
    // with.
    QString &password = school_.accounts_[login->userName].password;
    // Both passwords arrive as plain text here, unlike in grant. A new password equal to the
    // current one is refused with the same 500 as a wrong old one.
    if (request.param("oldPassword") != password || request.param("newPassword") == password)
        return Reply::result("500");
    password = request.param("newPassword");
    return Reply::result("200");
}

// Comes before a reset: the real name must be that of the account's first identity, and the answer
// then carries the userId that resetPassword expects as id.
Reply AccountDesk::checkAccount(const Request &request)
{
    const Account account = school_.accounts_.value(request.param("account"));
    // value(0) falls back to a default string when the account is unknown or has no identities,
    // and holder is tested before its name is read.
    const Person *holder = school_.person(account.identityIds.value(0));
    return holder && holder->name == request.param("realname") ? Reply::result("200", account.userId)
                                                               : Reply::result("500");
}

// The result tells three cases apart: 0 when no account has the id, 1 when the new password equals
// the old one, 2 when it has changed.
Reply AccountDesk::resetPassword(const Request &request)
{
    for (Account &account : school_.accounts_) {
        // std::exchange stores the new password and returns the old, so the comparison sees the
        // value from before: 123456 replaced by abc gives 2, and by 123456 again gives 1.
        if (account.userId == request.param("id"))
            return Reply::result(
                std::exchange(account.password, request.param("password")) == request.param("password") ? "1" : "2");
    }
    return Reply::result("0");
}

} // namespace sandbox
