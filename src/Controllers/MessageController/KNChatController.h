#pragma once

#include "Controllers/MessageController/KNBaseMessageController.h"

class ChatInputBar;

/// A conversation that the user writes in.
class KNChatController : public KNBaseMessageController {
public:
    void reloadTableCell(const QString &msgId) override;

protected:
    void viewWillAppear() override;
    void viewDidAppear() override;
    /// Reading back leaves the input bar its focus.
    void scrollViewDidScroll() override {}

    QString chatType() const override { return XMPP_TYPE_CHAT; }
    QString segueIdentifier() const override { return "toContactDetailFromChatNavigation"; }
    QWidget *inputAccessoryView() override;
    QList<PopMenu::Item> menuItems(const KNMessage &message) override;

private:
    void sendAction();

    ChatInputBar *toolBar = nullptr;
    /// The rows of the messages composed here, whose send state may still change.
    QHash<QString, int> cellIndexOfMessage;
};
