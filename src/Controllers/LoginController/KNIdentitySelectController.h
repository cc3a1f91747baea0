#pragma once

#include "Controllers/Base/KNBaseTableViewController.h"
#include "Service/KNIdentityService.h"

/// Lists the account's identities, and opens the tab bar with the one that is chosen.
class KNIdentitySelectController : public KNBaseTableViewController<KNIdentityInfo> {
public:
    using ListCompletion = std::function<void(bool more, const QList<KNIdentityInfo> &identities)>;

    /// Shows its own alerts, and does not complete when the request fails. `stranded` runs when there turns out to
    /// be nothing to select: from the alert's button where one shows.
    static void getShortIdentityList(const QString &userName, const QString &token, ListCompletion completion,
                                     const std::function<void()> &stranded = {});
    static constexpr auto recordDefaultIdentityInfo = KNIdentityService::selectIdentity;

    /// While set, a stored identity is selected again without a list.
    bool isAutoSelect = true;
    /// Opened to change identity: there is no way back, so a dead end leads to the start view.
    bool inParam_isChangingIdentity = false;

    TableCell *cellForRow(IndexPath path) override;
    int heightForRow(IndexPath) override { return Theme::conversationRowHeight; }
    int heightForHeader(int) override { return Theme::sectionGap; }
    void didSelectRow(IndexPath path) override { select(rowAt(path).identityId); }

protected:
    void viewDidLoad() override;

private:
    void select(const QString &identityId);
    void goToMainNavigation(bool success);
    void leaveIfStranded();

    bool selecting_ = false;
};
