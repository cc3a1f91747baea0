/*
 * Drives the web page in front by running scripts in its view and turning the answers into values,
 * clicks and pictures. The view is looked up afresh by each operation, since the event loop runs
 * during every wait and may replace it. Clicks and screenshots first wait for the page to draw.
 */
#include "support/WebPage.h"

#include "Platform/Json.h"
#include "Ui/WebView.h"

namespace {

WebView *viewIn(const TestApp &app)
{
    return app.visible<WebView>().value(0);
}

} // namespace

QVariant WebPage::evaluate(const QString &script) const
{
    WebView *view = viewIn(app_);
    if (!view || view->address().isEmpty())
        return {};
    // Shared with the callback, which may still be called after the wait has given up and this
    // function has returned.
    const auto result = std::make_shared<std::optional<QVariant>>();
    view->evaluate(script, [result](const QVariant &value) { *result = value; });
    // A script sent to a page that is being left may never be answered.
    waitFor([&] { return result->has_value(); }, 5000);
    return result->value_or(QVariant());
}

testing::AssertionResult WebPage::shows(const QString &piece) const
{
    QString text;
    const auto holds = [&] {
        // A page still loading counts as empty, and the last text read is kept for the failure
        // message.
        return (text = evaluate("document.readyState == 'complete' ? document.body.innerText : ''").toString())
            .contains(piece);
    };
    if (waitFor(holds, 30'000))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the page shows " << text.toStdString();
}

void WebPage::awaitFrames() const
{
    // The direct call counts 1 and five animation frames bring it to 6, where the counting stops.
    evaluate("window.framesDrawn = 0; (function count() { if (++framesDrawn < 6) requestAnimationFrame(count) })()");
    EXPECT_TRUE(waitFor([this] {
        return evaluate("framesDrawn >= 6 && [...document.images].every(i => i.complete)").toBool();
    })) << "the page does not draw its frames and pictures";
}

void WebPage::tap(const QString &selector) const
{
    // The engine drops input that comes before a page's first frame.
    awaitFrames();
    // The braces keep both constants local, so a second tap on the same page does not declare them
    // again. A box at x 20 and 100 wide gives 70. With no such element the script throws and the
    // list stays empty.
    const QVariantList centre =
        evaluate("{ const element = document.querySelector(" + Json(selector).dump() +
                 "); element.scrollIntoView({block: 'nearest'});"
                 "const box = element.getBoundingClientRect(); [box.x + box.width / 2, box.y + box.height / 2] }")
            .toList();
    ASSERT_EQ(centre.size(), 2) << "no element " << selector.toStdString();
    const WebView *view = viewIn(app_);
    ASSERT_TRUE(view) << "the page has gone";
    app_.tapAt(view->mapTo(&app_.window(), QPoint(centre[0].toInt(), centre[1].toInt())));
}

void WebPage::navigate(const QString &address) const
{
    // The view may be deleted while the wait runs, so it is checked again before its filter is
    // restored.
    const QPointer view = viewIn(app_);
    ASSERT_TRUE(view);
    const auto filter = view->delegate.shouldStartLoad;
    bool asked = false;
    // Notes the request and leaves the decision to the client's filter. It refers to locals, so it
    // must be taken out before returning.
    view->delegate.shouldStartLoad = [&](const QString &wanted) { return asked = true, filter(wanted); };
    view->evaluate("location.href = " + Json(address).dump());
    EXPECT_TRUE(waitFor([&] { return asked; })) << "the page does not ask to open " << address.toStdString();
    if (view)
        view->delegate.shouldStartLoad = filter;
    app_.settle();
}

void WebPage::screenshot(const QString &name) const
{
    awaitFrames();
    app_.screenshot(name);
}
