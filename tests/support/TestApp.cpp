/*
 * Runs the app inside the test's process against a sandbox school and plays its user. Mouse, wheel
 * and key events enter at the window's handle, so Qt delivers them as it would real ones. The
 * input methods then call settle(), which waits until the main queue and the HTTP requests have
 * nothing left that could still finish. A test can therefore look at the screen straight after an
 * action. Waits that run out are reported as test failures, not exceptions.
 */
#include "support/TestApp.h"

#include "Common/Deployment.h"
#include "Controllers/LoginController/KNIdentitySelectController.h"
#include "Controllers/MainController/KNTabBarViewController.h"
#include "Platform/Clock.h"
#include "Platform/Defaults.h"
#include "Platform/Http.h"
#include "Platform/MainQueue.h"
#include "Ui/Camera.h"
#include "Ui/Overlay.h"
#include "Ui/ScrollView.h"
#include "Ui/UrlOpener.h"
#include "support/FaultyStorage.h"

#include <QTest>

namespace {

// Ten times the longest that each took in the journeys, 30 at once beside a build: 2.1 s to find a widget or a text,
// 3.9 s to come to rest.
constexpr int patienceMillis = 30'000, settleMillis = 60'000;

} // namespace

TestApp::TestApp(sandbox::School::Options options, const std::function<void(TestApp &)> &prepare)
    : school([&] {
          // The directory and the opening time are set here, over whatever the caller passed,
          // because the school needs them when it is constructed.
          options.directory = scratchPath("school");
          options.openedAt = startTime();
          return options;
      }())
{
    // Set before prepare(), which can therefore still change it, and before the launch.
    Defaults::setFlag("walkthroughPresented", true);
    if (prepare)
        prepare(*this);
    launch();
}

TestApp::~TestApp()
{
    // The picture must be taken while the app's delegate is still alive. Outside a running test
    // there is no test info, and so no name for the file.
    if (testing::Test::HasFailure() && testing::UnitTest::GetInstance()->current_test_info())
        screenshot(QString("failed-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    // Ends the app before the members, the school among them, are destroyed.
    delegate_.reset();
}

void TestApp::launch()
{
    // The deployment's settings must be loaded before the delegate starts the app.
    EXPECT_EQ(Deployment::sharedInstance().load(school.writeSettings()), std::nullopt);
    // Addresses that the app opens are collected for the test instead of leaving the process.
    UrlOpener::sharedInstance().handler = [this](const QString &address, const QString &) { openedUrls << address; };
    Camera::sharedInstance().isAvailable = [] { return false; };
    delegate_ = std::make_unique<AppDelegate>();
    delegate_->didFinishLaunching();
    window().activateWindow();
    // Keyboard input and focus depend on an active window, so nothing is typed before this.
    EXPECT_TRUE(waitFor([this] { return window().isActiveWindow(); })) << "the window does not become active";
    settle();
}

void TestApp::restart(const std::function<void()> &whileDown)
{
    delegate_.reset();
    reopen();
    // Runs between the end of the old delegate and the new launch, so a test can change files or
    // the school with no app running.
    if (whileDown)
        whileDown();
    launch();
}

void TestApp::signIn(const QString &account, const QString &identity, const QString &password)
{
    fill("用户名", account);
    fill("密码", password);
    tap("登录");
    // The identity matters only when the app asks for one; otherwise the argument goes unused.
    if (top<KNIdentitySelectController>())
        tap(identity + '-' + sandbox::schoolName);
    EXPECT_TRUE(dynamic_cast<KNTabBarViewController *>(window().root())) << testing::PrintToString(texts());
}

QPoint TestApp::centreOf(const QWidget *widget) const
{
    // The centre of the exposed part, not of the whole widget, so a row half scrolled out of view
    // is still hit.
    return Sight::exposedRect(widget).center();
}

QWidget *TestApp::find(const QString &text)
{
    settle();
    // With an overlay on top the list below is left alone.
    const QList<ScrollView *> lists = window().topOverlay() ? QList<ScrollView *>() : visible<ScrollView>();
    // A QPointer, because the app may delete the list while wheel() lets it settle.
    if (const QPointer list = lists.value(0); list && !reachable(text)) {
        // Scrolls down first, then back up past the starting point.
        for (const int steps : {3, -3}) {
            for (int turn = 0, before = INT_MIN;
                 turn < 200 && list && !reachable(text) && before != list->contentOffset(); ++turn) {
                // An offset that a turn of the wheel left unchanged means that the end is reached.
                // INT_MIN lets the first turn through.
                before = list->contentOffset();
                wheel(steps, centreOf(list));
            }
        }
    }
    if (!waitFor([&] { return reachable(text); }, patienceMillis))
        ADD_FAILURE() << "cannot reach \"" << text.toStdString() << "\" among " << texts().join(" | ").toStdString();
    // Looked up afresh after the wait; null if the text did not appear, which click() reports as
    // well.
    return reachable(text);
}

bool TestApp::isClickable(const QWidget *widget) const
{
    // Null is allowed and fails the test like a hidden widget, and the caller then sends no event.
    if (widget && widget->isVisible() && !Sight::exposedRect(widget).isEmpty())
        return true;
    ADD_FAILURE() << "the widget to click is not on screen";
    return false;
}

void TestApp::click(QWidget *widget, Qt::MouseButton button)
{
    if (isClickable(widget))
        tapAt(centreOf(widget), button);
}

void TestApp::tapAt(QPoint point, Qt::MouseButton button)
{
    // Sent to the window and not to a widget, so whatever lies uppermost at the point gets the
    // click.
    QTest::mouseClick(window().windowHandle(), button, {}, point);
    settle();
}

void TestApp::doubleTap(QWidget *widget)
{
    if (!isClickable(widget))
        return;
    QTest::mouseDClick(window().windowHandle(), Qt::LeftButton, {}, centreOf(widget));
    settle();
}

void TestApp::drag(QPoint from, QPoint to)
{
    constexpr int steps = 10, restMillis = 200;
    QWindow *handle = window().windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    // The pointer moves in ten even steps: from x = 0 to 100 it passes 10, 20 and so on, and the
    // last step lands on the target.
    for (int step = 1; step <= steps; ++step)
        QTest::mouseMove(handle, from + (to - from) * step / steps);
    // The delay only moves the event's time stamp on.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to, restMillis);
    settle();
}

void TestApp::wheel(int steps, QPoint at, Qt::KeyboardModifiers modifiers)
{
    // Positive steps scroll down, which Qt expresses as a negative angle: 3 steps give -360.
    QWheelEvent event(at, window().mapToGlobal(at), {}, {0, -steps * QWheelEvent::DefaultDeltasPerStep}, {}, modifiers,
                      Qt::NoScrollPhase, false);
    // Marks the event as one that came from the window system.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(window().windowHandle(), &event);
    settle();
}

void TestApp::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window().windowHandle(), key, modifiers);
    settle();
}

void TestApp::type(const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    // The text goes to the focused object as a commit, without key events. With no focus nothing
    // is sent.
    if (QObject *focus = QGuiApplication::focusObject())
        QCoreApplication::sendEvent(focus, &event);
    settle();
}

void TestApp::fill(const QString &field, const QString &text)
{
    tap(field);
    // Selecting and deleting first makes the new text replace the old instead of joining it.
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Backspace);
    type(text);
}

QStringList TestApp::texts() const
{
    return Sight::texts(&window());
}

testing::AssertionResult TestApp::shows(const QString &piece)
{
    if (waitFor([&] { return !texts().filter(piece).isEmpty(); }, patienceMillis))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the screen shows " << texts().join(" | ").toStdString();
}

testing::AssertionResult TestApp::lacks(const QString &piece)
{
    // Absence cannot be waited for, since it may hold before an update arrives. The app is brought
    // to rest first and then checked once.
    settle();
    if (texts().filter(piece).isEmpty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the screen shows " << texts().join(" | ").toStdString();
}

void TestApp::settle()
{
    const auto isIdle = [this] {
        // Requests that the server holds back cannot finish, so as many may stay pending. Once
        // they take up all the connections to a host, further requests cannot get through either,
        // and their number no longer matters.
        const int held = server.heldCount();
        // A read that the test holds keeps its work outstanding until the test lets it go.
        return MainQueue::sharedInstance().pendingCount() <= FaultyStorage::waitingReads() &&
               (Http::sharedInstance().pendingCount() <= held || held >= connectionsToAHost);
    };
    // A layout that was put off may start a download, so one quiet turn proves nothing.
    for (int quietTurns = 0; quietTurns < 3;) {
        int turns = 0;
        if (!waitFor([&] { return ++turns, isIdle(); }, settleMillis)) {
            // The failure names the last five requests at most: of eight heard, those from index 3
            // on.
            const QList<sandbox::Request> heard = server.requests({});
            QStringList last;
            for (const sandbox::Request &request : heard.mid(std::max(0, int(heard.size()) - 5)))
                last << request.path;
            ADD_FAILURE() << "the app does not come to rest: " << MainQueue::sharedInstance().pendingCount()
                          << " queued, " << Http::sharedInstance().pendingCount() << " requests out, "
                          << server.heldCount() << " held; the school last heard " << last.join(", ").toStdString();
            return;
        }
        // One turn means that the first check already found the app idle. Turn counts of 1, 4, 1,
        // 1, 1 give 1, 0, 1, 2, 3 and end the loop.
        quietTurns = turns == 1 ? quietTurns + 1 : 0;
    }
}

void TestApp::advance(qint64 millis)
{
    // Finishes outstanding work at the old time before the clock moves.
    settle();
    Clock::sharedInstance().advance(millis, [this] { settle(); });
}

void TestApp::screenshot(const QString &name)
{
    const QPixmap picture = window().grab();
    // Without this variable nothing is written. With it, a folder or file that cannot be written
    // fails the test.
    const QString folder = qEnvironmentVariable("NORVED_SHOTS");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(QDir().mkpath(folder) && picture.save(folder + '/' + name + ".png"));
    }
}
