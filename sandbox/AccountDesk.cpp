#include "sandbox/AccountDesk.h"

#include <QCryptographicHash>
#include <QUuid>

namespace sandbox {

AccountDesk::AccountDesk(School &school) : school_(school)
{
    school.accounts["teacher"] = {"teacher", "70531842", "123456", {teacherId, parentId}};
    school.accounts["colleague"] = {"colleague", "70531977", "123456", {"1002"}};

    Server &server = school.server;
    server.route(mobileBase + "oauth/token", std::bind_front(&AccountDesk::grant, this));
    server.route(mobileBase + "client/clientData/getShortIdentityList",
                 std::bind_front(&AccountDesk::listIdentities, this));
    server.route(mobileBase + "client/clientData/selectIdentity/", std::bind_front(&AccountDesk::selectIdentity, this));
    school.routeForIdentity(mobileBase + "client/personalInfo/doUploadClientMsg",
                            [](const Request &, const Person &) { return Reply::result("200"); });
}

Reply AccountDesk::grant(const Request &request)
{
    const Account account = school_.accounts.value(request.param("username"));
    const QByteArray hash = QCryptographicHash::hash(account.password.toUtf8(), QCryptographicHash::Md5).toBase64();
    if (request.param("grant_type") != u"password" || request.param("client_id") != u"545458" ||
        request.param("client_secret") != u"mobileVoucher")
        return Reply::json(QJsonObject{{"error", "invalid_client"}}, 401);
    if (account.userName.isEmpty() || request.param("password") != hash)
        return Reply::json(QJsonObject{{"error", "invalid_grant"}}, 400);

    // A renewed token goes on with the identity that the account had selected.
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    school_.logins[token] = {account.userName, selected_.value(account.userName)};
    return Reply::json(QJsonObject{{"access_token", token}, {"token_type", "bearer"}, {"expires_in", 43200}});
}

Reply AccountDesk::listIdentities(const Request &request)
{
    const School::Login *login = school_.loginOf(request);
    if (!login || login->userName != request.param("userName"))
        return School::unauthorised();
    QJsonArray identities;
    for (const QString &id : school_.accounts[login->userName].identityIds) {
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
    if (!login || !school_.accounts[login->userName].identityIds.contains(id))
        return School::unauthorised();
    selected_[login->userName] = login->identityId = id;
    const Person &person = *school_.person(id);
    return Reply::json(QJsonObject{{"id", school_.accounts[login->userName].userId},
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

} // namespace sandbox
