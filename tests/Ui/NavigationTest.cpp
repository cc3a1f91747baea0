/*
 * Drives screens, segues and overlays through a running app and checks what the user sees. The
 * navigation tests push Probe screens, which write their lifecycle calls to one shared list, so
 * the exact order across several screens can be compared. The overlay tests work on the sign-in
 * form instead and collect the answers in lists of their own.
 */
#include "Ui/ActionSheet.h"
#include "Ui/Alert.h"
#include "Ui/SceneMap.h"
#include "Ui/TextField.h"
#include "support/TestApp.h"

using testing::ElementsAre;

namespace {

// Shared by all Probe screens and not emptied between tests, so a test clears it after its set-up
// and before the steps it checks.
QStringList events;

struct Probe : Screen {
    void note(const char *event) const { events << title() + ' ' + event; }
    void viewDidLoad() override { note("load"); }
    void viewWillAppear() override { note("will"); }
    void viewDidAppear() override { note("did"); }
    void viewWillDisappear() override { note("leave"); }
    void viewDidClose() override { note("closed"); }
};

// The unwind calls this on the screen it returns to, while the source can still be asked for its
// title.
struct Opener : Probe, UnwindTarget {
    void close(const Segue &segue) override { events << title() + " got " + segue.source->title(); }
};

template <class T>
T *open(TestApp &app, const QString &title)
{
    // The title is set before the screen loads; otherwise the first entry would not read "a load".
    return app.open<T>([&](T &screen) { screen.setTitle(title); });
}

} // namespace

TEST(Navigation, TellsScreensOfEachStepAndHidesTheTabBar)
{
    TestApp app;
    app.signIn();
    events.clear();
    open<Probe>(app, "a");
    EXPECT_TRUE(app.lacks("通讯录"));
    const QPointer b = open<Probe>(app, "b");
    app.press(Qt::Key_Escape);
    EXPECT_THAT(events, ElementsAre("a load", "a will", "a did", "b load", "a leave", "b will", "b did", "b leave",
                                    "a will", "b closed", "a did"));
    // A QPointer turns null when its object is destroyed, so this shows that the closed screen is
    // deleted and not just hidden.
    EXPECT_FALSE(b);
    app.tap("返回");
    EXPECT_TRUE(app.shows("通讯录"));
}

TEST(Navigation, UnwindsToTheNearestTargetAcrossAModal)
{
    TestApp app;
    // Must be registered before "between" performs it below.
    SceneMap::sharedInstance().segue<Probe, Probe, NavigationController>("toModal", SceneMap::Modal);
    open<Opener>(app, "far");
    auto *near = open<Opener>(app, "near");
    open<Probe>(app, "between")->performSegue("toModal", [](const Segue &segue) {
        segue.destinationAs<Probe>()->setTitle("modal");
    });
    auto *source = open<Probe>(app, "source");
    events.clear();
    source->performSegue("closeUnwind");
    // The repeat comes before the app has settled and must do nothing: "near got source" is
    // expected once.
    source->performSegue("closeUnwind");
    app.settle();
    // The stack is far, near, between, then modal and source above them; both far and near are
    // targets, and the nearer one wins.
    EXPECT_EQ(app.top<Opener>(), near);
    EXPECT_THAT(events, ElementsAre("near got source", "source leave", "near will", "modal closed", "source closed",
                                    "between closed", "near did"));
}

TEST(Navigation, SlidesEndWhereTheyShould)
{
    TestApp app;
    Theme::setAnimated(true);
    open<Probe>(app, "sliding");
    EXPECT_TRUE(waitFor([&] { return app.visible<Transition>().isEmpty(); }));
    app.tap("返回");
    // Grabbing paints the window right after the tap, when the slide back may still be under way.
    app.window().grab();
    EXPECT_TRUE(waitFor([&] { return app.visible<Transition>().isEmpty(); }));
    // The setting is static and would carry over into later tests; a failed EXPECT does not
    // return, so this line is still reached.
    Theme::setAnimated(false);
    EXPECT_TRUE(app.shows("忘记密码"));
}

TEST(Overlays, TakeAllInputOutliveTheirScreenAndGiveTheFocusBack)
{
    TestApp app;
    app.fill("用户名", "tea");
    QStringList answers;
    Alert::ask("下面的", {}, {"取消", [&] { answers << "no"; }}, {"确定", [&] { answers << "yes"; }});
    Alert::show("上面的");
    app.tapAt({187, 415});
    app.press(Qt::Key_X);
    // Return closes the upper alert only; Escape then answers the lower one with "no". No oauth
    // request may come of the tap or the keys.
    app.press(Qt::Key_Return);
    EXPECT_TRUE(app.lacks("上面的"));
    app.press(Qt::Key_Escape);
    EXPECT_THAT(answers, ElementsAre("no"));
    EXPECT_EQ(app.server.count("oauth"), 0);

    app.fill("用户名", "tea");
    ActionSheet::show("选择", {{"一", [&] { answers << "one"; }}});
    // A tap outside the sheet closes it without choosing "one", and the typing that follows must
    // land in the field again: "tea" and "cher" make "teacher".
    app.tapAt({187, 100});
    app.type("cher");
    EXPECT_TRUE(app.shows("teacher"));

    Alert::show("还在", {}, Alert::Style::Warning, "好", [&] { answers << "late"; });
    // The screen under the alert is replaced while it is open; its button must still run the
    // callback.
    app.delegate().resetRootToStartView();
    app.tap("好");
    EXPECT_THAT(answers, ElementsAre("no", "late"));
}

TEST(Overlays, AFieldsMenuIsOursAndEdits)
{
    TestApp app;
    app.fill("用户名", "老师");
    app.press(Qt::Key_A, Qt::ControlModifier);
    app.longPress("用户名");
    app.tap("剪切");
    EXPECT_TRUE(app.lacks("老师"));
    app.longPress("用户名");
    app.tap("粘贴");
    EXPECT_TRUE(app.shows("老师"));
}
