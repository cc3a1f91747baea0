#pragma once

#include "Controllers/Base/KNBaseTableViewController.h"
#include "Service/ChatMessageDelegate.h"
#include "Service/KNMessageService.h"
#include "Ui/PopMenu.h"

class BaseMessageBubbleTableViewCell;
class KNMessageBubbleNewsTableViewCell;

/// The messages of one conversation, oldest first. By itself it shows the notices of one category; the chat screens
/// build on it.
class KNBaseMessageController : public KNBaseTableViewController<KNMessage>, public ChatMessageDelegate {
public:
    /// Set before the screen loads.
    std::optional<KNMessageGroup> messageGroup;

    TableCell *cellForRow(IndexPath path) override;
    int heightForRow(IndexPath path) override;
    void didSelectRow(IndexPath path) override;

    std::optional<qint64> openConversationId() const override { return messageGroup ? messageGroup->id : std::nullopt; }
    void didReceiveMessage(const KNMessage &message, const KNMessageGroup &conversation) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidClose() override;

    virtual QString chatType() const { return XMPP_TYPE_HEADLINE; }
    /// The segue to a sender's contact card.
    virtual QString segueIdentifier() const { return "toContactDetailFromAppMessageNavigation"; }
    /// What goes below the list, if anything.
    virtual QWidget *inputAccessoryView();
    virtual QList<PopMenu::Item> menuItems(const KNMessage &message);

    QList<KNMessage> &messages() { return dataSource[0]; }
    void appendMessage(const KNMessage &message);
    /// Highlights that row's bubble in place of the one before; -1 for none.
    void selectRow(int row);

    KNMessageGroupService &messageGroupService = KNMessageGroupService::sharedInstance();
    KNMessageService &messageService = KNMessageService::sharedInstance();

private:
    template <class Cell>
    BaseMessageBubbleTableViewCell *dequeueBubbleCell(const QString &identifier);
    /// The writer's picture, and the stored name of one that the message names by id.
    void showSender(BaseMessageBubbleTableViewCell *cell, const KNMessage &message);
    bool lists(const KNMessage &message) const;
    void tableViewScrollToBottom();

    void cantactShowAction(const KNMessage &message);
    void newsShowAction(const KNMessage &message);
    void messageShowMenuAction(int row, const QWidget *bubble);
    void openPage(const QString &title, const QString &url);

    bool notificationsOnly_ = false;
    int selectedRow_ = -1;
    /// The heights of notices, by message id, and the cell that measures them.
    QHash<QString, int> rowHeightCache_;
    KNMessageBubbleNewsTableViewCell *measuringCell_ = nullptr;
    /// Each gets its gestures once, when it is first handed out.
    QList<BaseMessageBubbleTableViewCell *> bubbleCells_;
    /// Which message and writer each head view stands for now; a lookup may end after its cell was reused.
    QHash<const ImageView *, QString> shownMessages_;
};
