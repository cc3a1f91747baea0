#include "Controllers/ContactController/KNPersonSelectController.h"

#include "Platform/Log.h"
#include "Service/KNLastUpdateInfoService.h"
#include "Service/KNSelectNodeService.h"
#include "Ui/Alert.h"

namespace {

const QString TAG = QStringLiteral("KNPersonSelectController");
constexpr int segmentMargin = 10;

KNLastUpdateInfoService &stamps()
{
    return KNLastUpdateInfoService::sharedInstance();
}

QString appearStampName(const QString &type)
{
    return LUI_SELECT_PERSON_LAST_APPEAR_TIME + '_' + type;
}

std::vector<TreeTableViewNode> makeTreeNodes(const QList<KNSelectNode> &nodes)
{
    std::vector<TreeTableViewNode> made;
    made.reserve(size_t(nodes.size()));
    for (const KNSelectNode &node : nodes) {
        made.push_back(
            {node.parentID, node.nodeID, node.name, node.depth, node.expand, node.selected, node.type, node.dataType});
    }
    return made;
}

} // namespace

void KNPersonSelectController::viewDidLoad()
{
    KNBaseViewController::viewDidLoad();
    setTitle("选择人员");
    navigationBar()->setRightItems({Button::barItem("确定", [this] { performSegue("closeUnwind"); }),
                                    Button::barItem("清空", [this] { clearAllSelected(); })});
    preselected_ = inParam_idList.split(',', Qt::SkipEmptyParts);

    treeTableView = new TreeTableView(this);
    treeTableView->treeTableCellDelegate = this;
    initTabBar();
    treeTableView->setRefreshAction([this] { initLoadSegmentedItemDataWithIndex(0); });
    treeTableView->startRefreshing();
}

void KNPersonSelectController::viewDidAppear()
{
    const QString stamp = appearStampName(types_[selectedIndex()]);
    if (stamps().getLastUpdateInfo(stamp) && stamps().isStale(stamp, TWELVE_HOURS)) {
        loadSelectNodeDatas(selectedIndex(), true);
        stamps().touch(stamp);
    }
}

void KNPersonSelectController::layoutSubviews()
{
    SegmentedControl &segments = *selectTypeSegmentedControl;
    segments.setGeometry(segmentMargin, segmentMargin, width() - 2 * segmentMargin, segments.height());
    treeTableView->setGeometry(rect().adjusted(0, segments.height() + 2 * segmentMargin, 0, 0));
}

void KNPersonSelectController::initTabBar()
{
    Log::write(TAG, "initTabBar()");
    selectNodeDao.clearSelection();
    types_ = inParam_type.split(';');
    QStringList titles;
    for (const QString &type : std::as_const(types_))
        titles << selectDataTypeLabel(type) + "(0)";
    selectTypeSegmentedControl = new SegmentedControl(this, titles);
    selectTypeSegmentedControl->onChanged = [this](int) { segmentChanged(); };
}

void KNPersonSelectController::initLoadSegmentedItemDataWithIndex(int index)
{
    if (index == types_.size())
        return treeTableView->setRefreshAction({});
    loadSelectNodeDatas(index, false, [this, index] {
        stamps().touch(appearStampName(types_[index]));
        initLoadSegmentedItemDataWithIndex(index + 1);
    });
}

void KNPersonSelectController::segmentChanged()
{
    // The former tree must not stand under this segment while its own is fetched.
    treeTableView->initWithData({}, true);
    loadSelectNodeDatas(selectedIndex(), false);
    stamps().touch(appearStampName(types_[selectedIndex()]));
}

void KNPersonSelectController::loadSelectNodeDatas(int index, bool force, std::function<void()> then)
{
    const auto loaded = [=, this](bool, const QList<KNSelectNode> &nodes) {
        if (isClosed())
            return;
        QSet<qint64> &members = loadedMembers_[types_[index]];
        members.clear();
        for (const KNSelectNode &node : nodes) {
            if (node.isMember())
                members << node.nodeID;
        }
        preselect();
        showCount(index);
        if (index == selectedIndex()) {
            treeTableView->initWithData(makeTreeNodes(nodes), true);
            showStoredSelection();
        }
        if (then)
            then();
    };
    KNSelectNodeService::sharedInstance().loadSelectNodes(types_[index], force, guarded(this, loaded));
}

void KNPersonSelectController::preselect()
{
    selectNodeDao.setSelected(preselected_);
}

void KNPersonSelectController::showStoredSelection()
{
    const QSet<qint64> selected = selectNodeDao.findSelectedIds(types_[selectedIndex()]);
    treeTableView->updateSelection([&](const TreeTableViewNode &node) {
        return node.datatype == SELECT_NODE_TYPE_1 ? selected.contains(node.nodeId) : node.selected;
    });
}

void KNPersonSelectController::showCount(int index)
{
    const QString &type = types_[index];
    selectTypeSegmentedControl->setTitle(index, selectDataTypeLabel(type) + '(' +
                                                    QString::number(selectNodeDao.countSelectedPersons(type)) + ')');
}

void KNPersonSelectController::cellSwitchValueChanged(const TreeTableViewNode &node, bool on)
{
    Log::write(TAG, "ID:" + QString::number(node.nodeId) + " isON:" + (on ? "true" : "false"));
    const QSet<qint64> before = on ? QSet<qint64>() : selectNodeDao.findSelectedIds(node.type);
    selectNodeDao.setSelectedWithChildren(
        {.nodeID = node.nodeId, .depth = node.depth, .type = node.type, .dataType = node.datatype}, on);
    if (!on) {
        const QSet<qint64> switchedOff = before - selectNodeDao.findSelectedIds(node.type);
        preselected_.removeIf([&](const QString &id) { return switchedOff.contains(id.toLongLong()); });
    }
    showStoredSelection();
    showCount(selectedIndex());
}

void KNPersonSelectController::clearAllSelected()
{
    Log::write(TAG, "clearAllSelected() called");
    const auto clear = [this] {
        preselected_.clear();
        selectNodeDao.clearSelection();
        // At once, since the load may have to wait for the platform.
        treeTableView->updateSelection([](const TreeTableViewNode &) { return false; });
        loadSelectNodeDatas(selectedIndex(), false);
        for (int index = 0; index < types_.size(); ++index)
            showCount(index);
    };
    Alert::ask("请确认", "请确认要清空已选择项吗？", {"取消"}, {"确定", guarded(this, clear)});
}

KNPersonSelectController::Selection KNPersonSelectController::getSelectedNodes()
{
    const bool picksClasses = types_[selectedIndex()] == SELECT_DATA_TYPE_4;
    QStringList ids, names;
    QSet<QString> seen;
    const auto add = [&](const QString &id, const QString &name) {
        if (seen.contains(id))
            return;
        seen << id;
        ids << id;
        names << name;
    };
    for (const QString &type : std::as_const(types_)) {
        if ((type == SELECT_DATA_TYPE_4) == picksClasses) {
            for (const KNSelectNode &node : selectNodeDao.findSelectedNodes(type))
                add(QString::number(node.nodeID), node.name);
        }
    }
    // 确定 may come before the trees: what was handed in is not lost for that.
    for (const QString &id : std::as_const(preselected_)) {
        const auto number = parseInteger(id);
        const auto holds = [&](const QSet<qint64> &members) { return number && members.contains(*number); };
        if (std::ranges::none_of(loadedMembers_, holds))
            add(id, selectNodeDao.findMemberName(id));
    }
    const Selection selection{ids.join(','), names.join(','), picksClasses ? "2" : "1"};
    Log::write(TAG, "SelectedIDs:" + selection.ids);
    Log::write(TAG, "SelectedNames:" + selection.names);
    return selection;
}
