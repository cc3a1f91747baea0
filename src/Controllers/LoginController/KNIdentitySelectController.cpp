#include "Controllers/LoginController/KNIdentitySelectController.h"

#include "Controllers/AppDelegate.h"
#include "Controllers/Base/PlatformFailure.h"
#include "Platform/Defaults.h"
#include "Ui/Alert.h"

namespace {

void apologise(const QString &message, const std::function<void()> &then)
{
    Alert::show("非常抱歉！", message, Alert::Style::Plain, "OK", then);
}

} // namespace

void KNIdentitySelectController::getShortIdentityList(const QString &userName, const QString &token,
                                                      ListCompletion completion, const std::function<void()> &stranded)
{
    KNIdentityService::getShortIdentityList(
        userName, token, [=](const std::optional<KNIdentityService::Identities> &identities) {
            if (!identities)
                return apologise(platformFailureMessage("身份信息查询失败，请重新登录"), stranded);
            const QList<KNIdentityInfo> &list = identities->selectable;
            if (list.isEmpty() && !identities->hasRegisteredUser)
                apologise("您的身份信息丢失，请联系客服:4005550123", stranded);
            else if (list.isEmpty() && stranded)
                stranded();
            completion(list.size() > 1, list);
        });
}

void KNIdentitySelectController::viewDidLoad()
{
    setTitle("选择身份");
    navigationBar()->setHidesBackButton(inParam_isChangingIdentity);
    const std::function<void()> stranded = guarded(this, [this] { leaveIfStranded(); });
    const auto userName = Defaults::text(UD_USER_NAME), token = Defaults::text(UD_ACCESS_TOKEN);
    if (!userName || !token)
        return apologise("帐号信息丢失,无法帮您重连服务器,请重新登录.", stranded);
    if (const auto stored = Defaults::text(UD_IDENTITY_ID); stored && isAutoSelect)
        return select(*stored);

    const auto listed = [this](bool more, const QList<KNIdentityInfo> &identities) {
        if (more) {
            dataSource = {identities};
            tableView()->reloadData();
        } else if (!identities.isEmpty()) {
            select(identities.first().identityId);
        }
    };
    getShortIdentityList(*userName, *token, guarded(this, listed), stranded);
    KNBaseTableViewController::viewDidLoad();
}

TableCell *KNIdentitySelectController::cellForRow(IndexPath path)
{
    const KNIdentityInfo &identity = rowAt(path);
    TableCell *cell = KNBaseTableViewController::cellForRow(path);
    cell->textLabel()->setText(identity.name);
    cell->detailTextLabel()->setText(identity.identityTypeName + '-' + identity.orgName);
    cell->imageView()->setImage(Image::named(identity.identityType == IDENTITY_TYPE_TEACHER ? "identity_teach"
                                             : identity.identityType == IDENTITY_TYPE_SCHOOL_ADMIN
                                                 ? "identity_schadmin"
                                                 : "identity_parents"));
    cell->setAccessory(TableCell::Accessory::Disclosure);
    return cell;
}

void KNIdentitySelectController::select(const QString &identityId)
{
    if (!std::exchange(selecting_, true))
        recordDefaultIdentityInfo(identityId, guarded(this, [this](bool success) { goToMainNavigation(success); }));
}

void KNIdentitySelectController::goToMainNavigation(bool success)
{
    selecting_ = false;
    if (success) {
        if (AppDelegate::sharedInstance().signedIn())
            performSegue("toMainNavigation");
        return;
    }
    Alert::show("非常抱歉，身份信息查询失败，请重新登录！", {}, Alert::Style::Plain, "OK",
                guarded(this, [this] { leaveIfStranded(); }));
}

void KNIdentitySelectController::leaveIfStranded()
{
    if (inParam_isChangingIdentity && dataSource.isEmpty())
        AppDelegate::sharedInstance().resetRootToStartView();
}
