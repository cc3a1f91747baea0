#pragma once

#include "Controllers/Base/KNBaseViewController.h"
#include "Dao/KNSelectNodeDao.h"
#include "Ui/SegmentedControl.h"
#include "View/TreeTableView.h"

/// Picks people or classes from the school's trees, one segment a tree. 确定 unwinds to the opener, which then asks
/// for `getSelectedNodes`; going back answers nothing. The selection lives in the store, not in the screen.
class KNPersonSelectController : public KNBaseViewController, private TreeTableCellDelegate {
public:
    struct Selection {
        /// Both joined by commas, unescaped.
        QString ids;
        QString names;
        /// "1" for people, "2" for classes.
        QString kind;
    };

    /// Those already picked, separated by commas.
    QString inParam_idList = "33819,316433,33820";
    /// The trees to offer, separated by semicolons.
    QString inParam_type = "0;1;2;4";
    /// These two are only kept.
    QString inParam_selType = "1";
    QString inParam_groupType = "1";

    /// The classes while their segment is selected; otherwise the people of all other segments, each once. Whatever
    /// the segment, the ids handed in that no tree of this opening holds follow, with their stored names.
    Selection getSelectedNodes();

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;
    void layoutSubviews() override;

private:
    void initTabBar();
    /// Loads this segment and then, one after another, those that follow.
    void initLoadSegmentedItemDataWithIndex(int index);
    void segmentChanged();
    void loadSelectNodeDatas(int index, bool force, std::function<void()> then = {});
    void clearAllSelected();
    void cellSwitchValueChanged(const TreeTableViewNode &node, bool on) override;

    void preselect();
    /// Makes every row of a member show what is stored for them.
    void showStoredSelection();
    void showCount(int index);
    int selectedIndex() const { return selectTypeSegmentedControl->selectedIndex(); }

    KNSelectNodeDao &selectNodeDao = KNSelectNodeDao::sharedInstance();
    TreeTableView *treeTableView = nullptr;
    SegmentedControl *selectTypeSegmentedControl = nullptr;
    /// The type of each segment.
    QStringList types_;
    /// Those of `inParam_idList` that the user has not switched off; each tree that arrives ticks them.
    QStringList preselected_;
    /// The members of each tree as this opening loaded it; what stands there from before does not count.
    QHash<QString, QSet<qint64>> loadedMembers_;
};
