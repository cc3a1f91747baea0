#include "Controllers/MessageController/KNBaseMessageController.h"

#include "Controllers/AppController/KNAppViewController.h"
#include "Controllers/AppDelegate.h"
#include "Controllers/ContactController/KNContactDetailController.h"
#include "Controllers/MessageController/KNMessageBubbleNewsTableViewCell.h"
#include "Controllers/MessageController/KNMessageBubbleTableViewCell.h"
#include "Controllers/MessageController/MessageStyle.h"
#include "Service/KNContactService.h"
#include "Service/KNSettingService.h"
#include "Service/KNXMPPStreamDelegate.h"
#include "Service/TokenHosts.h"
#include "Ui/Panel.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// The brand's activity conversation is told by two rules, which stay as they are: the screen by its title, whichever
// screen it is, and a bubble by the category of its message, whichever conversation it is in.
const QString activityName = QStringLiteral("朔禾活动tmp");

/// The screen titled with the activity conversation's name shows the activity bar.
bool showsActivityBar(const QString &title)
{
    return title == activityName;
}

/// A bubble whose message is of the activity category opens the notice's page when tapped.
bool opensActivityPage(const KNMessage &message)
{
    return message.businessType == activityName;
}

constexpr int bottomBarHeight = 36, footerHeight = 8;

bool lacksPicture(const KNContact &contact)
{
    return !contact.headPhotoUrl.isEmpty() && contact.headPhoto.name() == KNContact::defaultHeadPhoto().name();
}

} // namespace

void KNBaseMessageController::viewDidLoad()
{
    KNBaseTableViewController::viewDidLoad();
    dataSource.resize(1);
    if (messageGroup)
        setTitle(messageGroup->name);
    tableView()->setEstimatedRowHeight(KNMessageBubbleNewsTableViewCell::estimatedHeight);
    tableView()->setSeparatorsVisible(false);
    tableView()->setBackground(Theme::white);
    auto *footer = new QWidget;
    footer->resize(width(), footerHeight);
    tableView()->setFooterView(footer);
    if (QWidget *bar = inputAccessoryView())
        setBottomView(bar);
}

QWidget *KNBaseMessageController::inputAccessoryView()
{
    if (!showsActivityBar(title()))
        return nullptr;
    auto *bar = new Panel(nullptr, MessageStyle::bar);
    bar->resize(width(), bottomBarHeight);
    const int half = width() / 2;
    (new Panel(bar, MessageStyle::barLine))->setGeometry(0, 0, width(), 1);
    (new Panel(bar, MessageStyle::barLine))->setGeometry(half, 0, 1, bottomBarHeight);
    const auto addButton = [&](int left, const QString &page, const QString &url) {
        auto *button = new Button(bar, page, [=, this] { openPage(page, url); });
        button->setFont(Theme::font(15));
        button->setGeometry(left, 2, half, bottomBarHeight - 2);
    };
    addButton(0, "全部活动", URL_ALL_ACTIVITY);
    addButton(half, "我的奖品", URL_EVENT_LOTTERY_LIST);
    return bar;
}

void KNBaseMessageController::viewWillAppear()
{
    if (const auto setting = KNSettingService::sharedInstance().getMessageWatchOption())
        notificationsOnly_ = setting->messageWatchOption != 0;
    if (const auto &client = AppDelegate::sharedInstance().streamDelegate)
        client->inbox.addReceiver(this);
    const auto id = openConversationId();
    if (!id)
        return;
    messages() = messageService.getMessagesOfGroup(*id);
    messages().removeIf([this](const KNMessage &message) { return !lists(message); });
    messageGroupService.clearUnread(*id);
    tableView()->reloadData();
    tableViewScrollToBottom();
}

void KNBaseMessageController::viewDidClose()
{
    if (const auto &client = AppDelegate::sharedInstance().streamDelegate)
        client->inbox.removeReceiver(this);
}

bool KNBaseMessageController::lists(const KNMessage &message) const
{
    return (message.srcType == XMPP_TYPE_CHAT) != notificationsOnly_ || chatType() != XMPP_TYPE_CHAT;
}

void KNBaseMessageController::didReceiveMessage(const KNMessage &message, const KNMessageGroup &conversation)
{
    if (conversation.id == openConversationId() && lists(message))
        appendMessage(message);
}

void KNBaseMessageController::appendMessage(const KNMessage &message)
{
    messages() << message;
    tableView()->insertRow({0, int(messages().size()) - 1});
    tableViewScrollToBottom();
}

void KNBaseMessageController::tableViewScrollToBottom()
{
    selectRow(int(messages().size()) - 1);
    tableView()->scrollToBottom();
}

void KNBaseMessageController::selectRow(int row)
{
    selectedRow_ = row;
    // Asking the table for a row's cell would lay it out, once for every message of a burst.
    for (BaseMessageBubbleTableViewCell *cell : std::as_const(bubbleCells_))
        cell->setSelected(tableView()->indexPathOf(cell) == IndexPath{0, row});
}

template <class Cell>
BaseMessageBubbleTableViewCell *KNBaseMessageController::dequeueBubbleCell(const QString &identifier)
{
    BaseMessageBubbleTableViewCell *cell = tableView()->dequeue<Cell>(identifier);
    if (bubbleCells_.contains(cell))
        return cell;
    bubbleCells_ << cell;
    const auto forRow = [this, cell](auto action) {
        return [=, this] {
            tableView()->layoutIfNeeded();
            if (const auto path = tableView()->indexPathOf(cell))
                action(path->row, KNMessage(rowAt(*path)));
        };
    };
    BubbleView *bubble = cell->bubbleImageView;
    onTap(cell->headPhotoImageView, forRow([this](int, const KNMessage &message) { cantactShowAction(message); }));
    onTap(bubble, forRow([this](int, const KNMessage &message) {
              if (opensActivityPage(message))
                  newsShowAction(message);
          }));
    const auto showMenu = forRow([this, bubble](int row, const KNMessage &) { messageShowMenuAction(row, bubble); });
    onDoubleTap(bubble, showMenu);
    onLongPress(bubble, showMenu);
    return cell;
}

TableCell *KNBaseMessageController::cellForRow(IndexPath path)
{
    const KNMessage &message = rowAt(path);
    if (message.msgType == MSG_TYPE_PLATFORM) {
        auto *card = tableView()->dequeue<KNMessageBubbleNewsTableViewCell>("reuseNewsTableCell");
        card->configWithMessage(message);
        return card;
    }
    auto *cell = message.msgType == MSG_TYPE_PICTURE
                     ? dequeueBubbleCell<ImageMessageBubbleTableViewCell>("reuseImageTableCell")
                     : dequeueBubbleCell<TextMessageBubbleTableViewCell>("reuseTextTableCell");
    cell->configWithMessage(message);
    cell->setSelected(path.row == selectedRow_);
    cell->bubbleImageView->setCursor(opensActivityPage(message) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    showSender(cell, message);
    return cell;
}

void KNBaseMessageController::showSender(BaseMessageBubbleTableViewCell *cell, const KNMessage &message)
{
    ImageView *view = cell->headPhotoImageView;
    const QString sender = message.sender, shown = message.msgId + '\n' + sender;
    shownMessages_[view] = shown;
    if (sender.isEmpty())
        return;
    // A message that was filed before its writer could be looked up carries the id in place of the name.
    const bool namedById = message.senderName == sender;
    const auto show = [this, cell, view, sender, shown, namedById](bool found, const ContactPtr &contact) {
        if (!found || shownMessages_[view] != shown)
            return;
        if (namedById && !contact->contactName.isEmpty())
            cell->showSenderName(contact->contactName);
        const QString url = lacksPicture(*contact) ? pictureUrlWithToken(contact->headPhotoUrl) : QString();
        view->loadToStore(url, contact->headPhoto, [sender](const Image &image) {
            // Every row of that sender is waiting for the same picture; the first one stores it.
            KNContactService &contacts = KNContactService::sharedInstance();
            if (const ContactPtr stored = contacts.getContact(sender); image && stored && lacksPicture(*stored))
                contacts.updateHeadPhoto(sender, image);
        });
    };
    KNContactService::sharedInstance().getContactDetail(sender, CONTACT_TYPE_1, false, guarded(this, show));
}

int KNBaseMessageController::heightForRow(IndexPath path)
{
    const KNMessage &message = rowAt(path);
    if (message.msgType == MSG_TYPE_PICTURE)
        return ImageMessageBubbleTableViewCell::heightForMessage(message);
    if (message.msgType != MSG_TYPE_PLATFORM)
        return TextMessageBubbleTableViewCell::heightForMessage(message);
    if (!measuringCell_) {
        measuringCell_ = new KNMessageBubbleNewsTableViewCell;
        measuringCell_->setParent(this);
        measuringCell_->hide();
    }
    int &height = rowHeightCache_[message.msgId];
    if (height == 0)
        height = measuringCell_->heightForMessage(message);
    return height;
}

void KNBaseMessageController::didSelectRow(IndexPath path)
{
    if (const KNMessage message = rowAt(path); message.msgType == MSG_TYPE_PLATFORM)
        newsShowAction(message);
}

void KNBaseMessageController::cantactShowAction(const KNMessage &message)
{
    if (message.sender == message.receiver)
        return;
    performSegue(segueIdentifier(), [&](const Segue &segue) {
        segue.destinationAs<KNContactDetailController>()->indentityId = message.sender;
    });
}

void KNBaseMessageController::newsShowAction(const KNMessage &message)
{
    const Json link = Json::parse(message.linkAddr.toUtf8());
    if (link.isValid())
        openPage(message.businessType, link[link["2"].text().isEmpty() ? "1" : "2"].text());
}

void KNBaseMessageController::openPage(const QString &title, const QString &url)
{
    setBackButtonTitle({});
    performSegue("toAppView", [&](const Segue &segue) {
        segue.destinationAs<KNAppViewController>()->appInfo = {.url = url, .name = title};
    });
}

void KNBaseMessageController::messageShowMenuAction(int row, const QWidget *bubble)
{
    selectRow(row);
    const PopMenu *menu = PopMenu::show(bubble, menuItems(rowAt({0, row})), Qt::Horizontal);
    connect(menu, &QObject::destroyed, this, [this] { selectRow(-1); });
}

QList<PopMenu::Item> KNBaseMessageController::menuItems(const KNMessage &message)
{
    return {{"复制", [content = message.content] { QGuiApplication::clipboard()->setText(content); }}};
}
