/*
 * Checks how two records are derived from the codes in a reply, through tables of cases that are
 * read and compared as text. The contact's cases cover the mapping of its two codes and the
 * picture address. The node's cases cover the place in the tree that follows from item type, type
 * and parent, and the input that yields no node.
 */
#include "Model/KNPartlyContact.h"
#include "Model/KNSelectNode.h"
#include "support/TestRoot.h"

#include <QJsonObject>

TEST(PartlyContactRecord, MapsTheReplysCodesAndSizesThePicture)
{
    // Codes count whether quoted or bare, but are compared as text: authType "01" is not "1" and
    // gives the same option as a reply that is no object. The picture's suffix starts with "?" or,
    // after an existing query, with "&", and goes before a fragment, so the "?" in "#b?c" does not
    // count as a query. An empty address stays empty.
    const struct {
        const char *json, *option, *relation, *url;
    } cases[] = {
        {R"({"authType":"1","relationStatus":1,"headImg":"http://h/a"})", "0", "4", "http://h/a?scale=LARGE&pi"},
        {R"({"authType":2,"relationStatus":"2","headImg":"http://h/a?b"})", "2", "5", "http://h/a?b&scale=LARGE&pi"},
        {R"({"authType":"1","relationStatus":1,"headImg":"http://h/a#b?c"})", "0", "4",
         "http://h/a?scale=LARGE&pi#b?c"},
        {R"({"authType":"0","relationStatus":"0","headImg":""})", "1", "1", ""},
        {R"({"authType":"01","relationStatus":"3"})", "1", "0", ""},
        {"7", "1", "0", ""},
    };
    for (const auto &each : cases) {
        const auto person = KNPartlyContact::initWithJson(Json::parse(each.json), FRIEND_OPTION_1);
        EXPECT_EQ((QStringList{person.requestOption, person.relationStatus, person.headPhotoUrl}),
                  (QStringList{each.option, each.relation, each.url}))
            << each.json;
    }
}

TEST(SelectNodeRecord, TakesItsPlaceFromTreeListAndParent)
{
    const TestRoot root;
    // Under item type "0", types "0" and "7" are roots whatever the parent says, even "junk"; "2"
    // and "4" are roots when it is "0" or empty, and otherwise sit at depth 1. An unknown pairing,
    // such as type "07", gives a node of zeros.
    const struct {
        const char *itemType, *type, *id, *parent;
        /// Id, parent, depth, expand and kind.
        const char *expected;
    } cases[] = {
        {"0", "0", "+12", "15", "12 -1 0 1 0"},
        {"0", "7", "5", "junk", "5 -1 0 1 0"},
        {"0", "4", "5", "0", "5 -1 0 1 0"},
        {"0", "2", "5", "", "5 -1 0 1 0"},
        {"0", "4", "5", "3", "5 3 1 0 1"},
        {"0", "2", "5", "3", "5 3 1 0 0"},
        {"1", "1", "5", "", "5 0 1 0 1"},
        {"1", "1", "-5", "3", "-5 3 1 0 1"},
        {"1", "3", "5", "0", "5 0 1 0 1"},
        {"1", "2", "5", "3", "5 3 2 0 1"},
        {"1", "4", "5", "3", "0 0 0 0 0"},
        {"0", "07", "5", "3", "0 0 0 0 0"},
        {"1", "3", "5", "", "none"},
        {"0", "2", "5", "3a", "none"},
        {"0", "0", " 12", "", "none"},
        {"1", "1", "", "", "none"},
    };
    for (const auto &each : cases) {
        const Json json(QJsonObject{{"selectValue", each.id}, {"parentValue", each.parent}});
        const auto node = KNSelectNode::initWithJson(json, each.type, QLatin1String(each.itemType));
        // An id or a needed parent that is no whole number leaves no node: "+12" reads as 12, but
        // " 12" is refused.
        const QString got = node ? QString("%1 %2 %3 %4 %5")
                                       .arg(node->nodeID)
                                       .arg(node->parentID)
                                       .arg(node->depth)
                                       .arg(node->expand)
                                       .arg(node->dataType)
                                 : "none";
        EXPECT_EQ(got, each.expected) << each.itemType << ' ' << each.type << ' ' << json.dump().toStdString();
    }
}
