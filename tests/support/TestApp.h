#pragma once

#include "Controllers/AppDelegate.h"
#include "Ui/NavigationController.h"
#include "sandbox/School.h"
#include "support/Sight.h"
#include "support/TestRoot.h"

/// The whole client in its window, against a sandbox school of its own. Input goes through the window as a user's
/// would, so a control that is covered or off screen cannot be pressed. Every action settles before it returns.
class TestApp : public TestRoot {
public:
    /// `prepare` runs before the launch, to change the school, its settings or the defaults. The walkthrough counts
    /// as seen unless it removes "walkthroughPresented".
    explicit TestApp(const std::function<void(TestApp &)> &prepare = {}) : TestApp({}, prepare) {}
    /// With a school of these options; its folder and its time are the app's.
    explicit TestApp(sandbox::School::Options options, const std::function<void(TestApp &)> &prepare = {});
    ~TestApp();

    sandbox::School school;
    sandbox::Server &server = school.server;
    /// What the client has asked other applications to open.
    QStringList openedUrls;

    /// Quits and launches again on the same data. `whileQuit` runs in between, when no file of the app is open.
    void restart(const std::function<void()> &whileQuit = {});
    /// From the login screen to the tab bar. `identity` is the type's name, for an account that holds several.
    void signIn(const QString &account = "teacher", const QString &identity = "教师",
                const QString &password = "123456");

    AppDelegate &delegate() const { return *delegate_; }
    Window &window() const { return delegate_->window; }
    /// The screen in front, if it is a T.
    template <class T>
    T *top() const
    {
        return dynamic_cast<T *>(window().topScreen());
    }
    /// Pushes a new T over the screen in front, after `prepare` has set its in-parameters.
    template <class T>
    T *open(const std::function<void(T &)> &prepare = {})
    {
        auto *screen = new T;
        if (prepare)
            prepare(*screen);
        window().topScreen()->navigationController()->pushViewController(screen);
        settle();
        return screen;
    }
    /// The T's that are on screen, from top to bottom and then from left to right.
    template <class T>
    QList<T *> visible() const
    {
        QList<T *> found;
        for (QWidget *widget : visibleWidgets()) {
            if (auto *match = dynamic_cast<T *>(widget))
                found << match;
        }
        return found;
    }

    /// The reachable widget whose text or accessible name is exactly `text`, controls before labels. Scrolls and
    /// waits for it; fails the test and gives null when there is none.
    QWidget *find(const QString &text);
    /// Whether `find` would succeed now, without scrolling, waiting or failing.
    bool canReach(const QString &text) const { return reachable(text); }
    void tap(const QString &text) { tap(find(text)); }
    void tap(QWidget *widget) { click(widget, Qt::LeftButton); }
    void longPress(const QString &text) { longPress(find(text)); }
    void longPress(QWidget *widget) { click(widget, Qt::RightButton); }
    void doubleTap(QWidget *widget);
    /// In window coordinates, as are `drag` and `wheel`.
    void tapAt(QPoint point, Qt::MouseButton button = Qt::LeftButton);
    void drag(QPoint from, QPoint to);
    /// Positive steps scroll down.
    void wheel(int steps, QPoint at = {180, 330}, Qt::KeyboardModifiers modifiers = {});
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    /// Into whatever has the focus, as an input method would.
    void type(const QString &text);
    /// Clicks the field and replaces what it holds.
    void fill(const QString &field, const QString &text);

    /// Every text on screen, from top to bottom.
    QStringList texts() const;
    /// Waits for a text on screen that contains `piece`.
    testing::AssertionResult shows(const QString &piece);
    /// Settles, and then finds no such text.
    testing::AssertionResult lacks(const QString &piece);

    /// Until no queued work is left and every request that the school does not hold has completed.
    void settle();
    /// Qt opens no more than these, so further requests wait behind the ones that are held.
    static constexpr int connectionsToAHost = 6;
    /// Moves the clock on, settling after each timer. `Clock::jump` moves it without firing any.
    void advance(qint64 millis);
    /// Writes NAME.png into the folder that NORVED_SHOTS names; without one, only paints.
    void screenshot(const QString &name);

private:
    void launch();
    QList<QWidget *> visibleWidgets() const { return Sight::visibleWidgets(&window()); }
    QWidget *reachable(const QString &text) const { return Sight::reachable(&window(), text); }
    QPoint centreOf(const QWidget *widget) const;
    /// Fails the test when the widget is missing or hidden.
    bool isClickable(const QWidget *widget) const;
    void click(QWidget *widget, Qt::MouseButton button);

    std::unique_ptr<AppDelegate> delegate_;
};
