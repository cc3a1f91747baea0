/*
 * Runs the built program as a process of its own on a virtual X display and works it as a user
 * would. `launch` starts it with a plugin that connects back over a local socket, and `ask` sends
 * questions through that socket to find texts, type and read pages. Clicks take another way:
 * `click` learns a position from the probe and has `xdotool` press the mouse there. Nearly every
 * step polls through `await`, which gives up at once when the test has already failed. The
 * display, the mouse tool and the listening socket are made once and serve each later launch.
 */
#include "support/RealClient.h"

#include "Platform/Json.h"

#include <QCoreApplication>
#include <csignal>
#include <linux/capability.h>
#include <sys/prctl.h>

namespace {
constexpr int patienceMillis = 60'000;
}

RealClient::RealClient()
{
    // Ends the display server when the test program dies without running the destructor, as in a
    // crash.
    xServer_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // With `-displayfd 1` the server picks a free display and writes its number to standard
    // output, so a line `7` becomes `:7` below. `-noreset` keeps the server from resetting when
    // its last client leaves, as happens between two launches.
    xServer_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "800x800x24", "-nolisten", "tcp", "-noreset"});
    EXPECT_TRUE(await([this] { return xServer_.canReadLine(); })) << "Xvfb does not start";
    display_ = ':' + xServer_.readLine().trimmed();
    QObject::connect(&client_, &QProcess::readyRead, [this] { console_ += client_.readAll(); });
    mouse_.setEnvironment({"DISPLAY=" + display_});
    mouse_.start("xdotool", {"-"});
    probes_.listen(scratchPath("probe"));
    EXPECT_TRUE(chat.startChat());
}

RealClient::~RealClient()
{
    kill();
    for (QProcess *process : {&mouse_, &xServer_}) {
        process->terminate();
        process->waitForFinished();
    }
    // Logs the end of the client's output: with 100 line breaks it starts at index 40, and with
    // fewer than 60 the maximum keeps the start at 0.
    log << console().split('\n').mid(std::max<qsizetype>(0, console().count('\n') - 60));
}

bool RealClient::await(const std::function<bool()> &condition)
{
    // Also false without waiting after an earlier failure, so a broken test does not spend a
    // minute on each remaining step. Callers that add a failure of their own therefore check
    // `HasFailure` first.
    return !testing::Test::HasFailure() && waitFor(condition, patienceMillis);
}

void RealClient::start(QProcess &process, const QStringList &arguments, bool probed)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display_);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    // The program lacks the test programs' list of what the engines leak.
    environment.insert("ASAN_OPTIONS", "detect_leaks=0:new_delete_type_mismatch=0");
    if (probed) {
        environment.insert("QT_PLUGIN_PATH", QCoreApplication::applicationDirPath() + "/../lib/probe");
        environment.insert("QT_QPA_GENERIC_PLUGINS", "probe");
        environment.insert("NORVED_PROBE", probes_.fullServerName());
    }
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setChildProcessModifier([] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Applies from the exec that follows: even a client run as root then cannot pass over file
        // permissions, so files made read-only refuse it.
        prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE);
        // So that a limit on the size of files makes writes fail, as a full disk does.
        std::signal(SIGXFSZ, SIG_IGN);
    });
    process.start(QCoreApplication::applicationDirPath() + "/norved",
                  QStringList{"--config", school.writeSettings(), "--data-dir", Root::dataDirectory()} + arguments);
}

void RealClient::launch()
{
    start(client_, {}, true);
    ASSERT_TRUE(await([this] { return probes_.hasPendingConnections(); })) << "the client does not start";
    probe_.reset(probes_.nextPendingConnection());
}

void RealClient::quit()
{
    // The answer is not looked at, since the client may be gone before it can send one; the exit
    // below is what counts.
    ask("close");
    EXPECT_TRUE(await([this] { return client_.state() == QProcess::NotRunning; }));
    EXPECT_EQ(client_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client_.exitCode(), 0);
}

void RealClient::kill()
{
    client_.kill();
    client_.waitForFinished();
    // Without a probe the next `ask` fails at once instead of waiting for an answer.
    probe_.reset();
}

void RealClient::openUrl(const QString &address)
{
    QProcess second;
    // Uses the same settings and data directory as the running client but no probe, and must end
    // by itself with code 0.
    start(second, {address}, false);
    EXPECT_TRUE(await([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitCode(), 0);
}

QJsonValue RealClient::ask(const QString &question, const QString &text)
{
    if (!probe_ || probe_->state() != QLocalSocket::ConnectedState) {
        if (!testing::Test::HasFailure())
            ADD_FAILURE() << "the client has gone";
        return {};
    }
    // Each question is one line holding its number, its name and its text, and the answer repeats
    // the number. If question 7 timed out and its answer comes while 8 is awaited, the numbers
    // differ and it is passed over. Compact form matters, as a line break ends the message.
    probe_->write(QJsonDocument(QJsonArray{++questions_, question, text}).toJson(QJsonDocument::Compact) + '\n');
    QJsonArray answer;
    const auto answered = [&] {
        while (probe_->canReadLine())
            answer = QJsonDocument::fromJson(probe_->readLine()).array();
        return answer.at(0) == questions_ || probe_->state() != QLocalSocket::ConnectedState;
    };
    // A page that is being left may never answer.
    waitFor(answered, question == u"page" ? 3000 : patienceMillis);
    return answer.at(0) == questions_ ? answer.at(1) : QJsonValue();
}

void RealClient::click(const QString &what, const std::function<QJsonValue()> &locate)
{
    // Twice in one place, since the screen may still be moving.
    QJsonValue place;
    const auto standsStill = [&] {
        // Keeps the new place and compares it with the one before. Answers of null, [10, 20], [10,
        // 35] and [10, 35] succeed at the fourth, while an answer that is no array never does.
        const QJsonValue before = std::exchange(place, locate());
        return place.isArray() && place == before;
    };
    if (!await(standsStill)) {
        if (!testing::Test::HasFailure())
            ADD_FAILURE() << "cannot reach " << what.toStdString() << " among "
                          << ask("texts").toString().toStdString();
        return;
    }
    // Read before the press, so that a changed count proves that the click arrived and the next
    // step cannot overtake it.
    const QJsonValue clicksBefore = ask("clicks");
    mouse_.write(QString("mousemove %1 %2 mousedown 1 mouseup 1\n")
                     .arg(int(place[0].toDouble()))
                     .arg(int(place[1].toDouble()))
                     .toUtf8());
    EXPECT_TRUE(await([&] { return ask("clicks") != clicksBefore; })) << "the click does not arrive";
}

void RealClient::tap(const QString &text)
{
    click(text, [&] { return ask("find", text); });
}

// The script gives false until the page has counted 30 frames and the element exists, so `click`
// keeps asking. Then it gives the element's centre: with `corner` at [100, 50] and a box at 20, 30
// of 40 by 10, that is [140, 85]. Dumping the selector as JSON quotes it for the script.
void RealClient::tapInPage(const QString &selector)
{
    // The engine drops input that comes before a page's first frames.
    const QString script =
        "if (!window.framesDrawn) (function count() { window.framesDrawn = (window.framesDrawn || 0) + 1; if "
        "(framesDrawn < 30) requestAnimationFrame(count) })();"
        "const box = document.querySelector(" +
        Json(selector).dump() +
        ")?.getBoundingClientRect();"
        "framesDrawn >= 30 && box && [corner[0] + box.x + box.width / 2, corner[1] + box.y + box.height / 2]";
    click(selector, [&] { return ask("page", script); });
}

void RealClient::type(const QString &text)
{
    // After an earlier failure `await` is false at once, and the message about the focus would
    // mislead.
    if (!testing::Test::HasFailure()) {
        EXPECT_TRUE(await([&] { return ask("type", text).isBool(); })) << "nothing has the focus";
    }
}

void RealClient::fill(const QString &field, const QString &text)
{
    // The tap comes first because typed text goes to whatever has the focus.
    tap(field);
    type(text);
}

testing::AssertionResult RealClient::shows(const QString &piece)
{
    QString texts;
    // Each poll stores what it read, so the failure message can quote the last state of the
    // screen.
    if (await([&] { return (texts = ask("texts").toString()).contains(piece); }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the screen shows " << texts.toStdString();
}

testing::AssertionResult RealClient::pageShows(const QString &piece)
{
    QString text;
    if (await([&] { return (text = ask("page", "document.body?.innerText").toString()).contains(piece); }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the page shows " << text.toStdString();
}

void RealClient::startFirstRun()
{
    launch();
    tap("立即体验");
    fill("用户名", "teacher");
    fill("密码", "123456");
    tap("登录");
    tap("教师-" + sandbox::schoolName);
    awaitChat();
}

void RealClient::awaitChat(const QString &identityId)
{
    // Asks the server rather than the screen, so it returns only when the server counts this
    // identity as online.
    EXPECT_TRUE(await([&] { return chat.isOnline(identityId); })) << "the client does not reach chat";
}
