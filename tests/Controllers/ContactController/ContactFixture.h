#pragma once

#include "sandbox/ContactDesk.h"
#include "support/TestApp.h"

/// The teacher, signed in. 2141 to 2143 ask to be her friends; 2144 wants a message, 2145 admits anyone and 2146
/// nobody.
class ContactFixture : public testing::Test {
protected:
    ContactFixture() { app.signIn(); }

    QString nameOf(const QString &id) { return app.school.nameOf(id); }
    sandbox::ContactDesk &desk() { return app.school.desk<sandbox::ContactDesk>(); }
    void release(const QString &pathPiece)
    {
        server.release(pathPiece);
        app.settle();
    }
    void openFindFriend()
    {
        app.tap("通讯录");
        app.tap("新朋友");
    }
    void search(const QString &number)
    {
        app.fill("请输入手机号码查找联系人", number);
        app.press(Qt::Key_Return);
    }

    TestApp app;
    sandbox::Server &server = app.server;
};
