/*
 * Loads pages from the sandbox school's server into real web views, and waits for what comes back
 * through the delegate and through script results. One test follows a single view through a load
 * and a script's navigation; the other passes cookies from a view to one made after it. Routes are
 * set up before the first load, and loads and scripts answer later, so the outcomes are polled
 * with waitFor.
 */
#include "Ui/WebView.h"
#include "sandbox/Page.h"
#include "support/TestApp.h"

TEST(WebView, LoadsAPageAndHandsItsNavigationsToTheDelegate)
{
    TestApp app;
    app.server.route("/hello",
                     [](const sandbox::Request &) { return sandbox::page("问候", "<div class=card>你好</div>"); });
    Screen *screen = app.open<Screen>();
    auto *view = new WebView(screen);
    QStringList asked;
    // Empty until the load ends, which tells a failed load from one still under way.
    std::optional<bool> loaded;
    view->delegate.shouldStartLoad = [&](const QString &address) {
        asked << address;
        return address.startsWith("http");
    };
    view->delegate.didFinishLoad = [&](bool ok) { loaded = ok; };
    view->setGeometry(screen->rect());
    view->show();
    const WId windowBefore = app.window().winId();

    view->load(app.school.url("/hello"));
    ASSERT_TRUE(waitFor([&] { return loaded.has_value(); }));
    EXPECT_TRUE(*loaded);
    EXPECT_EQ(app.window().winId(), windowBefore);
    QString text;
    view->evaluate("document.body.innerText", [&](const QVariant &result) { text = result.toString(); });
    EXPECT_TRUE(waitFor([&] { return text == "你好"; }));
    view->evaluate("location.href = 'js://toast/Hi'");
    EXPECT_TRUE(waitFor([&] { return asked.contains("js://toast/Hi"); }));
    delete view;
}

TEST(WebView, CookiesGoOnToTheViewsMadeLaterUntilTheyAreRemoved)
{
    TestApp app;
    app.server.route("/cookies/set", [](const sandbox::Request &) {
        sandbox::Reply reply = sandbox::page("设置", "<script>document.cookie = 'seen=1; path=/'</script>");
        // HttpOnly hides this cookie from scripts, so the test covers one cookie set by header and
        // one by document.cookie.
        reply.headers["Set-Cookie"] = "session=abc; Path=/; HttpOnly";
        return reply;
    });
    app.server.route("/cookies/forget", [](const sandbox::Request &) {
        sandbox::Reply reply = sandbox::page("忘记", "");
        reply.headers["Set-Cookie"] = "session=; Path=/; Max-Age=0";
        return reply;
    });
    app.server.route("/cookies/look", [](const sandbox::Request &) { return sandbox::page("看", ""); });
    const auto visit = [&](WebView &view, const QString &path) {
        std::optional<bool> loaded;
        view.delegate.didFinishLoad = [&](bool ok) { loaded = ok; };
        view.load(app.school.url(path));
        EXPECT_TRUE(waitFor([&] { return loaded.has_value(); })) << path.toStdString();
        // The callback refers to the local `loaded`, so it must not outlive this call.
        view.delegate.didFinishLoad = {};
    };
    // Each view sends what it was given once it has been given it, and the next view starts with that.
    const auto sent = [&] { return app.server.last("/cookies/look").headers.value("cookie"); };
    using Visit = std::pair<QString, QString>;
    // The order matters: the second path takes away only the session, and seen=1 is left over from
    // the first.
    for (const auto &[path, expected] :
         {Visit{"/cookies/set", "session=abc; seen=1"}, Visit{"/cookies/forget", "seen=1"}}) {
        SCOPED_TRACE(path.toStdString());
        {
            // This view is gone before `later` is made, so the cookies must outlive the view that
            // got them.
            WebView view;
            visit(view, path);
            visit(view, "/cookies/look");
            EXPECT_EQ(sent(), expected);
        }
        WebView later;
        visit(later, "/cookies/look");
        EXPECT_EQ(sent(), expected);
    }
}
