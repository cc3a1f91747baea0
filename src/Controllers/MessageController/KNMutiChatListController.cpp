/*
 * Fills the table with the group service's rooms, read once when the view loads, and opens the
 * chat of the row that is clicked.
 */
#include "Controllers/MessageController/KNMutiChatListController.h"

#include "Controllers/MessageController/KNMutiChatController.h"

void KNMutiChatListController::viewDidLoad()
{
    KNBaseTableViewController::viewDidLoad();
    setTitle("群聊");
    dataSource = {KNMutiChatGroupService::sharedInstance().getAllGroups()};
}

TableCell *KNMutiChatListController::cellForRow(IndexPath path)
{
    TableCell *cell = KNBaseTableViewController::cellForRow(path);
    cell->textLabel()->setText(rowAt(path).name);
    cell->imageView()->setImage(rowAt(path).headPhoto);
    return cell;
}

void KNMutiChatListController::didSelectRow(IndexPath path)
{
    // The draft only describes the conversation by name, type and room code. The chat receives
    // what getMessageGroup returns for it, not the draft itself.
    const KNMessageGroup draft{
        .name = rowAt(path).name, .type = XMPP_TYPE_GROUPCHAT, .baseInfoId = rowAt(path).roomCode};
    performSegue("toGroupChatFromGroupChatListNavigation", [&](const Segue &segue) {
        segue.destinationAs<KNMutiChatController>()->messageGroup =
            KNMessageGroupService::sharedInstance().getMessageGroup(draft);
    });
}
