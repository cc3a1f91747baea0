/*
 * Turns a search result or a friend request into a person, translating the platform's codes into
 * the app's own, and decodes the request's message for display.
 */
#include "Model/KNPartlyContact.h"

#include "Common/Text.h"

KNPartlyContact KNPartlyContact::initWithJson(const Json &json, const QString &direction)
{
    KNPartlyContact person;
    person.requestDirection = direction;
    person.requestMessage = json["applyContent"].text();
    person.contactName = json["name"].text();
    person.contactIdentityId = json["userId"].text();
    person.contactSign = json["sign"].text();
    person.contactOrgName = json["orgName"].text();
    person.contactTypeName = json["userTypeName"].text();

    // The two sets of codes overlap but differ: authType "1" becomes REQUEST_OPTION_ANYONE, which
    // is "0", and relationStatus "1" becomes RELATION_FRIEND, which is "4". A missing or unknown
    // code falls to REQUEST_OPTION_VERIFY or RELATION_NONE.
    const QString policy = json["authType"].text(), relation = json["relationStatus"].text();
    person.requestOption = policy == u"1"   ? REQUEST_OPTION_ANYONE
                           : policy == u"2" ? REQUEST_OPTION_NOBODY
                                            : REQUEST_OPTION_VERIFY;
    person.relationStatus = relation == u"0"   ? RELATION_REQUESTED
                            : relation == u"1" ? RELATION_FRIEND
                            : relation == u"2" ? RELATION_SELF
                                               : RELATION_NONE;

    // An empty address stays empty, so that it does not turn into a bare query.
    if (const QString url = json["headImg"].text(); !url.isEmpty())
        person.headPhotoUrl = withQueryItem(url, "scale", "LARGE&pi");
    return person;
}

QString KNPartlyContact::readableMessage() const
{
    return urlDecoded(requestMessage).value_or(requestMessage);
}
