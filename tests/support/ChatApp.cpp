#include "support/ChatApp.h"

#include "Platform/Clock.h"
#include "Service/KNBaseService.h"
#include "Service/KNXMPPStreamDelegate.h"

ChatApp::ChatApp(const std::function<void(TestApp &)> &prepare) : TestApp(prepare)
{
    EXPECT_TRUE(desk.startChat(true));
}

void ChatApp::goOnline()
{
    signIn();
    awaitChat();
}

void ChatApp::awaitChat()
{
    ASSERT_TRUE(waitFor([this] { return client().isAuthenticated() && desk.isOnline(KNBaseService::getDataOwner()); }))
        << "the client does not reach chat";
    sync();
}

void ChatApp::sync()
{
    // Each direction keeps its order, so an answered ping has flushed both. Three rounds see a stanza to the server,
    // its consequence back, and the receipt for that.
    for (int round = 0; round < 3; ++round) {
        settle();
        const QString id = "sync-" + QString::number(++pings_) + '.';
        desk.write(KNBaseService::getDataOwner(), "<iq type='get' id='" + id + "'><ping xmlns='urn:xmpp:ping'/></iq>");
        ASSERT_TRUE(waitFor([&] { return !sent(id).isEmpty(); })) << "the client does not answer";
    }
    settle();
}

void ChatApp::receive(const QList<sandbox::ChatMessage> &messages)
{
    desk.deliver(KNBaseService::getDataOwner(), messages);
    sync();
}

void ChatApp::say(const QString &text)
{
    fill("消息内容", text);
    tap("发送");
}

void ChatApp::pass(int seconds)
{
    Clock::sharedInstance().advance(seconds * 1000LL, [this] { client().isAuthenticated() ? sync() : settle(); });
}

QStringList ChatApp::sent(const QString &piece)
{
    return desk.heardFrom(KNBaseService::getDataOwner(), piece);
}
