/*
 * Sends what the user types and keeps the listed rows in step with the stored send state. A
 * message is stored first, then listed, then handed to the stream client; reloadTableCell later
 * copies the stored version back into its row. Both meet in cellIndexOfMessage, which maps a
 * message id to its row and is rebuilt each time the screen appears.
 */
#include "Controllers/MessageController/KNChatController.h"

#include "Common/Time.h"
#include "Controllers/AppDelegate.h"
#include "Controllers/MessageController/ChatInputBar.h"
#include "Service/KNProfileService.h"
#include "Service/KNXMPPStreamDelegate.h"
#include "Ui/Alert.h"

QWidget *KNChatController::inputAccessoryView()
{
    toolBar = new ChatInputBar([this] { sendAction(); });
    return toolBar;
}

void KNChatController::viewWillAppear()
{
    KNBaseMessageController::viewWillAppear();
    cellIndexOfMessage.clear();
    for (int row = 0; row < messages().size(); ++row) {
        const KNMessage &message = rowAt({0, row});
        if (message.incoming == MESSAGE_OUTGOING && message.successSend != SEND_STATE_OK)
            cellIndexOfMessage.insert(message.msgId, row);
    }
}

void KNChatController::viewDidAppear()
{
    if (!Window::current().topOverlay())
        toolBar->textView->setFocus();
}

void KNChatController::sendAction()
{
    const KNProfile profile = KNProfileService::sharedInstance().getProfile();
    const auto &client = AppDelegate::sharedInstance().streamDelegate;
    // A set openConversationId() also proves that messageGroup and its id exist, which the
    // dereferences below rely on. On this return the typed text stays.
    if (profile.identityId.isEmpty() || !client || !openConversationId())
        return;
    const KNMessage message{.msgId = KNXMPPStreamDelegate::generateUUID(),
                            .senderName = profile.name,
                            .receiver = messageGroup->baseInfoId,
                            .createTime = currentTimeString(),
                            .sender = profile.identityId,
                            .content = toolBar->textView->text(),
                            .groupId = *messageGroup->id,
                            .srcType = chatType(),
                            .incoming = MESSAGE_OUTGOING};
    // Before the alerts, so that they give the focus back to the text.
    toolBar->textView->setFocus();
    // What is not stored would be gone once the chat is reopened, so it is not sent either; the text stays.
    if (!messageService.saveAsLastMessage(message)) {
        Alert::show("发送失败！", "消息未能保存，请稍后重试.");
        return;
    }
    // The size before the append is the new row's index: with 5 messages listed, it is row 5. The
    // entry is made before sending so that reloadTableCell can find the row.
    cellIndexOfMessage.insert(message.msgId, int(messages().size()));
    appendMessage(message);
    toolBar->textView->clear();
    client->sendMessage(message);
}

QList<PopMenu::Item> KNChatController::menuItems(const KNMessage &message)
{
    QList<PopMenu::Item> items = KNBaseMessageController::menuItems(message);
    const auto retrySendMessageAction = [this, message] {
        // The row is looked up when the item is chosen, as the list may have grown since the menu
        // was built. A message no longer listed gives size(), which reloadTableCell turns down by
        // its range or id check.
        const auto row = std::ranges::find(messages(), message.msgId, &KNMessage::msgId) - messages().begin();
        cellIndexOfMessage.insert(message.msgId, int(row));
        if (const auto &client = AppDelegate::sharedInstance().streamDelegate)
            client->sendMessage(message);
    };
    if (message.incoming == MESSAGE_OUTGOING)
        items.append({"重发", guarded(this, retrySendMessageAction)});
    return items;
}

void KNChatController::reloadTableCell(const QString &msgId)
{
    const int row = cellIndexOfMessage.value(msgId, -1);
    // A remembered row can be out of date; without the id comparison another message's row would
    // be overwritten.
    if (row < 0 || row >= messages().size() || rowAt({0, row}).msgId != msgId)
        return;
    const auto stored = messageService.getMessage(msgId);
    if (!stored)
        return;
    messages()[row] = *stored;
    tableView()->reloadRow({0, row});
    selectRow(row);
    if (row == messages().size() - 1)
        tableView()->scrollToBottom();
    else
        tableView()->scrollToRow({0, row}, TableView::Position::Bottom);
}
