/*
 * Adds a chat server to the test's client and the means to wait for it. `settle` alone does not
 * cover what crosses to the chat server, so `sync` alternates it with pings until the client has
 * nothing more to say.
 */
#include "support/ChatApp.h"

#include "Platform/Clock.h"
#include "Service/KNBaseService.h"
#include "Service/KNXMPPStreamDelegate.h"

ChatApp::ChatApp(sandbox::School::Options options, const std::function<void(TestApp &)> &prepare)
    : TestApp(std::move(options), prepare)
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
    // Both ends must agree: the client may hold itself signed in before the desk lists it as
    // online.
    ASSERT_TRUE(waitFor([this] { return client().isAuthenticated() && desk.isOnline(KNBaseService::getDataOwner()); }))
        << "the client does not reach chat";
    sync();
}

void ChatApp::sync()
{
    // Rounds until the client has sent nothing but its answer to the last one: the rest of what it sent has its
    // consequence back before the next ping.
    constexpr int mostRounds = 20;
    for (int round = 1;; ++round) {
        settle();
        const QJsonValue quiet = ping();
        ASSERT_TRUE(quiet.isBool()) << "the client does not answer";
        if (quiet.toBool())
            break;
        // Comes after the check for silence, so the twentieth ping may still succeed.
        ASSERT_LT(round, mostRounds) << "the client does not fall silent";
    }
    settle();
}

QJsonValue ChatApp::ping()
{
    const std::unique_ptr<QTcpSocket> call =
        desk.chatServer.send("sync", {{"identity", KNBaseService::getDataOwner()}});
    // A closed connection ends the wait too. `sync` then fails unless the answer is a boolean.
    waitFor([&] { return call->canReadLine() || call->state() != QAbstractSocket::ConnectedState; });
    return sandbox::ChatServer::answerOf(*call);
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
    // Signed out, the client would not answer a ping and `sync` would fail, so it only settles.
    Clock::sharedInstance().advance(seconds * 1000LL, [this] { client().isAuthenticated() ? sync() : settle(); });
}

QStringList ChatApp::sent(const QString &piece)
{
    return desk.heardFrom(KNBaseService::getDataOwner(), piece);
}
