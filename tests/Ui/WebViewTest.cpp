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
