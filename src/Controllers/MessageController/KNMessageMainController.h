#pragma once

#include "Controllers/Base/KNBaseTableViewController.h"
#include "Service/ChatMessageDelegate.h"
#include "Service/KNMessageService.h"

class ConversationCell;

/// The messages tab: the conversations, the most recent first. It makes the chat client and has it connect.
class KNMessageMainController : public KNBaseTableViewController<KNMessageGroup>, public ChatMessageDelegate {
public:
    TableCell *cellForRow(IndexPath path) override;
    int heightForRow(IndexPath) override { return Theme::conversationRowHeight; }
    void didSelectRow(IndexPath path) override;

    void didReceiveMessage(const KNMessage &message, const KNMessageGroup &conversation) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidClose() override;

private:
    void refreshTableView();
    void showConversations(bool withEmptyOnes);
    void connectChat();
    void renderMessageGroupCell(ConversationCell &cell, const KNMessageGroup &conversation);
    /// -1 when the conversation is not listed.
    int rowOf(const KNMessageGroup &conversation) const;

    KNMessageGroupService &messageGroupService = KNMessageGroupService::sharedInstance();
    KNMessageService &messageService = KNMessageService::sharedInstance();
};
