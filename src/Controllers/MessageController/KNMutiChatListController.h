#pragma once

#include "Controllers/Base/KNBaseTableViewController.h"
#include "Model/KNMutiChatGroup.h"

/// The user's rooms; a click opens a room's chat.
class KNMutiChatListController : public KNBaseTableViewController<KNMutiChatGroup> {
public:
    TableCell *cellForRow(IndexPath path) override;
    int heightForRow(IndexPath) override { return Theme::headRowHeight; }
    void didSelectRow(IndexPath path) override;

protected:
    void viewDidLoad() override;
};
