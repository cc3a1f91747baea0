#pragma once

#include "Controllers/Base/KNBaseSearchTableViewController.h"
#include "Service/KNPartlyContactService.h"

/// The friend requests that wait for an answer, and above them the people found by a mobile number.
class KNFindNewFriendController : public KNBaseSearchTableViewController<PartlyContactPtr> {
public:
    TableCell *cellForRow(IndexPath path) override;
    int heightForRow(IndexPath) override;
    void didSelectRow(IndexPath path) override { openCard(rowAt(path)); }
    int heightForHeader(int) override { return 30; }
    QString titleForHeader(int section) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidAppear() override { tableView()->startRefreshing(); }

private:
    using People = QList<PartlyContactPtr>;

    void searchButtonClicked();
    void searchTextDidChange(const QString &text);
    void loadPartlyContactDatas();
    /// Shows the request list, below `found` if this load has searched.
    void loadRequests(const std::optional<People> &found, bool searchFailed);
    bool showsSearch() const { return dataSource.size() == 2; }

    QWidget *makeButtons(const PartlyContactPtr &person);
    void openCard(const PartlyContactPtr &person);
    void decide(const QString &identityId, QLatin1String decision);

    KNPartlyContactService &partlyContactService = KNPartlyContactService::sharedInstance();
    SearchBar *searchBar = nullptr;
    /// The last whole number that was typed; empty for no search.
    QString keyword;
    bool searchFailed_ = false;
    /// Only the latest load counts.
    int latestLoad_ = 0;
};
