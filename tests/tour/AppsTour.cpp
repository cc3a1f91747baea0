#include "support/WebPage.h"

TEST(Tour, Apps)
{
    TestApp app;
    const WebPage page(app);
    app.signIn();
    app.tap("应用");
    app.screenshot("apps-grid");
    app.tap("菜单");
    app.screenshot("apps-menu");
    app.tap("返回");
    app.tap("添加应用");
    app.screenshot("apps-customise");
    app.tap("完成");

    app.tap("通知公告");
    ASSERT_TRUE(app.shows("写通知"));
    page.screenshot("apps-notices");
    page.tap("a[href$=seats]");
    ASSERT_TRUE(app.shows("已保存到"));
    app.screenshot("apps-notice-attachment");
    app.tap("关闭");
    page.tap("a[href$='agenda.pdf']");
    ASSERT_TRUE(waitFor([&] { return page.evaluate("document.embeds[0]?.type") == "application/pdf"; }));
    // The viewer paints its grey and then the page that it shows, seconds after it opens and later still in a slow
    // build: the picture waits for the page as long as a wait may, and is taken as it stands.
    waitFor([&] {
        const QImage shown = app.window().grab().toImage();
        return qGray(shown.pixel(5, 70)) < 100 && qGray(shown.pixel(shown.width() / 2, shown.height() / 3)) > 240;
    });
    page.screenshot("apps-notice-pdf");
    app.tap("写通知");
    ASSERT_TRUE(app.shows("发送"));
    page.screenshot("apps-notice-form");
    app.tap("返回");

    app.tap("班级相册");
    ASSERT_TRUE(app.shows("上传"));
    page.screenshot("apps-album");
    app.tap("返回");

    app.tap("请假申请");
    ASSERT_TRUE(page.shows("事假"));
    page.tap("a");
    app.find("上一页");
    app.find("下一条");
    page.screenshot("apps-leave");
    app.tap("返回");

    app.tap("推荐应用");
    app.screenshot("apps-recommended");
    app.tap("校园视频");
    ASSERT_TRUE(page.shows("操场"));
    page.tap("a");
    ASSERT_TRUE(app.shows("无法播放"));
    app.screenshot("apps-video");
}
