/*
 * Tours the contact lists, a contact's card, the search for a new friend and the person picker,
 * with a picture at each stage. The picker is opened directly with its parameters, while the other
 * screens are reached by taps.
 */
#include "Controllers/ContactController/KNPersonSelectController.h"
#include "support/TestApp.h"

TEST(Tour, Contacts)
{
    TestApp app;
    app.signIn();
    app.tap("通讯录");
    app.screenshot("contacts-friends");
    app.tap("同事");
    app.tap("L");
    app.screenshot("contacts-colleagues");
    app.tap("好友");
    app.tap("刘思琪");
    app.screenshot("contacts-card");
    app.tap("返回");

    app.tap("新朋友");
    app.fill("请输入手机号码查找联系人", "13800002144");
    // Goes to the search field, which filling it has left with the focus.
    app.press(Qt::Key_Return);
    app.screenshot("contacts-find-friend");
    app.tap("添加");
    app.fill("请输入验证信息", "您好，我是三年级二班的王老师");
    app.screenshot("contacts-card-add");
    app.tap("添加到通讯录");
    app.screenshot("contacts-request-sent");
    app.tap("OK");
    app.tap(app.school.nameOf("2141"));
    app.screenshot("contacts-card-request");
}

TEST(Tour, PersonPicker)
{
    TestApp app;
    app.signIn();
    app.open<KNPersonSelectController>([](auto &picker) { picker.inParam_idList = "1004"; });
    app.tap("校长室");
    app.screenshot("contacts-picker");
    // The label is matched with its count, so this works only while no pupil is chosen.
    app.tap("学生(0)");
    app.tap("三年级");
    app.tap("三年级二班");
    app.tap("选择三年级二班");
    app.screenshot("contacts-picker-pupils");
    app.tap("清空");
    app.screenshot("contacts-picker-clear");
}
