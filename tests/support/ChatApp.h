#pragma once

#include "sandbox/MessageDesk.h"
#include "support/TestApp.h"

class KNXMPPStreamDelegate;

/// The client against a school whose chat server runs.
class ChatApp : public TestApp {
public:
    /// `prepare` runs before the chat server starts.
    explicit ChatApp(const std::function<void(TestApp &)> &prepare = {}) : ChatApp({}, prepare) {}
    explicit ChatApp(sandbox::School::Options options, const std::function<void(TestApp &)> &prepare = {});

    sandbox::MessageDesk &desk = school.desk<sandbox::MessageDesk>();

    KNXMPPStreamDelegate &client() const { return *delegate().streamDelegate; }
    /// Signs in as the teacher and waits for chat.
    void goOnline();
    /// Waits for the login, and for what the server sends after it.
    void awaitChat();
    /// Returns when all that client and server have sent each other so far has been dealt with.
    void sync();
    /// Has the server ping the client, and waits for the answer: true when the client had sent nothing else since its
    /// answer to the last ping; undefined when it does not answer.
    QJsonValue ping();
    /// Hands the messages to the selected identity, and syncs.
    void receive(const QList<sandbox::ChatMessage> &messages);
    /// Types into the open chat and presses its button.
    void say(const QString &text);
    /// Moves the clock on, letting the server answer after each timer.
    void pass(int seconds);
    /// What the selected identity has sent that holds `piece`.
    QStringList sent(const QString &piece);
};
