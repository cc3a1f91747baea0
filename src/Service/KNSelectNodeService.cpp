#include "Service/KNSelectNodeService.h"

#include "Common/Text.h"
#include "Platform/Log.h"
#include "Service/KNLastUpdateInfoService.h"
#include "Service/ListReply.h"

namespace {

const QString TAG = QStringLiteral("KNSelectNodeService");

/// What a reply lists.
enum class Items { AllTeachers, Groups, Members };

struct Step {
    Endpoint url;
    Items items;
};

QList<Step> chainOf(const QString &type)
{
    using enum Items;
    static const QHash<QString, QList<Step>> chains = {
        {SELECT_DATA_TYPE_0, {{URL_OA_ALL_GROUP_SELECT_ITEMS, Groups}, {URL_OA_ALL_MEMBERS_OF_GROUP, Members}}},
        {SELECT_DATA_TYPE_1,
         {{URL_OA_ALL_TECHS_BY_CODE, AllTeachers},
          {URL_OA_ALL_GRADE_SELECT_ITEMS, Groups},
          {URL_OA_ALL_TECHS_OF_GRADE, Members}}},
        {SELECT_DATA_TYPE_2, {{URL_OA_GRADE_AND_CLASS_SELECT_ITEMS, Groups}, {URL_OA_ALL_STU_BY_TECH_ID, Members}}},
        {SELECT_DATA_TYPE_3, {{URL_OA_DO_GET_GROUP, Groups}, {URL_OA_DO_GET_GROUP_STU, Members}}},
        {SELECT_DATA_TYPE_4, {{URL_OA_GRADE_AND_CLASS_SELECT_ITEMS_2, Groups}}},
        {SELECT_DATA_TYPE_5, {{URL_OA_ALL_SCHS_OF_EDU_MASTER, Groups}, {URL_OA_DO_GET_ALL_SCH_MASTER, Members}}},
        {SELECT_DATA_TYPE_7, {{URL_OA_ALL_GROUP_SELECT_ITEMS_2, Groups}, {URL_OA_ALL_MEMBERS_OF_GROUP_2, Members}}},
    };
    return chains.value(type);
}

QString labelOf(Items items)
{
    return items == Items::AllTeachers ? "GetAllTech" : items == Items::Groups ? "GetGroup" : "GetPerson";
}

/// All teachers first, then each group followed by its members. A member of no group is dropped.
QList<KNSelectNode> assemble(const QString &type, const QList<QList<Json>> &replies)
{
    const QList<Step> chain = chainOf(type);
    QList<KNSelectNode> nodes, groups;
    QHash<qint64, QList<KNSelectNode>> membersByGroup;
    for (qsizetype step = 0; step < chain.size(); ++step) {
        const Items items = chain[step].items;
        for (const Json &item : replies[step]) {
            auto node = KNSelectNode::initWithJson(item, type,
                                                   items == Items::Groups ? SELECT_NODE_TYPE_0 : SELECT_NODE_TYPE_1);
            if (!node)
                continue;
            QList<KNSelectNode> &list = items == Items::Members  ? membersByGroup[node->parentID]
                                        : items == Items::Groups ? groups
                                                                 : nodes;
            list << std::move(*node);
        }
    }
    nodes.reserve(nodes.size() + groups.size() + replies.last().size());
    for (const KNSelectNode &group : std::as_const(groups))
        nodes << group << membersByGroup.take(group.nodeID);
    return nodes;
}

} // namespace

void KNSelectNodeService::loadSelectNodes(const QString &type, bool force, Completion done)
{
    KNLastUpdateInfoService &stamps = KNLastUpdateInfoService::sharedInstance();
    if (!force && !stamps.isStale(updateStampName(type), TWELVE_HOURS) && selectNodeDao.hasNodesOfType(type))
        return loadLocalSelectNodes(type, done);
    stamps.touch(updateStampName(type));

    const auto sameOwner = [owner = getDataOwner()] { return owner == getDataOwner(); };
    const auto finish = [=, this](bool) { sameOwner() ? loadLocalSelectNodes(type, done) : done(false, {}); };
    requestSelectNodes(type, [=, this](bool ok) {
        // The teachers' chain is run a second time, whatever became of the first.
        if (type == SELECT_DATA_TYPE_1 && sameOwner())
            requestSelectNodes(type, finish);
        else
            finish(ok);
    });
}

void KNSelectNodeService::loadLocalSelectNodes(const QString &type, const Completion &done)
{
    done(true, selectNodeDao.findNodesOfType(type));
}

void KNSelectNodeService::requestSelectNodes(const QString &type, std::function<void(bool)> done)
{
    if (chainOf(type).isEmpty())
        return done(false);
    requestStep(type, {}, std::move(done));
}

void KNSelectNodeService::requestStep(const QString &type, Replies replies, std::function<void(bool)> done)
{
    const QList<Step> chain = chainOf(type);
    if (replies.size() == chain.size())
        return done(replaceTree(type, replies));
    const Step step = chain[replies.size()];
    post(step.url, {{UD_ACCESS_TOKEN, urlEncoded(accessToken())}}, [=, this](const HttpReply &reply) {
        const Json json = reply.json();
        auto items = listItems(reply, json);
        if (items && namesNothing(*items, "selectValue"))
            items.reset();
        const QString event = labelOf(step.items) + ":type=" + type + ' ' + loggedBody(reply, json);
        Log::write(TAG, event);
        Log::write(TAG, event + (items ? " Success" : " Faild"));
        if (items)
            requestStep(type, replies + Replies{*items}, done);
        else
            done(false);
    });
}

bool KNSelectNodeService::replaceTree(const QString &type, const Replies &replies)
{
    Transaction transaction(Store::sharedInstance());
    const QSet<qint64> selected = selectNodeDao.findSelectedIds(type);
    selectNodeDao.deleteNodesOfType(type);
    for (KNSelectNode &node : assemble(type, replies)) {
        node.selected = node.isMember() && selected.contains(node.nodeID);
        selectNodeDao.saveNode(node);
    }
    return transaction.commit();
}
