/*
 * Names the client's addresses and the texts that depend on the deployment as compile-time
 * constants. An Endpoint holds a base and a path, a DeployedText a pointer to a field; both look
 * into the shared Deployment only when they are turned into a QString. Settings loaded later
 * therefore show in the next conversion, while a QString made earlier keeps its old text.
 */
#pragma once

#include "Common/Deployment.h"

/// An address on one of the deployment's hosts; it turns into its text where one is wanted.
struct Endpoint {
    // The values are positions in the table of Endpoint::text(): Oa is 1 and picks the second row,
    // "/norv-oa-mobile/". A new base needs a row at the same position there.
    enum Base { Mobile, Oa, Web, Video, Order, Activity };
    Base base;
    // Appended as it stands. The bases of Mobile and Oa end in a slash, so their paths begin
    // without one: "oauth/token" becomes "/norv-mobile/oauth/token". The other bases are empty, so
    // their paths bring the slash. Only the pointer is kept, so the text must live as long as the
    // constant, as a literal does.
    const char *path;

    QString text() const;
    // Implicit, so that a constant can be passed where a QString is expected. With `auto` or a
    // deduced template type it stays an Endpoint, and text() has to be called.
    operator QString() const { return text(); }
};

/// A text that the deployment decides.
struct DeployedText {
    // Says which field to read, not what it holds; that is what lets these be constants although
    // the settings come at run time.
    QString Deployment::*field;

    // Returns a QString of its own, which a later load() does not change.
    QString text() const { return Deployment::sharedInstance().*field; }
    operator QString() const { return text(); }
};

inline constexpr QLatin1String OAUTH_CLIENT_ID{"545458"};
// This and the signing constant below are among the values that Deployment::init() has the log
// mask.
inline constexpr DeployedText OAUTH_CLIENT_SECRET{&Deployment::oauthClientSecret};
inline constexpr DeployedText SECURITY_SIGN_CONSTANT{&Deployment::securitySignConstant};

// The domain in JIDs, not the place to connect to, which is Deployment::imAddress.
inline constexpr DeployedText IM_SERVER_HOST{&Deployment::imHost};
inline constexpr QLatin1String IM_CONFERENCE_INFIX{"@conference."};
inline constexpr QLatin1String IM_PUSH_INFIX{"@applePush."};

inline constexpr Endpoint URL_OAUTH_TOKEN{Endpoint::Mobile, "oauth/token"};
inline constexpr Endpoint URL_UPLOAD_CLIENT_MSG{Endpoint::Mobile, "client/personalInfo/doUploadClientMsg"};
inline constexpr Endpoint URL_GET_SHORT_IDENTITY_LIST{Endpoint::Mobile, "client/clientData/getShortIdentityList"};
// The closing slash makes whatever is appended a path segment of its own.
inline constexpr Endpoint URL_SELECT_IDENTITY{Endpoint::Mobile, "client/clientData/selectIdentity/"};
inline constexpr Endpoint URL_UPDATE_PASSWORD{Endpoint::Mobile, "client/personalInfo/updatePassword"};
inline constexpr Endpoint URL_GET_PERSONAL_INFO{Endpoint::Mobile, "client/personalInfo/getPersonalInfo"};
inline constexpr Endpoint URL_UPDATE_FRIENDS_VALID{Endpoint::Mobile, "client/personalInfo/updateFriendsValid"};
inline constexpr Endpoint URL_CONTACT_HOME_PAGE{Endpoint::Mobile, "client/contact/getHomePage"};
inline constexpr Endpoint URL_GET_CONTACT_LIST{Endpoint::Mobile, "client/contact/getContactList"};
inline constexpr Endpoint URL_SEARCH_CONTACT{Endpoint::Mobile,
                                             "client/contact/serarchContact"}; // the server's spelling
inline constexpr Endpoint URL_GET_REQUEST_LIST{Endpoint::Mobile, "client/contact/getRequestList"};
inline constexpr Endpoint URL_GET_REQUEST_COUNT{Endpoint::Mobile, "client/contact/getRequestCount"};
inline constexpr Endpoint URL_DEAL_ADD_CONTACT{Endpoint::Mobile, "client/contact/dealAddContact"};
inline constexpr Endpoint URL_DELETE_CONTACT{Endpoint::Mobile, "client/contact/deleteContact"};
inline constexpr Endpoint URL_ADD_CONTACT{Endpoint::Mobile, "client/contact/addContact"};
inline constexpr Endpoint URL_SSQ_QUERY{Endpoint::Mobile, "client/send/query"};
inline constexpr Endpoint URL_SSQ_ONE_PERSON_QUERY{Endpoint::Mobile, "client/send/doOnePersonQuery"};
inline constexpr Endpoint URL_SSQ_SAVE{Endpoint::Mobile, "client/send/save"};
inline constexpr Endpoint URL_SSQ_SAVE_GOOD_NUM{Endpoint::Mobile, "client/send/saveGoodNum"};
inline constexpr Endpoint URL_SSQ_DELETE_PRAISE{Endpoint::Mobile, "client/send/deletePraise"};
inline constexpr Endpoint URL_GET_BG_IMG{Endpoint::Mobile, "client/background/getBgImg"};
inline constexpr Endpoint URL_SSQ_SAVE_LY{Endpoint::Mobile, "client/ssqLyMessage/saveLy"};
inline constexpr Endpoint URL_SSQ_DELETE_LY{Endpoint::Mobile, "client/ssqLyMessage/delete/"};
// Already carries a query, so a further parameter has to be joined with '&' and not with '?'.
inline constexpr Endpoint URL_GET_APPS{Endpoint::Mobile, "client/app/getApps?pId=2001639"};

// With an empty path this is the base itself, "/norv-oa-mobile/", so a path put after it must not
// begin with a slash.
inline constexpr Endpoint OA_MOBILE_BASE_URL{Endpoint::Oa, ""};
inline constexpr Endpoint URL_OA_ALL_GROUP_SELECT_ITEMS{Endpoint::Oa, "client/oaCommon/getAllGroupSelectItems"};
inline constexpr Endpoint URL_OA_ALL_MEMBERS_OF_GROUP{Endpoint::Oa, "client/oaCommon/getAllMembersOfGroup"};
// Gives the same address as the name without "_2", so the two cannot be told apart by their text,
// and a change of path has to be made in both. The same holds for the other names ending in "_2".
inline constexpr Endpoint URL_OA_ALL_GROUP_SELECT_ITEMS_2{Endpoint::Oa, "client/oaCommon/getAllGroupSelectItems"};
inline constexpr Endpoint URL_OA_ALL_MEMBERS_OF_GROUP_2{Endpoint::Oa, "client/oaCommon/getAllMembersOfGroup"};
inline constexpr Endpoint URL_OA_ALL_GRADE_SELECT_ITEMS{Endpoint::Oa, "client/oaCommon/getAllGradeSelectItems"};
inline constexpr Endpoint URL_OA_ALL_TECHS_OF_GRADE{Endpoint::Oa, "client/oaCommon/getAllTechsOfGrade"};
inline constexpr Endpoint URL_OA_ALL_TECHS_BY_CODE{Endpoint::Oa, "client/oaCommon/getAllTechsByCode"};
inline constexpr Endpoint URL_OA_GRADE_AND_CLASS_SELECT_ITEMS{Endpoint::Oa,
                                                              "client/oaCommon/getGradeAndClassSelectItems"};
inline constexpr Endpoint URL_OA_ALL_STU_BY_TECH_ID{Endpoint::Oa, "client/oaCommon/getAllStuByTechId"};
inline constexpr Endpoint URL_OA_GRADE_AND_CLASS_SELECT_ITEMS_2{Endpoint::Oa,
                                                                "client/oaCommon/getGradeAndClassSelectItems"};
inline constexpr Endpoint URL_OA_DO_GET_GROUP{Endpoint::Oa, "client/oaCommon/doGetGroup"};
inline constexpr Endpoint URL_OA_DO_GET_GROUP_STU{Endpoint::Oa, "client/oaCommon/doGetGroupStu"};
inline constexpr Endpoint URL_OA_ALL_SCHS_OF_EDU_MASTER{Endpoint::Oa, "client/oaCommon/getAllSchsOfEduMaster"};
inline constexpr Endpoint URL_OA_DO_GET_ALL_SCH_MASTER{Endpoint::Oa, "client/oaCommon/doGetAllSchMaster"};
inline constexpr Endpoint URL_PS_PERSON_PHOTO_SAVE{Endpoint::Oa, "client/psPersonPhoto/save"};
inline constexpr Endpoint URL_OA_CLASS_PHOTO_SAVE{Endpoint::Oa, "client/oaClassPhoto/save"};
inline constexpr Endpoint URL_OA_CLASS_ALBUM_SELECT{Endpoint::Oa, "client/oaClassAlbum/doselectAlbum"};

// The Web base is empty, so these paths are complete from the root of the host.
inline constexpr Endpoint URL_MSG_CENTER{Endpoint::Web, "/norv-msgcenter"};
inline constexpr Endpoint URL_CHECK_ACCOUNT_FOR_PORTAL{Endpoint::Web,
                                                       "/norv/system/userinfo/retrievePassword/checkAccountForPortal"};
inline constexpr Endpoint URL_SET_NEW_PASSWORD_FOR_PORTAL{
    Endpoint::Web, "/norv/system/userinfo/retrievePassword/setNewPasswordForPortal"};
inline constexpr Endpoint URL_USER_ACTIVATION{Endpoint::Web, "/norv/userActivation/init"};

// Video, order and activity addresses follow host settings of their own and do not move with
// web_host. By default all four settings name the same host, so a wrong base among them shows only
// once the hosts differ.
inline constexpr Endpoint URL_CHECK_VIDEO_OPEN{Endpoint::Video, "/app_wap/CheckVideoOpen.aspx"};
inline constexpr Endpoint URL_OPEN_VIDEO_LOG{Endpoint::Video, "/app_wap/openVideoLog.aspx"};
inline constexpr Endpoint URL_END_VIDEO_LOG{Endpoint::Video, "/app_wap/endVideoLog.aspx"};

inline constexpr Endpoint URL_ORDER_CREATE{Endpoint::Order, "/norv-order/cloud/order/app/create.jhtml"};
inline constexpr Endpoint URL_ORDER_PAYMENT{Endpoint::Order, "/norv-order/cloud/order/app/payment.jhtml"};
inline constexpr Endpoint URL_ORDER_LIST{Endpoint::Order, "/norv-order/cloud/order/app/list.jhtml"};

inline constexpr Endpoint URL_ALL_ACTIVITY{Endpoint::Activity, "/wap/allActivity.aspx"};
inline constexpr Endpoint URL_EVENT_LOTTERY_LIST{Endpoint::Activity, "/wap/EventLotteryList.aspx"};
