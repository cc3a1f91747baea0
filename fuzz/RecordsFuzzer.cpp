/*
 * Parses arbitrary bytes as JSON and reads the result as one kind of record after another, then
 * does the same with its direct elements. Some records also go on to the functions that turn them
 * into text, so odd times and names reach those too.
 */
#include "Common/Time.h"
#include "Controllers/CircleController/CircleText.h"
#include "Fuzz.h"
#include "Model/KNAppInfo.h"
#include "Model/KNAppInfoGroup.h"
#include "Model/KNIdentityInfo.h"
#include "Model/KNJsonResult.h"
#include "Model/KNMessage.h"
#include "Model/KNPartlyContact.h"
#include "Model/KNSelectNode.h"

namespace {

void readAsEveryRecord(const Json &json)
{
    KNAppInfo::initWithJson(json);
    KNAppInfoGroup::initWithJson(json);
    KNContact::initWithJson(json);
    KNIdentityInfo::initWithJson(json);
    KNJsonResult::initWithJson(json);
    friendlyTimeText(KNMessage::initWithDictionary(json).createTime, true);
    for (const auto direction : {FRIEND_OPTION_0, FRIEND_OPTION_1})
        KNPartlyContact::initWithJson(json, direction).readableMessage();
    for (const auto type : {SELECT_DATA_TYPE_0, SELECT_DATA_TYPE_1, SELECT_DATA_TYPE_2, SELECT_DATA_TYPE_4}) {
        KNSelectNode::initWithJson(json, type, SELECT_NODE_TYPE_0);
        KNSelectNode::initWithJson(json, type, SELECT_NODE_TYPE_1);
    }
    if (const auto post = KNSSQMessage::initWithJson(json)) {
        getShowTime(post->createTime);
        likerNames(*post);
        for (const KNSSQMessagePl &comment : post->ssqPlList)
            commentLine(comment);
        // Whatever count the JSON held, a negative one included, adding one must end at 1 or more
        // and taking one away at 0 or more.
        require(KNSSQMessage::counted(post->zanNum, 1) > 0, "a like leaves a count above 0");
        require(KNSSQMessage::counted(post->lyNum, -1) >= 0, "no count falls below 0");
    }
}

} // namespace

void fuzz(const QByteArray &input)
{
    const Json json = Json::parse(input);
    // Input that is not JSON must also dump to something that parses, since json is not checked
    // first.
    require(Json::parse(json.dump().toUtf8()).isValid(), "a dump is JSON");
    readAsEveryRecord(json);
    for (const Json &element : json.elements())
        readAsEveryRecord(element);
}
