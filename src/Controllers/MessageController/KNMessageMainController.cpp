/*
 * Lists the conversations in the order of their last messages and starts the chat connection.
 * Loading replaces the stream client, then connects at once if a message cursor is stored;
 * otherwise the history is fetched first, and the connection follows whether or not that succeeds.
 * Each appearance reads all rows from the store and registers for messages, after which
 * didReceiveMessage updates the list one conversation at a time.
 */
#include "Controllers/MessageController/KNMessageMainController.h"

#include "Common/Time.h"
#include "Controllers/AppDelegate.h"
#include "Controllers/MessageController/ConversationCell.h"
#include "Controllers/MessageController/KNBaseMessageController.h"
#include "Service/KNContactService.h"
#include "Service/KNLastUpdateInfoService.h"
#include "Service/KNXMPPStreamDelegate.h"
#include "Service/TokenHosts.h"

namespace {

KNXMPPStreamDelegate &chatClient()
{
    // Needs the client that viewDidLoad puts in place, so nothing may call this earlier.
    return *AppDelegate::sharedInstance().streamDelegate;
}

} // namespace

void KNMessageMainController::viewDidLoad()
{
    KNBaseTableViewController::viewDidLoad();
    setTitle("消息");
    // The list has a single section, which must exist before anything touches dataSource[0].
    dataSource.resize(1);
    AppDelegate::sharedInstance().replaceStreamDelegate();
    tableView()->setRefreshAction([this] { refreshTableView(); });
    if (KNLastUpdateInfoService::sharedInstance().getLastUpdateInfo(LUI_MSG_CURSOR))
        connectChat();
    else
        tableView()->startRefreshing();
}

void KNMessageMainController::viewWillAppear()
{
    chatClient().inbox.addReceiver(this);
    showConversations(false);
}

void KNMessageMainController::viewDidClose()
{
    chatClient().inbox.removeReceiver(this);
}

void KNMessageMainController::refreshTableView()
{
    messageService.getHistoryMessages(guarded(this, [this](bool success, const QList<KNMessage> &messages) {
        // A failed or empty fetch leaves the rows as they are. After a fetch that brought
        // messages, conversations without a last message are listed too, until the screen next
        // appears.
        if (success && !messages.isEmpty())
            showConversations(true);
        connectChat();
        tableView()->stopRefreshing();
    }));
}

void KNMessageMainController::showConversations(bool withEmptyOnes)
{
    dataSource[0] = messageGroupService.getAllMessageGroups();
    if (!withEmptyOnes)
        dataSource[0].removeIf([](const KNMessageGroup &each) { return each.lastMsgId.isEmpty(); });
    tableView()->reloadData();
}

void KNMessageMainController::connectChat()
{
    // A fetch may end just after a logout.
    if (!isClosed())
        chatClient().connect();
}

void KNMessageMainController::didReceiveMessage(const KNMessage &message, const KNMessageGroup &conversation)
{
    const int row = rowOf(conversation);
    // A message sent before the conversation's last one changes only its unread count: the row stays where the
    // stored order puts it.
    const bool isLast = conversation.lastMsgId == message.msgId;
    if (row >= 0 && !isLast) {
        dataSource[0][row] = conversation;
        tableView()->reloadRow({0, row});
        return;
    }
    // Taken out before the search, so that the row's old time cannot affect its new place.
    if (row >= 0)
        dataSource[0].removeAt(row);
    // A new message goes to the top, above those of the same time. One that waited for its sender to be looked up
    // while newer ones were filed goes below them, where the stored order by the time of each last message puts it.
    KNMessageGroup updated = conversation;
    // Only a conversation that is not listed yet gets here with an older message; its own stored
    // time then decides.
    const qint64 time = isLast ? timeMillisFromTimeString(message.createTime) : conversation.updateTime.toLongLong();
    updated.updateTime = QString::number(time);
    QList<KNMessageGroup> &rows = dataSource[0];
    const auto notNewer = [time](const KNMessageGroup &each) { return each.updateTime.toLongLong() <= time; };
    // Finds the first row that is not newer. With rows at 900, 700 and 500, a time of 700 goes to
    // index 1, above its equal, and 400 goes to the end at index 3.
    const int to = int(std::ranges::find_if(rows, notNewer) - rows.begin());
    rows.insert(to, updated);
    if (row >= 0)
        tableView()->moveRow({0, row}, {0, to});
    else
        tableView()->reloadData();
}

int KNMessageMainController::rowOf(const KNMessageGroup &conversation) const
{
    const QList<KNMessageGroup> &rows = dataSource[0];
    // Compared by id alone, since the other fields change with each message.
    const auto found = std::ranges::find(rows, conversation.id, &KNMessageGroup::id);
    return found == rows.end() ? -1 : int(found - rows.begin());
}

TableCell *KNMessageMainController::cellForRow(IndexPath path)
{
    auto *cell = tableView()->dequeue<ConversationCell>("reuseTableCell");
    renderMessageGroupCell(*cell, rowAt(path));
    return cell;
}

void KNMessageMainController::renderMessageGroupCell(ConversationCell &cell, const KNMessageGroup &conversation)
{
    cell.configWithConversation(conversation, messageService.getMessage(conversation.lastMsgId));
    const Image head = conversation.headPhoto ? conversation.headPhoto : KNContact::defaultHeadPhoto();
    // A picture is fetched only for a single chat that still shows the default head, and only with
    // an access token, because the address is built with it.
    const bool downloads = conversation.type == XMPP_TYPE_CHAT && !conversation.headPhotoUrl.isEmpty() &&
                           head.name() == KNContact::defaultHeadPhoto().name() &&
                           !KNBaseService::accessToken().isEmpty();
    // The download may end after the screen is gone. The callback therefore holds its own copy of
    // the conversation and a QPointer, and reaches the services through sharedInstance() instead
    // of this object's members.
    const auto store = [conversation, screen = QPointer(this)](const Image &image) {
        if (!image)
            return;
        KNMessageGroupService::sharedInstance().updateHeadPhoto(*conversation.id, image);
        if (KNContactService &contacts = KNContactService::sharedInstance();
            contacts.getContact(conversation.baseInfoId))
            contacts.updateHeadPhoto(conversation.baseInfoId, image);
        // Otherwise the picture would be written again each time the row is drawn.
        if (const int row = screen ? screen->rowOf(conversation) : -1; row >= 0)
            screen->dataSource[0][row].headPhoto = image;
    };
    cell.imageView()->loadToStore(downloads ? pictureUrlWithToken(conversation.headPhotoUrl) : QString(), head, store);
}

void KNMessageMainController::didSelectRow(IndexPath path)
{
    const KNMessageGroup conversation = rowAt(path);
    performSegue(
        conversation.type == XMPP_TYPE_HEADLINE    ? "toAppMessageDetailNavigation"
        : conversation.type == XMPP_TYPE_GROUPCHAT ? "toMutiChatFromMessageMainNavigation"
                                                   : "toChatFromMessageMainNavigation",
        [&](const Segue &segue) { segue.destinationAs<KNBaseMessageController>()->messageGroup = conversation; });
}
