/*
 * Lists the contacts of one group by initial letter, below four fixed sections. Loading,
 * refreshing, reappearing and changing the group all go through loadContactDatas, and its reply
 * filters by the chosen group and rebuilds dataSource, in which one entry is one table section. A
 * timer copies the tab's badge count to the first fixed row. The group bar is a single cell kept
 * for the life of the screen, so its selection outlasts reloads.
 */
#include "Controllers/ContactController/KNContactMainController.h"

#include "Controllers/ContactController/ContactCell.h"
#include "Controllers/ContactController/ContactGroupSegmentedViewCell.h"
#include "Controllers/ContactController/KNContactDetailController.h"
#include "Controllers/ContactController/KNFindNewFriendController.h"
#include "Controllers/MainController/KNTabBarViewController.h"
#include "Platform/Defaults.h"
#include "Platform/Log.h"
#include "Service/KNContactService.h"
#include "Service/KNLastUpdateInfoService.h"
#include "Ui/Alert.h"

namespace {

const QString TAG = QStringLiteral("KNContactMainController");
constexpr int badgeCheckMillis = 3000, footerHeight = 50;

QList<SegmentTitleProvider> groupsOf(const QString &identityType)
{
    if (identityType == IDENTITY_TYPE_SCHOOL_ADMIN)
        return {"好友", "教师"};
    if (identityType == IDENTITY_TYPE_TEACHER)
        return {"好友", "同事", "家长"};
    if (identityType == IDENTITY_TYPE_PARENT)
        return {"好友", "教师", "家长"};
    return {"好友"};
}

// Goes by the titles that groupsOf gives, so the two have to change together. Teachers and
// colleagues share "1", as would any title not named here.
QString groupTypeOf(const QString &title)
{
    return title == u"好友" ? "0" : title == u"家长" ? "2" : "1";
}

} // namespace

void KNContactMainController::viewDidLoad()
{
    KNBaseSearchTableViewController::viewDidLoad();
    setTitle("通讯录");
    auto *footer = new QWidget;
    footer->resize(width(), footerHeight);
    tableView()->setFooterView(footer);

    groupCell_ = new ContactGroupSegmentedViewCell;
    groupCell_->setParent(this);
    groupCell_->hide();
    groupCell_->segmentedView->setSegments(groupsOf(Defaults::textOrEmpty(UD_IDENTITY_TYPE)));
    groupCell_->segmentedView->onValueChanged = [this] { didChangeSelectedIndex(); };

    KNLastUpdateInfoService &stamps = KNLastUpdateInfoService::sharedInstance();
    tableView()->setRefreshAction([this] { loadContactDatas(true); });
    // With a stamp from an earlier update the list is loaded without force; without one, the first
    // load starts as a visible refresh.
    if (stamps.getLastUpdateInfo(LUI_CONTACT_LAST_UPDATE_TIME))
        loadContactDatas(false);
    else
        tableView()->startRefreshing();
    stamps.touch(LUI_CONTACT_LAST_APPEAR_TIME);

    checkShowBadgeTip();
    timer.start(badgeCheckMillis, [this] { checkShowBadgeTip(); });
}

void KNContactMainController::viewDidAppear()
{
    KNLastUpdateInfoService &stamps = KNLastUpdateInfoService::sharedInstance();
    if (!stamps.getLastUpdateInfo(LUI_CONTACT_LAST_APPEAR_TIME))
        return;
    const bool expired = stamps.isStale(LUI_CONTACT_LAST_APPEAR_TIME, TWELVE_HOURS);
    // Coming back after an hour loads without force, after more than twelve hours with it. The
    // stamp is renewed only in the second case, so short visits do not put off the next forced
    // load.
    loadContactDatas(expired);
    if (expired)
        stamps.touch(LUI_CONTACT_LAST_APPEAR_TIME);
}

void KNContactMainController::close(const Segue &segue)
{
    if (!segue.sourceAs<KNFindNewFriendController>())
        return;
    loadContactDatas(true);
    if (auto *tabs = dynamic_cast<KNTabBarViewController *>(tabBarController()))
        tabs->checkPartlyFirend();
}

void KNContactMainController::loadContactDatas(bool force)
{
    if (dataSource.isEmpty())
        addTopRowDatas();
    tableView()->reloadData();
    // Counted before the call, so that a reply finds its own load included.
    ++loadsUnderWay_;
    KNContactService::sharedInstance().loadContacts(
        force, guarded(this, [this](bool, const QList<ContactPtr> &contacts) { onContactsLoaded(contacts); }));
}

void KNContactMainController::onContactsLoaded(QList<ContactPtr> contacts)
{
    // Filters by the group chosen now, not the one chosen when the load began, so a late reply
    // cannot bring back the previous group.
    contacts.removeIf([this](const ContactPtr &each) { return each->contactIdentityType != currShowContactGroupType; });
    lastShowContactGroupType = currShowContactGroupType;
    groupContactsByIndexTitle(contacts);
    // The rebuilt fixed rows start with a zero badge, so the count is put back before the reload.
    checkShowBadgeTip();
    tableView()->reloadData();
    // A load from the store may overtake a fetch, whose spinner goes on.
    if (--loadsUnderWay_ == 0)
        tableView()->stopRefreshing();
}

// The order matters, as the sections are addressed by position. The last entry only holds the
// place of the group bar, for which cellForRow returns groupCell_.
void KNContactMainController::addTopRowDatas()
{
    const auto add = [this](const char *name, const char *image) {
        const auto entry = std::make_shared<KNContact>();
        entry->contactName = name;
        entry->headPhoto = Image::named(image);
        dataSource << QList{entry};
    };
    add("新朋友", "contact_icon_xpy");
    add("师生圈", "contact_icon_ssq");
    add("群聊", "contact_icon_qun");
    add("通讯录分组", "contact_icon_qun");
}

void KNContactMainController::groupContactsByIndexTitle(const QList<ContactPtr> &contacts)
{
    constexpr QStringView keys = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ#";
    std::array<QList<ContactPtr>, keys.size()> buckets;
    for (const ContactPtr &contact : contacts) {
        // "B" goes to bucket 1. The length is tested because indexOf would find an empty title, or
        // "AB", at 0 and file it under A; these and unknown characters go to the last bucket, "#".
        const qsizetype key = contact->indexTitle.size() == 1 ? keys.indexOf(contact->indexTitle) : -1;
        (key < 0 ? buckets.back() : buckets[size_t(key)]) << contact;
    }
    dataSource.clear();
    indexTitles.clear();
    addTopRowDatas();
    for (qsizetype key = 0; const QList<ContactPtr> &bucket : buckets) {
        if (!bucket.isEmpty()) {
            // Only filled buckets get a title, and the fixed sections get none, so title 0 belongs
            // to section 4.
            indexTitles << keys[key];
            dataSource << bucket;
        }
        ++key;
    }
}

void KNContactMainController::checkShowBadgeTip()
{
    const TabBarController *tabs = tabBarController();
    if (!tabs || dataSource.isEmpty())
        return;
    const QString badge = tabs->tabBar()->items().value(KNTabBarViewController::Contacts).badgeValue;
    const qint64 count = parseInteger(badge).value_or(0);
    // The timer comes by every three seconds, so the table is reloaded only when the count has
    // changed. A missing or non-numeric badge counts as 0.
    if (std::exchange(rowAt({NewFriends, 0})->badge, count) != count)
        tableView()->reloadData();
}

void KNContactMainController::didChangeSelectedIndex()
{
    const SegmentedView &bar = *groupCell_->segmentedView;
    const QString title = bar.segments()[bar.selectedIndex()].segmentTitle;
    currShowContactGroupType = groupTypeOf(title);
    // Compared with the group last listed, so choosing the one already shown loads nothing.
    if (currShowContactGroupType != lastShowContactGroupType)
        loadContactDatas(false);
    Log::write(TAG, "选择通讯录分组:" + title);
}

TableCell *KNContactMainController::cellForRow(IndexPath path)
{
    if (path.section == GroupBar)
        return groupCell_;
    auto *cell = tableView()->dequeue<ContactCell>("reuseTableCell");
    cell->configWithContact(rowAt(path));
    return cell;
}

int KNContactMainController::heightForRow(IndexPath path)
{
    return path.section == GroupBar ? Theme::rowHeight : Theme::headRowHeight;
}

void KNContactMainController::didSelectRow(IndexPath path)
{
    switch (path.section) {
    case NewFriends:
        return performSegue("toKNFindNewFriendController");
    case Circle:
        if (Defaults::textOrEmpty(UD_IDENTITY_TYPE) == IDENTITY_TYPE_REGISTERED_USER)
            Alert::show({}, "加入所在学校，才可以浏览更多精彩哦。", Alert::Style::Plain, "知道了");
        else
            performSegue("toSSQMain");
        return;
    case GroupChats:
        return performSegue("toGroupChatList");
    case GroupBar:
        return;
    default:
        // Passing the identity id alone makes the card open as that of a contact, not of a search
        // result or request.
        performSegue("toContactDetailNavigation", [&](const Segue &segue) {
            segue.destinationAs<KNContactDetailController>()->indentityId = rowAt(path)->contactIdentityId;
        });
    }
}
