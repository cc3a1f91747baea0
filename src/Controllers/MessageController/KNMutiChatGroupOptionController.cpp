/*
 * Builds one switch row for each stored room. Flipping a switch loads that room again by its code,
 * writes its setInfo flag and saves it.
 */
#include "Controllers/MessageController/KNMutiChatGroupOptionController.h"

#include "Service/KNMutiChatGroupService.h"

void KNMutiChatGroupOptionController::viewDidLoad()
{
    setTitle("群消息设置");
    addSection();
    KNMutiChatGroupService &rooms = KNMutiChatGroupService::sharedInstance();
    for (const KNMutiChatGroup &listed : rooms.getAllGroups()) {
        const auto switchValueChange = [&rooms, code = listed.roomCode](bool on) {
            // Read afresh: the server may have renamed or removed the room since.
            if (auto room = rooms.getGroup(code)) {
                room->setInfo = on ? "0" : "1";
                rooms.saveGroup(*room);
            }
        };
        // An empty setInfo counts as on, just like "0"; any other value shows as off.
        addSwitchRow(listed.name, switchValueChange)->setOn(listed.setInfo.isEmpty() || listed.setInfo == u"0");
    }
}
