/*
 * Reads a contact from the platform's list and decides whether its picture must be fetched.
 */
#include "Model/KNContact.h"

KNContact KNContact::initWithJson(const Json &json)
{
    KNContact contact;
    contact.indexTitle = json["asc"].text();
    contact.contactName = json["name"].text();
    contact.selfIntro = json["selfIntro"].text();
    contact.contactIdentityId = json["userIdenId"].text();
    contact.contactIdentityType = json["relationship"].text();
    contact.headPhotoUrl = json["headImg"].text();
    contact.relation = json["type"].text();
    return contact;
}

Image KNContact::defaultHeadPhoto()
{
    // Made at the first call and then copied for each contact.
    static const Image image = Image::named("contact_icon");
    return image;
}

bool KNContact::needsHeadPhoto() const
{
    // A contact that still shows the default picture, told by its name, has none of its own yet.
    return !headPhotoUrl.isEmpty() &&
           (needUpdatePhoto == CONTACT_FLAG_ON || headPhoto.name() == defaultHeadPhoto().name());
}
