/*
 * Fills in an album form with a theme, photos and a text, and photographs each stage up to the
 * upload. Photos come in by three routes in turn: the camera, a single pick from the library and a
 * batch. The library and the fake camera are set up before the screens that use them.
 */
#include "Controllers/AlbumController/KNAlbumUploadController.h"
#include "sandbox/AlbumDesk.h"
#include "sandbox/Pictures.h"
#include "support/FakeCamera.h"
#include "support/TestApp.h"

TEST(Tour, Albums)
{
    TestApp app;
    app.school.desk<sandbox::AlbumDesk>().fillLibrary();
    const FakeCamera camera;
    app.signIn();
    app.open<KNAlbumUploadController>(
        [](auto &form) { form.inParamForKNAlbumUploadController = {sandbox::AlbumDesk::classCode}; });
    app.screenshot("album-form-empty");
    app.tap("需要一个主题哦");
    app.tap("科技节");
    app.screenshot("album-themes");
    app.tap("完成");

    app.tap("添加照片");
    app.screenshot("album-sources");
    app.tap("拍照");
    // The frame is delivered only once the capture screen has started the camera.
    ASSERT_TRUE(camera.isRunning());
    camera.deliver(sandbox::Pictures::photo(30));
    app.screenshot("album-camera");
    app.tap("快门");
    app.tap("使用照片");
    app.tap("添加照片");
    app.tap("从相册选择");
    app.screenshot("album-pick-one");
    app.tap("重选相册");
    app.screenshot("album-list");
    app.tap("春游");
    app.tap("IMG_16.jpg");

    app.tap("批量选择");
    for (const char *photo : {"选择IMG_02.jpg", "选择IMG_07.jpg", "选择IMG_12.jpg"})
        app.tap(photo);
    app.screenshot("album-grid");
    app.tap("预览");
    app.tap("原图");
    app.screenshot("album-pager");
    app.tap("完成");
    app.fill("说说这些照片...", "孩子们的科技节作品");
    app.screenshot("album-form");
    // Held before the tap, because the tap settles before it returns: without this the save would
    // be over by the time of the picture. Settling does not wait for held requests.
    app.server.hold("oaClassPhoto/save");
    app.tap("完成");
    app.screenshot("album-uploading");
}
