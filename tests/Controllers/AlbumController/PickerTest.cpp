/*
 * Drives the photo picker from album list to grid to pager, and the pager's cell on its own.
 * PickerApp presents the picker over a receiver that keeps whatever the picker returns, so a test
 * marks photos, leaves and then compares names in order. The grid and the pager share one
 * selection, which is why marks made in one are checked in the other. The tests of the single cell
 * need no app: they size it like the screen, hand it a photo and measure the frame and pixels it
 * draws.
 */
#include "AlbumApp.h"
#include "Common/Deployment.h"
#include "Controllers/AlbumController/Picker/KNAssetGroupListViewController.h"
#include "Controllers/AlbumController/Picker/KNAssetOriginalListViewController.h"
#include "Controllers/AlbumController/Picker/KNAssetOriginalViewCell.h"
#include "Controllers/AlbumController/Picker/KNAssetViewCell.h"
#include "Platform/Files.h"
#include "Ui/Spinner.h"
#include "sandbox/Pictures.h"

#include <QCoreApplication>
#include <QWheelEvent>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// The picker alone, opened with any in-parameter.
struct PickerApp : AlbumApp {
    struct Receiver : Screen, UnwindTarget {
        void close(const Segue &segue) override
        {
            result = segue.sourceAs<AssetScreen>()->outParam;
            result->replaceInStrings(QRegularExpression(".*/"), "");
        }
        // Stays unset when the picker is cancelled; an empty list means it was sent with nothing
        // marked.
        std::optional<QStringList> result;
    };

    void openPicker(const PickerParam &param = {})
    {
        auto *picker = new KNAssetNavigationViewController;
        picker->inParam = param;
        // The album list is pushed before the picker is shown, and settling afterwards lets the
        // library load and the first album open.
        picker->pushViewController(new KNAssetGroupListViewController);
        receiver->present(picker);
        settle();
    }

    // The cast is unchecked, so the name must belong to a Button.
    bool isChecked(const QString &name) { return static_cast<Button *>(find(name))->isChecked(); }
    int badge() const { return visible<SendButton>().at(0)->count(); }
    KNAssetOriginalViewCell *page() const { return visible<KNAssetOriginalViewCell>().at(0); }

    // Initialized after the base class has opened the upload form, so the receiver lies above it
    // and is the screen the picker returns to.
    Receiver *receiver = open<Receiver>();
};

} // namespace

TEST(Picker, ItLandsInTheFirstAlbumWithTheListBehindIt)
{
    PickerApp app;
    app.openPicker({5, "发送"});
    EXPECT_EQ(app.top<Screen>()->title(), "相机胶卷");
    app.mark({1});
    app.tap("重选相册");
    EXPECT_THAT(app.texts(), ElementsAre("相册", "取消", "相机胶卷", "(14)", "春游", "(4)", "课堂", "(3)"));
    app.tap("春游");
    // The mark made in the first album does not carry over to another one.
    EXPECT_EQ(app.badge(), 0);
    app.mark({15});
    EXPECT_TRUE(app.shows("发送"));
    app.tap("取消");
    EXPECT_EQ(app.top<Screen>(), app.receiver);
    EXPECT_FALSE(app.receiver->result);
}

TEST(Picker, ALibraryThatIsMissingDeniedOrBrokenOpensNoGrid)
{
    PickerApp app;
    // A link to itself exists but cannot be resolved, which is a different failure from a missing
    // folder.
    QFile::link(app.scratchPath("loop"), app.scratchPath("loop"));
    // A file in the folder's place is unreadable even for root.
    const std::pair<QString, QStringList> cases[] = {
        {app.scratchPath("missing"), {"提示", "目前没有相册", "OK"}},
        {app.libraryPath(app.photo(1)),
         {"温馨提示", "请在设备的\"设置-隐私-照片\"选项中，允许【norved】访问你的手机相册", "知道了"}},
        {app.scratchPath("loop"), {}}};
    for (const auto &[folder, alert] : cases) {
        Deployment::sharedInstance().photoLibrary = folder;
        app.openPicker();
        // The first two texts belong to the album list behind the alert, its title and its cancel
        // button.
        EXPECT_EQ(app.texts().mid(2), alert);
        if (!alert.isEmpty())
            app.tap(alert.last());
        app.press(Qt::Key_Escape);
        EXPECT_EQ(app.top<Screen>(), app.receiver);
    }
    // The looping link puts nothing on screen, so the log is where an error can be found.
    EXPECT_TRUE(app.logged("Asset group found! - error "));
}

TEST(Picker, TheResultFollowsTheOrderOfMarkingWithinTheLimit)
{
    PickerApp app;
    app.openPicker({3, "完成"});
    EXPECT_FALSE(app.find("预览")->isEnabled());
    EXPECT_FALSE(app.find("完成")->isEnabled());
    // With a limit of 3 the fourth tap is refused, and its button must fall back to unticked.
    app.mark({3, 2, 1, 4});
    EXPECT_TRUE(app.shows("您最多可以选择3张图片"));
    app.tap("OK");
    EXPECT_FALSE(app.isChecked("选择" + app.photo(4)));
    // Unmarking and marking again sends photo 2 to the end, so 3, 2, 1 becomes 3, 1, 2.
    app.mark({2, 2});
    EXPECT_EQ(app.badge(), 3);
    app.tap("完成");
    EXPECT_EQ(app.receiver->result, (QStringList{app.photo(3), app.photo(1), app.photo(2)}));

    // A limit of 0 stands for no limit.
    app.openPicker({0, "完成"});
    app.mark({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(app.badge(), 10);
}

TEST(Picker, ALargeAlbumOpensAtItsEndAndReusedCellsShowTheirOwnPhoto)
{
    PickerApp app;
    QImage plain(8, 8, QImage::Format_RGB32);
    for (int number = 100; number < 200; ++number) {
        // The red value is the number in the file name, so a pixel tells which photo a cell really
        // shows. PNG keeps it exact.
        plain.fill(QColor(number, 0, 0));
        plain.save(app.libraryPath(QString("x%1.png").arg(number)));
    }
    app.openPicker();
    EXPECT_EQ(app.visible<KNAssetViewCell>().last()->accessibleName(), "x199.png");
    app.tap("选择x199.png");
    app.wheel(-9);
    // The album holds over a hundred photos, so this bound fails if each one gets a cell of its
    // own.
    EXPECT_LT(app.window().findChildren<QAbstractButton *>().size(), 80);
    for (KNAssetViewCell *cell : app.visible<KNAssetViewCell>()) {
        EXPECT_EQ(QString("x%1.png").arg(cell->image().pixels().pixelColor(0, 0).red()), cell->accessibleName());
        // The ticked photo has scrolled away, and the cell that showed it must not carry the tick
        // to another photo.
        EXPECT_FALSE(cell->findChild<QAbstractButton *>()->isChecked());
    }
    // The mark belongs to the photo and not to its cell, so it is back once the photo is.
    app.wheel(9);
    EXPECT_TRUE(app.isChecked("选择x199.png"));
}

TEST(Picker, APictureThatIsNoLongerWantedNeverArrives)
{
    PickerApp app;
    QList<int> arrived;
    const auto request = [&](AssetLoader &loader, int number) {
        loader.load([] { return QImage(); }, [&arrived, number](const Image &) { arrived << number; });
    };
    // The second load on the same loader replaces the first.
    AssetLoader reused;
    request(reused, 1);
    request(reused, 2);
    // This loader is destroyed at the end of the statement, before settling gives its answer a
    // chance to arrive.
    request(*std::make_unique<AssetLoader>(), 3);
    app.settle();
    EXPECT_THAT(arrived, ElementsAre(2));
}

TEST(PickerPager, TheCheckButtonActsOnThePageItShowsInTheGridsSelection)
{
    PickerApp app;
    app.openPicker();
    app.mark({14});
    app.tap(app.photo(13));
    EXPECT_FALSE(app.isChecked("选择"));
    // One drag leads from 13 to 14, the last page; the other two must stay there.
    for (int drags = 0; drags < 3; ++drags)
        app.drag({350, 300}, {20, 300});
    EXPECT_EQ(app.page()->accessibleName(), app.photo(14));
    EXPECT_TRUE(app.isChecked("选择"));
    app.tap("选择");
    EXPECT_EQ(app.badge(), 0);
    // Steps back through 13, 12 and 11. The first two are marked and the third meets the limit of
    // 2.
    for (int page = 0; page < 3; ++page) {
        app.press(Qt::Key_Left);
        app.tap("选择");
    }
    EXPECT_TRUE(app.shows("您最多可选择2张图片"));
    app.tap("OK");
    EXPECT_FALSE(app.isChecked("选择"));

    // A tap on the photo hides the controls, and a second one brings them back.
    app.tapAt({180, 300});
    EXPECT_THAT(app.visible<Button>(), IsEmpty());
    app.tapAt({180, 300});
    app.tap("返回");
    EXPECT_TRUE(app.isChecked("选择" + app.photo(12)));
    EXPECT_FALSE(app.isChecked("选择" + app.photo(14)));
    app.tap("完成");
    EXPECT_EQ(app.receiver->result, (QStringList{app.photo(13), app.photo(12)}));
}

TEST(PickerPager, ThePreviewKeepsAnUnmarkedPageAndMaySendNothing)
{
    PickerApp app;
    app.openPicker();
    app.mark({7, 2});
    app.tap("预览");
    // The preview runs in the order of marking. Its pages stay fixed while marks are removed, so
    // photo 7 keeps its place and the last press to the right stays on photo 2.
    for (const int number : {7, 2}) {
        EXPECT_EQ(app.page()->accessibleName(), app.photo(number));
        app.tap("选择");
        app.press(Qt::Key_Right);
    }
    EXPECT_EQ(app.page()->accessibleName(), app.photo(2));
    app.tap("完成");
    // Sending with nothing marked returns an empty list, unlike cancelling, which returns no list.
    EXPECT_EQ(app.receiver->result, QStringList());
}

TEST(PickerPager, TheOriginalToggleShowsEachPagesSizeAndMarksThePhoto)
{
    PickerApp app;
    // Kilobytes are cut off and megabytes rounded to one decimal: 1048575 / 1024 is 1023.99, shown
    // as 1023, and 5000000 / 1048576 is 4.77, shown as 4.8.
    const std::pair<qint64, QString> sizes[] = {
        {1'048'575, "1023KB"}, {1'048'576, "1.0MB"}, {5'000'000, "4.8MB"}, {1'023, "0KB"}};
    app.openPicker({1, "完成"});
    // The files change after the grid has listed them, so the label has to come from the size at
    // the time a page is shown.
    for (int number = 1; const auto &size : sizes)
        QFile::resize(app.libraryPath(app.photo(number++)), size.first);
    app.tap(app.photo(1));
    // Asking for the original also marks the photo, which uses up the limit of 1.
    app.tap("原图");
    EXPECT_TRUE(app.isChecked("选择"));
    for (const auto &size : sizes) {
        EXPECT_TRUE(app.shows("原图(" + size.second + ')'));
        app.press(Qt::Key_Right);
    }
    // The fifth page is showing now. The label includes a size, so it is looked up by its
    // beginning to switch the toggle off; switching it on again tries to mark this photo too and
    // meets the limit, yet the toggle stays on.
    app.tap(app.texts().filter("原图").value(0));
    app.tap("原图");
    EXPECT_TRUE(app.shows("您最多可选择1张图片"));
    EXPECT_TRUE(app.shows("原图("));
    EXPECT_EQ(app.badge(), 1);
}

TEST(PickerPager, AZoomedPhotoMovesByDragAndTheNextStartsFittedAndCentred)
{
    PickerApp app;
    app.openPicker();
    app.tap(app.photo(1));
    // A 4:3 photo 375 wide is 281.25 high. Centred in 667 that leaves 192.875 above it, and the
    // position is rounded down.
    const QRectF fitted(0, 192, 375, 281.25);
    EXPECT_EQ(app.page()->geometry(), app.window().rect());
    // Zooming out from the fitted size changes nothing.
    app.wheel(3, {180, 330}, Qt::ControlModifier);
    EXPECT_EQ(app.page()->imageFrame(), fitted);

    for (const int number : {1, 2}) {
        EXPECT_EQ(app.page()->imageFrame(), fitted);
        app.wheel(-20, {180, 330}, Qt::ControlModifier);
        const QRectF zoomed = app.page()->imageFrame();
        EXPECT_EQ(zoomed.size(), QSizeF(1600, 1200));
        // While zoomed in, a drag moves the photo by the same distance and does not turn the page.
        app.drag({200, 300}, {100, 250});
        EXPECT_EQ(app.page()->accessibleName(), app.photo(number));
        EXPECT_EQ(app.page()->imageFrame(), zoomed.translated(-100, -50));
        app.press(Qt::Key_Right);
    }
    // The photo left zoomed in is fitted again on return.
    app.press(Qt::Key_Left);
    EXPECT_EQ(app.page()->imageFrame(), fitted);
}

TEST(PickerPager, APhotoStartsFromItsOwnUprightSizeAndNotFromTheCopyShown)
{
    using sandbox::Pictures::photo;
    const TestRoot root;
    KNAssetOriginalViewCell cell;
    cell.resize(375, 667);
    // Upright, 1920x2560 fits as 375x500 with 83.5 above it, cut to 83. The second photo is stored
    // lying down and must get the same frame, whereas its stored size would give the third one's.
    const std::pair<QByteArray, QRectF> cases[] = {
        {sandbox::Pictures::encode(photo(1, {1920, 2560}), "JPEG"), {0, 83, 375, 500}},
        {sandbox::Pictures::turnedAQuarter(photo(1, {2560, 1920})), {0, 83, 375, 500}},
        {sandbox::Pictures::encode(photo(1, {2560, 1920}), "JPEG"), {0, 192, 375, 281.25}},
    };
    int number = 0;
    for (const auto &[bytes, frame] : cases) {
        const QString path = root.scratchPath(QString::number(++number) + ".jpg");
        ASSERT_TRUE(Files::write(path, bytes));
        cell.setAsset(std::make_shared<KNAsset>(KNAsset{path}));
        // Works for the later photos too because setting an asset empties the frame at once, so an
        // earlier frame cannot end the wait.
        ASSERT_TRUE(waitFor([&] { return !cell.imageFrame().isEmpty(); }));
        EXPECT_EQ(cell.imageFrame(), frame) << path.toStdString();
    }
}

TEST(PickerPager, APhotoOnItsWayShowsThatItComesAndAPhotoThatNeverComesItsPlaceholder)
{
    const TestRoot root;
    KNAssetOriginalViewCell cell;
    cell.resize(375, 667);
    const auto *coming = cell.findChild<Spinner *>();
    const QString photo = root.scratchPath("photo.jpg");
    ASSERT_TRUE(Files::write(photo, sandbox::Pictures::encode(sandbox::Pictures::photo(1, {2560, 1920}), "JPEG")));
    const std::pair<QString, QString> cases[] = {{photo, ""}, {root.scratchPath("gone.jpg"), "picker_broken"}};
    for (const auto &[path, shown] : cases) {
        // Puts another photo in the cell first, to show that it disappears as soon as the new
        // asset is set.
        cell.setDisplayImage(Image(sandbox::Pictures::photo(2, {640, 480})));
        cell.setAsset(std::make_shared<KNAsset>(KNAsset{path}));
        EXPECT_TRUE(coming->isAnimating());
        EXPECT_TRUE(cell.imageFrame().isEmpty()) << "the photo before";
        ASSERT_TRUE(waitFor([&] { return !cell.imageFrame().isEmpty(); }));
        EXPECT_FALSE(coming->isAnimating());
        // A decoded photo has no name, while the placeholder carries the name of its picture.
        EXPECT_EQ(cell.displayImage().name(), shown);
    }
}

TEST(PickerPager, A108MegapixelPhotoSharpensAtEveryZoomUpToItsOwnPixels)
{
    const TestRoot root;
    const QString path = root.scratchPath("108.jpg");
    ASSERT_TRUE(Files::write(path, sandbox::Pictures::phoneJpeg108())) << "ffmpeg made no JPEG";
    KNAssetOriginalViewCell cell;
    cell.resize(375, 667);
    cell.setAsset(std::make_shared<KNAsset>(KNAsset{path}));
    ASSERT_TRUE(waitFor([&] { return !cell.imageFrame().isEmpty(); }));
    const auto grain = [&] {
        // How much neighbouring pixels differ in the middle, at the screen's two pixels a point: the copy that fits
        // the screen is smooth once enlarged, the photo's own pixels are grainy.
        QImage shown(cell.size() * 2, QImage::Format_RGB32);
        shown.setDevicePixelRatio(2);
        cell.render(&shown);
        qint64 sum = 0;
        for (int y = 600; y < 700; ++y) {
            for (int x = 300; x < 400; ++x)
                sum += std::abs(qGray(shown.pixel(x, y)) - qGray(shown.pixel(x + 1, y)));
        }
        // The square of 100 by 100 pixels gives 10000 differences, so this is their mean.
        return sum / 10'000.0;
    };
    const QPointF middle = QRectF(cell.rect()).center();
    for (const double own : {0.7, 0.9, 1.0}) {
        SCOPED_TRACE(own);
        // Returns to the fitted size, so that each round starts from the same frame.
        cell.setMaxMinZoomScalesForCurrentBounds();
        // At two pixels of the screen a point, the photo at `own` of its pixels is as many points wide as half of them.
        const double steps = std::log(9000 * own / 2 / cell.imageFrame().width()) / std::log(1.25);
        // One wheel step zooms by 1.25, so the number of steps is a logarithm. From a frame 375
        // wide, the full 4500 points are 12 times as wide and take about 11.14 steps, sent as an
        // angle of 1336.
        QWheelEvent zoom(middle, middle, {}, {0, int(std::lround(steps * double(QWheelEvent::DefaultDeltasPerStep)))},
                         {}, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&cell, &zoom);
        // The angle is a whole number, and one unit of it changes a width of 4500 by about 8
        // points, hence the tolerance.
        ASSERT_NEAR(cell.imageFrame().width(), 9000 * own / 2, 10);
        // Measured straight after the zoom, before events run again, so it is still the enlarged
        // copy that is drawn.
        const double enlarged = grain();
        EXPECT_TRUE(waitFor([&] { return grain() > 4 * enlarged; }))
            << "the photo's own pixels differ by " << grain() << ", the copy enlarged by " << enlarged;
    }
}

TEST(PickerPager, SmallPhotosAreEnlargedOnlyByLessThanDouble)
{
    const TestRoot root;
    KNAssetOriginalViewCell cell;
    cell.resize(375, 667);
    // 250x300 needs a factor of 1.5 to fill the width and gets it. 150x200 would need 2.5, so it
    // keeps its own size in the middle. It has to come last, because the pinches below continue
    // with it.
    const std::pair<QSize, QRectF> cases[] = {{{960, 1280}, {0, 83, 375, 500}},
                                              {{250, 300}, {0, 108, 375, 450}},
                                              {{375, 667}, {0, 0, 375, 667}},
                                              {{150, 200}, {112, 233, 150, 200}}};
    for (const auto &[size, frame] : cases) {
        cell.setDisplayImage(Image(sandbox::Pictures::photo(1, size)));
        EXPECT_EQ(cell.imageFrame(), frame) << size.width();
    }

    // Each row gives the pinch, the zoom while it moves and the zoom once released, and starts
    // from where the last one settled. 1.8 times 1.5 would be 2.7, but shows as 2.3 and settles at
    // 2. Then 2 times 0.75 shows as 1.5 and falls back to 1.
    const std::tuple<double, double, double> pinches[] = {{1.8, 1.8, 1.8}, {1.5, 2.3, 2}, {0.75, 1.5, 1}};
    for (const auto &[scale, moving, settled] : pinches) {
        cell.handlePinchGestureRecognizer(scale, false);
        EXPECT_DOUBLE_EQ(cell.imageFrame().width(), 150 * moving);
        // The release repeats the scale of the move. It counts from the start of the pinch and is
        // not applied twice, or 1.8 would not stay 1.8.
        cell.handlePinchGestureRecognizer(scale, true);
        EXPECT_DOUBLE_EQ(cell.imageFrame().width(), 150 * settled);
    }
}

TEST(PickerPager, ZoomedInAPhotoShowsItsOwnPixelsWhereTheCopyOnScreenWouldBlur)
{
    PickerApp app;
    // 24 MP of stripes a pixel wide, which any smaller copy turns grey.
    QImage stripes(6000, 4000, QImage::Format_Grayscale8);
    for (int y = 0; y < stripes.height(); ++y) {
        uchar *line = stripes.scanLine(y);
        for (int x = 0; x < stripes.width(); ++x)
            line[x] = x % 2 ? 255 : 0;
    }
    // Saved before the picker opens, so that the album lists it.
    ASSERT_TRUE(stripes.save(app.libraryPath("IMG_15.jpg"), "JPEG", 95));
    // Lets go of the 24 MB of pixels, which are no longer needed.
    stripes = {};
    app.openPicker();
    app.tap("IMG_15.jpg");
    const auto contrast = [&] {
        // The share of pixels, in per cent, that are dark and as many that are light: JPEG softens the stripes.
        const QImage shown = app.page()->grab(QRect(150, 300, 60, 60)).toImage();
        int dark = 0, light = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                // Blended stripes are a middle grey that counts as neither dark nor light. Perfect
                // stripes would give 50 and an even grey 0, so 30 separates the two with room for
                // JPEG loss.
                dark += qGray(shown.pixel(x, y)) < 96;
                light += qGray(shown.pixel(x, y)) > 160;
            }
        }
        return std::min(dark, light) * 100 / (shown.width() * shown.height());
    };
    ASSERT_TRUE(waitFor([&] { return !app.page()->imageFrame().isEmpty(); }));
    app.wheel(-20, {180, 330}, Qt::ControlModifier);
    // The largest zoom is two points for each of the photo's pixels, 6000 to 12000.
    EXPECT_EQ(app.page()->imageFrame().size(), QSizeF(12000, 8000));
    EXPECT_TRUE(waitFor([&] { return contrast() > 30; })) << "the stripes are " << contrast() << "% apart";
    // Moves other parts of the photo into view, which have to become sharp as well.
    app.drag({200, 300}, {100, 250});
    EXPECT_TRUE(waitFor([&] { return contrast() > 30; })) << "moved, the stripes are " << contrast() << "% apart";
    // Far beyond the part that its first step asks for, which lands only once the drag has stopped.
    app.drag({350, 600}, {20, 20});
    EXPECT_TRUE(waitFor([&] { return contrast() > 30; }))
        << "where a long drag stops, the stripes are " << contrast() << "% apart";
    // Back at the fitted size the stripes are far narrower than a pixel, so the contrast has to
    // vanish. This also shows that the measure can tell the copy from the photo itself.
    app.wheel(20, {180, 330}, Qt::ControlModifier);
    EXPECT_LT(contrast(), 5) << "the fitted copy shows a grey";
}
