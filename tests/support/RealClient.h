#pragma once

#include "sandbox/MessageDesk.h"
#include "support/TestRoot.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>

/// The `norved` program itself, on an X server of its own and in real time, against a school with chat. Clicks are the
/// X server's; a probe inside the program says what is where. Once the test has failed, nothing more is done.
class RealClient : public TestRoot {
public:
    RealClient();
    ~RealClient();

    sandbox::School school{{.directory = scratchPath("school")}};
    sandbox::MessageDesk &chat = school.desk<sandbox::MessageDesk>();

    /// Even as root, the program is bound by the permissions of its files.
    void launch();
    /// Closes the window; the program must end cleanly.
    void quit();
    void kill();
    qint64 processId() const { return client_.processId(); }
    /// Runs a second `norved` with the address, to its end.
    void openUrl(const QString &address);
    /// All that the program has written to its console, over every launch.
    QString console() const { return QString::fromUtf8(console_); }

    /// Launches, and goes through the walkthrough and the sign-in until the teacher is on the chat server.
    void startFirstRun();
    void awaitChat(const QString &identityId = sandbox::teacherId);

    bool canReach(const QString &text) { return ask("find", text).isArray(); }
    void tap(const QString &text);
    /// Clicks the field and enters the text as an input method would.
    void fill(const QString &field, const QString &text);
    void type(const QString &text);
    testing::AssertionResult shows(const QString &piece);
    void tapInPage(const QString &selector);
    testing::AssertionResult pageShows(const QString &piece);
    /// Breaks the connection to the chat server, without a word to either end.
    void cutChatConnection() { ask("cut", QString::number(chat.chatServer.port())); }

    /// `waitFor`, with more patience, and with none after a failure.
    static bool await(const std::function<bool()> &condition);

private:
    void start(QProcess &process, const QStringList &arguments, bool probed);
    QJsonValue ask(const QString &question, const QString &text = {});
    void click(const QString &what, const std::function<QJsonValue()> &locate);

    QProcess xServer_;
    QString display_;
    QProcess mouse_;
    QLocalServer probes_;
    std::unique_ptr<QLocalSocket> probe_;
    QByteArray console_;
    QProcess client_;
    int questions_ = 0;
};
