/*
 * Runs the upload form from picking photos to the request that reaches the sandbox server, and on
 * to the page that opens afterwards. A test prepares the library, the server's answers or a fake
 * camera, acts on the form, and then reads the strip, the alerts or the multipart body through
 * partsOf. Holding and releasing a reply lets a test act while an upload is still under way.
 */
#include "AlbumApp.h"
#include "Controllers/AlbumController/Picker/KNAssetOriginalViewCell.h"
#include "Platform/Clock.h"
#include "Platform/Files.h"
#include "Service/KNBaseService.h"
#include "sandbox/Pictures.h"
#include "support/FakeCamera.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

/// "name=text" for a text, "name type WxH" for a picture.
QStringList partsOf(const sandbox::Request &request)
{
    QStringList parts;
    for (const sandbox::Part &part : request.parts) {
        // For a text part this gives a null image that is not used. A picture that is not JPEG
        // would be listed as 0x0, so the expected sizes also prove the format.
        const QImage image = QImage::fromData(part.data, "JPEG");
        parts << (part.fileName.isEmpty()
                      ? part.name + '=' + QString::fromUtf8(part.data)
                      : QString("%1 %2 %3x%4").arg(part.name, part.contentType).arg(image.width()).arg(image.height()));
    }
    return parts;
}

QString tokenPart()
{
    return "access_token=" + KNBaseService::accessToken();
}

} // namespace

TEST(UploadForm, PickedPhotosGoToTheChosenThemeAndItsPageComesBack)
{
    AlbumApp app(classAlbum());
    app.fill("说说这些照片...", "<b>秋游</b> & 野餐");
    app.tap("需要一个主题哦");
    app.tap("科技节");
    app.tap("完成");
    EXPECT_TRUE(app.shows("上传到科技节"));
    app.pickOne(app.photo(1));
    app.tap("批量选择");
    // Photo 4 is the upright one and is marked before photo 2. The sizes expected below, 800x600,
    // 600x800, 800x600, therefore show that the photos go out in the order of marking and not in
    // that of the library.
    app.mark({4, 2});
    app.tap("预览");
    app.tap("原图");
    app.tap("完成");
    app.tap("完成");

    const sandbox::Request request = app.server.last("client/oaClassPhoto/save");
    EXPECT_EQ(request.query, (sandbox::Fields{{"access_token", KNBaseService::accessToken()}}));
    EXPECT_THAT(partsOf(request),
                ElementsAre(tokenPart(), "descriptions=<b>秋游</b> & 野餐", "psClassAlbumDomain.id=12",
                            "psClassAlbumDomain.name=科技节", "psClassAlbumDomain.orgcode=33010688302",
                            "file image/jpeg 800x600", "file image/jpeg 600x800", "file image/jpeg 800x600"));
    EXPECT_EQ(app.top<Screen>(), app.opener);
    ASSERT_THAT(app.opener->pages, ElementsAre(app.desk.albumUrl(12)));

    // The callback writes into a local variable, so the answer has to arrive during settle, before
    // the lambda returns.
    const auto get = [&](const QString &url) {
        HttpReply reply;
        Http::sharedInstance().get(url, [&](const HttpReply &arrived) { reply = arrived; });
        app.settle();
        return reply;
    };
    // The token is joined with '&', which relies on the album address having a query already.
    const QString page = get(app.opener->pages[0] + '&' + tokenPart()).text();
    EXPECT_TRUE(page.contains("&lt;b&gt;秋游"));
    EXPECT_EQ(page.count("<img"), 3);
    // Takes what stands between the first image's quotes and undoes the HTML escaping of '&', so
    // that the address can be fetched.
    const QString source = page.section("<img src='", 1).section('\'', 0, 0).replace("&amp;", "&");
    // Parts 0 to 4 are the texts, so part 5 is the first picture; the server has to give back
    // exactly the bytes that were sent.
    EXPECT_EQ(get(app.school.url(source)).body, request.parts.value(5).data);
}

TEST(UploadForm, ThePersonalAlbumNeedsAPhotoButNoTheme)
{
    AlbumApp app;
    EXPECT_TRUE(app.lacks("上传到"));
    app.tap("完成");
    EXPECT_TRUE(app.shows("请选择想要上传的照片"));
    app.tap("OK");
    app.pickOne();
    app.tap("完成");
    // The count goes by a piece of the path, so "Photo/save" takes in the personal and the class
    // address alike; exactly one request went to either.
    EXPECT_EQ(app.server.count("Photo/save"), 1);
    EXPECT_THAT(partsOf(app.server.last("client/psPersonPhoto/save")),
                ElementsAre(tokenPart(), "descriptions=", "psPersonAlbumDomain.id=1001", "file image/jpeg 800x600"));
    EXPECT_THAT(app.opener->pages, SizeIs(1));
}

TEST(UploadForm, AClassUploadNeedsAThemeAndANewOneGoesWithoutAnId)
{
    AlbumApp app;
    for (const char *id : {"", "0"}) {
        // Leaves the form that is open, so that each round starts with a fresh one for its own id.
        app.press(Qt::Key_Escape);
        app.openForm(classAlbum(id));
        EXPECT_TRUE(app.shows("需要一个主题哦"));
        app.pickOne();
        app.tap("完成");
        EXPECT_TRUE(app.shows("请选择主题")) << id;
        app.tap("OK");
    }
    EXPECT_EQ(app.server.count("Photo/save"), 0);

    app.tap("需要一个主题哦");
    app.fill("输入新主题的名称", "秋游");
    app.tap("完成");
    app.tap("完成");
    // Parts 2 and 3 are the theme's id and name. The form still open is the one made with id "0",
    // yet the new theme is sent with an empty id.
    EXPECT_THAT(partsOf(app.server.last("Photo/save")).mid(2, 2),
                ElementsAre("psClassAlbumDomain.id=", "psClassAlbumDomain.name=秋游"));
    EXPECT_EQ(app.desk.albums().last().name, "秋游");
}

TEST(UploadForm, TheNoteIsCutAt200CharactersAsAReaderCountsThem)
{
    AlbumApp app;
    // One thumb with its skin tone is two code points and four UTF-16 units but counts as one
    // character, so 150 of them leave 50 of the 200.
    app.fill("说说这些照片...", QString("👍🏽").repeated(150));
    EXPECT_TRUE(app.texts().contains("50"));
    // One more than fits: the 51st character is dropped while the first 50 stay.
    app.type(QString(51, u'好'));
    EXPECT_TRUE(app.texts().contains("0"));
    EXPECT_EQ(app.visible<TextField>().at(0)->text(), QString("👍🏽").repeated(150) + QString(50, u'好'));
}

TEST(UploadForm, FinishSendsOnceAndAFailureKeepsTheFormForAnotherTry)
{
    AlbumApp app;
    app.fill("说说这些照片...", "再试一次");
    app.pickOne();
    app.server.fail("Photo/save");
    // The failure is held back, so that the second tap on 完成 falls into the time when the first
    // upload is still running; the count of one below shows that it sent nothing.
    app.server.hold("Photo/save");
    app.tap("完成");
    EXPECT_TRUE(app.shows("亲，您的照片正在上传中，请耐心等待..."));
    app.tap("完成");
    app.server.release("Photo/save");
    EXPECT_TRUE(app.shows("照片上传失败，请稍后重试"));
    EXPECT_TRUE(app.lacks("正在上传中"));
    EXPECT_EQ(app.server.count("Photo/save"), 1);
    EXPECT_THAT(app.opener->pages, IsEmpty());

    app.tap("OK");
    app.server.restore("Photo/save");
    app.tap("完成");
    // The second try has to carry the same parts as the first, so the failure lost neither the
    // note nor the photo.
    EXPECT_EQ(partsOf(app.server.last("Photo/save")), partsOf(app.server.requests("Photo/save").at(0)));
    EXPECT_THAT(app.opener->pages, SizeIs(1));
}

TEST(UploadForm, AnUploadThatEndsAfterTheFormWasLeftClosesNothing)
{
    AlbumApp app;
    app.pickOne();
    app.server.hold("Photo/save");
    app.tap("完成");
    app.tap("返回");
    // A second form is on top when the first one's reply arrives. Were that reply to act on
    // whatever is on top, it would close this form or open a page over it.
    app.openForm(personalAlbum);
    app.server.release("Photo/save");
    app.settle();
    EXPECT_TRUE(app.top<KNAlbumUploadController>());
    EXPECT_THAT(app.opener->pages, IsEmpty());
}

TEST(UploadForm, TheStripStopsAtNinePhotos)
{
    AlbumApp app;
    app.tap("批量选择");
    app.mark({1, 2, 3, 4, 5, 6, 7});
    app.tap("完成");
    app.tap("批量选择");
    // Seven photos are in the strip already, so two more fit and the third mark brings the alert;
    // 7 + 2 = 9.
    app.mark({8, 9, 10});
    EXPECT_TRUE(app.shows("您最多可以选择2张图片"));
    app.tap("OK");
    app.tap("完成");

    EXPECT_THAT(app.strip(), SizeIs(9));
    // This works on the returned list and gives the number of entries it took out, so 0 means nine
    // different paths.
    EXPECT_EQ(app.strip().removeDuplicates(), 0);
    EXPECT_EQ(app.visible<PhotoStrip>().at(0)->count(), 9);
    // With the strip full, neither a tap on the last photo nor 批量选择 may lead to another choice.
    app.tap("照片9");
    EXPECT_TRUE(app.lacks("从相册选择"));
    app.tap("批量选择");
    EXPECT_TRUE(app.top<KNAlbumUploadController>());
}

TEST(UploadForm, UnreadablePhotosShowAPlaceholderAndAreSkipped)
{
    AlbumApp app;
    Files::write(app.libraryPath(app.photo(2)), "not a picture");
    app.pickOne(app.photo(2));
    EXPECT_THAT(app.strip(), IsEmpty());

    app.tap("批量选择");
    EXPECT_EQ(static_cast<ImageView *>(app.find(app.photo(2)))->image().name(), "picker_broken");
    app.mark({2, 3, 4});
    // Photo 3 disappears only after it was marked, so it fails at reading and not at listing.
    // Photo 2 was never a picture, which leaves photo 4 alone, recognised by its 600x800.
    QFile::remove(app.libraryPath(app.photo(3)));
    app.tap("预览");
    app.tap("完成");
    ASSERT_THAT(app.strip(), SizeIs(1));
    EXPECT_EQ(QImage(app.strip()[0]).size(), QSize(600, 800));
}

TEST(UploadForm, OpeningItRenewsAnOldToken)
{
    AlbumApp app;
    app.server.forgetRequests();
    // One second past twelve hours, given in milliseconds.
    Clock::sharedInstance().jump((TWELVE_HOURS + 1) * 1000);
    app.openForm(personalAlbum);
    EXPECT_EQ(app.server.count("oauth/token"), 1);
}

TEST(PhotoCamera, ThePictureThatWasHeldIsTheOneUsed)
{
    AlbumApp app;
    const FakeCamera camera;
    app.tap("添加照片");
    app.tap("拍照");
    ASSERT_TRUE(camera.isRunning());
    // Before the first frame there is nothing to hold, so the shutter stays disabled.
    EXPECT_FALSE(app.find("快门")->isEnabled());
    camera.deliver(sandbox::Pictures::photo(1, {100, 100}));
    app.tap("快门");
    app.tap("重拍");
    camera.deliver(sandbox::Pictures::photo(2, {1280, 720}));
    app.tap("快门");
    // This frame comes after the second shutter press and must not replace the held one.
    camera.deliver(sandbox::Pictures::photo(3, {100, 100}));
    app.tap("使用照片");
    ASSERT_THAT(app.strip(), SizeIs(1));
    // The held frame is 1280x720. Brought down to a shorter side of 600 its width is 1280 * 600 /
    // 720 = 1066.7, cut to 1066.
    EXPECT_EQ(QImage(app.strip()[0]).size(), QSize(1066, 600));
    EXPECT_FALSE(camera.isRunning());
}

TEST(PhotoCamera, ACameraThatFailsOrHasGoneAddsNothing)
{
    AlbumApp app;
    FakeCamera camera;
    app.tap("添加照片");
    app.tap("拍照");
    ASSERT_TRUE(camera.isRunning());
    camera.fail();
    EXPECT_TRUE(app.shows("无法打开相机"));
    app.tap("取消");

    app.tap("添加照片");
    // The camera goes away while the menu is open, so its row can still be tapped; the next menu
    // leaves the row out.
    camera.isPluggedIn = false;
    app.tap("拍照");
    EXPECT_TRUE(app.logged("KNAlbumUploadController模拟其中无法打开照相机,请在真机中使用"));
    EXPECT_THAT(app.strip(), IsEmpty());
    app.tap("添加照片");
    EXPECT_TRUE(app.shows("从相册选择"));
    EXPECT_TRUE(app.lacks("拍照"));
}

TEST(PhotoCamera, TheMediaPluginReportsAMissingDevice)
{
    const TestRoot root;
    if (Camera::sharedInstance().isAvailable())
        GTEST_SKIP() << "a test must not turn the user's camera on";
    QString failure;
    // No waiting follows, so the failure has to be reported before start returns. An engine is
    // handed back even then.
    const auto engine = Camera::sharedInstance().start({{}, [&](const QString &reason) { failure = reason; }});
    EXPECT_TRUE(engine);
    EXPECT_EQ(failure, "no camera");
}

TEST(UploadForm, WebpTiffAndHeicPhotosAreListedShownUprightAndSentAsAnyPhoto)
{
    AlbumApp app;
    const QImage upright = QImage::fromData(sandbox::Pictures::phonePortrait({600, 800}, "PNG"));
    const std::pair<QString, QByteArray> photos[] = {{"IMG_15.webp", sandbox::Pictures::encode(upright, "WEBP")},
                                                     {"IMG_16.tif", sandbox::Pictures::encode(upright, "TIFF")},
                                                     {"IMG_17.heic", sandbox::Pictures::heic(upright, true)},
                                                     {"IMG_18.heic", "not a picture"}};
    for (const auto &[name, bytes] : photos)
        ASSERT_TRUE(!bytes.isEmpty() && Files::write(app.libraryPath(name), bytes)) << name.toStdString();

    app.tap("批量选择");
    const auto thumbnail = [&](const QString &name) { return static_cast<ImageView *>(app.find(name))->image(); };
    // Thumbnails arrive later than the rows, hence the waits: the placeholder has a name, while a
    // picture that was decoded has an empty one.
    ASSERT_TRUE(waitFor([&] { return thumbnail("IMG_18.heic").name() == "picker_broken"; }));
    for (const char *name : {"IMG_15.webp", "IMG_16.tif", "IMG_17.heic"}) {
        ASSERT_TRUE(waitFor([&] { return thumbnail(name).name().isEmpty(); })) << name;
        EXPECT_TRUE(sandbox::Pictures::isPhonePortrait(thumbnail(name).pixels())) << name;
        app.tap(QString("选择") + name);
    }
    app.tap("预览");
    for (int page = 0; page < 3; ++page) {
        auto *shown = app.visible<KNAssetOriginalViewCell>().at(0);
        ASSERT_TRUE(waitFor([&] { return !shown->imageFrame().isEmpty(); }));
        // A 600x800 picture fitted to a width of 375 is 375 * 800 / 600 = 500 high. A picture
        // shown on its side would give another frame.
        EXPECT_EQ(shown->imageFrame(), QRectF(0, 83, 375, 500)) << shown->accessibleName().toStdString();
        app.press(Qt::Key_Right);
    }
    app.tap("完成");
    ASSERT_THAT(app.strip(), SizeIs(3));
    for (const QString &path : app.strip())
        EXPECT_TRUE(sandbox::Pictures::isPhonePortrait(QImage(path))) << path.toStdString();
    app.tap("完成");
    EXPECT_THAT(partsOf(app.server.last("client/psPersonPhoto/save")),
                ElementsAre(tokenPart(), "descriptions=", "psPersonAlbumDomain.id=1001", "file image/jpeg 600x800",
                            "file image/jpeg 600x800", "file image/jpeg 600x800"));
}
