#include "Controllers/ContactController/KNFindNewFriendController.h"

#include "Controllers/ContactController/FriendAlerts.h"
#include "Controllers/ContactController/KNContactDetailController.h"
#include "Platform/Log.h"
#include "Service/TokenHosts.h"

namespace {

const QString TAG = QStringLiteral("KNFindNewFriendController");
constexpr int rowHeight = 45;

bool isMobileNumber(const QString &text)
{
    return text.size() == 11 && parseInteger(text);
}

/// What stands after the name in place of buttons; empty while there is something to do.
QString relationText(const KNPartlyContact &person)
{
    static const QHash<QString, QString> ofFound = {
        {RELATION_REQUESTED, "(已请求)"}, {RELATION_FRIEND, "(我的好友)"}, {RELATION_SELF, "(我)"}};
    static const QHash<QString, QString> ofRequest = {{RELATION_ACCEPTED, "(已接受)"}, {RELATION_REJECTED, "(已拒绝)"}};
    return (person.requestDirection == FRIEND_OPTION_0 ? ofFound : ofRequest).value(person.relationStatus);
}

} // namespace

void KNFindNewFriendController::viewDidLoad()
{
    KNBaseSearchTableViewController::viewDidLoad();
    setTitle("新朋友");
    // The ordinary back button would not tell the contacts tab to reload.
    Button *back = Button::barItem("返回", [this] { performSegue("closeUnwind"); });
    back->setImage(Image::named("nav_back"));
    navigationBar()->setLeftItems({back});

    searchBar = createSearchBar();
    searchBar->field()->setPlaceholderText("请输入手机号码查找联系人");
    searchBar->field()->setAccessibleName(searchBar->field()->placeholderText());
    searchBar->onSearch = [this] { searchButtonClicked(); };
    searchBar->onTextChanged = [this](const QString &text) { searchTextDidChange(text); };
    tableView()->setHeaderView(searchBar);
    tableView()->setBackground(Theme::white);
    tableView()->setRefreshAction([this] { loadPartlyContactDatas(); });
}

void KNFindNewFriendController::viewWillAppear()
{
    Log::write("viewWillAppear");
    // The card may have marked a request.
    tableView()->reloadData();
}

void KNFindNewFriendController::searchButtonClicked()
{
    endEditing();
    if (isMobileNumber(searchBar->text())) {
        keyword = searchBar->text();
        tableView()->startRefreshing();
    } else {
        Alert::show("请您输入手机号码进行查找.");
    }
}

void KNFindNewFriendController::searchTextDidChange(const QString &text)
{
    if (text.isEmpty() || isMobileNumber(text))
        keyword = text;
    if (text.isEmpty() && showsSearch()) {
        dataSource.first().clear();
        tableView()->reloadData();
    }
}

void KNFindNewFriendController::loadPartlyContactDatas()
{
    const int load = ++latestLoad_;
    if (keyword.isEmpty())
        return loadRequests({}, false);
    const auto searched = [=, this](bool success, const People &found) {
        if (load != latestLoad_)
            return;
        if (!success)
            FriendAlerts::showFailure();
        loadRequests(found, !success);
    };
    partlyContactService.searchContact(keyword, guarded(this, searched));
}

void KNFindNewFriendController::loadRequests(const std::optional<People> &found, bool searchFailed)
{
    const auto listed = [=, this, load = latestLoad_](bool success, const People &requests) {
        if (load != latestLoad_)
            return;
        if (success) {
            const bool searchBarShows = tableView()->contentOffset() < searchBar->height();
            // The field may have been emptied meanwhile.
            dataSource = found && !keyword.isEmpty() ? QList<People>{*found, requests} : QList<People>{requests};
            searchFailed_ = searchFailed;
            tableView()->reloadData();
            // Scrolled away, not inset: it can be scrolled back, and over a short list it stays.
            if (searchBarShows && (found || !requests.isEmpty()) && !searchBar->field()->hasFocus())
                tableView()->setContentOffset(searchBar->height());
        } else {
            Log::write(TAG, "loadPartlyContactDatas 拉取失败");
        }
        tableView()->stopRefreshing();
    };
    partlyContactService.getRequestList(guarded(this, listed));
}

QString KNFindNewFriendController::titleForHeader(int section)
{
    const int count = numberOfRows(section);
    if (!showsSearch() || section > 0)
        return count > 0 ? QString(" 您有%1个好友请求需要处理:").arg(count) : QString();
    if (count > 0)
        return QString(" 为您查找到%1个符合条件的联系人:").arg(count);
    return keyword.isEmpty() || searchFailed_ ? QString() : " 没有查找到任何联系人";
}

int KNFindNewFriendController::heightForRow(IndexPath)
{
    return rowHeight;
}

TableCell *KNFindNewFriendController::cellForRow(IndexPath path)
{
    const PartlyContactPtr &person = rowAt(path);
    const QString relation = relationText(*person);
    const QString type = person->contactTypeName.isEmpty() ? QString() : '[' + person->contactTypeName + ']';
    TableCell *cell = KNBaseSearchTableViewController::cellForRow(path);
    cell->textLabel()->setText(person->contactName + relation);
    cell->detailTextLabel()->setText(
        type + (person->requestDirection == FRIEND_OPTION_0 ? person->contactSign : person->readableMessage()));
    cell->imageView()->load(person->headPhotoUrl.isEmpty() ? QString() : pictureUrlWithToken(person->headPhotoUrl),
                            person->headPhoto);
    cell->setAccessoryView(relation.isEmpty() ? makeButtons(person) : nullptr);
    return cell;
}

QWidget *KNFindNewFriendController::makeButtons(const PartlyContactPtr &person)
{
    auto *buttons = new QWidget;
    const QString id = person->contactIdentityId;
    const auto add = [&](const char *title, const char *handler, int left, int width, Button::Action action) {
        auto *button = new Button(buttons, title, [=] {
            Log::write(TAG, handler + ("() called. Tag:" + id + " Name:" + person->contactName));
            action();
        });
        button->setAccessibleDescription(person->contactName);
        button->setFont(Theme::font(15));
        button->setGeometry(left, 0, width, rowHeight);
        buttons->resize(left + width, rowHeight);
        return button;
    };
    if (person->requestDirection == FRIEND_OPTION_0) {
        add("添加", "addButton_Click", 0, 60, [=, this] { openCard(person); });
    } else {
        add("接受", "acceptButton_Click", 0, 45, [=, this] { decide(id, DECISION_ACCEPT); });
        add("拒绝", "rejectButton_Click", 46, 45, [=, this] { decide(id, DECISION_REJECT); })->setTextColor(Theme::red);
    }
    return buttons;
}

void KNFindNewFriendController::openCard(const PartlyContactPtr &person)
{
    performSegue("toContactDetailNavigation",
                 [&](const Segue &segue) { segue.destinationAs<KNContactDetailController>()->partlyContact = person; });
}

void KNFindNewFriendController::decide(const QString &identityId, QLatin1String decision)
{
    if (partlyContactService.isDeciding(identityId))
        return;
    auto update = guarded(this, [this](bool success) {
        if (success)
            tableView()->startRefreshing();
    });
    // The user is told even after leaving the screen.
    partlyContactService.dealAddContact(identityId, decision, [=](bool success) mutable {
        update(success);
        success ? FriendAlerts::showDecided(decision) : FriendAlerts::showFailure();
    });
}
